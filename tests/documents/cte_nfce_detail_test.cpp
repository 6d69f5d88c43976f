// The CT-e, CC-e and NFC-e detail screens, offscreen against the test server, entered as an opener
// of the hand-over convention does: identity and states, header, panel, item and release grids,
// the consultation screen's search bar, the products report and the item choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/cte_nfce_fixture_data.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_annex_request.h"
#include "documents/nfe_annex_window.h"
#include "shell/stand_in_screen.h"
#include "support/pdf_text.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::CteNfceDetailScreen;

namespace {

const char* const OWN_CTE = "FISCAL_SUBFRMCTe_PROPRIO_DETALHE";
const char* const RECEIVED_CTE = "FISCAL_SUBFRMCTe_TERCERO_DETALHE";
const char* const LETTER = "FISCAL_FRMCCe_DETALHE";
const char* const OWN_NFCE = "FISCAL_SUBFRMNFCe_PROPRIO_DETALHE";
const char* const RECEIVED_NFCE = "FISCAL_SUBFRMNFCe_TERCERO_DETALHE";
const char* const NFE_TAG = "DETALHE NFe-NFe PROPRIA";

// Each member of the family with a document the fixture gives it.
const struct Shown {
    const char* screen;
    qint64 number;
} EVERY_MEMBER[] = {{OWN_CTE, 42}, {RECEIVED_CTE, 42}, {OWN_NFCE, 4201}, {RECEIVED_NFCE, 4301}, {LETTER, 42}};

class CteNfceDetailTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedCteNfceDocuments();
        state().EMPRESA_CODIGO = QStringLiteral("1");
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
    }
    // As an opener does: the search's request in place, its tag left in OUTRO_FORM, the screen
    // loaded and shown modally, with nothing written into it.
    static CteNfceDetailScreen* open(const char* name, std::optional<qint64> nrDf,
                                     const char* tag = NFE_TAG) {
        return openAsSearchDoes<CteNfceDetailScreen>(
            DocumentRequest{QString::fromLatin1(name), QString::fromLatin1(tag), std::nullopt, nrDf,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt},
            false);
    }
    static FlexGrid* grid(CteNfceDetailScreen* s, const char* name) {
        return s->findChild<FlexGrid*>(QString::fromLatin1(name));
    }
    static bool tabShown(CteNfceDetailScreen* s, int index) { return s->TABGERAL->isTabVisible(index); }
    static void choose(QComboBox* box, const QString& text) {
        box->setCurrentText(text);
        emit box->activated(box->currentIndex());
    }
};

TEST_F(CteNfceDetailTest, EnteredUnderItsOwnTagEachMemberStaysInitialAndReadsNothing) {
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {{OWN_CTE, "DETALHE CTe PROPRIO"},
                 {RECEIVED_CTE, "DETALHE CTe TERCEIRO"},
                 {OWN_NFCE, "DETALHE NFCe PROPRIO"},
                 {RECEIVED_NFCE, "DETALHE NFCe TERCEIRO"}};
    for (const auto& c : cases) {
        CteNfceDetailScreen* s = open(c.name, 42, c.tag);
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR")) << c.name;
        EXPECT_EQ(state().FORMULARIO_ATUAL, QString::fromLatin1(c.tag));
        EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA - NOTA FISCAL"));
        EXPECT_TRUE(s->BtSair->isVisible()) << c.name;
        for (QPushButton* b : {s->BtCancelar, s->BTDANFE, s->BTXML, s->BTPDF, s->BTRPROD})
            if (b) {
                EXPECT_FALSE(b->isVisible()) << c.name << " " << qPrintable(b->objectName());
            }
        EXPECT_FALSE(s->TABGERAL->isVisible()) << c.name;
        EXPECT_EQ(s->text(QStringLiteral("LBLNR_DF")), QString()) << c.name;
        EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QString()) << c.name;
        s->close();
    }
}

