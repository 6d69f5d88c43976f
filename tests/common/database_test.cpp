#include "common/db/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "common/db/advisory_lock.h"
#include "common/db/open_sessions.h"
#include "common/db/retried_transaction.h"
#include "common/db/side_sessions.h"
#include "common/password.h"
#include "common/run.h"
#include "common/shared_state.h"
#include "support/tcp_proxy.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb();
        db::resetConfigValues();
    }
    void TearDown() override {
        testDb().restoreConfigFiles();
        db::resetConfigValues();
    }
    QString good(const QString& logical) const {
        return QStringLiteral("Servidor = %1\nBanco = %2\nusuario=%3\nSenha = %4\n")
            .arg(testDb().server(), testDb().databaseName(logical), testDb().user(),
                 CODIFICAR_SENHA(testDb().password()));
    }
};

TEST_F(DatabaseTest, LogicalNamesOpenTheirFiles) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"VELDRANO", "VELDRANO18.INI"},
        {"VELDRANO_LOG", "VELDRANO18_LOG.INI"},
        {"IMPRESSAO", "VELDRANO18_IMPR.INI"},
        {"VELDRANO_IMPR", "VELDRANO18_IMPR.INI"},
        {"CEP", "VELDRANO18_CEP.INI"},
        {"VELDRANO18_CEP", "VELDRANO18_CEP.INI"},
        {"VELDRANO_DOC", "VELDRANO18_DOC.INI"},
        {"CONFVEL", "VELDRANO18_CONFVEL.INI"},
        {"VELDRANO_CONFVEL", "VELDRANO18_CONFVEL.INI"},
        {"VELDRANO_SPED", "VELDRANO18_SPED.INI"},
        {"VELDRANO_ZTR", "VELDRANO18_ZTR.INI"},
        {"FINANCEIRO", "FINANCEIRO.INI"},
        {"veldrano", ""},
        {"VELDRANO ", ""},
    };
    // Each file names a database of its own (none exists, so nothing connects): the values read
    // show which file a name opened.
    for (const auto& c : cases)
        if (*c.file)
            testDb().writeConfigFile(
                QString::fromLatin1(c.file),
                QStringLiteral("Servidor = %1\nBanco = from_%2\nusuario=%3\nSenha = x\n")
                    .arg(testDb().server(), QString::fromLatin1(c.file), testDb().user()));
    for (const auto& c : cases) {
        db::resetConfigValues();
        db::CONECTAR_BANCODADOS(QString::fromLatin1(c.name));
        EXPECT_FALSE(state().BANCO_ABERTO) << c.name;
        EXPECT_EQ(db::lastConfigValues().BANCO_NOME,
                  *c.file ? QStringLiteral("from_") + QLatin1String(c.file) : QString())
            << c.name;
    }
}

TEST_F(DatabaseTest, OpensReusesAndFailsByName) {
    db::Handle a = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    ASSERT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());
    db::Handle b = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    EXPECT_EQ(&a.connection(), &b.connection()) << "an unchanged file must not cost a new connection";

    db::Handle bad = db::CONECTAR_BANCODADOS(QStringLiteral("veldrano"));
    EXPECT_FALSE(state().BANCO_ABERTO);
    EXPECT_FALSE(bad.isOpen());
    EXPECT_THROW(bad.query(QStringLiteral("SELECT 1")), db::DbError);
}

TEST_F(DatabaseTest, LineRulesOfTheConfigurationFile) {
    // Blanks around the values, CR LF line ends, a heading and a comment, two Banco lines.
    testDb().writeConfigFile(
        QStringLiteral("VELDRANO18_CEP.INI"),
        QStringLiteral("[CEP]\r\n; comment\r\nServidor =   %1  \r\nBanco = nothing\r\nBanco =%2\r\n"
                       "usuario=%3\r\nSenha = %4\r\nSERVIDOR = elsewhere\r\n  Banco = x\r\n")
            .arg(testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO")), testDb().user(),
                 CODIFICAR_SENHA(testDb().password())));
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("CEP"));
    ASSERT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());
    EXPECT_EQ(db::lastConfigValues().BANCO_SERVIDOR, testDb().server());
    EXPECT_EQ(db::lastConfigValues().BANCO_NOME, testDb().databaseName(QStringLiteral("VELDRANO")));
    EXPECT_EQ(db::lastConfigValues().BANCO_SENHA, testDb().password());

    // A file without a Servidor line connects to the server the previous file named.
    testDb().writeConfigFile(QStringLiteral("FINANCEIRO.INI"),
                             QStringLiteral("Banco = %1\nusuario=%2\nSenha = %3\n")
                                 .arg(testDb().databaseName(QStringLiteral("VELDRANO_LOG")), testDb().user(),
                                      CODIFICAR_SENHA(testDb().password())));
    db::CONECTAR_BANCODADOS(QStringLiteral("FINANCEIRO"));
    EXPECT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());

    // "usuario = x" puts the equals sign into the user name, and the server refuses it.
    testDb().writeConfigFile(QStringLiteral("VELDRANO18_ZTR.INI"),
                             QStringLiteral("Servidor = %1\nBanco = %2\nusuario = %3\nSenha = %4\n")
                                 .arg(testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO")),
                                      testDb().user(), CODIFICAR_SENHA(testDb().password())));
    db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
    EXPECT_FALSE(state().BANCO_ABERTO);
    EXPECT_EQ(db::lastConfigValues().BANCO_USUARIO, QStringLiteral("= ") + testDb().user());
    EXPECT_FALSE(db::lastConnectionFailure().contains(testDb().password()));
}

TEST_F(DatabaseTest, RefusedFiles) {
    struct Case {
        const char* what;
        QString text;
        bool ownerOnly;
    } cases[] = {
        {"readable by others", good(QStringLiteral("VELDRANO")), false},
        {"short Banco line", good(QStringLiteral("VELDRANO")) + QStringLiteral("Banco\n"), true},
        {"unknown database", QStringLiteral("Banco = no_such_database_here\n"), true},
    };
    for (const auto& c : cases) {
        testDb().writeConfigFile(QStringLiteral("VELDRANO18_ZTR.INI"), c.text, c.ownerOnly);
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
        EXPECT_FALSE(state().BANCO_ABERTO) << c.what;
        EXPECT_THROW(h.execute(QStringLiteral("SELECT 1")), db::DbError) << c.what;
    }
}

TEST_F(DatabaseTest, BracedValuesCannotAddAttributes) {
    // A password holding ";" and "}" still reaches the server as one value.
    const QString odd = QStringLiteral("a;b}c=d{");
    testDb().exec(QStringLiteral("VELDRANO"),
                  QStringLiteral("CREATE USER IF NOT EXISTS 'odd_pw'@'127.0.0.1' IDENTIFIED BY 'a;b}c=d{'"));
    testDb().writeConfigFile(QStringLiteral("VELDRANO18_ZTR.INI"),
                             QStringLiteral("Servidor = %1\nBanco = \nusuario=odd_pw\nSenha = %2\n")
                                 .arg(testDb().server(), CODIFICAR_SENHA(odd)));
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
    EXPECT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DROP USER 'odd_pw'@'127.0.0.1'"));
}

TEST_F(DatabaseTest, ValuesRoundTripExactly) {
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    h.execute(
        QStringLiteral(
            "INSERT INTO ztr_status (SPS, STATUS, SIT_REG) VALUES (?, ?, 'E'), (?, ?, 'E'), (?, ?, 'E')"),
        {9001, QStringLiteral("AÇÃO FISCAL – ÚNICA"), 9002, QString(""), 9003, nullptr});
    db::RecordSet rs =
        h.query(QStringLiteral("SELECT SPS, STATUS FROM ztr_status WHERE SPS BETWEEN ? AND ? ORDER BY SPS"),
                {9001, 9003});
    ASSERT_EQ(rs.size(), 3);
    EXPECT_EQ(rs.text(0, QStringLiteral("status")), QStringLiteral("AÇÃO FISCAL – ÚNICA"));
    EXPECT_FALSE(rs.isNull(1, QStringLiteral("STATUS")));
    EXPECT_EQ(rs.text(1, QStringLiteral("STATUS")), QString(""));
    EXPECT_TRUE(rs.isNull(2, QStringLiteral("STATUS")));
    EXPECT_EQ(rs.integer(2, QStringLiteral("SPS")), 9003);
    // A value that cannot be a statement: quotes and comment marks stay data.
    const QString hostile = QStringLiteral("x' OR '1'='1' -- ");
    EXPECT_TRUE(h.query(QStringLiteral("SELECT SPS FROM ztr_status WHERE STATUS = ?"), {hostile}).empty());
    // Strict mode: a value too long for its column is an error, never cut short.
    EXPECT_THROW(h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES (?, 'E')"),
                           {QStringLiteral("20245")}),
                 db::DbError);
    h.execute(QStringLiteral("DELETE FROM ztr_status WHERE SPS BETWEEN 9001 AND 9003"));
}

