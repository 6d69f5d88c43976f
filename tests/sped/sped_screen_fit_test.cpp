// The SPED screens fit an 800 x 600 screen in the states that need data: the generators' steps, the
// block screens' search, stock rebuild and text file panel, and the register 0200 report of every
// member of the consultation family with its text file panel. Each state is reached through the
// screen's own controls on the real server, and checked on every tab it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/qt_interaction.h"
#include "common/ui/screen_host.h"
#include "common/ui/wait_window.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/block_profile.h"
#include "sped/blocks/block_screen.h"
#include "sped/blocks/blocks_fixture.h"
#include "sped/consult/consult_fixture.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/generator_fixture.h"
#include "sped/generator/generator_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/screen_fit.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped;
using vel::test::choose;
using vel::test::click;
using vel::test::expectFitsScreen;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QSize kScreen(800, 600);  // 12000 x 9000 twips, the window's frame included

// The shown window checked as it stands, then on each tab its tab sets show, the chosen tab kept.
void expectFitsOnShownTabs(QWidget* window, const QString& where) {
    QApplication::processEvents();
    const QString name = window->objectName() + QLatin1Char(' ') + where;
    expectFitsScreen(window, name, kScreen);
    for (QTabWidget* set : window->findChildren<QTabWidget*>()) {
        if (!set->isVisible()) continue;
        const int was = set->currentIndex();
        for (int t = 0; t < set->count(); ++t) {
            if (!set->isTabVisible(t)) continue;
            set->setCurrentIndex(t);
            QApplication::processEvents();
            expectFitsScreen(window, name + QStringLiteral(", tab ") + set->tabText(t), kScreen);
        }
        set->setCurrentIndex(was);
    }
}

class SpedScreenFit : public ::testing::Test {
  protected:
    void SetUp() override {
        interaction().reset();
        registerStandInScreens(screens());
        registerGeneratorScreens(screens());
        ASSERT_TRUE(folder.isValid());
    }
    template <class W>
    W& keep(std::unique_ptr<W> w) {
        W& shown = *w;
        open_.push_back(std::move(w));
        shown.show();
        return shown;
    }
    void TearDown() override { open_.clear(); }
    void walkGenerators(bool staged);
    void walkBlockK(bool everyTab);
    void walkConsultations(bool everyTab, bool beforeSearch = false);

    QTemporaryDir folder;
    std::vector<std::unique_ptr<QWidget>> open_;
};

// A state is checked on its shown tab only (`everyTab` false) or on each tab it shows.
void look(QWidget* window, const QString& where, bool everyTab) {
    if (everyTab) return expectFitsOnShownTabs(window, where);
    QApplication::processEvents();
    expectFitsScreen(window, window->objectName() + QLatin1Char(' ') + where, kScreen);
}

// Each generator in its generate step with every entry given, then, where `staged`, after
// "&Salvar" (the block tabs shown, "Gerar TXT" offered) and after "Gerar TXT".
void SpedScreenFit::walkGenerators(bool staged) {
    for (const GeneratorProfile* p : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(p->screenName);
        vel::test::resetGeneratorFixture();
        interaction().reset();
        auto& s = keep(std::make_unique<GeneratorScreen>(*p));
        if (!staged) expectFitsOnShownTabs(&s, QStringLiteral("at its start"));
        choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
        choose(s, "CMBAAMM", QStringLiteral("2611"));
        choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
        if (s.findChild<QWidget*>(QStringLiteral("CMBARQUIVO")))
            choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
        interaction().folder = folder.path();
        click(s, "DIRARQUIVOSPED");
        if (!staged) {
            expectFitsOnShownTabs(&s, QStringLiteral("generate step"));
            continue;
        }
        click(s, "BtSalvar");
        ASSERT_TRUE(s.findChild<QPushButton*>(QStringLiteral("BTGERARTXT"))->isVisible());
        expectFitsOnShownTabs(&s, QStringLiteral("staged"));
        click(s, "BTGERARTXT");
        expectFitsOnShownTabs(&s, QStringLiteral("file written"));
    }
}

