// The own outgoing NF-e detail screen, offscreen against the test server, opened as the document
// search hands it a document: start-up and identity, header display, tab rules, the order-item grid,
// the item choice and the windows, the exit, and the end of the program on a failing statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "common/document_request.h"
#include "common/nfe_detail_labels.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_transporte.h"
#include "documents/grids/grid_filler.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_fixture_data.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeDetailScreen;

namespace {

// Opens the detail screen through the screen host with a document request and reads its labels,
// grids, tabs and shared state back. The fixture seeds the database and the company name before
// each test; a test that needs other data changes the rows first and then opens the screen,
// because the screen loads while it is being opened. Messages, opened windows and program ends are
// recorded by the test support, so nothing waits for a user. Three documents carry most cases:
// 7001 without billing, 7002 with references and industry records, and 7003 with billing.
const QString NAME = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA");
// Goes into the request as the caller's tag, and the screen must leave it in ENTR_FORM.
const QString TAG = QStringLiteral("DETALHE NFe-NFe PROPRIA");

// The base fixture has to be set up first; the seeding and the company name build on it. The name
// set here is the text that the tests expect in LBLEMITENTE for document 7001.
class NfeDetailTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedOutgoingNfe();
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
    }
    // The 1 and the 55 are the same for every document, whatever its row holds: 7002 still shows
    // model 56, so the screen takes the model from the database and not from the request.
    static NfeDetailScreen* open(qint64 nrFiscal) {
        return openAsSearchDoes<NfeDetailScreen>(
            DocumentRequest{NAME, TAG, nrFiscal, std::nullopt, 1, 55, std::nullopt, std::nullopt});
    }
    // Asks whether the tab is offered at all, not whether it is the current one. The name must
    // belong to an existing tab set, since the result of the search is used without a check.
    static bool tabShown(NfeDetailScreen* s, const char* set, int index) {
        return s->findChild<QTabWidget*>(QString::fromLatin1(set))->isTabVisible(index);
    }
};

TEST_F(NfeDetailTest, TheChosenItemShowsItsFrameInViewBelowTheGridsAt800By600) {
    NfeDetailScreen* s = open(7001);
    // The size is set before the page is chosen, so the layout is worked out within 800 by 600.
    s->resize(800, 600);
    s->TABGERAL->setCurrentIndex(3);
    s->TABPRODUTO->setCurrentIndex(0);
    // Lets the pending layout work run; positions read before that could still be the old ones.
    QApplication::processEvents();
    // The page holds its grids as they stand: no scroll area between the item grid and its tab set.
    for (QWidget* p = s->GRIDPEDIDO->parentWidget(); p && p != s->TABPRODUTO; p = p->parentWidget())
        EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr) << qPrintable(p->objectName());
    // The signal is sent directly, so no click position has to be worked out. Row 0 is the
    // heading, which makes row 1 the first item.
    emit s->GRIDPEDIDO->cellClicked(1, 1);
    // Choosing an item brings up a further frame, so the page has to be laid out once more before
    // it is measured.
    QApplication::processEvents();
    // Without any scrolling, "Detalhar" and "Anular" stand inside the window, and the document's
    // item grid keeps the larger part of the grids' room.
    for (QPushButton* b : {s->BTDETALHAR, s->BTANULARSEL}) {
        ASSERT_TRUE(b->isVisible());
        // Moves the button's corner into the screen's coordinates, so that it can be compared with
        // the screen's own rectangle.
        const QRect at(b->mapTo(s, QPoint(0, 0)), b->size());
        EXPECT_TRUE(s->rect().contains(at)) << qPrintable(b->objectName());
        // A button can lie inside the window and still be cut off by a parent. A visible region
        // that is not empty rules that out.
        EXPECT_FALSE(b->visibleRegion().isEmpty()) << qPrintable(b->objectName());
    }
    EXPECT_GT(s->GRIDPEDIDO->height(), s->GRIDRELDADOS->height());
}

// One pass through the life of a screen: identity and shared state after opening, buttons without
// effect, both ways of closing, and a second opening that must not show remains of the first.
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
    // The whole list is compared, so a second window opened during start-up would fail here as
    // well.
    EXPECT_EQ(interaction().modalScreens, QStringList{NAME});
    for (QPushButton* b : {s->BtSair, s->BTFFD, s->BTDANFE, s->BTXML, s->BTPDF, s->BTRPROD, s->BTFEF})
        EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
    // The buttons without an action do nothing.
    for (QPushButton* b : {s->BTAJUDA, s->BTDANFE, s->BTXML, s->BTPDF}) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(interaction().modalScreens.size(), 1);

    // The pointer turns null when the screen is destroyed, so the check below does not touch a
    // deleted object.
    QPointer<NfeDetailScreen> gone = s;
    QTest::mouseClick(s->BtSair, Qt::LeftButton);
    // Deferred deletes are not carried out until they are delivered, so this call makes the closed
    // screen disappear within the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // Esc, on the screen or passed up by the control that has the focus, does what "&Sair" does.
    for (bool onChild : {false, true}) {
        NfeDetailScreen* e = open(7001);
        QPointer<NfeDetailScreen> left = e;
        // The cast gives both branches one type. With the grid as target the key has to travel
        // from the child up to the screen before it closes anything.
        QTest::keyClick(onChild ? static_cast<QWidget*>(e->GRIDPEDIDO) : e, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(left.isNull()) << onChild;
    }

    // The next opening starts empty: nothing of the first document stays.
    NfeDetailScreen* next = open(7002);
    EXPECT_EQ(next->text(QStringLiteral("LBLNR_DF")), QStringLiteral("1234567"));
    EXPECT_EQ(next->text(QStringLiteral("LBLDESTINATARIO")), QString());
    EXPECT_EQ(next->text(QStringLiteral("LBLEMITENTE")), QString());
    // One row is the heading alone: document 7002 has no item lines.
    EXPECT_EQ(next->GRIDPEDIDO->rows(), 1);
    EXPECT_EQ(next->GRIDESPECIEVOL->rows(), 1);  // no volume record, no protocol: headings only
    EXPECT_EQ(next->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("OS UTIL"));
}

