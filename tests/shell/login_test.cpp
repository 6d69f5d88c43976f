// The login through its real screen: checks in their order, their messages, what each writes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <map>

#include "common/access_log.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "shell/login_screen.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "support/failing_procedure.h"
#include "support/tcp_proxy.h"
#include "system/open_login_screen.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

// Expected for a wrong password and for an unknown name alike, so the refusal does not tell which
// of the two was wrong. The refusal test also compares a case's message with this constant to
// decide whether a title and an icon are expected. Texts are compared whole: the doubled spaces
// and the punctuation count.
const QString kDenied =
    QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE COM O SUPERVISOR O SEU ACESSO.  !");
// Shown when name and password match but the user has no permission for the module; JOSE, added
// with "N", is the case that meets it.
const QString kNoModule = QStringLiteral(
    " ACESSO NÃO PERMITIDO AO MODULO DEREC-VERIFIQUE O SEU MODELO DE ACESSO COM O SUPERVISOR DO SISTEMA");
// Shown when the workstation control is "S" and this computer has no row in VELDRANO_COMPUTADOR.
const QString kNoComputer = QStringLiteral(
    "Este Computador Não Foi Localizado ,Pelo Sistema ,Verifique Com o Supervisor Do Sistema O Acesso Deste "
    "PC,CADADSTRO NÃO LOCALIZADO");
const QString kNoConnection = QStringLiteral(
    "A Conexao Com o Banco de dados MYSQL , não foi aberta,INFORME AO SUPERVISOR DO SISTEMA VELDRANO 18");
// Common end of the three workstation refusals. The text put before it names what was not
// admitted: the user, the department or the sector.
const QString kRuleTail = QStringLiteral(
    " NÃO ESTA HABILITADO A USAR ESTE PC ,VERIFIQUE A SUA CONFIGURAÇÃO DE SEGURANÇA PARA PODER ACESSAR ESTE "
    "PC");

// Starts from a login that passes: MARIA exists with a known password, and the workstation and
// password-age controls are both off. A test then changes just the condition it is about, so a
// refusal can be traced to that change.
class LoginTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerSystemScreens(screens());  // the open-login screen the login hands over to
        // The code given to the new user is kept because the tests use it to find the user's rows
        // and to build codes that belong to somebody else, such as cus + 1 and cus + 100.
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        // The first setting is the workstation control and the second the password-age control;
        // "N" turns a control off.
        setSecurity(QStringLiteral("N"), QStringLiteral("N"));
    }
    // Counts rows of every user and state, so zero means that no access was written at all, not
    // merely that none is open.
    int accessRows() { return sqlLog.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_LOG")); }
    qint64 cus = 0;
};

TEST_F(LoginTest, SuccessfulLoginOpensTheMainWindowWithItsAccessRow) {
    // A row of another application and another computer: swept closed by the login.
    sqlLog(
        QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, DT_ABRE, HR_ABRE, SIT_REG) "
                       "VALUES (?, 3, 'OUTRO-PC', 'PRENOTA', '2024-05-09', '09:00:00', 'E')"),
        {cus});
    // The title and labels below are read before anything is typed, so their values come from
    // loading the screen. LBLcCUVEL is "0" here and takes the workstation's code when a login
    // passes the workstation step.
    ABERTURA_SENHA* login = newLogin();
    EXPECT_EQ(login->windowTitle(), QStringLiteral("ACESSO AO SISTEMA VELDRANO -SPED 18.0"));
    EXPECT_EQ(login->LBLSENHA->text(), QStringLiteral("INFORME A SENHA DO SUPERVISOR"));
    EXPECT_EQ(state().loginScreen.LBLCMS, QStringLiteral("12"));
    EXPECT_EQ(state().loginScreen.LBLcRSS, QStringLiteral("1"));
    EXPECT_EQ(state().loginScreen.LBLcCUVEL, QStringLiteral("0"));
    // The same number is expected in the PRC column of the error row that a failed update copy
    // leaves.
    EXPECT_EQ(login->LBLPRC, QStringLiteral("99712"));

    // Typed in lower case, with "," and "." in the password: the keys arrive as the login wants them.
    typeLogin(login, QStringLiteral("maria"), QStringLiteral("se,n.ha1"));
    // Both boxes are read before the click: the conversion has to happen as the keys arrive, not
    // later when OK reads the boxes. "se,n.ha1" has already become "SENHA1" here.
    EXPECT_EQ(login->TXTUSUARIO->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(login->TXTSENHA->text(), QStringLiteral("SENHA1"));
    clickOk(login);

    // An unexpected message means a refusal, so its text is printed with the failure to show which
    // check stopped the login.
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    ASSERT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
    EXPECT_FALSE(login->isVisible());
    // The cast gives null for a screen of another class, and the assertion stops the test before
    // the pointer is used.
    auto* main = qobject_cast<ABERTURA*>(lastModal());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("VELDRANO 18 - SPED --") + SmallCompany::name);
    EXPECT_NE(main->menuBar()->findChild<QAction*>(QStringLiteral("MNU_SAIR")), nullptr);
    EXPECT_EQ(state().CUS_LOGADO, cus);

    // The PRENOTA row inserted above belongs to the same user. Finding exactly one open row
    // therefore proves two things: the old row was closed and the new one was written. Without the
    // sweep there would be two.
    db::RecordSet open =
        sqlLog.rows(QStringLiteral("SELECT * FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"), {cus});
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.text(0, "TIPO_LOG"), QStringLiteral("VELDRANO"));
    EXPECT_EQ(open.integer(0, "CMS"), 12);
    EXPECT_EQ(open.text(0, "COMPUTADOR"), computer());
    EXPECT_EQ(open.text(0, "DT_ABRE"), QStringLiteral("2024-05-10"));
    // The main window has to carry the number of this very row, as it is the link between the
    // running program and its access record.
    EXPECT_EQ(open.text(0, "NR_LOG"), state().mainWindow.LBLNR_LOG);
    // The swept row is kept and marked "F" rather than deleted. Its closing date and time are
    // those of the tests' fixed clock, 2024-05-10 10:00:00, and not of the real day.
    EXPECT_EQ(sqlLog.number(QStringLiteral(
                  "SELECT COUNT(*) AS N FROM VELDRANO_LOG WHERE TIPO_LOG = 'PRENOTA' AND SIT_REG = 'F' "
                  "AND DT_FECHA = '2024-05-10' AND HR_FECHA = '10:00:00'")),
              1);
}

