// The login and the main window's opening on an installation whose other applications' tables hold
// only what the program's statements read (the program's inventory): the same login, the same
// context, the same messages as on databases made by the program's own schema.
#include <QPointer>
#include <QTimer>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/listed_items.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/cte_nfce_data.h"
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

    // A column another application's table lacks (the municipal registration, which the main
    // window only shows and the generators write) is told at login with who must bring it; the
    // program opens its main window and goes on, and the work that writes it refuses by name.
    const QString v = QStringLiteral("VELDRANO");
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA DROP COLUMN CCM"));
    db::closeAllConnections();
    QStringList opened;
    ASSERT_NO_THROW(opened = openTheProgram());
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA ADD COLUMN CCM VARCHAR(20)"));
    ASSERT_GE(opened.size(), 14);
    EXPECT_EQ(opened.mid(0, 13), schema.mid(0, 13));
    const QString shownText = opened.mid(13).join(QLatin1Char('\n'));
    for (const char* said : {"coluna SIS_RS_EMPRESA.CCM", "que a aplicação que mantém a tabela deve trazer",
                             "O PROGRAMA CONTINUA"})
        EXPECT_TRUE(shownText.contains(QString::fromUtf8(said))) << said << "\n" << shownText.toStdString();
    EXPECT_FALSE(shownText.contains(QStringLiteral("ERRO DE SISTEMA"))) << shownText.toStdString();

    // The CT-e and NFC-e screens, which also only show it, read the company without it.
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA DROP COLUMN CCM"));
    {
        db::Handle h = db::CONECTAR_BANCODADOS(v);
        const qint64 crs =
            testDb().query(v, QStringLiteral("SELECT MIN(CRS) AS K FROM SIS_RS_EMPRESA")).integer(0, "K");
        std::optional<documents::CompanyRow> company;
        EXPECT_NO_THROW(company = documents::readCompanyIds(h.connection(), crs));
        ASSERT_TRUE(company);
        EXPECT_FALSE(company->CCM);
    }
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA ADD COLUMN CCM VARCHAR(20)"));

    // The generators' check before "&Salvar" names it too.
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA DROP COLUMN CCM"));
    db::Handle h = db::CONECTAR_BANCODADOS(v);
    const Check refused = db::installationCheck({{v, &h.connection()}});
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_EMPRESA ADD COLUMN CCM VARCHAR(20)"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(
        listText(refused->message, refused->items).contains(QStringLiteral("coluna SIS_RS_EMPRESA.CCM")));
}

}  // namespace