TEST_F(NfeDetailTest, HeaderFieldsFollowTheirDisplayRules) {
    NfeDetailScreen* s = open(7001);
    // The cases cover padding, code texts, dates and joined texts. Number 123 is padded to six
    // digits on this screen, while the item and transport windows show the same number with nine.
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
        {"CMBTIPODE_EMISSAONFe", "1-Emissão normal"},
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
    // The flag decides later whether the tab of referenced documents is offered. 7001 holds a Null
    // in refnfe and reads N.
    EXPECT_EQ(s->FLAG_REFNFE, QStringLiteral("N"));
    // The emission type shows in its option box, which then cannot be changed, and in no label.
    auto* emission = s->findChild<QComboBox*>(QStringLiteral("CMBTIPODE_EMISSAONFe"));
    ASSERT_NE(emission, nullptr);
    EXPECT_EQ(emission->currentText(), QStringLiteral("1-Emissão normal"));
    EXPECT_FALSE(emission->isEnabled());
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLTIPODE_EMISSAONFe")), nullptr);
    EXPECT_EQ(s->CODIGO_TRANSPORTE, 77);
    // This packing code chooses the layout of the volume grid: 2 gives the volumes with their
    // seals, and the 0 of document 7002 below gives the protocol layout.
    EXPECT_EQ(s->CODIGO_EMBALAGEM, 2);

    // The second document shows what happens to missing values: labels stay empty or show a zero
    // amount, and a code without a matching row keeps the code and leaves its text empty.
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
    // The stored "S" is taken over, and this document offers the tab of referenced documents.
    EXPECT_EQ(t->FLAG_REFNFE, QStringLiteral("S"));
    EXPECT_EQ(t->CODIGO_TRANSPORTE, 78);
    EXPECT_EQ(t->CODIGO_EMBALAGEM, 0);
}

TEST_F(NfeDetailTest, EveryValueTheUserSeesStandsBesideItsCaption) {
    NfeDetailScreen* s = open(7003);
    for (QTabWidget* tabs : s->findChildren<QTabWidget*>())
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->isTabVisible(t)) {
                // The page is brought to the front before the check, so its controls are the ones
                // on display. Tabs that the document does not offer are skipped.
                tabs->setCurrentIndex(t);
                EXPECT_EQ(uncaptionedValues(s), QStringList{}) << qPrintable(tabs->objectName()) << t;
            }
    // The status frame's values each under their own caption.
    for (const char* l : {"LBLNR_FISCAL", "LBLAAMM", "LBLSPS", "LBLIDmDF"}) {
        auto* value = s->findChild<QLabel*>(QString::fromLatin1(l));
        ASSERT_NE(value, nullptr) << l;
        // Checked one by one, so that a missing caption is reported with the name of its value.
        EXPECT_FALSE(captionBeside(value).isEmpty()) << l;
    }
}

TEST_F(NfeDetailTest, FramesStatusLabelAndStockGridAsTheScreenDrawsThem) {
    NfeDetailScreen* s = open(7003);
    const struct {
        const char* frame;
        const char* title;
    } frames[] = {{"FRAFIN_DETPAGTO", "COBRANÇA"},
                  {"FRAFIN_OCC", "Relação de Ordem de Compras"},
                  {"FRAINDUSTRIA", "MAO DE OBRA / INSUMOS"},
                  {"FRADADOSAD", "Dados Adicionais-Fisco-Contribuinte"},
                  {"FRAPRODUTOSEL", "DETALHE DO ITEM SELECIONADO"},
                  {"FRASTATUS_VELDRANO", "SPS-STATUS DO PROCESSO VELDRANO"}};
    for (const auto& k : frames) {
        auto* f = s->findChild<QGroupBox*>(QString::fromLatin1(k.frame));
        ASSERT_NE(f, nullptr) << k.frame;
        EXPECT_EQ(f->title(), QString::fromUtf8(k.title)) << k.frame;
    }
    // The status the process would give next stands in the status frame, empty on a consultation.
    auto* next = s->findChild<QLabel*>(QStringLiteral("LBLSPS_NEW"));
    ASSERT_NE(next, nullptr);
    // The frame may hold the label at any depth, so the test asks for an ancestor and not for the
    // direct parent.
    EXPECT_TRUE(s->findChild<QGroupBox*>(QStringLiteral("FRASTATUS_VELDRANO"))->isAncestorOf(next));
    EXPECT_EQ(next->text(), QString());
    // The stock-sale grid is green outside its cells; its cells keep the grid's white.
    auto* stock = s->findChild<FlexGrid*>(QStringLiteral("GRIDRELDADOS"));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->backColorBkg(), QColor(0, 255, 0));
    auto* items = s->findChild<FlexGrid*>(QStringLiteral("GRIDPEDIDO"));
    // The item grid serves as the reference for an untouched grid; it must not have taken the
    // green as well.
    EXPECT_NE(items->backColorBkg(), QColor(0, 255, 0));
    // Adds one data row, because the colour of a cell can be read only where a cell exists. The
    // index fixedRows() is the first row below the headings.
    stock->setRows(stock->fixedRows() + 1);
    EXPECT_EQ(stock->model()->index(stock->fixedRows(), 1).data(Qt::BackgroundRole).value<QColor>(),
              items->backColorBkg());
}