// What the program's sessions have sent so far, by the server's own counters of each kept
// connection: statements (Questions) and separate prepare steps (Com_stmt_prepare), less the
// statement that asks.
struct Sent {
    qint64 statements = 0;
    qint64 prepares = 0;
};
// Entries are keyed by the connection's address so that two looks can be paired: an address found
// in the second look but not in the first is a session opened in between.
std::map<const db::Connection*, Sent> sentSoFar() {
    std::map<const db::Connection*, Sent> out;
    for (const auto& c : db::keptConnections()) {
        const db::RecordSet rs = c->query(
            QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_stmt_prepare')"));
        // The first access creates the entry with both counters at zero, so a counter missing from
        // the answer stays zero.
        Sent& s = out[c.get()];
        // The conditional picks the field to assign to: the row named Questions goes to
        // statements, the other to prepares. The order in which the server returns the two rows
        // does not matter.
        for (int r = 0; r < rs.size(); ++r)
            (rs.text(r, QStringLiteral("Variable_name")) == QLatin1String("Questions") ? s.statements
                                                                                       : s.prepares) =
                rs.integer(r, QStringLiteral("Value"));
        s.statements -= 1;
    }
    return out;
}

// Puts a ceiling on the traffic of one login, with the controls off and then with both on. Both
// cases must end in the main window, otherwise an early refusal would pass as a cheap login.
TEST_F(LoginTest, ASuccessfulLoginSendsFewStatements) {
    struct Case {
        const char* name;
        QString ctrlPc;
        QString ctrlVs;
    } cases[] = {{"no controls", QStringLiteral("N"), QStringLiteral("N")},
                 {"workstation and password-age controls", QStringLiteral("S"), QStringLiteral("S")}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The first case ends with an open access of MARIA on this computer. Left there, it would
        // block the second login under the one-login rule.
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        setSecurity(k.ctrlPc, k.ctrlVs, 30);
        if (k.ctrlPc == QLatin1String("S")) {
            // With the workstation control on, this computer has to be registered. Use type 0 lets
            // the user in with no permission row, unlike types 1 to 3 in the refusal cases.
            testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
            addWorkstation(0);
        }
        // A program just started: no session is open until the login screen asks for one.
        db::closeAllConnections();
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        // Taken after the typing and right before the click, so what the loading of the screen
        // sent is left out of the count.
        const auto before = sentSoFar();
        clickOk(login);
        // value() gives an empty string when no screen was opened, so the comparison fails cleanly
        // instead of reading outside the list.
        ASSERT_EQ(shown().modalScreens.value(shown().modalScreens.size() - 1), QStringLiteral("ABERTURA"));
        EXPECT_EQ(openRows(cus), 1);

        // From the click to the loaded main window, connection set-up included. The asking
        // statement of the first look counted in the second; it was prepared before the click on
        // the sessions open then, and after it on the new ones.
        qint64 statements = 0, prepares = 0;
        int sessions = 0;
        // Example for a session already open: the first look reads 13 and stores 12. The click
        // sends 7 statements, so the second look reads 13 + 7 + 1 = 21 and stores 20. 20 - 12 is
        // 8, and taking off the first look's own statement leaves 7. A session opened by the click
        // has no earlier look, so its stored count is used as it is.
        for (const auto& [c, now] : sentSoFar()) {
            const auto was = before.find(c);
            if (was == before.end()) {
                ++sessions;
                statements += now.statements;
                prepares += now.prepares - 1;
            } else {
                statements += now.statements - was->second.statements - 1;
                prepares += now.prepares - was->second.prepares;
            }
        }
        std::printf("login (%s): %lld statements (and %lld separate prepare steps), %d new sessions\n",
                    k.name, static_cast<long long>(statements), static_cast<long long>(prepares), sessions);
        // The limit applies to the sum over all sessions, not to each one. The line printed above
        // shows the real figure, so a rise can be seen before it reaches the limit.
        EXPECT_LT(statements, 25);
        deletePending();
        interaction().reset();
    }
}

// Each case differs from a passing login in one respect and states the exact text expected. The
// checks after the click are shared: no main window, the login still on screen, the name kept and
// no access row written.
TEST_F(LoginTest, RefusalsShowTheirTextAndWriteNoAccessRow) {
    // The last argument withholds the module permission. JOSE logs in with his right password, so
    // his refusal can come only from the permission and not from the credentials.
    const int other = addUser(QStringLiteral("JOSE"), QStringLiteral("OUTRA"), QStringLiteral("N"));
    Q_UNUSED(other);
    // An empty message means that the refusal is expected to be silent. setup may be empty too;
    // when present it runs after the common reset, so it can override the settings made there.
    struct Case {
        const char* name;
        QString user;
        QString password;
        QString message;
        // False for the two empty-box refusals, where the boxes stay as typed. When true, the
        // focus and the user code left in the shared state are checked as well.
        bool passwordCleared;
        std::function<void()> setup;
    } cases[] = {
        {"empty name",
         {},
         QStringLiteral("SENHA1"),
         QStringLiteral("POR FAVOR INFORME O USUARIO DE ACESSO AO SISTEMA VELDRANO"),
         false,
         {}},
        {"empty password",
         QStringLiteral("MARIA"),
         {},
         QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO"),
         false,
         {}},
        {"wrong password", QStringLiteral("MARIA"), QStringLiteral("SENHA2"), kDenied, true, {}},
        {"unknown name", QStringLiteral("NINGUEM"), QStringLiteral("SENHA1"), kDenied, true, {}},
        {"no module permission", QStringLiteral("JOSE"), QStringLiteral("OUTRA"), kNoModule, true, {}},
        {"unregistered workstation", QStringLiteral("MARIA"), QStringLiteral("SENHA1"), kNoComputer, true,
         [this] { setSecurity(QStringLiteral("S"), QStringLiteral("N")); }},
        {"workstation of another user", QStringLiteral("MARIA"), QStringLiteral("SENHA1"),
         QStringLiteral("POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , -USUARIO-") + kRuleTail, true,
         [this] {
             // A workstation of use type 1 admits the users listed for it. The one listed here is
             // cus + 100, so MARIA meets a list that has somebody else on it.
             setSecurity(QStringLiteral("S"), QStringLiteral("N"));
             const int pc = addWorkstation(1);
             sql(QStringLiteral(
                     "INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_USUARIO (cCUVEL, CUS) VALUES (?, ?)"),
                 {pc, cus + 100});
         }},
        {"workstation of one user, none admitted",
         QStringLiteral("MARIA"),
         QStringLiteral("SENHA1"),
         {},
         true,
         [this] {
             // Use type 1 again, but this setup lists no user. The login is still refused, this
             // time without a message: the cleared password box is the sign the user gets.
             setSecurity(QStringLiteral("S"), QStringLiteral("N"));
             addWorkstation(1);
         }},
        {"workstation of another department", QStringLiteral("MARIA"), QStringLiteral("SENHA1"),
         QStringLiteral("POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , DEPTO DO USUARIO") + kRuleTail,
         true,
         [this] {
             // Use type 2 checks the user's department. The workstation admits department 5, which
             // this setup does not give to MARIA.
             setSecurity(QStringLiteral("S"), QStringLiteral("N"));
             const int pc = addWorkstation(2);
             sql(QStringLiteral(
                     "INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_DEPTO (cCUVEL, DOE) VALUES (?, 5)"),
                 {pc});
         }},
        {"workstation of another sector", QStringLiteral("MARIA"), QStringLiteral("SENHA1"),
         QStringLiteral("POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , SETOR DO USUARIO") + kRuleTail,
         true,
         [this] {
             // Use type 3 checks the user's sector. The workstation admits sector 9, as in
             // WorkstationRulesThatAdmit; there the user is tied to that sector first, here not.
             setSecurity(QStringLiteral("S"), QStringLiteral("N"));
             const int pc = addWorkstation(3);
             sql(QStringLiteral(
                     "INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR (cCUVEL, SETOR) VALUES (?, 9)"),
                 {pc});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown().reset();
        // Takes away the workstation registered by the case before; together with the settings on
        // the next line it gives every setup the same starting point.
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
        setSecurity(QStringLiteral("N"), QStringLiteral("N"));
        if (c.setup) c.setup();
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, c.user, c.password);
        clickOk(login);
        // The silent refusal is told apart from a successful login by the checks further down: no
        // modal screen, and the login still visible.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown().messages.empty());
        } else {
            // An assertion and not an expectation, because the lines below read the first message.
            ASSERT_EQ(shown().messages.size(), 1u);
            EXPECT_EQ(shown().messages[0].text, c.message);
            // The credentials refusal alone has a title and the exclamation icon; the other
            // messages of this table come with neither.
            const bool credentials = c.message == kDenied;
            EXPECT_EQ(shown().messages[0].title, credentials ? QStringLiteral("ATENÇÃO") : QString());
            EXPECT_EQ(shown().messages[0].icon, credentials ? Icon::Exclamation : Icon::None);
        }
        EXPECT_TRUE(shown().modalScreens.isEmpty());
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(login->TXTUSUARIO->text(), c.user);
        EXPECT_EQ(login->TXTSENHA->text(), c.passwordCleared ? QString() : c.password);
        // The focus returns to the emptied password box, so the user can type again at once.
        if (c.passwordCleared) {
            EXPECT_EQ(login->focusWidget(), login->TXTSENHA);
            // Shows how far the login got. Wrong credentials and a missing module permission leave
            // the user code at "0"; the workstation checks come after the user was accepted, so
            // their refusals leave MARIA's code there.
            EXPECT_EQ(state().loginScreen.LBLCUS,
                      c.message == kDenied || c.message == kNoModule ? "0" : QString::number(cus));
        }
        EXPECT_EQ(accessRows(), 0);
        // A refused login stays on screen, so it is removed here before the next case opens its
        // own.
        delete login;
    }
}

TEST_F(LoginTest, WorkstationRulesThatAdmit) {
    // Settings are compared as exact text: "s" skips the workstation step.
    setSecurity(QStringLiteral("s"), QStringLiteral("N"));
    // This test has registered no workstation yet. Had the step run, the login would have been
    // refused for an unknown computer, so reaching the main window proves that it was skipped.
    ABERTURA_SENHA* login = newLogin();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    clickOk(login);
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});

    // Use type 3 with the user's own sector, reached through the employee's party record.
    shown().reset();
    // Closes the access left open by the first login; the second would otherwise stop at the
    // one-login rule before the main window.
    FECHAR_LOG(QStringLiteral("VELDRANO"), cus);
    setSecurity(QStringLiteral("S"), QStringLiteral("N"));
    const int pc = addWorkstation(3);
    // Builds the chain that the login follows: the user points to party record 40, that record has
    // sector 9, and sector 9 belongs to department 5. The workstation admits sector 9, so the
    // login passes. LBLSETOR and LBLDOE, checked at the end, show that both links were followed.
    sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET IDtRS = 3, cRS = 40 WHERE CUS = ?"), {cus});
    sql(QStringLiteral("INSERT INTO SIS_RS_FUNCIONARIO_SETOR (cRS, SETOR) VALUES (40, 9)"));
    sql(
        QStringLiteral("INSERT INTO sis_rs_empresa_diretoria_depto_setor "
                       "(SETOR, DOE, NOME_SETOR) VALUES (9, 5, 'FISCAL')"));
    sql(QStringLiteral("INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR (cCUVEL, SETOR) VALUES (?, 9)"),
        {pc});
    login = newLogin();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    clickOk(login);
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
    EXPECT_EQ(login->LBLSETOR, QStringLiteral("9"));
    EXPECT_EQ(login->LBLDOE, QStringLiteral("5"));
    // The workstation's own code replaces the "0" set when the screen loads.
    EXPECT_EQ(state().loginScreen.LBLcCUVEL, QString::number(pc));
}

