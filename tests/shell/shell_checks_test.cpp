// The shell's data routines: version comparison, credential and workstation look-ups, and the
// workstation's own configuration.
#include <QCoreApplication>
#include <QLineEdit>
#include <QSysInfo>

#include "common/db/database.h"
#include "common/platform/workstation.h"
#include "common/shared_state.h"
#include "shell/access_checks.h"
#include "shell/login_screen.h"
#include "shell/shell_fixture.h"
#include "shell/version_check.h"

using namespace vel;
using namespace vel::test;

namespace {

// Tests here run after the shared fixture has emptied and reseeded the tables, so a test may
// change rows freely. What this class adds is a VELDRANO connection and a short way to read an
// outcome as a plain code.
class ShellChecksTest : public ShellTest {
  protected:
    // The handle is stored in the member before its connection is handed out, so the reference
    // does not hang on a temporary that ends with the statement. Each test that needs it calls
    // this once and keeps the reference.
    db::Connection& veldrano() {
        handle_ = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        return handle_.connection();
    }
    // The user code a check answers, 0 for a refusal.
    static qint64 codeOf(const Outcome<qint64>& o) { return o ? *o : 0; }
    db::Handle handle_;
};

// The major number must match before an update is answered: 18.0.30 against a recorded 17.9.99 is
// SIM, although the program is newer. Within the same major the minor decides before the revision,
// so 18.2.5 against 18.1.9 is ATUALIZAR even though 5 is below 9.
TEST_F(ShellChecksTest, VersionComparison) {
    struct Case {
        const char* program;
        std::optional<std::array<int, 3>> record;
        const char* answer;
    } cases[] = {
        {"18.0.30", std::array{18, 0, 29}, "ATUALIZAR"},
        {"18.0.30", std::array{18, 0, 31}, "SIM"},
        {"18.0.30", std::array{18, 1, 0}, "SIM"},
        {"18.2.5", std::array{18, 1, 9}, "ATUALIZAR"},
        {"18.0.30", std::array{17, 9, 99}, "SIM"},
        {"18.0.30", std::array{19, 0, 0}, "SIM"},
        {"18.0.30", std::array{18, 0, 30}, "ATUALIZADO-OK"},
        {"18.0.30", std::nullopt, "SIM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.answer);
        // The application version is process-wide and stays changed after the loop; the fixture's
        // SetUp puts 18.0.30 back for the next test.
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.program));
        // Both tables are emptied on every pass. Otherwise the update row left by the first case
        // would spoil the later counts, and the case without a record would still find the one
        // before it.
        testDb().truncate(QStringLiteral("VELDRANO_DOC"),
                          {QStringLiteral("veldrano18_modulo_atversao"),
                           QStringLiteral("veldrano18_modulo_atversao_atualizacao")});
        if (c.record) setModuleVersion((*c.record)[0], (*c.record)[1], (*c.record)[2]);
        shown().reset();
        const db::Handle doc = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
        // The 12 is the module code under which setModuleVersion writes its record.
        const VersionAnswer a = VERIFICAR_VERSAO(doc.connection(), 12, 5, programVersion());
        EXPECT_EQ(a.answer, QString::fromLatin1(c.answer));
        const bool updated = a.answer == QLatin1String("ATUALIZAR");
        // The notice travels in the answer and is not shown by the check, so the list of messages
        // stays empty even when an update is due.
        EXPECT_EQ(a.notice.isEmpty(), !updated);
        EXPECT_TRUE(shown().messages.empty());
        EXPECT_EQ(
            sqlDoc.number(QStringLiteral("SELECT COUNT(*) AS N FROM veldrano18_modulo_atversao_atualizacao")),
            updated ? 1 : 0);
        // The recorded version comes back unpadded, as in 18.0.29. The case without a record makes
        // no claim about this field.
        if (c.record) {
            EXPECT_EQ(a.recorded.text(),
                      QStringLiteral("%1.%2.%3").arg((*c.record)[0]).arg((*c.record)[1]).arg((*c.record)[2]));
        }
    }
}

