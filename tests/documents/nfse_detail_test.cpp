// The NFS-e detail screens, own and received, offscreen against the test server, opened as the
// document search hands them a document: identity, tabs, fields, grids and their messages, the
// reloads, the exit, the mends (a document not found shows an empty screen, amounts in display
// form, one payment row per instalment), typing that reaches nothing, and a failing statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "common/document_request.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfse_detail_screen.h"
#include "documents/nfse_fixture_data.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfseDetailScreen;

namespace {

const QString OWN = QStringLiteral("FISCAL_SUBFRMNFSe_PROPRIO_DETALHE");
const QString RECEIVED = QStringLiteral("FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE");
const QString OWN_TAG = QStringLiteral("DETALHE NFe-NFSe PROPRIA");
const QString RECEIVED_TAG = QStringLiteral("DETALHE NFe-NFSe TERCEIRO");
const QString NO_RECORD = QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO COM OS DADOS INFORMADOS !");
const QString NOT_FOUND = QStringLiteral("NÃO FOI LOCALIZADA A NOTA DE SERVIÇO ");

// The row count of every table of the business database.
std::map<QString, qint64> rowCounts() {
    std::map<QString, qint64> out;
    const db::RecordSet tables = sql.rows(QStringLiteral("SHOW TABLES"));
    for (int r = 0; r < tables.size(); ++r) {
        const QString t = tables.text(r, 0);
        out[t] = sql.number(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t));
    }
    return out;
}

class NfseDetailTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedNfse();
    }
    // What the document search hands over for the NFS-e of that key.
    static DocumentRequest requestFor(const QString& screen, std::optional<qint64> key) {
        const bool own = screen == OWN;
        return DocumentRequest{screen,
                               own ? OWN_TAG : RECEIVED_TAG,
                               std::nullopt,
                               std::nullopt,
                               std::nullopt,
                               99,
                               own ? key : std::nullopt,
                               own ? std::nullopt : key};
    }
    static void request(const QString& screen, std::optional<qint64> key) {
        placeDocumentRequest(requestFor(screen, key));
    }
    static NfseDetailScreen* open(const QString& screen, std::optional<qint64> key) {
        return openAsSearchDoes<NfseDetailScreen>(requestFor(screen, key));
    }
    static QTabWidget* set(NfseDetailScreen* s, const char* name) {
        return s->findChild<QTabWidget*>(QString::fromLatin1(name));
    }
    static QStringList shownTabs(NfseDetailScreen* s, const char* name) {
        QStringList out;
        QTabWidget* t = set(s, name);
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) out << t->tabText(i);
        return out;
    }
    static QString front(NfseDetailScreen* s, const char* name) {
        QTabWidget* t = set(s, name);
        return t->tabText(t->currentIndex());
    }
    static bool frameShown(NfseDetailScreen* s, const char* name) {
        return !s->frameNamed(QString::fromLatin1(name))->isHidden();
    }
    static QStringList row(FlexGrid* g, int r) {
        QStringList out;
        for (int c = 0; c < g->cols(); ++c) out << g->textMatrix(r, c);
        return out;
    }
    struct Shown {
        const char* control;
        const char* text;
    };
    static void expectTexts(NfseDetailScreen* s, std::initializer_list<Shown> cases) {
        for (const Shown& c : cases)
            EXPECT_EQ(s->text(QString::fromLatin1(c.control)), QString::fromUtf8(c.text)) << c.control;
    }
};