TEST_F(CteNfceDetailTest, OwnCteTakesTheSearchNumberOnlyUnderTheOwnNfeTag) {
    CteNfceDetailScreen* other = open(OWN_CTE, 42, "DETALHE NFe-NFe TERCEIRO");
    EXPECT_EQ(other->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_EQ(other->text(QStringLiteral("LBLNR_DF")), QString());
    EXPECT_EQ(other->text(QStringLiteral("LBLNR_FISCAL")), QString());
    other->close();

    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("879"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("6860"));
    for (QPushButton* b : {s->BtSair, s->BtCancelar, s->BTDANFE, s->BTXML, s->BTPDF, s->BTRPROD})
        EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
    for (int t = 0; t < 9; ++t) EXPECT_TRUE(tabShown(s, t)) << t;
    EXPECT_EQ(s->TABGERAL->currentIndex(), 0);
    EXPECT_TRUE(s->FRASTATUS->isVisible());
    // An exit document shows the shipping protocol, not the receipt.
    EXPECT_FALSE(s->findChild<QGroupBox*>(QStringLiteral("FRAPRENOTA_RMX"))->isHidden());
    EXPECT_TRUE(s->findChild<QGroupBox*>(QStringLiteral("FRAPRENOTA_RMR"))->isHidden());
}

TEST_F(CteNfceDetailTest, HeaderFieldsFollowTheirDisplayRules) {
    const struct {
        const char* screen;
        qint64 number;
        const char* label;
        const char* shown;
    } cases[] = {
        {OWN_CTE, 42, "LBLNR_DF", "000042"},
        {OWN_CTE, 42, "LBLvTotNF", "1.234,50"},
        {OWN_CTE, 42, "LBLvTotPROD", "0,00"},
        {OWN_CTE, 42, "LBLvTotICMS", "0,00"},  // Null
        {OWN_CTE, 42, "LBLvRECEITA", "1.234,50"},
        {OWN_CTE, 42, "LBLAMBIENTE", " 2-HOMOLOGAÇÃO"},
        {OWN_CTE, 42, "LBLtpImp", "6"},
        {OWN_CTE, 42, "LBLTIPO_IMPRESSAO", ""},  // no text for 6
        {OWN_CTE, 42, "LBLPROCESSOEMISSNFE", ""},
        {OWN_CTE, 42, "LBLIDENTIFICA_EMITENTE", "0- Emissão própria"},
        {OWN_CTE, 42, "LBLINDICA_FINAL", "1-CONSUMIDOR FINAL"},
        {OWN_CTE, 42, "CMBTIPODE_EMISSAONFe", "1-normal"},
        {OWN_CTE, 42, "LBLNOME_FINNFe", "NORMAL"},
        {OWN_CTE, 42, "LBLMDF", "57"},
        {OWN_CTE, 42, "LBLSERIE_NF", "1"},
        {OWN_CTE, 42, "LBLDT_DF", "05/03/2024"},
        {OWN_CTE, 42, "LBLcNF", "00000042"},
        {OWN_CTE, 42, "LBLSTATUS_VELDRANO", "NF LIBERADA"},
        {OWN_CTE, 42, "LBLTIPO_RMX", "SERVICO"},
        {OWN_CTE, 43, "LBLAMBIENTE", " 1-PRODUÇÃO"},
        {OWN_CTE, 43, "CMBTIPODE_EMISSAONFe", "2-contigencia"},
        {OWN_CTE, 43, "LBLPROCESSOEMISSNFE", "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE"},
        // The received CT-e of the same number comes from the file of received documents.
        {RECEIVED_CTE, 42, "LBLNR_FISCAL", "9101"},
        {RECEIVED_CTE, 42, "LBLCHAVE", "35240499888777000166570010000000421000000999"},
        {RECEIVED_CTE, 42, "LBLDT_DF", "01/04/2024"},
        {RECEIVED_CTE, 42, "LBLvRECEITA", ""},  // never on this member
        {RECEIVED_CTE, 42, "LBLcRS", "401"},
        {OWN_NFCE, 4201, "LBLSERIE", "3"},
        {OWN_NFCE, 4201, "LBLTIPO_IMPRESSAO", "4-DANFE NFCe"},
        {OWN_NFCE, 4201, "LBLvRECEITA", "0,00"},
        {RECEIVED_NFCE, 4301, "LBLNR_DF", "004301"},
        {RECEIVED_NFCE, 4301, "LBLDT_DF", "03/06/2024"},
        {RECEIVED_NFCE, 4301, "LBLvRECEITA", ""},
        // The received NFC-e shows the pre-note's name beside its number, the own one in its own label.
        {RECEIVED_NFCE, 4301, "LBLPRNF", "3"},
        {RECEIVED_NFCE, 4301, "LBLTIPO_PRENOTA", "PRENOTA COMPRA"},
        {RECEIVED_NFCE, 4301, "LBLNOME_PRENOTA", ""},
        {OWN_NFCE, 4201, "LBLNOME_PRENOTA", "PRENOTA COMPRA"},
        // A cancelled document is not found.
        {OWN_CTE, 47, "LBLNR_FISCAL", ""},
    };
    for (const auto& c : cases) {
        CteNfceDetailScreen* s = open(c.screen, c.number);
        EXPECT_EQ(s->text(QString::fromLatin1(c.label)), QString::fromUtf8(c.shown))
            << c.screen << " " << c.number << " " << c.label;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CteNfceDetailTest, EscLeavesEveryMemberAsSairDoes) {
    for (const Shown& c : EVERY_MEMBER) {
        QPointer<CteNfceDetailScreen> s = open(c.screen, c.number);
        QTest::keyClick(s->TABGERAL, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(s.isNull()) << c.screen;
    }
}

TEST_F(CteNfceDetailTest, TheEmissionFormBoxShowsItsTextAndTakesNoTyping) {
    for (const Shown& c : EVERY_MEMBER) {
        CteNfceDetailScreen* s = open(c.screen, c.number);
        QComboBox* b = s->box(QStringLiteral("CMBTIPODE_EMISSAONFe"));
        ASSERT_NE(b, nullptr) << c.screen;
        const QString shown = b->currentText();
        QTest::keyClicks(b->lineEdit(), QStringLiteral("XX"));
        EXPECT_EQ(b->currentText(), shown) << c.screen;
        EXPECT_TRUE(b->lineEdit()->isReadOnly()) << c.screen;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CteNfceDetailTest, ThePanelPlacesPartyAndCompanyByIssuerAndDirection) {
    const struct {
        const char* screen;
        qint64 number;
        const char* emitType;
        const char* issuer;
        const char* destType;
        const char* dest;
        const char* cnpj;
    } cases[] = {
        // Own exit to a customer registered as a branch: the branch name; the company issues.
        {OWN_CTE, 42, "", "EMPRESA DEMO LTDA", "", "REDE SUL - FILIAL PORTO", "11222333000181"},
        // Received from a supplier: the supplier issues, the company by its corporate name receives.
        {RECEIVED_CTE, 42, "FORNECEDOR", "TRANSPORTES NORTE SA", "EMPRESA", "EMPRESA DEMO LTDA", ""},
        {OWN_NFCE, 4201, "EMPRESA", "EMPRESA DEMO LTDA", "CLIENTE", "REDE SUL - FILIAL PORTO", nullptr},
        {RECEIVED_NFCE, 4301, "FORNECEDOR", "TRANSPORTES NORTE SA", "EMPRESA", "EMPRESA DEMO LTDA", nullptr},
    };
    for (const auto& c : cases) {
        CteNfceDetailScreen* s = open(c.screen, c.number);
        const QString emitType = c.screen == QLatin1String(OWN_CTE) ? QStringLiteral("LBLTIPO_RS_Emit")
                                                                    : QStringLiteral("LBLTIPO_RS_EMIT");
        EXPECT_EQ(s->text(emitType), QString::fromUtf8(c.emitType)) << c.screen;
        EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")), QString::fromUtf8(c.issuer)) << c.screen;
        EXPECT_EQ(s->text(QStringLiteral("LBLTIPO_RS_Dest")), QString::fromUtf8(c.destType)) << c.screen;
        EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QString::fromUtf8(c.dest)) << c.screen;
        if (c.cnpj) {
            EXPECT_EQ(s->text(QStringLiteral("LBLCNPJ_EMIT")), QString::fromUtf8(c.cnpj)) << c.screen;
        }
        EXPECT_TRUE(interaction().messageTexts().isEmpty()) << c.screen;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CteNfceDetailTest, ItemCountersAddTheExactQuantitiesOfEachLineOnce) {
    // The product of item 1 has two customer part numbers; item 4 is cancelled, and these screens
    // list it.
    sql("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (11, 'PN-A'), (11, 'PN-B')");
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom, vProd, SIT_REG) VALUES "
        "(904, 9001, 4, 12, 0.5, 5, 'X')");
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    FlexGrid* items = grid(s, "GRIDRELNOTA");
    ASSERT_NE(items, nullptr);
    // Quantities 2, 1.5, Null and the cancelled 0.5: four lines, 4, each once.
    EXPECT_EQ(items->rows(), 5);
    EXPECT_EQ(items->cols(), 25);
    EXPECT_EQ(items->textMatrix(1, 3), QStringLiteral("PN-A"));
    EXPECT_EQ(items->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(items->textMatrix(4, 24), QStringLiteral("904"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("4"));
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("4"));
    s->close();

    // The NFC-e's one line, of the product with two part numbers: one row under "TOTAL DE ITEMS 1".
    CteNfceDetailScreen* n = open(OWN_NFCE, 4201);
    EXPECT_EQ(grid(n, "GRIDPEDIDO")->rows(), 2);
    EXPECT_EQ(n->text(QStringLiteral("LBLITEM")), QStringLiteral("1"));
    EXPECT_EQ(n->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("4"));
}

// A CT-e without item lines whose protocol has items: the item grid shows its headings alone and its
// counters say nothing, neither a 0 nor the counts of the document shown before; the protocol's
// items are in their own grid.
TEST_F(CteNfceDetailTest, ADocumentWithoutItemLinesLeavesTheCountersEmpty) {
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    ASSERT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("3"));
    placeDocumentRequest(DocumentRequest{QString::fromLatin1(OWN_CTE), QString::fromLatin1(NFE_TAG),
                                         std::nullopt, 43, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt});
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    ASSERT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9002"));
    EXPECT_EQ(grid(s, "GRIDRELNOTA")->rows(), 1);
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QString());
    EXPECT_EQ(grid(s, "GRIDRELDADOS")->rows(), 2);
    s->close();
    CteNfceDetailScreen* t = open(OWN_CTE, 43);
    EXPECT_EQ(t->text(QStringLiteral("LBLITEM")), QString());
    EXPECT_EQ(t->text(QStringLiteral("LBLQTDEITEM")), QString());
}

TEST_F(CteNfceDetailTest, ReleaseGridFollowsProtocolTypeAndMember) {
    const struct {
        const char* screen;
        qint64 number;
        int cols;
        int rows;
        int row;
        int col;
        const char* cell;
        bool emptyMessage;
    } cases[] = {
        // Type 1: the service orders joined; CTRLI UTIL repeats CTRLI ADECLI.
        {OWN_CTE, 42, 17, 3, 2, 6, "CI-9", false},
        {OWN_CTE, 42, 17, 3, 2, 9, "CI-9", false},
        {OWN_CTE, 42, 17, 3, 1, 12, "05/03/2024", false},
        {OWN_CTE, 42, 17, 3, 1, 13, "1.234,50", false},
        {OWN_CTE, 42, 17, 3, 1, 15, "", false},
        // Type 2 on the own CT-e: no service orders.
        {OWN_CTE, 43, 17, 2, 1, 6, "", false},
        // Type 2 on the received CT-e: the orders are joined for every type.
        {RECEIVED_CTE, 42, 17, 2, 1, 6, "CI-9", false},
        // Type 5: the commerce layout, a row per stock-sale line.
        {OWN_CTE, 44, 8, 3, 1, 6, "SN-1", false},
        // A protocol without items.
        {OWN_CTE, 45, 17, 1, 0, 0, "ITEM", true},
        {OWN_NFCE, 4201, 17, 3, 2, 7, "SERIE-LONGA-12345", false},
    };
    for (const auto& c : cases) {
        interaction().reset();
        CteNfceDetailScreen* s = open(c.screen, c.number);
        FlexGrid* g = grid(s, "GRIDRELDADOS");
        EXPECT_EQ(g->cols(), c.cols) << c.screen << " " << c.number;
        EXPECT_EQ(g->rows(), c.rows) << c.screen << " " << c.number;
        EXPECT_EQ(g->textMatrix(c.row, c.col), QString::fromUtf8(c.cell)) << c.screen << " " << c.number;
        EXPECT_EQ(interaction().messageTexts().contains(
                      QStringLiteral("NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL")),
                  c.emptyMessage)
            << c.screen << " " << c.number;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CteNfceDetailTest, ANumberThatFindsNothingLeavesNothingOfTheLastDocument) {
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    ASSERT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9001"));
    // "&Cancelar" rereads the request: another document, then one that does not exist.
    placeDocumentRequest(DocumentRequest{QString::fromLatin1(OWN_CTE), QString::fromLatin1(NFE_TAG),
                                         std::nullopt, 43, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt});
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9002"));
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_DF")), QStringLiteral("000043"));

    placeDocumentRequest(DocumentRequest{QString::fromLatin1(OWN_CTE), QString::fromLatin1(NFE_TAG),
                                         std::nullopt, 999, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt});
    interaction().reset();
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_DF")), QStringLiteral("999"));
    for (const char* l :
         {"LBLNR_FISCAL", "LBLCRS", "LBLtpNF", "LBLRMX", "LBLIDtRMX", "LBLvTotNF", "LBLvRECEITA",
          "LBLAMBIENTE", "LBLEMITENTE", "LBLDESTINATARIO", "LBLCNPJ_EMIT", "CMBTIPODE_EMISSAONFe"})
        EXPECT_EQ(s->text(QString::fromLatin1(l)), QString()) << l;
    // No item line: the counters say nothing, as on a screen just opened.
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QString());
    EXPECT_EQ(grid(s, "GRIDRELNOTA")->rows(), 1);
    EXPECT_EQ(grid(s, "GRIDRELDADOS")->rows(), 1);
    EXPECT_EQ(grid(s, "GRIDRELDADOS")->cols(), 1);
    EXPECT_EQ(interaction().messageTexts(), QStringList{QStringLiteral("NAO HA DADOS NA TABELA !")});
}

TEST_F(CteNfceDetailTest, AnItemRowIsChosenAndOpensTheItemWindowOnIt) {
    CteNfceDetailScreen* s = open(OWN_NFCE, 4201);
    FlexGrid* items = grid(s, "GRIDPEDIDO");
    ASSERT_TRUE(s->FRAPRODUTOSEL->isHidden());
    emit items->cellClicked(0, 1);  // the heading row chooses nothing
    EXPECT_TRUE(s->FRAPRODUTOSEL->isHidden());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QString());
    emit items->cellClicked(1, 3);
    EXPECT_FALSE(s->FRAPRODUTOSEL->isHidden());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("911"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QStringLiteral("1"));
    EXPECT_EQ(s->text(QStringLiteral("LBLCODIGOSEL")), QStringLiteral("P-011"));
    EXPECT_EQ(s->text(QStringLiteral("LBLNOMEPRODUTOSEL")), QStringLiteral("PARAFUSO"));

    s->BTDETALHAR->click();  // the button lies on a tab not in front
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("NFe-DETALHE"));
    const documents::NfeAnnexRequest& r = documents::lastNfeAnnexRequest();
    EXPECT_EQ(r.tag, QStringLiteral("NFe-DETALHE"));
    EXPECT_EQ(r.IDpRnf, 911);
    EXPECT_EQ(r.NR_FISCAL, 9201);
    EXPECT_EQ(r.NR_DF, 4201);
    // The window shows that item.
    auto* window = qobject_cast<documents::NfeAnnexWindow*>(interaction().modalWidgets.back());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("911"));
    EXPECT_EQ(window->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9201"));

    s->BTANULARSEL->click();
    EXPECT_TRUE(s->FRAPRODUTOSEL->isHidden());
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("911"));

    // On a document without items the grid holds its headings alone: a click chooses nothing.
    CteNfceDetailScreen* empty = open(OWN_CTE, 43);
    emit grid(empty, "GRIDRELNOTA")->cellClicked(1, 0);
    EXPECT_TRUE(empty->FRAPRODUTOSEL->isHidden());
}

