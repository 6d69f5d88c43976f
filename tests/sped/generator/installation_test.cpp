// The program on an installation's databases as the company's other applications made them: the
// tables and columns those applications know, without what this program adds. Both generators
// refuse before anything is emptied, naming what is missing and the administrator's command; after
// the command (run as the administrator runs it) they make, byte for byte, the files they make on
// databases made by the program's own schema; a second run of the command changes nothing.
#include "common/db/installation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <vector>

#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "generator_fixture.h"
#include "screen_generation.h"
#include "shell/stand_in_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped;
using vel::test::interaction;
using vel::test::testDb;

namespace {

// What an installation's databases lack of this program's schema, by database: typed here from the
// tables and columns that the other applications' databases are made with, not read from the
// program's own list.
struct Lack {
    const char* logical;
    const char* statement;  // what takes the program's addition away again
};
const Lack kInstallationLacks[] = {
#include "installation_lacks.inc"
};

const char* const kLogicals[] = {"VELDRANO", "CONFVEL", "VELDRANO_SPED", "VELDRANO_DOC"};

// The tables, columns (with their place, type, nullability and default) and indexes of a database,
// one line each: what "the same schema" means here.
QStringList schemaOf(const QString& logical) {
    QStringList out;
    const auto add = [&](const QString& sql) {
        const db::RecordSet rs = testDb().query(logical, sql);
        for (int r = 0; r < rs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < int(rs.columns().size()); ++c)
                cells << (rs.isNull(r, c) ? QStringLiteral("<null>") : rs.text(r, c));
            out << cells.join(QLatin1Char('|'));
        }
    };
    add(QStringLiteral(
        "SELECT LOWER(TABLE_NAME), ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
        "COLUMN_DEFAULT, EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"));
    add(
        QStringLiteral("SELECT LOWER(TABLE_NAME), INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM "
                       "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"));
    out.sort();
    return out;
}