TEST_F(LoginTest, KeysOfTheLoginScreen) {
    ABERTURA_SENHA* login = newLogin();
    // Enter in an empty name box does nothing; Enter in the password box runs the login.
    QTest::keyClick(login->TXTUSUARIO, Qt::Key_Return);
    EXPECT_TRUE(shown().messages.empty());
    QTest::keyClicks(login->TXTUSUARIO, QStringLiteral("maria"));
    // The name is filled and the password is not, so the login started by Enter stops at its
    // second check. Its message proves that Enter really ran the login.
    QTest::keyClick(login->TXTSENHA, Qt::Key_Return);
    EXPECT_EQ(shown().messageTexts(),
              QStringList{QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO")});
    // The message above does not end the attempt: the same screen takes the password in lower case
    // and lets the user in.
    QTest::keyClicks(login->TXTSENHA, QStringLiteral("senha1"));
    QTest::keyClick(login->TXTSENHA, Qt::Key_Return);
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});

    ABERTURA_SENHA* again = newLogin();
    // A different caption is set first so that the click on LBLMSENHA has something visible to put
    // back.
    again->LBLMUSUARIO->setText(QStringLiteral("OUTRO"));
    QTest::mouseClick(again->LBLMSENHA, Qt::LeftButton);
    EXPECT_EQ(again->LBLMUSUARIO->text(), QStringLiteral("USUARIO"));
    // Ending the program shows up in these tests as a thrown ProgramEnded, which lets the test
    // process go on.
    EXPECT_THROW(QTest::mouseClick(again->BTCANCELAR, Qt::LeftButton), ProgramEnded);
}