// The steps build on each other: the account updates have no WHERE clause, and each look-up reads
// what the update before it left. Moving a step changes what the following ones expect.
TEST_F(ShellChecksTest, CredentialLookUps) {
    const qint64 cus = addUser(QStringLiteral("ANA"), QStringLiteral("XYZ"));
    db::Connection& c = veldrano();
    // A password typed with blanks around it is the same password.
    EXPECT_EQ(codeOf(VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral(" XYZ "), 12)), cus);
    // A stored password that is missing, or kept in a reversible form, admits nobody.
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET ACESSO = NULL"));
    EXPECT_EQ(codeOf(VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral("XYZ"), 12)), 0);
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET ACESSO = 'XYZ'"));
    // The column now holds exactly the text typed and is still refused, because an account is
    // valid only with the hash that addUser stores.
    EXPECT_EQ(codeOf(VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral("XYZ"), 12)), 0);

    const QDate working(2024, 5, 10);
    // The stored date wins over the working date; addUser writes 1 May, so the two cannot be
    // confused.
    EXPECT_EQ(OBTER_DATA_SENHA(c, cus, working), QDate(2024, 5, 1));
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET DT_ATUA = NULL, NA_SHA = NULL"));
    // An account without a date answers the working date passed in, while the code without an
    // account below answers nothing at all.
    EXPECT_EQ(OBTER_DATA_SENHA(c, cus, working), working);
    EXPECT_EQ(OBTER_DATA_SENHA(c, cus + 1, working), std::nullopt);
    EXPECT_EQ(OBTER_NIVEL_ACESSO(c, cus), 0);
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET NA_SHA = 3"));
    EXPECT_EQ(OBTER_NIVEL_ACESSO(c, cus), 3);

    // Sector of an employee only, and the sector's department; codes beyond 16 bits stay whole.
    sql(QStringLiteral("INSERT INTO SIS_RS_FUNCIONARIO_SETOR (cRS, SETOR) VALUES (40, 40009)"));
    // Sector 8 exists with a null department and sector 7 has no row; both must answer 0. In a
    // signed 16-bit field 40009 would turn into -25527.
    sql(QStringLiteral(
        "INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, DOE) VALUES (40009, 40005), (8, NULL)"));
    sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET cRS = 40, IDtRS = 4 WHERE CUS = ?"), {cus});
    // The sector row for 40 is already there, so the 0 comes from IDtRS being 4; with 3 the same
    // row is found.
    EXPECT_EQ(OBTER_SETOR_USUARIO(c, cus), 0);
    sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET IDtRS = 3 WHERE CUS = ?"), {cus});
    EXPECT_EQ(OBTER_SETOR_USUARIO(c, cus), 40009);
    EXPECT_EQ(OBTER_DEPARTAMENTO(c, 40009), 40005);
    EXPECT_EQ(OBTER_DEPARTAMENTO(c, 8), 0);
    EXPECT_EQ(OBTER_DEPARTAMENTO(c, 7), 0);
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ShellChecksTest, RefusalsAreAnsweredNotShown) {
    // The 'N' withholds the module permission while the password is good, so one account can
    // produce both refusals.
    addUser(QStringLiteral("ANA"), QStringLiteral("XYZ"), QStringLiteral("N"));
    db::Connection& c = veldrano();
    // Password and permission both fail here, and the password's refusal is the one answered.
    const Outcome<qint64> denied = VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral("ERRADA"), 12);
    // Reading the refusal makes sense only on a failed outcome, so the test stops here if access
    // was granted.
    ASSERT_FALSE(denied);
    EXPECT_EQ(denied.refusal(),
              (Refusal{QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE COM O SUPERVISOR O SEU ACESSO.  !"),
                       QStringLiteral("ATENÇÃO"), Icon::Exclamation}));
    const Outcome<qint64> module = VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral("XYZ"), 12);
    ASSERT_FALSE(module);
    EXPECT_TRUE(module.refusal().message.startsWith(QStringLiteral(" ACESSO NÃO PERMITIDO AO MODULO DEREC")));
    // The password screen's process asks no module permission.
    EXPECT_TRUE(VALIDAR_ACESSO(c, QStringLiteral("ANA"), QStringLiteral("XYZ"), 2033));
    // A Check reads the other way round from an Outcome: it holds a value when there is something
    // to refuse and is empty when all is well.
    const Check empty = credentialsTyped(QStringLiteral("ANA"), QString());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->message, QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO"));
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ShellChecksTest, ADatabaseThatCannotBeReachedIsSaidAtTheLogin) {
    addUser(QStringLiteral("ANA"), QStringLiteral("XYZ"));
    ABERTURA_SENHA* login = newLogin();
    // The settings are spoiled only after the user is stored and the screen is open, so the
    // failure comes up at the click on OK. TearDown restores the file.
    testDb().writeConfigFile(
        QStringLiteral("VELDRANO18.INI"),
        QStringLiteral("Servidor = 127.0.0.1:1\r\nBanco = nada\r\nusuario=ninguem\r\nSenha = segredo\r\n"));
    typeLogin(login, QStringLiteral("ANA"), QStringLiteral("XYZ"));
    clickOk(login);
    EXPECT_EQ(shown().messageTexts(),
              QStringList{QStringLiteral("A Conexao Com o Banco de dados MYSQL , não foi "
                                         "aberta,INFORME AO SUPERVISOR DO SISTEMA VELDRANO 18")});
    EXPECT_EQ(state().loginScreen.LBLCUS, QStringLiteral("0"));
    EXPECT_TRUE(login->TXTSENHA->text().isEmpty());
    EXPECT_TRUE(shown().modalScreens.isEmpty());
}