TEST_F(DatabaseTest, TransactionsHoldTogetherAndSurviveAChangedFile) {
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    {
        db::Transaction t(h.connection());
        h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1990', 'E')"));
        // No commit: leaving the scope rolls back.
    }
    EXPECT_TRUE(h.query(QStringLiteral("SELECT ANO FROM VELDRANO_ANOS WHERE ANO = '1990'")).empty());

    db::Transaction t(h.connection());
    h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1991', 'E')"));
    // Another routine asks for the same database after its file changed: it gets a new
    // connection, and the one in the transaction stays usable for its holder.
    // (The server compares database names without regard to case, so the upper-cased name is
    // the same database under changed settings.)
    testDb().writeConfigFile(
        QStringLiteral("VELDRANO18.INI"),
        QStringLiteral("Servidor = %1\nBanco = %2\nusuario=%3\nSenha = %4\n")
            .arg(testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO")).toUpper(),
                 testDb().user(), CODIFICAR_SENHA(testDb().password())));
    db::Handle other = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    ASSERT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());
    EXPECT_NE(&other.connection(), &h.connection());
    EXPECT_TRUE(other.query(QStringLiteral("SELECT ANO FROM VELDRANO_ANOS WHERE ANO = '1991'")).empty())
        << "uncommitted rows are not seen by another connection";
    t.commit();
    EXPECT_EQ(other.query(QStringLiteral("SELECT ANO FROM VELDRANO_ANOS WHERE ANO = '1991'")).size(), 1);
    other.execute(QStringLiteral("DELETE FROM VELDRANO_ANOS WHERE ANO = '1991'"));
}

TEST(PasswordTest, StoredFormsAndHashes) {
    EXPECT_EQ(CODIFICAR_SENHA(QString()), QString());
    EXPECT_EQ(CODIFICAR_SENHA(QStringLiteral("  segredo  ")), CODIFICAR_SENHA(QStringLiteral("segredo")));
    EXPECT_NE(CODIFICAR_SENHA(QStringLiteral("segredo")), QStringLiteral("segredo"));
    EXPECT_EQ(CODIFICAR_SENHA(CODIFICAR_SENHA(QStringLiteral("Se;gr}edo 1"))), QStringLiteral("Se;gr}edo 1"));

    const QString stored = hashLoginPassword(QStringLiteral("ABC123"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(verifyLoginPassword(QStringLiteral("ABC123 "), stored));
    EXPECT_FALSE(verifyLoginPassword(QStringLiteral("ABC124"), stored));
    EXPECT_FALSE(verifyLoginPassword(QStringLiteral("ABC123"), QStringLiteral("ABC123")))
        << "no clear-text match";
    EXPECT_NE(hashLoginPassword(QStringLiteral("ABC123")), stored) << "salted";
}

// The statements of the tests below run on the logical database VELDRANO.
const QString kVel = QStringLiteral("VELDRANO");

db::ConnectionSettings velSettings() {
    return {testDb().server(), testDb().databaseName(kVel), testDb().user(), testDb().password()};
}

qint64 sessionId(db::Connection& c) {
    return c.query(QStringLiteral("SELECT CONNECTION_ID() AS id")).integer(0, QStringLiteral("id"));
}

// Ends a session from the administrator's connection, as a server restart or a network cut would,
// and waits until the server has let it go.
void killSession(qint64 id) {
    testDb().exec(kVel, QStringLiteral("KILL CONNECTION ?"), {id});
    for (int i = 0; i < 300; ++i) {
        if (testDb()
                .query(
                    kVel,
                    QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = ?"),
                    {id})
                .integer(0, QStringLiteral("n")) == 0)
            return;
        QThread::msleep(10);
    }
    FAIL() << "the session " << id << " did not end";
}

int yearRows(const QString& year) {
    return testDb().query(kVel, QStringLiteral("SELECT ANO FROM VELDRANO_ANOS WHERE ANO = ?"), {year}).size();
}

void dropYears() {
    testDb().exec(kVel, QStringLiteral("DELETE FROM VELDRANO_ANOS WHERE ANO LIKE '18%'"));
}

TEST_F(DatabaseTest, OnlyPlainIdentifiersAreQuoted) {
    struct Case {
        QString name;
        bool plain;
    } cases[] = {
        {QStringLiteral("fiscal_arqsf_estoque_2401"), true},
        {QStringLiteral("_x1"), true},
        {QStringLiteral("CADASTRO_PARTICIPAÇÃO").remove(QStringLiteral("Ã")), true},
        {QStringLiteral("CADASTRO_PARTICIPAÇÃO"), false},
        {QString(64, QLatin1Char('a')), true},
        {QString(65, QLatin1Char('a')), false},
        {QString(), false},
        {QStringLiteral("1abc"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("a`b"), false},
        {QStringLiteral("t; DROP TABLE x"), false},
        {QStringLiteral("db.table"), false},
        {QStringLiteral("name\n"), false},
        {QStringLiteral("ação"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::isPlainIdentifier(c.name), c.plain) << qPrintable(c.name);
        if (c.plain)
            EXPECT_EQ(db::quoteIdentifier(c.name), QLatin1Char('`') + c.name + QLatin1Char('`'));
        else
            EXPECT_THROW(db::quoteIdentifier(c.name), db::DbError) << qPrintable(c.name);
    }
}

TEST_F(DatabaseTest, LongValuesRoundTripExactly) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    h.execute(QStringLiteral("CREATE TEMPORARY TABLE long_values (ID INT PRIMARY KEY, V LONGTEXT)"));
    // The reader takes long values in pieces of 8 KiB; values end on, before and after a piece's
    // edge, and a character of two or three bytes straddles the edge.
    const QString twoBytes = QStringLiteral("Ç");
    const QString threeBytes = QStringLiteral("€");
    struct Case {
        int id;
        QString value;
    } cases[] = {
        {1, QString(8191, QLatin1Char('a'))},
        {2, QString(8192, QLatin1Char('b'))},
        {3, QString(8193, QLatin1Char('c'))},
        {4, QString(8190, QLatin1Char('d')) + twoBytes + QStringLiteral("e")},
        {5, QString(8190, QLatin1Char('f')) + threeBytes + threeBytes},
        {6, (QStringLiteral("AÇÃO|€;'\"\\ ") + QChar(0x1F4C4)).repeated(3000)},
        {7, QString(300000, QLatin1Char('z')) + twoBytes},
    };
    for (const auto& c : cases)
        h.execute(QStringLiteral("INSERT INTO long_values (ID, V) VALUES (?, ?)"), {c.id, c.value});
    const db::RecordSet rs =
        h.query(QStringLiteral("SELECT ID, V, CHAR_LENGTH(V) AS N FROM long_values ORDER BY ID"));
    ASSERT_EQ(rs.size(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < rs.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(rs.integer(i, QStringLiteral("N")), c.value.toUcs4().size()) << c.id << ": stored whole";
        EXPECT_TRUE(rs.text(i, QStringLiteral("V")) == c.value) << c.id << ": read back exactly";
    }
    h.execute(QStringLiteral("DROP TEMPORARY TABLE long_values"));
}

TEST_F(DatabaseTest, ResultsReadInBlocksKeepEveryValueInItsPlace) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    h.execute(
        QStringLiteral("CREATE TEMPORARY TABLE block_values (ID INT PRIMARY KEY, S VARCHAR(4), "
                       "T TEXT, D DECIMAL(15,4), E VARCHAR(10))"));
    // Rows past several blocks; values filling a narrow column with four-byte characters, Null
    // beside the empty text, and long texts among short ones, at and around a block's edges.
    const QString wide = QString(QChar(0x1F4C4)).repeated(4);  // four characters of four bytes
    auto textOf = [&](int id) -> db::Param {
        if (id % 7 == 0) return db::Param();
        if (id % 5 == 0) return QString(300 + id % 900, QLatin1Char('a' + id % 26)) + QStringLiteral("Ç");
        return QStringLiteral("t%1").arg(id);
    };
    constexpr int kRows = 5000;
    db::Params values;
    for (int id = 1; id <= kRows; ++id) {
        values.emplace_back(id);
        values.emplace_back(id % 3 == 0 ? db::Param(wide) : db::Param(QStringLiteral("ÇÃ")));
        values.push_back(textOf(id));
        values.push_back(id % 11 == 0 ? db::Param() : db::Param::decimal(QStringLiteral("%1.0625").arg(id)));
        values.emplace_back(id % 2 == 0 ? QString() : QStringLiteral("x"));
    }
    h->insertRows(QStringLiteral("INSERT INTO block_values (ID, S, T, D, E) VALUES"), 5, values);
    const db::RecordSet rs = h.query(QStringLiteral("SELECT ID, S, T, D, E FROM block_values ORDER BY ID"));
    ASSERT_EQ(rs.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        const int id = i + 1;
        ASSERT_EQ(rs.integer(i, QStringLiteral("ID")), id);
        ASSERT_EQ(rs.text(i, QStringLiteral("S")), id % 3 == 0 ? wide : QStringLiteral("ÇÃ")) << id;
        const db::Param t = textOf(id);
        ASSERT_EQ(rs.isNull(i, QStringLiteral("T")), t.isNull()) << id;
        ASSERT_EQ(rs.text(i, QStringLiteral("T")), t.text()) << id;
        ASSERT_EQ(
            rs.field(i, QStringLiteral("D")),
            id % 11 == 0 ? db::RecordSet::Field() : db::RecordSet::Field(QStringLiteral("%1.0625").arg(id)))
            << id;
        ASSERT_FALSE(rs.isNull(i, QStringLiteral("E"))) << id << ": the empty text is no Null";
        ASSERT_EQ(rs.text(i, QStringLiteral("E")), id % 2 == 0 ? QString() : QStringLiteral("x")) << id;
    }
    h.execute(QStringLiteral("DROP TEMPORARY TABLE block_values"));
}

// A number of the decimal type reaches the server as its exact text, in one statement and in rows
// sent many at once, however many digits it holds.
TEST_F(DatabaseTest, ADecimalIsBoundAsItsExactText) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    h.execute(
        QStringLiteral("CREATE TEMPORARY TABLE exact_values (ID INT PRIMARY KEY, V DECIMAL(38,6), T "
                       "VARCHAR(60))"));
    const char* const texts[] = {"1200.50",  "-0.000001",
                                 "0.000000", "12345678901234567890123456789012.123456",
                                 "-7",       "99999999999999999999999999999999.999999"};
    db::Params rows;
    int id = 0;
    for (const char* t : texts) {
        const Decimal d = *Decimal::parse(QString::fromLatin1(t));
        rows.insert(rows.end(), {++id, db::Param::decimal(d), db::Param::decimal(d)});
        rows.insert(rows.end(), {++id, db::Param(), db::Param()});
    }
    h->insertRows(QStringLiteral("INSERT INTO exact_values (ID, V, T) VALUES"), 3, rows, 4);
    const db::RecordSet rs = h.query(QStringLiteral("SELECT V, T FROM exact_values ORDER BY ID"));
    ASSERT_EQ(rs.size(), 12);
    for (int i = 0; i < 6; ++i) {
        const QString t = QString::fromLatin1(texts[i]);
        EXPECT_EQ(rs.text(2 * i, QStringLiteral("T")), t);
        EXPECT_EQ(Decimal::fromField(rs.field(2 * i, QStringLiteral("V"))), Decimal::parse(t)) << texts[i];
        EXPECT_TRUE(rs.isNull(2 * i + 1, QStringLiteral("V")));
        EXPECT_TRUE(rs.isNull(2 * i + 1, QStringLiteral("T")));
    }
    const db::RecordSet one = h.query(QStringLiteral("SELECT ? AS T"),
                                      {db::Param::decimal(*Decimal::parse(QStringLiteral("-3.1400")))});
    EXPECT_EQ(one.text(0, QStringLiteral("T")), QStringLiteral("-3.1400"));
    h.execute(QStringLiteral("DROP TEMPORARY TABLE exact_values"));
}

TEST_F(DatabaseTest, AnInsertAnswersItsOwnGeneratedKey) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    h.execute(QStringLiteral("CREATE TEMPORARY TABLE keyed (K BIGINT AUTO_INCREMENT PRIMARY KEY, V INT)"));
    h.execute(QStringLiteral("ALTER TABLE keyed AUTO_INCREMENT = 5000000000"));
    const qint64 first =
        h.insertReturningKey(QStringLiteral("INSERT INTO keyed (V) VALUES (?)"), {7}, QStringLiteral("K"));
    const qint64 second =
        h.insertReturningKey(QStringLiteral("INSERT INTO keyed (V) VALUES (?)"), {8}, QStringLiteral("K"));
    EXPECT_EQ(first, Q_INT64_C(5000000000)) << "keys beyond 32 bits";
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(h.query(QStringLiteral("SELECT V FROM keyed WHERE K = ?"), {second}).integer(0, "V"), 8);
    h.execute(QStringLiteral("DROP TEMPORARY TABLE keyed"));
}

TEST_F(DatabaseTest, MultiRowInsertsAreSplitIntoStatementsTheServerTakes) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    // 140 columns: 500 rows of them would pass the 32767 placeholders one statement may hold.
    QStringList columns, defs;
    for (int i = 0; i < 140; ++i) {
        columns << QStringLiteral("C%1").arg(i);
        defs << QStringLiteral("C%1 BIGINT").arg(i);
    }
    h.execute(QStringLiteral("CREATE TEMPORARY TABLE wide_rows (%1)").arg(defs.join(QLatin1Char(','))));
    struct Case {
        int columns;
        int rows;
        int perStatement;
    } cases[] = {{2, 10, 3}, {2, 9, 3}, {2, 1, 500}, {2, 0, 500}, {140, 1201, 500}, {1, 40000, 40000}};
    for (const auto& c : cases) {
        h.execute(QStringLiteral("DELETE FROM wide_rows"));
        db::Params flat;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) flat.emplace_back(qint64(r) * 1000 + col);
        h->insertRows(
            QStringLiteral("INSERT INTO wide_rows (%1) VALUES").arg(columns.mid(0, c.columns).join(',')),
            c.columns, flat, c.perStatement);
        // Row r holds r*1000 + column in each column: the last column's sum shows every value in its row.
        const db::RecordSet rs = h.query(
            QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT C0) AS d, COALESCE(SUM(C%1), 0) AS s FROM "
                           "wide_rows")
                .arg(c.columns - 1));
        const qint64 expectedSum =
            qint64(c.rows) * (c.rows - 1) / 2 * 1000 + qint64(c.rows) * (c.columns - 1);
        EXPECT_EQ(rs.integer(0, QStringLiteral("n")), c.rows) << c.columns << "x" << c.rows;
        EXPECT_EQ(rs.integer(0, QStringLiteral("d")), c.rows) << "every row once";
        EXPECT_EQ(rs.integer(0, QStringLiteral("s")), expectedSum) << "values in their rows";
    }
    EXPECT_THROW(h->insertRows(QStringLiteral("INSERT INTO wide_rows (C0) VALUES"), 1, {1, 2}, 0),
                 db::DbError);
    EXPECT_THROW(h->insertRows(QStringLiteral("INSERT INTO wide_rows (C0, C1) VALUES"), 2, {1, 2, 3}),
                 db::DbError);
    h.execute(QStringLiteral("DROP TEMPORARY TABLE wide_rows"));
    // A row the server refuses fails the whole call, never a silent gap; in a transaction nothing stays.
    h.execute(QStringLiteral("CREATE TEMPORARY TABLE unique_rows (K INT PRIMARY KEY) ENGINE=InnoDB"));
    {
        db::Transaction t(h.connection());
        EXPECT_THROW(h->insertRows(QStringLiteral("INSERT INTO unique_rows (K) VALUES"), 1, {1, 2, 2, 3}),
                     db::DbError);
    }
    EXPECT_EQ(h.query(QStringLiteral("SELECT COUNT(*) AS n FROM unique_rows")).integer(0, "n"), 0);
    h.execute(QStringLiteral("DROP TEMPORARY TABLE unique_rows"));
}