TEST_F(CteNfceDetailTest, ReceivedNfceHidesThePedidoTabAndOwnNfceShowsIt) {
    CteNfceDetailScreen* own = open(OWN_NFCE, 4201);
    EXPECT_TRUE(tabShown(own, 6));
    EXPECT_EQ(own->TABGERAL->tabText(2), QStringLiteral("Consumidor"));
    EXPECT_EQ(own->BTRPROD, nullptr);
    EXPECT_FALSE(own->BTDANFE->isVisible());
    own->close();
    CteNfceDetailScreen* received = open(RECEIVED_NFCE, 4301);
    EXPECT_FALSE(tabShown(received, 6));
    for (int t = 0; t < 6; ++t) EXPECT_TRUE(tabShown(received, t)) << t;
}

TEST_F(CteNfceDetailTest, EveryMemberExplainsItsDocumentButtonsAndTheLetterItsHelp) {
    for (const Shown& c : EVERY_MEMBER) {
        CteNfceDetailScreen* s = open(c.screen, c.number);
        EXPECT_EQ(s->BTDANFE->toolTip(), QStringLiteral("IMPRIMI A DANFE DA NOTA FISCAL")) << c.screen;
        EXPECT_EQ(s->BTXML->toolTip(), QStringLiteral("VISUALIZA O ARQUIVO XML DA NOTA FISCAL")) << c.screen;
        EXPECT_EQ(s->BTPDF->toolTip(), QStringLiteral("GERA O ARQUIVO PDF DA NOTA FISCAL")) << c.screen;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CteNfceDetailScreen* letter = open(LETTER, 42);
    ASSERT_NE(letter->BTAJUDA, nullptr);
    EXPECT_EQ(letter->BTAJUDA->objectName(), QStringLiteral("btajuda"));
    EXPECT_EQ(letter->BTAJUDA->toolTip(), QStringLiteral("ACESSA O FORMULARIO DE AJUDA DO SISTEMA VELDRANO"));
}

TEST_F(CteNfceDetailTest, TheOwnCteExplainsItsButtonsAndBothCaptionTheirCteTab) {
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    const struct {
        QPushButton* button;
        const char* tip;
    } tips[] = {{s->BTRPROD, "IMPRIMI RELATORIO DE PRODUTOS DA NOTA FISCAL"},
                {s->BTDANFE, "IMPRIMI A DANFE DA NOTA FISCAL"},
                {s->BTXML, "VISUALIZA O ARQUIVO XML DA NOTA FISCAL"},
                {s->BTPDF, "GERA O ARQUIVO PDF DA NOTA FISCAL"},
                {s->BTANULARSEL, "TECLE ANULAR PARA ANULAR A OPERAÇÃO EM ANDAMENTO"}};
    for (const auto& k : tips) {
        ASSERT_NE(k.button, nullptr) << k.tip;
        EXPECT_EQ(k.button->toolTip(), QString::fromUtf8(k.tip)) << qPrintable(k.button->objectName());
    }
    s->close();
    for (const char* name : {OWN_CTE, RECEIVED_CTE}) {
        CteNfceDetailScreen* t = open(name, 42);
        const struct {
            const char* control;
            const char* caption;
        } captions[] = {{"CMBTIPO_NFCPLO", "TIPO DECTE"}, {"TXTOBS_EM", "OBSERVAÇÃO- maximo 255 caracteres"}};
        auto* cte = t->findChild<QGroupBox*>(QStringLiteral("FRACTe"));
        ASSERT_NE(cte, nullptr) << name;
        for (const auto& k : captions) {
            auto* w = cte->findChild<QWidget*>(QString::fromLatin1(k.control));
            ASSERT_NE(w, nullptr) << name << " " << k.control;
            EXPECT_EQ(captionBeside(w), QString::fromUtf8(k.caption)) << name << " " << k.control;
        }
        // The screen shows a document and changes nothing: the observation takes no typing, and
        // the CT-e type and the observation stay empty, as nothing of the document fills them.
        t->TABGERAL->setCurrentIndex(8);
        auto* observation = cte->findChild<QLineEdit*>(QStringLiteral("TXTOBS_EM"));
        ASSERT_NE(observation, nullptr) << name;
        QTest::keyClicks(observation, QStringLiteral("TEXTO"));
        EXPECT_EQ(observation->text(), QString()) << name;
        EXPECT_EQ(cte->findChild<QComboBox*>(QStringLiteral("CMBTIPO_NFCPLO"))->currentText(), QString())
            << name;
        t->close();
    }
}

// The consultation screen with the correction-letter tab: its own search bar.
class CorrectionLetterTest : public CteNfceDetailTest {
  protected:
    CteNfceDetailScreen* load() {
        state().OUTRO_FORM = QStringLiteral("MENU");
        QWidget* w = screens().create(QString::fromLatin1(LETTER));
        ui().openModal(w);
        w->show();
        return qobject_cast<CteNfceDetailScreen*>(w);
    }
};

// The CT-e screen and the correction-letter screen caption the document totals as their layouts
// do, on "Total Fiscal" and the values frame, beside the amounts of the document shown.
TEST_F(CorrectionLetterTest, TheTotalsStandBesideTheCaptionsOfTheirLayout) {
    const struct {
        const char* control;
        const char* caption;
    } captions[] = {{"LBLvTotPROD", "TOTAL DOS PRODUTOS"},
                    {"LBLvTotNF", "TOTAL NOTA FISCAL"},
                    {"LBLvTotFRETE", "VALOR FRETE"},
                    {"LBLvTotSEGURO", "VALOR SEGURO"},
                    {"LBLvTotOUTROS", "VALOR OUTROS"},
                    {"LBLvTotDESC", "VALOR DESC"},
                    {"LBLvTotIST", "ICMS ST"},
                    {"LBLvTotIPI", "IPI"}};
    CteNfceDetailScreen* cte = open(OWN_CTE, 42);
    CteNfceDetailScreen* letter = load();
    for (CteNfceDetailScreen* s : {cte, letter})
        for (const auto& k : captions) {
            QLabel* value = s->labelWidget(QString::fromLatin1(k.control));
            ASSERT_NE(value, nullptr) << qPrintable(s->objectName()) << " " << k.control;
            EXPECT_EQ(captionBeside(value), QString::fromUtf8(k.caption))
                << qPrintable(s->objectName()) << " " << k.control;
        }
    EXPECT_EQ(cte->text(QStringLiteral("LBLvTotNF")), QStringLiteral("1.234,50"));
}

TEST_F(CorrectionLetterTest, TheLetterTabsHoldTheirControlsUnderTheirCaptions) {
    CteNfceDetailScreen* s = load();
    // Captions the tabs give; nullptr where the control shows its own text or its field's name.
    const struct {
        const char* frame;
        const char* control;
        const char* caption;
    } controls[] = {
        {"FRACARTA", "CMBCARTA_CORRECAO", "CARTA DE CORREÇÃO"},
        {"FRACARTA", "TXTCARTA", "DADOS DA CARTA DE CORREÇÃO- maximo 255 caracteres"},
        {"FRACARTA", "TXTPROTOCOLO", nullptr},
        {"FRACARTA", "MSKDT_EM", nullptr},
        {"FRACARTA", "MSKHR_EM", nullptr},
        {"FRACARTA", "LBLIDtCARTA", nullptr},
        {"FRACARTA", "LBLNR_CARTA", nullptr},
        {"FRACARTA_TRANSP", "CMBTIPOSAIDA", nullptr},
        {"FRACARTA_TRANSP", "TXTQTD_VOL", nullptr},
        {"FRACARTA_DADOSAD", "TXTDADOS_FISCO", "DADOS ADICIONAIS DO FISCO- maximo 255 caracteres"},
        {"FRACARTA_DADOSAD", "TXTDADOS_CONTRIBUINTE",
         "DADOS ADICIONAIS DO CONTRIBUINTE- maximo 255 caracteres"},
        {"FRAPEDIDOVDA", "TXTPEDIDO_RSVDA", "INFORME O NUMERO DO PEDIDO DE VENDA RSVDA CORRETO "},
        {"FRAPEDIDOVDA", "LBLOCC_NEW", nullptr},
        {"FRAPEDIDOVDA", "LBLNR_RSVDA_ATUAL", nullptr},
        {"FRANCM", "TXTCODPECA", nullptr},
        {"FRANCM", "TXTITEM", nullptr},
        {"FRANCM", "TXTCLASSEFISCAL", nullptr},
    };
    for (const auto& k : controls) {
        auto* f = s->findChild<QGroupBox*>(QString::fromLatin1(k.frame));
        ASSERT_NE(f, nullptr) << k.frame;
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(k.control));
        ASSERT_NE(w, nullptr) << k.control;
        if (k.caption)
            EXPECT_EQ(captionBeside(w), QString::fromUtf8(k.caption)) << k.control;
        else
            EXPECT_FALSE(captionBeside(w).isEmpty()) << k.control;
    }
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("MSKDT_EM"))->inputMask(),
              QStringLiteral("99/99/9999"));
    // The explanation, the buttons and the options carry their own texts.
    auto* ncm = s->findChild<QGroupBox*>(QStringLiteral("FRANCM"));
    for (const char* f : {"FRAPRODUTO", "FRAPRODUTO_SELECIONADO"})
        EXPECT_NE(ncm->findChild<QGroupBox*>(QString::fromLatin1(f)), nullptr) << f;
    EXPECT_EQ(ncm->findChild<QPushButton*>(QStringLiteral("BTCLASSEFISCAL"))->text(),
              QStringLiteral("NCM-NOTA FISCAL"));
    EXPECT_NE(ncm->findChild<QPushButton*>(QStringLiteral("BTCSTPRODUTO")), nullptr);
    QStringList options;
    for (QRadioButton* o : ncm->findChildren<QRadioButton*>()) options << o->text();
    EXPECT_EQ(options, (QStringList{QStringLiteral("COMERCIO"), QStringLiteral("SERVIÇO")}));
    auto* order = s->findChild<QGroupBox*>(QStringLiteral("FRAPEDIDOVDA"));
    EXPECT_NE(order->findChild<QPushButton*>(QStringLiteral("BTAPAGAR_RSVDA")), nullptr);
    auto* msg = order->findChild<QLabel*>(QStringLiteral("LBLMSG"));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(captionBeside(msg), QString());
}