TEST_F(LoginTest, ARecordBehindTheProgramIsBroughtUpToIt) {
    // One revision below the program's own 18.0.30. The login then raises the record and carries
    // on, in contrast to UpdateTest, where the record is ahead.
    setModuleVersion(18, 0, 29);
    ABERTURA_SENHA* login = newLogin();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    clickOk(login);
    // The message only informs: the main window is still expected right after it.
    EXPECT_EQ(shown().messageTexts(),
              QStringList{
                  QStringLiteral("SISTEMA FOI ATUALIZADO A SUA VERSAO NO BANCO DE DADOS - VELDRANO18 Versão "
                                 "Anterior >> 18.0.29 Nova Versao 18.0.30")});
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
    db::RecordSet record = sqlDoc.rows(QStringLiteral("SELECT * FROM veldrano18_modulo_atversao"));
    // The existing record is raised to the program's revision and stamped with the user and the
    // time; the separate history table gets one row for the same step.
    EXPECT_EQ(record.integer(0, "REV"), 30);
    EXPECT_EQ(record.integer(0, "CF_ATUA"), cus);
    EXPECT_EQ(record.text(0, "HR_ATUA"), QStringLiteral("10:00:00"));
    db::RecordSet history =
        sqlDoc.rows(QStringLiteral("SELECT * FROM veldrano18_modulo_atversao_atualizacao"));
    ASSERT_EQ(history.size(), 1);
    // Packs the three parts into one number to compare them at once: 18 * 10000 + 0 * 100 + 30 =
    // 180030.
    EXPECT_EQ(
        history.integer(0, "MAIOR") * 10000 + history.integer(0, "MENOR") * 100 + history.integer(0, "REV"),
        180030);
    EXPECT_EQ(history.text(0, "DT_ATUA"), QStringLiteral("2024-05-10"));
}