TEST_F(DatabaseTest, MoreDistinctStatementsThanTheCacheHoldsAllAnswerRight) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    // Three rounds over 150 distinct statements, with one statement run between each: every
    // statement is evicted and prepared again along the way, and each answers its own result.
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 150; ++k) {
            const db::RecordSet rs =
                h.query(QStringLiteral("SELECT ? + %1 AS v, '%2' AS tag").arg(k).arg(k % 7), {qint64(round)});
            ASSERT_EQ(rs.integer(0, QStringLiteral("v")), k + round) << k;
            ASSERT_EQ(rs.text(0, QStringLiteral("tag")), QString::number(k % 7));
            ASSERT_EQ(
                h.query(QStringLiteral("SELECT ? * 2 AS w"), {qint64(k)}).integer(0, QStringLiteral("w")),
                2 * k);
        }
    }
}

TEST_F(DatabaseTest, AConnectionClosedByTheServerWhileIdleIsOpenedAgain) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    const qint64 before = sessionId(h.connection());
    // The server closes sessions idle past wait_timeout, as it does overnight.
    h.execute(QStringLiteral("SET SESSION wait_timeout = 1"));
    QThread::msleep(2500);
    db::Handle again = db::CONECTAR_BANCODADOS(kVel);
    ASSERT_TRUE(state().BANCO_ABERTO);
    again.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1801', 'E')"));
    EXPECT_EQ(yearRows(QStringLiteral("1801")), 1);
    EXPECT_NE(sessionId(again.connection()), before);
    dropYears();
}

TEST_F(DatabaseTest, ARestedConnectionIsCheckedWithoutAStatement) {
    for (const bool clientLibrary : {false, true}) {
        SCOPED_TRACE(clientLibrary ? "client library" : "driver");
        const auto owned =
            clientLibrary ? std::make_unique<db::Connection>(db::Connection::ClientLibrary{}, velSettings())
                          : std::make_unique<db::Connection>(velSettings());
        db::Connection& c = *owned;
        const auto questions = [&] {
            return c.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).integer(0, "Value");
        };
        const qint64 before = questions();
        EXPECT_TRUE(c.alive());
        EXPECT_EQ(questions(), before + 1) << "only the asking statement counted";
        const QString shortWait = QStringLiteral("SET SESSION wait_timeout = 1");
        if (clientLibrary)
            c.query(shortWait);
        else
            c.execute(shortWait);
        QThread::msleep(2500);
        EXPECT_FALSE(c.alive());
        EXPECT_TRUE(c.lost());
    }
}