TEST_F(NfeDetailTest, PartyOfABranchAndOfATypeWithoutTable) {
    // Party 302 is registered as a FILIAL. The screen then shows "REDE SUL - FILIAL PORTO" and not
    // the RAZAO_SOCIAL "REDE SUL LTDA" that readParty returns for it.
    sql("UPDATE FISCAL_ARQLF SET CRS = 302 WHERE NR_FISCAL = 7001");
    EXPECT_EQ(open(7001)->text(QStringLiteral("LBLDESTINATARIO")), QStringLiteral("REDE SUL - FILIAL PORTO"));
    // Type 2 has no party table, so the recipient stays empty while the issuer is still shown. An
    // unknown type must not stop the rest of the header.
    sql("UPDATE FISCAL_ARQLF SET IDtRS = 2 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* s = open(7001);
    EXPECT_EQ(s->text(QStringLiteral("LBLDESTINATARIO")), QString());
    EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")), QStringLiteral("EMPRESA DEMO LTDA"));
}

// Compares two documents that differ in status, freight, references and pre-note type, then alters
// 7001 step by step. Each change is made before a new screen is opened, since an open screen keeps
// what it has loaded.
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
    // Asks for isHidden and not isVisible: the frame lies on a page that is not in front, where
    // isVisible would be false in any case.
    EXPECT_FALSE(s->FRATRANSPORTADORA->isHidden());  // ModFrete Null reads 0
    EXPECT_TRUE(s->FRACOLETA->isHidden());
    // However many tabs were switched on or off during loading, the screen must start on its first
    // page.
    EXPECT_EQ(s->TABGERAL->currentIndex(), 0);

    NfeDetailScreen* t = open(7002);
    // Red marks the document whose environment reads 2-HOMOLOGAÇÃO; 7001, which reads 1-PRODUÇÃO,
    // keeps another colour.
    EXPECT_EQ(t->findChild<QGroupBox*>(QStringLiteral("FRADADOSNFe_NFe"))->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    EXPECT_TRUE(tabShown(t, "TABGERAL", 9));  // 699
    EXPECT_TRUE(tabShown(t, "TABDADOS", 1));  // refnfe "S"
    EXPECT_TRUE(tabShown(t, "TABPRENOTA", 4));
    // Two live book lines and the heading; the cancelled line is left out.
    EXPECT_EQ(t->GRIDRELNOTA_ARQSF->rows(), 3);
    EXPECT_EQ(t->GRIDRELNOTA_ARQSF->textMatrix(1, 6), QStringLiteral("1.000,00"));  // exit: the debit side
    EXPECT_TRUE(tabShown(t, "TABGERAL", 6));                                        // PRNF 7
    EXPECT_TRUE(t->FRATRANSPORTADORA->isHidden());                                  // ModFrete 9

    // Protocol type 1: its items are listed; type 4: none; an empty protocol says so.
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 3);
    EXPECT_TRUE(interaction().messages.empty());
    sql("UPDATE derec_rmx SET IDtRMX = 4 WHERE RMX = 55");
    EXPECT_EQ(open(7001)->GRIDRELDADOS->textMatrix(0, 0), QString());  // not laid out
    // The type is put back before the next step, so that the empty protocol 56 is the one thing
    // that changes.
    sql("UPDATE derec_rmx SET IDtRMX = 1 WHERE RMX = 55");
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 56 WHERE NR_FISCAL = 7001");
    EXPECT_EQ(open(7001)->GRIDRELDADOS->rows(), 1);
    // The list must hold exactly one text, which also shows that the type 4 opening before it gave
    // no message.
    EXPECT_EQ(interaction().messageTexts(), QStringList{"NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"});

    // 571 lies just below the 572 of the seeded document: the tab is shown at 572 and at 699 but
    // not here.
    sql("UPDATE FISCAL_ARQLF SET SPS = 571 WHERE NR_FISCAL = 7001");
    EXPECT_FALSE(tabShown(open(7001), "TABGERAL", 9));
}

