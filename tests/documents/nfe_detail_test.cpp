// The own outgoing NF-e detail screen, offscreen against the test server, opened as the document
// search hands it a document: start-up and identity, header display, tab rules, the order-item grid,
// the item choice and the windows, the exit, and the end of the program on a failing statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/document_request.h"
#include "common/nfe_detail_labels.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/document_screens.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_transporte.h"
#include "documents/grids/grid_filler.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_fixture_data.h"
#include "shell/stand_in_screen.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeDetailScreen;

namespace {

const QString NAME = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA");
const QString TAG = QStringLiteral("DETALHE NFe-NFe PROPRIA");

class NfeDetailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state() = SharedState{};
        interaction().reset();
        registerStandInScreens(screens());
        registerDocumentScreens(screens());
        seedOutgoingNfe();
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
    }
    void TearDown() override {
        forgetDocumentRequest();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parent()) w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As the document search does: the request in place, the tag, the screen made, "INICIAR"
    // written into it, shown modally.
    NfeDetailScreen* open(qint64 nrFiscal) {
        placeDocumentRequest(
            DocumentRequest{NAME, TAG, nrFiscal, std::nullopt, 1, 55, std::nullopt, std::nullopt});
        state().OUTRO_FORM = TAG;
        QWidget* w = screens().create(NAME);
        if (HostedScreen* h = handOver(w))
            h->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
        ui().openModal(w);
        w->show();
        auto* s = qobject_cast<NfeDetailScreen*>(w);
        EXPECT_NE(s, nullptr);
        return s;
    }
    static bool tabShown(NfeDetailScreen* s, const char* set, int index) {
        return s->findChild<QTabWidget*>(QString::fromLatin1(set))->isTabVisible(index);
    }
};

TEST_F(NfeDetailTest, OpensAsTheSearchHandsItAndClosesWithSair) {
    NfeDetailScreen* s = open(7001);
    EXPECT_EQ(s->objectName(), NAME);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA - NOTA FISCAL NFe  -DE EMISSÃO PROPRIA -SAIDA"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("879"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("93010"));
    EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    EXPECT_EQ(state().ENTR_FORM, TAG);
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("7001"));
    EXPECT_EQ(interaction().modalScreens, QStringList{NAME});
    for (QPushButton* b : {s->BtSair, s->BTFFD, s->BTDANFE, s->BTXML, s->BTPDF, s->BTRPROD, s->BTFEF})
        EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
    // The buttons without an action do nothing.
    for (QPushButton* b : {s->BTAJUDA, s->BTDANFE, s->BTXML, s->BTPDF}) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(interaction().modalScreens.size(), 1);

    QPointer<NfeDetailScreen> gone = s;
    QTest::mouseClick(s->BtSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // The next opening starts empty: nothing of the first document stays.
    NfeDetailScreen* next = open(7002);
    EXPECT_EQ(next->text(QStringLiteral("LBLNR_DF")), QStringLiteral("1234567"));
    EXPECT_EQ(next->text(QStringLiteral("LBLDESTINATARIO")), QString());
    EXPECT_EQ(next->text(QStringLiteral("LBLEMITENTE")), QString());
    EXPECT_EQ(next->GRIDPEDIDO->rows(), 1);
    EXPECT_EQ(next->GRIDESPECIEVOL->rows(), 1);  // no volume record, no protocol: headings only
    EXPECT_EQ(next->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("OS UTIL"));
}

