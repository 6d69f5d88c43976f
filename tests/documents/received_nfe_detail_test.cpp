// The received (681) and own incoming (545) NF-e detail screens, offscreen against the test server,
// opened as the document search hands them a document: identity and buttons, header display, the
// issuer and company sides, the tab rules, the grids, the item choice and the windows, and the end
// of the program on a failing statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/document_request.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/report_writer.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_detail_screen.h"
#include "documents/received_nfe_fixture_data.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/pdf_text.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeDetailScreen;

namespace {

const QString RECEIVED = QStringLiteral("FISCAL_SUBFRMNFe_TERCEIRO");
const QString OWN = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_ENTRADA");

class ReceivedNfeDetailTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedIncomingNfe();
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
        state().EMPRESA_CODIGO = QStringLiteral("1");
    }
    static NfeDetailScreen* open(const QString& name, std::optional<qint64> nrFiscal,
                                 std::optional<qint64> nrDf = {}) {
        const QString tag = name == RECEIVED ? QStringLiteral("DETALHE NFe-NFe TERCEIRO")
                                             : QStringLiteral("DETALHE NFe-NFe PROPRIA");
        return openAsSearchDoes<NfeDetailScreen>(
            DocumentRequest{name, tag, nrFiscal, nrDf, 0, 55, std::nullopt, std::nullopt});
    }
    NfeDetailScreen* received() { return open(RECEIVED, 8101); }
    NfeDetailScreen* own() { return open(OWN, 8103, 4711); }
    static bool tabShown(NfeDetailScreen* s, const char* set, int index) {
        return s->findChild<QTabWidget*>(QString::fromLatin1(set))->isTabVisible(index);
    }
    static bool frameShown(NfeDetailScreen* s, const char* frame) {
        return !s->findChild<QGroupBox*>(QString::fromLatin1(frame))->isHidden();
    }
    static QList<int> shownTabs(NfeDetailScreen* s, const char* set) {
        QList<int> shown;
        auto* tabs = s->findChild<QTabWidget*>(QString::fromLatin1(set));
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->isTabVisible(t)) shown << t;
        return shown;
    }
};

TEST_F(ReceivedNfeDetailTest, BothOpenThroughTheRequestWithTheirIdentityAndButtons) {
    const struct {
        QString name;
        const char* caption;
        const char* tag;
        const char* pse;
    } cases[] = {
        {RECEIVED, "CONSULTA - NOTA FISCAL NFe  -EMITIDAS POR TERCEIROS", "DETALHE NFe TERCEIRO", ""},
        {OWN, "CONSULTA - NOTA FISCAL NFe  -DE EMISSÃO PROPRIA-ENTRADA", "DETALHE NFe PROPRIO-ENTRADA",
         "879"},
    };
    for (const auto& k : cases) {
        NfeDetailScreen* s = k.name == RECEIVED ? received() : own();
        EXPECT_EQ(s->objectName(), k.name);
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(k.caption));
        EXPECT_EQ(s->LBLFORMULARIO, QString::fromUtf8(k.tag));
        EXPECT_EQ(s->LBLPRC, QStringLiteral("93010"));
        EXPECT_EQ(s->LBLPSE, QString::fromUtf8(k.pse));
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));  // the search's write after the load
        for (QPushButton* b : {s->BtSair, s->BTFFD, s->BTDANFE, s->BTPDF, s->BTRPROD, s->BTFEF})
            EXPECT_TRUE(b->isVisible()) << qPrintable(k.name) << " " << qPrintable(b->objectName());
        EXPECT_FALSE(s->BTXML->isVisible());
        EXPECT_EQ(s->text(QStringLiteral("LBLNR_DF")), QStringLiteral("004711"));
    }
    EXPECT_EQ(received()->LBLCFS, QStringLiteral("681"));
    EXPECT_EQ(interaction().modalScreens, (QStringList{RECEIVED, OWN, RECEIVED}));

    // Entered under its own tag, the screen holds no document: no tab, "&Sair" alone.
    state().OUTRO_FORM = QStringLiteral("DETALHE NFe PROPRIO-ENTRADA");
    auto* empty = qobject_cast<NfeDetailScreen*>(screens().create(OWN));
    empty->show();
    EXPECT_TRUE(shownTabs(empty, "TABGERAL").isEmpty());
    EXPECT_TRUE(empty->BtSair->isVisible());
    EXPECT_FALSE(empty->BTFFD->isVisible());
    EXPECT_EQ(empty->text(QStringLiteral("LBLNR_DF")), QString());
}