// Follows a choice through the screen: grid row, frame with the chosen item, item window, then
// back. It checks what is handed over at each step, both through the shared state and through the
// shared labels.
TEST_F(NfeDetailTest, ItemChoiceOpensTheItemWindowAndTransportItsWindow) {
    NfeDetailScreen* s = open(7001);
    FlexGrid* g = s->GRIDPEDIDO;
    // Every item line, the cancelled 906 too.
    ASSERT_EQ(g->rows(), 5);
    ASSERT_EQ(g->cols(), 37);
    EXPECT_EQ(g->textMatrix(4, 1), QStringLiteral("906"));
    EXPECT_EQ(s->GRIDRELNOTA->cols(), 139);
    // One heading, items 901, 903 and 906 once each and 902 twice make six rows, one more than in
    // the item grid.
    EXPECT_EQ(s->GRIDRELNOTA->rows(), 6);  // item 902 once per import row
    EXPECT_EQ(s->GRIDRELNOTA->textMatrix(5, 1), QStringLiteral("906"));
    EXPECT_EQ(s->GRIDRELNOTA->textMatrix(0, 86), QStringLiteral("OP_IPI "));
    EXPECT_EQ(s->GRIDRELNOTA->textMatrix(1, 30), QStringLiteral("SEM GTIN"));
    // Packing type 2: the volumes with their seals, in blue.
    EXPECT_EQ(s->GRIDESPECIEVOL->rows(), 3);
    EXPECT_EQ(s->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("ITEM"));
    EXPECT_EQ(s->GRIDESPECIEVOL->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(s->GRIDESPECIEVOL->cellForeColor(1, 3), QColor(0, 0, 255));
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("CODIGO"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("4"));
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("15,25"));
    // The frame lies on this page. Without bringing the page to the front, the visibility checks
    // below would be false even after a choice.
    s->TABGERAL->setCurrentIndex(3);
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());

    emit g->cellClicked(0, 1);  // the heading row chooses nothing
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());
    emit g->cellClicked(1, 1);
    // A second choice right after the first: the labels must show item 902 and keep nothing of
    // 901.
    emit g->cellClicked(2, 3);
    EXPECT_TRUE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QStringLiteral("2"));
    EXPECT_EQ(s->text(QStringLiteral("LBLCODIGOSEL")), QStringLiteral("01.002"));
    EXPECT_EQ(s->text(QStringLiteral("LBLNOMEPRODUTOSEL")), QStringLiteral("PORCA"));

    // Brings the button into view first, as the click goes to its place on the screen.
    scrollTo(s->BTDETALHAR);
    QTest::mouseClick(s->BTDETALHAR, Qt::LeftButton);
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
    // The caller's name moves to OUTRO_FORM and the new window puts its own name into
    // FORMULARIO_ATUAL, so the window can tell who opened it.
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE-NFe-PRODUTOS"));
    // The shared labels carry the keys of the choice to the window. They hold the text as the
    // screen shows it, here 000123, and the window then formats the number in its own way.
    EXPECT_EQ(nfeDetailLabels().LBLIDpRNF, QStringLiteral("902"));
    EXPECT_EQ(nfeDetailLabels().LBLNR_FISCAL, QStringLiteral("7001"));
    EXPECT_EQ(nfeDetailLabels().LBLNR_DF, QStringLiteral("000123"));
    auto* window =
        qobject_cast<documents::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS*>(interaction().modalWidgets.back());
    // A null here means that the last window opened was not the item window; the checks below need
    // the typed pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LBLENTRFORM, QStringLiteral("DETALHE NFe PROPRIO-SAIDA"));
    // The window takes the chosen item and the document's keys from the screen.
    EXPECT_EQ(window->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));
    EXPECT_EQ(window->text(QStringLiteral("LBLNR_FISCAL")), QStringLiteral("7001"));
    EXPECT_EQ(window->text(QStringLiteral("LBLNR_DF")), QStringLiteral("000000123"));
    EXPECT_EQ(window->text(QStringLiteral("LBLnItem")), QStringLiteral("2"));

    scrollTo(s->BTANULARSEL);
    QTest::mouseClick(s->BTANULARSEL, Qt::LeftButton);
    EXPECT_FALSE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), QString());
    // Undoing the choice hides the frame and clears the item number shown, but the line's key
    // stays at 902.
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("902"));

    s->TABGERAL->setCurrentIndex(7);
    scrollTo(s->BTTRANSPORTE);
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
    scrollTo(s->BTEMITENTE);
    QTest::mouseClick(s->BTEMITENTE, Qt::LeftButton);
    // Both party buttons are told apart by the name they leave in OUTRO_FORM, so the two texts
    // must stay different.
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("EMITENTE-NFe PROPRIO-SAIDA"));
    scrollTo(s->BTDESTINATARIO);
    QTest::mouseClick(s->BTDESTINATARIO, Qt::LeftButton);
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DESTINATARIO-NFe PROPRIO-SAIDA"));
}