TEST_F(CorrectionLetterTest, StepsSetThePromptAndTheUnavailableOnesSaySo) {
    CteNfceDetailScreen* s = load();
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(s->text(QStringLiteral("LBLSELECAO")), QStringLiteral("CONSULTA NFE CCE"));
    EXPECT_EQ(s->text(QStringLiteral("LBLAJUDA")),
              QStringLiteral("SELECIONE A OPÇÃO DE CONSULTA E SIGA AS INSTRUÇOES DA TELA DE AJUDA"));
    EXPECT_EQ(s->GRIDDADOS->cols(), 16);
    EXPECT_EQ(s->GRIDDADOS->rows(), 1);
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 3), QStringLiteral("PROTOCOLO COLETA "));
    EXPECT_FALSE(s->BtCancelar->isVisible());
    EXPECT_FALSE(s->TABGERAL->isVisible());

    const struct {
        const char* step;
        const char* prompt;
        const char* message;
    } cases[] = {{"NFe", "INFORME A NFe E TECLE ENTER", nullptr},
                 {"PRENOTA FISCAL", "INFORME A PRENOTA E TECLE ENTER", nullptr},
                 {"NFCe", "INFORME A PRENOTA E TECLE ENTER", "CONSULTA NÃO DISPONIVEL - NESTA VERSAO"}};
    for (const auto& c : cases) {
        interaction().reset();
        choose(s->CMBSEL, QString::fromLatin1(c.step));
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR")) << c.step;
        EXPECT_EQ(s->text(QStringLiteral("LBLMOSTRAOS")), QString::fromUtf8(c.prompt)) << c.step;
        EXPECT_EQ(s->CMBOPCAO->currentText(), QStringLiteral("EMISSÃO PROPRIA")) << c.step;
        EXPECT_TRUE(s->BtCancelar->isVisible());
        EXPECT_EQ(interaction().messageTexts(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{})
            << c.step;
    }
}

