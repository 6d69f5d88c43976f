// Every screen of the shell and of the open-login log fits the size it is given at the default
// font: nothing is cut, hidden behind an overflow button or pushed off the edge.
#include "support/screen_fit.h"

#include <gtest/gtest-spi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/all_screens.h"
#include "common/ui/screen_host.h"
#include "shell/login_screen.h"
#include "shell/main_window.h"
#include "shell/module_frame.h"
#include "shell/shell_fixture.h"
#include "shell/stand_in_screen.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

const QSize kFullScreen(800, 600);  // 12000 x 9000 twips

class ScreenFitTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerSystemScreens(screens());
        state().CUS_LOGADO = static_cast<int>(addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1")));
    }
    static void settle(QWidget* w) {
        w->show();
        QApplication::processEvents();
    }
};

TEST_F(ScreenFitTest, EveryTopLevelMenuOfTheMainWindowIsVisibleAt800Pixels) {
    auto* w = qobject_cast<ABERTURA*>(screens().create(QStringLiteral("ABERTURA")));
    w->Timer1->stop();
    w->TIM_A->stop();
    settle(w);
    EXPECT_EQ(assumedFrameGeometry(w).size(), kFullScreen);
    QMenuBar* bar = w->menuBar();
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 12);
    EXPECT_EQ(menus.last()->objectName(), QStringLiteral("MNU_SAIR"));
    for (QAction* a : menus) {
        const QRect r = bar->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty()) << qPrintable(a->text());
        EXPECT_TRUE(bar->rect().contains(r)) << qPrintable(a->text()) << " ends at " << r.right();
        EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(a->text())) << qPrintable(a->text());
    }
    // No overflow button stands in for the menus that did not fit.
    for (QToolButton* b : bar->findChildren<QToolButton*>()) EXPECT_FALSE(b->isVisible());
}

TEST_F(ScreenFitTest, TheLoginShowsItsWholeCaption) {
    ABERTURA_SENHA* login = newLogin();
    settle(login);
    // The caption shares the frame's title bar with the icon and the three frame buttons, and is
    // commonly written in bold there.
    const int buttons = 4 * login->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QFont bold = login->font();
    bold.setBold(true);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(login->windowTitle()) + buttons, login->width());
    for (QLabel* l : login->findChildren<QLabel*>())
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << qPrintable(l->objectName());
}

TEST_F(ScreenFitTest, EveryScreenFitsItsSize) {
    QStringList names = {QStringLiteral("ABERTURA_SENHA"),        QStringLiteral("ABERTURA"),
                         QStringLiteral("SPED_FRMFORMULARIO"),    QStringLiteral("SPED_FRMINFO"),
                         QStringLiteral("SIS_FRMATUALIZA_SENHA"), QStringLiteral("SIS_FRMRCFI_LOG")};
    int count = 0;
    const SpedModuleTraits* modules = spedModules(count);
    for (int i = 0; i < count; ++i) names << QString::fromLatin1(modules[i].screenName);
    // The stand-ins of later subsystems' screens, registered under their names.
    for (const StandInTraits& t : standInScreens())
        if (!names.contains(QString::fromLatin1(t.screenName))) names << QString::fromLatin1(t.screenName);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = screens().create(name);
        for (QTimer* t : w->findChildren<QTimer*>()) t->stop();
        settle(w);
        EXPECT_LE(w->width(), kFullScreen.width());
        EXPECT_LE(w->height(), kFullScreen.height());
        // The layout's least size fits what the screen is given: no control is squeezed or cut.
        const QSize least = w->minimumSizeHint();
        EXPECT_LE(least.width(), w->width());
        EXPECT_LE(least.height(), w->height());
        w->hide();
        w->deleteLater();
        deletePending();
    }
}

// Every screen the program registers, as the program registers them.
QStringList registeredScreens() {
    ScreenHost host;
    registerAllScreens(host);
    return host.names();
}

// One state of a screen that changes its layout: prepared before the screen is made (its mode),
// then reached on the shown screen (a step, a panel, a tab).
struct LayoutState {
    const char* name;
    std::function<void()> before;
    std::function<void(QWidget*)> reach;
};