TEST_F(NfseDetailTest, OwnOpensOnItsFirstTabsWithEveryTabShown) {
    const auto before = rowCounts();
    NfseDetailScreen* s = open(OWN, 801);
    EXPECT_EQ(s->objectName(), OWN);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA - NOTA FISCAL"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));  // the opener's write after the load
    EXPECT_EQ(s->LBLPRC, QStringLiteral("93010"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("684"));
    EXPECT_EQ(s->LBLPSE, QString());
    EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("DETALHE NFSe PROPRIO"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE NFSe PROPRIO"));
    EXPECT_EQ(state().ENTR_FORM, OWN_TAG);
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_EQ(interaction().modalScreens, QStringList{OWN});
    EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));

    EXPECT_EQ(shownTabs(s, "TABGERAL"), (QStringList{"Nota Fiscal ", "PRNFSe", "Dest-Emi", "Detalhe nFat",
                                                     "Fat-Fiscal", "Financeiro"}));
    EXPECT_EQ(shownTabs(s, "TABNOTASERV"), (QStringList{"NFSe", "Descrição do Serviço", "VL.Serviço"}));
    EXPECT_EQ(shownTabs(s, "TABFIN"),
              (QStringList{"Faturamento", "Receita/Fatura", "Detalhe Pagamento", "info"}));
    EXPECT_EQ(front(s, "TABGERAL"), QStringLiteral("Nota Fiscal "));
    EXPECT_EQ(front(s, "TABNOTASERV"), QStringLiteral("NFSe"));
    EXPECT_EQ(front(s, "TABFIN"), QStringLiteral("Faturamento"));
    EXPECT_TRUE(s->FRASTATUS_VELDRANO->isVisible());
    // Three instalments: the instalment plan shows, the single due date does not.
    EXPECT_TRUE(frameShown(s, "FRAOPFI_PARCELA"));
    EXPECT_FALSE(frameShown(s, "FRAOPFI_VENCTO"));

    for (QPushButton* b : {s->BtCancelar, s->BtSair, s->BTAJUDA})
        EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
    for (QPushButton* b : {s->BTDANFE, s->BTXML, s->BTPDF})
        EXPECT_FALSE(b->isVisible()) << qPrintable(b->objectName());
    EXPECT_EQ(s->BTDANFE->text(), QStringLiteral("NFSe"));
    // "AJUDA", "Emit" and "Dest" do nothing.
    for (QPushButton* b : {s->BTAJUDA, s->BTEMITENTE, s->BTDESTINATARIO})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(interaction().modalScreens.size(), 1);
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(NfseDetailTest, OwnFieldsFollowTheirMasksAndNullTexts) {
    NfseDetailScreen* s = open(OWN, 801);
    expectTexts(s, {
                       {"LBLSTATUS_VELDRANO", "NFSe EMITIDA"},
                       {"LBLPR_NFSe", "801"},
                       {"LBLFC_DT_HR_EM", "FISCAL1 - 23/11/2026 - 09:15:30"},
                       {"LBLNR_NFFAT", "000000123"},
                       {"LBLDT_NFFAT", "23/11/2026"},
                       {"LBLIDtRS", "1"},
                       {"LBLCRS", "301"},
                       {"LBLCMZ", "300"},
                       {"LBLDESTINATARIO", "CLIENTE SERVICOS LTDA"},
                       {"LBLNR_FAT", "11"},  // the first of the billing's fiscal billings
                       {"LBLIDtFAT", "2"},
                       {"LBLTIPO_FAT", "SERVICO"},
                       {"LBLNR_NFSe", "4501"},
                       {"LBLDT_NFSe", "23/11/2026"},
                       {"LBLSERIE", "A1"},
                       {"LBLRPS", "77"},
                       {"LBLIDtRPS", "1"},
                       {"CMBTIPO_RPS", "RPS NORMAL"},
                       {"LBLcNopServ", "1"},
                       {"CMBNATUREZANFSE", "TRIBUTACAO NO MUNICIPIO"},
                       {"CMBOBRA", ""},
                       {"TXTDESCRICAO_SERVICO", "MANUTENCAO DE EQUIPAMENTOS"},
                       {"LBLvSERVICO", "2.000,00"},  // the billing total
                       {"LBLvLIQUIDO", "2.000,00"},  // the receivable's value
                       {"LBLvRETENCAOFEDERAL", "12,50"},
                       {"LBLvTotISSRet", "0,00"},
                       {"LBLpISS", "5,00"},
                       {"LBLpPis", "0,65"},
                       {"LBLvTotRetPis", "6,50"},
                       {"LBLnFat", "901"},
                       {"LBLvTotServ", "2.000,00"},
                       {"LBLvTotFRETE", "0,00"},
                       {"LBLcMO", "1"},
                       {"LBLMOEDA_ORIGINAL", "REAL"},
                       {"LBLSIGLA_VDA", "R$"},  // a currency without symbol
                       {"LBLSIGLA_SERV", "R$"},
                       {"LBLCFMO", "1.5000"},
                       {"LBLNR_RECEITA", "9801"},
                       {"LBLvOrig", "3.234,50"},
                       {"LBLvDesc", "1.234,50"},
                       {"LBLvLiq", "2.000,00"},
                       {"LBLvPag", "2.000,00"},
                       {"LBLvTroco", "1.234,50"},  // as its neighbours, not "1234.50"
                       {"LBLDT_VCTO", "23/12/2026"},
                       {"LBLfOpfi", "1"},
                       {"LBLFORMA_OPFI", "A PRAZO"},
                       {"LBLTOpfi", "2"},
                       {"LBLTIPO_OPFI", "PARCELADO"},
                       {"LBLOpfi", "1"},
                       {"LBLOPERACAO_FINANCEIRA", "BOLETO"},
                       {"LBLTPAR", "3"},
                       {"LBLpOPFI", "3"},
                       {"LBLPRAZO_OPFI", "30/60/90 DIAS"},
                   });
}

TEST_F(NfseDetailTest, OwnGridsListBillingItemsInstalmentsAndPayments) {
    NfseDetailScreen* s = open(OWN, 801);
    // Fiscal billings: the live relation rows, numbered, with their document's links.
    FlexGrid* fat = s->GRIDFATURAMENTO;
    ASSERT_EQ(fat->cols(), 27);
    ASSERT_EQ(fat->rows(), 3);
    EXPECT_EQ(fat->textMatrix(0, 26), QStringLiteral("STATUS DO PROCESSO"));
    EXPECT_EQ(row(fat, 1), (QStringList{"1",          "11",         "20/11/2026", "CLIENTE SERVICOS LTDA",
                                        "000004501",  "23/11/2026", "12",         "OC-2026-15",
                                        "20/11/2026", "1.500,00",   "",           "1.500,00",
                                        "",           "",           "",           "0,00",
                                        "1.500,00",   "9001",       "6001",       "000000321",
                                        "21/11/2026", "COLETA",     "44",         "55",
                                        "22/11/2026", "2",          "FATURADO"}));
    EXPECT_EQ(fat->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(fat->textMatrix(2, 15), QString());  // a Null amount
    EXPECT_FALSE(s->LBLITENSELECIONADOS_fat->isHidden());
    EXPECT_EQ(s->LBLITENSELECIONADOS_fat->text(), QStringLiteral("Foram selecionados >> 2 Items"));

    // Billed items of both fiscal billings of the billing: item 21's two labour lines (each once,
    // though its product has two part numbers), item 22 without labour lines, item 23 (not live) not
    // listed, item 24 of the second fiscal billing; item 25, of a fiscal billing the billing no
    // longer names, not listed.
    FlexGrid* items = s->GRIDRELDADOS;
    ASSERT_EQ(items->cols(), 27);
    ASSERT_EQ(items->rows(), 5);
    EXPECT_EQ(row(items, 1), (QStringList{"21",
                                          "31",
                                          "P-011",
                                          "FONTE ATX",
                                          "PN-A",
                                          "1.234,50",
                                          "SN-1",
                                          "CI-1",
                                          "71",
                                          "000000088 - 01/11/2026",
                                          "CLIENTE SERVICOS LTDA",
                                          "12",
                                          "02/11/2026",
                                          "REPARADO",
                                          "OC-2026-15",
                                          "LAB",
                                          "11",
                                          "19/11/2026",
                                          "RMX -> 9001",
                                          "6001",
                                          "000000321-21/11/2026",
                                          "COLETA",
                                          "44",
                                          "55",
                                          "22/11/2026",
                                          "D1",
                                          "FATURADO"}));
    EXPECT_EQ(items->textMatrix(2, 1), QStringLiteral("32"));
    EXPECT_EQ(items->textMatrix(2, 4), QStringLiteral("PN-A"));
    EXPECT_EQ(items->textMatrix(2, 9), QStringLiteral(" - 02/11/2026"));  // no entry invoice number
    EXPECT_EQ(items->textMatrix(2, 18), QString());                       // no shipping link
    EXPECT_EQ(items->textMatrix(2, 20), QString());                       // no outgoing document
    EXPECT_EQ(row(items, 3).mid(0, 6), (QStringList{"22", "", "", "", "", ""}));
    EXPECT_EQ(items->textMatrix(3, 16), QStringLiteral("11"));
    EXPECT_EQ(items->textMatrix(3, 17), QStringLiteral("19/11/2026"));
    EXPECT_EQ(row(items, 4).mid(0, 6), (QStringList{"24", "", "", "", "", "500,00"}));
    EXPECT_EQ(items->textMatrix(4, 16), QStringLiteral("12"));
    EXPECT_EQ(s->Label10->text(), QStringLiteral("Foram selecionados >> 4 Items"));
    EXPECT_EQ(items->colAlignment(6), Qt::AlignLeft | Qt::AlignBottom);

    // Receivable instalments: the live ones, numbered 001..., dates year first, amounts as shown
    // everywhere else.
    FlexGrid* inst = s->GRIDFATURA;
    ASSERT_EQ(inst->cols(), 13);
    ASSERT_EQ(inst->rows(), 4);
    EXPECT_EQ(row(inst, 1), (QStringList{"001", "1", "901-1", "2026-12-23", "1.234,50", "BOLETO", "1", "1",
                                         "15", "", "", "", ""}));
    EXPECT_EQ(row(inst, 2), (QStringList{"002", "2", "901-2", "2027-01-22", "500,00", "CARTAO DE CREDITO",
                                         "2", "1", "03", "2", "11222333000181", "01", "AUT123"}));
    EXPECT_EQ(row(inst, 3), (QStringList{"003", "3", "901-3", "", "0,00", "", "3", "", "", "", "", "", ""}));

    // Payments of the receivable.
    FlexGrid* pag = s->GRIDINFOPag;
    ASSERT_EQ(pag->cols(), 4);
    ASSERT_EQ(pag->rows(), 4);
    EXPECT_EQ(row(pag, 0), (QStringList{"MEIO DE PAGAMENTO", "VALOR DO PAGAMENTO", "FORMA DO PAGAMENTO",
                                        "VALOR DO TROCO"}));
    EXPECT_EQ(row(pag, 1), (QStringList{"15", "1.234,50", "1", "0,00"}));
    EXPECT_EQ(row(pag, 2), (QStringList{"03", "500,00", "1", ""}));
    // The "info" grid nothing fills.
    EXPECT_EQ(s->GRIDFINANCEIRO->rows() <= 2, true);
}

TEST_F(NfseDetailTest, OwnWithoutBillingShowsZerosAndEmptyGridsWithoutMessage) {
    NfseDetailScreen* s = open(OWN, 802);
    EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));
    expectTexts(s, {
                       {"LBLvSERVICO", "0,00"},
                       {"LBLvLIQUIDO", "0,00"},
                       {"LBLvTotServ", "0,00"},
                       {"LBLvTotReceita", "0,00"},
                       {"LBLnFat", ""},
                       {"LBLNR_FAT", ""},
                       {"LBLNR_RECEITA", ""},
                       {"LBLvOrig", ""},
                       {"LBLvLiq", ""},
                       {"LBLvPag", ""},
                       {"LBLDT_VCTO", ""},
                       {"LBLvDesc", "0,00"},
                       {"LBLvTroco", "0,00"},
                       {"LBLTPAR", "1"},
                       {"LBLFC_DT_HR_EM", ""},  // the issuing user has no record
                       {"LBLSERIE", ""},        // no RPS row
                       {"CMBTIPO_RPS", ""},
                       {"TXTDESCRICAO_SERVICO", ""},
                   });
    EXPECT_TRUE(frameShown(s, "FRAOPFI_VENCTO"));
    EXPECT_FALSE(frameShown(s, "FRAOPFI_PARCELA"));
    for (FlexGrid* g : {s->GRIDFATURAMENTO, s->GRIDRELDADOS, s->GRIDFATURA, s->GRIDINFOPag})
        EXPECT_EQ(g->rows(), 1) << qPrintable(g->objectName());
    EXPECT_EQ(s->GRIDFATURAMENTO->cols(), 27);
    EXPECT_EQ(s->GRIDINFOPag->cols(), 4);
    EXPECT_TRUE(s->LBLITENSELECIONADOS_fat->isHidden());
}