// CHECKSUM TABLE of every table of a database: rows and definitions alike.
std::map<QString, QString> checksumsOf(const QString& logical) {
    std::map<QString, QString> out;
    const db::RecordSet tables = testDb().query(
        logical,
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    QStringList names;
    for (int r = 0; r < tables.size(); ++r) names << QStringLiteral("`%1`").arg(tables.text(r, 0));
    const db::RecordSet rs =
        testDb().query(logical, QStringLiteral("CHECKSUM TABLE %1").arg(names.join(QStringLiteral(", "))));
    for (int r = 0; r < rs.size(); ++r) out[rs.text(r, 0)] = rs.text(r, 1);
    return out;
}

struct CommandRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The administrator's command, run as a process in the test's configuration folder.
CommandRun runCommand(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELDRANO_CONFIG_DIR"), testDb().configDir());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELDRANO_INSTALL_COMMAND), arguments);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

class InstallationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testDb().loadDemo(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        vel::test::prepareDemoGeneration();
    }

    // The installation's E116 setting as its administrator would give it, and no file written
    // before: what both runs of a comparison start from.
    static void setObligation() {
        testDb().exec(QStringLiteral("CONFVEL"),
                      QStringLiteral("INSERT INTO confvel_fiscal_sped_obrigacao (cRSS, UF, COD_OR, COD_REC, "
                                     "DIA_VCTO, SIT_REG) VALUES (1, 'SP', '000', '046-2', 20, 'E')"));
    }
    static void clearProgramRows() {
        testDb().exec(QStringLiteral("CONFVEL"), QStringLiteral("DELETE FROM confvel_fiscal_sped_obrigacao"));
        testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DELETE FROM fiscal_sped_e110"));
    }
    // Takes away what the program adds: the databases as an installation has them.
    static void makeInstallationShape() {
        for (const Lack& l : kInstallationLacks)
            testDb().exec(QString::fromLatin1(l.logical), QString::fromLatin1(l.statement));
    }
    QByteArray generate(const GeneratorProfile& profile) {
        GeneratorScreen s(profile);
        vel::test::saveThroughScreen(s, folder.path());
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        return vel::test::writeThroughScreen(s, folder.path());
    }
    // "&Salvar" of a generator on databases that it refuses: the refusal is said when the generate
    // step is chosen and again by "&Salvar", which stops there, never ending the program.
    QString refusal(const GeneratorProfile& profile) {
        GeneratorScreen s(profile);
        EXPECT_NO_THROW(vel::test::saveThroughScreen(s, folder.path()));
        const QStringList shown = interaction().messageTexts();
        EXPECT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
        if (shown.size() == 2) {
            EXPECT_EQ(shown[0], shown[1]);
        }
        EXPECT_FALSE(s.BTGERARTXT->isVisible());
        return interaction().messages.empty() ? QString() : interaction().messages.back().whole();
    }
    // How many items the last refusal listed.
    qsizetype listedCount() const {
        return interaction().messages.empty() ? 0 : interaction().messages.back().list.count();
    }
    static void expectNamed(const QString& text, const std::vector<const char*>& named) {
        for (const char* n : named)
            EXPECT_TRUE(text.contains(QString::fromUtf8(n))) << n << "\n" << text.toStdString();
    }
    static qint64 count(const QString& logical, const QString& table) {
        return testDb()
            .query(logical, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(table))
            .integer(0, "N");
    }

    QTemporaryDir folder;
};

const GeneratorProfile* const kGenerators[] = {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()};

TEST_F(InstallationTest, BothGeneratorsRefuseUntilTheCommandRanThenMakeTheSameFiles) {
    // The files on databases made by the program's schema.
    std::map<QString, QStringList> schema;
    for (const char* logical : kLogicals)
        schema[QString::fromLatin1(logical)] = schemaOf(QString::fromLatin1(logical));
    clearProgramRows();
    setObligation();
    std::vector<QByteArray> expected;
    for (const GeneratorProfile* p : kGenerators) {
        expected.push_back(generate(*p));
        ASSERT_TRUE(expected.back().startsWith("|0000|")) << p->screenName;
    }

    makeInstallationShape();
    const qint64 staged = count(QStringLiteral("VELDRANO_SPED"), QStringLiteral("sped_fiscal_blococ_c100"));
    const qint64 headers = count(QStringLiteral("VELDRANO"), QStringLiteral("fiscal_sped"));
    ASSERT_GT(staged, 0);
    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        GeneratorScreen s(*p);
        vel::test::saveThroughScreen(s, folder.path());
        // Said when the generate step is chosen, and again by "&Salvar", which stops there.
        const QStringList shown = interaction().messageTexts();
        ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
        EXPECT_EQ(shown[0], shown[1]);
        for (const char* named :
             {"VELDRANO (", "CONFVEL (", "VELDRANO_SPED (", "tabela fiscal_sped_geracao",
              "tabela fiscal_sped_e110", "tabela confvel_fiscal_sped_obrigacao",
              "índice ix_cod_part de sped_fiscal_bloco0_0175", "veldrano18-instalar", "NADA FOI ALTERADO"})
            EXPECT_TRUE(shown[1].contains(QString::fromUtf8(named))) << named << "\n"
                                                                     << shown[1].toStdString();
        // Every missing addition is listed, under its database, however many a database lacks.
        const ItemList& listed = interaction().messages[1].list;
        EXPECT_EQ(listed.kinds().size(), 3u);
        qsizetype most = 0;
        for (const auto& [database, n] : listed.kinds()) most = std::max(most, n);
        EXPECT_GT(most, 8);
        EXPECT_FALSE(s.BTGERARTXT->isVisible());
        EXPECT_EQ(count(QStringLiteral("VELDRANO_SPED"), QStringLiteral("sped_fiscal_blococ_c100")), staged);
        EXPECT_EQ(count(QStringLiteral("VELDRANO"), QStringLiteral("fiscal_sped")), headers);
    }

    // The command lists what it would add, then adds it; a second run finds nothing to add and
    // changes nothing.
    CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1) << listed.err.toStdString();
    for (const char* named : {"FALTA coluna sped_fiscal_bloco0_0220.COD_BARRA",
                              "FALTA índice ix_relnota_fiscal de fiscal_arqlf_relnota",
                              "FALTA índice ix_sfc170_fiscal de fiscal_arqsf_relnota_spedf_c170",
                              "FALTA tabela veldrano_instalacao_versao"})
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(named))) << named << "\n"
                                                                   << listed.out.toStdString();
    CommandRun made = runCommand({});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString() << made.out.toStdString();
    for (const char* logical : kLogicals)
        EXPECT_EQ(schemaOf(QString::fromLatin1(logical)), schema[QString::fromLatin1(logical)]) << logical;
    std::map<QString, std::map<QString, QString>> sums;
    for (const char* logical : kLogicals)
        sums[QString::fromLatin1(logical)] = checksumsOf(QString::fromLatin1(logical));
    // The installation records the release whose additions it now holds, database by database.
    const db::RecordSet releases = testDb().query(
        QStringLiteral("VELDRANO"),
        QStringLiteral("SELECT BANCO, VERSAO FROM veldrano_instalacao_versao ORDER BY BANCO, VERSAO"));
    QStringList recorded;
    for (int r = 0; r < releases.size(); ++r) recorded << releases.text(r, 0) + '=' + releases.text(r, 1);
    EXPECT_EQ(recorded, (QStringList{"CONFVEL=2", "VELDRANO=2", "VELDRANO_DOC=2", "VELDRANO_LOG=2",
                                     "VELDRANO_SPED=2"}));
    CommandRun again = runCommand({});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains(QStringLiteral("ALTER"))) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains(QStringLiteral("INSERT"))) << again.out.toStdString();
    // The register of accesses is read, not added to: it is checked too.
    EXPECT_EQ(again.out.count(QStringLiteral("NADA A ACRESCENTAR")), int(std::size(kLogicals)) + 1)
        << again.out.toStdString();
    for (const char* logical : kLogicals)
        EXPECT_EQ(checksumsOf(QString::fromLatin1(logical)), sums[QString::fromLatin1(logical)]) << logical;

    // A new installation has no E116 setting: ICMS due stops "&Salvar" with what to set, where and
    // in what form, and no revenue code of its own.
    {
        GeneratorScreen s(gerenteSpedFiscalProfile());
        vel::test::saveThroughScreen(s, folder.path());
        ASSERT_EQ(interaction().messages.size(), 1u) << interaction().messageTexts().join('\n').toStdString();
        const QString m = interaction().messages[0].text;
        for (const char* named :
             {"HÁ ICMS A RECOLHER (417,80)", "OBRIGAÇÃO 000 DO ESTADO SP", "BANCO CONFVEL",
              "TABELA confvel_fiscal_sped_obrigacao", "cRSS = 1", "UF = 'SP'", "COD_OR = '000'",
              "INSERT INTO confvel_fiscal_sped_obrigacao (cRSS, UF, COD_OR, COD_REC, DIA_VCTO, SIT_REG) "
              "VALUES "
              "(1, 'SP', '000', '<CÓDIGO DE RECEITA>', <DIA>, 'E')",
              "README A SEÇÃO \"The ICMS obligation of E116\""})
            EXPECT_TRUE(m.contains(QString::fromUtf8(named))) << named << "\n" << m.toStdString();
    }
    setObligation();
    for (std::size_t i = 0; i < std::size(kGenerators); ++i) {
        SCOPED_TRACE(kGenerators[i]->screenName);
        EXPECT_EQ(generate(*kGenerators[i]), expected[i]);
    }
}