std::vector<LayoutState> layoutStates(const QString& screen) {
    std::vector<LayoutState> states = {{"as it opens", {}, {}}};
    if (screen.startsWith(QStringLiteral("SPED_FRMCSTRELEST"))) {
        states.clear();
        for (const char* mode : {"CSTA", "REL", "EST"})
            states.push_back({mode, [mode] { state().OUTRO_FORM = QString::fromLatin1(mode); }, {}});
    }
    if (screen == QStringLiteral("SIS_FRMRCFI")) {
        // The request's cascade with all its levels shown, as the choice of each level shows the next.
        states.push_back({"request cascade shown", {}, [](QWidget* w) {
                              auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("TABGERAL"));
                              tabs->setTabVisible(0, true);
                              tabs->setCurrentIndex(0);
                              for (const char* level : {"FRARCFI", "FRAPESQUISA_RCFI", "FRAASSUNTO",
                                                        "FRATOPICO", "FRAPROCEDIMENTO", "FRAPROCESSOS"})
                                  w->findChild<QWidget*>(QString::fromLatin1(level))->show();
                          }});
    }
    if (screen == QStringLiteral("FISCAL_FRMESCRITA_FISCAL")) {
        // A period chosen for closing: the period list gives way to all four tabs with their frames,
        // the block 1 questions too.
        states.push_back(
            {"closing tabs shown", {}, [](QWidget* w) {
                 w->findChild<QWidget*>(QStringLiteral("GRIDDADOS"))->hide();
                 auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("TABGERAL"));
                 tabs->show();
                 for (int t = 0; t < tabs->count(); ++t) tabs->setTabVisible(t, true);
                 for (const char* f : {"FRAABERTURA", "FRAFECHAR_DETALHE", "FRADETALHE", "FRASPED"})
                     w->findChild<QWidget*>(QString::fromLatin1(f))->show();
             }});
    }
    if (screen.startsWith(QStringLiteral("FISCAL_SUBFRMNFCe_"))) {
        // An item chosen: its frame with the clearing and detail buttons.
        states.push_back({"item chosen", {}, [](QWidget* w) {
                              if (auto* chosen = w->findChild<QWidget*>(QStringLiteral("FRAPRODUTOSEL")))
                                  chosen->show();
                          }});
    }
    return states;
}

class EveryScreen : public ScreenFitTest, public ::testing::WithParamInterface<QString> {
  protected:
    void SetUp() override {
        ScreenFitTest::SetUp();
        registerAllScreens(screens());
    }
};