TEST_F(CorrectionLetterTest, TheNumberBoxFiltersKeysByStep) {
    CteNfceDetailScreen* s = load();
    const struct {
        const char* step;
        const char* typed;
        const char* kept;
    } cases[] = {{"NFe", "4,2.Px-1", "42P1"}, {"SERIE PECA", "4,2.Px-1", "42Px-1"}};
    for (const auto& c : cases) {
        choose(s->CMBSEL, QString::fromLatin1(c.step));
        s->TXTNUMERO->clear();
        QTest::keyClicks(s->TXTNUMERO, QString::fromLatin1(c.typed));
        EXPECT_EQ(s->TXTNUMERO->text(), QString::fromLatin1(c.kept)) << c.step;
    }
}

TEST_F(CorrectionLetterTest, EnterFindsTheNfeOfEitherIssuerOrRefusesWithoutQuery) {
    CteNfceDetailScreen* s = load();
    choose(s->CMBSEL, QStringLiteral("NFe"));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);  // an empty box does nothing
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));

    // What is no whole number is no document.
    choose(s->CMBSEL, QStringLiteral("SERIE PECA"));
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("P"));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais ")});
    EXPECT_FALSE(s->TABGERAL->isVisible());

    EXPECT_EQ(s->TXTNUMERO->text(), QStringLiteral("P"));  // the refused number stays
    // Nineteen digits are no document number either.
    choose(s->CMBSEL, QStringLiteral("NFe"));
    s->TXTNUMERO->setText(QStringLiteral("1234567890123456789"));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_EQ(interaction().messageTexts().size(), 2);
    EXPECT_FALSE(s->TABGERAL->isVisible());
    s->TXTNUMERO->clear();
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("4201"));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_TRUE(s->TABGERAL->isVisible());
    EXPECT_FALSE(s->GRIDDADOS->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_DF")), QStringLiteral("004201"));
    EXPECT_EQ(s->text(QStringLiteral("LBLIDF_EM")), QStringLiteral("0"));
    EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")), QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("REDE SUL - FILIAL PORTO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLTIPO_NF")), QStringLiteral("1-Saida"));
    EXPECT_EQ(s->text(QStringLiteral("CMBTIPODE_EMISSAONFe")), QStringLiteral("1-Emissão normal"));
    EXPECT_FALSE(s->box(QStringLiteral("CMBTIPODE_EMISSAONFe"))->isEnabled());
    EXPECT_EQ(s->text(QStringLiteral("LBLvRECEITA")), QStringLiteral("0,00"));
    EXPECT_EQ(grid(s, "GRIDPEDIDO")->rows(), 2);
    EXPECT_TRUE(s->BTRPROD->isVisible());

    // Back to the bar: the received NF-e of another number.
    QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    choose(s->CMBSEL, QStringLiteral("NFe"));
    choose(s->CMBOPCAO, QStringLiteral("EMISSÃO TERCEIRO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLIDF_EM")), QStringLiteral("1"));
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("4201"));
    interaction().reset();
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais ")});
    s->TXTNUMERO->clear();
    // A document without an emission form: the box shown disabled by the first one stays so.
    sql("UPDATE FISCAL_ARQLF SET tpEmis = NULL WHERE NR_FISCAL = 9301");
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("4301"));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_EQ(s->text(QStringLiteral("CMBTIPODE_EMISSAONFe")), QString());
    EXPECT_FALSE(s->box(QStringLiteral("CMBTIPODE_EMISSAONFe"))->isEnabled());
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9301"));
    EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")), QStringLiteral("TRANSPORTES NORTE SA"));
    EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(s->text(QStringLiteral("LBLvRECEITA")), QString());
}

