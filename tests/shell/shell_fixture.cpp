/*
 * Gives each shell test the same starting point and clears up after it. SetUp resets the state
 * that lives as long as the process, empties the tables in four databases and only then seeds the
 * company and the screens' registry rows. Tests add accounts, workstations and settings through
 * the helpers, then drive the login screen with simulated keys and clicks. TearDown removes
 * leftover screens, the pinned clock and changed configuration files, none of which would go away
 * by themselves.
 */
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
#include "support/small_company.h"
#include "support/sql.h"

namespace vel::test {

namespace {

// SetUp runs for every test, but the screen registry outlives them, so the flag lets the
// registration happen once per process.
void registerScreensOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    registerStandInScreens(screens());
    registerShellScreens(screens());
}

// Tables emptied before each test. A test that writes to another VELDRANO table needs it listed
// here, or its rows may reach the next test.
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
    QStringLiteral("VELDRANO_RCFI"),
};
// The procedure and process tables are in this list because SetUp inserts fixed rows into them
// each time.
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

// The name comes from the program's own look-up, so addWorkstation registers the computer under
// the name the program uses for it.
QString ShellTest::computer() {
    return OBTER_NOME_COMPUTADOR();
}

void ShellTest::SetUp() {
    TestDatabases& t = testDb();
    state() = SharedState{};
    interaction().reset();
    // With the clock held at 10 May 2024, 10:00, results that depend on the date repeat on any
    // day.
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

    // Seeding must follow the truncations, which would otherwise wipe the rows just written.
    seedSmallCompany();
    // This equals the application version set above, so a test that changes neither compares equal
    // versions.
    setModuleVersion(18, 0, 30);

    sqlDoc(QStringLiteral(
        "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES "
        "(6910, 691, 'INFORMAÇOES DO SISTEMA', 2, 20), (4820, 482, 'CADASTRO DE SENHA', 2, 20), "
        "(4830, 483, 'LIBERAÇÃO DE LOG ABERTO', 2, 20), (4210, 421, 'SPED CONTRIBUIÇOES', 1, 10), "
        "(4220, 422, 'SPED ECD', 1, 10), (4180, 418, 'SPED ECF', 1, 10), "
        "(4200, 420, 'SPED ESOCIAL', 1, 10), (5860, 586, 'SPED REINF', 1, 10)"));
    // Each process points to a procedure inserted above through PRC: 2033 leads to 4820, 'CADASTRO
    // DE SENHA'. Several may share one, as 3600 to 3602 share 4210.
    sqlDoc(
        QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                       "(2033, 'ATUALIZAR SENHA', 4820), (2023, 'LOG ABERTO', 4830), "
                       "(3600, 'INCLUIR', 4210), (3601, 'CONSULTAR', 4210), (3602, 'APURAR', 4210), "
                       "(3610, 'ESCRITURAÇÃO ECD', 4220), (3620, 'ESCRITURAÇÃO ECF', 4180), "
                       "(3630, 'EVENTOS ESOCIAL', 4200), (3640, 'EVENTOS REINF', 5860)"));
}

void ShellTest::TearDown() {
    // Screens left by the test go, so no timer of theirs runs into the next one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent()) w->deleteLater();
    // deleteLater only queues the deletion, so the queue is emptied here, before the clock and the
    // files change back.
    deletePending();
    setClock({});
    testDb().restoreConfigFiles();
}

// The file is rewritten whole, so lines from an earlier call are gone. Extra lines must bring
// their own line ends.
void ShellTest::writeInstallationFile(const QString& extraLines) {
    QFile f(QDir(testDb().configDir()).filePath(QStringLiteral("VELDRANO18_INSTALACAO.INI")));
    // A failed open ends only this helper; the calling test carries on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral("cRSS = 1\r\n") + extraLines).toUtf8());
}