TEST_F(DatabaseTest, AfterAnOutageTheFirstStatementOpensANewSessionOutsideATransaction) {
    struct Case {
        const char* what;
        bool takenAgain;  // asked for again through CONECTAR_BANCODADOS after the outage
        enum { Write, Read, Begin } first;
        bool succeeds;
    } cases[] = {
        {"write, first after the pool hands it out", true, Case::Write, true},
        {"read, first after the pool hands it out", true, Case::Read, true},
        {"transaction, first after the pool hands it out", true, Case::Begin, true},
        {"read on a handle held across the outage", false, Case::Read, true},
        {"transaction on a handle held across the outage", false, Case::Begin, true},
        // The server may have applied a write cut short under it: it is not run a second time.
        {"write on a handle held across the outage", false, Case::Write, false},
    };
    for (const auto& c : cases) {
        db::Handle h = db::CONECTAR_BANCODADOS(kVel);
        killSession(sessionId(h.connection()));
        if (c.takenAgain) h = db::CONECTAR_BANCODADOS(kVel);
        ASSERT_TRUE(state().BANCO_ABERTO) << c.what;
        const QString insert =
            QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1802', 'E')");
        try {
            if (c.first == Case::Write) {
                h.execute(insert);
            } else if (c.first == Case::Read) {
                EXPECT_EQ(h.query(QStringLiteral("SELECT 42 AS v")).integer(0, QStringLiteral("v")), 42)
                    << c.what;
            } else {
                db::Transaction t(h.connection());
                h.execute(insert);
                t.commit();
            }
            EXPECT_TRUE(c.succeeds) << c.what;
        } catch (const db::ConnectionLost& e) {
            EXPECT_FALSE(c.succeeds) << c.what << ": " << e.what();
        }
        EXPECT_EQ(yearRows(QStringLiteral("1802")), c.first != Case::Read && c.succeeds ? 1 : 0) << c.what;
        // In every case the next statement finds a working session.
        EXPECT_EQ(h.query(QStringLiteral("SELECT 1 AS v")).integer(0, QStringLiteral("v")), 1) << c.what;
        dropYears();
    }
}

TEST_F(DatabaseTest, AnOutageInsideATransactionFailsItWhole) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = h.connection();
    {
        db::Transaction t(c);
        h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1803', 'E')"));
        killSession(sessionId(c));
        // Nothing is run again in a new session: the first half is gone with the old one.
        EXPECT_THROW(
            h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1804', 'E')")),
            db::ConnectionLost);
        EXPECT_THROW(h.query(QStringLiteral("SELECT 1")), db::ConnectionLost) << "nor a read";
        EXPECT_TRUE(c.lost());
    }
    EXPECT_EQ(yearRows(QStringLiteral("1803")) + yearRows(QStringLiteral("1804")), 0);
    // The pool no longer hands the lost connection out, and its holder's next statement runs in
    // a new session.
    db::Handle next = db::CONECTAR_BANCODADOS(kVel);
    ASSERT_TRUE(state().BANCO_ABERTO);
    EXPECT_NE(&next.connection(), &c);
    EXPECT_FALSE(c.inTransaction());
    h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1805', 'E')"));
    EXPECT_EQ(yearRows(QStringLiteral("1805")), 1) << "autocommit is on in the new session";
    dropYears();
}

TEST_F(DatabaseTest, AFailedCommitIsAnErrorAndLeavesNothingWritten) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = h.connection();
    db::Transaction t(c);
    h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1806', 'E')"));
    h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1807', 'E')"));
    killSession(sessionId(c));
    EXPECT_THROW(t.commit(), db::DbError);
    EXPECT_EQ(yearRows(QStringLiteral("1806")) + yearRows(QStringLiteral("1807")), 0);
    EXPECT_FALSE(c.inTransaction());
    // A failed key question never answers a key of another session.
    EXPECT_THROW(c.lastInsertId(), db::DbError);
    h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1808', 'E')"));
    EXPECT_EQ(yearRows(QStringLiteral("1808")), 1);
    dropYears();
}

TEST_F(DatabaseTest, AConnectionWhoseAutocommitCannotBeRestoredIsDropped) {
    // The server gives no way to make the restore fail on purpose: the connection's test switch
    // fails it as the driver would.
    for (const bool commit : {true, false}) {
        db::Handle h = db::CONECTAR_BANCODADOS(kVel);
        db::Connection& c = h.connection();
        {
            db::Transaction t(c);
            h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1809', 'E')"));
            db::Connection::failNextAutocommitRestoreForTest();
            if (commit) t.commit();
        }
        EXPECT_EQ(yearRows(QStringLiteral("1809")), commit ? 1 : 0) << "the commit itself stands";
        EXPECT_TRUE(c.lost()) << commit;
        db::Handle next = db::CONECTAR_BANCODADOS(kVel);
        EXPECT_NE(&next.connection(), &c) << "dropped from the pool";
        // A later write on the old holder is not held back for a commit that never comes.
        h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1810', 'E')"));
        EXPECT_EQ(yearRows(QStringLiteral("1810")), 1) << commit;
        dropYears();
    }
}

TEST_F(DatabaseTest, AStatementWhoseResetFailsIsNotUsedAgain) {
    // The driver gives no way to make a reset fail on purpose: the connection's test switch fails
    // it as the driver would, its calls not made. The statement's next use must still be right.
    using Reset = db::Connection::StatementReset;
    db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    h.execute(QStringLiteral("CREATE TEMPORARY TABLE reset_rows (K BIGINT, V VARCHAR(10))"));
    // The text of a one-row insert is that of the statement a run of many rows prepares.
    const QString insert = QStringLiteral("INSERT INTO reset_rows (K, V) VALUES");
    const QString oneRow = insert + QStringLiteral(" (?,?)");
    const QString read = QStringLiteral("SELECT K, V FROM reset_rows WHERE K > ? ORDER BY K");
    const auto rows = [&](qint64 after) {
        const db::RecordSet rs = h.query(read, {after});
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, QStringLiteral("K")) + QLatin1Char('=') + rs.text(r, QStringLiteral("V"));
        return out.join(QLatin1Char(' '));
    };
    struct Case {
        const char* what;
        Reset failing;
        std::function<void()> use;  // run once before the failing reset, and once with it
        std::function<QString()> next;
        const char* expected;
    } cases[] = {
        {"after a run of many rows", Reset::AfterManyRows,
         [&] {
             h->insertRows(insert, 2, {qint64(1), "a", qint64(2), "b", qint64(3), "c"});
         },
         [&] {
             h.execute(oneRow, {qint64(4), "d"});
             return rows(0);
         },
         "1=a 1=a 2=b 2=b 3=c 3=c 4=d"},
        {"after a read", Reset::AfterRead, [&] { rows(3); }, [&] { return rows(1); }, "2=b 2=b 3=c 3=c 4=d"},
        {"before it runs again", Reset::BeforeRun,
         [&] {
             h.execute(oneRow, {qint64(5), "e"});
         },
         [&] { return rows(4); }, "5=e 5=e"},
    };
    for (const auto& c : cases) {
        c.use();  // the statement is kept
        db::Connection::failNextStatementResetForTest(c.failing);
        c.use();
        EXPECT_EQ(c.next(), QString::fromLatin1(c.expected)) << c.what;
    }
    h.execute(QStringLiteral("DROP TEMPORARY TABLE reset_rows"));
}

// Captures what the program writes on the standard error stream.
class StderrCapture {
  public:
    StderrCapture() {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(file_.handle(), 2);
    }
    QString text() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    ~StderrCapture() {
        if (saved_ >= 0) text();
    }

  private:
    QTemporaryFile file_;
    int saved_ = -1;
};

TEST_F(DatabaseTest, AFailedConnectionSaysWhyOnTheErrorStreamWithoutThePassword) {
    const QString secret = QStringLiteral("Zq9-SeCrEt!x");
    testDb().exec(kVel,
                  QStringLiteral("CREATE USER IF NOT EXISTS 'pw_user'@'127.0.0.1' IDENTIFIED BY 'other'"));
    struct Case {
        const char* what;
        QString file;
        QString expected;  // a piece of the driver's or the reader's message
    } cases[] = {
        {"wrong password",
         QStringLiteral("Servidor = %1\nBanco = \nusuario=pw_user\nSenha = %2\n")
             .arg(testDb().server(), CODIFICAR_SENHA(secret)),
         QStringLiteral("Access denied")},
        {"unknown database",
         QStringLiteral("Servidor = %1\nBanco = no_such_db\nusuario=%2\nSenha = %3\n")
             .arg(testDb().server(), testDb().user(), CODIFICAR_SENHA(secret)),
         QStringLiteral("no_such_db")},
        {"no server there",
         QStringLiteral("Servidor = 127.0.0.1:1\nBanco = x\nusuario=pw_user\nSenha = %1\n")
             .arg(CODIFICAR_SENHA(secret)),
         QStringLiteral("127.0.0.1:1")},
    };
    for (const auto& c : cases) {
        testDb().writeConfigFile(QStringLiteral("VELDRANO18_ZTR.INI"), c.file);
        StderrCapture err;
        db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
        const QString text = err.text();
        EXPECT_FALSE(state().BANCO_ABERTO) << c.what;
        EXPECT_TRUE(text.contains(QStringLiteral("VELDRANO18_ZTR.INI")))
            << c.what << ": " << qPrintable(text);
        EXPECT_TRUE(text.contains(c.expected)) << c.what << ": " << qPrintable(text);
        EXPECT_TRUE(text.contains(db::lastConnectionFailure())) << c.what;
        EXPECT_FALSE(text.contains(secret)) << c.what;
        EXPECT_FALSE(text.contains(CODIFICAR_SENHA(secret))) << c.what;
    }
    // A missing file is said too.
    QFile::remove(QDir(testDb().configDir()).filePath(QStringLiteral("VELDRANO18_ZTR.INI")));
    StderrCapture err;
    db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
    EXPECT_TRUE(err.text().contains(QStringLiteral("not found")));
    testDb().exec(kVel, QStringLiteral("DROP USER 'pw_user'@'127.0.0.1'"));
}

