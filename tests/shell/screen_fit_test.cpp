// Every screen of the shell and of the open-login log fits the size it is given at the default
// font: nothing is cut, hidden behind an overflow button or pushed off the edge.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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

const QSize kSpecified(800, 600);  // 12000 x 9000 twips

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
    EXPECT_EQ(w->size(), kSpecified);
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
        EXPECT_LE(w->width(), kSpecified.width());
        EXPECT_LE(w->height(), kSpecified.height());
        // The layout's least size fits what the screen is given: no control is squeezed or cut.
        const QSize least = w->minimumSizeHint();
        EXPECT_LE(least.width(), w->width());
        EXPECT_LE(least.height(), w->height());
        w->hide();
        w->deleteLater();
        deletePending();
    }
}

}  // namespace