// A record ahead of the program stages the copy, records the workstation's update and ends; the
// login goes no further.
class UpdateTest : public LoginTest {
  protected:
    // Adds what an update needs to the passing login: a version record at 18.0.31, one revision
    // above the program, a registered workstation and a folder of source files.
    void SetUp() override {
        LoginTest::SetUp();
        setModuleVersion(18, 0, 31);
        // Both controls stay off, so the workstation is not needed to get in. It is here because
        // the update is recorded under its code.
        pc = addWorkstation(0);
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("fonte"));
        // Two files match *.exe and one does not, so a copy that ignored the pattern would show up
        // through leiame.txt.
        for (const char* name : {"veldrano18.exe", "ajuda.exe", "leiame.txt"}) {
            QFile f(dir.filePath(QStringLiteral("fonte/") + QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("nova versao");
        }
    }
    // Writes the record that tells how to update: the source pattern, the target folder and the
    // kind, which decides what is copied and from where.
    void setRecord(const QString& origem, const QString& destino, const QString& kind) {
        sql(QStringLiteral("INSERT INTO veldrano18_atversao (ORIGEM, DESTINO, TipoAT) VALUES (?, ?, ?)"),
            {origem, destino, kind});
    }
    // Checks what every update has in common, whatever its kind: the click ends the program, no
    // main window opens and no access row is written. The caller checks the files and the recorded
    // update afterwards.
    void loginEnds() {
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        EXPECT_THROW(clickOk(login), ProgramEnded);
        EXPECT_TRUE(shown().modalScreens.isEmpty());
        EXPECT_EQ(accessRows(), 0);
    }
    // Every condition is part of the expectation: a row with another user, date, state or version
    // is not counted. The revision sought is 31, that of the record, and not the program's 30.
    int stagedRows() {
        return sql.number(
            QStringLiteral(
                "SELECT COUNT(*) AS N FROM veldrano_computador_atversao WHERE cCUVEL = ? AND CMS = 12 "
                "AND MAIOR = 18 AND MENOR = 0 AND REV = 31 AND CF_ATUA = ? AND "
                "DT_ATUA = '2024-05-10' AND SIT_REG = 'E'"),
            {pc, cus});
    }
    // A folder of its own for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    int pc = 0;
};

TEST_F(UpdateTest, LocalKindCopiesTheRecordsSourceIntoItsFolder) {
    // Neither folder of this path exists yet, since SetUp makes just "fonte"; the copy has to
    // create them.
    const QString target = dir.filePath(QStringLiteral("destino/novo"));
    // The installation writes Windows separators.
    setRecord(QDir::toNativeSeparators(dir.filePath(QStringLiteral("fonte")))
                      .replace(QLatin1Char('/'), QLatin1Char('\\')) +
                  QStringLiteral("\\*.exe"),
              target, QStringLiteral("LOCAL"));
    loginEnds();
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_TRUE(shown().messages[0].text.startsWith(QStringLiteral("O Sistema Veldrano Tem Novidades")));
    // entryList sorts by name unless told otherwise, so the expected order is fixed. leiame.txt
    // must be absent, as the pattern asks for *.exe.
    EXPECT_EQ(QDir(target).entryList(QDir::Files),
              (QStringList{QStringLiteral("ajuda.exe"), QStringLiteral("veldrano18.exe")}));
    EXPECT_EQ(stagedRows(), 1);
}

TEST_F(UpdateTest, NetworkKindsCopyIntoTheStagingFolderOverwriting) {
    // The staging folder already holds a veldrano18.exe with other contents. A copy that skips
    // existing files would leave "velha" in it and fail the comparison at the end.
    const QString staging = dir.filePath(QStringLiteral("veldranexeNEW"));
    QDir().mkpath(staging);
    {
        // The inner block closes the file before the login starts, so the old contents are on disk
        // when the copy replaces them.
        QFile old(staging + QStringLiteral("/veldrano18.exe"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("velha");
    }
    // For this kind the source and the folder come from the installation file. The record below
    // leaves both empty, so the files could not have been found through it.
    writeInstallationFile(QStringLiteral("Atualiza = %1\r\nNovaVersao = %2\r\n")
                              .arg(dir.filePath(QStringLiteral("fonte/*.exe")), staging));
    setRecord({}, {}, QStringLiteral("REDE LOCAL"));
    loginEnds();
    QFile copied(staging + QStringLiteral("/veldrano18.exe"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("nova versao"));
    EXPECT_FALSE(QFile::exists(staging + QStringLiteral("/leiame.txt")));
    EXPECT_EQ(stagedRows(), 1);
}

TEST_F(UpdateTest, OtherKindsCopyNothingAndStillEnd) {
    // The kind is compared as exact text: "local" is not "LOCAL" and copies nothing, just like an
    // empty or a different kind.
    for (const char* kind : {"local", "", "FTP"}) {
        SCOPED_TRACE(kind);
        // Both tables are emptied in each round, so the update is driven by this round's record
        // and the single staged row was written by this round.
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("veldrano18_atversao"),
                                                       QStringLiteral("veldrano_computador_atversao")});
        shown().reset();
        // The source is valid and has matching files. That the target folder never appears is
        // therefore due to the kind alone.
        setRecord(dir.filePath(QStringLiteral("fonte/*.exe")), dir.filePath(QStringLiteral("nada")),
                  QString::fromLatin1(kind));
        loginEnds();
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("nada"))).exists());
        // The update is recorded for the workstation even though no file was copied.
        EXPECT_EQ(stagedRows(), 1);
    }
}

TEST_F(UpdateTest, ASourceThatMatchesNothingEndsThroughTheErrorPath) {
    // The source folder exists but holds no .zip file, so the pattern finds nothing to copy.
    setRecord(dir.filePath(QStringLiteral("fonte/*.zip")), dir.filePath(QStringLiteral("destino")),
              QStringLiteral("LOCAL"));
    loginEnds();
    // The failure comes before the step that records the update, so the workstation is not marked
    // as updated.
    EXPECT_EQ(stagedRows(), 0);
    // The error row carries the number that the login screen shows in LBLPRC.
    // EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName expects the same code for
    // CopiaArquivo.
    EXPECT_EQ(sqlDoc.number(QStringLiteral(
                  "SELECT COUNT(*) AS N FROM VELDRANO_ERRO WHERE COD_ERRO = 'Y468008' AND PRC = 99712")),
              1);
}

