#include "common/error_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "common/access_log.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QString kDoc = QStringLiteral("VELDRANO_DOC");

class ErrorLoggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb().truncate(kDoc,
                          {QStringLiteral("VELDRANO_ERRO"), QStringLiteral("VELDRANO_ERRO_RELDETALHE")});
        testDb().truncate(QStringLiteral("VELDRANO_LOG"), {QStringLiteral("VELDRANO_LOG")});
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("SIS_SRS_USUARIO")});
        testDb().exec(
            QStringLiteral("VELDRANO"),
            QStringLiteral(
                "INSERT INTO SIS_SRS_USUARIO (CUS, NOME, SIT_REG) VALUES (7, 'MARIA FISCAL', 'E')"));
        interaction().reset();
        state() = SharedState{};
        setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); });
        state().mainWindow.LBLCUS = QStringLiteral("7");
        state().mainWindow.LBLCMS = QStringLiteral("12");
        state().mainWindow.LBLcCUVEL = QStringLiteral("3");
        state().mainWindow.LBLCOMPUTADOR = QStringLiteral("FISCAL-01");
    }
    void TearDown() override {
        setClock({});
        testDb().restoreConfigFiles();
    }
    // Runs the logger as a screen's handler does and answers whether the program ended.
    bool fail(const QString& code, const QString& routine, const QString& pse, const QString& prc) {
        state().ERRO_CODIGO = code;
        state().ERRO_ROTINA = routine;
        try {
            REGISTRAR_ERRO(pse, prc);
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
    db::RecordSet registerRows() {
        return testDb().query(kDoc, QStringLiteral("SELECT * FROM VELDRANO_ERRO ORDER BY NR_ERRO"));
    }
    db::RecordSet detailRows() {
        return testDb().query(kDoc,
                              QStringLiteral("SELECT * FROM VELDRANO_ERRO_RELDETALHE ORDER BY IDERRO_DET"));
    }
};

TEST_F(ErrorLoggerTest, OneCodeCountsInOneRowAndEveryOccurrenceIsDetailed) {
    ASSERT_TRUE(fail(QStringLiteral("Y-0386-00013"), QStringLiteral("Form_Load"), QStringLiteral("4601"),
                     QStringLiteral("91801")));
    ASSERT_TRUE(fail(QStringLiteral("Y-0386-00013"), QStringLiteral("MOSTRAR_DADOS"), QString(), QString()));

    db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 2);
    EXPECT_EQ(reg.text(0, QStringLiteral("ERRO")), QStringLiteral("Form_Load")) << "only the count changes";
    EXPECT_EQ(reg.integer(0, QStringLiteral("PSE")), 4601);
    EXPECT_EQ(reg.integer(0, QStringLiteral("PRC")), 91801);
    EXPECT_EQ(reg.integer(0, QStringLiteral("CMS")), 12);
    EXPECT_EQ(reg.integer(0, QStringLiteral("SPS")), 975);
    EXPECT_EQ(reg.text(0, QStringLiteral("DT_EM")), QStringLiteral("2026-03-14"));
    EXPECT_EQ(reg.text(0, QStringLiteral("HR_EM")), QStringLiteral("09:26:53"));

    db::RecordSet det = detailRows();
    ASSERT_EQ(det.size(), 2);
    const QString nr = reg.text(0, QStringLiteral("NR_ERRO"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(det.text(i, QStringLiteral("NR_ERRO")), nr);
        EXPECT_EQ(det.text(i, QStringLiteral("USUARIO")), QStringLiteral("MARIA FISCAL"));
        EXPECT_EQ(det.text(i, QStringLiteral("COMPUTADOR")), QStringLiteral("FISCAL-01"));
        EXPECT_EQ(det.integer(i, QStringLiteral("cCUVEL")), 3);
    }

    ASSERT_EQ(interaction().messages.size(), 4u);
    const auto& first = interaction().messages[2];
    EXPECT_EQ(first.title, QStringLiteral("CIS->9999<- ATENÇÃO-ERRO DE SISTEMA VELDRANO"));
    EXPECT_EQ(first.icon, Icon::Critical);
    EXPECT_EQ(first.text,
              QStringLiteral("ERRO DE SISTEMA ATENÇÃO !! ANOTE O ERRO -NR >> ") + nr +
                  QStringLiteral(
                      " CODIGO Y-0386-00013 -MOSTRAR_DADOS###################################################"
                      " ERRO DE SISTEMA ##############################################!!!!!!!!!!") +
                  QString(39, QLatin1Char('?')) + QLatin1Char('!'));
    const auto& second = interaction().messages[3];
    EXPECT_EQ(second.title, QStringLiteral("CIS->0002<-ATENÇÃO - MENSAGEM DE AJUDA DO SISTEMA VELDRANO"));
    EXPECT_EQ(second.text,
              QStringLiteral("O SISTEMA VELDRANO VAI VERIFICAR - FIQUE SOSSEGADO !! ANOTE O ERRO -NR >> ") +
                  nr +
                  QStringLiteral(
                      " CODIGO Y-0386-00013 -MOSTRAR_DADOS- ESTA INFORMAÇÃO JA FOI REGISTRADA NO SISTEMA "
                      ",DESEJANDO ACOMPANHAR A SITUAÇÃO DO PROCESSO ,ANOTE OS DADOS DO ERRO E UTILIZE O "
                      "FORMULARIO RCFI,PARA MAIORES DETALHES INFORME SE COM O SUPERVISOR TECNICO DO "
                      "SISTEMA VELDRANO !"));
    // An empty process or procedure label is recorded as 1 (the second occurrence added no row,
    // so check it through a fresh code).
    ASSERT_TRUE(fail(QStringLiteral("T-0756-00001"), QStringLiteral("GRAVAR"), QString(), QString()));
    reg = registerRows();
    EXPECT_EQ(reg.integer(1, QStringLiteral("PSE")), 1);
    EXPECT_EQ(reg.integer(1, QStringLiteral("PRC")), 1);
}

TEST_F(ErrorLoggerTest, EmptyCodeAddsARowEveryTimeAndRetiredRowsDoNotCount) {
    ASSERT_TRUE(fail(QString(), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1")));
    ASSERT_TRUE(fail(QString(), QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1")));
    db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 2);
    EXPECT_EQ(reg.text(0, QStringLiteral("COD_ERRO")), QStringLiteral("999999"));
    EXPECT_EQ(reg.text(1, QStringLiteral("COD_ERRO")), QStringLiteral("999999"));
    EXPECT_TRUE(interaction().messages[3].text.contains(QStringLiteral(" CODIGO 999999 -B")));

    testDb().exec(kDoc, QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                                       "('S-0650-00022', 5, 975, 'X'), ('S-0650-00022', 5, 974, 'E')"));
    ASSERT_TRUE(
        fail(QStringLiteral("S-0650-00022"), QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1")));
    db::RecordSet counted = testDb().query(
        kDoc,
        QStringLiteral("SELECT QTDE FROM VELDRANO_ERRO WHERE COD_ERRO = 'S-0650-00022' ORDER BY NR_ERRO"));
    ASSERT_EQ(counted.size(), 3);
    EXPECT_EQ(counted.integer(0, QStringLiteral("QTDE")), 5);
    EXPECT_EQ(counted.integer(1, QStringLiteral("QTDE")), 5);
    EXPECT_EQ(counted.integer(2, QStringLiteral("QTDE")), 1);
}

TEST_F(ErrorLoggerTest, StagesDecideWhoIsRecordedAndWhoseRowsClose) {
    const QString log = QStringLiteral("VELDRANO_LOG");
    testDb().exec(
        log, QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, SIT_REG) VALUES "
                            "(7, 12, 'FISCAL-01', 'VELDRANO', 'E'), (7, 12, 'FISCAL-01', 'PRENOTA', 'E')"));
    auto openRows = [&] {
        return testDb()
            .query(log, QStringLiteral("SELECT TIPO_LOG FROM VELDRANO_LOG WHERE SIT_REG = 'E'"))
            .size();
    };

    // Login stage: the module comes from the procedure code, the rest from the login screen;
    // no access row is closed.
    state().loginScreen.LBLCUS = QString();
    state().loginScreen.LBLcCUVEL = QStringLiteral("4");
    state().loginScreen.LBLCOMPUTADOR = QStringLiteral("BALCAO");
    ASSERT_TRUE(fail(QStringLiteral("Y468003"), QStringLiteral("BtOK_Click"), QStringLiteral("9918"),
                     QStringLiteral("99712")));
    EXPECT_EQ(openRows(), 2);
    db::RecordSet reg = registerRows();
    EXPECT_EQ(reg.integer(0, QStringLiteral("CMS")), 12);
    EXPECT_EQ(reg.integer(0, QStringLiteral("CUS")), 0);
    db::RecordSet det = detailRows();
    EXPECT_EQ(det.text(0, QStringLiteral("USUARIO")), QStringLiteral("SENHA-NAO ID"));
    EXPECT_EQ(det.text(0, QStringLiteral("COMPUTADOR")), QStringLiteral("BALCAO"));
    EXPECT_EQ(det.integer(0, QStringLiteral("cCUVEL")), 4);

    // Main-window stage with a known user: the user's "VELDRANO" rows close first.
    ASSERT_TRUE(fail(QStringLiteral("Y-0386-00001"), QStringLiteral("Form_Load"), QStringLiteral("1"),
                     QStringLiteral("386")));
    EXPECT_EQ(openRows(), 1);
    db::RecordSet closed = testDb().query(
        log, QStringLiteral("SELECT DT_FECHA, HR_FECHA FROM VELDRANO_LOG WHERE TIPO_LOG = 'VELDRANO'"));
    EXPECT_EQ(closed.text(0, QStringLiteral("DT_FECHA")), QStringLiteral("2026-03-14"));

    // Main-window stage before the main window knows anyone.
    state().mainWindow = LoginContext{};
    ASSERT_TRUE(fail(QStringLiteral("S-0650-00001"), QStringLiteral("Form_Load"), QStringLiteral("1"),
                     QStringLiteral("1")));
    det = detailRows();
    EXPECT_EQ(det.text(2, QStringLiteral("USUARIO")), QStringLiteral("USUARIO-NAO ID"));
    EXPECT_EQ(det.text(2, QStringLiteral("COMPUTADOR")), QStringLiteral("NÃO IDENTIFICADO"));
}

TEST_F(ErrorLoggerTest, EndsEvenWhenTheRegisterCannotBeReached) {
    testDb().writeConfigFile(QStringLiteral("VELDRANO18_DOC.INI"),
                             QStringLiteral("Banco = no_such_database\n"));
    ASSERT_TRUE(fail(QStringLiteral("Y-0386-00013"), QStringLiteral("Form_Load"), QStringLiteral("1"),
                     QStringLiteral("1")));
    ASSERT_EQ(interaction().messages.size(), 2u);
    EXPECT_TRUE(
        interaction().messages[0].text.contains(QStringLiteral("-NR >> NÃO REGISTRADO CODIGO Y-0386-00013")));
    EXPECT_TRUE(registerRows().empty());
}

TEST_F(ErrorLoggerTest, TrapHandsAnErrorToTheLoggerAndLetsTheEndPass) {
    QString pse = QStringLiteral("2033");
    QString prc = QStringLiteral("99708");
    bool ended = false;
    try {
        trap("Y-0468-00002", "BtOK_Click", pse, prc, [&] {
            pse = QStringLiteral("2034");  // the caption at the time of the error is what counts
            db::CONECTAR_BANCODADOS(QStringLiteral("NO_SUCH_NAME")).query(QStringLiteral("SELECT 1"));
        });
    } catch (const ProgramEnded&) {
        ended = true;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("Y-0468-00002"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("BtOK_Click"));
    EXPECT_EQ(registerRows().integer(0, QStringLiteral("PSE")), 2034);

    // A procedure that ends the program on purpose is not taken for an error.
    interaction().reset();
    EXPECT_THROW(trap("X", "Y", pse, prc, [] { endProgram(); }), ProgramEnded);
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(ErrorLoggerTest, WideUserCodesAreRecordedExactlyAndTheirAccessRowsClose) {
    const QString log = QStringLiteral("VELDRANO_LOG");
    struct Case {
        qint64 cus;
        qint64 cCUVEL;
    } cases[] = {{40000, 70000}, {3000000000LL, 70001}};
    for (const auto& c : cases) {
        SetUp();
        testDb().exec(
            QStringLiteral("VELDRANO"),
            QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME, SIT_REG) VALUES (?, 'JOAO LARGO', 'E')"),
            {c.cus});
        state().mainWindow.LBLCUS = QString::number(c.cus);
        state().mainWindow.LBLcCUVEL = QString::number(c.cCUVEL);
        // The user's access row of this login.
        ABRIR_LOG(c.cus, 12, QStringLiteral("FISCAL-01"));
        ASSERT_TRUE(fail(QStringLiteral("Y-0386-00013"), QStringLiteral("Form_Load"), QStringLiteral("1"),
                         QStringLiteral("386")));
        EXPECT_EQ(registerRows().integer(0, QStringLiteral("CUS")), c.cus);
        db::RecordSet det = detailRows();
        ASSERT_EQ(det.size(), 1);
        EXPECT_EQ(det.integer(0, QStringLiteral("CUS")), c.cus);
        EXPECT_EQ(det.text(0, QStringLiteral("USUARIO")), QStringLiteral("JOAO LARGO"));
        EXPECT_EQ(det.integer(0, QStringLiteral("cCUVEL")), c.cCUVEL);
        EXPECT_EQ(
            testDb()
                .query(log, QStringLiteral("SELECT NR_LOG FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"),
                       {c.cus})
                .size(),
            0)
            << c.cus << ": the access row closed";
        // So the next login on this computer is not blocked by the one-login rule.
        interaction().reset();
        EXPECT_TRUE(VERIFICAR_SESSAO(QStringLiteral("VELDRANO"), c.cus, QStringLiteral("FISCAL-01"), 12))
            << c.cus;
        EXPECT_TRUE(interaction().messages.empty());
    }
}

TEST_F(ErrorLoggerTest, TheCountAndTheDetailAreWrittenTogetherOrNotAtAll) {
    testDb().exec(kDoc, QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                                       "('T-0756-00031', 5, 975, 'E')"));
    // A workstation name longer than the detail's column: the detail row cannot be written.
    state().mainWindow.LBLCOMPUTADOR = QString(60, QLatin1Char('W'));
    ASSERT_TRUE(fail(QStringLiteral("T-0756-00031"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                     QStringLiteral("1")));
    ASSERT_TRUE(fail(QStringLiteral("T-0756-00099"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                     QStringLiteral("1")));
    db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 1) << "no register row without its detail";
    EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 5) << "no count without its detail";
    EXPECT_TRUE(detailRows().empty());
    EXPECT_TRUE(
        interaction().messages[0].text.contains(QStringLiteral("-NR >> NÃO REGISTRADO CODIGO T-0756-00031")));
}

TEST_F(ErrorLoggerTest, AnOpenTransactionOfTheFailingProcedureDoesNotSwallowTheRecords) {
    const QString log = QStringLiteral("VELDRANO_LOG");
    testDb().exec(log,
                  QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, SIT_REG) VALUES "
                                 "(7, 12, 'FISCAL-01', 'VELDRANO', 'E')"));
    // The procedure failed while its transactions were still open on the kept connections.
    db::Handle doc = db::CONECTAR_BANCODADOS(kDoc);
    db::Handle logHandle = db::CONECTAR_BANCODADOS(log);
    db::Transaction docWork(doc.connection());
    db::Transaction logWork(logHandle.connection());
    doc.execute(QStringLiteral(
        "INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES ('HALF', 1, 975, 'E')"));
    ASSERT_TRUE(fail(QStringLiteral("Y-0386-00020"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                     QStringLiteral("1")));
    // The records are in, whatever becomes of the procedure's own work.
    EXPECT_EQ(registerRows().size(), 1);
    EXPECT_EQ(registerRows().text(0, QStringLiteral("COD_ERRO")), QStringLiteral("Y-0386-00020"));
    EXPECT_EQ(detailRows().size(), 1);
    EXPECT_EQ(
        testDb().query(log, QStringLiteral("SELECT NR_LOG FROM VELDRANO_LOG WHERE SIT_REG = 'E'")).size(), 0);
}

TEST_F(ErrorLoggerTest, TwoWorkstationsFailingAtOnceWithANewCodeCountInOneRow) {
    // The other workstation has just added its row for the code and not yet committed it when this
    // one records the same code: the two must meet in one row counting two.
    const db::ConnectionSettings settings = db::CONECTAR_BANCODADOS(kDoc)->settings();
    std::promise<void> added;
    std::thread other([&] {
        db::Connection c(settings);
        db::Transaction t(c);
        c.execute(
            QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                           "('Y-0579-00048', 1, 975, 'E')"));
        added.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        t.commit();
    });
    added.get_future().wait();
    const bool ended = fail(QStringLiteral("Y-0579-00048"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                            QStringLiteral("1"));
    other.join();
    ASSERT_TRUE(ended);
    db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 2);
    ASSERT_EQ(detailRows().size(), 1);
    EXPECT_EQ(detailRows().text(0, QStringLiteral("NR_ERRO")), reg.text(0, QStringLiteral("NR_ERRO")));
    EXPECT_TRUE(interaction().messages[0].text.contains(
        QStringLiteral("-NR >> %1 CODIGO Y-0579-00048").arg(reg.text(0, QStringLiteral("NR_ERRO")))));
}

// An office whose register holds two open rows of one code (the previous release wrote a row at
// every occurrence): a repeat counts in the first of them and adds no row.
TEST_F(ErrorLoggerTest, ARepeatCountsInTheFirstOpenRowOfItsCode) {
    testDb().exec(kDoc, QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                                       "('T-0100-00001', 3, 975, 'E'), ('T-0100-00001', 1, 975, 'E')"));
    ASSERT_TRUE(fail(QStringLiteral("T-0100-00001"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                     QStringLiteral("1")));
    const db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 2);
    EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 4);
    EXPECT_EQ(reg.integer(1, QStringLiteral("QTDE")), 1);
    ASSERT_EQ(detailRows().size(), 1);
    EXPECT_EQ(detailRows().text(0, QStringLiteral("NR_ERRO")), reg.text(0, QStringLiteral("NR_ERRO")));
}