TEST_F(ReceivedNfeDetailTest, HeaderFieldsOfTheReceivedNfe) {
    NfeDetailScreen* s = received();
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLNR_DF", "004711"},
        {"LBLDT_DF", "04/03/2021"},
        {"LBLSERIE", "3"},
        {"LBLPROCESSOEMISSNFE", "ENISSAO DA NFE AVULSA PELO FISCO"},
        {"LBLAMBIENTE", " 1-PRODUÇÃO"},
        {"LBLIDENTIFICA_EMITENTE", "1- Terceiros"},
        {"LBLTIPO_NF", "0-Entrada"},
        {"LBLFC_DT_HR_EM_RMR", "OPERADOR - 05/03/2021 - 14:07:09"},
        {"LBLFC_DT_HR_XML", "ANA-05/03/2020"},
        {"LBLDT_HR_EM_RMERC", "05/03/2021 - 10:00:00"},
        {"LBLTIPO_RMR", "RMR COMPRA"},
        {"LBLOBSERV_RMERC", "CONFERIDO"},
        {"LBLTIPO_RMERC", "SERVICO"},
        {"LBLSITUACAO_RMERC", "RECEBIDO"},
        {"LBLMODELO_FISCAL", "Nota Fiscal Eletrônica-Nfe"},
        {"LBLcDV", "0"},
        {"LBLvTotNF", "1.500,00"},
        {"LBLvTotICMS", "0,00"},
        {"LBLvTotValor", "1.500,00"},
        {"LBLvLiq", "1.500,00"},
        {"LBLvTotFat", "1.500,00"},
        {"LBLvDesc", "0.00"},
        {"LBLvTroco", "0.00"},
        {"LBLvPag", ""},
        {"LBLCFMO", ""},
        {"LBLvOrig", "0,00"},
        {"LBLMOEDA_ORIGINAL", "REAL"},
        {"LBLTIPO_OPFI", "PARCELADO"},
        {"LBLFORMA_OPFI", "BOLETO"},
        {"LBLOPERACAO_FINANCEIRA", "COBRANCA BANCARIA"},
        {"LBLNROCF", "77"},
        {"LBLORDEMCOMPRA", "OC-77"},
        {"LBLSTATUS_VELDRANO", "NF LIBERADA"},
        {"LBLIDtRS", "4"},
        {"LBLcMZ", "0"},
        {"LBLindPres", "1"},
        {"LBLINDICADOR_PRESENCA", "1-OPERACAO PRESENCIAL"},
        {"LBLTIPO_IMPRESSAO", "1-RETRATO"},
        {"LBLIDtPRNF", "2"},
        {"LBLTIPO_PRENOTA", "PRENOTA COMPRA"},
        {"LBLTIPO_PROTOCOLO", "PROTOCOLO ENTRADA"},
        {"LBLpOPFI", "30"},
        {"LBLPRAZO_OPFI", "30 DIAS"},
        {"LBLMODALIDADE_FRETE", "1-DESTINATARIO"},
        {"LBLNOME_FRETE", "FRETE PAGO"},
        {"LBLvTotIIMPORT", "250,50"},  // the first of two import declarations
        {"LBLvTotFCP", "12,34"},
        {"LBLvTotFCPST", "0,50"},
        {"LBLvTotFCPSTRet", "1,00"},
        {"LBLvTotFCPUF_Dest", "2,00"},
        {"LBLvTotIPIdev", "3,00"},
        {"LBLvTotICMSUF_Dest", "4,00"},
        {"LBLvTotICMSUF_Rem", "5,00"},
        {"LBLvTotABTTRIB", "6,00"},
        {"LBLvTotTRIB", "1.234,50"},
        {"LBLTIPO_RS_EMIT", "FORNECEDOR"},
        {"LBLEMITENTE", "FORNECEDOR ALFA LTDA"},
        {"LBLTIPO_RS_Dest", "EMPRESA"},
        {"LBLDESTINATARIO", "EMPRESA DEMO LTDA"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(s->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(s->SPS_ATUAL, 572);
    // The emission type's text in its option box, which then cannot be changed; none leaves it open.
    auto* emission = s->findChild<QComboBox*>(QStringLiteral("CMBTIPODE_EMISSAONFe"));
    EXPECT_EQ(emission->currentText(), QStringLiteral("1-Emissão normal"));
    EXPECT_FALSE(emission->isEnabled());
    EXPECT_EQ(s->text(QStringLiteral("LBLtpEmis")), QStringLiteral("1"));
    auto* open = own()->findChild<QComboBox*>(QStringLiteral("CMBTIPODE_EMISSAONFe"));
    EXPECT_EQ(open->currentText(), QString());
    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(s->BAIXA_OCF_ATUAL, 1);
    EXPECT_TRUE(interaction().messages.empty());

    // Written off as 3: the single-order labels keep what they showed.
    sql("UPDATE compra_rmerc_bxocf SET IDbxOCF = 3");
    EXPECT_EQ(received()->text(QStringLiteral("LBLNROCF")), QString());

    // A code without its text, or no code: the text label is empty; a Null pre-note type keeps the
    // code label.
    const struct {
        const char* change;
        const char* label;
        const char* shown;
    } nulls[] = {
        {"UPDATE FISCAL_ARQLF SET indPres = 9 WHERE NR_FISCAL = 8101", "LBLINDICADOR_PRESENCA", ""},
        {"UPDATE FISCAL_ARQLF SET tpImp = NULL WHERE NR_FISCAL = 8101", "LBLTIPO_IMPRESSAO", ""},
        {"UPDATE FISCAL_ARQLF SET IDtPRNF = NULL WHERE NR_FISCAL = 8101", "LBLTIPO_PRENOTA", ""},
        {"UPDATE FISCAL_ARQLF SET IDtPRNF = 7 WHERE NR_FISCAL = 8101", "LBLIDtPRNF", "7"},
        {"UPDATE derec_rmr SET IDtPSS = NULL WHERE RMR = 301", "LBLTIPO_PROTOCOLO", ""},
        {"UPDATE fin_despesa SET pOpfi = 45", "LBLPRAZO_OPFI", ""},
        {"UPDATE fiscal_arqlf_transp SET ModFrete = NULL WHERE IDTransp = 91", "LBLMODALIDADE_FRETE", ""},
        {"UPDATE fiscal_arqlf_transp SET cFRETE = NULL WHERE IDTransp = 91", "LBLNOME_FRETE", ""},
        {"DELETE FROM fiscal_arqlf_import WHERE IDimport = 1", "LBLvTotIIMPORT", "99,00"},
        {"DELETE FROM fiscal_arqlf_import", "LBLvTotIIMPORT", "0,00"},
        {"UPDATE FISCAL_ARQLF SET vTotTRIB = NULL WHERE NR_FISCAL = 8101", "LBLvTotTRIB", "0,00"},
    };
    for (const auto& k : nulls) {
        seedIncomingNfe();
        sql(QString::fromLatin1(k.change));
        EXPECT_EQ(received()->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.change;
    }
}

TEST_F(ReceivedNfeDetailTest, TheReceivedScreenCaptionsItsFramesAndExplainsItsButtons) {
    NfeDetailScreen* s = received();
    const struct {
        const char* frame;
        const char* title;
    } frames[] = {{"FRACCE", "Carta de Correção"},         {"FRACCe_CARTAS", "Carta de Correção"},
                  {"FRAPRENOTA_PRENOTAFISCAL", "PRENOTA"}, {"FRAPRENOTA_ENTRADAXML", "RECEBIMENTO FISCAL"},
                  {"FRAOPFI_OPERACAO", "PAGAMENTO"},       {"FRAOPFI_PARCELA", "FORMA DE PARCELAMENTO"},
                  {"FRAFIN_DETPGTO", "COBRANÇA"}};
    for (const auto& k : frames) {
        auto* f = s->findChild<QGroupBox*>(QString::fromLatin1(k.frame));
        ASSERT_NE(f, nullptr) << k.frame;
        EXPECT_EQ(f->title(), QString::fromUtf8(k.title)) << k.frame;
    }
    const QString products = QStringLiteral("IMPRIMI RELATORIO DE PRODUTOS DA NOTA FISCAL");
    for (QPushButton* b : {s->BTRPROD, s->BTFFD, s->BTFEF}) EXPECT_EQ(b->toolTip(), products);
    EXPECT_EQ(s->BTPDF->toolTip(), QStringLiteral("GERA O ARQUIVO PDF DA NOTA FISCAL"));
    EXPECT_EQ(s->BTDANFE->toolTip(), QStringLiteral("IMPRIMI A DANFE DA NOTA FISCAL"));
    EXPECT_EQ(s->BTANULARSEL->toolTip(), QStringLiteral("TECLE ANULAR PARA ANULAR A OPERAÇÃO EM ANDAMENTO"));
}

TEST_F(ReceivedNfeDetailTest, TheOwnIncomingScreenCaptionsEachOfItsFrames) {
    NfeDetailScreen* s = own();
    const struct {
        const char* frame;
        const char* title;
    } frames[] = {{"FRASTATUS_VELDRANO", "SPS-STATUS DO PROCESSO VELDRANO"},
                  {"FRADADOSAD", "Dados Adicionais-Fisco-Contribuinte"},
                  {"FRACCE", "Carta de Correção"},
                  {"FRACCe_CARTAS", "Carta de Correção"},
                  {"FRAPRENOTA_PRENOTAFISCAL", "PRENOTA"},
                  {"FRAOPFI_OPERACAO", "PAGAMENTO"},
                  {"FRAOPFI_PARCELA", "FORMA DE PARCELAMENTO"},
                  {"FRAFIN_DETPAGTO", "COBRANÇA"},
                  {"FRAFIN_OCF", "Ordem de Compra"},
                  {"FRAFIN_OCF_SEL", "Ordem de Compra - OCF"},
                  {"FRACOMPRA_AQUISICAO", "PCFOR-PEDIDO AO FORNECEDOR"},
                  {"FRACOMPRA_PCFOR", "PCFOR -RELAÇÃO DE PEDIDOS DE FORNECEDORES"},
                  {"FRACOLETA", "INFORMAÇOES SOBRE COLETA DE MATERIAL -TTCM:"}};
    for (const auto& k : frames) {
        auto* f = s->findChild<QGroupBox*>(QString::fromLatin1(k.frame));
        ASSERT_NE(f, nullptr) << k.frame;
        EXPECT_EQ(f->title(), QString::fromUtf8(k.title)) << k.frame;
    }
    // The received member's single order keeps the list's caption.
    auto* single = received()->findChild<QGroupBox*>(QStringLiteral("FRAFIN_OCF_SEL"));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->title(), QStringLiteral("Ordem de Compra"));
}

TEST_F(ReceivedNfeDetailTest, EveryValueTheUserSeesStandsBesideItsCaption) {
    for (NfeDetailScreen* s : {received(), own()}) {
        SCOPED_TRACE(qPrintable(s->objectName()));
        // Every tab in turn, as the user goes through them.
        for (QTabWidget* tabs : s->findChildren<QTabWidget*>())
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->isTabVisible(t)) {
                    tabs->setCurrentIndex(t);
                    EXPECT_EQ(uncaptionedValues(s), QStringList{}) << qPrintable(tabs->objectName()) << t;
                }
        const struct {
            const char* control;
            const char* caption;
        } cases[] = {{"LBLITEM", "TOTAL DE ITEMS"},    {"LBLQTDEITEM", "QTDE ITEMS"},
                     {"LBLvTotBCICMS", "BC ICMS.:"},   {"LBLvTotICMS", "ICMS.:"},
                     {"LBLTIPO_RS_EMIT", "EMITENTE "}, {"LBLDESTINATARIO", "DESTINATARIO"}};
        for (const auto& k : cases) {
            auto* value = s->findChild<QLabel*>(QString::fromLatin1(k.control));
            ASSERT_NE(value, nullptr) << k.control;
            EXPECT_EQ(captionBeside(value), QString::fromUtf8(k.caption)) << k.control;
        }
    }
}

TEST_F(ReceivedNfeDetailTest, HeaderFieldsOfTheOwnIncomingNfeByItsFiscalNumber) {
    NfeDetailScreen* s = own();
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLNR_FISCAL", "8103"},
        {"LBLSERIE", "1"},  // not the series 2 document of the same NF-e number
        {"LBLNR_DF", "004711"},
        {"LBLNFe_EMITIDAPOR", "ANA-05/03/2020"},
        {"LBLIDENTIFICAO_EMISSOR", "0- Emissão própria"},
        {"LBLAMBIENTE", " 2-HOMOLOGAÇÃO"},
        {"LBLFC_DT_HR_EM_RMR", ""},  // no registering user
        {"LBLOCF", "OC123 - ITEM 007"},
        {"LBLnCPRA", "0"},
        {"LBLNR_PCFOR", "0"},
        {"LBLSPS", "699"},
        {"LBLIDtCTRLR", "5"},
        {"LBLTIPO_CTRLR", ""},
        {"LBLModFrete", "0"},
        {"LBLMODALIDADE_FRETE", "0-EMITENTE"},
        {"LBLcFRETE", ""},
        {"LBLNOME_FRETE", ""},
        {"LBLTIPO_COLETA", "COLETA PROPRIA"},
        {"LBLTIPO_EMB", "CAIXA"},
        {"LBLTIPO_PROTOCOLO", ""},  // no entry protocol
        {"LBLINDICADOR_PRESENCA", ""},
        {"LBLvTotIIMPORT", "0,00"},
        {"LBLvTotFCP", "0,00"},
        {"LBLQTD_VOL", "3"},
        {"LBLvTotNF", "0,00"},
        {"LBLvDesc", "0.00"},
        {"LBLTIPO_RS_EMIT", "FORNECEDOR"},
        {"LBLEMITENTE", "ALFA - FILIAL SUL"},  // a branch by its branch name
        {"LBLTIPO_RS_Dest", "EMPRESA"},
        {"LBLDESTINATARIO", "EMPRESA DEMO LTDA"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(s->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(open(OWN, 8104, 4711)->text(QStringLiteral("LBLSERIE")), QStringLiteral("2"));
    // A branch without a branch name shows no name, not the head office's.
    sql("UPDATE SIS_RS_FORNECEDOR SET NOME_FILIAL = NULL WHERE CRS = 16");
    EXPECT_EQ(own()->text(QStringLiteral("LBLEMITENTE")), QString());
}

TEST_F(ReceivedNfeDetailTest, PartyTypesOutsideTheListShowNoPartyButTheCompany) {
    // Received: a type with no party table reads as not found; the company side is still filled.
    sql("UPDATE FISCAL_ARQLF SET IDtRS = NULL, CRS = NULL WHERE NR_FISCAL IN (8101, 8103)");
    NfeDetailScreen* r = received();
    EXPECT_EQ(r->text(QStringLiteral("LBLIDtRS")), QStringLiteral("0"));
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{"NÃO FOI SELECIONADO OS DADOS DA TABELA DE RAZAO SOCIAL !"});
    EXPECT_EQ(r->text(QStringLiteral("LBLEMITENTE")), QString());
    EXPECT_EQ(r->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("EMPRESA DEMO LTDA"));
    // Own incoming: the issuer labels stay as they were, the addressee is the company.
    NfeDetailScreen* o = own();
    EXPECT_EQ(o->text(QStringLiteral("LBLEMITENTE")), QString());
    EXPECT_EQ(o->text(QStringLiteral("LBLTIPO_RS_EMIT")), QString());
    EXPECT_EQ(o->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(interaction().messageTexts().size(), 1);
    // The sides by the issuer flag and the direction: the party of the supplier branch 16, the company.
    const struct {
        const char* idf;
        const char* tp;
        const char* issuerKind;
        const char* issuer;
        const char* destKind;
        const char* dest;
    } sides[] = {
        {"1", "0", "FORNECEDOR", "ALFA - FILIAL SUL", "EMPRESA", "EMPRESA DEMO LTDA"},
        {"0", "1", "EMPRESA", "EMPRESA DEMO LTDA", "FORNECEDOR", "ALFA - FILIAL SUL"},
        {"0", "0", "FORNECEDOR", "ALFA - FILIAL SUL", "EMPRESA", "EMPRESA DEMO LTDA"},
        {"0", "NULL", "", "", "", ""},
        {"NULL", "1", "", "", "", ""},
    };
    for (const auto& k : sides) {
        sql(QStringLiteral(
                "UPDATE FISCAL_ARQLF SET IDF_EM = %1, tpNF = %2, IDtRS = 4, CRS = 16 WHERE NR_FISCAL = 8101")
                .arg(QString::fromLatin1(k.idf), QString::fromLatin1(k.tp)));
        NfeDetailScreen* t = received();
        const QString at = QStringLiteral("%1/%2").arg(QString::fromLatin1(k.idf), QString::fromLatin1(k.tp));
        EXPECT_EQ(t->text(QStringLiteral("LBLTIPO_RS_EMIT")), QString::fromUtf8(k.issuerKind))
            << qPrintable(at);
        EXPECT_EQ(t->text(QStringLiteral("LBLEMITENTE")), QString::fromUtf8(k.issuer)) << qPrintable(at);
        EXPECT_EQ(t->text(QStringLiteral("LBLTIPO_RS_Dest")), QString::fromUtf8(k.destKind))
            << qPrintable(at);
        EXPECT_EQ(t->text(QStringLiteral("LBLDESTINATARIO")), QString::fromUtf8(k.dest)) << qPrintable(at);
    }
}

TEST_F(ReceivedNfeDetailTest, ReceivedTabsFollowTheStatusAndTheExpense) {
    NfeDetailScreen* s = received();
    EXPECT_EQ(shownTabs(s, "TABGERAL"), (QList<int>{0, 1, 2, 3, 4, 5, 7, 8}));  // "Compra" never
    EXPECT_EQ(shownTabs(s, "TABPRENOTA"), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shownTabs(s, "TABFIN"), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(frameShown(s, "FRAOPFI_PARCELA"));
    EXPECT_FALSE(frameShown(s, "FRAOPFI_VENCTO"));
    EXPECT_TRUE(frameShown(s, "FRAFIN_OCF_SEL"));
    EXPECT_FALSE(frameShown(s, "FRAFIN_OCF"));
    EXPECT_FALSE(frameShown(s, "FRATRANSPORTADORA"));
    // The grids: the document's items, the protocol's items, the duplicates.
    // One row per item line, whatever its state (the cancelled item 4 too): item 1's three part
    // numbers repeat it in no grid.
    EXPECT_EQ(s->GRIDPEDIDO->rows(), 5);
    EXPECT_EQ(s->GRIDPEDIDO->cols(), 25);
    EXPECT_EQ(s->GRIDPEDIDO->textMatrix(1, 3), QStringLiteral("PN-1"));
    EXPECT_EQ(s->GRIDPEDIDO->textMatrix(4, 24), QStringLiteral("1104"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("4"));
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("23,75"));
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 3);
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(0, 3), QStringLiteral("OS"));
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(1, 6), QString());  // type 5
    auto* pay = s->findChild<FlexGrid*>(QStringLiteral("GRIDPAGAMENTO"));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->rows(), 4);
    EXPECT_EQ(pay->textMatrix(1, 0), QStringLiteral("000000011"));
    EXPECT_GT(s->GRIDRELNOTA->rows(), 1);

    const struct {
        const char* change;
        QList<int> general;
        QList<int> fin;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"UPDATE finztr_opfi_tipo SET TIPO_OPFI = 'parcelado'",
         {0, 1, 2, 3, 4, 5, 7, 8},
         {0, 1, 2, 3, 4},
         "FRAOPFI_VENCTO",
         "FRAOPFI_PARCELA"},
        {"UPDATE compra_rmerc_bxocf SET IDbxOCF = 3",
         {0, 1, 2, 3, 4, 5, 7, 8},
         {0, 1, 2, 3, 4},
         "FRAFIN_OCF",
         "FRAFIN_OCF_SEL"},
        {"UPDATE fin_despesa SET nLDesp = NULL", {0, 1, 2, 3, 4, 5, 7, 8}, {}, nullptr, "FRAFIN_PAGTO"},
        {"UPDATE FISCAL_ARQLF SET SPS = 554 WHERE NR_FISCAL = 8101",
         {0, 1, 2},
         {},
         nullptr,
         "FRAPRODUTOS_ARQPEDIDO"},
    };
    for (const auto& k : cases) {
        seedIncomingNfe();
        sql(QString::fromLatin1(k.change));
        NfeDetailScreen* t = received();
        EXPECT_EQ(shownTabs(t, "TABGERAL"), k.general) << k.change;
        EXPECT_EQ(shownTabs(t, "TABFIN"), k.fin) << k.change;
        if (k.shown) {
            EXPECT_TRUE(frameShown(t, k.shown)) << k.change;
        }
        EXPECT_FALSE(frameShown(t, k.hidden)) << k.change;
    }
    // Status 554: "Nota Fiscal" with "NFe" alone, "PreNota" with three tabs, "Emit-Dest"; the item
    // list is loaded on its hidden tab, the other grids are not.
    NfeDetailScreen* t = received();
    EXPECT_EQ(shownTabs(t, "TABDADOS"), QList<int>{0});
    EXPECT_EQ(shownTabs(t, "TABPRENOTA"), (QList<int>{0, 1, 2}));
    EXPECT_EQ(t->GRIDPEDIDO->rows(), 5);
    EXPECT_EQ(t->GRIDRELDADOS->textMatrix(0, 0), QString());  // never laid out
    EXPECT_EQ(t->GRIDRELNOTA->textMatrix(0, 0), QString());
    const FlexGrid* duplicates = t->findChild<FlexGrid*>(QStringLiteral("GRIDPAGAMENTO"));
    EXPECT_TRUE(duplicates == nullptr || duplicates->textMatrix(0, 0).isEmpty());  // never laid out
}

