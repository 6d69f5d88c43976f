// Every document screen fits an 800 x 600 screen with a document shown, on every tab: its frame is
// no larger, nothing lies outside the window, no caption, button or value is cut, and the grids
// (the search's list among them) show their headings and values whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/cte_nfce_fixture_data.h"
#include "documents/document_fixture_data.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"
#include "documents/nfe_annex_fixture.h"
#include "documents/nfe_annex_request.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_fixture_data.h"
#include "documents/nfse_fixture_data.h"
#include "documents/received_nfe_fixture_data.h"
#include "support/screen_fit.h"
#include "support/test_db.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

const QSize kScreen(800, 600);  // 12000 x 9000 twips, the window's frame included

// Checks the window as opened, then with every tab of every tab set shown in turn, with the sets
// that hold it; a window too large for its layout shows as a frame larger than the screen.
void expectFitsOnEveryTab(QWidget* window, const QString& opened) {
    // The screen as it is given: its frame, title bar included, as large as the screen.
    window->resize(kScreen.shrunkBy(assumedFrameMargins(window)));
    const auto look = [&](const QString& where) {
        QApplication::processEvents();
        expectFitsScreen(
            window, window->objectName() + QLatin1Char(' ') + opened + QStringLiteral(", ") + where, kScreen);
    };
    look(QStringLiteral("as opened"));
    for (QTabWidget* set : window->findChildren<QTabWidget*>()) {
        for (int t = 0; t < set->count(); ++t) {
            // The tab with every tab set that holds it shown and chosen.
            for (QWidget* p = set; p && p != window; p = p->parentWidget()) {
                p->show();
                for (QWidget* holder = p->parentWidget(); holder && holder != window;
                     holder = holder->parentWidget())
                    if (auto* outer = qobject_cast<QTabWidget*>(holder); outer && outer->indexOf(p) >= 0) {
                        outer->setTabVisible(outer->indexOf(p), true);
                        outer->setCurrentIndex(outer->indexOf(p));
                    }
            }
            set->setTabVisible(t, true);
            set->setCurrentIndex(t);
            look(set->objectName() + QLatin1Char('/') + set->tabText(t));
        }
    }
}

class DocumentScreenFitTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        registerSystemScreens(screens());
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
        state().mainWindow.LBLcRSS = QStringLiteral("1");
        state().EMPRESA_CODIGO = QStringLiteral("1");
        state().DATA_SISTEMA = QStringLiteral("10/07/2026");
    }
};

