// The login and the main window's opening on an installation whose other applications' tables hold
// only what the program's statements read (the program's inventory): the same login, the same
// context, the same messages as on databases made by the program's own schema.
#include <QPointer>
#include <QTimer>

#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "shell/login_screen.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "support/inventory_shape.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

class OpeningInventoryTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerSystemScreens(screens());
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"), QStringLiteral("S"),
                      QStringLiteral("MARIA DA SILVA"));
        addWorkstation(0);
        setSecurity(QStringLiteral("S"), QStringLiteral("S"), 30);
    }
    // The login typed and confirmed, and the main window it hands over to: what the user saw and
    // what the window's context holds.
    QStringList openTheProgram() {
        interaction().reset();
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        clickOk(login);
        QStringList out = shown().modalScreens;
        auto* w = qobject_cast<ABERTURA*>(lastModal());
        if (!w) return out << shown().messageTexts();
        w->Timer1->stop();
        w->TIM_A->stop();
        const LoginContext& ctx = state().mainWindow;
        out << ctx.LBLCUS << ctx.LBLUSUARIO << ctx.LBLcCUVEL << ctx.LBLCODEMPRESA << ctx.LBLCNPJ << ctx.LBLIE
            << ctx.LBLEMPRESA << w->PAIS_SISTEMA << w->LBLREDE << w->LBLMS << w->windowTitle()
            << QString::number(openRows(cus)) << shown().messageTexts();
        deletePending();
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        return out;
    }
    qint64 cus = 0;
};

TEST_F(OpeningInventoryTest, TheLoginAndTheMainWindowOpenAsOnTheProgramsSchema) {
    const QStringList schema = openTheProgram();
    EXPECT_EQ(schema.value(0), QStringLiteral("ABERTURA"));
    EXPECT_EQ(schema.value(12), QStringLiteral("1"));  // the access row the main window opened
    keepOnlyTheInventory();
    db::closeAllConnections();
    EXPECT_EQ(openTheProgram(), schema);
}

}  // namespace