TEST_F(LoginTest, AnOpenAccessOnThisComputerLeadsToTheOpenLoginScreen) {
    // Opens an access for the same user, module and computer as the login that follows, which is
    // the combination the one-login rule blocks.
    ABRIR_LOG(cus, 12, computer());
    ABERTURA_SENHA* login = newLogin();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    clickOk(login);
    ASSERT_EQ(shown().messages.size(), 1u);
    // The text speaks of another computer, yet the name that follows is the one stored in the open
    // row, here this computer's own.
    EXPECT_TRUE(shown().messages[0].text.contains(
        QStringLiteral("VOCE JA ESTA LOGADO EM OUTRO COMPUTADOR->>>>> ") + computer()));
    EXPECT_TRUE(shown().modalScreens.isEmpty());
    // The open-login screen is modeless and takes the place of the login, which hides itself.
    EXPECT_EQ(shown().modelessScreens, QStringList{QStringLiteral("SIS_FRMRCFI_LOG")});
    EXPECT_FALSE(login->isVisible());
    // Still the row opened at the start: the blocked login neither closed it nor added one.
    EXPECT_EQ(openRows(cus), 1);
    // The screen has the user and module the login handed over, and its subjects for that module.
    SIS_FRMRCFI_LOG* open = nullptr;
    // The record of shown screens holds names, so the window itself is looked up among the
    // application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<SIS_FRMRCFI_LOG*>(w)) open = s;
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->LBLCUS, QString::number(cus));
    EXPECT_EQ(open->LBLCMS, QStringLiteral("12"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
}

// Calls the check directly, without the screen. One open row is varied in type, module and
// computer: a row blocks when all three match, and the computer's name is compared without regard
// to letter case.
TEST_F(LoginTest, TheOneLoginRuleBlocksOnlyThisProgramOnThisComputer) {
    struct Case {
        const char* name;
        const char* tipo;
        int cms;
        QString computer;  // empty: this computer
        bool blocks;
    } cases[] = {
        {"no open row", nullptr, 0, {}, false},
        {"this program on this computer", "VELDRANO", 12, {}, true},
        {"this program on this computer, its name in other letters", "VELDRANO", 12, QStringLiteral("*lower"),
         true},
        {"this program on another computer", "VELDRANO", 12, QStringLiteral("OUTRO-PC"), false},
        {"another application's type on this computer", "PRENOTA", 12, {}, false},
        {"another module on this computer", "VELDRANO", 3, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
        interaction().reset();
        QString where = k.computer.isEmpty() ? computer() : k.computer;
        // "*lower" is a marker and not a computer name. It is replaced by this computer's name in
        // the opposite case; if the name is already lower case, upper case is used, so the stored
        // text differs from the real one.
        if (where == QLatin1String("*lower"))
            where = computer().toLower() == computer() ? computer().toUpper() : computer().toLower();
        if (k.tipo)
            sqlLog(
                QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, DT_ABRE, HR_ABRE, "
                               "SIT_REG) VALUES (?, ?, ?, ?, '2024-05-09', '09:00:00', 'E')"),
                {cus, k.cms, where, QString::fromLatin1(k.tipo)});
        // A row of another user on this computer never blocks and stays open.
        sqlLog(QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, DT_ABRE, HR_ABRE, "
                              "SIT_REG) VALUES (?, 12, ?, 'VELDRANO', '2024-05-09', '09:00:00', 'E')"),
               {cus + 1, computer()});
        // True lets the login go on. When it is false the open row stays as it was and the message
        // names its computer.
        const bool passed = VERIFICAR_SESSAO(QStringLiteral("VELDRANO"), cus, computer(), 12);
        EXPECT_EQ(passed, !k.blocks);
        // A passing check closes the user's rows even when they belong to another computer, module
        // or application, the same rows that did not block it.
        EXPECT_EQ(openRows(cus), k.blocks ? 1 : 0) << "a passing login closes every open row of the user";
        EXPECT_EQ(openRows(cus + 1), 1);
        if (k.blocks) {
            ASSERT_EQ(shown().messages.size(), 1u);
            EXPECT_TRUE(shown().messages[0].text.contains(QStringLiteral("COMPUTADOR->>>>> ") + where));
        } else {
            EXPECT_TRUE(shown().messages.empty());
            // The case without a row has nothing to close. In the others the row is kept and
            // marked "F" with the fixed clock's date and time.
            if (k.tipo) {
                EXPECT_EQ(sqlLog.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_LOG WHERE CUS = ? AND "
                                                       "SIT_REG = 'F' AND DT_FECHA = '2024-05-10' AND "
                                                       "HR_FECHA = '10:00:00'"),
                                        {cus}),
                          1);
            }
        }
    }
}