TEST_F(ReceivedNfeDetailTest, OwnIncomingTabsFollowTheDocument) {
    NfeDetailScreen* s = own();
    EXPECT_EQ(s->findChild<QGroupBox*>(QStringLiteral("FRADADOSNFe_NFe"))->palette().color(QPalette::Window),
              QColor(255, 0, 0));                                                  // 699
    EXPECT_EQ(shownTabs(s, "TABGERAL"), (QList<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));  // "Compra" by nCPRA "0"
    EXPECT_EQ(shownTabs(s, "TABDADOS"), (QList<int>{0, 2}));
    EXPECT_EQ(shownTabs(s, "TABPRENOTA"), (QList<int>{0, 1, 2, 3}));  // no book period
    EXPECT_TRUE(frameShown(s, "FRATRANSPORTADORA"));
    EXPECT_TRUE(frameShown(s, "FRACOLETA"));  // receipt control 5
    EXPECT_FALSE(s->BTTRANSPORTE->isHidden());
    EXPECT_EQ(s->GRIDESPECIEVOL->rows(), 1);  // packing 0 and no receipt protocol: headings only
    EXPECT_EQ(s->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("OS UTIL"));
    EXPECT_EQ(s->GRIDPEDIDO->rows(), 3);  // the cancelled 1202 too
    EXPECT_EQ(s->GRIDPEDIDO->textMatrix(1, 24), QStringLiteral("1201"));
    EXPECT_EQ(s->GRIDPEDIDO->textMatrix(2, 24), QStringLiteral("1202"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("2"));
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("14"));

    const struct {
        const char* change;
        int general;
        bool shown;
        const char* frame;
        bool frameShown;
    } cases[] = {
        {"UPDATE FISCAL_ARQLF SET SPS = 571 WHERE NR_FISCAL = 8103", 9, false, nullptr, false},
        {"UPDATE FISCAL_ARQLF SET SPS = 572 WHERE NR_FISCAL = 8103", 9, true, nullptr, false},
        {"UPDATE fiscal_arqlf_transp SET ModFrete = 9", 7, true, "FRATRANSPORTADORA", false},
        {"UPDATE fiscal_arqlf_transp_ctrlr SET IDtCTRLR = 4", 7, true, "FRACOLETA", false},
        {"UPDATE FISCAL_ARQLF SET nAEF = 12 WHERE NR_FISCAL = 8103", 1, true, "FRAPRENOTA_ARQSF", true},
    };
    for (const auto& k : cases) {
        seedIncomingNfe();
        sql(QString::fromLatin1(k.change));
        NfeDetailScreen* t = own();
        EXPECT_EQ(tabShown(t, "TABGERAL", k.general), k.shown) << k.change;
        if (k.frame) {
            EXPECT_EQ(frameShown(t, k.frame), k.frameShown) << k.change;
        }
    }
    // A goods receipt of type 2 with an expense: "Financeiro" with the duplicates.
    seedIncomingNfe();
    sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (8103, 301)");
    NfeDetailScreen* t = own();
    EXPECT_EQ(shownTabs(t, "TABFIN"), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t->text(QStringLiteral("LBLnCPRA")), QStringLiteral("9001"));
    EXPECT_EQ(t->text(QStringLiteral("LBLNOME_AQUISICAO")), QStringLiteral("COMPRA NACIONAL"));
    EXPECT_EQ(t->text(QStringLiteral("LBLNR_PCFOR")), QStringLiteral("5001"));
    EXPECT_EQ(t->text(QStringLiteral("LBLDESPESA")), QStringLiteral("COMPRA DE MATERIAL"));
    EXPECT_EQ(t->text(QStringLiteral("LBLTIPO_PROTOCOLO")), QStringLiteral("PROTOCOLO ENTRADA"));
    EXPECT_EQ(t->text(QStringLiteral("LBLPRAZO_OPFI")), QStringLiteral("30 DIAS"));
    // The collection grid: the shared payment grid's four headings and no row, the screen holding no
    // receivable.
    ASSERT_EQ(t->GRIDINFOPag->rows(), 1);
    ASSERT_EQ(t->GRIDINFOPag->cols(), 4);
    EXPECT_EQ(t->GRIDINFOPag->textMatrix(0, 0), QStringLiteral("MEIO DE PAGAMENTO"));
    EXPECT_EQ(t->GRIDINFOPag->textMatrix(0, 3), QStringLiteral("VALOR DO TROCO"));
    EXPECT_EQ(t->text(QStringLiteral("LBLOCF")), QStringLiteral("OC123 - ITEM 007"));
    EXPECT_EQ(t->findChild<FlexGrid*>(QStringLiteral("GRIDPAGAMENTO"))->rows(), 4);
    // The goods receipt's grids: its ordered items enabled, its supplier orders; a receipt of type 8
    // lays the receipt items out with no row.
    auto* rmerc = t->findChild<FlexGrid*>(QStringLiteral("GRIDRMERC"));
    EXPECT_EQ(rmerc->rows(), 5);
    EXPECT_TRUE(rmerc->isEnabled());
    EXPECT_EQ(t->findChild<FlexGrid*>(QStringLiteral("GRIDRELPCFOR"))->rows(), 4);
    EXPECT_EQ(t->GRIDRELDADOS->textMatrix(0, 0), QString());  // type 2: the service loader does nothing
    sql("UPDATE derec_rmr SET IDtRMERC = 8 WHERE RMR = 301");
    sql("UPDATE compra_rmerc_bxocf SET IDbxOCF = 3");
    NfeDetailScreen* u = own();
    EXPECT_EQ(u->GRIDRELDADOS->rows(), 1);
    EXPECT_EQ(u->GRIDRELDADOS->textMatrix(0, 1), QStringLiteral("idRELRMR"));
    EXPECT_EQ(u->findChild<FlexGrid*>(QStringLiteral("GRIDOCF"))->rows(), 7);
    EXPECT_TRUE(frameShown(u, "FRAFIN_OCF"));
    EXPECT_EQ(u->text(QStringLiteral("LBLOCF")),
              QString());  // written off as 3: the single order stays empty
    // Without a goods receipt the ordered items' grid is headings alone and disabled.
    EXPECT_EQ(s->findChild<FlexGrid*>(QStringLiteral("GRIDRMERC"))->rows(), 1);
    EXPECT_FALSE(s->findChild<FlexGrid*>(QStringLiteral("GRIDRMERC"))->isEnabled());
}