// The direction is missing both in the row and in the request. The screen must still load, with an
// empty LBLtpNF and the credit side in the book grid.
TEST_F(NfeDetailTest, AnEmptyDirectionShowsTheCreditSideInsteadOfEndingTheProgram) {
    sql("UPDATE FISCAL_ARQLF SET tpNF = NULL WHERE NR_FISCAL = 7002");
    // The request is placed by hand because open() passes a 1 where this test needs no value.
    placeDocumentRequest(
        DocumentRequest{NAME, TAG, 7002, std::nullopt, std::nullopt, 55, std::nullopt, std::nullopt});
    state().OUTRO_FORM = TAG;
    // Creating the screen is enough: its labels and grids are already filled when create()
    // returns.
    auto* s = qobject_cast<NfeDetailScreen*>(screens().create(NAME));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(QStringLiteral("LBLtpNF")), QString());
    // The exit document shows 1.000,00 in this same cell. 10,00 is the credit value of the same
    // line.
    EXPECT_EQ(s->GRIDRELNOTA_ARQSF->textMatrix(1, 6), QStringLiteral("10,00"));
}

TEST_F(NfeDetailTest, AFailingHeaderStatementEndsTheProgramThroughTheLogger) {
    // 879 and 93010 are the values that the screen keeps in LBLPSE and LBLPRC, so the logged end
    // can be traced to this screen as well as to the routine.
    expectEndThroughLogger("fiscal_arqlf_nfe_proprio", {"T-0680-000012", "MOSTRAR_DADOS", "879", "93010"},
                           [&] { open(7001); });
}

TEST_F(NfeDetailTest, SharedPaymentGridLaysOutAloneForReceivableZeroAndFillsConsecutiveRows) {
    FlexGrid g;
    // Receivable 0 touches no table: with the table gone it still lays the grid out.
    sql("RENAME TABLE fin_receita_fatura TO fin_receita_fatura_away");
    // The table is away at this point. Any statement on it would fail, so a plain return with
    // headings shows that the loader stops before the database.
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 0);
    // Has to come before the loads below, which read the table again.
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
    // Loading twice must give the same four rows and not seven, so the filler has to reset the
    // grid before it writes.
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 501);  // a second load replaces the first
    ASSERT_EQ(g.rows(), 4);                             // three instalments, no empty row between
    EXPECT_EQ(g.textMatrix(1, 1), QString());
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("12.000,50"));
    EXPECT_EQ(g.textMatrix(3, 0), QStringLiteral("03"));
    // A receivable without instalments clears the rows of the one before and leaves the headings
    // in place.
    documents::grids::CARREGAR_GRID_PAGAMENTO(g, 502);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("VALOR DO TROCO"));
}

TEST_F(NfeDetailTest, ProtocolOfTypeFiveListsItsStockSaleLinesOrSaysThereAreNone) {
    // Protocol 57 is of type 5, which fills the same grid with another layout: eight columns of
    // stock-sale lines instead of the protocol items.
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 57 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* s = open(7001);
    EXPECT_EQ(s->text(QStringLiteral("LBLIDtRMX")), QStringLiteral("5"));
    ASSERT_EQ(s->GRIDRELDADOS->cols(), 8);
    // Seven pairs of item and stock line plus the heading.
    EXPECT_EQ(s->GRIDRELDADOS->rows(), 8);
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(0, 5), QStringLiteral("NR VDA"));
    EXPECT_EQ(s->GRIDRELDADOS->textMatrix(7, 1), QStringLiteral("604"));
    EXPECT_TRUE(interaction().messages.empty());

    // Protocol 55 is turned into type 5 here. Its sales have no stock lines, so the grid gets its
    // headings and the user gets the message.
    sql("UPDATE derec_rmx SET IDtRMX = 5 WHERE RMX = 55");
    sql("UPDATE fiscal_arqlf_arqsaida SET RMX = 55 WHERE NR_FISCAL = 7001");
    NfeDetailScreen* t = open(7001);
    EXPECT_EQ(t->GRIDRELDADOS->rows(), 1);
    EXPECT_EQ(t->GRIDRELDADOS->textMatrix(0, 7), QStringLiteral("CTRLE INTERNO"));
    EXPECT_EQ(interaction().messageTexts(), QStringList{"NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"});
}

TEST_F(NfeDetailTest, ReferencesAndIndustryGridsLoadOnlyWhenTheirTabShows) {
    NfeDetailScreen* s = open(7002);  // refnfe "S", PRNF 7
    ASSERT_EQ(s->GRIDRefDF->cols(), 13);
    // Seven references plus the heading. The rows follow the item numbers, so grid row 3 is item
    // 3.
    EXPECT_EQ(s->GRIDRefDF->rows(), 8);
    EXPECT_EQ(s->GRIDRefDF->textMatrix(3, 8), QStringLiteral("12"));  // "refECF": its ECF number
    EXPECT_EQ(s->GRIDRefDF->textMatrix(3, 9), QStringLiteral("3456"));
    // Three labour records plus the heading; the inputs grid below has four rows of data and
    // therefore five in all.
    EXPECT_EQ(s->GRIDMAODEOBRA->rows(), 4);
    EXPECT_EQ(s->GRIDMAODEOBRA->textMatrix(1, 39), QStringLiteral("5.124"));
    ASSERT_EQ(s->GRIDINSUMO->cols(), 43);
    EXPECT_EQ(s->GRIDINSUMO->rows(), 5);
    EXPECT_EQ(s->GRIDINSUMO->textMatrix(0, 0), QStringLiteral("NR_INS"));

    // Document 7001 has neither references nor industry records. The empty corner cell shows that
    // the grids were not even laid out, which differs from a grid with headings and no rows.
    NfeDetailScreen* t = open(7001);  // neither: the grids keep their design state
    EXPECT_EQ(t->GRIDRefDF->textMatrix(0, 0), QString());
    EXPECT_EQ(t->GRIDMAODEOBRA->textMatrix(0, 0), QString());
    EXPECT_EQ(t->GRIDINSUMO->textMatrix(0, 0), QString());
}