// Another workstation of the program counting the same new code holds the code's lock (the
// server's named lock "veldrano.erro.<register's database>.<code>") while it looks its row up and
// adds it: this one waits for it and counts in that row, instead of adding a second.
TEST_F(ErrorLoggerTest, TwoWorkstationsOfTheProgramCountingOneNewCodeCountTwiceInOneRow) {
    const db::ConnectionSettings settings = db::CONECTAR_BANCODADOS(kDoc)->settings();
    const QString lock = QStringLiteral("veldrano.erro.%1.Y-0579-00049").arg(testDb().databaseName(kDoc));
    std::promise<void> locked;
    std::thread other([&] {
        db::Connection c(settings);
        c.query(QStringLiteral("SELECT GET_LOCK(?, 10)"), {lock});
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        {
            db::Transaction t(c);
            c.execute(
                QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                               "('Y-0579-00049', 1, 975, 'E')"));
            t.commit();
        }
        c.query(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock});
    });
    locked.get_future().wait();
    const bool ended = fail(QStringLiteral("Y-0579-00049"), QStringLiteral("GRAVAR"), QStringLiteral("1"),
                            QStringLiteral("1"));
    other.join();
    ASSERT_TRUE(ended);
    const db::RecordSet reg = registerRows();
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 2);
}

