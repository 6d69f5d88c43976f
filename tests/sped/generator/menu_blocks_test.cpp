// The menu generator's blocks C to 9 against the real server: its own step lists run on the shared
// staging and writers, its K200 copy of the chosen stock table, its C114 document number, and the
// complete file of a period byte for byte against tests/golden/efd_complete_menu.txt.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "block_c_fixture.h"
#include "blocks_d_to_1_fixture.h"
#include "common/db/database.h"
#include "efd_structure_check.h"
#include "generation_test_support.h"
#include "sped/blocks/data/inventory.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staging_tables.h"
#include "support/golden.h"
#include "support/source_tree.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

// The menu's bookkept-stock tables of the period: a text DT_EST with three live rows and a dead
// one, a date DT_EST, and one without QTD.
void loadStockTables() {
    auto run = [](const char* s) { testDb().exec(kVel, QString::fromUtf8(s)); };
    run("DROP TABLE IF EXISTS estq_m2611, estq_d2611, estq_x2611");
    run("CREATE TABLE estq_m2611 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), COD_ITEM "
        "VARCHAR(60), QTD DECIMAL(19,4), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run("INSERT INTO estq_m2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) VALUES "
        "('30/11/2026', 'CAF-500', 12.5, '0', NULL, 'E'), ('30/11/2026', 'ACU-1K', 3, '1', 'C1', 'E'), "
        "(NULL, 'EMB-CX', 0.125, '0', NULL, 'E'), ('30/11/2026', 'MORTO', 9, '0', NULL, 'Z'), "
        "('31/10/2026', 'CAF-500', 4, '0', NULL, 'E'), ('30/11/2026', 'ACU-1K', 0.25, '1', 'C1', 'E')");
    run("CREATE TABLE estq_d2611 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST DATE, COD_ITEM VARCHAR(60), "
        "QTD DECIMAL(19,4), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run("INSERT INTO estq_d2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) VALUES "
        "('2026-11-30', 'CAF-500', 7, '0', 'C1', 'E')");
    run("CREATE TABLE estq_x2611 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), COD_ITEM "
        "VARCHAR(60), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run("INSERT INTO estq_x2611 (DT_EST, COD_ITEM, IND_EST, COD_PART, SIT_REG) VALUES "
        "('31/01/2024', 'CAF-500', '0', NULL, 'E')");
}

// The complete file's stock: the live rows of the menu's table counted at the period's end, as
// K200 states the stock on K100's last day.
void countStockAt(const QDate& end) {
    testDb().exec(kVel, QStringLiteral("UPDATE estq_m2611 SET DT_EST = ? WHERE SIT_REG = 'E'"),
                  {end.toString(QStringLiteral("dd/MM/yyyy"))});
}

GenerationInput menuInput(GenerationInput in, const char* stockTable) {
    in.block0 = spedFiscalMenuProfile().staging;
    in.stockTable = QString::fromLatin1(stockTable);
    return in;
}

// The menu's "&Salvar" and "Gerar TXT" as its profile lists them, without a screen. Answers the
// refusal that stopped the staging run, if one did.
std::optional<Refusal> stageAsTheMenu(const GenerationInput& in, const QString& spedLogical,
                                      const QString& velLogical) {
    vel::Run ownRun =
        generationRun(GenerationRunKind::Staging, connection(velLogical), connection(spedLogical));
    RunContext c(ownRun, in, connection(velLogical), connection(spedLogical));
    WaitWindowState wait;
    runSteps(spedFiscalMenuProfile().stagingRun, c, wait, {});
    return c.refusal;
}

QByteArray writeAsTheMenu(const GenerationInput& in, const QString& path, const QString& spedLogical,
                          const QString& velLogical) {
    vel::Run ownRun =
        generationRun(GenerationRunKind::Staging, connection(velLogical), connection(spedLogical));
    RunContext c(ownRun, in, connection(velLogical), connection(spedLogical));
    EfdFileWriter file(c.run, c.sped, c.input, path);
    c.file = &file;
    WaitWindowState wait;
    runSteps(spedFiscalMenuProfile().textRun, c, wait, {});
    file.commit();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linesOf(const QByteArray& file, const char* code) {
    QStringList out;
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(QByteArray("|") + code + "|")) out << QString::fromLatin1(line.trimmed());
    return out;
}

class MenuBlocksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        loadBlock0Fixture();
        loadBlocksDTo1Sources();
        loadStockTables();
    }
    QString path() const { return dir_.filePath(QStringLiteral(" SPED.TXT")); }
    GenerationInput input(const char* stockTable = "`estq_m2611`") const {
        GenerationInput in = block0Input();
        in.FLAG_MODELO[QStringLiteral("57")] = true;
        return menuInput(in, stockTable);
    }
    QTemporaryDir dir_;
};

TEST_F(MenuBlocksTest, CopiesTheLiveRowsOfTheChosenStockTable) {
    struct Case {
        const char* name;
        const char* table;
        QStringList k200;
        QStringList staged;  // DT_EST|COD_ITEM|QTD|IND_EST|COD_PART|ID_PAI
    };
    // K200 DT_EST is the period's end (K100 DT_FIN), and DT_EST, COD_ITEM, IND_EST and COD_PART its key.
    const QStringList textDates{"30112026|ACU-1K|3.250000|1|C1|1", "30112026|CAF-500|12.500000|0|~|1"};
    const QStringList textDateLines{"|K200|30112026|ACU-1K|3,250|1|C1|", "|K200|30112026|CAF-500|12,500|0||"};
    const Case cases[] = {
        // The live rows of the period's end: a text date, the exact quantity, a Null participant, and
        // two rows of one key as one (3 + 0,25); the rows without date or of the month before are
        // left out.
        {"text dates", "`estq_m2611`", textDateLines, textDates},
        {"a date column",
         "`estq_d2611`",
         {"|K200|30112026|CAF-500|7,000|0|C1|"},
         {"30112026|CAF-500|7.000000|0|C1|1"}},
        // The name as its list row spells it, whatever the case of the table.
        {"listed in capitals", "`ESTQ_M2611`", textDateLines, textDates},
    };
    ASSERT_TRUE(sourcesOnStagingServer(connection(kVel), connection(kSped)).has_value());
    ASSERT_FALSE(sourcesOnStagingServer(apartConnection(kVel), connection(kSped)).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GenerationInput in = input(c.table);
        stageAsTheMenu(in, kSped, kVel);
        EXPECT_EQ(linesOf(writeAsTheMenu(in, path(), kSped, kVel), "K200"), c.k200);
        // The same rows whether the server copies them (one server) or the program does (apart).
        for (db::Connection* business : {&connection(kVel), &apartConnection(kVel)}) {
            GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(*business, connection(kSped), in);
            EXPECT_EQ(staged(kSped, "sped_fiscal_blocok_k200", "DT_EST,COD_ITEM,QTD,IND_EST,COD_PART,ID_PAI"),
                      c.staged)
                << (business == &connection(kVel) ? "one server" : "apart");
        }
    }
    // The staged quantity is the source's exact value; every row staged is live.
    stageAsTheMenu(input(), kSped, kVel);
    EXPECT_EQ(staged(kSped, "sped_fiscal_blocok_k200", "QTD,ID_PAI").last(), "12.500000|1");
    const QStringList states = staged(kSped, "sped_fiscal_blocok_k200", "SIT_REG");
    EXPECT_FALSE(states.isEmpty());
    EXPECT_EQ(states, QStringList(states.size(), QStringLiteral("E")));
}