TEST_F(DocumentScreenFitTest, TheSearchFitsOnEveryTabAndItsListShowsWholeValues) {
    seedDocumentFiles();
    auto* s = qobject_cast<FISCAL_FRMDETALHE_DOCFISCAL*>(
        screens().loaded(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL")));
    s->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
    s->INICIAR_TELA();
    s->show();
    expectFitsOnEveryTab(s, QStringLiteral("afresh"));
    s->BTPESQUISAR->click();
    ASSERT_EQ(s->GRIDDADOS->rows(), 7);
    expectFitsOnEveryTab(s, QStringLiteral("with its list"));
}

TEST_F(DocumentScreenFitTest, EveryDetailScreenFitsOnEveryTab) {
    const QString own = QStringLiteral("DETALHE NFe-NFe PROPRIA");
    const struct {
        const char* screen;
        const char* tag;
        std::function<void()> seed;
        DocumentRequest request;
    } cases[] = {
        {"FISCAL_SUBFRMNFe_PROPRIO_SAIDA", nullptr, seedOutgoingNfe, {{}, own, 7001, {}, 1, 55, {}, {}}},
        {"FISCAL_SUBFRMNFe_PROPRIO_ENTRADA", nullptr, seedIncomingNfe, {{}, own, 8103, 4711, 0, 55, {}, {}}},
        {"FISCAL_SUBFRMNFe_TERCEIRO",
         nullptr,
         seedIncomingNfe,
         {{}, QStringLiteral("DETALHE NFe-NFe TERCEIRO"), 8101, {}, 0, 55, {}, {}}},
        {"FISCAL_SUBFRMNFSe_PROPRIO_DETALHE",
         nullptr,
         seedNfse,
         {{}, QStringLiteral("DETALHE NFe-NFSe PROPRIA"), {}, {}, {}, 99, 801, {}}},
        {"FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE",
         nullptr,
         seedNfse,
         {{}, QStringLiteral("DETALHE NFe-NFSe TERCEIRO"), {}, {}, {}, 99, {}, 501}},
        {"FISCAL_SUBFRMCTe_PROPRIO_DETALHE",
         nullptr,
         seedCteNfceDocuments,
         {{}, own, {}, 42, {}, {}, {}, {}}},
        {"FISCAL_SUBFRMCTe_TERCERO_DETALHE",
         nullptr,
         seedCteNfceDocuments,
         {{}, own, {}, 42, {}, {}, {}, {}}},
        {"FISCAL_FRMCCe_DETALHE", nullptr, seedCteNfceDocuments, {{}, own, {}, 42, {}, {}, {}, {}}},
        {"FISCAL_SUBFRMNFCe_PROPRIO_DETALHE",
         nullptr,
         seedCteNfceDocuments,
         {{}, own, {}, 4201, {}, {}, {}, {}}},
        {"FISCAL_SUBFRMNFCe_TERCERO_DETALHE",
         nullptr,
         seedCteNfceDocuments,
         {{}, own, {}, 4301, {}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        c.seed();
        DocumentRequest r = c.request;
        r.target = QString::fromLatin1(c.screen);
        QWidget* w = openAsSearchDoes<QWidget>(r);
        expectFitsOnEveryTab(w, QStringLiteral("with a document"));
        closeScreensLeft();
    }
}

// The own outgoing NF-e as the search opens it, in the screen's size, on its items ("Produto(s)").
documents::NfeDetailScreen* openOutgoingOnItsItems() {
    seedOutgoingNfe();
    auto* s = openAsSearchDoes<documents::NfeDetailScreen>({QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA"),
                                                            QStringLiteral("DETALHE NFe-NFe PROPRIA"),
                                                            7001,
                                                            {},
                                                            1,
                                                            55,
                                                            {},
                                                            {}});
    if (!s) return nullptr;
    s->resize(kScreen.shrunkBy(assumedFrameMargins(s)));
    s->TABGERAL->setCurrentIndex(3);
    s->TABPRODUTO->setCurrentIndex(0);
    QApplication::processEvents();
    return s;
}

// A click on an item of the own outgoing NF-e shows the chosen item inside the window as it was
// given: the window keeps its size on every tab, and both item grids keep room for their rows.
TEST_F(DocumentScreenFitTest, TheOutgoingNfeShowsItsChosenItemWithinItsSize) {
    documents::NfeDetailScreen* s = openOutgoingOnItsItems();
    ASSERT_NE(s, nullptr);
    const QSize given = s->size();
    ASSERT_GT(s->GRIDPEDIDO->rows(), 1);
    const QRect cell = s->GRIDPEDIDO->visualRect(s->GRIDPEDIDO->model()->index(1, 1));
    QTest::mouseClick(s->GRIDPEDIDO->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    ASSERT_TRUE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->size(), given);
    EXPECT_TRUE(assumedFrameGeometry(s).height() <= kScreen.height());
    // Each grid shows its heading row and at least two rows under it.
    for (FlexGrid* g : {s->GRIDPEDIDO, s->GRIDRELDADOS})
        EXPECT_GE(g->viewport()->height(), 3 * g->verticalHeader()->defaultSectionSize())
            << qPrintable(g->objectName());
    for (int t = 0; t < s->TABGERAL->count(); ++t) {
        if (!s->TABGERAL->isTabVisible(t)) continue;
        s->TABGERAL->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_EQ(s->size(), given) << qPrintable(s->TABGERAL->tabText(t));
        expectFitsScreen(s, QStringLiteral("with an item chosen, tab ") + s->TABGERAL->tabText(t), kScreen);
    }
}

// A double click on an item, as the hint above the grid asks: the first click shows the chosen
// item's frame and takes the hint away, so the grid moves up under a pointer that stays put. The
// item chosen and opened is still the one the user double-clicked, not the row that moved under
// the pointer.
TEST_F(DocumentScreenFitTest, ADoubleClickOnAnOutgoingNfeItemChoosesAndOpensThatItem) {
    documents::NfeDetailScreen* s = openOutgoingOnItsItems();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->GRIDPEDIDO;
    ASSERT_GT(g->rows(), 2);
    // The pointer stays where it is on the window; what the first click shows moves the rows.
    const QPoint pointer = g->viewport()->mapTo(s, g->visualRect(g->model()->index(1, 3)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(s, pointer));
    QApplication::processEvents();  // the user's pause between the two presses
    const QPoint at = g->viewport()->mapFrom(s, pointer);
    ASSERT_EQ(g->indexAt(at).row(), 2) << "the rows no longer move: this case shows nothing";
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(s->FRAPRODUTOSEL->isVisible());
    EXPECT_EQ(s->text(QStringLiteral("LBLITEMSEL")), g->textMatrix(1, 0));
    EXPECT_EQ(s->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("901"));
    EXPECT_EQ(s->text(QStringLiteral("LBLCODIGOSEL")), g->textMatrix(1, 2));

    ASSERT_TRUE(s->BTDETALHAR->isVisible());
    QTest::mouseClick(s->BTDETALHAR, Qt::LeftButton);
    ASSERT_FALSE(interaction().modalScreens.isEmpty());
    EXPECT_EQ(interaction().modalScreens.last(), QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
    QWidget* window = interaction().modalWidgets.back();
    ASSERT_NE(window, nullptr);
    auto* item = qobject_cast<documents::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS*>(window);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QStringLiteral("LBLIDpRNF")), QStringLiteral("901"));
    closeScreensLeft();
}

TEST_F(DocumentScreenFitTest, TheItemAndTransportWindowsFitOnEveryTab) {
    seedAnnexItems();
    seedAnnexTransport();
    seedAnnexRegistry();
    const QString outgoing = QStringLiteral("DETALHE NFe PROPRIO-SAIDA");
    const struct {
        const char* screen;
        documents::NfeAnnexRequest request;
    } cases[] = {
        {"FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS", {outgoing, 801, 7001, 123, 879}},
        {"FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE", {outgoing, 901, 7001, 123, 879}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        state().OUTRO_FORM = outgoing;
        documents::placeNfeAnnexRequest(c.request);
        QWidget* w = screens().create(QString::fromLatin1(c.screen));
        w->show();
        expectFitsOnEveryTab(w, QStringLiteral("with a document"));
        closeScreensLeft();
    }
}

}  // namespace