TEST_F(NfeDetailTest, HeaderFieldsFollowTheirDisplayRules) {
    NfeDetailScreen* s = open(7001);
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLNR_DF", "000123"},
        {"LBLSERIE", "1"},
        {"LBLDATA_EMISSAO", "05/03/2024"},
        {"LBLHORA_EMISSAO", "14:07:09"},
        {"LBLAMBIENTE", " 1-PRODUÇÃO"},
        {"LBLtpNF", "1"},
        {"LBLTIPO_NF", "1-Saida"},
        {"LBLINDICA_FINAL", "1-CONSUMIDOR FINAL"},
        {"LBLIDENTIFICA_EMITENTE", "0- Emissão própria"},
        {"LBLPROCESSOEMISSNFE", "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE"},
        {"LBLNFe_EMITIDAPOR", "FISCAL1-05/03/2024-14:07:09"},
        {"LBLNFe_LIBERADAPOR", "GERENTE2"},              // release date Null: the name alone
        {"LBLNFe_REGISTRADAPOR", "FISCAL1-05/03/2024"},  // time Null: name and date
        {"LBLIDmDF", "55"},
        {"LBLMODELO_FISCAL", "Nota Fiscal Eletrônica-Nfe"},
        {"LBLTIPODE_EMISSAONFe", "1-Emissão normal"},
        {"LBLvTotNF", "1.234,50"},
        {"LBLSPS", "572"},
        {"LBLSTATUS_VELDRANO", "NF LIBERADA"},
        {"LBLModFrete", "0"},  // Null freight modality reads 0
        {"LBLQTD_VOL", "4"},
        {"LBLinfAdFisco", "FISCO"},
        {"LBLCHAVE", "35240311222333000181550010000001231000001230"},
        {"LBLDESTINATARIO", "CLIENTE NFE LTDA"},
        {"LBLTIPO_RS_Dest", "CLIENTE"},
        {"LBLTIPO_RS_EMIT", "EMPRESA"},
        {"LBLEMITENTE", "EMPRESA DEMO LTDA"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(s->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(s->FLAG_REFNFE, QStringLiteral("N"));
    EXPECT_EQ(s->CODIGO_TRANSPORTE, 77);
    EXPECT_EQ(s->CODIGO_EMBALAGEM, 2);

    NfeDetailScreen* t = open(7002);
    const struct {
        const char* label;
        const char* shown;
    } second[] = {
        {"LBLNR_DF", "1234567"},  // longer than six digits: whole
        {"LBLAMBIENTE", " 2-HOMOLOGAÇÃO"},
        {"LBLprocEmi", ""},
        {"LBLIDmDF", "56"},  // a model with no row: code only
        {"LBLMDF", ""},
        {"LBLMODELO_FISCAL", ""},
        {"LBLvTotNF", "0,00"},
        {"LBLModFrete", "9"},
        {"LBLNFe_EMITIDAPOR", ""},
        {"LBLTIPO_RS_EMIT", ""},  // no party code: no party step
    };
    for (const auto& k : second)
        EXPECT_EQ(t->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(t->FLAG_REFNFE, QStringLiteral("S"));
    EXPECT_EQ(t->CODIGO_TRANSPORTE, 78);
    EXPECT_EQ(t->CODIGO_EMBALAGEM, 0);
}

TEST_F(NfeDetailTest, PartyOfABranchAndOfATypeWithoutTable) {
    sql("UPDATE FISCAL_ARQLF SET CRS = 302 WHERE NR_FISCAL = 7001");
    EXPECT_EQ(open(7001)->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("REDE SUL - FILIAL PORTO"));
    sql("UPDATE FISCAL_ARQLF SET IDtRS = 2 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* s = open(7001);
    EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")), QStringLiteral("EMPRESA DEMO LTDA"));
}

TEST_F(NfeDetailTest, TabsFollowTheDocument) {
    NfeDetailScreen* s = open(7001);
    const auto* nfe = s->findChild<QGroupBox*>(QStringLiteral("FRADADOSNFe_NFe"));
    EXPECT_NE(nfe->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(tabShown(s, "TABGERAL", 9));   // 572: "Ctrl E/S"
    EXPECT_FALSE(tabShown(s, "TABDADOS", 1));  // no referenced documents
    EXPECT_FALSE(tabShown(s, "TABDADOS", 3));  // "CCe" never
    EXPECT_FALSE(tabShown(s, "TABPRENOTA", 4));
    EXPECT_FALSE(tabShown(s, "TABGERAL", 6));
    EXPECT_FALSE(tabShown(s, "TABGERAL", 5));  // no billing relation: invoice "0", no "Financeiro"
    EXPECT_EQ(s->text(QStringLiteral("LBLnFat")), QStringLiteral("0"));
    for (int t : {0, 1, 2, 3, 4, 7, 8}) EXPECT_TRUE(tabShown(s, "TABGERAL", t)) << t;
    EXPECT_FALSE(s->FRATRANSPORTADORA->isHidden());  // ModFrete Null reads 0
    EXPECT_TRUE(s->FRACOLETA->isHidden());
    EXPECT_EQ(s->TABGERAL->currentIndex(), 0);

    NfeDetailScreen* t = open(7002);
    EXPECT_EQ(t->findChild<QGroupBox*>(QStringLiteral("FRADADOSNFe_NFe"))->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    EXPECT_TRUE(tabShown(t, "TABGERAL", 9));  // 699
    EXPECT_TRUE(tabShown(t, "TABDADOS", 1));  // refnfe "S"
    EXPECT_TRUE(tabShown(t, "TABPRENOTA", 4));
    EXPECT_EQ(t->GRIDRELNOTA_ARQSF->rows(), 3);
    EXPECT_EQ(t->GRIDRELNOTA_ARQSF->textMatrix(1, 6), QStringLiteral("1.000,00"));  // exit: the debit side
    EXPECT_TRUE(tabShown(t, "TABGERAL", 6));                                        // PRNF 7
    EXPECT_TRUE(t->FRATRANSPORTADORA->isHidden());                                  // ModFrete 9

    // Protocol type 1: its items are listed; type 4: none; an empty protocol says so.
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 3);
    EXPECT_TRUE(interaction().messages.empty());
    sql("UPDATE derec_rmx SET IDtRMX = 4 WHERE RMX = 55");
    EXPECT_EQ(open(7001)->GRIDRELDADOS->textMatrix(0, 0), QString());  // not laid out
    sql("UPDATE derec_rmx SET IDtRMX = 1 WHERE RMX = 55");
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 56 WHERE NR_FISCAL = 7001");
    EXPECT_EQ(open(7001)->GRIDRELDADOS->rows(), 1);
    EXPECT_EQ(interaction().messageTexts(), QStringList{"NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"});

    sql("UPDATE FISCAL_ARQLF SET SPS = 571 WHERE NR_FISCAL = 7001");
    EXPECT_FALSE(tabShown(open(7001), "TABGERAL", 9));
}

TEST_F(NfeDetailTest, ItemChoiceOpensTheItemWindowAndTransportItsWindow) {
    NfeDetailScreen* s = open(7001);
    FlexGrid* g = s->GRIDPEDIDO;
    ASSERT_EQ(g->rows(), 4);
    ASSERT_EQ(g->cols(), 37);
    EXPECT_EQ(s->GRIDRELNOTA->cols(), 139);
    EXPECT_EQ(s->GRIDRELNOTA->rows(), 5);  // item 902 once per import row
    EXPECT_EQ(s->GRIDRELNOTA->textMatrix(0, 86), QStringLiteral("OP_IPI "));
    EXPECT_EQ(s->GRIDRELNOTA->textMatrix(1, 30), QStringLiteral("SEM GTIN"));
    // Packing type 2: the volumes with their seals, in blue.
    EXPECT_EQ(s->GRIDESPECIEVOL->rows(), 3);
    EXPECT_EQ(s->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("ITEM"));
    EXPECT_EQ(s->GRIDESPECIEVOL->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(s->GRIDESPECIEVOL->cellForeColor(1, 3), QColor(0, 0, 255));
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("CODIGO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("3"));
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("6,25"));
    s->TABGERAL->setCurrentIndex(3);
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());

    emit g->cellClicked(0, 1);  // the heading row chooses nothing
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());
    emit g->cellClicked(1, 1);
    emit g->cellClicked(2, 3);
    EXPECT_TRUE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QStringLiteral("2"));
    EXPECT_EQ(s->text(QStringLiteral("LBLCODIGOSEL")), QStringLiteral("P-012"));
    EXPECT_EQ(s->text(QStringLiteral("LBLNOMEPRODUTOSEL")), QStringLiteral("PORCA"));

    QTest::mouseClick(s->BTDETALHAR, Qt::LeftButton);
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE-NFe-PRODUTOS"));
    EXPECT_EQ(nfeDetailLabels().LBLIDpRNF, QStringLiteral("902"));
    EXPECT_EQ(nfeDetailLabels().LBLNR_FISCAL, QStringLiteral("7001"));
    EXPECT_EQ(nfeDetailLabels().LBLNR_DF, QStringLiteral("000123"));
    auto* window =
        qobject_cast<documents::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS*>(interaction().modalWidgets.back());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LBLENTRFORM, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    // The window takes the chosen item and the document's keys from the screen.
    EXPECT_EQ(window->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));
    EXPECT_EQ(window->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("7001"));
    EXPECT_EQ(window->text(QStringLiteral("LBLNR_DF")), QStringLiteral("000000123"));
    EXPECT_EQ(window->text(QStringLiteral("LBLnItem")), QStringLiteral("2"));

    QTest::mouseClick(s->BTANULARSEL, Qt::LeftButton);
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));

    s->TABGERAL->setCurrentIndex(7);
    QTest::mouseClick(s->BTTRANSPORTE, Qt::LeftButton);
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("NFe-TRANSPORTE-DETALHE"));
    auto* transport =
        qobject_cast<documents::FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE*>(interaction().modalWidgets.back());
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->LBLPSE, QStringLiteral("879"));
    EXPECT_EQ(transport->text(QStringLiteral("LBLNR_DF")), QStringLiteral("000000123"));
    EXPECT_EQ(transport->text(QStringLiteral("LBLIDtransp")), QStringLiteral("77"));

    s->TABGERAL->setCurrentIndex(2);
    QTest::mouseClick(s->BTEMITENTE, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("EMITENTE-NFe PROPRIO-SAIDA"));
    QTest::mouseClick(s->BTDESTINATARIO, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DESTINATARIO-NFe PROPRIO-SAIDA"));
}