// What the copy does not take as the table holds it is said, key by key: the rows without an item
// code and those of another date or none left out, the rows of one key added up; the rows of the
// period's end with their item are staged as before, on one server and apart.
TEST_F(MenuBlocksTest, TheRowsTheCopyLeavesOutOrAddsUpAreNoted) {
    testDb().exec(kVel, QStringLiteral("INSERT INTO estq_m2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, "
                                       "SIT_REG) VALUES ('30/11/2026', NULL, 2, '0', NULL, 'E'), "
                                       "('30/11/2026', '  ', 1, '0', NULL, 'E')"));
    const QStringList expected{
        "K200: 2 LINHAS SEM CÓDIGO DE ITEM DE 30/11/2026 (QUANTIDADES 2; 1) FICARAM FORA: O REGISTRO K200 "
        "EXIGE O CÓDIGO DO ITEM",
        "K200: O ITEM EMB-CX SEM DATA (QUANTIDADE 0,125) FICOU FORA: O ARQUIVO LEVA SÓ O ESTOQUE DE "
        "30/11/2026",
        "K200: O ITEM CAF-500 DE 31/10/2026 (QUANTIDADE 4) FICOU FORA: O ARQUIVO LEVA SÓ O ESTOQUE DE "
        "30/11/2026",
        "K200: O ITEM ACU-1K DE 30/11/2026 TEM 2 LINHAS NA TABELA (QUANTIDADES 3; 0,25): O ARQUIVO LEVA "
        "UMA SÓ, COM A SOMA 3,25",
    };
    for (db::Connection* business : {&connection(kVel), &apartConnection(kVel)}) {
        QStringList notes;
        GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(*business, connection(kSped), input(), &notes);
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(staged(kSped, "sped_fiscal_blocok_k200", "DT_EST,COD_ITEM,QTD,IND_EST,COD_PART,ID_PAI"),
                  QStringList({"30112026|ACU-1K|3.250000|1|C1|1", "30112026|CAF-500|12.500000|0|~|1"}));
    }
    // The staging run hands its notes on to the closing message.
    vel::Run ownRun = generationRun(GenerationRunKind::Staging, connection(kVel), connection(kSped));
    RunContext c(ownRun, input(), connection(kVel), connection(kSped));
    WaitWindowState wait;
    runSteps(spedFiscalMenuProfile().stagingRun, c, wait, {});
    for (const QString& note : expected) EXPECT_TRUE(c.notes.contains(note)) << note.toStdString();

    // A table with many such rows: the first ten, then how many more.
    testDb().exec(kVel, QStringLiteral("INSERT INTO estq_m2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, "
                                       "SIT_REG) SELECT '31/10/2026', CONCAT('OUTRO-', id), 1, '0', NULL, "
                                       "'E' FROM estq_m2611"));
    QStringList notes;
    GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(connection(kVel), connection(kSped), input(), &notes);
    ASSERT_EQ(notes.size(), 11);
    EXPECT_EQ(notes.last(), QStringLiteral("K200: E MAIS 2 CASOS COMO ESTES NA TABELA DO ESTOQUE"));
}

TEST_F(MenuBlocksTest, AStockTableWithoutAColumnFailsAndKeepsThePreviousRows) {
    stageAsTheMenu(input(), kSped, kVel);
    const QStringList before = staged(kSped, "sped_fiscal_blocok_k200", "DT_EST,COD_ITEM,QTD");
    EXPECT_THROW(
        GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(connection(kVel), connection(kSped), input("`estq_x2611`")),
        db::DbError);
    EXPECT_EQ(staged(kSped, "sped_fiscal_blocok_k200", "DT_EST,COD_ITEM,QTD"), before);
    // A name that its list check could not have given never reaches a statement.
    for (const char* bad : {"estq_m2611", "`estq_m2611`; DROP TABLE estq_d2611; --`", "`estq m2611`", ""})
        EXPECT_THROW(GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(connection(kVel), connection(kSped), input(bad)),
                     std::invalid_argument)
            << bad;
    EXPECT_EQ(staged(kSped, "sped_fiscal_blocok_k200", "DT_EST,COD_ITEM,QTD"), before);
}