// The code's lock held by another session through the wait and its retry (a workstation hung
// while it counts, a session left holding it): the count still happens, in the code's open row,
// and the error stream says it went without the lock. The lock free: the count holds it and gives
// it back, and nothing is said.
TEST_F(ErrorLoggerTest, ACodeWhoseLockIsNotHadIsStillCountedAndSaidToGoUnlocked) {
    const db::ConnectionSettings settings = db::CONECTAR_BANCODADOS(kDoc)->settings();
    const QString code = QStringLiteral("Y-0579-00050");
    const QString lock = QStringLiteral("veldrano.erro.%1.%2").arg(testDb().databaseName(kDoc), code);
    const std::string unlocked =
        "veldrano: the error register's lock of code Y-0579-00050 was not had; the code is counted without "
        "it";
    struct Case {
        const char* what;
        bool held;
    } cases[] = {{"the lock free", false}, {"the lock held by another session", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testDb().truncate(kDoc,
                          {QStringLiteral("VELDRANO_ERRO"), QStringLiteral("VELDRANO_ERRO_RELDETALHE")});
        testDb().exec(kDoc, QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                                           "('Y-0579-00050', 1, 975, 'E')"));
        db::Connection other(settings);
        if (c.held) {
            ASSERT_EQ(other.query(QStringLiteral("SELECT GET_LOCK(?, 0) AS got"), {lock})
                          .integer(0, QStringLiteral("got")),
                      1);
        }
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        const bool ended = fail(code, QStringLiteral("GRAVAR"), QStringLiteral("1"), QStringLiteral("1"));
        const std::string said = testing::internal::GetCapturedStderr();
        const auto waited = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(ended);
        const db::RecordSet reg = registerRows();
        ASSERT_EQ(reg.size(), 1);
        EXPECT_EQ(reg.integer(0, QStringLiteral("QTDE")), 2);
        ASSERT_EQ(detailRows().size(), 1);
        EXPECT_EQ(detailRows().text(0, QStringLiteral("NR_ERRO")), reg.text(0, QStringLiteral("NR_ERRO")));
        if (c.held) {
            EXPECT_NE(said.find(unlocked), std::string::npos) << said;
            EXPECT_GE(waited, std::chrono::seconds(19)) << "the lock waited for twice, ten seconds each";
            other.query(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock});
        } else {
            EXPECT_EQ(said.find("lock"), std::string::npos) << said;
        }
        EXPECT_EQ(other.query(QStringLiteral("SELECT IS_FREE_LOCK(?) AS free"), {lock})
                      .integer(0, QStringLiteral("free")),
                  1)
            << "the lock given back";
    }
}

class AccessLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb().truncate(QStringLiteral("VELDRANO_LOG"), {QStringLiteral("VELDRANO_LOG")});
        interaction().reset();
        setClock([] { return QDateTime(QDate(2026, 5, 2), QTime(18, 4, 5)); });
    }
    void TearDown() override { setClock({}); }
    void row(int cus, int cms, const char* computer, const char* type) {
        testDb().exec(QStringLiteral("VELDRANO_LOG"),
                      QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, SIT_REG) "
                                     "VALUES (?, ?, ?, ?, 'E')"),
                      {cus, cms, QString::fromLatin1(computer), QString::fromLatin1(type)});
    }
    int open(int cus) {
        return testDb()
            .query(QStringLiteral("VELDRANO_LOG"),
                   QStringLiteral("SELECT NR_LOG FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"), {cus})
            .size();
    }
};

TEST_F(AccessLogTest, OpenAndClose) {
    const qint64 nr = ABRIR_LOG(7, 12, QStringLiteral("FISCAL-01"));
    ASSERT_GT(nr, 0);
    db::RecordSet r = testDb().query(QStringLiteral("VELDRANO_LOG"),
                                     QStringLiteral("SELECT * FROM VELDRANO_LOG WHERE NR_LOG = ?"), {nr});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("TIPO_LOG")), QStringLiteral("VELDRANO"));
    EXPECT_EQ(r.text(0, QStringLiteral("DT_ABRE")), QStringLiteral("2026-05-02"));
    EXPECT_EQ(r.text(0, QStringLiteral("HR_ABRE")), QStringLiteral("18:04:05"));
    EXPECT_TRUE(r.isNull(0, QStringLiteral("DT_FECHA")));

    row(7, 12, "FISCAL-01", "PRENOTA");
    row(8, 12, "FISCAL-01", "VELDRANO");
    FECHAR_LOG(QStringLiteral("VELDRANO"), 7);
    EXPECT_EQ(open(7), 1) << "only the given type closes";
    EXPECT_EQ(open(8), 1) << "only the given user closes";
    r = testDb().query(QStringLiteral("VELDRANO_LOG"),
                       QStringLiteral("SELECT * FROM VELDRANO_LOG WHERE NR_LOG = ?"), {nr});
    EXPECT_EQ(r.text(0, QStringLiteral("SIT_REG")), QStringLiteral("F"));
    EXPECT_EQ(r.text(0, QStringLiteral("HR_FECHA")), QStringLiteral("18:04:05"));
}

