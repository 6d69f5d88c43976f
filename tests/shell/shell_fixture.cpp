#include "shell/shell_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/db/database.h"
#include "common/lookups.h"
#include "common/password.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "shell/login_screen.h"
#include "shell/shell_screens.h"
#include "shell/stand_in_screen.h"
#include "shell/version_check.h"

namespace vel::test {

namespace {

void registerScreensOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    registerStandInScreens(screens());
    registerShellScreens(screens());
}

const QStringList kVeldrano = {
    QStringLiteral("SISINI_ACESSO"),
    QStringLiteral("SIS_SRS_USUARIO"),
    QStringLiteral("VELDRANO_COMPUTADOR"),
    QStringLiteral("VELDRANO_COMPUTADOR_PERMISSAO_USUARIO"),
    QStringLiteral("VELDRANO_COMPUTADOR_PERMISSAO_DEPTO"),
    QStringLiteral("VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR"),
    QStringLiteral("SIS_RS_FUNCIONARIO_SETOR"),
    QStringLiteral("sis_rs_empresa_diretoria_depto_setor"),
    QStringLiteral("veldrano18_atversao"),
    QStringLiteral("veldrano_computador_atversao"),
    QStringLiteral("VELDRANO_INFOSISTEMA"),
    QStringLiteral("VELDRANO_REGCLI"),
    QStringLiteral("SIS_RS_EMPRESA"),
    QStringLiteral("ZTR_PAIS"),
    QStringLiteral("ZTR_MOEDA"),
    QStringLiteral("ZTR_IDIOMA"),
    QStringLiteral("VELDRANO_RCFI"),
};
const QStringList kDoc = {
    QStringLiteral("veldrano18_modulo_atversao"),
    QStringLiteral("veldrano18_modulo_atversao_atualizacao"),
    QStringLiteral("VELDRANO_ERRO"),
    QStringLiteral("VELDRANO_ERRO_RELDETALHE"),
    QStringLiteral("veldrano_doc_ast_procedimento"),
    QStringLiteral("veldrano_doc_pse_processo"),
    QStringLiteral("veldrano_doc_ast"),
    QStringLiteral("veldrano_doc_ast_topico"),
    QStringLiteral("veldrano18_modulo_ast"),
};

}  // namespace

QString ShellTest::computer() {
    return OBTER_NOME_COMPUTADOR();
}

void ShellTest::SetUp() {
    TestDatabases& t = testDb();
    state() = SharedState{};
    interaction().reset();
    setClock([] { return fixedNow(); });
    QCoreApplication::setApplicationVersion(QStringLiteral("18.0.30"));
    registerScreensOnce();
    writeInstallationFile();

    t.truncate(QStringLiteral("VELDRANO"), kVeldrano);
    t.truncate(QStringLiteral("VELDRANO_LOG"), {QStringLiteral("VELDRANO_LOG")});
    t.truncate(QStringLiteral("VELDRANO_DOC"), kDoc);
    t.truncate(QStringLiteral("CONFVEL"),
               {QStringLiteral("CONFVEL_SEGURANCA"), QStringLiteral("CONFVEL_GERAL"),
                QStringLiteral("confvel_arquivo_acesso")});

    const QString v = QStringLiteral("VELDRANO");
    t.exec(v, QStringLiteral("INSERT INTO ZTR_PAIS (cPAIS, PAIS) VALUES (1058, 'BRASIL')"));
    t.exec(v, QStringLiteral("INSERT INTO ZTR_MOEDA (cMOEDA, MOEDA) VALUES (1, 'REAL')"));
    t.exec(v, QStringLiteral("INSERT INTO ZTR_IDIOMA (cIDIOMA, IDIOMA) VALUES (1, 'PORTUGUES')"));
    t.exec(v,
           QStringLiteral("INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, RAZAO_SOCIAL, CNPJ, IE, CCM, CNAE) "
                          "VALUES (7, 10, ?, '11.222.333/0001-81', '110.042.490.114', '1234567', '4649499')"),
           {QString::fromLatin1(company())});
    t.exec(v,
           QStringLiteral("INSERT INTO VELDRANO_REGCLI (cRSS, EMPRESA, SUPERVISOR, cPAIS, cMO, cIDIOMA) "
                          "VALUES (1, ?, 'SUPERVISOR', 1058, 1, 1)"),
           {QString::fromLatin1(company())});
    t.exec(v, QStringLiteral("INSERT INTO VELDRANO_INFOSISTEMA (cRSS, CE, MS, REDE, SIT_MESGER) "
                             "VALUES (1, 7, 'S', NULL, 'N')"));
    setModuleVersion(18, 0, 30);

    const QString d = QStringLiteral("VELDRANO_DOC");
    t.exec(d, QStringLiteral(
                  "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES "
                  "(6910, 691, 'INFORMAÇOES DO SISTEMA', 2, 20), (4820, 482, 'CADASTRO DE SENHA', 2, 20), "
                  "(4830, 483, 'LIBERAÇÃO DE LOG ABERTO', 2, 20), (4210, 421, 'SPED CONTRIBUIÇOES', 1, 10), "
                  "(4220, 422, 'SPED ECD', 1, 10), (4180, 418, 'SPED ECF', 1, 10), "
                  "(4200, 420, 'SPED ESOCIAL', 1, 10), (5860, 586, 'SPED REINF', 1, 10)"));
    t.exec(d, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                             "(2033, 'ATUALIZAR SENHA', 4820), (2023, 'LOG ABERTO', 4830), "
                             "(3600, 'INCLUIR', 4210), (3601, 'CONSULTAR', 4210), (3602, 'APURAR', 4210), "
                             "(3610, 'ESCRITURAÇÃO ECD', 4220), (3620, 'ESCRITURAÇÃO ECF', 4180), "
                             "(3630, 'EVENTOS ESOCIAL', 4200), (3640, 'EVENTOS REINF', 5860)"));
}