TEST_F(MenuBlocksTest, WritesTheCompleteFileOfThePeriodAsExpected) {
    const GenerationInput in = input();
    countStockAt(in.DT_FIN);
    EXPECT_EQ(stageAsTheMenu(in, kSped, kVel), std::nullopt);
    insertDirectStagingRows();
    const QByteArray file = writeAsTheMenu(in, path(), kSped, kVel);
    expectAccepted(file);
    vel::test::expectGolden(file, QStringLiteral("efd_complete_menu.txt"));

    // The first generator's file of the same period differs only in its stock lines and the counts
    // that follow from them.
    QFile first(vel::test::sourcePath(QStringLiteral("tests/golden/efd_complete.txt")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const auto apart = [](const QByteArray& f) {
        QStringList out;
        for (const QByteArray& line : f.split('\n'))
            if (!line.startsWith("|K200|") && !line.startsWith("|K990|") && !line.startsWith("|9900|K200|") &&
                !line.startsWith("|9999|"))
                out << QString::fromLatin1(line);
        return out;
    };
    EXPECT_EQ(apart(file), apart(first.readAll()));

    // Two generations in a row give the same file.
    EXPECT_EQ(stageAsTheMenu(in, kSped, kVel), std::nullopt);
    insertDirectStagingRows();
    EXPECT_EQ(writeAsTheMenu(in, path(), kSped, kVel), file);
}

// The menu's file of a period of 2027 is written in the layout its 0000 declares, checked against
// that published layout.
TEST_F(MenuBlocksTest, APeriodOf2027IsWrittenInTheLayoutItDeclares) {
    // The same period a year later: its documents and records dated in November 2027.
    loadBlock0Fixture();
    loadBlocksDTo1Sources(2027);
    GenerationInput in = input();
    in.DT_INI = QDate(2027, 11, 1);
    in.DT_FIN = QDate(2027, 11, 30);
    countStockAt(in.DT_FIN);
    EXPECT_EQ(stageAsTheMenu(in, kSped, kVel), std::nullopt);
    insertDirectStagingRows(2027);
    const QByteArray file = writeAsTheMenu(in, path(), kSped, kVel);
    // 2027 declares layout 021 and carries its lists (IND_BENEFICIO, among others).
    EXPECT_TRUE(file.startsWith("|0000|021|0|01112027|30112027|")) << file.left(40).toStdString();
    expectAccepted(file);
    vel::test::expectGolden(file, QStringLiteral("efd_complete_2027_menu.txt"));
}

// The block H screen's inventory, staged after the menu's "&Salvar", is what its "Gerar TXT" writes.
TEST_F(MenuBlocksTest, WritesTheInventoryThatTheBlockHScreenStagedAfterTheSave) {
    auto run = [](const char* s) { testDb().exec(kVel, QString::fromUtf8(s)); };
    run("DROP TABLE IF EXISTS ivt_m2026");
    run("CREATE TABLE ivt_m2026 (id INT AUTO_INCREMENT PRIMARY KEY, REG VARCHAR(4), COD_ITEM VARCHAR(60), "
        "UNID VARCHAR(6), QTD DECIMAL(19,3), VL_UNIT DECIMAL(19,6), VL_ITEM DECIMAL(19,2), IND_PROP CHAR(1), "
        "COD_PART VARCHAR(60), TXT_COMPL VARCHAR(200), COD_CTA VARCHAR(60), VL_ITEM_IR DECIMAL(19,2), "
        "SIT_REG CHAR(1))");
    run("INSERT INTO ivt_m2026 (REG, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, SIT_REG) VALUES "
        "('H010', 'CAF-500', 'UN', 12.5, 2, 25, '0', 'E')");
    run("DELETE FROM fiscal_arqsf_arqivtario WHERE NOMETAB_IVTARIO = 'ivt_m2026'");
    run("INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES "
        "('26', '12', 'ivt_m2026', 'E')");

    const GenerationInput in = input();
    stageAsTheMenu(in, kSped, kVel);
    auto lock = GenerationLock::take(connection(kSped).settings());
    ASSERT_TRUE(lock.ok());
    ASSERT_TRUE(blocks::stageInventory(connection(kVel), connection(kSped), *lock.value(), "26", "ivt_m2026",
                                       {QDate(2026, 12, 31), "01"})
                    .ok());
    const QByteArray file = writeAsTheMenu(in, path(), kSped, kVel);
    EXPECT_EQ(linesOf(file, "H005"), QStringList{"|H005|31122026|25,00|01|"});
    EXPECT_EQ(linesOf(file, "H010"), QStringList{"|H010|CAF-500|UN|12,500|2,000000|25,00|0|||||"});
    expectSound(file);
}

// Block C of the menu on the block C fixture: the same staging, its own C114 number.
class MenuBlockCTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        loadBlockCFixture();
    }
    QString path() const { return dir_.filePath(QStringLiteral(" SPED.TXT")); }
    QTemporaryDir dir_;
};