TEST_F(DatabaseTest, AnAdvisoryLockHasOneHolderAcrossConnections) {
    db::Connection a(velSettings());
    db::Connection b(velSettings());
    const QString name = QStringLiteral("veldrano.test.%1").arg(testDb().databaseName(kVel));
    {
        db::AdvisoryLock first(a, name);
        EXPECT_TRUE(first.acquired());
        EXPECT_TRUE(first.held());
        db::AdvisoryLock other(b, name);
        EXPECT_FALSE(other.acquired()) << "another session is refused at once";
        EXPECT_FALSE(other.held());
        db::AdvisoryLock again(a, name);
        EXPECT_FALSE(again.acquired()) << "a second holder on the same connection is refused too";
        db::AdvisoryLock otherName(b, name + QStringLiteral(".2"));
        EXPECT_TRUE(otherName.acquired());
    }
    {
        db::AdvisoryLock second(b, name);
        EXPECT_TRUE(second.acquired()) << "released when its holder ended";
        second.release();
        EXPECT_FALSE(second.held());
        db::AdvisoryLock third(a, name);
        EXPECT_TRUE(third.acquired()) << "released on request";
    }
    EXPECT_THROW(db::AdvisoryLock(a, QString()), db::DbError);
    EXPECT_THROW(db::AdvisoryLock(a, QString(65, QLatin1Char('x'))), db::DbError);
    EXPECT_TRUE(db::AdvisoryLock(a, QString(64, QLatin1Char('x'))).acquired());
}

TEST_F(DatabaseTest, AHolderWhoseConnectionIsLostLearnsItHasNoLock) {
    db::Connection a(velSettings());
    db::Connection b(velSettings());
    const QString name = QStringLiteral("veldrano.test.lost.%1").arg(testDb().databaseName(kVel));
    {
        db::AdvisoryLock lock(a, name);
        ASSERT_TRUE(lock.acquired());
        killSession(sessionId(a));
        EXPECT_TRUE(db::AdvisoryLock(b, name).acquired()) << "the server released it with the session";
        EXPECT_FALSE(lock.held());
        EXPECT_THROW(lock.ensureHeld(), db::ConnectionLost);
        // The lock's connection does not run on in a new session while the lock is held.
        EXPECT_THROW(a.query(QStringLiteral("SELECT 1")), db::ConnectionLost);
        EXPECT_THROW(
            a.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES ('1811', 'E')")),
            db::ConnectionLost);
        EXPECT_THROW(a.begin(), db::ConnectionLost);
        EXPECT_FALSE(lock.held());
    }
    EXPECT_EQ(yearRows(QStringLiteral("1811")), 0);
    // Once the holder has let the lock go, the connection works again.
    EXPECT_EQ(a.query(QStringLiteral("SELECT 1 AS v")).integer(0, QStringLiteral("v")), 1);
    EXPECT_TRUE(db::AdvisoryLock(a, name).acquired());
}