// A login without the right to alter the tables gets the server's refusal and what it needs from
// the command, and the screens go on refusing with their message, never ending the program.
TEST_F(InstallationTest, ALoginWithoutTheRightsIsToldWhatItNeedsAndTheProgramGoesOn) {
    const QString user = QStringLiteral("sem_ddl_%1").arg(QCoreApplication::applicationPid());
    testDb().exec(
        QStringLiteral("VELDRANO"),
        QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'127.0.0.1' IDENTIFIED BY 'sem-ddl'").arg(user));
    for (const char* logical : kLogicals)
        testDb().exec(QStringLiteral("VELDRANO"),
                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO '%2'@'127.0.0.1'")
                          .arg(testDb().databaseName(QString::fromLatin1(logical)), user));
    makeInstallationShape();
    const CommandRun refused = runCommand({QStringLiteral("--usuario"), user}, "sem-ddl\n");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("O SERVIDOR RECUSOU A ALTERAÇÃO PARA O USUÁRIO ") + user))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("CREATE, ALTER E INDEX"))) << refused.err.toStdString();
    // A login the server refuses is told as such, not as missing rights.
    for (const QString& login :
         {user, QStringLiteral("ninguem_%1").arg(QCoreApplication::applicationPid())}) {
        const CommandRun wrong = runCommand({QStringLiteral("--usuario"), login}, "senha-errada\n");
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("O SERVIDOR RECUSOU O LOGIN DO USUÁRIO ") + login))
            << wrong.err.toStdString();
        EXPECT_FALSE(wrong.err.contains(QStringLiteral("CREATE, ALTER E INDEX"))) << wrong.err.toStdString();
    }
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(user));

    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        GeneratorScreen s(*p);
        EXPECT_NO_THROW(vel::test::saveThroughScreen(s, folder.path()));
        ASSERT_FALSE(interaction().messages.empty());
        EXPECT_TRUE(interaction().messages.back().text.contains(QStringLiteral("veldrano18-instalar")));
    }
    // The databases are left as the command finds them for the suite's other test.
    ASSERT_EQ(runCommand({}).exitCode, 0);
}