TEST_F(NfseDetailTest, BillingGridsWithoutLiveRowsSayItWithTitleAndIcon) {
    NfseDetailScreen* s = open(OWN, 803);
    ASSERT_EQ(interaction().messages.size(), 2u);
    for (const ShownMessage& m : interaction().messages) {
        EXPECT_EQ(m.text, NO_RECORD);
        EXPECT_EQ(m.title, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(m.icon, Icon::Exclamation);
    }
    EXPECT_EQ(s->GRIDFATURAMENTO->rows(), 1);
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 1);
    EXPECT_TRUE(s->LBLITENSELECIONADOS_fat->isHidden());
    // The screen opens normally on its tabs.
    EXPECT_EQ(shownTabs(s, "TABGERAL").size(), 6);
}

TEST_F(NfseDetailTest, CancelarRereadsTheDatabaseAndTheGridClickKeepsTheDocument) {
    NfseDetailScreen* s = open(OWN, 801);
    set(s, "TABGERAL")->setCurrentIndex(5);
    set(s, "TABFIN")->setCurrentIndex(2);
    sql("UPDATE fin_receita SET vDesc = 10, Tpar = 1 WHERE NR_RECEITA = 9801");
    sql("UPDATE fin_receita_fatura SET SIT_REG = 'C' WHERE NR_FATURA = 3");
    // The search's request now names another document: the grid click does not read it.
    request(OWN, 802);
    QTest::mouseClick(s->GRIDDADOS->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    expectTexts(s, {{"LBLPR_NFSe", "801"}, {"LBLCRS", "301"}, {"LBLvDesc", "10,00"}, {"LBLTPAR", "1"}});
    EXPECT_EQ(s->GRIDFATURA->rows(), 3);  // rows are never doubled, the cancelled one is gone
    EXPECT_TRUE(frameShown(s, "FRAOPFI_VENCTO"));
    EXPECT_FALSE(frameShown(s, "FRAOPFI_PARCELA"));
    EXPECT_EQ(front(s, "TABGERAL"), QStringLiteral("Nota Fiscal "));

    // "&Cancelar" identifies the screen again and reads the request anew.
    set(s, "TABFIN")->setCurrentIndex(2);
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    expectTexts(s, {{"LBLPR_NFSe", "802"}, {"LBLCRS", ""}, {"LBLNR_RECEITA", ""}});
    EXPECT_EQ(front(s, "TABFIN"), QStringLiteral("Faturamento"));
    EXPECT_EQ(front(s, "TABNOTASERV"), QStringLiteral("NFSe"));
    // The billing of the first document is gone from every grid, the payments included.
    for (FlexGrid* g : {s->GRIDFATURAMENTO, s->GRIDRELDADOS, s->GRIDFATURA, s->GRIDINFOPag})
        EXPECT_EQ(g->rows(), 1) << qPrintable(g->objectName());
}

TEST_F(NfseDetailTest, ADocumentNotFoundShowsAnEmptyScreen) {
    // Own: the message, key "0", nothing of the document shown before.
    NfseDetailScreen* s = open(OWN, 801);
    sql("UPDATE fiscal_arqlf_nfse SET SIT_REG = 'C' WHERE PR_NFSe = 801");
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(), QStringList{NOT_FOUND});
    EXPECT_EQ(interaction().messages.front().title, QString());
    EXPECT_EQ(interaction().messages.front().icon, Icon::None);
    for (const char* l : {"LBLCRS", "LBLnFat", "LBLNR_FAT", "LBLNR_RECEITA", "LBLvDesc", "LBLvTroco",
                          "LBLvSERVICO", "LBLDESTINATARIO", "LBLSTATUS_VELDRANO", "LBLTPAR", "CMBTIPO_RPS",
                          "TXTDESCRICAO_SERVICO", "LBLFC_DT_HR_EM", "LBLSIGLA_VDA"})
        EXPECT_EQ(s->text(QString::fromLatin1(l)), QString()) << l;
    EXPECT_EQ(s->text(QStringLiteral("LBLPR_NFSe")), QStringLiteral("0"));
    for (FlexGrid* g : {s->GRIDFATURAMENTO, s->GRIDRELDADOS, s->GRIDFATURA, s->GRIDINFOPag})
        EXPECT_EQ(g->rows(), 1) << qPrintable(g->objectName());
    EXPECT_TRUE(frameShown(s, "FRAOPFI_VENCTO"));
    EXPECT_FALSE(frameShown(s, "FRAOPFI_PARCELA"));
    EXPECT_EQ(shownTabs(s, "TABGERAL").size(), 6);
    // The grid click reads the key "0": not found again.
    QTest::mouseClick(s->GRIDDADOS->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(interaction().messageTexts(), (QStringList{NOT_FOUND, NOT_FOUND}));

    // Received: no message, every value empty but the key.
    interaction().reset();
    NfseDetailScreen* r = open(RECEIVED, 501);
    sql("UPDATE fiscal_arqlf_nfseter_terceiro SET SIT_REG = 'C' WHERE NR_LCDF = 501");
    QTest::mouseClick(r->BtCancelar, Qt::LeftButton);
    EXPECT_TRUE(interaction().messages.empty());
    for (const char* l : {"LBLcRS", "LBLNR_NFSe", "LBLNR_DESPESA", "LBLvPag", "LBLvDESPESA", "LBLvDesc",
                          "LBLOCF", "LBLFCDTHR_EMISSAO", "LBLDESTINATARIO", "LBLvSERVICO", "CMBTIPO_RPS"})
        EXPECT_EQ(r->text(QString::fromLatin1(l)), QString()) << l;
    EXPECT_EQ(r->text(QStringLiteral("LBLNR_LCDF")), QStringLiteral("501"));
    EXPECT_EQ(r->GRIDINFOPag->rows(), 1);
}

TEST_F(NfseDetailTest, SairLeavesTheSearchHidden) {
    QWidget* search = screens().loaded(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL"));
    search->hide();
    NfseDetailScreen* s = open(OWN, 801);
    QPointer<NfseDetailScreen> gone = s;
    QTest::mouseClick(s->BtSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(screens().isLoaded(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL")));
    EXPECT_TRUE(search->isHidden());
}

TEST_F(NfseDetailTest, EscLeavesBothMembersAsSairDoes) {
    const struct {
        QString screen;
        qint64 key;
    } cases[] = {{OWN, 801}, {RECEIVED, 501}};
    for (const auto& k : cases) {
        QPointer<NfseDetailScreen> s = open(k.screen, k.key);
        QTest::keyClick(s.data(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(s.isNull()) << qPrintable(k.screen);
    }
}

TEST_F(NfseDetailTest, TypingInTheBoxesReachesNothing) {
    const auto before = rowCounts();
    const db::RecordSet prenote =
        sql.rows(QStringLiteral("SELECT * FROM fiscal_arqlf_nfse ORDER BY PR_NFSe"));
    NfseDetailScreen* s = open(OWN, 801);
    set(s, "TABNOTASERV")->setCurrentIndex(0);
    QTest::keyClicks(s->CMBTIPO_RPS->lineEdit(), QStringLiteral("'; DELETE FROM fiscal_arqlf_nfse; --"));
    QTest::keyClicks(s->CMBRETER_FONTE->lineEdit(), QStringLiteral("999"));
    set(s, "TABNOTASERV")->setCurrentIndex(1);
    QTest::keyClicks(s->TXTDESCRICAO_SERVICO, QStringLiteral("NOVA DESCRICAO"));
    set(s, "TABNOTASERV")->setCurrentIndex(2);
    const bool retained = s->OPTISS_SIM->isChecked();
    QTest::mouseClick(s->OPTISS_SIM, Qt::LeftButton);
    // The screen shows the record and takes no input, before any rereading.
    EXPECT_EQ(s->text(QStringLiteral("CMBTIPO_RPS")), QStringLiteral("RPS NORMAL"));
    EXPECT_EQ(s->text(QStringLiteral("TXTDESCRICAO_SERVICO")), QStringLiteral("MANUTENCAO DE EQUIPAMENTOS"));
    EXPECT_EQ(s->OPTISS_SIM->isChecked(), retained);
    for (QComboBox* b :
         {s->CMBTIPO_RPS, s->CMBNATUREZANFSE, s->CMBRETER_FONTE, s->CMBOBRA, s->CMBARTE, s->CMBOBRA_CADE})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    EXPECT_TRUE(s->TXTDESCRICAO_SERVICO->isReadOnly());
    QTest::mouseClick(s->GRIDDADOS->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(s->text(QStringLiteral("CMBTIPO_RPS")), QStringLiteral("RPS NORMAL"));
    EXPECT_EQ(s->text(QStringLiteral("TXTDESCRICAO_SERVICO")), QStringLiteral("MANUTENCAO DE EQUIPAMENTOS"));
    EXPECT_EQ(rowCounts(), before);
    const db::RecordSet after = sql.rows(QStringLiteral("SELECT * FROM fiscal_arqlf_nfse ORDER BY PR_NFSe"));
    ASSERT_EQ(after.size(), prenote.size());
    for (int r = 0; r < after.size(); ++r)
        for (int c = 0; c < after.columns().size(); ++c) EXPECT_EQ(after.text(r, c), prenote.text(r, c));
}

TEST_F(NfseDetailTest, ReceivedOpensOnFinanceWithItsExpenseAndOnePaymentRowPerInstalment) {
    const auto before = rowCounts();
    NfseDetailScreen* s = open(RECEIVED, 501);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA - NOTA FISCAL"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("685"));
    EXPECT_EQ(s->LBLPRC, QString());
    EXPECT_EQ(s->LBLPSE, QString());
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE NFSe TERCEIRO"));
    EXPECT_EQ(state().ENTR_FORM, RECEIVED_TAG);
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_EQ(s->BTAJUDA, nullptr);
    EXPECT_EQ(s->GRIDDADOS, nullptr);
    EXPECT_EQ(s->BTDANFE->text(), QStringLiteral("Nota Fiscal"));
    for (QPushButton* b : {s->BTDANFE, s->BTXML, s->BTPDF}) EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(s->BtCancelar->isVisible());
    EXPECT_TRUE(s->BtSair->isVisible());

    EXPECT_EQ(shownTabs(s, "TABGERAL"),
              (QStringList{"Nota Fiscal", "Emit-Dest", "Detalhe nLDesp", "Financeiro"}));
    EXPECT_EQ(front(s, "TABGERAL"), QStringLiteral("Financeiro"));
    EXPECT_EQ(front(s, "TABNOTASERV"), QStringLiteral("NFSe"));
    EXPECT_EQ(front(s, "TABFIN_DESPESA"), QStringLiteral("Lançamento de Despesa"));
    EXPECT_TRUE(s->GRIDDUPLICATA->isHidden());
    EXPECT_FALSE(s->OPTISS_SIM->isChecked());
    EXPECT_FALSE(s->OPTISS_NAO->isChecked());
    EXPECT_EQ(s->CMBRETER_FONTE->currentText(), QString());

    expectTexts(s, {
                       {"LBLNR_LCDF", "501"},
                       {"LBLSTATUS_VELDRANO", "NFSe EMITIDA"},
                       {"LBLTIPO_RS_EMIT", "PRESTADOR SERVICO"},
                       {"LBLDESTINATARIO", "ASSESSORIA PRIMUS LTDA"},
                       {"LBLIDtRS", "26"},
                       {"LBLcRS", "401"},
                       {"LBLNR_NFSe", "3150"},
                       {"LBLDT_NFSe", "24/11/2026"},
                       {"LBLSERIE", "B"},
                       {"LBLRPS", "88"},
                       {"CMBTIPO_RPS", "RPS NORMAL"},
                       {"LBLcNopServ", "9"},
                       {"CMBNATUREZANFSE", ""},  // a nature code without its row
                       {"TXTDESCRICAO_SERVICO", "ASSESSORIA CONTABIL"},
                       {"LBLvSERVICO", "850,00"},
                       {"LBLpISS", "0,00"},
                       {"LBLvTotIss", "42,50"},
                       {"LBLvLIQUIDO", "807,50"},
                       {"LBLvRETENCAOFEDERAL", "0,00"},
                       {"LBLFCDTHR_EMISSAO", "FISCAL1 - 25/11/2026-10:20:30"},
                       {"LBLOCF", "OCF-81"},
                       {"LBLNOME_CCSP", "SERVICOS CONTABEIS"},
                       {"LBLNR_DESPESA", "701"},
                       {"LBLvOrig", "850,00"},
                       {"LBLvDesc", "0,00"},
                       {"LBLvLiq", "807,50"},
                       {"LBLvPag", "1.234,50"},
                       {"LBLvTroco", "1.234,50"},
                       {"LBLvDESPESA", "807,50"},
                       {"LBLMOEDA_ORIGINAL", "DOLAR"},
                       {"LBLCFMO", "5.2500"},
                       {"LBLFORMA_OPFI", "A PRAZO"},
                       {"LBLTIPO_OPFI", "PARCELADO"},
                       {"LBLOPERACAO_FINANCEIRA", "BOLETO"},
                       {"LBLDT_VCTO", "10/12/2026"},
                       {"LBLTPAR", "3"},
                       {"LBLPRAZO_OPFI", "30/60/90 DIAS"},
                   });
    // The live instalments in duplicate order, one row each, no empty row between.
    FlexGrid* pag = s->GRIDINFOPag;
    ASSERT_EQ(pag->rows(), 4);
    EXPECT_EQ(row(pag, 1), (QStringList{"15", "1.234,50", "1", "0,00"}));
    EXPECT_EQ(row(pag, 2), (QStringList{"03", "300,00", "", ""}));
    EXPECT_EQ(row(pag, 3), (QStringList{"", "", "1", ""}));

    // "&Cancelar" twice: the same document, "Financeiro" in front again, no row doubled.
    set(s, "TABGERAL")->setCurrentIndex(0);
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(front(s, "TABGERAL"), QStringLiteral("Financeiro"));
    EXPECT_EQ(pag->rows(), 4);
    EXPECT_EQ(s->text(QStringLiteral("LBLcRS")), QStringLiteral("401"));
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(NfseDetailTest, EveryValueOfTheReceivedScreenStandsBesideItsCaption) {
    NfseDetailScreen* s = open(RECEIVED, 501);
    const struct {
        const char* control;
        const char* caption;
    } cases[] = {
        {"LBLNR_LCDF", "NR DF.:"},
        {"LBLFCDTHR_EMISSAO", "EMITIDO POR  -DATA E HORA"},
        {"LBLOCF", "Ordem de Compra -OCF"},
        {"LBLNR_NFSe", "NOTA SERVIÇO"},
        {"CMBTIPO_RPS", "TIPO DE RPS"},
        {"CMBRETER_FONTE", "Retenção de Impostos :"},
        {"CMBOBRA", "Código Obra:"},
        {"LBLvSERVICO", "VALOR DO SERVIÇO"},
        {"LBLvLIQUIDO", "(= )Valor Liquido "},
        {"LBLvTotBC_Iss", "Base Calculo Iss .:"},
        {"LBLvTotIss", "Valor do  Iss  .:"},
        {"LBLvDESPESA", "VALOR DA  DESPESA :"},
        {"LBLvTroco", "VL.TROCO (vTroco)"},
        {"LBLTPAR", "NR PARCELA.:"},
        {"LBLTIPO_RS_EMIT", "EMITENTE "},
        {"LBLDESTINATARIO", "DESTINATARIO"},
        // The expense entry's and the cost centre's fields that nothing fills keep their captions.
        {"LBLTIPO_DESPESA", "TIPO DE DESPESA"},
        {"LBLNR_CTRLE_DESP", "NR CTRLE"},
        {"LBLDT_DOCFISCAL", "DATA DOCUMENTO FISCAL.:"},
        {"LBLCENTRO_CUSTO", "CENTRO DE CUSTO"},
        {"LBLGASTO", "GASTO"},
        {"LBLTIPO_DESPESA_CC", "TIPO DE DESPESA"},
    };
    for (const auto& k : cases) {
        auto* value = s->findChild<QWidget*>(QString::fromLatin1(k.control));
        ASSERT_NE(value, nullptr) << k.control;
        EXPECT_EQ(captionBeside(value), QString::fromUtf8(k.caption)) << k.control;
    }
    // The rates of the IRRF and INSS rows are there, empty.
    for (const char* rate : {"LBLpIRPJ", "LBLpINSS"}) {
        auto* label = s->findChild<QLabel*>(QString::fromLatin1(rate));
        ASSERT_NE(label, nullptr) << rate;
        EXPECT_EQ(label->text(), QString()) << rate;
    }
    EXPECT_EQ(uncaptionedValues(s), QStringList{});
}

// The page "Lançamento de Despesa" holds every field its layout names: beside "nLDesp", "TIPO DE
// DESPESA", "CTRLE", "NR CTRLE", "DATA DOCUMENTO FISCAL.:" and "OBSERVAÇÃO" a value that nothing
// fills, shown with the page.
TEST_F(NfseDetailTest, TheExpenseEntryPageHoldsEveryFieldItsLayoutNames) {
    NfseDetailScreen* s = open(RECEIVED, 501);
    auto* page = s->findChild<QGroupBox*>(QStringLiteral("FRALANCAMENTO"));
    ASSERT_NE(page, nullptr);
    QStringList captions;
    for (QLabel* value : page->findChildren<QLabel*>()) {
        if (!value->objectName().startsWith(QLatin1String("LBL"))) continue;
        const QString caption = captionBeside(value);
        captions << caption;
        for (const char* unfilled :
             {"nLDesp", "TIPO DE DESPESA", "CTRLE", "NR CTRLE", "DATA DOCUMENTO FISCAL.:", "OBSERVAÇÃO"})
            if (caption == QString::fromUtf8(unfilled)) {
                EXPECT_EQ(value->text(), QString()) << unfilled;
                EXPECT_FALSE(value->isHidden()) << unfilled;
            }
    }
    for (const char* named : {"NR DF.:", "EMITIDO POR  -DATA E HORA", "Ordem de Compra -OCF",
                              "CCSP-CODIGO DA CONTA DE SERVIÇO E PRODUTO", "nLDesp", "TIPO DE DESPESA",
                              "CTRLE", "NR CTRLE", "DATA DOCUMENTO FISCAL.:", "OBSERVAÇÃO"})
        EXPECT_EQ(captions.count(QString::fromUtf8(named)), 1)
            << named << " in " << captions.join('|').toStdString();
}

TEST_F(NfseDetailTest, ReceivedWithoutExpenseShowsItsOwnExpenseNumberAndZeros) {
    NfseDetailScreen* s = open(RECEIVED, 502);
    EXPECT_TRUE(interaction().messages.empty());
    expectTexts(s, {
                       {"LBLNR_DESPESA", "702"},
                       {"LBLvOrig", ""},
                       {"LBLvPag", ""},
                       {"LBLvDesc", "0,00"},
                       {"LBLvTroco", "0,00"},
                       {"LBLvDESPESA", "0,00"},
                       {"LBLOCF", ""},
                       {"LBLNOME_CCSP", ""},
                       {"LBLDESTINATARIO", ""},
                       {"LBLTIPO_RS_EMIT", ""},
                       {"LBLFCDTHR_EMISSAO", " - 25/11/2026-10:20:30"},  // a user code without its user
                       {"LBLvSERVICO", "0,00"},
                   });
    EXPECT_EQ(s->GRIDINFOPag->rows(), 1);
    EXPECT_EQ(s->GRIDINFOPag->cols(), 4);
}

TEST_F(NfseDetailTest, AFailingPaymentStatementEndsTheProgramThroughTheLogger) {
    expectEndThroughLogger("fin_despesa_duplicata", {"T068034", "CARREGAR_GRIDINFOPag"},
                           [&] { open(RECEIVED, 501); });
}

}  // namespace