TEST_F(NfeDetailTest, AnEmptyDirectionShowsTheCreditSideInsteadOfEndingTheProgram) {
    sql("UPDATE FISCAL_ARQLF SET tpNF = NULL WHERE NR_FISCAL = 7002");
    placeDocumentRequest(
        DocumentRequest{NAME, TAG, 7002, std::nullopt, std::nullopt, 55, std::nullopt, std::nullopt});
    state().OUTRO_FORM = TAG;
    auto* s = qobject_cast<NfeDetailScreen*>(screens().create(NAME));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(QStringLiteral("LBLtpNF")), QString());
    EXPECT_EQ(s->GRIDRELNOTA_ARQSF->textMatrix(1, 6), QStringLiteral("10,00"));
}

TEST_F(NfeDetailTest, AFailingHeaderStatementEndsTheProgramThroughTheLogger) {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("VELDRANO_ERRO")});
    sql("RENAME TABLE fiscal_arqlf_nfe_proprio TO fiscal_arqlf_nfe_proprio_away");
    EXPECT_THROW(open(7001), ProgramEnded);
    sql("RENAME TABLE fiscal_arqlf_nfe_proprio_away TO fiscal_arqlf_nfe_proprio");
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("T-0680-000012"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("MOSTRAR_DADOS"));
    EXPECT_EQ(
        sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO WHERE COD_ERRO = 'T-0680-000012' "
                                     "AND PSE = '879' AND PRC = '93010'")),
        1);
}