void ShellTest::TearDown() {
    // Screens left by the test go, so no timer of theirs runs into the next one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent()) w->deleteLater();
    deletePending();
    setClock({});
    testDb().restoreConfigFiles();
}

void ShellTest::writeInstallationFile(const QString& extraLines) {
    QFile f(QDir(testDb().configDir()).filePath(QStringLiteral("VELDRANO18_INSTALACAO.INI")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral("cRSS = 1\r\n") + extraLines).toUtf8());
}

int ShellTest::addUser(const QString& login, const QString& password, const QString& pSped,
                       const QString& name) {
    TestDatabases& t = testDb();
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral("INSERT INTO SIS_SRS_USUARIO (NOME, SPS) VALUES (?, 856)"), {name});
    const int cus = static_cast<int>(
        t.query(QStringLiteral("VELDRANO"), QStringLiteral("SELECT MAX(CUS) AS CUS FROM SIS_SRS_USUARIO"))
            .integer(0, "CUS"));
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral("INSERT INTO SISINI_ACESSO (CUS, USUARIO, ACESSO, P_SPED, NA_SHA, DT_ATUA) "
                          "VALUES (?, ?, ?, ?, 3, '2024-05-01')"),
           {cus, login, hashLoginPassword(password), pSped.isNull() ? db::Param() : db::Param(pSped)});
    return cus;
}

void ShellTest::setSecurity(const QString& ctrlPc, const QString& ctrlVs, std::optional<int> validityDays) {
    TestDatabases& t = testDb();
    t.truncate(QStringLiteral("CONFVEL"), {QStringLiteral("CONFVEL_SEGURANCA")});
    t.exec(
        QStringLiteral("CONFVEL"),
        QStringLiteral("INSERT INTO CONFVEL_SEGURANCA (cRSS, CTRL_PC, CTRL_VS, PRZ_VS) VALUES (1, ?, ?, ?)"),
        {ctrlPc, ctrlVs, validityDays});
}

void ShellTest::setModuleVersion(int major, int minor, int revision) {
    TestDatabases& t = testDb();
    t.truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("veldrano18_modulo_atversao")});
    t.exec(QStringLiteral("VELDRANO_DOC"),
           QStringLiteral(
               "INSERT INTO veldrano18_modulo_atversao (CMS, MAIOR, MENOR, REV, CF_ATUA, DT_ATUA, HR_ATUA) "
               "VALUES (12, ?, ?, ?, 1, '2024-01-02', '08:30:00')"),
           {major, minor, revision});
}

int ShellTest::addWorkstation(int useType) {
    TestDatabases& t = testDb();
    t.exec(QStringLiteral("VELDRANO"),
           QStringLiteral("INSERT INTO VELDRANO_COMPUTADOR (COMPUTADOR, IDtCUVEL) VALUES (?, ?)"),
           {computer(), useType});
    return static_cast<int>(t.query(QStringLiteral("VELDRANO"),
                                    QStringLiteral("SELECT MAX(cCUVEL) AS C FROM VELDRANO_COMPUTADOR"))
                                .integer(0, "C"));
}

ABERTURA_SENHA* ShellTest::newLogin() {
    auto* login = new ABERTURA_SENHA;
    login->show();
    return login;
}

void ShellTest::typeLogin(ABERTURA_SENHA* login, const QString& user, const QString& password) {
    QTest::keyClicks(login->TXTUSUARIO, user);
    QTest::keyClicks(login->TXTSENHA, password);
}

void ShellTest::clickOk(ABERTURA_SENHA* login) {
    QTest::mouseClick(login->BtOK, Qt::LeftButton);
}

int ShellTest::openRows(int cus) {
    return count(QStringLiteral("VELDRANO_LOG"),
                 QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"),
                 {cus});
}

db::RecordSet ShellTest::rows(const QString& logical, const QString& sql, const db::Params& params) {
    return testDb().query(logical, sql, params);
}

int ShellTest::count(const QString& logical, const QString& sql, const db::Params& params) {
    return static_cast<int>(testDb().query(logical, sql, params).integer(0, QStringLiteral("N")));
}

QWidget* ShellTest::lastModal() const {
    return interaction().modalWidgets.empty() ? nullptr : interaction().modalWidgets.back();
}

void ShellTest::deletePending() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vel::test