TEST_F(AccessLogTest, OneLoginRule) {
    struct Case {
        const char* what;
        int cus, cms;
        const char* computer;
        const char* type;
        bool passes;
    } cases[] = {
        {"first login", 0, 0, nullptr, nullptr, true},
        {"same user, computer and module", 7, 12, "FISCAL-01", "VELDRANO", false},
        {"same user on another computer", 7, 12, "FISCAL-02", "VELDRANO", true},
        {"another application's row", 7, 12, "FISCAL-01", "PRENOTA", true},
        {"another module on this computer", 7, 13, "FISCAL-01", "VELDRANO", true},
        {"another user on this computer", 8, 12, "FISCAL-01", "VELDRANO", true},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.computer) row(c.cus, c.cms, c.computer, c.type);
        const bool passes = VERIFICAR_SESSAO(QStringLiteral("VELDRANO"), 7, QStringLiteral("FISCAL-01"), 12);
        EXPECT_EQ(passes, c.passes) << c.what;
        if (passes) {
            EXPECT_EQ(open(7), 0) << c.what << ": the user's open rows are swept closed";
            EXPECT_TRUE(interaction().messages.empty()) << c.what;
        } else {
            EXPECT_EQ(open(7), 1) << c.what;
            ASSERT_EQ(interaction().messages.size(), 1u);
            EXPECT_TRUE(interaction().messages[0].text.startsWith(QStringLiteral(
                "POR MOTIVO DE SEGURANÇA SEU ACESSO AO SISTEMA  FOI BLOQUEADO,VOCE JA ESTA LOGADO EM OUTRO "
                "COMPUTADOR->>>>> FISCAL-01 >>>>> FECHE O SEU ACESSO")));
        }
    }
}

}  // namespace