// Databases made by the program's own schema hold every definition as the program has it: the
// comparison finds nothing in them, so each difference it finds elsewhere is one of the installation's.
TEST_F(InstallationTest, DatabasesMadeByTheProgramsSchemaDifferInNothing) {
    for (const char* logical : kLogicals) {
        const QString l = QString::fromLatin1(logical);
        QStringList found;
        for (const db::InstallationDifference& d :
             db::installationDifferences(vel::test::programConnection(l), l))
            found << d.describe();
        EXPECT_TRUE(found.isEmpty()) << logical << ": " << found.join('\n').toStdString();
    }
}

// The staging database is the program's: a column of it in another shape (narrower, NOT NULL
// without a default, fewer decimals), an index of the program's name on other columns and a
// column of another application's NOT NULL without a default stop both generators before
// anything is emptied, each named; the command brings the program's columns and indexes to their
// definitions and names what it leaves to the administrator; a column of another application
// that may be left empty is left alone and breaks no insert.
TEST_F(InstallationTest, StagingColumnsAndIndexesInAnotherShapeAreNamedThenBroughtToTheirDefinitions) {
    const QString sped = QStringLiteral("VELDRANO_SPED");
    const QStringList schema = schemaOf(sped);
    clearProgramRows();
    setObligation();
    std::vector<QByteArray> expected;
    for (const GeneratorProfile* p : kGenerators) expected.push_back(generate(*p));

    testDb().exec(sped, QStringLiteral("DELETE FROM sped_fiscal_bloco0_0150"));
    for (const char* change :
         {"ALTER TABLE sped_fiscal_bloco0_0150 MODIFY `NOME` VARCHAR(10), MODIFY `CPF` VARCHAR(60) NOT NULL, "
          "ADD COLUMN OUTRA_APP INT NOT NULL, ADD COLUMN OUTRA_APP_OPC VARCHAR(5)",
          "ALTER TABLE sped_fiscal_blococ_c100 MODIFY `VL_DOC` DECIMAL(24,0), DROP INDEX ix_nr_fiscal, "
          "ADD KEY ix_nr_fiscal (NR_0SPF)"})
        testDb().exec(sped, QString::fromLatin1(change));
    const qint64 staged = count(sped, QStringLiteral("sped_fiscal_blococ_c100"));
    const std::vector<const char*> kNamed = {
        "coluna sped_fiscal_bloco0_0150.NOME é VARCHAR(10) NULL; o programa a define VARCHAR(100) NULL",
        "coluna sped_fiscal_bloco0_0150.CPF é VARCHAR(60) NOT NULL; o programa a define VARCHAR(60) NULL",
        "coluna sped_fiscal_blococ_c100.VL_DOC é DECIMAL(24,0) NULL; o programa a define DECIMAL(24,6) NULL",
        "índice ix_nr_fiscal de sped_fiscal_blococ_c100 está em (nr_0spf); o programa o define em "
        "(nr_fiscal, nr_0spf)",
        "coluna sped_fiscal_bloco0_0150.OUTRA_APP (INT(11) NOT NULL), que o programa não conhece, é NOT NULL "
        "sem valor padrão"};
    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        const QString shown = refusal(*p);
        expectNamed(shown, kNamed);
        expectNamed(shown, {"VELDRANO_SPED (", "veldrano18-instalar", "--verificar", "NADA FOI ALTERADO"});
        EXPECT_EQ(listedCount(), 5);
        EXPECT_FALSE(shown.contains(QStringLiteral("OUTRA_APP_OPC"))) << shown.toStdString();
        EXPECT_EQ(count(sped, QStringLiteral("sped_fiscal_blococ_c100")), staged);
    }

    CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1) << listed.err.toStdString();
    for (const char* named : kNamed)
        EXPECT_TRUE(listed.out.contains(QStringLiteral("FALTA ") + QString::fromUtf8(named)))
            << named << "\n"
            << listed.out.toStdString();
    // The program's columns and index are mended; the other application's column is left to the
    // administrator, named.
    CommandRun made = runCommand({});
    EXPECT_EQ(made.exitCode, 1) << made.err.toStdString() << made.out.toStdString();
    EXPECT_TRUE(
        made.out.contains(QStringLiteral("FICA SEM CORREÇÃO: coluna sped_fiscal_bloco0_0150.OUTRA_APP")))
        << made.out.toStdString();
    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        expectNamed(refusal(*p), {"coluna sped_fiscal_bloco0_0150.OUTRA_APP"});
        EXPECT_EQ(listedCount(), 1);
    }
    testDb().exec(sped, QStringLiteral("ALTER TABLE sped_fiscal_bloco0_0150 DROP COLUMN OUTRA_APP"));
    for (std::size_t i = 0; i < std::size(kGenerators); ++i) {
        SCOPED_TRACE(kGenerators[i]->screenName);
        EXPECT_EQ(generate(*kGenerators[i]), expected[i]);
    }
    testDb().exec(sped, QStringLiteral("ALTER TABLE sped_fiscal_bloco0_0150 DROP COLUMN OUTRA_APP_OPC"));
    EXPECT_EQ(schemaOf(sped), schema);
    CommandRun again = runCommand({});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The register of accesses is read, not added to: it is checked too.
    EXPECT_EQ(again.out.count(QStringLiteral("NADA A ACRESCENTAR")), int(std::size(kLogicals)) + 1)
        << again.out.toStdString();
}