TEST_F(ReceivedNfeDetailTest, ItemChoiceOpensTheItemWindowAndTransportItsWindow) {
    const struct {
        QString name;
        const char* tag;
        const char* key;
    } cases[] = {{RECEIVED, "DETALHE NFe TERCEIRO", "1101"}, {OWN, "DETALHE NFe PROPRIO-ENTRADA", "1201"}};
    for (const auto& k : cases) {
        NfeDetailScreen* s = k.name == RECEIVED ? received() : own();
        s->TABGERAL->setCurrentIndex(3);
        emit s->GRIDPEDIDO->cellClicked(1, 2);
        EXPECT_TRUE(s->FRAPRODUTOSEL->isVisible());
        EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QString::fromLatin1(k.key));
        QTest::mouseClick(s->BTDETALHAR, Qt::LeftButton);
        EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
        EXPECT_EQ(state().OUTRO_FORM, QString::fromLatin1(k.tag));
    }
    NfeDetailScreen* r = received();
    emit r->GRIDPEDIDO->cellClicked(1, 0);
    EXPECT_EQ(r->text(QStringLiteral("LBLITEMSEL")), QStringLiteral("1"));
    EXPECT_EQ(r->text(QStringLiteral("LBLCODIGOSEL")), QStringLiteral("OC123"));
    EXPECT_EQ(r->text(QStringLiteral("LBLNOMEPRODUTOSEL")), QStringLiteral("ROLAMENTO"));
    const int before = interaction().modalScreens.size();
    r->TABGERAL->setCurrentIndex(7);
    QTest::mouseClick(r->BTTRANSPORTE, Qt::LeftButton);  // no transport window on the received NF-e
    EXPECT_EQ(interaction().modalScreens.size(), before);
    r->TABGERAL->setCurrentIndex(2);
    QTest::mouseClick(r->BTEMITENTE, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("EMITENTE-NFe TERCEIRO-EMITENTE"));
    QTest::mouseClick(r->BTDESTINATARIO, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DESTINATARIO-NFe TERCEIRO-DESTINATARIO"));

    NfeDetailScreen* o = own();
    o->TABGERAL->setCurrentIndex(7);
    QTest::mouseClick(o->BTTRANSPORTE, Qt::LeftButton);
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE"));
    o->TABGERAL->setCurrentIndex(2);
    QTest::mouseClick(o->BTEMITENTE, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("EMITENTE-NFe PROPRIO-ENTRADA"));
}

