// Block 0 against the real server: the staging steps of a small period, the file written from
// them (its block 0 byte for byte against tests/golden/efd_block0.txt, the menu generator's
// against efd_block0_menu.txt), an empty period's complete
// file, a second write replacing the file and failures that leave the earlier file and tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "block0_fixture.h"
#include "common/db/database.h"
#include "efd_structure_check.h"
#include "generation_test_support.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block0_writer.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staging_tables.h"
#include "support/golden.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

void stageBlock0(const GenerationInput& in) {
    sped::test::stageBlock0(connection(kVel), connection(kSped), in);
}

QStringList staged(const char* table, const char* columns) {
    return sped::test::staged(kSped, table, columns);
}

void writeFile(const GenerationInput& in, const QString& path) {
    EfdFileWriter file(connection(kSped), in, path);
    file.writeAll();
}

QByteArray blockZero(const QByteArray& file) {
    const qsizetype end = file.indexOf("|0990|");
    return end < 0 ? QByteArray() : file.left(file.indexOf('\n', end) + 1);
}

class Block0Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        loadBlock0Fixture();
    }
    void TearDown() override {
        testDb().exec(kSped, QStringLiteral("DROP TRIGGER IF EXISTS t_fail"));
        if (!testDb().query(kSped, QStringLiteral("SHOW TABLES LIKE 'sped_fiscal_bloco0_0400_away'")).empty())
            testDb().exec(kSped, QStringLiteral(
                                     "RENAME TABLE sped_fiscal_bloco0_0400_away TO sped_fiscal_bloco0_0400"));
    }
    QString path() const { return dir_.filePath(QStringLiteral(" SPED.TXT")); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

TEST_F(Block0Test, StagesTheRecordsOfThePeriod) {
    stageBlock0(block0Input());
    EXPECT_EQ(staged("sped_fiscal_bloco0_0000", "COD_VER,DT_INI,DT_FIN,CNPJ,CPF,IE,IND_PERFIL"),
              QStringList{"2.0.16|01/11/2026|30/11/2026|11222333000181|~|110042490114|A"});
    EXPECT_EQ(staged("sped_fiscal_bloco0_0005", "CEP,COMPL,FAX"), QStringList{"01001000|~|~"});
    EXPECT_EQ(staged("sped_fiscal_bloco0_0015", "UF_ST,IE_ST"),
              (QStringList{"MG|0012345670089", "RJ|12345678"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0100", "CPF,CNPJ,CEP,FAX"),
              QStringList{"12345678909|55666777000188|01310100|~"});
    // "c1 " is the participant C1 as the server compares keys; the document without participant
    // stages a row of its own that the writer leaves out; a participant record whose code is not
    // its documents' code is staged once per document and written once.
    EXPECT_EQ(staged("sped_fiscal_bloco0_0150", "COD_PART,NOME"),
              (QStringList{"C1|MERCADO BOA ESPERANÇA | FILIAL", "F2|DISTRIBUIDORA ALVORADA LTDA", "~|~",
                           "Z-5|CONSUMIDOR DE CODIGO TROCADO", "Z-5|CONSUMIDOR DE CODIGO TROCADO"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0175", "COD_PART,DT_ALT,NR_CAMPO"),
              (QStringList{"C1|2026-09-01|10", "F2|2026-11-10|03"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID,DESCR"),
              (QStringList{"UN|UNIDADE", "KG|QUILOGRAMA", "~|~", "~|~", "~|~"}));
    EXPECT_EQ(
        staged("sped_fiscal_bloco0_0200", "IDpMerc,CODPROD,COD_ITEM,DESCR_ITEM,TIPO_ITEM,ALIQ_ICMS,CEST"),
        (QStringList{"1|1|CAF-500|CAFÉ TORRADO 500 G|00|18.000000|1709600",
                     "2|2|ACU-1K|AÇÚCAR REFINADO 1 KG|01|7.000000|~",
                     "3|3|EMB-CX|CAIXA DE PAPELAO|01|12.000000|~", "4|~|~|~|~|~|~", "5|~|~|~|~|~|~",
                     "6|~|~|~|~|~|~"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0205", "CODPROD,COD_ANT_ITEM,DT_INI,DT_FIN"),
              QStringList{"1|CAF-OLD1|01/01/2024|31/12/2024"});
    EXPECT_TRUE(staged("sped_fiscal_bloco0_0206", "CODPROD").isEmpty()) << "the fuel segment is hidden";
    EXPECT_EQ(staged("sped_fiscal_bloco0_0210", "CODPROD,COD_ITEM_COMP,QTD_COMP,PERDA"),
              QStringList{"3|EMB-CX|1.500000|2.000000"});
    EXPECT_EQ(staged("sped_fiscal_bloco0_0400", "COD_NAT,DESCR_NAT"),
              (QStringList{"5102|VENDA DE MERCADORIA", "1102|COMPRA PARA COMERCIALIZAÇÃO"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0450", "COD_INF,TXT"),
              (QStringList{"INF01|INFORMACAO DE INTERESSE DO FISCO", "INF02|~"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0460", "COD_OBS,TXT"),
              (QStringList{"101|PEDIDO 77", "102|PEDIDO 78", "103|~", "104|~", "107|~", "108|~"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0500", "COD_CTA,NIVEL,DT_ALT"),
              (QStringList{"1|1|2026-01-01", "1.1.02.001|4|2026-01-01"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0600", "COD_CCUS"), QStringList{"CC01"});
    EXPECT_TRUE(staged("sped_fiscal_bloco0_0300", "CODPROD").isEmpty());

    // With the fuel segment shown, the fuel code of an item is staged once.
    GenerationInput fuel = block0Input();
    fuel.segments.combustivel = true;
    stageBlock0(fuel);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0206", "CODPROD,COD_COMB"), QStringList{"1|910101001"});
}

// Each generator's block 0 of the same period, against its own expected file: they differ only
// where the menu generator leaves out rows without key and fuel codes.
TEST_F(Block0Test, WritesBlock0AsExpectedAndASoundFile) {
    struct Case {
        const GeneratorProfile& profile;
        const char* golden;
    };
    const Case cases[] = {{gerenteSpedFiscalProfile(), "efd_block0.txt"},
                          {spedFiscalMenuProfile(), "efd_block0_menu.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        GenerationInput in = block0Input();
        in.block0 = c.profile.staging;
        in.segments.combustivel = true;
        stageBlock0(in);
        writeFile(in, path());
        const QByteArray file = readFile(path());
        expectSound(file);

        vel::test::expectGolden(blockZero(file), QString::fromLatin1(c.golden));
        EXPECT_EQ(files(), QStringList{QStringLiteral(" SPED.TXT")});
    }
}

TEST_F(Block0Test, AnEmptyPeriodGivesACompleteFileAndASecondWriteReplacesIt) {
    GenerationInput in = block0Input();
    in.nAEF = 99;
    testDb().truncate(kVel, {"contab_plano_contas", "contab_plano_contas_cc", "sis_rs_participante_alterado",
                             "sis_rs_empresa_fiscal_st"});
    stageBlock0(in);
    writeFile(in, path());
    const QByteArray first = readFile(path());
    expectSound(first);
    EXPECT_TRUE(first.contains(
        "|0990|5|\r\n|B001|1|\r\n|B990|2|\r\n|C001|1|\r\n|C990|2|\r\n|D001|1|\r\n|D990|2|\r\n"));
    EXPECT_TRUE(first.contains("|9900|B001|1|\r\n|9900|B990|1|\r\n"));
    for (const char* b : {"E", "G", "H", "K", "1"})
        EXPECT_TRUE(first.contains(QByteArray("|") + b + "001|1|\r\n|" + b + "990|2|\r\n")) << b;
    EXPECT_TRUE(first.endsWith("|9990|28|\r\n|9999|49|\r\n")) << first.right(60).toStdString();

    in.LBLFINALIDADE = QStringLiteral("1");
    writeFile(in, path());
    const QByteArray second = readFile(path());
    expectSound(second);
    EXPECT_TRUE(second.startsWith("|0000|020|1|01112026|30112026|")) << second.left(60).toStdString();
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(files(), QStringList{QStringLiteral(" SPED.TXT")});
}

TEST_F(Block0Test, AFailureMidRunLeavesThePreviousFileAndTables) {
    const GenerationInput in = block0Input();
    stageBlock0(in);
    writeFile(in, path());
    const QByteArray before = readFile(path());
    ASSERT_FALSE(before.isEmpty());

    // A staging table that cannot be read half-way through block 0.
    testDb().exec(kSped,
                  QStringLiteral("RENAME TABLE sped_fiscal_bloco0_0400 TO sped_fiscal_bloco0_0400_away"));
    EXPECT_THROW(writeFile(in, path()), db::DbError);
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(files(), QStringList{QStringLiteral(" SPED.TXT")}) << "no temporary file left";
    testDb().exec(kSped,
                  QStringLiteral("RENAME TABLE sped_fiscal_bloco0_0400_away TO sped_fiscal_bloco0_0400"));

    // A folder that does not exist: nothing is written.
    EXPECT_THROW(writeFile(in, dir_.filePath(QStringLiteral("missing/ SPED.TXT"))), std::runtime_error);

    // A step that fails on its insert leaves its table as it was.
    const QStringList units = staged("sped_fiscal_bloco0_0190", "UNID");
    testDb().exec(
        kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON sped_fiscal_bloco0_0190 FOR EACH ROW "
                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'"));
    EXPECT_THROW(GRAVAR_SPED_FISCAL_BLOCO0_0190(connection(kVel), connection(kSped), in), db::DbError);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), units);
    testDb().exec(kSped, QStringLiteral("DROP TRIGGER t_fail"));

    // The emptying is all or nothing: a table that refuses it leaves every table as it was.
    testDb().exec(
        kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE DELETE ON sped_fiscal_bloco0_0600 FOR EACH ROW "
                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'"));
    EXPECT_THROW(emptyStagingTables(connection(kSped)), db::DbError);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), units);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0600", "COD_CCUS"), QStringList{"CC01"});
}

// Every staging table holds a row (C100 two, one of them under another spelling of its name): the
// emptying leaves exactly the three kept tables' rows, and emptying empty tables changes nothing.
TEST_F(Block0Test, TheEmptyingLeavesTheKeptTablesAlone) {
    stageBlock0(block0Input());
    const std::vector<StagingTable>& tables = EfdRecordTable::instance().stagingTables();
    QSet<QString> filled;
    for (const StagingTable& t : tables)
        if (!filled.contains(t.name.toLower())) {
            filled.insert(t.name.toLower());
            testDb().exec(kSped, QStringLiteral("INSERT INTO %1 () VALUES ()").arg(t.name));
        }
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blocoC_C100 (REG) VALUES ('C100')"));
    QStringList kept;
    for (const StagingTable& t : tables)
        if (t.keptAcrossRuns) kept << t.name;
    kept.removeDuplicates();
    EXPECT_EQ(kept, (QStringList{"sped_fiscal_blocoh_h001", "sped_fiscal_blocok_k001",
                                 "sped_fiscal_blocok200_estoque"}));
    for (int run = 0; run < 2; ++run) {
        emptyStagingTables(connection(kSped));
        for (const StagingTable& t : tables) {
            const qint64 n = testDb()
                                 .query(kSped, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(t.name))
                                 .integer(0, "n");
            EXPECT_EQ(n, t.keptAcrossRuns ? 1 : 0) << t.name.toStdString() << " run " << run;
        }
    }
    testDb().truncate(
        kSped, {"sped_fiscal_blocok_k001", "sped_fiscal_blocok200_estoque", "sped_fiscal_blocoh_h001"});
}

// The two generators stage the same period; the menu generator leaves out rows without key,
// stages an item once per item code (as the server compares it) and never stages fuel codes.
TEST_F(Block0Test, TheMenuGeneratorDiffersOnlyInKeysAndFuelCodes) {
    // A second product under the first one's item code, spelled otherwise.
    testDb().exec(
        kVel, QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, IDuTRIB) VALUES (4, 'caf-500 ', 1)"));
    testDb().exec(kVel,
                  QStringLiteral("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, "
                                 "uTRIB, IdTiten) VALUES (7, 103, 2, 4, 'CAFE A GRANEL', 'UN', 1)"));
    struct Case {
        const char* generator;
        const GeneratorProfile& profile;
        QStringList participants, units, items;
    };
    const Case cases[] = {
        {"first",
         gerenteSpedFiscalProfile(),
         {"C1", "F2", "~", "Z-5", "Z-5"},
         {"UN", "KG", "~", "~", "~"},
         {"1|CAF-500", "2|ACU-1K", "3|EMB-CX", "4|caf-500 ", "~|~", "~|~", "~|~"}},
        {"menu",
         spedFiscalMenuProfile(),
         {"C1", "F2", "Z-5", "Z-5"},
         {"UN", "KG"},
         {"1|CAF-500", "2|ACU-1K", "3|EMB-CX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator);
        GenerationInput in = block0Input();
        in.block0 = c.profile.staging;
        in.segments.combustivel = true;
        stageBlock0(in);
        EXPECT_EQ(staged("sped_fiscal_bloco0_0150", "COD_PART"), c.participants);
        EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), c.units);
        EXPECT_EQ(staged("sped_fiscal_bloco0_0200", "CODPROD,COD_ITEM"), c.items);
        // Alike on both: the previous code with its dates, the consumption of an item with its
        // quantity and loss whether or not it has a previous code (product 3 has none; product 1's
        // type takes none).
        EXPECT_EQ(staged("sped_fiscal_bloco0_0205", "CODPROD,COD_ANT_ITEM"), QStringList{"1|CAF-OLD1"});
        EXPECT_EQ(staged("sped_fiscal_bloco0_0210", "CODPROD,COD_ITEM_COMP,QTD_COMP,PERDA"),
                  QStringList{"3|EMB-CX|1.500000|2.000000"});
        EXPECT_EQ(staged("sped_fiscal_bloco0_0206", "CODPROD").size(),
                  &c.profile == &spedFiscalMenuProfile() ? 0 : 1);
        writeFile(in, path());
        expectSound(readFile(path()));
    }
}

}  // namespace