// The columns of another application's table that the program reads are checked before work, as
// its own additions are: without the two columns by which a C179 row finds its item, both
// generators refuse naming the database, the table and the columns, and the command lists them
// as the administrator's to bring; with them back, the generators go on.
TEST_F(InstallationTest, AnotherApplicationsColumnThatIsMissingIsNamedBeforeWork) {
    const QString veldrano = QStringLiteral("VELDRANO");
    clearProgramRows();
    setObligation();
    testDb().exec(
        veldrano,
        QStringLiteral("ALTER TABLE fiscal_arqlf_sped_c179 DROP COLUMN NR_FISCAL, DROP COLUMN IDpRnf"));
    const qint64 staged = count(QStringLiteral("VELDRANO_SPED"), QStringLiteral("sped_fiscal_blococ_c100"));
    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        expectNamed(refusal(*p), {"VELDRANO (", "coluna fiscal_arqlf_sped_c179.NR_FISCAL (INT(11) NULL)",
                                  "coluna fiscal_arqlf_sped_c179.IDpRnf (INT(11) NULL)",
                                  "que a aplicação que mantém a tabela deve trazer",
                                  "O ADMINISTRADOR DO BANCO", "NADA FOI ALTERADO"});
        EXPECT_EQ(listedCount(), 2);
        EXPECT_EQ(count(QStringLiteral("VELDRANO_SPED"), QStringLiteral("sped_fiscal_blococ_c100")), staged);
    }
    CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(listed.out.contains(QStringLiteral("FALTA coluna fiscal_arqlf_sped_c179.NR_FISCAL")))
        << listed.out.toStdString();
    CommandRun made = runCommand({});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_TRUE(made.out.contains(QStringLiteral("FICA SEM CORREÇÃO: coluna fiscal_arqlf_sped_c179.IDpRnf")))
        << made.out.toStdString();
    EXPECT_FALSE(made.out.contains(QStringLiteral("ALTER"))) << made.out.toStdString();

    testDb().exec(veldrano,
                  QStringLiteral("ALTER TABLE fiscal_arqlf_sped_c179 ADD COLUMN NR_FISCAL INT AFTER IDreg, "
                                 "ADD COLUMN IDpRnf INT AFTER NR_FISCAL"));
    for (const GeneratorProfile* p : kGenerators) {
        SCOPED_TRACE(p->screenName);
        EXPECT_TRUE(generate(*p).startsWith("|0000|"));
    }
}