// Walks the password's age across the end of a 30-day validity. With 3 days left nothing is asked;
// with 2 or 1 the user may change it now or go on; with 0 the change screen opens without a
// question; past the limit nothing opens and the user's status goes from 856 to 858.
TEST_F(LoginTest, PasswordAgeAgainstItsValidity) {
    struct Case {
        int age;
        Answer answer;
        QString question;
        QString opened;
        int status;
    } cases[] = {
        {27, Answer::Ok, {}, QStringLiteral("ABERTURA"), 856},
        {28, Answer::No,
         QStringLiteral("FALTA MENOS DE 2 DIAS PARA SUA SENHA VENCER ,DESEJA ATUALIZAR A SENHA AGORA  ?"),
         QStringLiteral("ABERTURA"), 856},
        {29, Answer::Yes,
         QStringLiteral("FALTA MENOS DE 1 DIAS PARA SUA SENHA VENCER ,DESEJA ATUALIZAR A SENHA AGORA  ?"),
         QStringLiteral("SIS_FRMATUALIZA_SENHA"), 856},
        {30, Answer::Ok, {}, QStringLiteral("SIS_FRMATUALIZA_SENHA"), 856},
        {31, Answer::Ok, {}, {}, 858},
    };
    // The last argument is the validity in days against which the ages in the table are measured.
    setSecurity(QStringLiteral("N"), QStringLiteral("S"), 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        shown().reset();
        state().OUTRO_FORM.clear();
        // The cases that reach the main window leave an access open, which would block the next
        // login.
        FECHAR_LOG(QStringLiteral("VELDRANO"), cus);
        sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET SPS = 856"));
        // Dates are counted back from the fixed clock: an age of 28 days gives 2024-04-12, which
        // leaves 30 - 28 = 2 days.
        sql(QStringLiteral("UPDATE SISINI_ACESSO SET DT_ATUA = ? WHERE CUS = ?"),
            {fixedNow().date().addDays(-c.age), cus});
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        shown().answers.push_back(c.answer);
        ABERTURA_SENHA* login = newLogin();
        typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        clickOk(login);
        EXPECT_EQ(state().DATA_SISTEMA, QStringLiteral("10/05/2024"));
        if (c.question.isEmpty()) {
            EXPECT_TRUE(shown().messages.empty());
        } else {
            ASSERT_EQ(shown().messages.size(), 1u);
            EXPECT_EQ(shown().messages[0].text, c.question);
            EXPECT_EQ(shown().messages[0].title, QStringLiteral("ATENÇÃO !"));
            EXPECT_EQ(shown().messages[0].buttons, Buttons::YesNo);
        }
        EXPECT_EQ(shown().modalScreens, c.opened.isEmpty() ? QStringList{} : QStringList{c.opened});
        // The login goes away when another screen takes over and stays when the password has
        // expired and nothing opens.
        EXPECT_EQ(login->isVisible(), c.opened.isEmpty());
        if (c.opened == QLatin1String("SIS_FRMATUALIZA_SENHA")) {
            // Both values tell the password screen that it was reached from a login and not opened
            // on its own.
            EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("ATUALIZAR SENHA"));
            EXPECT_EQ(state().ENTR_FORM, QStringLiteral("ATUALIZAR SENHA"));
        }
        EXPECT_EQ(sql.number(QStringLiteral("SELECT SPS AS N FROM SIS_SRS_USUARIO WHERE CUS = ?"), {cus}),
                  c.status);
        delete login;
    }
}

}  // namespace

namespace {

// A user code beyond 16 and 32 bits goes through the whole login whole: the account row holds it,
// the access row carries it, the exit closes that row, and the next login is not blocked by a row
// left open under a wrapped code.
TEST_F(LoginTest, AUserCodeBeyondSixteenBitsLogsInOutAndInAgain) {
    // 40000 does not fit a signed 16-bit number and would wrap to -25536; 3000000000 does not fit
    // a signed 32-bit one and would wrap to -1294967296. Each code is tried twice, because a row
    // left open by the first exit would show up in the second login.
    const std::vector<qint64> codes = {40000, 3000000000LL};
    for (const qint64 code : codes)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(round).toStdString());
            const QString name = QStringLiteral("U%1").arg(code);
            // Each code's rows alone: the rows of the code before are left closed.
            if (round == 0) sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
            // The user is created in the first round; the second logs in again with the same
            // account.
            if (round == 0)
                addUser(name, QStringLiteral("SENHA9"), QStringLiteral("S"), QStringLiteral("JOANA SOUZA"),
                        code);
            const qint64 big = code;
            shown().reset();
            ABERTURA_SENHA* login = newLogin();
            typeLogin(login, name, QStringLiteral("SENHA9"));
            clickOk(login);
            EXPECT_TRUE(shown().messages.empty())
                << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
            ASSERT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
            auto* main = qobject_cast<ABERTURA*>(lastModal());
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(state().mainWindow.LBLCUS, QString::number(code));
            EXPECT_EQ(state().mainWindow.LBLUSUARIO, QStringLiteral("JOANA SOUZA"));
            EXPECT_EQ(openRows(big), 1);
            // A row written under a wrapped code would be counted here, even though the check
            // above looks for the right one.
            EXPECT_EQ(
                sqlLog.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_LOG WHERE CUS <> ?"), {big}), 0);
            // The exit has to close the access row before it ends the program; the next line finds
            // none open.
            EXPECT_THROW(main->BtSair_Click(), ProgramEnded);
            EXPECT_EQ(openRows(big), 0);
            // The exit is a thrown exception here, so the main window is still alive with its
            // timers. They are stopped before the pending deletions are carried out.
            main->Timer1->stop();
            main->TIM_A->stop();
            deletePending();
        }
}

