// The login and the main window on an installation whose other applications' tables hold only what
// the program's statements read (the program's inventory): the same login, the same context, the
// same messages as on databases made by the program's own schema. With one column of those tables
// missing, the screens that do not read it work as before, and the first statement that reads it
// ends the program through the error logger as any failed statement does: the register row, the
// user's access rows closed, the two messages; the next login is not held by an open access row.
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/error_logger.h"
#include "common/listed_items.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/nfe_header_data.h"
#include "shell/login_screen.h"
#include "shell/main_window.h"
#include "shell/password_screen.h"
#include "shell/shell_fixture.h"
#include "support/failing_procedure.h"
#include "support/inventory_shape.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");
const QString kErrorTitle = QStringLiteral("CIS->9999<- ATENÇÃO-ERRO DE SISTEMA VELDRANO");
const QString kHelpTitle = QStringLiteral("CIS->0002<-ATENÇÃO - MENSAGEM DE AJUDA DO SISTEMA VELDRANO");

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
    // The login typed and confirmed; the main window it handed over to, or none.
    ABERTURA* logIn() {
        interaction().reset();
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        clickOk(login);
        auto* w = qobject_cast<ABERTURA*>(lastModal());
        if (w) {
            w->Timer1->stop();
            w->TIM_A->stop();
        }
        return w;
    }
    // What the user saw and what the window's context holds after the login.
    QStringList openTheProgram() {
        ABERTURA* w = logIn();
        QStringList out = shown().modalScreens;
        if (!w) return out << shown().messageTexts();
        const LoginContext& ctx = state().mainWindow;
        out << ctx.LBLCUS << ctx.LBLUSUARIO << ctx.LBLcCUVEL << ctx.LBLCODEMPRESA << ctx.LBLCNPJ << ctx.LBLIE
            << ctx.LBLEMPRESA << w->PAIS_SISTEMA << w->LBLREDE << w->LBLMS << w->windowTitle()
            << QString::number(openRows(cus)) << shown().messageTexts();
        deletePending();
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        return out;
    }
    // The program ended through the error logger under `code`: one register row with its detail
    // row, the user's access rows closed, the two messages naming the register number and code.
    void expectEndedThroughTheLogger(const QString& code) {
        const std::vector<RegisterRow> rows = registerRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].code, code);
        EXPECT_EQ(rows[0].details, 1);
        EXPECT_EQ(openRows(cus), 0);
        const auto& m = shown().messages;
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[m.size() - 2].title, kErrorTitle);
        EXPECT_EQ(m[m.size() - 1].title, kHelpTitle);
        EXPECT_TRUE(m[m.size() - 2].text.contains(QStringLiteral(" CODIGO ") + code))
            << qPrintable(m[m.size() - 2].text);
    }
    // The next login on this computer is held by no access row: it hands over to the main window,
    // not to the open-login screen.
    void expectTheNextLoginOpensTheMainWindow() {
        clearRegister();
        bool ended = false;
        try {
            logIn();
        } catch (const ProgramEnded&) {
            ended = true;
        }
        if (ended) {
            // A main window whose own load reads what is missing ends again, through the logger.
            const std::vector<RegisterRow> rows = registerRows();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].code, QStringLiteral("Y-0386-00017"));
        } else {
            EXPECT_TRUE(shown().modalScreens.contains(QStringLiteral("ABERTURA")))
                << qPrintable(shown().modalScreens.join(','));
        }
        EXPECT_FALSE(shown().modalScreens.contains(QStringLiteral("SIS_FRMRCFI_LOG")));
        deletePending();
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
    }
    void clearRegister() {
        testDb().truncate(QStringLiteral("VELDRANO_DOC"),
                          {QStringLiteral("VELDRANO_ERRO"), QStringLiteral("VELDRANO_ERRO_RELDETALHE")});
    }
    qint64 cus = 0;
};

// (First: the other test leaves the databases holding only the inventory.)
// Every way the program ends leaves no access row of the user open: the next login on this
// computer is not held by one.
TEST_F(OpeningInventoryTest, NoWayOfEndingLeavesAnAccessRowOpen) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"the error path in the main window",
         [&] {
             ABERTURA* w = logIn();
             ASSERT_NE(w, nullptr);
             ASSERT_EQ(openRows(cus), 1);
             clearRegister();
             detail::failProcedureForTest("BTGSPED_Click");
             EXPECT_THROW(QTest::mouseClick(w->BTGSPED, Qt::LeftButton), ProgramEnded);
             detail::failProcedureForTest(nullptr);
             expectEndedThroughTheLogger(QStringLiteral("Y-0386-00018"));
         }},
        {"the main window's exit",
         [&] {
             ABERTURA* w = logIn();
             ASSERT_NE(w, nullptr);
             EXPECT_THROW(QTest::mouseClick(w->BtSair, Qt::LeftButton), ProgramEnded);
         }},
        {"the login's refusal, then its cancel",
         [&] {
             interaction().reset();
             ABERTURA_SENHA* login = newLogin();
             typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("ERRADA"));
             clickOk(login);
             EXPECT_TRUE(shown().modalScreens.isEmpty());
             EXPECT_THROW(QTest::mouseClick(login->BTCANCELAR, Qt::LeftButton), ProgramEnded);
         }},
        {"the password screen's exit",
         [&] {
             // The password changed nine days ago and valid for nine: the login opens the password
             // screen instead of the main window.
             setSecurity(QStringLiteral("N"), QStringLiteral("S"), 9);
             logIn();
             setSecurity(QStringLiteral("S"), QStringLiteral("S"), 30);
             auto* p = qobject_cast<SIS_FRMATUALIZA_SENHA*>(lastModal());
             ASSERT_NE(p, nullptr) << qPrintable(shown().modalScreens.join(','));
             EXPECT_THROW(p->BtSair_Click(), ProgramEnded);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        c.end();
        EXPECT_EQ(openRows(cus), 0);
        deletePending();
        expectTheNextLoginOpensTheMainWindow();
    }
}