TEST_P(EveryScreen, FitsAt800x600InEachLayout) {
    const QString name = GetParam();
    for (const LayoutState& s : layoutStates(name)) {
        const QString where = name + QStringLiteral(", ") + QString::fromLatin1(s.name);
        SCOPED_TRACE(where.toStdString());
        if (s.before) s.before();
        QWidget* w = screens().create(name);
        for (QTimer* t : w->findChildren<QTimer*>()) t->stop();
        settle(w);
        if (s.reach) {
            s.reach(w);
            QApplication::processEvents();
        }
        expectFitsScreen(w, where);
        expectPlacedOnScreen(w, where);
        const QSize opened = w->size();
        // Each tab of each tab set.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const int was = tabs->currentIndex();
            for (int t = 0; t < tabs->count(); ++t) {
                if (!tabs->isTabVisible(t) || !tabs->isTabEnabled(t)) continue;
                tabs->setCurrentIndex(t);
                QApplication::processEvents();
                expectFitsScreen(w, where + QStringLiteral(", tab ") + tabs->tabText(t));
            }
            tabs->setCurrentIndex(was);
        }
        // The text file panel, where the screen has one: it takes the room of what it replaces,
        // and the screen is its own size again once it closes.
        if (auto* panel = w->findChild<QWidget*>(QStringLiteral("FRATXT"))) {
            panel->show();
            QApplication::processEvents();
            expectFitsScreen(w, where + QStringLiteral(", text file panel open"));
            panel->hide();
            QApplication::processEvents();
            EXPECT_EQ(w->size(), opened) << "after the text file panel closed";
        }
        w->hide();
        w->deleteLater();
        deletePending();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScreen, ::testing::ValuesIn(registeredScreens()),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

// The checker itself: each misfit it must find, in a small window that otherwise fits.
struct Misfit {
    const char* what;
    std::function<void(QWidget*)> build;
    const char* found;  // part of the message that names the fault; empty: nothing is wrong
};

TEST(ScreenFitChecker, FindsEachMisfit) {
    const std::vector<Misfit> cases = {
        {"a window that fits",
         [](QWidget* w) {
             auto* l = new QLabel(QStringLiteral("Gerar Arquivo TXT"), w);
             l->setGeometry(10, 10, 200, 30);
             auto* wrapped = new QLabel(QStringLiteral("uma frase longa que cabe em duas linhas"), w);
             wrapped->setWordWrap(true);
             wrapped->setGeometry(10, 50, 150, 60);
             auto* b = new QPushButton(QStringLiteral("Salvar"), w);
             b->setGeometry(10, 120, 100, 30);
         },
         ""},
        {"a frame larger than the screen", [](QWidget* w) { w->resize(800, 600); }, "larger than the screen"},
        {"a cut caption",
         [](QWidget* w) {
             (new QLabel(QStringLiteral("Gerar Arquivo TXT"), w))->setGeometry(10, 10, 40, 30);
         },
         "needs"},
        {"a wrapped caption without the room of its lines",
         [](QWidget* w) {
             auto* l = new QLabel(QStringLiteral("uma frase longa que pede duas linhas"), w);
             l->setWordWrap(true);
             l->setGeometry(10, 10, 120, 12);
         },
         "needs"},
        {"a button without text or picture",
         [](QWidget* w) {
             auto* b = new QPushButton(w);
             b->setToolTip(QStringLiteral("Gerar"));
             b->setGeometry(10, 10, 60, 30);
         },
         "neither text nor picture"},
        {"a cut button caption",
         [](QWidget* w) {
             (new QPushButton(QStringLiteral("Detalhe Documento Fiscal"), w))->setGeometry(10, 10, 50, 30);
         },
         "needs"},
        {"a control outside the window",
         [](QWidget* w) { (new QLineEdit(w))->setGeometry(300, 10, 200, 24); }, "outside"},
        {"a cut value",
         [](QWidget* w) {
             auto* e = new QLineEdit(QStringLiteral("5102510251"), w);
             e->setGeometry(10, 10, 40, 24);
         },
         "value \"5102510251\""},
        {"a squeezed list box",
         [](QWidget* w) {
             auto* c = new QComboBox(w);
             c->addItem(QStringLiteral("ASSUNTO"));
             c->setGeometry(10, 10, 200, 8);
         },
         "squeezed"},
        {"a cut cell",
         [](QWidget* w) {
             auto* model = new QStandardItemModel(2, 2, w);
             model->setItem(1, 1, new QStandardItem(QStringLiteral("20/11/2024")));
             auto* v = new QTableView(w);
             v->setModel(model);
             v->setColumnWidth(1, 30);
             v->setGeometry(10, 10, 300, 200);
         },
         "cell (1, 1) \"20/11/2024\""},
    };
    for (const Misfit& m : cases) {
        SCOPED_TRACE(m.what);
        QWidget window;
        window.resize(400, 300);
        m.build(&window);
        window.show();
        QApplication::processEvents();
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter fake(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            expectFitsScreen(&window, QString::fromLatin1(m.what));
        }
        if (std::string(m.found).empty()) {
            EXPECT_EQ(results.size(), 0) << (results.size() ? results.GetTestPartResult(0).message() : "");
            continue;
        }
        ASSERT_EQ(results.size(), 1);
        EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find(m.found), std::string::npos)
            << results.GetTestPartResult(0).message();
    }
}

TEST(ScreenFitChecker, FindsAFrameOffTheDisplay) {
    // The walk measures on the display the screens are made for, not on a larger one.
    const QRect display(0, 0, 800, 600);
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry(), display);
    ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    QWidget probe;
    const QMargins frame = assumedFrameMargins(&probe);
    const QPoint framedCorner(frame.left(), frame.top());
    const struct {
        const char* what;
        QRect client;
        bool off;
    } cases[] = {
        {"client at the corner, its title bar above the display", {QPoint(0, 0), QSize(300, 200)}, true},
        {"framed inside the display", {framedCorner, QSize(300, 200)}, false},
        {"framed below the display's bottom edge", {framedCorner + QPoint(0, 400), QSize(300, 200)}, true},
        {"framed past the display's right edge", {framedCorner + QPoint(600, 0), QSize(300, 200)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setGeometry(c.client);
        window.show();
        QApplication::processEvents();
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter fake(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            expectPlacedOnScreen(&window, QString::fromLatin1(c.what));
        }
        EXPECT_EQ(results.size(), c.off ? 1 : 0);
    }
}

}  // namespace