TEST_F(NfeDetailTest, AFailingGridOfTheScreenEndsTheProgramUnderItsOwnCode) {
    // Two of the grids end under the same code, so the routine name is what tells them apart. The
    // blank at the end of two of the names is part of the expected text.
    const struct {
        const char* table;
        const char* code;
        const char* routine;
    } cases[] = {
        {"ind_maodeobra", "Y243065", "CARREGAR_GRIDMAODEOBRA"},
        {"ind_insumos", "Y243065", "CARREGAR_GRIDPEDIDO_INSUMO "},
        {"fiscal_arqlf_referencia", "T-0068-00827", "CARREGAR_GRIDRefDF "},
    };
    for (const auto& k : cases) {
        // Cleared for each case, because the first two cases share a code and the second could
        // otherwise pass on what the first one left.
        state().ERRO_CODIGO.clear();
        {
            // The inner block limits the life of this object to the one opening, so the next case
            // starts with the table readable again.
            UnreadableTable unreadable(QStringLiteral("VELDRANO"), QString::fromLatin1(k.table));
            // Uses 7002 because that document offers the tabs behind all three grids; 7001 would
            // not touch these tables.
            EXPECT_THROW(open(7002), ProgramEnded) << k.table;
        }
        EXPECT_EQ(state().ERRO_CODIGO, QString::fromLatin1(k.code)) << k.table;
        EXPECT_EQ(state().ERRO_ROTINA, QString::fromLatin1(k.routine)) << k.table;
    }
}