// A change of a release that is not a plain addition runs once, on a database whose record holds
// an older release, and is recorded; a change of another database or of a newer release does not.
TEST_F(InstallationTest, AReleasesChangesRunOnceInOrderOnAnOlderDatabase) {
    const QString sped = QStringLiteral("VELDRANO_SPED");
    db::Connection& veldrano = vel::test::programConnection(QStringLiteral("VELDRANO"));
    db::Connection& staging = vel::test::programConnection(sped);
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DELETE FROM veldrano_instalacao_versao"));
    testDb().exec(sped, QStringLiteral("DELETE FROM sped_fiscal_bloco9_9900"));
    const std::vector<db::ReleaseChange> changes = {
        {1, sped, QStringLiteral("INSERT INTO sped_fiscal_bloco9_9900 (REG, REG_BLC) VALUES ('9900', 'A')")},
        {1, QStringLiteral("VELDRANO"), QStringLiteral("DELETE FROM fiscal_sped_e110")},
        {1, sped, QStringLiteral("UPDATE sped_fiscal_bloco9_9900 SET REG_BLC = 'B' WHERE REG_BLC = 'A'")},
        {db::additionsRelease() + 1, sped, QStringLiteral("DELETE FROM sped_fiscal_bloco9_9900")},
    };
    EXPECT_EQ(db::installedRelease(veldrano, sped), 0);
    EXPECT_EQ(db::bringRelease(staging, veldrano, sped, changes).size(), 2);
    EXPECT_EQ(db::installedRelease(veldrano, sped), db::additionsRelease());
    EXPECT_TRUE(db::bringRelease(staging, veldrano, sped, changes).isEmpty());
    const db::RecordSet rows =
        testDb().query(sped, QStringLiteral("SELECT REG_BLC FROM sped_fiscal_bloco9_9900"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, 0), "B");
}