TEST_F(MenuBlockCTest, StagesTheDocumentComplementsOnce) {
    // The coupon reference's document number, where the first generator takes its counter.
    testDb().exec(
        kVelC, QStringLiteral("UPDATE fiscal_arqlf_referencia SET NUM_DOC = 77 WHERE Tipo_RefDF = 'refECF'"));
    // A collection place of a person.
    testDb().exec(kVelC,
                  QStringLiteral("UPDATE fiscal_arqlf_transp_outroslocais SET CPF_COL = '12345678909', "
                                 "CPF_ENTG = '98765432100'"));
    GenerationInput in = menuInput(blockCInput(), "");
    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    emptyStagingTables(run, connection(kSpedC));
    GERAR_BLOCOC(run, connection(kVelC), connection(kSpedC), in);
    EXPECT_EQ(staged(kSpedC, "sped_fiscal_blococ_c114", "NUM_DOC"), QStringList{"77"});
    EXPECT_EQ(staged(kSpedC, "sped_fiscal_blococ_c115", "CPF_COL,CPF_ENTG"),
              QStringList{"12345678909|98765432100"});
    // One C120 per import declaration: the own entry document without one has none.
    EXPECT_EQ(staged(kSpedC, "sped_fiscal_blococ_c120", "NR_0SPF,NUM_DOC_IMP"), QStringList{"6|2612345678"});
    const QStringList c191 = staged(kSpedC, "sped_fiscal_blococ_c191", "REG,VL_FCP_OP");

    // A second generation leaves only its own C191 rows.
    emptyStagingTables(run, connection(kSpedC));
    GERAR_BLOCOC(run, connection(kVelC), connection(kSpedC), in);
    EXPECT_EQ(staged(kSpedC, "sped_fiscal_blococ_c191", "REG,VL_FCP_OP"), c191);

    EfdFileWriter file(run, connection(kSpedC), in, path());
    file.writeAll();
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_EQ(linesOf(written, "C120").size(), 1);
    // The import line follows its own document's lines, before the next document.
    const qsizetype doc = written.indexOf("|35261111222333000181550020000010041000010047|");
    const qsizetype import = written.indexOf("|C120|");
    const qsizetype next = written.indexOf("|C100|", doc);
    ASSERT_GT(doc, 0);
    EXPECT_GT(import, doc);
    EXPECT_TRUE(next < 0 || next > import);
    EXPECT_TRUE(written.contains("12345678909")) << written.toStdString();
    EXPECT_EQ(linesOf(written, "C114").size(), 1);
    EXPECT_TRUE(linesOf(written, "C114").first().contains(QStringLiteral("|77|")));
}

// The menu takes the C170 rates in percent from the item's SPED values, where the first generator
// takes the item's own, and stages C195 and C197 only for the documents that have them.
TEST_F(MenuBlockCTest, TakesTheItemsSpedRatesAndStagesNoEmptyObservations) {
    testDb().exec(kVelC, QStringLiteral("UPDATE fiscal_arqlf_relnota_sped_itens SET pIPI = 5, pPIS = 0.65, "
                                        "pCOFINS = 3 WHERE IDpRnf = 11"));
    const auto rates = [] {
        const db::RecordSet rs = testDb().query(
            kSpedC, QStringLiteral("SELECT ALIQ_IPI + 0 AS ipi, ALIQ_PIS_P + 0 AS pis, ALIQ_COFINS_P + 0 AS "
                                   "cofins FROM sped_fiscal_blococ_c170 WHERE IDpRnf = 11"));
        EXPECT_EQ(rs.size(), 1);
        return QStringList{rs.text(0, "ipi"), rs.text(0, "pis"), rs.text(0, "cofins")};
    };
    const auto count = [](const char* table) {
        return testDb()
            .query(kSpedC, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
            .integer(0, "n");
    };
    GenerationInput in = menuInput(blockCInput(), "");
    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    emptyStagingTables(run, connection(kSpedC));
    GERAR_BLOCOC(run, connection(kVelC), connection(kSpedC), in);
    EXPECT_EQ(rates(), (QStringList{"5.000000", "0.650000", "3.000000"}));
    // Document 201 alone has an observation and an adjustment.
    EXPECT_EQ(count("sped_fiscal_blococ_c195"), 1);
    EXPECT_EQ(count("sped_fiscal_blococ_c197"), 1);
    EXPECT_EQ(staged(kSpedC, "sped_fiscal_blococ_c195", "NR_FISCAL,COD_OBS"), QStringList{"201|OBS01"});

    // The first generator: the item's own rates, one all-Null row per document without any.
    in.block0 = Block0Options{};
    emptyStagingTables(run, connection(kSpedC));
    GERAR_BLOCOC(run, connection(kVelC), connection(kSpedC), in);
    EXPECT_EQ(rates(), (QStringList{"", "1.650000", "7.600000"}));
    EXPECT_GT(count("sped_fiscal_blococ_c195"), 1);
}

}  // namespace