// Block K with the movements of a period in its list and item grids, and with the stock of a
// period rebuilt into its K200 grid and its text file panel open.
void SpedScreenFit::walkBlockK(bool everyTab) {
    using namespace vel::sped::blocks;
    vel::test::blocks::seedBlocks();
    registerBlockScreens(screens());
    auto& s = keep(std::make_unique<BlockScreen>(blockKProfile()));
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
    choose(s, "CMBAAMM", QStringLiteral("2401"));
    click(s, "BTPESQUISAR");
    ASSERT_GT(s.GRIDDADOS->rows(), 1);
    look(&s, QStringLiteral("movements searched"), everyTab);

    auto& k = keep(std::make_unique<BlockScreen>(blockKProfile()));
    choose(k, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
    choose(k, "CMBAAMMEstq", QStringLiteral("2401"));
    choose(k, "CMBARQUIVO", QStringLiteral("estq_2401"));
    click(k, "BTOBTERESTOQUE");
    ASSERT_EQ(k.GRIDDADOS->rows(), 4);
    expectFitsOnShownTabs(&k, QStringLiteral("stock rebuilt"));
    if (!everyTab) return;
    click(k, "BTGERARTXT");
    expectFitsOnShownTabs(&k, QStringLiteral("stock rebuilt, text file panel"));
}

// Every member of the consultation family with the register 0200 report found, then with its text
// file panel open; or, `beforeSearch`, with the report chosen and not yet searched.
void SpedScreenFit::walkConsultations(bool everyTab, bool beforeSearch) {
    using namespace vel::sped::consult;
    vel::test::consult::seedConsult();
    const struct {
        const ConsultationProfile& (*profile)();
        int procedure;  // its consultation mode's procedure, whose steps the box lists
    } members[] = {
        {efdIcmsIpiProfile, 91801}, {ecfProfile, 91804},   {ecdProfile, 91803},
        {eSocialProfile, 91805},    {reinfProfile, 91806}, {contribuicaoProfile, 91802},
    };
    for (const auto& m : members) {
        if (m.procedure != 91801)
            testDb().exec(vel::test::consult::kDoc,
                          QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                                         "(7300, 'REGISTRO 0200', %1)")
                              .arg(m.procedure));
        state().OUTRO_FORM = QStringLiteral("CSTA");
        auto& s = keep(std::make_unique<ConsultationScreen>(m.profile()));
        SCOPED_TRACE(s.windowTitle().toStdString());
        choose(s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
        choose(s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
        if (beforeSearch) {
            look(&s, QStringLiteral("0200 report chosen"), everyTab);
            continue;
        }
        s.LBLnAEF = QStringLiteral("7");
        s.BTPESQUISAR->show();
        click(s, "BTPESQUISAR");
        ASSERT_EQ(s.GRIDDADOS->rows(), 3);
        look(&s, QStringLiteral("0200 report found"), everyTab);
        click(s, "BTGERARTXT");
        look(&s, QStringLiteral("0200 report found, text file panel"), everyTab);
    }
}

TEST_F(SpedScreenFit, EachGeneratorFitsUpToItsGenerateStep) {
    walkGenerators(false);
}
TEST_F(SpedScreenFit, BlockKFitsWithItsSearchResultAndItsRebuiltStock) {
    walkBlockK(false);
}
TEST_F(SpedScreenFit, EachConsultationMemberFitsWithThe0200ReportAndItsTextPanel) {
    walkConsultations(false);
}

TEST_F(SpedScreenFit, EachGeneratorFitsAfterItsStagingAndItsFile) {
    walkGenerators(true);
}
TEST_F(SpedScreenFit, BlockKFitsOnEveryTabAndWithItsTextPanel) {
    walkBlockK(true);
}
TEST_F(SpedScreenFit, EachConsultationMemberFitsOnEveryTabWithThe0200Report) {
    walkConsultations(true);
}

// The steps the README's pictures show, before their search.
TEST_F(SpedScreenFit, BlockKAndEFitInTheirMovementSearchStep) {
    using namespace vel::sped::blocks;
    vel::test::blocks::seedBlocks();
    registerBlockScreens(screens());
    for (const BlockProfile* p : {&blockKProfile(), &blockEProfile()}) {
        auto& s = keep(std::make_unique<BlockScreen>(*p));
        choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
        look(&s, QStringLiteral("movement search step"), true);
    }
}
TEST_F(SpedScreenFit, EachConsultationMemberFitsWithThe0200ReportChosen) {
    walkConsultations(true, true);
}

// The wait window shows each step the runs and the block screens give it whole, within the screen
// and on it, title bar included, its bar at the share its text names.
TEST_F(SpedScreenFit, TheWaitWindowFitsTheScreenWithEachStep) {
    using namespace vel::sped::blocks;
    std::vector<std::pair<QString, int>> steps;
    for (const GeneratorProfile* p : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()})
        for (const std::vector<RunStep>* run : {&p->stagingRun, &p->textRunOpening, &p->textRun})
            for (const RunStep& step : *run)
                if (!step.waitText.isEmpty()) steps.emplace_back(step.waitText, step.waitPercent);
    for (const BlockProfile* p :
         {&blockKProfile(), &blockHProfile(), &blockEProfile(), &blockGProfile(), &block1Profile(),
          &block9Profile(), &blockBProfile(), &blockCProfile(), &blockDProfile()})
        for (const QString& text : p->waitTexts) steps.emplace_back(text, text.section(u'%', 0, 0).toInt());
    ASSERT_GT(steps.size(), 20u);
    for (const auto& [text, percent] : steps) {
        FISCAL_FRMPROGRESSBAR w(text, percent, 60000);
        w.show();
        QApplication::processEvents();
        expectFitsScreen(&w, text, kScreen);
        vel::test::expectPlacedOnScreen(&w, text);
        EXPECT_EQ(w.LBLMSG->text(), text);
        w.reject();
    }
}

// "&Salvar" puts the wait window on the screen at once, its request to wait drawn, before the run's
// work and its holds: a user who sees nothing for seconds clicks again.
TEST_F(SpedScreenFit, TheWaitWindowIsOnTheScreenAMomentAfterSalvar) {
    vel::test::resetGeneratorFixture();
    auto& s = keep(std::make_unique<GeneratorScreen>(gerenteSpedFiscalProfile()));
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
    interaction().folder = folder.path();
    click(s, "DIRARQUIVOSPED");
    QApplication::processEvents();

    // The first time a wait window is painted, counted from the press.
    struct FirstPaint : QObject {
        QElapsedTimer clock;
        qint64 at = -1;
        QString request;
        bool eventFilter(QObject* o, QEvent* e) override {
            // The request to wait painted whole, in a window that holds it.
            if (at < 0 && e->type() == QEvent::Paint && o->isWidgetType())
                if (auto* w = qobject_cast<FISCAL_FRMPROGRESSBAR*>(static_cast<QWidget*>(o)->window());
                    w && w->isVisible() && o == w->LBLMSGAJUDA &&
                    w->rect().contains(w->LBLMSGAJUDA->geometry()) &&
                    w->LBLMSGAJUDA->height() >= w->LBLMSGAJUDA->sizeHint().height()) {
                    at = clock.elapsed();
                    request = w->LBLMSGAJUDA->text();
                }
            return false;
        }
    } paint;
    const QByteArray hold = qgetenv("VELDRANO_WAIT_HOLD_MS");
    qputenv("VELDRANO_WAIT_HOLD_MS", "1000");  // a hold the first showing must not spend unseen
    QtInteraction real;
    interaction().onWait = [&](const QString& text, int percent) { real.showWait(text, percent); };
    qApp->installEventFilter(&paint);
    paint.clock.start();
    click(s, "BtSalvar");
    qApp->removeEventFilter(&paint);
    qputenv("VELDRANO_WAIT_HOLD_MS", hold);
    interaction().onWait = nullptr;

    ASSERT_TRUE(s.findChild<QPushButton*>(QStringLiteral("BTGERARTXT"))->isVisible()) << "the run ended";
    ASSERT_GE(paint.at, 0) << "no wait window was painted";
    EXPECT_EQ(paint.request, QStringLiteral("POR FAVOR AGUARDE O TERMINO DO PROCESSO"));
    EXPECT_LT(paint.at, 500) << "the first wait window was painted " << paint.at << " ms after the press";
}

}  // namespace