TEST_F(DatabaseTest, ADeadlockVictimIsRunAgainAFewTimesThenFails) {
    auto& db = testDb();
    db.exec(kVel, "CREATE TABLE t_turns (id INT PRIMARY KEY, v INT) ENGINE=InnoDB");
    db.exec(kVel, "INSERT INTO t_turns VALUES (1, 0), (2, 0)");
    db::Connection a(velSettings());
    db::Connection b(velSettings());
    // The first workstation changes row 1 after much work of its own (so the server, choosing the
    // lighter one, undoes the second); the second changes row 2 and then row 1, and waits.
    std::optional<db::Transaction> first;
    first.emplace(a);
    a.execute("INSERT INTO t_turns SELECT 100 + seq, 0 FROM seq_1_to_300");
    a.execute("UPDATE t_turns SET v = v + 1 WHERE id = 1");
    std::atomic<int> attempts{0};
    std::string failure;
    std::thread second([&] {
        // The second workstation's connection, handed to its thread while the test waits.
        const db::ThreadHandOver held(b);
        try {
            db::retryingDeadlocks(b, [&](db::Transaction& tx) {
                ++attempts;
                b.execute("UPDATE t_turns SET v = v + 10 WHERE id = 2");
                b.execute("UPDATE t_turns SET v = v + 10 WHERE id = 1");
                tx.commit();
            });
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    QThread::msleep(300);
    // Closing the circle: the server undoes the second, whose changes are then made again.
    EXPECT_NO_THROW(a.execute("UPDATE t_turns SET v = v + 1 WHERE id = 2"));
    first->commit();
    second.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(attempts, 2);
    const db::RecordSet rs = db.query(kVel, "SELECT v FROM t_turns WHERE id IN (1, 2) ORDER BY id");
    EXPECT_EQ(rs.integer(0, "v"), 11);
    EXPECT_EQ(rs.integer(1, "v"), 11);

    // A victim every time is let through after a few runs; any other error at once.
    int runs = 0;
    EXPECT_THROW(db::retryingDeadlocks(b,
                                       [&](db::Transaction&) {
                                           ++runs;
                                           throw db::Deadlock("chosen as the victim");
                                       }),
                 db::Deadlock);
    EXPECT_EQ(runs, db::kDeadlockAttempts);
    EXPECT_GT(db::kDeadlockAttempts, 1);
    runs = 0;
    EXPECT_THROW(db::retryingDeadlocks(b,
                                       [&](db::Transaction&) {
                                           ++runs;
                                           b.execute("INSERT INTO t_turns VALUES (1, 0)");
                                       }),
                 db::DbError);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(b.inTransaction());
    db.exec(kVel, "DROP TABLE t_turns");
}

}  // namespace

// The sessions the server holds for the login of `c`, `c`'s own among them (a login sees its own
// sessions in the process list).
qint64 loginSessions(db::Connection& c) {
    return c
        .query(QStringLiteral("SELECT COUNT(*) AS N FROM information_schema.PROCESSLIST WHERE USER = "
                              "SUBSTRING_INDEX(USER(), '@', 1)"))
        .integer(0, QStringLiteral("N"));
}

// Waits until the server has let go the sessions of `c`'s login that were closed, `c`'s own being
// the only one left: a client closes its sessions without waiting for the server to end them.
void waitForLoginSessionsToEnd(db::Connection& c) {
    for (int i = 0; i < 500; ++i) {
        if (loginSessions(c) == 1) return;
        QThread::msleep(10);
    }
    FAIL() << "the server still holds " << loginSessions(c) << " sessions of the login";
}

// Side sessions open together, lent by a run's pool: never more at once than its capacity, and
// those the server grants, after which the pool holds no more than it got; all or none where asked.
// A login the server allows too few sessions has its work on fewer, or on its own session.
TEST_F(DatabaseTest, SideSessionsAreLentWithinThePoolAndWhatTheServerGrants) {
    // A login of its own, without a database: it needs no grant.
    testDb().exec(kVel, QStringLiteral("CREATE USER IF NOT EXISTS 'few_sessions'@'127.0.0.1' IDENTIFIED BY "
                                       "'few' WITH MAX_USER_CONNECTIONS 4"));
    {
        db::Connection main(
            {testDb().server(), QString(), QStringLiteral("few_sessions"), QStringLiteral("few")});
        struct Case {
            int capacity, count;
            bool allOrNone;
            std::size_t lent;  // the login holds `main` and may hold three more
            int capacityAfter;
        };
        const Case cases[] = {
            {8, 3, false, 3, 8}, {8, 4, false, 3, 3}, {8, 8, false, 3, 3},
            {2, 3, false, 2, 2}, {8, 4, true, 0, 3},  {0, 1, false, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.count << " of a pool of " << c.capacity);
            for (const bool direct : {false, true}) {
                vel::Run run(c.capacity, {&main});
                std::set<qint64> ids{sessionId(main)};
                if (direct) {
                    auto sessions = run.sessions().borrowReaders(main, c.count, c.allOrNone);
                    EXPECT_EQ(sessions.size(), c.lent) << "direct sessions";
                    for (auto& d : sessions)
                        EXPECT_EQ(d->query(QStringLiteral("SELECT 7 AS N")).integer(0, QStringLiteral("N")),
                                  7);
                    EXPECT_EQ(run.sessions().held(), static_cast<int>(c.lent));
                } else {
                    auto sessions = run.sessions().borrow(main, c.count, c.allOrNone);
                    EXPECT_EQ(sessions.size(), c.lent) << "ODBC sessions";
                    for (auto& s : sessions) ids.insert(sessionId(*s));
                    EXPECT_EQ(ids.size(), sessions.size() + 1) << "each a session of its own";
                    EXPECT_EQ(run.sessions().held(), static_cast<int>(c.lent));
                }
                EXPECT_EQ(run.sessions().held(), 0) << "returned as they close";
                EXPECT_EQ(run.sessions().capacity(), c.capacityAfter);
                waitForLoginSessionsToEnd(main);
            }
        }
    }
    testDb().exec(kVel, QStringLiteral("DROP USER 'few_sessions'@'127.0.0.1'"));
}

// A login at the number of sessions the server allows it is refused a further one in the server's
// own words, through the driver and through the client library alike; so is a logical database
// that could not be opened for that reason, at its first statement.
TEST_F(DatabaseTest, ASessionPastTheLoginsLimitIsRefusedInTheServersWords) {
    // A login of its own, without a database: it needs no grant.
    testDb().exec(kVel, QStringLiteral("CREATE USER IF NOT EXISTS 'one_session'@'127.0.0.1' IDENTIFIED BY "
                                       "'kq7-pw-4419' WITH MAX_USER_CONNECTIONS 1"));
    {
        const db::ConnectionSettings one{testDb().server(), QString(), QStringLiteral("one_session"),
                                         QStringLiteral("kq7-pw-4419")};
        db::Connection first(one);
        // The server's own words, the same whichever client asks, with nothing of the driver's.
        QStringList words;
        const auto refusedWith = [&](const std::function<void()>& open) {
            try {
                open();
                ADD_FAILURE() << "a session past the limit was opened";
            } catch (const db::SessionRefused& e) {
                words << e.serverMessage();
                EXPECT_TRUE(e.serverMessage().contains(QStringLiteral("one_session"))) << e.what();
                EXPECT_TRUE(e.serverMessage().contains(QStringLiteral("'max_user_connections'"))) << e.what();
                EXPECT_FALSE(e.serverMessage().startsWith(QLatin1Char('['))) << e.what();
                EXPECT_FALSE(QString::fromUtf8(e.what()).contains(one.password)) << e.what();
            }
        };
        refusedWith([&] { db::Connection second(one); });
        refusedWith([&] { db::Connection second(db::Connection::ClientLibrary{}, one); });
        vel::Run run(1, {&first});
        EXPECT_TRUE(run.sessions().borrow(first, 1).empty()) << "the work stays on its own session";

        testDb().writeConfigFile(QStringLiteral("VELDRANO18.INI"),
                                 QStringLiteral("Servidor = %1\nBanco = \nusuario=one_session\nSenha = %2\n")
                                     .arg(one.server, CODIFICAR_SENHA(one.password)));
        const db::Handle h = db::CONECTAR_BANCODADOS(kVel);
        EXPECT_FALSE(h.isOpen());
        EXPECT_FALSE(state().BANCO_ABERTO);
        refusedWith([&] { h.query(QStringLiteral("SELECT 1")); });
        ASSERT_EQ(words.size(), 3);
        EXPECT_EQ(words.count(words.front()), 3) << words.join(QLatin1Char('\n')).toStdString();
    }
    testDb().exec(kVel, QStringLiteral("DROP USER 'one_session'@'127.0.0.1'"));
}

// A connection answers only the thread it belongs to, and the one it is handed to meanwhile; a side
// session any one thread at a time: through the driver and through the client library alike.
TEST_F(DatabaseTest, AConnectionRefusesACallFromAThreadItDoesNotBelongTo) {
    db::Connection main(velSettings());
    const auto onOtherThread = [](const std::function<void()>& call) {
        std::exception_ptr failure;
        std::thread([&] {
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        return failure;
    };
    const auto refused = [](const std::exception_ptr& failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const db::WrongThread&) {
            return true;
        } catch (...) {
        }
        return false;
    };
    const QString one = QStringLiteral("SELECT 1 AS N");
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<db::Connection>()> open;  // on this thread
        std::function<std::vector<std::unique_ptr<db::Connection>>(vel::Run&)> borrow;
    };
    const Kind kinds[] = {
        {"driver", [] { return std::make_unique<db::Connection>(velSettings()); },
         [&](vel::Run& run) { return run.sessions().borrow(main, 1); }},
        {"client library",
         [] { return std::make_unique<db::Connection>(db::Connection::ClientLibrary{}, velSettings()); },
         [&](vel::Run& run) { return run.sessions().borrowReaders(main, 1); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<db::Connection> owned = kind.open();
        db::Connection& c = *owned;
        EXPECT_TRUE(refused(onOtherThread([&] { c.query(one); })));
        EXPECT_TRUE(refused(onOtherThread([&] { c.query(QStringLiteral("SELECT ? AS N"), {1}); })));
        EXPECT_TRUE(refused(onOtherThread([&] { c.execute(QStringLiteral("DO 1")); })));
        EXPECT_TRUE(refused(onOtherThread([&] { c.begin(); })));
        EXPECT_TRUE(refused(onOtherThread([&] { c.alive(); })));
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(onOtherThread([&] {
                      const db::ThreadHandOver held(c);
                      EXPECT_EQ(c.query(one).integer(0, QStringLiteral("N")), 1);
                  }),
                  nullptr);
        EXPECT_EQ(c.query(one).integer(0, QStringLiteral("N")), 1) << "given back to its thread";
        EXPECT_TRUE(refused(onOtherThread([&] { c.query(one); }))) << "the hand-over ended";

        vel::Run run(1, {&main});
        auto side = kind.borrow(run);
        ASSERT_EQ(side.size(), 1u);
        db::Connection& s = *side.front();
        EXPECT_EQ(onOtherThread([&] { s.query(one); }), nullptr);
        EXPECT_EQ(s.query(one).integer(0, QStringLiteral("N")), 1);
        // Two threads at once: the second is refused while the first is inside its statement.
        std::exception_ptr inside;
        std::thread sleeper([&] {
            try {
                s.query(QStringLiteral("SELECT SLEEP(1)"));
            } catch (...) {
                inside = std::current_exception();
            }
        });
        for (int i = 0; i < 500; ++i) {
            if (!main
                     .query(QStringLiteral(
                         "SELECT 1 FROM information_schema.PROCESSLIST WHERE INFO = 'SELECT SLEEP(1)'"))
                     .empty())
                break;
            QThread::msleep(2);
        }
        EXPECT_THROW(s.query(one), db::WrongThread);
        sleeper.join();
        EXPECT_EQ(inside, nullptr);
    }
}

// A connection through the client library only reads: what would write or hold a transaction is a
// fault of the program, refused before it reaches the server, and a writing statement handed to its
// read is refused by the server; the row is left as it was.
TEST_F(DatabaseTest, AConnectionThroughTheClientLibraryOnlyReads) {
    db::Connection main(velSettings());
    main.execute(QStringLiteral("DROP TABLE IF EXISTS read_only_rows"));
    main.execute(QStringLiteral(
        "CREATE TABLE read_only_rows (ID BIGINT AUTO_INCREMENT PRIMARY KEY, V INT) ENGINE=InnoDB"));
    main.execute(QStringLiteral("INSERT INTO read_only_rows (V) VALUES (1)"));
    db::Connection reader(db::Connection::ClientLibrary{}, velSettings());
    EXPECT_TRUE(reader.readsOnly());
    EXPECT_FALSE(main.readsOnly());
    const QString insert = QStringLiteral("INSERT INTO read_only_rows (V) VALUES (?)");
    struct Case {
        const char* what;
        std::function<void()> call;
        bool refusedByTheProgram;  // otherwise by the server
    };
    const Case cases[] = {
        {"execute", [&] { reader.execute(insert, {2}); }, true},
        {"insertRows",
         [&] {
             reader.insertRows(QStringLiteral("INSERT INTO read_only_rows (V) VALUES"), 1, {3, 4});
         },
         true},
        {"insertReturningKey", [&] { reader.insertReturningKey(insert, {5}, QStringLiteral("ID")); }, true},
        {"lastInsertId", [&] { reader.lastInsertId(); }, true},
        {"begin", [&] { reader.begin(); }, true},
        {"a write as a read", [&] { reader.query(QStringLiteral("UPDATE read_only_rows SET V = ?"), {6}); },
         false},
        {"a delete as a read", [&] { reader.query(QStringLiteral("DELETE FROM read_only_rows")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "it was run";
        } catch (const db::WrongThread& e) {
            ADD_FAILURE() << e.what();
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(c.refusedByTheProgram) << e.what();
        } catch (const db::DbError& e) {
            EXPECT_FALSE(c.refusedByTheProgram) << e.what();
        }
        EXPECT_FALSE(reader.inTransaction());
        const db::RecordSet rows = main.query(QStringLiteral("SELECT ID, V FROM read_only_rows"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.integer(0, QStringLiteral("V")), 1);
    }
    EXPECT_EQ(reader.query(QStringLiteral("SELECT V FROM read_only_rows")).integer(0, QStringLiteral("V")), 1)
        << "it still reads";
    main.execute(QStringLiteral("DROP TABLE read_only_rows"));
}

// A side session waits seconds, not the server's minute, for a row another session locked; so does
// one opened again after its session was lost.
TEST_F(DatabaseTest, ASideSessionWaitsSecondsForALockedRow) {
    db::Connection main(velSettings());
    main.execute(QStringLiteral("DROP TABLE IF EXISTS side_locks"));
    main.execute(QStringLiteral("CREATE TABLE side_locks (ID INT PRIMARY KEY, V INT) ENGINE=InnoDB"));
    main.execute(QStringLiteral("INSERT INTO side_locks VALUES (1, 0)"));
    vel::Run run(1, {&main});
    auto side = run.sessions().borrow(main, 1);
    ASSERT_EQ(side.size(), 1u);
    db::Connection& s = *side.front();
    const auto wait = [](db::Connection& c) {
        return c.query(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout AS W")).integer(0, "W");
    };
    EXPECT_EQ(wait(s), db::kSideLockWaitSeconds);
    EXPECT_GT(wait(main), db::kSideLockWaitSeconds) << "the program's own sessions keep the server's";
    killSession(sessionId(s));
    EXPECT_EQ(wait(s), db::kSideLockWaitSeconds) << "a new session of it";

    db::Transaction holds(main);
    main.execute(QStringLiteral("UPDATE side_locks SET V = 1 WHERE ID = 1"));
    QElapsedTimer t;
    t.start();
    try {
        db::Transaction tx(s);
        s.execute(QStringLiteral("UPDATE side_locks SET V = 2 WHERE ID = 1"));
        ADD_FAILURE() << "the locked row was changed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Lock wait timeout"))) << e.what();
    }
    EXPECT_GE(t.elapsed(), db::kSideLockWaitSeconds * 1000 - 500);
    EXPECT_LT(t.elapsed(), db::kSideLockWaitSeconds * 1000 + 5000);
    holds.commit();
    main.execute(QStringLiteral("DROP TABLE side_locks"));
}

TEST_F(DatabaseTest, SideTransactionsCommitTogetherOrNotAtAll) {
    db::Connection main(velSettings());
    main.execute(QStringLiteral("DROP TABLE IF EXISTS side_parts"));
    main.execute(QStringLiteral("CREATE TABLE side_parts (ID INT PRIMARY KEY, V INT) ENGINE=InnoDB"));
    main.execute(QStringLiteral("INSERT INTO side_parts SELECT seq, 0 FROM seq_1_to_400"));
    const auto rows = [&] {
        return main.query(QStringLiteral("SELECT COUNT(*) AS N FROM side_parts")).integer(0, "N");
    };
    vel::Run run(3, {&main});
    auto sessions = run.sessions().borrow(main, 3);
    ASSERT_EQ(sessions.size(), 3u);

    // Five neighbouring ranges on three sessions, each session holding its first range while it
    // empties its next: each range reads up to the next one's first row, which it deletes itself.
    const auto deleteRange = [](db::Connection& c, int part) {
        c.execute(QStringLiteral("DELETE FROM side_parts WHERE ID > ? AND ID < ?"),
                  {part * 80, part * 80 + 80});
        c.execute(QStringLiteral("DELETE FROM side_parts WHERE ID = ?"), {part * 80 + 80});
    };
    db::inSideTransactions(run.executor(), sessions, 5, deleteRange);
    EXPECT_EQ(rows(), 0);

    main.execute(QStringLiteral("INSERT INTO side_parts SELECT seq, 0 FROM seq_1_to_400"));
    EXPECT_THROW(db::inSideTransactions(run.executor(), sessions, 5,
                                        [&](db::Connection& c, int part) {
                                            deleteRange(c, part);
                                            if (part == 3)
                                                c.execute(QStringLiteral("SELECT * FROM no_such_table"));
                                        }),
                 db::DbError);
    EXPECT_EQ(rows(), 400) << "every part undone after one failed, also those done before it";
    for (const auto& s : sessions) EXPECT_FALSE(s->inTransaction());

    // Read committed, except where the server logs statements, which it could not log so: a row
    // another session commits during the transaction is seen by its next read under read committed.
    int added = 1000;
    const auto seesLaterCommits = [&](const char* format) {
        main.execute(QStringLiteral("SET GLOBAL binlog_format = '%1'").arg(QLatin1String(format)));
        sessions.clear();
        auto fresh = run.sessions().borrow(main, 1);
        bool seen = false;
        db::inSideTransactions(run.executor(), fresh, 1, [&](db::Connection& c, int) {
            const auto count = [&] {
                return c.query(QStringLiteral("SELECT COUNT(*) AS N FROM side_parts")).integer(0, "N");
            };
            const qint64 before = count();
            {
                // Another session commits meanwhile: the test's own, handed to the part's thread.
                const db::ThreadHandOver held(main);
                main.execute(QStringLiteral("INSERT INTO side_parts VALUES (?, 0)"), {++added});
            }
            seen = count() > before;
        });
        return seen;
    };
    const QString format = main.query(QStringLiteral("SELECT @@GLOBAL.binlog_format AS F")).text(0, "F");
    EXPECT_TRUE(seesLaterCommits("MIXED"));
    EXPECT_FALSE(seesLaterCommits("STATEMENT")) << "repeatable read";
    main.execute(QStringLiteral("SET GLOBAL binlog_format = ?"), {format});

    // A slow part holds no other back: while one session is still on its first part, the others
    // take every part left, and a session's parts come in order.
    {
        auto two = run.sessions().borrow(main, 2);
        ASSERT_EQ(two.size(), 2u);
        std::mutex m;
        std::condition_variable done;
        int ended = 0;
        bool waitedOut = false;
        std::map<const db::Connection*, std::vector<int>> taken;
        db::inSideTransactions(run.executor(), two, 4, [&](db::Connection& c, int part) {
            std::unique_lock<std::mutex> lock(m);
            taken[&c].push_back(part);
            if (part == 0)
                waitedOut = !done.wait_for(lock, std::chrono::seconds(20), [&] { return ended == 3; });
            else if (++ended == 3)
                done.notify_all();
        });
        EXPECT_FALSE(waitedOut) << "the other parts waited for the session of the slow part";
        for (const auto& [session, parts] : taken) EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
    }

    // Inside a transaction the work stays on the one session that sees it.
    main.begin();
    EXPECT_TRUE(run.sessions().borrow(main, 2).empty());
    main.rollback();
    main.execute(QStringLiteral("DROP TABLE side_parts"));
}

// The file's writing reads through the client library's text protocol: every column type the
// databases hold must read back as the ODBC sessions read it, Null apart from the empty text.
TEST_F(DatabaseTest, DirectReadsAnswerAsTheOdbcSessionsDo) {
    db::Connection main(velSettings());
    main.execute(QStringLiteral("DROP TABLE IF EXISTS direct_values"));
    main.execute(QStringLiteral(
        "CREATE TABLE direct_values (ID BIGINT PRIMARY KEY, I INT, S SMALLINT, B TINYINT, "
        "M DECIMAL(15,2), Q DECIMAL(19,6), V VARCHAR(10), C CHAR(2), T TEXT, D DATE, H TIME, Y YEAR)"));
    const QString wide = QString(QChar(0x1F4C4)).repeated(3) + QStringLiteral("Ção");
    // Longer than the ODBC reader's bound width, within a TEXT column's 65,535 bytes.
    const QString longText = QString(60000, QLatin1Char('x')) + QStringLiteral("|\\'\"");
    main.execute(
        QStringLiteral("INSERT INTO direct_values VALUES "
                       "(1, -2147483648, -32768, 127, -1234.50, 0.000001, ?, 'AB', ?, '2024-02-29', "
                       "'08:05:00', 2024), "
                       "(9007199254740993, 0, 0, 0, 0, 0, '', '', '', '1000-01-01', '-838:59:59', NULL), "
                       "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
        {wide, longText});
    db::Connection direct(db::Connection::ClientLibrary{}, main.settings());
    const QString sql = QStringLiteral(
        "SELECT D.*, M * 3 AS TRIPLE, CONCAT(V, C) AS JOINED, COUNT(*) OVER () AS N, NULL AS NOTHING "
        "FROM direct_values D ORDER BY ID");
    // A statement with values goes to the server with them for it to bind: its answer is read as
    // the one without.
    const QString bound = QStringLiteral(
        "SELECT D.*, M * ? AS TRIPLE, CONCAT(V, C) AS JOINED, COUNT(*) OVER () AS N, ? AS NOTHING, "
        "? AS WIDE, ? AS AMOUNT FROM direct_values D WHERE ID > ? AND (V IS NULL OR V <> ?) ORDER BY ID");
    const db::Params values{
        3, nullptr, wide, db::Param::decimal(QStringLiteral("-0.10")), 0, QStringLiteral("x")};
    db::RecordSet text;
    for (const bool withValues : {false, true}) {
        SCOPED_TRACE(withValues ? "with values" : "without values");
        const db::RecordSet odbc = withValues ? main.query(bound, values) : main.query(sql);
        text = withValues ? direct.query(bound, values) : direct.query(sql);
        ASSERT_EQ(text.columns(), odbc.columns());
        ASSERT_EQ(text.size(), 3);
        for (int r = 0; r < odbc.size(); ++r)
            for (int c = 0; c < odbc.columns().size(); ++c)
                EXPECT_EQ(text.field(r, c), odbc.field(r, c))
                    << "row " << r << ", " << qPrintable(odbc.columns()[c]);
    }
    EXPECT_EQ(text.text(0, QStringLiteral("WIDE")), wide);
    EXPECT_EQ(text.text(2, QStringLiteral("AMOUNT")), QStringLiteral("-0.10"));
    // And as written, independently of either path.
    EXPECT_EQ(text.text(0, QStringLiteral("M")), QStringLiteral("-1234.50"));
    EXPECT_EQ(text.text(0, QStringLiteral("Q")), QStringLiteral("0.000001"));
    EXPECT_EQ(text.text(0, QStringLiteral("V")), wide);
    EXPECT_EQ(text.text(0, QStringLiteral("T")), longText);
    EXPECT_EQ(text.text(0, QStringLiteral("D")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(text.text(0, QStringLiteral("H")), QStringLiteral("08:05:00"));
    EXPECT_TRUE(text.isNull(1, QStringLiteral("V")));
    EXPECT_EQ(text.text(2, QStringLiteral("ID")), QStringLiteral("9007199254740993"));
    EXPECT_FALSE(text.isNull(2, QStringLiteral("V")));
    EXPECT_EQ(text.text(2, QStringLiteral("H")), QStringLiteral("-838:59:59"));
    EXPECT_TRUE(text.isNull(0, QStringLiteral("NOTHING")));
    EXPECT_EQ(direct.query(QStringLiteral("SELECT 1 FROM direct_values WHERE ID < 0")).columns(),
              QStringList{QStringLiteral("1")});
    main.execute(QStringLiteral("DROP TABLE direct_values"));
}

// Values are bound by the server, through either way to it: whatever they hold they stay data, no
// value changes the statement, and only the statement's own placeholders take them.
TEST_F(DatabaseTest, BoundValuesStayDataThroughEitherWayToTheServer) {
    db::Connection main(velSettings());
    main.execute(QStringLiteral("DROP TABLE IF EXISTS bound_names"));
    main.execute(QStringLiteral("CREATE TABLE bound_names (NAME VARCHAR(60)) ENGINE=InnoDB"));
    main.execute(QStringLiteral("INSERT INTO bound_names VALUES ('ana'), ('bia')"));
    db::Connection direct(db::Connection::ClientLibrary{}, main.settings());
    const QString hostile[] = {
        QStringLiteral("x' OR '1'='1' -- "),
        QStringLiteral("a\\' b\"\n"),
        QStringLiteral("?"),
        QStringLiteral("'?', ?"),
        QStringLiteral("-- ?"),
        QStringLiteral("/* ? */ ?"),
        QStringLiteral("# ?"),
        QStringLiteral("\\"),
        QStringLiteral("'"),
        QStringLiteral("x'; DELETE FROM bound_names; -- "),
        QStringLiteral("x' USING 'y"),
        QString::fromUtf8("ÇÃO \xF0\x9F\x93\x84 ação"),
        QString(),
    };
    for (db::Connection* c : {&main, &direct}) {
        SCOPED_TRACE(c->readsOnly() ? "client library" : "driver");
        for (const QString& v : hostile) {
            SCOPED_TRACE(v.toStdString());
            const db::RecordSet rs =
                c->query(QStringLiteral(
                             "SELECT ? AS V, ? AS W, (SELECT COUNT(*) FROM bound_names WHERE NAME = ?) AS N"),
                         {v, 7, v});
            EXPECT_EQ(rs.text(0, QStringLiteral("V")), v);
            EXPECT_FALSE(rs.isNull(0, QStringLiteral("V")));
            EXPECT_EQ(rs.integer(0, QStringLiteral("W")), 7) << "the next placeholder kept its own value";
            EXPECT_EQ(rs.integer(0, QStringLiteral("N")), 0) << "no value widens the condition";
        }
        EXPECT_EQ(c->query(QStringLiteral("SELECT COUNT(*) AS N FROM bound_names WHERE NAME = ?"),
                           {QStringLiteral("ana")})
                      .integer(0, QStringLiteral("N")),
                  1);
        // A `?` inside a quoted text or a comment is no placeholder.
        const db::RecordSet marks = c->query(
            QStringLiteral("SELECT '?' AS A, \"?\" AS B, 'it''s ?' AS C, 'a\\'?' AS D, ? AS E -- ?\n, ? AS F "
                           "# ?\n/* ? */"),
            {1, 2});
        EXPECT_EQ(marks.text(0, QStringLiteral("A")), QStringLiteral("?"));
        EXPECT_EQ(marks.text(0, QStringLiteral("B")), QStringLiteral("?"));
        EXPECT_EQ(marks.text(0, QStringLiteral("C")), QStringLiteral("it's ?"));
        EXPECT_EQ(marks.text(0, QStringLiteral("D")), QStringLiteral("a'?"));
        EXPECT_EQ(marks.text(0, QStringLiteral("E")), QStringLiteral("1"));
        EXPECT_EQ(marks.text(0, QStringLiteral("F")), QStringLiteral("2"));
        // Numbers as the server reads them, Null as Null.
        const db::RecordSet numbers = c->query(
            QStringLiteral("SELECT ? AS A, ? AS B, 5-? AS C, ? AS D, ? AS E"),
            {qint64(-9223372036854775807LL - 1), nullptr, 3, db::Param::decimal(QStringLiteral("1200.50")),
             db::Param::decimal(*Decimal::parse(QStringLiteral("-1200.50")))});
        EXPECT_EQ(numbers.text(0, QStringLiteral("A")), QStringLiteral("-9223372036854775808"));
        EXPECT_TRUE(numbers.isNull(0, QStringLiteral("B")));
        EXPECT_EQ(numbers.text(0, QStringLiteral("C")), QStringLiteral("2"));
        EXPECT_EQ(numbers.text(0, QStringLiteral("D")), QStringLiteral("1200.50"));
        EXPECT_EQ(numbers.text(0, QStringLiteral("E")), QStringLiteral("-1200.50"));
    }
    EXPECT_EQ(main.query(QStringLiteral("SELECT COUNT(*) AS N FROM bound_names")).integer(0, "N"), 2);
    // Too few or too many values for the placeholders, a failing statement: the server's errors,
    // never a guess; the session goes on after them.
    const std::pair<const char*, db::Params> wrong[] = {
        {"SELECT ?, ?", {1}},
        {"SELECT 1", {1}},
        {"SELECT '?'", {1}},
        {"SELECT ? -- ?", {1, 2}},
        {"SELECT * FROM no_such_table", {}},
    };
    for (const auto& [sql, params] : wrong) {
        SCOPED_TRACE(sql);
        try {
            direct.query(QString::fromUtf8(sql), params);
            ADD_FAILURE() << "it was answered";
        } catch (const db::ConnectionLost& e) {
            ADD_FAILURE() << e.what();
        } catch (const db::DbError& e) {
            if (!params.empty()) {
                EXPECT_TRUE(
                    QString::fromUtf8(e.what()).contains(QStringLiteral("Incorrect arguments to EXECUTE")))
                    << e.what();
            }
        }
        EXPECT_EQ(direct.query(QStringLiteral("SELECT 2 AS N")).integer(0, QStringLiteral("N")), 2);
    }
    main.execute(QStringLiteral("DROP TABLE bound_names"));
}

// A direct read session that lost its session and could not open another (the server gone) fails
// each later read cleanly, never reads on the session it no longer has, and reads again once the
// server is back.
TEST_F(DatabaseTest, ADirectReadSessionWithoutItsServerFailsEveryReadUntilItIsBack) {
    vel::test::TcpProxy proxy(testDb().server());
    db::ConnectionSettings through = velSettings();
    through.server = proxy.address();
    db::Connection direct(db::Connection::ClientLibrary{}, through);
    EXPECT_EQ(direct.query(QStringLiteral("SELECT 1 AS N")).integer(0, QStringLiteral("N")), 1);
    proxy.stop();
    for (int read = 0; read < 3; ++read) {
        EXPECT_THROW(direct.query(QStringLiteral("SELECT 2 AS N")), db::NoConnection) << read;
        EXPECT_THROW(direct.query(QStringLiteral("SELECT ? AS T"), {QStringLiteral("a text")}),
                     db::NoConnection)
            << read;
        EXPECT_TRUE(direct.lost()) << read;
    }
    proxy.start();
    EXPECT_EQ(
        direct.query(QStringLiteral("SELECT ? AS T"), {QStringLiteral("back")}).text(0, QStringLiteral("T")),
        QStringLiteral("back"));
}

TEST_F(DatabaseTest, DirectReadSessionsOpenOnlyOutsideATransaction) {
    db::Connection main(velSettings());
    vel::Run run(3, {&main});
    EXPECT_EQ(run.sessions().borrowReaders(main, 3).size(), 3u);
    main.begin();
    EXPECT_TRUE(run.sessions().borrowReaders(main, 2).empty()) << "its uncommitted rows are its own";
    main.rollback();
    db::ConnectionSettings wrong = main.settings();
    wrong.password = QStringLiteral("not-the-password-42");
    try {
        db::Connection refused(db::Connection::ClientLibrary{}, wrong);
        ADD_FAILURE() << "a wrong password opened a session";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(wrong.password)) << e.what();
    }
    // A session the server ends while it rests is opened again for the next read, a read with values
    // as one without; the sessions counted stay as they were.
    db::Connection direct(db::Connection::ClientLibrary{}, main.settings());
    const int open = db::sessionsOpen();
    const quint64 first = direct.sessionNumber();
    for (const bool withValues : {false, true}) {
        SCOPED_TRACE(withValues ? "with values" : "without values");
        const qint64 id =
            direct.query(QStringLiteral("SELECT CONNECTION_ID() AS I")).integer(0, QStringLiteral("I"));
        killSession(id);
        const db::RecordSet four = withValues ? direct.query(QStringLiteral("SELECT ? AS N"), {4})
                                              : direct.query(QStringLiteral("SELECT 4 AS N"));
        EXPECT_EQ(four.integer(0, QStringLiteral("N")), 4);
        EXPECT_EQ(db::sessionsOpen(), open);
    }
    EXPECT_EQ(direct.sessionNumber(), first + 2) << "a new session each time";

    // And one the server ends under a read that is still sending its rows: the read is run again
    // whole in a new session, never answered with the rows that came before the cut.
    for (const bool withValues : {false, true}) {
        SCOPED_TRACE(withValues ? "with values" : "without values");
        const qint64 reading = direct.query(QStringLiteral("SELECT CONNECTION_ID() AS I")).integer(0, "I");
        std::thread killer([&] {
            db::Connection other(velSettings());
            for (int tries = 0; tries < 200; ++tries) {
                QThread::msleep(10);
                if (!other
                         .query(
                             QStringLiteral("SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = ? AND "
                                            "INFO LIKE '%SELECT seq, SLEEP%'"),
                             {reading})
                         .empty()) {
                    other.execute(QStringLiteral("KILL CONNECTION ?"), {reading});
                    return;
                }
            }
        });
        const db::RecordSet rows =
            withValues
                ? direct.query(QStringLiteral(
                                   "SELECT seq, SLEEP(?) AS S FROM seq_1_to_300 WHERE seq >= ? ORDER BY seq"),
                               {db::Param::decimal(QStringLiteral("0.002")), 1})
                : direct.query(
                      QStringLiteral("SELECT seq, SLEEP(0.002) AS S FROM seq_1_to_300 ORDER BY seq"));
        killer.join();
        ASSERT_EQ(rows.size(), 300);
        EXPECT_EQ(rows.integer(299, QStringLiteral("seq")), 300);
        EXPECT_EQ(db::sessionsOpen(), open);
        EXPECT_NE(direct.query(QStringLiteral("SELECT CONNECTION_ID() AS I")).integer(0, "I"), reading)
            << "the read was cut and run again in a new session";
    }
}