// The server stopped while the login screen waits: the connection kept since the screen loaded
// finds its session gone and cannot open another; the login says the connection did not open,
// with no error recorded and the program still running, and logs in once the server is back.
TEST_F(LoginTest, AServerStoppedUnderTheLoginGivesTheConnectionMessageAndItsReturnLetsTheUserIn) {
    ServerOutage server;
    // Emptied at the start so that the count of zero at the end covers both the outage and the
    // login after it.
    sqlDoc(QStringLiteral("DELETE FROM VELDRANO_ERRO"));
    ABERTURA_SENHA* login = newLogin();
    // Confirms that a session is open before the server goes away; without one the test would
    // exercise a first connection and not a lost one.
    ASSERT_TRUE(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).isOpen()) << "kept from the load";
    server.stop();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    EXPECT_NO_THROW(clickOk(login));
    EXPECT_EQ(shown().messageTexts(), QStringList{kNoConnection});
    EXPECT_TRUE(login->TXTSENHA->text().isEmpty());
    // No user was identified, so the code is "0", as after wrong credentials.
    EXPECT_EQ(state().loginScreen.LBLCUS, QStringLiteral("0"));
    EXPECT_TRUE(shown().modalScreens.isEmpty());

    server.start();
    shown().reset();
    // Only the password is typed again: the failed attempt emptied that box and left the name in
    // place.
    QTest::keyClicks(login->TXTSENHA, QStringLiteral("SENHA1"));
    EXPECT_NO_THROW(clickOk(login));
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO")), 0);
    if (auto* main = qobject_cast<ABERTURA*>(lastModal())) {
        main->Timer1->stop();
        main->TIM_A->stop();
    }
}

}  // namespace

// Every trapped procedure of the login, made to fail, is recorded under its own code and name.
TEST_F(UpdateTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    // Returns a function that runs a whole login against one update record of the given kind. The
    // kind leads to the procedure under test: "FTP" to ATUALIZAR_VERSAO_FTP, "LOCAL" to
    // CopiaArquivo, and the empty kind copies nothing and goes straight to recording the update.
    // The inner function keeps its own copy of kind, as it runs after this one has returned.
    const auto update = [&](const char* kind) {
        return [this, kind] {
            testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("veldrano18_atversao")});
            setRecord(dir.filePath(QStringLiteral("fonte/*.exe")), dir.filePath(QStringLiteral("copia")),
                      QString::fromLatin1(kind));
            ABERTURA_SENHA* login = newLogin();
            typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
            clickOk(login);
        };
    };
    // Wraps an action on a freshly opened login screen. The action is copied into the returned
    // function, which is run later, when the temporary passed in is gone.
    const auto onLogin = [&](auto act) { return [this, act] { act(newLogin()); }; };
    // An entry names the procedure, then the code and the name expected in the error record, then
    // the action that reaches it. The recorded name may differ in letter case, as in BtOK_Click
    // and BTOK_Click. Y468008 is shared by two procedures, so there the name alone tells them
    // apart. The first two fail while the screen loads, so opening it is enough.
    expectEveryRecorded({
        {{"Form_Load", "Y468000", "Form_Load"}, [this] { newLogin(); }},
        {{"IDENTIFICAR_FORMULARIO", "Y468001", "IDENTIFICAR_FORMULARIO"}, [this] { newLogin(); }},
        {{"BTCANCELAR_Click", "Y468002", "BtCancelar_Click"},
         onLogin([](ABERTURA_SENHA* l) { QTest::mouseClick(l->BTCANCELAR, Qt::LeftButton); })},
        {{"BtOK_Click", "Y468003", "BTOK_Click"},
         onLogin([](ABERTURA_SENHA* l) { QTest::mouseClick(l->BtOK, Qt::LeftButton); })},
        {{"LBLMSENHA_Click", "Y468004", "LBLMSENHA_Click"},
         onLogin([](ABERTURA_SENHA* l) { QTest::mouseClick(l->LBLMSENHA, Qt::LeftButton); })},
        {{"TXTSENHA_KeyPress", "Y468005", "TXTSENHA_KeyPress"},
         onLogin([](ABERTURA_SENHA* l) { QTest::keyClick(l->TXTSENHA, Qt::Key_Return); })},
        {{"TXTUSUARIO_KeyPress", "Y468006", "TXTUSUARIO_KeyPress"},
         onLogin([](ABERTURA_SENHA* l) { QTest::keyClick(l->TXTUSUARIO, Qt::Key_Return); })},
        {{"ATUALIZAR_VERSAO_FTP", "Y468008", "ATUALIZAR_VERSAO_FTP"}, update("FTP")},
        {{"CopiaArquivo", "Y468008", "CopiaArquivo"}, update("LOCAL")},
        {{"GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO", "Y468009", "GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO"},
         update("")},
    });
}

namespace {

// A column of another application's table that the program reads is missing: the login reads
// nothing of the catalogue and tells nothing of it; the main window opens as always (it does not
// read a referenced document's key), and the statement that reads the column meets it.
TEST_F(LoginTest, AMissingColumnOfAnotherApplicationIsNotLookedForAtLogin) {
    interaction().reset();
    sqlLog(QStringLiteral("DELETE FROM VELDRANO_LOG"));
    // MySQL commits a change of table structure at once and a rollback does not undo it, so the
    // test has to put the name back itself.
    sql(QStringLiteral("ALTER TABLE fiscal_arqlf_referencia RENAME COLUMN CHAVE TO CHAVE_fora"));
    ABERTURA_SENHA* login = newLogin();
    typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    EXPECT_NO_THROW(clickOk(login));
    // Restored before the results are checked. EXPECT_NO_THROW catches whatever the click throws,
    // so this line is reached even when the login fails.
    sql(QStringLiteral("ALTER TABLE fiscal_arqlf_referencia RENAME COLUMN CHAVE_fora TO CHAVE"));
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join('\n'));
    // A failure that was trapped and recorded without a message would show up here.
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_ERRO")), 0);
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
    EXPECT_EQ(openRows(cus), 1);
    deletePending();
}

}  // namespace