// An empty Check means the workstation admits the user, so EXPECT_FALSE stands for access granted.
TEST_F(ShellChecksTest, WorkstationUseTypesThatAdmitEveryone) {
    db::Connection& c = veldrano();
    for (int type : {0, 4, 9}) {
        // addWorkstation registers the same computer name each time, so the previous row must go
        // before the next type is tried.
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
        const qint64 pc = addWorkstation(type);
        EXPECT_FALSE(VALIDAR_ACESSO_COMPUTADOR(c, 1, pc, 0, 0)) << type;
    }
    // Use type 2 for a user who is no employee (sector and department 0).
    testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
    const qint64 pc = addWorkstation(2);
    // Only department 40005 is admitted. The last case asks for 105541, which has the same low 16
    // bits.
    sql(QStringLiteral("INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_DEPTO (cCUVEL, DOE) VALUES (?, 40005)"),
        {pc});
    const Check refused = VALIDAR_ACESSO_COMPUTADOR(c, 1, pc, 0, 0);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->message.contains(QStringLiteral("DEPTO DO USUARIO")))
        << qPrintable(refused->message);
    EXPECT_FALSE(VALIDAR_ACESSO_COMPUTADOR(c, 1, pc, 0, 40005));
    // A department code that a 16-bit field would wrap to the admitted one is another department.
    EXPECT_TRUE(VALIDAR_ACESSO_COMPUTADOR(c, 1, pc, 0, 40005 + 65536));
}

TEST_F(ShellChecksTest, TheFtpKindReadsTheAccountAndFetchesNothing) {
    confvel(
        QStringLiteral("INSERT INTO confvel_arquivo_acesso (cRSS, DOMINIO, USUARIO, LOCAL_VERSAO, "
                       "LOCAL_ARQATUA, SIT_REG) VALUES (1, 'ftp.exemplo', 'conta', '/v', '/a', 'E')"));
    const db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    const std::optional<FtpAccount> account =
        ATUALIZAR_VERSAO_FTP(c.connection(), SmallCompany::installation);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->DOMINIO, QStringLiteral("ftp.exemplo"));
    EXPECT_EQ(account->LOCAL_ARQATUA, QStringLiteral("/a"));
    // The only account row belongs to installation 1, so another installation gets an empty
    // answer.
    EXPECT_FALSE(ATUALIZAR_VERSAO_FTP(c.connection(), 2));
}

TEST_F(ShellChecksTest, TheWorkstationsOwnConfiguration) {
    writeInstallationFile();
    QString host = QSysInfo::machineHostName();
    // Only a dot after the first character cuts the name: "pc7.rede" gives "pc7". Without a dot
    // indexOf answers -1 and the whole name is kept.
    host = host.left(host.indexOf(QLatin1Char('.')) > 0 ? host.indexOf(QLatin1Char('.')) : host.size());
    EXPECT_EQ(platform::computerName(), host.toUpper().left(15));
    EXPECT_EQ(platform::installationCode(), 1);

    // The file is replaced while the process runs, and the new values must be seen without a
    // restart. The configured name is upper-cased and cut to 15 characters like the host's, which
    // leaves the trailing hyphen.
    writeInstallationFile(
        QStringLiteral("computador = estacao-fiscal-numero-dois\r\nAtualiza = /srv/novos/*.exe\r\n"));
    EXPECT_EQ(platform::computerName(), QStringLiteral("ESTACAO-FISCAL-"));
    EXPECT_EQ(platform::updateSourcePattern(), QStringLiteral("/srv/novos/*.exe"));
    EXPECT_TRUE(platform::updateStagingFolder().endsWith(QStringLiteral("veldranexeNEW")));
}

}  // namespace