// An office that upgrades from release 1: its error register holds repeated open rows of one code
// (that release's step could not put its key on them) or that release's column and unique key.
// The step takes the column and the key off and exits 0, and a second run sends nothing.
TEST_F(InstallationTest, AnErrorRegisterOfTheEarlierReleaseInstallsAndItsRepeatsCountInOneRow) {
    const QString doc = QStringLiteral("VELDRANO_DOC");
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "with release 1's column and key" : "with repeated rows");
        testDb().exec(doc, QStringLiteral("DELETE FROM VELDRANO_ERRO"));
        testDb().exec(doc, QStringLiteral("INSERT INTO VELDRANO_ERRO (COD_ERRO, QTDE, SPS, SIT_REG) VALUES "
                                          "('T-0200-00001', 2, 975, 'E'), ('T-0200-00001', 1, 975, 'E')"));
        if (withKey) {
            testDb().exec(doc, QStringLiteral("DELETE FROM VELDRANO_ERRO WHERE QTDE = 1"));
            testDb().exec(
                doc, QStringLiteral(
                         "ALTER TABLE VELDRANO_ERRO ADD COLUMN COD_ERRO_ABERTO VARCHAR(20) AS (CASE WHEN "
                         "SIT_REG = 'E' AND SPS = 975 AND COD_ERRO <> '999999' THEN COD_ERRO END) "
                         "PERSISTENT, ADD UNIQUE KEY ux_erro_aberto (COD_ERRO_ABERTO)"));
        }
        testDb().exec(
            QStringLiteral("VELDRANO"),
            QStringLiteral("DELETE FROM veldrano_instalacao_versao WHERE BANCO = 'VELDRANO_DOC' AND "
                           "VERSAO > 1"));
        const CommandRun made = runCommand({});
        EXPECT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
        EXPECT_EQ(
            testDb()
                .query(doc, QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                           "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'COD_ERRO_ABERTO'"))
                .text(0, 0),
            QStringLiteral("0"));
        const CommandRun again = runCommand({});
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_FALSE(again.out.contains(QStringLiteral("ALTER"))) << again.out.toStdString();
    }
}

// A database whose record holds a release newer than the program's: the program is older than the
// database's additions. The generators refuse saying so, --verificar names it (exit status 1), and
// the step leaves that database alone.
TEST_F(InstallationTest, ARecordNewerThanTheProgramSaysTheProgramIsOlderThanTheDatabase) {
    const int newer = db::additionsRelease() + 1;
    testDb().exec(
        QStringLiteral("VELDRANO"),
        QStringLiteral("INSERT INTO veldrano_instalacao_versao (BANCO, VERSAO, DT_INSTALACAO) VALUES "
                       "('VELDRANO_SPED', ?, NOW())"),
        {newer});
    const QString said = refusal(gerenteSpedFiscalProfile());
    for (const QString& named : {QStringLiteral("VELDRANO_SPED ("),
                                 QStringLiteral("o banco registra as adições da versão %1").arg(newer),
                                 QStringLiteral("ESTE PROGRAMA É MAIS ANTIGO QUE AS ADIÇÕES")})
        EXPECT_TRUE(said.contains(named)) << named.toStdString() << "\n" << said.toStdString();
    const CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(
        listed.out.contains(QStringLiteral("FALTA o banco registra as adições da versão %1").arg(newer)))
        << listed.out.toStdString();
    const CommandRun made = runCommand({});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_TRUE(made.out.contains(
        QStringLiteral("FICA SEM CORREÇÃO: o banco registra as adições da versão %1").arg(newer)))
        << made.out.toStdString();
    testDb().exec(QStringLiteral("VELDRANO"),
                  QStringLiteral("DELETE FROM veldrano_instalacao_versao WHERE VERSAO = ?"), {newer});
}

