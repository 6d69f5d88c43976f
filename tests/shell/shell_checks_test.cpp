// The shell's data routines: version comparison, credential and workstation look-ups, and the
// workstation's own configuration.
#include <QCoreApplication>
#include <QSysInfo>

#include "common/platform/workstation.h"
#include "common/shared_state.h"
#include "shell/access_checks.h"
#include "shell/shell_fixture.h"
#include "shell/version_check.h"

using namespace vel;
using namespace vel::test;

namespace {

using ShellChecksTest = ShellTest;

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
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.program));
        testDb().truncate(QStringLiteral("VELDRANO_DOC"),
                          {QStringLiteral("veldrano18_modulo_atversao"),
                           QStringLiteral("veldrano18_modulo_atversao_atualizacao")});
        if (c.record) setModuleVersion((*c.record)[0], (*c.record)[1], (*c.record)[2]);
        shown().reset();
        const VersionAnswer a = VERIFICAR_VERSAO(QStringLiteral("12"), 5);
        EXPECT_EQ(a.answer, QString::fromLatin1(c.answer));
        const bool updated = a.answer == QLatin1String("ATUALIZAR");
        EXPECT_EQ(shown().messages.size(), updated ? 1u : 0u);
        EXPECT_EQ(count(QStringLiteral("VELDRANO_DOC"),
                        QStringLiteral("SELECT COUNT(*) AS N FROM veldrano18_modulo_atversao_atualizacao")),
                  updated ? 1 : 0);
        if (c.record) {
            EXPECT_EQ(a.recorded.text(),
                      QStringLiteral("%1.%2.%3").arg((*c.record)[0]).arg((*c.record)[1]).arg((*c.record)[2]));
        }
    }
}

TEST_F(ShellChecksTest, CredentialLookUps) {
    const int cus = addUser(QStringLiteral("ANA"), QStringLiteral("XYZ"));
    // A password typed with blanks around it is the same password.
    EXPECT_EQ(VALIDAR_ACESSO(QStringLiteral("ANA"), QStringLiteral(" XYZ "), 12), cus);
    // A stored password that is missing, or kept in a reversible form, admits nobody.
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("UPDATE SISINI_ACESSO SET ACESSO = NULL"));
    EXPECT_EQ(VALIDAR_ACESSO(QStringLiteral("ANA"), QStringLiteral("XYZ"), 12), 0);
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("UPDATE SISINI_ACESSO SET ACESSO = 'XYZ'"));
    EXPECT_EQ(VALIDAR_ACESSO(QStringLiteral("ANA"), QStringLiteral("XYZ"), 12), 0);

    state().DATA_SISTEMA = QStringLiteral("10/05/2024");
    EXPECT_EQ(OBTER_DATA_SENHA(cus), QStringLiteral("01/05/2024"));
    testDb().exec(QStringLiteral("VELDRANO"),
                  QStringLiteral("UPDATE SISINI_ACESSO SET DT_ATUA = NULL, NA_SHA = NULL"));
    EXPECT_EQ(OBTER_DATA_SENHA(cus), QStringLiteral("10/05/2024"));
    EXPECT_EQ(OBTER_DATA_SENHA(cus + 1), QString());
    EXPECT_EQ(OBTER_NIVEL_ACESSO(cus), 0);
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("UPDATE SISINI_ACESSO SET NA_SHA = 3"));
    EXPECT_EQ(OBTER_NIVEL_ACESSO(cus), 3);

    // Sector of an employee only, and the sector's department.
    TestDatabases& t = testDb();
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral("INSERT INTO SIS_RS_FUNCIONARIO_SETOR (cRS, SETOR) VALUES (40, 9)"));
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral(
               "INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, DOE) VALUES (9, 5), (8, NULL)"));
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral("UPDATE SIS_SRS_USUARIO SET cRS = 40, IDtRS = 4 WHERE CUS = ?"), {cus});
    EXPECT_EQ(OBTER_SETOR_USUARIO(cus), 0);
    t.exec(QStringLiteral("VELDRANO"), QStringLiteral("UPDATE SIS_SRS_USUARIO SET IDtRS = 3 WHERE CUS = ?"),
           {cus});
    EXPECT_EQ(OBTER_SETOR_USUARIO(cus), 9);
    EXPECT_EQ(OBTER_DEPARTAMENTO(9), 5);
    EXPECT_EQ(OBTER_DEPARTAMENTO(8), 0);
    EXPECT_EQ(OBTER_DEPARTAMENTO(7), 0);
}

TEST_F(ShellChecksTest, ADatabaseThatCannotBeReachedIsSaidWithoutItsSettings) {
    addUser(QStringLiteral("ANA"), QStringLiteral("XYZ"));
    testDb().writeConfigFile(
        QStringLiteral("VELDRANO18.INI"),
        QStringLiteral("Servidor = 127.0.0.1:1\r\nBanco = nada\r\nusuario=ninguem\r\nSenha = segredo\r\n"));
    const QString message = QStringLiteral(
        "A Conexao Com o Banco de dados MYSQL , não foi aberta,INFORME AO SUPERVISOR DO SISTEMA VELDRANO 18");
    EXPECT_EQ(VALIDAR_ACESSO(QStringLiteral("ANA"), QStringLiteral("XYZ"), 12), 0);
    EXPECT_EQ(OBTER_DATA_SENHA(1), QString());
    EXPECT_EQ(shown().messageTexts(), (QStringList{message, message}));
}

TEST_F(ShellChecksTest, WorkstationUseTypesThatAdmitEveryone) {
    for (int type : {0, 4, 9}) {
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
        const int pc = addWorkstation(type);
        EXPECT_TRUE(VALIDAR_ACESSO_COMPUTADOR(1, pc, 0, 0)) << type;
    }
    // Use type 2 for a user who is no employee (sector and department 0).
    testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_COMPUTADOR")});
    const int pc = addWorkstation(2);
    testDb().exec(
        QStringLiteral("VELDRANO"),
        QStringLiteral("INSERT INTO VELDRANO_COMPUTADOR_PERMISSAO_DEPTO (cCUVEL, DOE) VALUES (?, 5)"), {pc});
    EXPECT_FALSE(VALIDAR_ACESSO_COMPUTADOR(1, pc, 0, 0));
    EXPECT_TRUE(VALIDAR_ACESSO_COMPUTADOR(1, pc, 0, 5));
    EXPECT_EQ(shown().messages.size(), 1u);
}

TEST_F(ShellChecksTest, TheWorkstationsOwnConfiguration) {
    writeInstallationFile();
    QString host = QSysInfo::machineHostName();
    host = host.left(host.indexOf(QLatin1Char('.')) > 0 ? host.indexOf(QLatin1Char('.')) : host.size());
    EXPECT_EQ(platform::computerName(), host.toUpper().left(15));
    EXPECT_EQ(platform::installationCode(), 1);

    writeInstallationFile(
        QStringLiteral("computador = estacao-fiscal-numero-dois\r\nAtualiza = /srv/novos/*.exe\r\n"));
    EXPECT_EQ(platform::computerName(), QStringLiteral("ESTACAO-FISCAL-"));
    EXPECT_EQ(platform::updateSourcePattern(), QStringLiteral("/srv/novos/*.exe"));
    EXPECT_TRUE(platform::updateStagingFolder().endsWith(QStringLiteral("veldranexeNEW")));
}

}  // namespace
