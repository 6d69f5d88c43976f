#include <gtest/gtest.h>

#include "common/db/database.h"
#include "common/password.h"
#include "common/shared_state.h"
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
        {"VELDRANO", "VELDRANO18.INI"},          {"VELDRANO_LOG", "VELDRANO18_LOG.INI"},
        {"IMPRESSAO", "VELDRANO18_IMPR.INI"},    {"VELDRANO_IMPR", "VELDRANO18_IMPR.INI"},
        {"CEP", "VELDRANO18_CEP.INI"},           {"VELDRANO18_CEP", "VELDRANO18_CEP.INI"},
        {"VELDRANO_DOC", "VELDRANO18_DOC.INI"},  {"CONFVEL", "VELDRANO18_CONFVEL.INI"},
        {"VELDRANO_CONFVEL", "VELDRANO18_CONFVEL.INI"}, {"VELDRANO_SPED", "VELDRANO18_SPED.INI"},
        {"VELDRANO_ZTR", "VELDRANO18_ZTR.INI"},  {"FINANCEIRO", "FINANCEIRO.INI"},
        {"veldrano", ""},                        {"VELDRANO ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(db::configFileName(QString::fromLatin1(c.name)), QLatin1String(c.file)) << c.name;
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
    testDb().writeConfigFile(QStringLiteral("VELDRANO18_CEP.INI"),
                             QStringLiteral("[CEP]\r\n; comment\r\nServidor =   %1  \r\nBanco = nothing\r\nBanco =%2\r\n"
                                            "usuario=%3\r\nSenha = %4\r\nSERVIDOR = elsewhere\r\n  Banco = x\r\n")
                                 .arg(testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO")),
                                      testDb().user(), CODIFICAR_SENHA(testDb().password())));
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
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("CREATE USER IF NOT EXISTS 'odd_pw'@'127.0.0.1' IDENTIFIED BY 'a;b}c=d{'"));
    testDb().writeConfigFile(QStringLiteral("VELDRANO18_ZTR.INI"),
                             QStringLiteral("Servidor = %1\nBanco = \nusuario=odd_pw\nSenha = %2\n")
                                 .arg(testDb().server(), CODIFICAR_SENHA(odd)));
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_ZTR"));
    EXPECT_TRUE(state().BANCO_ABERTO) << qPrintable(db::lastConnectionFailure());
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DROP USER 'odd_pw'@'127.0.0.1'"));
}

TEST_F(DatabaseTest, ValuesRoundTripExactly) {
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    h.execute(QStringLiteral("INSERT INTO ztr_status (SPS, STATUS, SIT_REG) VALUES (?, ?, 'E'), (?, ?, 'E'), (?, ?, 'E')"),
              {9001, QStringLiteral("AÇÃO FISCAL – ÚNICA"), 9002, QString(""), 9003, nullptr});
    db::RecordSet rs =
        h.query(QStringLiteral("SELECT SPS, STATUS FROM ztr_status WHERE SPS BETWEEN ? AND ? ORDER BY SPS"), {9001, 9003});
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
    EXPECT_THROW(h.execute(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO, SIT_REG) VALUES (?, 'E')"), {QStringLiteral("20245")}),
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
    testDb().writeConfigFile(QStringLiteral("VELDRANO18.INI"),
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
    EXPECT_FALSE(verifyLoginPassword(QStringLiteral("ABC123"), QStringLiteral("ABC123"))) << "no clear-text match";
    EXPECT_NE(hashLoginPassword(QStringLiteral("ABC123")), stored) << "salted";
}

}  // namespace