TEST_F(CorrectionLetterTest, TheStatusPanelPaintsTheWorkflowSteps) {
    CteNfceDetailScreen* s = load();
    const QColor red(0xFF, 0, 0), green(0, 0xC0, 0), orange(0xFF, 0x80, 0);
    const struct {
        const char* sps;
        const char* stage;
        QColor colours[5];
    } cases[] = {
        {"500", "EXPEDIÇÃO RECEBER RME", {orange, red, red, red, red}},
        {"596", "EMITIR COLETA", {green, green, green, orange, red}},
        {"985", "ENECERRADO", {green, green, green, green, green}},
    };
    const char* steps[] = {"LBLMS_EXPEDICAO", "LBLMS_NF_REGISTRO", "LBLMS_NF_LIBERAR",
                           "LBLMS_CTRLSAIDA_COL_ENTREGA", "LBLMS_NF_CTRLSAIDA"};
    for (const auto& c : cases) {
        s->setLabel(QStringLiteral("LBLSPS"), QString::fromLatin1(c.sps));
        s->MOSTRAR_STATUS();
        EXPECT_EQ(s->text(QStringLiteral("LBLSTATUSPARADO")), QString::fromUtf8(c.stage)) << c.sps;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s->labelWidget(QString::fromLatin1(steps[i]))->palette().color(QPalette::Window),
                      c.colours[i])
                << c.sps << " " << steps[i];
    }
    EXPECT_EQ(s->text(QStringLiteral("LBLSTATUSVELDRANO")), QString());  // 985 has no status row
    s->setLabel(QStringLiteral("LBLSPS"), QStringLiteral("500"));
    s->MOSTRAR_STATUS();
    EXPECT_EQ(s->text(QStringLiteral("LBLSTATUSVELDRANO")), QStringLiteral("EXPEDICAO RECEBER RME"));
    EXPECT_EQ(s->labelWidget(QStringLiteral("LBLSTATUSPARADO"))->font().pointSize(), 8);  // 21 characters
    // Each coloured step names its step.
    const char* names[] = {"RMX", "REGISTRAR", "LIBERAR", " CTRL SAIDA", "PROTOCOLO"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->text(QString::fromLatin1(steps[i])), QString::fromLatin1(names[i])) << steps[i];
}

