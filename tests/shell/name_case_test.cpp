// The program on a server that compares table names with regard to case (lower_case_table_names
// 0): the login says so in the user's words and the program ends without claiming a register row
// it could not write; the administrator's command names it and exits 1.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "common/db/connection.h"
#include "common/db/database.h"
#include "common/password.h"
#include "shell/login_screen.h"
#include "shell/shell_fixture.h"
#include "support/source_tree.h"

using namespace vel;
using namespace vel::test;

namespace {

// A private server of its own, started with lower_case_table_names=0 by the scripts' own command.
struct CaseServer {
    // The process id keeps test processes running at the same time from sharing one server.
    QString name = QStringLiteral("case0-%1").arg(QCoreApplication::applicationPid());
    QString port, user, password;
    // Becomes true only once a port has been read; the destructor relies on it to know whether
    // there is anything to stop.
    bool started = false;

    // Runs the script with the command and this server's name, waits up to two minutes and returns
    // its trimmed output. For start, that output is the path of the settings file.
    QString run(const QString& command) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELDRANO_DB_LOWER_CASE"), QStringLiteral("0"));
        env.insert(QStringLiteral("VELDRANO_DB_BUFFER_POOL"), QStringLiteral("32M"));
        env.insert(QStringLiteral("VELDRANO_DB_LOG_FILE"), QStringLiteral("16M"));
        p.setProcessEnvironment(env);
        p.start(sourcePath(QStringLiteral("scripts/dbserver")), {command, name});
        p.waitForFinished(120000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    void start() {
        const QString envFile = run(QStringLiteral("start"));
        QFile f(envFile);
        // Without a readable file started stays false, and the test's assertion on it ends the
        // test.
        if (!f.open(QIODevice::ReadOnly)) return;
        folder = QFileInfo(envFile).absolutePath();
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // The key ends at the first equals sign and the value is all that follows, so a
            // password may contain the sign itself: APP_PASSWORD=a=b gives a=b.
            const QString key = line.section(QLatin1Char('='), 0, 0),
                          value = line.section(QLatin1Char('='), 1);
            if (key == QLatin1String("PORT")) port = value;
            if (key == QLatin1String("APP_USER")) user = value;
            if (key == QLatin1String("APP_PASSWORD")) password = value;
        }
        started = !port.isEmpty();
    }
    // Also runs when an assertion leaves the test early. The server is stopped before its folder
    // is removed, since it would otherwise still be using the files.
    ~CaseServer() {
        if (!started) return;
        run(QStringLiteral("stop"));
        QDir(folder).removeRecursively();
    }
    // The directory of the settings file, deleted whole at the end.
    QString folder;
};

class NameCaseTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        setSecurity(QStringLiteral("N"), QStringLiteral("N"));
    }
    void TearDown() override {
        // The files go back before the connections are closed, so that whatever connects later
        // finds the usual settings again.
        testDb().restoreConfigFiles();
        db::closeAllConnections();
        ShellTest::TearDown();
    }
    qint64 cus = 0;
};

TEST_F(NameCaseTest, TheLoginAndTheCommandNameTheServersSetting) {
    CaseServer server;
    server.start();
    ASSERT_TRUE(server.started);
    const QString address = QStringLiteral("127.0.0.1:") + server.port;
    {
        // Connects without naming a database, because the one the program will be pointed at is
        // only created by the next statement.
        db::Connection root(db::ConnectionSettings{address, QString(), server.user, server.password});
        root.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS veldrano_case0"));
    }
    // Points the program at the private server. The password is written in its encoded form, as
    // CODIFICAR_SENHA returns it.
    testDb().writeConfigFile(
        QStringLiteral("VELDRANO18.INI"),
        QStringLiteral("[VELDRANO]\r\nServidor = %1\r\nBanco = veldrano_case0\r\nusuario=%2\r\n"
                       "Senha = %3\r\n")
            .arg(address, server.user, CODIFICAR_SENHA(server.password)));
    // SetUp has already used the database, so open connections are dropped here; otherwise the
    // login could go on with one to the usual server.
    db::closeAllConnections();
    // The later check compares with this count and not with zero, so rows already in the register
    // do no harm.
    const qint64 before = sqlDoc.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_ERRO"));

    // The login screen reads the workstation's record as it loads: whichever statement first meets
    // the server, the user reads why.
    EXPECT_THROW(
        {
            ABERTURA_SENHA* login = newLogin();
            typeLogin(login, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
            clickOk(login);
        },
        ProgramEnded);
    // One message and no more; the assertion also guards the access to element 0 below.
    ASSERT_EQ(shown().messages.size(), 1u) << qPrintable(shown().messageTexts().join('\n'));
    const QString said = shown().messages[0].text;
    for (const QString& named : {QStringLiteral("O SERVIDOR DE BANCO DE DADOS %1").arg(address),
                                 QStringLiteral("lower_case_table_names = 0"),
                                 QStringLiteral("O ADMINISTRADOR DO BANCO DE DADOS DEVE MUDAR")})
        EXPECT_TRUE(said.contains(named)) << qPrintable(named) << "\n" << qPrintable(said);
    // This ending must not look like a logged system error, and the unchanged register count
    // confirms that no row was written.
    EXPECT_FALSE(said.contains(QStringLiteral("ERRO DE SISTEMA")));
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_ERRO")), before);
    // It ends before the login reaches the access rows: none of the user's is left open.
    EXPECT_EQ(openRows(cus), 0);

    QProcess command;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Gives the command the configuration directory of the test, so it reads the same INI file as
    // the login did.
    env.insert(QStringLiteral("VELDRANO_CONFIG_DIR"), testDb().configDir());
    command.setProcessEnvironment(env);
    command.start(QStringLiteral(VELDRANO_INSTALL_COMMAND), {QStringLiteral("--verificar")});
    // The exit code means something only once the process has finished, so a timeout ends the test
    // here.
    ASSERT_TRUE(command.waitForFinished(120000));
    const QString listed = QString::fromLocal8Bit(command.readAllStandardOutput());
    EXPECT_EQ(command.exitCode(), 1) << qPrintable(listed);
    EXPECT_TRUE(
        listed.contains(QStringLiteral("VELDRANO (veldrano_case0): FALTA O SERVIDOR DE BANCO DE DADOS")))
        << qPrintable(listed);
    EXPECT_TRUE(listed.contains(QStringLiteral("lower_case_table_names = 0"))) << qPrintable(listed);
}

}  // namespace