// Document 7003 has billing 70 and receivable 501, the same numbers that the data tests load their
// grids by. The labels therefore come from several tables that are reached one from another.
TEST_F(NfeDetailTest, FinanceTransportAndControlFieldsOfABilledDocument) {
    NfeDetailScreen* s = open(7003);
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLvTotFCPUF_Dest", "10,00"},
        {"LBLvTotICMSUF_Dest", "20,00"},
        {"LBLvTotIPI", "0,00"},
        {"LBLvTotIIMPORT", "10,50"},
        {"LBLNR_FAT", "70"},
        {"LBLnFat", "3001"},
        {"LBLNR_RECEITA", "501"},
        {"LBLTIPO_FATURAMENTO", "VENDA"},
        {"LBLvTotServ", "1.234,50"},
        {"LBLvTotFat", "0,00"},
        {"LBLvTotVda", "10,00"},
        {"LBLDOCUMENTO", "DOC-1"},
        {"LBLCFMO", "5,2500"},
        {"LBLvTotValor", "1.234,50"},
        {"LBLvLiq", "1.234,50"},
        {"LBLvOrig", "0,00"},
        {"LBLvDesc", "0.00"},  // a Null discount and change read with a point
        {"LBLvTroco", "0.00"},
        {"LBLvPag", ""},
        {"LBLTPAR", "3"},
        {"LBLDT_VCTO", "07/04/2024"},
        {"LBLtPag", "03"},
        {"LBLSIGLA_SERV", "R$"},
        {"LBLSIGLA_VDA", "R$"},
        {"LBLMOEDA_ORIGINAL", "REAL"},
        {"LBLOpfi", "3"},
        {"LBLOPERACAO_FINANCEIRA", "CARTAO CREDITO"},
        {"LBLpOPFI", "1"},
        {"LBLPRAZO_OPFI", "30/60/90"},
        {"LBLfOpfi", "2"},
        {"LBLFORMA_OPFI", "A PRAZO"},
        {"LBLTOpfi", "2"},
        {"LBLTIPO_OPFI", "PARCELADO"},
        {"LBLORDEMCOMPRA", "4512 - ITEM 007"},
        {"LBLModFrete", "0"},
        {"LBLMODALIDADE_FRETE", "POR CONTA DO REMETENTE"},
        {"LBLcFRETE", "1"},
        {"LBLNOME_FRETE", "CONTA DO EMITENTE"},
        {"LBLMTIPOCTRL", "TIPO SAIDA.:"},
        {"LBLcTP", "401"},
        {"LBLTRANSPORTADORA", "TRANSPORTES RAPIDO"},
        {"LBLTIPO_COLETA", "COLETA PROGRAMADA"},
        {"LBLTIPO_EMB", "CAIXA"},
        {"LBLQTD_VOL", "2"},
        {"LBLIDtCTRLS", "2"},
        {"LBLTIPO_CTRLS", "SAIDA"},
        {"LBLNOME_CTRLS", "SAIDA"},
        {"LBLDATASAIDA", "06/03/2024 - 10:00:00"},
        {"LBLFC_DT_HR_EM_CTRLS", "FISCAL1-06/03/2024-09:30:00"},
        {"LBLNR_CTRLS", "91"},
        {"LBLNR_ERM", "92"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(s->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(s->CODIGO_TRANSPORTE, 79);
    EXPECT_EQ(s->CODIGO_EMBALAGEM, 1);
}

// Each case changes one column and looks at one label, to show how far a missing value reaches and
// where the texts around it stay.
TEST_F(NfeDetailTest, FinanceAndControlRulesByCase) {
    // Missing values act differently by place. Without fOpfi both form and type are empty, but
    // without tOPFI the form stays. Without HR_FIN the date keeps its dash, but without HR_EM the
    // dash goes with the time.
    const struct {
        const char* change;
        const char* label;
        const char* shown;
    } cases[] = {
        {"UPDATE fatlog_faturamento SET IDbxOCC = 3", "LBLORDEMCOMPRA", ""},  // written off as a whole
        {"UPDATE fatlog_faturamento SET IDbxOCC = 1", "LBLORDEMCOMPRA", "4512 - ITEM 007"},
        {"UPDATE fiscal_arqlf_ref_prnf SET ITEM = NULL", "LBLORDEMCOMPRA", "4512"},
        {"UPDATE fin_receita SET fOpfi = NULL", "LBLFORMA_OPFI", ""},
        {"UPDATE fin_receita SET fOpfi = NULL", "LBLTIPO_OPFI", ""},
        {"UPDATE finztr_opfi_forma SET tOPFI = NULL", "LBLTIPO_OPFI", ""},
        {"UPDATE finztr_opfi_forma SET tOPFI = NULL", "LBLFORMA_OPFI", "A PRAZO"},
        {"UPDATE fin_receita SET CFMO = NULL", "LBLCFMO", ""},
        {"UPDATE fin_receita SET vRECEITA = NULL", "LBLvTotValor", "0,00"},
        {"UPDATE fin_receita SET vRECEITA = NULL", "LBLvLiq", ""},
        {"UPDATE derec_ctrls_protocolo SET HR_FIN = NULL", "LBLDATASAIDA", "06/03/2024 - "},
        {"UPDATE fiscal_arqlf_transp_ctrls SET IDtCTRLS = 1", "LBLDATASAIDA", ""},
        {"UPDATE fiscal_arqlf_transp_ctrls SET IDtCTRLS = NULL", "LBLTIPO_CTRLS", ""},
        {"UPDATE derec_ctrls_protocolo SET CUS = NULL", "LBLFC_DT_HR_EM_CTRLS", ""},
        {"UPDATE derec_ctrls_protocolo SET HR_EM = NULL", "LBLFC_DT_HR_EM_CTRLS", "FISCAL1-06/03/2024"},
        {"UPDATE fiscal_arqlf_transp SET ModFrete = NULL", "LBLMODALIDADE_FRETE", ""},
    };
    for (const auto& k : cases) {
        // The statements have no condition and change whole tables, so the data is seeded again
        // for each case. Otherwise a Null from an earlier case would reach the later ones.
        seedOutgoingNfe();
        sql(QString::fromUtf8(k.change));
        EXPECT_EQ(open(7003)->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.change;
    }
}

// Checks the finance tab first with all data present, then with an exit control of type 3 and
// without a payment form, and last on a document that has no billing.
TEST_F(NfeDetailTest, FinanceTabAndItsGridsForABilledDocument) {
    NfeDetailScreen* s = open(7003);
    EXPECT_TRUE(tabShown(s, "TABGERAL", 5));
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(tabShown(s, "TABFIN", t)) << t;
    // The two frames take turns: with a payment form the instalment frame shows, and without one,
    // as at the end of this test, the due-date frame takes its place.
    EXPECT_FALSE(s->findChild<QGroupBox*>(QStringLiteral("FRAOPFI_PARCELA"))->isHidden());
    EXPECT_TRUE(s->findChild<QGroupBox*>(QStringLiteral("FRAOPFI_VENCTO"))->isHidden());
    EXPECT_TRUE(s->findChild<QGroupBox*>(QStringLiteral("FRAFIN_OCC"))->isHidden());
    // The instalments on every second row: four lines on rows 1, 3, 5 and 7.
    FlexGrid* pag = s->GRIDPAGAMENTO;
    ASSERT_EQ(pag->cols(), 15);
    // Four lines with a step of two: the last one lies on row 7, so the grid has eight rows and no
    // empty row after it.
    ASSERT_EQ(pag->rows(), 8);
    const char* nPar[] = {"nPar", "001", "", "002", "", "003", "", "004"};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(pag->textMatrix(r, 0), QString::fromLatin1(nPar[r])) << r;
    EXPECT_EQ(pag->textMatrix(2, 1), QString());
    EXPECT_EQ(pag->textMatrix(3, 13), QStringLiteral("000001234-2020-11-05"));
    // This grid counts instalments and not card payments: 11, 12 and 14 plus the heading.
    EXPECT_EQ(s->GRIDINFOPag->rows(), 4);
    // The billing item once per order, though the product of order 4001 has two part numbers.
    EXPECT_EQ(s->GRIDRELFAT->rows(), 3);
    EXPECT_EQ(s->GRIDRELFAT->textMatrix(1, 18), QStringLiteral("RMX -> 55"));
    EXPECT_EQ(s->findChild<QGroupBox*>(QStringLiteral("FRAPRENOTA_RELFAT"))->title(),
              QStringLiteral("FATURAMENTO FISCAL"));
    // A carrier with an exit control of type 3: the collection frame inside the carrier's.
    EXPECT_FALSE(s->FRATRANSPORTADORA->isHidden());
    EXPECT_TRUE(s->FRACOLETA->isHidden());
    // The frame depends on the control type: hidden for the seeded type 2, shown for 3. The screen
    // has to be opened again to see the change.
    sql("UPDATE fiscal_arqlf_transp_ctrls SET IDtCTRLS = 3");
    EXPECT_FALSE(open(7003)->FRACOLETA->isHidden());
    sql("UPDATE fin_receita SET fOpfi = NULL");
    NfeDetailScreen* t = open(7003);
    EXPECT_TRUE(t->findChild<QGroupBox*>(QStringLiteral("FRAOPFI_PARCELA"))->isHidden());
    EXPECT_FALSE(t->findChild<QGroupBox*>(QStringLiteral("FRAOPFI_VENCTO"))->isHidden());

    // Without billing nothing of it loads: the relation grid keeps its design state.
    NfeDetailScreen* u = open(7001);
    // The tab is offered even without billing, so its grid can be seen in its unfilled state.
    EXPECT_TRUE(tabShown(u, "TABPRENOTA", 2));
    EXPECT_EQ(u->GRIDRELFAT->textMatrix(0, 0), QString());
    EXPECT_EQ(u->GRIDPAGAMENTO->textMatrix(0, 0), QString());
}

TEST_F(NfeDetailTest, ProtocolAndCodeTextsOfTheIdentification) {
    // A null change means that the seeded data is checked as it stands.
    const struct {
        const char* change;
        const char* label;
        const char* shown;
    } cases[] = {
        {nullptr, "LBLTIPO_RMX", "REMESSA"},
        {nullptr, "LBLFC_DT_HR_EM_RMX", ""},  // the protocol names no user
        {"UPDATE derec_rmx SET CUS = 6 WHERE RMX = 55", "LBLFC_DT_HR_EM_RMX",
         "GERENTE2 - 05/03/2024 - 14:07:09"},
        {"UPDATE derec_rmx SET IDtPSS = 2 WHERE RMX = 55", "LBLTIPO_PROTOCOLO", "PROTOCOLO DE SAIDA"},
        {"UPDATE FISCAL_ARQLF SET indPres = 1 WHERE NR_FISCAL = 7001", "LBLINDICADOR_PRESENCA",
         "1-OPERACAO PRESENCIAL"},
        {"UPDATE FISCAL_ARQLF SET tpImp = 1 WHERE NR_FISCAL = 7001", "LBLTIPO_IMPRESSAO", "1-DANFE RETRATO"},
        {"UPDATE FISCAL_ARQLF SET IDtPRNF = 3 WHERE NR_FISCAL = 7001", "LBLTIPO_PRENOTA", "VENDA"},
    };
    for (const auto& k : cases) {
        seedOutgoingNfe();
        // The test for null keeps an empty statement from being sent to the server.
        if (k.change) sql(QString::fromUtf8(k.change));
        EXPECT_EQ(open(7001)->text(QString::fromLatin1(k.label)), QString::fromUtf8(k.shown)) << k.label;
    }
}

TEST_F(NfeDetailTest, ItemCountsPastThe16BitLimitAreShownWhole) {
    // The list n holds 0 to 199. Crossed with itself, a.i * 200 + b.i runs from 0 to 39999 and is
    // cut below 32768, which inserts 32768 lines of quantity 1 with items from 100 to 32867.
    // Crossing two short lists keeps the recursion to 200 steps.
    sql("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, qCom) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
        "SELECT 7001, 100 + a.i * 200 + b.i, 11, 1 FROM n a CROSS JOIN n b WHERE a.i * 200 + b.i < 32768");
    NfeDetailScreen* s = open(7001);
    // 32768 new lines and the 4 seeded ones give 32772, above the 32767 that a signed 16-bit
    // number can hold.
    EXPECT_EQ(s->text(QStringLiteral("LBLITEM")), QStringLiteral("32772"));
    // 32768 times 1 plus the seeded 15,25. The decimals must survive the long sum, and this label
    // has no point for thousands.
    EXPECT_EQ(s->text(QStringLiteral("LBLQTDEITEM")), QStringLiteral("32783,25"));
    // One more than the item count, for the heading row.
    EXPECT_EQ(s->GRIDPEDIDO->rows(), 32773);
    EXPECT_EQ(s->GRIDRELNOTA->rows(), 32774);  // item 902 once per import row
}

}  // namespace