TEST_F(CorrectionLetterTest, AClickOnTheResultGridShowsTheNumberHeldWithoutTheCheck) {
    CteNfceDetailScreen* s = load();
    choose(s->CMBSEL, QStringLiteral("NFe"));
    s->setLabel(QStringLiteral("LBLNR_DF"), QStringLiteral("4201"));
    emit s->GRIDDADOS->cellClicked(0, 0);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_TRUE(s->TABGERAL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9201"));
    EXPECT_TRUE(interaction().messageTexts().isEmpty());
}

TEST_F(CorrectionLetterTest, BillingGridAndFiscalSettingsShowWhatACallerAsksFor) {
    sql("INSERT INTO FIN_RECEITA_RELCREDITO (NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, DT_PAGO, "
        "vPAGO) "
        "VALUES (5, 1, 'D-1', '2024-07-10', 1234.5, NULL, 1234.5), (5, 2, 'D-2', NULL, NULL, NULL, NULL)");
    testDb().truncate(QStringLiteral("CONFVEL"), {"CONFVEL_FISCAL", "CONFVEL_FISCAL_NFe"});
    confvel("INSERT INTO CONFVEL_FISCAL (idFISCAL, cRSS) VALUES (3, 7)");
    confvel(
        "INSERT INTO CONFVEL_FISCAL_NFe (idFISCAL, verProc, serie, tpAmb, procEmi, F_DFENFe) VALUES "
        "(3, 'APP 4.0', '9', 2, 1, 1)");
    CteNfceDetailScreen* s = load();
    s->CARREGAR_GRIDFATURA();  // no receipt: the headings alone
    EXPECT_EQ(s->GRIDFATURA->rows(), 1);
    EXPECT_EQ(s->GRIDFATURA->cols(), 10);
    s->setLabel(QStringLiteral("LBLNR_RECEITA"), QStringLiteral("5"));
    s->CARREGAR_GRIDFATURA();
    s->CARREGAR_GRIDFATURA();  // rebuilt, not extended
    ASSERT_EQ(s->GRIDFATURA->rows(), 3);
    EXPECT_EQ(s->GRIDFATURA->textMatrix(1, 2), QStringLiteral("10/07/2024"));
    EXPECT_EQ(s->GRIDFATURA->textMatrix(1, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(s->GRIDFATURA->textMatrix(1, 7), QStringLiteral("1234,5"));
    EXPECT_EQ(s->GRIDFATURA->textMatrix(2, 3), QStringLiteral("0,00"));

    state().mainWindow.LBLcRSS = QStringLiteral("7");
    s->MOSTRAR_DADOS_FISCAIS();
    EXPECT_EQ(s->text(QStringLiteral("LBLprocEmi")), QStringLiteral("1"));
    EXPECT_EQ(s->text(QStringLiteral("LBLPROCESSOEMISSNFE")),
              QStringLiteral("ENISSAO DA NFE AVULSA PELO FISCO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLVERSAO")), QStringLiteral("APP 4.0"));
    EXPECT_EQ(s->text(QStringLiteral("LBLSERIE")), QStringLiteral("9"));
    EXPECT_EQ(s->text(QStringLiteral("LBLtpAmb")), QStringLiteral("2"));
}

// The products report, printed to PDF files.
class ProductsReportTest : public CteNfceDetailTest {
  protected:
    QStringList print(CteNfceDetailScreen* s, int copies = 1) {
        interaction().printToPdf = dir.filePath(QStringLiteral("rprod.pdf"));
        interaction().copies = copies;
        QTest::mouseClick(s->BTRPROD, Qt::LeftButton);
        QStringList texts;
        for (int c = 1; c <= copies; ++c) {
            const QString f = c == 1 ? dir.filePath(QStringLiteral("rprod.pdf"))
                                     : dir.filePath(QStringLiteral("rprod-%1.pdf").arg(c));
            texts << (QFile::exists(f) ? pdfText(f) : QString());
        }
        return texts;
    }
    QTemporaryDir dir;
};

TEST_F(ProductsReportTest, PrintsTheHeadBlockAndOneLinePerReleaseRowInEachCopy) {
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    const QStringList copies = print(s, 3);
    ASSERT_EQ(copies.size(), 3);
    for (const QString& t : copies) {
        EXPECT_TRUE(t.contains(QStringLiteral("RELATORIO DE PRODUTOS NOTA FISCAL")));
        EXPECT_TRUE(t.contains(QStringLiteral("Cliente >>.:REDE SUL - FILIAL PORTO"))) << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("Nota Fiscal : 000000042-2024-03-05")));
        // Each rule of stars stays on its own line, cut at the edge, as on the NF-e's list.
        int rules = 0;
        for (const QString& line : t.split(QLatin1Char('\n'))) {
            const QString l = line.trimmed();
            if (!l.isEmpty() && l.count(QLatin1Char('*')) == l.size()) ++rules;
        }
        EXPECT_EQ(rules, 2) << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("000123")));  // the order number padded
        EXPECT_TRUE(t.contains(QStringLiteral("SERIE-LONG")) && !t.contains(QStringLiteral("SERIE-LONGA")));
        EXPECT_TRUE(t.contains(QStringLiteral("RELPROD")));
        EXPECT_EQ(t.count(QLatin1Char('\f')), 1) << "one page";
    }
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("Relatorio(s) Impresso(s) Com Sucesso !!!!")});
}