TEST_F(ReceivedNfeDetailTest, AnEmptyKeyLoadsNothingInsteadOfEndingTheProgram) {
    for (const QString& name : {RECEIVED, OWN}) {
        NfeDetailScreen* s = open(name, std::nullopt);
        EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QString()) << qPrintable(name);
        EXPECT_EQ(s->GRIDPEDIDO->textMatrix(0, 0), QString()) << qPrintable(name);  // never laid out
        EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QString());
        EXPECT_LE(s->GRIDRELNOTA->rows(), 1);
        EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QString());
    }
    // A key of no live document: the presets stay, the layout goes on.
    NfeDetailScreen* none = open(RECEIVED, 9999);
    EXPECT_EQ(none->text(QStringLiteral("LBLIDF_EM")), QStringLiteral("1"));
    EXPECT_EQ(none->text(QStringLiteral("LBLtpNF")), QStringLiteral("1"));
    EXPECT_EQ(none->GRIDPEDIDO->rows(), 1);
}

TEST_F(ReceivedNfeDetailTest, AFailingHeaderStatementEndsTheProgramThroughTheLogger) {
    const struct {
        QString name;
        const char* code;
        const char* pse;  // the received NF-e has no step: the logger records "1"
    } cases[] = {{RECEIVED, "T-0681-00012", "1"}, {OWN, "T-0545-000012", "879"}};
    for (const auto& k : cases)
        expectEndThroughLogger("fin_despesa", {k.code, "MOSTRAR_DADOS", k.pse, "93010"},
                               [&] { open(k.name, k.name == RECEIVED ? 8101 : 8103, 4711); });
}