// On the inventory alone the login and the main window open as on the program's schema. Then one
// column of another application's table missing at a time. The main window reads the company's
// municipal registration and the installation's message flag at its load; the generators alone
// read the accountant's registration, and the document screens the document's ICMS total.
TEST_F(OpeningInventoryTest, OnTheInventoryAMissingColumnEndsTheProgramThroughTheLoggerWhereItIsRead) {
    const QStringList schema = openTheProgram();
    EXPECT_EQ(schema.value(0), QStringLiteral("ABERTURA"));
    EXPECT_EQ(schema.value(12), QStringLiteral("1"));  // the access row the main window opened
    keepOnlyTheInventory();
    db::closeAllConnections();
    EXPECT_EQ(openTheProgram(), schema);
    struct Case {
        const char* table;
        const char* column;
        bool readAtLoad;         // the main window's load reads it
        unsigned checkingWorks;  // the works that check before they start and read it
    } cases[] = {
        {"SIS_RS_EMPRESA", "CCM", true, db::work::kGenerators},
        {"VELDRANO_INFOSISTEMA", "SIT_MESGER", true, 0},
        {"SIS_RS_CONTABILIDADE", "CRC", false, db::work::kGenerators},
        {"FISCAL_ARQLF", "vTotICMS", false, db::work::kGenerators},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        const QString table = QString::fromLatin1(k.table);
        const QString column = QString::fromLatin1(k.column);
        clearRegister();
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        // Renamed away and back, so that the rows keep their values.
        testDb().exec(kVeldrano,
                      QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_fora").arg(table, column));
        db::closeAllConnections();
        if (k.readAtLoad) {
            // Nothing is told at login: the main window's load reads it and ends through the logger,
            // before it opens its access row.
            EXPECT_THROW(logIn(), ProgramEnded);
            EXPECT_EQ(shown().messages.size(), 2u) << qPrintable(shown().messageTexts().join('\n'));
            expectEndedThroughTheLogger(QStringLiteral("Y-0386-00017"));
        } else {
            // The login and the main window work as on the whole installation, and tell nothing.
            const QStringList opened = openTheProgram();
            EXPECT_EQ(opened, schema);
            ABERTURA* w = logIn();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(openRows(cus), 1);
            // The works that check before they start refuse for it only where they read it, naming
            // who must bring it.
            for (const unsigned work : {db::work::kGenerators, db::work::kBlockH, db::work::kMvEstq,
                                        db::work::kPeriodAdjustments}) {
                db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
                const Check refused = db::installationCheck({{kVeldrano, &h.connection()}}, work);
                EXPECT_EQ(bool(refused), bool(k.checkingWorks & work)) << work;
                if (refused) {
                    EXPECT_TRUE(listText(refused->message, refused->items)
                                    .contains(QStringLiteral("coluna %1.%2").arg(table, column) +
                                              QStringLiteral(" (")))
                        << work;
                }
            }
            // The first statement that reads it, under a trap of the main-window stage.
            const auto read = [&] {
                db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
                if (column == QLatin1String("CRC"))
                    h.connection().query(QStringLiteral(
                        "SELECT A.NOME_CONTADOR, A.CRC FROM SIS_RS_CONTABILIDADE A WHERE A.CRS = 1"));
                else
                    documents::readOwnNfeHeader(h.connection(), 1);
            };
            interaction().reset();
            EXPECT_THROW(trap("T-0580-00099", "LEITURA_DA_COLUNA", w->LBLPSE, w->LBLPRC, read), ProgramEnded);
            EXPECT_EQ(shown().messages.size(), 2u) << qPrintable(shown().messageTexts().join('\n'));
            expectEndedThroughTheLogger(QStringLiteral("T-0580-00099"));
            deletePending();
        }
        expectTheNextLoginOpensTheMainWindow();
        testDb().exec(kVeldrano,
                      QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2_fora TO %2").arg(table, column));
        db::closeAllConnections();
    }
}

}  // namespace