TEST_F(ProductsReportTest, TheClientLineNamesThePartyOnTheSideThePanelGaveIt) {
    CteNfceDetailScreen* s = open(RECEIVED_CTE, 42);
    const QString t = print(s).value(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente >>.:TRANSPORTES NORTE SA"))) << qPrintable(t);
}

TEST_F(ProductsReportTest, TheScreenAndItsPrintoutReadTheDocumentTheSearchHandedOver) {
    // Document 9006 carries the own number 42 too, stored after 9001; the search hands it over by
    // its row, and neither the header nor the printout may show 9001 instead.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, dEmi, SIT_REG) "
        "VALUES (9006, '9', 0, 1, 57, 1, 301, 572, '2024-07-09', 'E')");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM) VALUES (9006, 42, '2024-07-09')");
    auto* s = openAsSearchDoes<CteNfceDetailScreen>(
        DocumentRequest{QString::fromLatin1(OWN_CTE), QString::fromLatin1(NFE_TAG), 9006, 42, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt},
        false);
    EXPECT_EQ(s->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("9006"));
    // Its NF-e row has no key: 9001's key, of the same number, is not its own.
    EXPECT_EQ(s->text(QStringLiteral("LBLCHAVE")), QString());
    const QString t = print(s).value(0).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("Nota Fiscal : 000000042-2024-07-09"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Nr Fiscal .: 9006"))) << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("9001")));
    EXPECT_FALSE(t.contains(QStringLiteral("35240311222333000181570010000000421000000420"))) << qPrintable(t);
}

TEST_F(ProductsReportTest, ACancelledDialogPrintsNothingAndTheScreenStays) {
    CteNfceDetailScreen* s = open(OWN_CTE, 42);
    interaction().printerAccepted = false;
    EXPECT_EQ(print(s), QStringList{QString()});
    EXPECT_TRUE(interaction().messageTexts().isEmpty());
    EXPECT_TRUE(s->isVisible());
}

TEST_F(ProductsReportTest, TheCommerceLayoutPrintsItsOwnColumns) {
    CteNfceDetailScreen* s = open(OWN_CTE, 44);
    const QString t = print(s).value(0);
    // "NR VDA" as "OS", "CTRLE INTERNO" as "CTRLI", "SERIE PECA" as "NR SERIE", rows by "IDpVDA".
    EXPECT_TRUE(t.contains(QStringLiteral("000100"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("CTL-2")));
    EXPECT_TRUE(t.contains(QStringLiteral("SN-2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente >>.:REDE SUL - FILIAL PORTO")));
}

TEST_F(ProductsReportTest, PagesBreakAndTheLastPageTrailerFollowsTheMember) {
    const struct {
        const char* screen;
        qint64 number;
        qint64 rmx;
        int rows;
        int pages;
        const char* overflow;  // the trailer of a last page filled past line 68, or nullptr
    } cases[] = {
        {OWN_CTE, 46, 70, 56, 1, nullptr},          {OWN_CTE, 46, 70, 57, 2, "RMX_ENVIO_SERV"},
        {OWN_CTE, 46, 70, 66, 2, "RMX_ENVIO_SERV"}, {OWN_CTE, 46, 70, 67, 2, nullptr},
        {RECEIVED_CTE, 42, 62, 56, 1, nullptr},     {RECEIVED_CTE, 42, 62, 57, 2, "RPROD"},
    };
    for (const auto& c : cases) {
        seedReportProtocol(c.rmx, c.rows);
        CteNfceDetailScreen* s = open(c.screen, c.number);
        const QString t = print(s).value(0);
        const QStringList pages = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        EXPECT_EQ(pages.size(), c.pages) << c.screen << " " << c.rows;
        if (c.overflow && pages.size() == 2) {
            EXPECT_TRUE(pages[0].contains(QString::fromLatin1(c.overflow))) << c.screen << " " << c.rows;
            EXPECT_TRUE(pages[1].contains(QStringLiteral("RELPROD")));
            EXPECT_FALSE(pages[1].contains(QStringLiteral("Item")));  // the trailer stands alone
        }
        if (c.rows == 67) {
            EXPECT_TRUE(pages[0].contains(QStringLiteral("RPROD")));
            EXPECT_TRUE(pages[0].contains(QStringLiteral("000066")));
            EXPECT_FALSE(pages[0].contains(QStringLiteral("000067")));
            EXPECT_TRUE(pages[1].contains(QStringLiteral("000067")));
        }
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