// A staging table in MyISAM (a killed run's rows would stay) and a staging column in latin1 (a
// participant's name with an emoji would not fit): both named by --verificar and brought to InnoDB
// and the schema's character set by the step. Another application's table that is not InnoDB is
// named as a warning, which does not stop the work.
TEST_F(InstallationTest, StagingTablesAreBroughtToInnoDbAndTheSchemasCharacterSet) {
    const QString sped = QStringLiteral("VELDRANO_SPED");
    const QString veldrano = QStringLiteral("VELDRANO");
    testDb().exec(sped, QStringLiteral("ALTER TABLE sped_fiscal_bloco0_0150 ENGINE=MyISAM"));
    testDb().exec(sped, QStringLiteral("ALTER TABLE sped_fiscal_bloco0_0150 MODIFY COLUMN NOME VARCHAR(100) "
                                       "CHARACTER SET latin1"));
    testDb().exec(veldrano, QStringLiteral("ALTER TABLE fiscal_arqlf_referencia ENGINE=MyISAM"));
    const CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1);
    for (const char* named : {"FALTA tabela sped_fiscal_bloco0_0150 é MyISAM",
                              "FALTA coluna sped_fiscal_bloco0_0150.NOME está no conjunto de caracteres "
                              "latin1; o programa a define "
                              "em utf8mb4",
                              "AVISO tabela fiscal_arqlf_referencia é MyISAM"})
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(named))) << named << "\n"
                                                                   << listed.out.toStdString();
    const CommandRun made = runCommand({});
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    const db::RecordSet shape = testDb().query(
        sped,
        QStringLiteral("SELECT T.ENGINE, C.CHARACTER_SET_NAME FROM information_schema.TABLES T JOIN "
                       "information_schema.COLUMNS C ON C.TABLE_SCHEMA = T.TABLE_SCHEMA AND C.TABLE_NAME = "
                       "T.TABLE_NAME WHERE T.TABLE_SCHEMA = DATABASE() AND T.TABLE_NAME = "
                       "'sped_fiscal_bloco0_0150' AND C.COLUMN_NAME = 'NOME'"));
    ASSERT_EQ(shape.size(), 1);
    EXPECT_EQ(shape.text(0, 0), QStringLiteral("InnoDB"));
    EXPECT_EQ(shape.text(0, 1), QStringLiteral("utf8mb4"));
    // Another application's table is its own business: left as it is.
    EXPECT_EQ(
        testDb()
            .query(veldrano, QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA "
                                            "= DATABASE() AND TABLE_NAME = 'fiscal_arqlf_referencia'"))
            .text(0, 0),
        QStringLiteral("MyISAM"));
    testDb().exec(veldrano, QStringLiteral("ALTER TABLE fiscal_arqlf_referencia ENGINE=InnoDB"));
    const CommandRun again = runCommand({});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(again.out.contains(QStringLiteral("ALTER"))) << again.out.toStdString();
}

// A staging table without its key column ID_SPED: the step brings it back as the table's key, in one
// statement (the server takes an auto-increment column only as a key).
TEST_F(InstallationTest, AMissingStagingKeyIsBroughtAsTheTablesKey) {
    const QString sped = QStringLiteral("VELDRANO_SPED");
    testDb().exec(sped, QStringLiteral("ALTER TABLE sped_fiscal_bloco0_0150 DROP COLUMN ID_SPED"));
    const CommandRun listed = runCommand({QStringLiteral("--verificar")});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(listed.out.contains(QStringLiteral("FALTA coluna sped_fiscal_bloco0_0150.ID_SPED")))
        << listed.out.toStdString();
    const CommandRun made = runCommand({});
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    const db::RecordSet key = testDb().query(
        sped,
        QStringLiteral("SELECT COLUMN_NAME, EXTRA, ORDINAL_POSITION FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'sped_fiscal_bloco0_0150' AND "
                       "COLUMN_KEY = 'PRI'"));
    ASSERT_EQ(key.size(), 1);
    EXPECT_EQ(key.text(0, 0), QStringLiteral("ID_SPED"));
    EXPECT_TRUE(key.text(0, 1).contains(QStringLiteral("auto_increment")));
    EXPECT_EQ(key.text(0, 2), QStringLiteral("1"));
    EXPECT_EQ(runCommand({}).exitCode, 0);
}

}  // namespace