// A user is two rows under one code: the person and the login account. The password is stored
// hashed, as the access check expects.
qint64 ShellTest::addUser(const QString& login, const QString& password, const QString& pSped,
                          const QString& name, std::optional<qint64> code) {
    // Without a code, null is bound and the database assigns the number.
    sql(QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME, SPS) VALUES (?, ?, 856)"), {code, name});
    // Reading the highest code back finds the new user only because an assigned number lies above
    // the existing ones.
    const qint64 cus = code ? *code : sql.number(QStringLiteral("SELECT MAX(CUS) FROM SIS_SRS_USUARIO"));
    // A null pSped is stored as SQL NULL, whereas an empty but non-null string is stored as text.
    sql(QStringLiteral("INSERT INTO SISINI_ACESSO (CUS, USUARIO, ACESSO, P_SPED, NA_SHA, DT_ATUA) "
                       "VALUES (?, ?, ?, ?, 3, '2024-05-01')"),
        {cus, login, hashLoginPassword(password), pSped.isNull() ? db::Param() : db::Param(pSped)});
    return cus;
}

// The table is emptied first, so repeated calls leave one row. Without validityDays, PRZ_VS is
// null.
void ShellTest::setSecurity(const QString& ctrlPc, const QString& ctrlVs, std::optional<int> validityDays) {
    testDb().truncate(QStringLiteral("CONFVEL"), {QStringLiteral("CONFVEL_SEGURANCA")});
    confvel(
        QStringLiteral("INSERT INTO CONFVEL_SEGURANCA (cRSS, CTRL_PC, CTRL_VS, PRZ_VS) VALUES (?, ?, ?, ?)"),
        {SmallCompany::installation, ctrlPc, ctrlVs, validityDays});
}

// Replaces the record instead of adding one, so the version set last is the only one module 12
// has.
void ShellTest::setModuleVersion(int major, int minor, int revision) {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("veldrano18_modulo_atversao")});
    sqlDoc(QStringLiteral(
               "INSERT INTO veldrano18_modulo_atversao (CMS, MAIOR, MENOR, REV, CF_ATUA, DT_ATUA, HR_ATUA) "
               "VALUES (12, ?, ?, ?, 1, '2024-01-02', '08:30:00')"),
           {major, minor, revision});
}

// Earlier registrations are kept: a second call leaves two rows with the same computer name unless
// the test empties the table in between.
qint64 ShellTest::addWorkstation(int useType) {
    sql(QStringLiteral("INSERT INTO VELDRANO_COMPUTADOR (COMPUTADOR, IDtCUVEL) VALUES (?, ?)"),
        {computer(), useType});
    return sql.number(QStringLiteral("SELECT MAX(cCUVEL) FROM VELDRANO_COMPUTADOR"));
}

// The screen has no parent and the caller need not delete it; TearDown collects it among the
// top-level widgets.
ABERTURA_SENHA* ShellTest::newLogin() {
    auto* login = new ABERTURA_SENHA;
    login->show();
    return login;
}

// Keys are added to whatever the boxes already hold, so a second attempt on the same screen must
// account for text left there.
void ShellTest::typeLogin(ABERTURA_SENHA* login, const QString& user, const QString& password) {
    QTest::keyClicks(login->TXTUSUARIO, user);
    QTest::keyClicks(login->TXTSENHA, password);
}

void ShellTest::clickOk(ABERTURA_SENHA* login) {
    QTest::mouseClick(login->BtOK, Qt::LeftButton);
}

qint64 ShellTest::openRows(qint64 cus) {
    return sqlLog.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"),
                         {cus});
}

// Answers null when no screen was opened modally, since back() may not be called on an empty list.
QWidget* ShellTest::lastModal() const {
    return interaction().modalWidgets.empty() ? nullptr : interaction().modalWidgets.back();
}

// The null receiver covers all objects, and the event type limits the call to pending deletions,
// leaving other posted events queued.
void ShellTest::deletePending() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vel::test