TEST_F(NfeDetailTest, SharedPaymentGridLaysOutAloneForReceivableZeroAndFillsConsecutiveRows) {
    FlexGrid g;
    // Receivable 0 touches no table: with the table gone it still lays the grid out.
    sql("RENAME TABLE fin_receita_fatura TO fin_receita_fatura_away");
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 0);
    sql("RENAME TABLE fin_receita_fatura_away TO fin_receita_fatura");
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.rows(), 1);
    const char* headings[] = {"MEIO DE PAGAMENTO", "VALOR DO PAGAMENTO", "FORMA DO PAGAMENTO",
                              "VALOR DO TROCO"};
    const int widths[] = {2500, 2000, 2500, 2000};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.textMatrix(0, c), QString::fromUtf8(headings[c]));
        EXPECT_EQ(g.colWidth(c), widths[c]);
        EXPECT_EQ(g.colAlignment(c), Qt::AlignCenter) << c;
    }
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 501);
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 501);  // a second load replaces the first
    ASSERT_EQ(g.rows(), 4);                             // three instalments, no empty row between
    EXPECT_EQ(g.textMatrix(1, 1), QString());
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("12.000,50"));
    EXPECT_EQ(g.textMatrix(3, 0), QStringLiteral("03"));
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 502);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("VALOR DO TROCO"));
}

TEST_F(NfeDetailTest, ProtocolOfTypeFiveListsItsStockSaleLinesOrSaysThereAreNone) {
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 57 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* s = open(7001);
    EXPECT_EQ(s->text(QStringLiteral("LBLIDtRMX")), QStringLiteral("5"));
    ASSERT_EQ(s->GRIDRELDADOS->cols(), 8);
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 8);
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(0, 5), QStringLiteral("NR VDA"));
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(7, 1), QStringLiteral("604"));
    EXPECT_TRUE(interaction().messages.empty());

    sql("UPDATE derec_rmx SET IDtRMX = 5 WHERE RMX = 55");
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 55 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* t = open(7001);
    EXPECT_EQ(t->GRIDRELDADOS->rows(), 1);
    EXPECT_EQ(t->GRIDRELDADOS->textMatrix(0, 7), QStringLiteral("CTRLE INTERNO"));
    EXPECT_EQ(interaction().messageTexts(), QStringList{"NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"});
}

}  // namespace