TEST_F(ReceivedNfeDetailTest, EachMemberPrintsItsOwnSheetsWithItsPeriodAndCfop) {
    // Both documents booked in period 2611; the own incoming one under CFOP 1.102, printed as stored.
    testDb().truncate(QStringLiteral("VELDRANO"), {"fiscal_arqsf_aef"});
    sql("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM) VALUES (31, '2611')");
    sql("UPDATE FISCAL_ARQLF SET nAEF = 31, CFOP = '1.102' WHERE NR_FISCAL IN (8101, 8103)");
    // The sheet's title and trailer come from the member's report part, not the outgoing one's; the
    // FFD's book-period line ends with the CFOP on the own incoming sheet only.
    const struct {
        QString name;
        const char* title;
        const char* trailer;
        const char* periodLine;
    } cases[] = {{RECEIVED, "NFe TERCEIRO", "DPS-012-FFD-TERCEIRO", "ANO/MES 26/11"},
                 {OWN, "NFe PROPRIO", "DPS-011-FFD-PROPRIO", "ANO/MES 26/11 CFOP .: 1.102"}};
    QTemporaryDir dir;
    for (const auto& k : cases) {
        NfeDetailScreen* s = k.name == RECEIVED ? received() : own();
        interaction().messages.clear();
        interaction().printToPdf = dir.filePath(k.name + QStringLiteral(".pdf"));
        QTest::mouseClick(s->BTFFD, Qt::LeftButton);
        const QString text = vel::test::pdfText(interaction().printToPdf).simplified();
        EXPECT_TRUE(
            text.contains(QStringLiteral("FFD-FICHA FISCAL DOCUMENTO ") + QString::fromLatin1(k.title)))
            << qPrintable(k.name);
        EXPECT_TRUE(text.contains(QString::fromLatin1(k.trailer))) << qPrintable(k.name);
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.periodLine))) << qPrintable(k.name);
        EXPECT_EQ(text.contains(QStringLiteral("CFOP .:")), k.name == OWN) << qPrintable(k.name);
        // Item 1 of the received document, whose product has three part numbers, prints once, and
        // its cancelled item 4 of the same product once more; the own incoming document's cancelled
        // line prints as its grid lists it.
        EXPECT_EQ(text.count(QStringLiteral("ROLAMENTO")), k.name == RECEIVED ? 2 : 1) << qPrintable(k.name);
        EXPECT_EQ(interaction().messageTexts(), QStringList{"Relatorio(s) Impresso(s) Com Sucesso !!!!"});

        const QString faef = dir.filePath(k.name + QStringLiteral("-faef.pdf"));
        interaction().printers = {QStringLiteral("LASER")};
        interaction().defaultPrinterName = QStringLiteral("LASER");
        interaction().printerPaper[QStringLiteral("LASER")] = faef;
        QTest::mouseClick(s->BTFEF, Qt::LeftButton);
        EXPECT_TRUE(vel::test::pdfText(faef).simplified().contains(QStringLiteral("AAMM .:2611")))
            << qPrintable(k.name);
    }
}

}  // namespace
