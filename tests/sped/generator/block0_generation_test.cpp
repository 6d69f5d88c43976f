// Block 0 against the real server: the staging steps of a small period, the file written from
// them (its block 0 byte for byte against tests/golden/efd_block0.txt, the menu generator's
// against efd_block0_menu.txt), an empty period's complete
// file, a second write replacing the file and failures that leave the earlier file and tables.
// Every case runs twice: with the business and staging databases on one server (the steps stage
// there), and with the business database reached at another address (the rows cross the program).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

#include "block0_fixture.h"
#include "common/db/database.h"
#include "efd_structure_check.h"
#include "generation_test_support.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block0_writer.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staging_tables.h"
#include "support/golden.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

// The business connection of the running case.
db::Connection* business = nullptr;

void stageBlock0(const GenerationInput& in) {
    sped::test::stageBlock0(*business, connection(kSped), in);
}

QStringList staged(const char* table, const char* columns) {
    return sped::test::staged(kSped, table, columns);
}

void writeFile(const GenerationInput& in, const QString& path) {
    vel::Run run = vel::sped::procedureRun(connection(kSped), vel::sped::GenerationRunKind::Text);
    EfdFileWriter file(run, connection(kSped), in, path);
    file.writeAll();
}

// Block 0 carries the codes that other records of the file name: three documents name the period's
// participants, the first its complementary information, its items (with their units and natures)
// and its observations, as block C would stage them.
void nameTheCodes() {
    for (
        const char* statement :
        {"INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, NUM_DOC, "
         "NR_0SPF, NR_FISCAL) VALUES ('C100', '1', '0', 'C1', '01', '00', 1, 1, 101), ('C100', '0', '1', "
         "'F2', "
         "'01', '00', 2, 2, 103), ('C100', '1', '0', 'Z-5', '01', '00', 3, 3, 107)",
         "INSERT INTO sped_fiscal_blococ_c110 (REG, COD_INF, NR_0SPF, ID_C110) VALUES ('C110', 'INF01', 1, "
         "1), "
         "('C110', 'INF02', 1, 2)",
         "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, UNID, COD_NAT, NR_0SPF, IDpRnf, "
         "ID_C170) VALUES ('C170', 1, 'CAF-500', 'UN', '5102', 1, 1, 1), ('C170', 2, 'ACU-1K', 'KG', '5102', "
         "1, 2, 2), ('C170', 3, 'EMB-CX', 'UN', '1102', 1, 4, 3)",
         "INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, NR_0SPF, ID_C195) VALUES ('C195', '101', 1, 1), "
         "('C195', '102', 1, 2), ('C195', '103', 1, 3), ('C195', '104', 1, 4), ('C195', '107', 1, 5), "
         "('C195', '108', 1, 6)"})
        testDb().exec(kSped, QString::fromLatin1(statement));
}

QByteArray blockZero(const QByteArray& file) {
    const qsizetype end = file.indexOf("|0990|");
    return end < 0 ? QByteArray() : file.left(file.indexOf('\n', end) + 1);
}

// The parameter: the business database is reached at another address.
class Block0Test : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        loadBlock0FixtureOfNfe();
        business = GetParam() ? &apartConnection(kVel) : &connection(kVel);
        ASSERT_EQ(sourcesOnStagingServer(*business, connection(kSped)).has_value(), !GetParam());
    }
    void TearDown() override {
        testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
        if (!testDb().query(kSped, QStringLiteral("SHOW TABLES LIKE 'sped_fiscal_bloco0_0400_away'")).empty())
            testDb().exec(kSped, QStringLiteral(
                                     "RENAME TABLE sped_fiscal_bloco0_0400_away TO sped_fiscal_bloco0_0400"));
    }
    QString path() const { return dir_.filePath(QStringLiteral(" SPED.TXT")); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Servers, Block0Test, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "BusinessApart" : "OneServer";
                         });

TEST_P(Block0Test, StagesTheRecordsOfThePeriod) {
    stageBlock0(block0Input());
    EXPECT_EQ(staged("sped_fiscal_bloco0_0000", "COD_VER,DT_INI,DT_FIN,CNPJ,CPF,IE,IND_PERFIL"),
              QStringList{"2.0.16|01/11/2026|30/11/2026|11222333000181|~|110042490114|A"});
    EXPECT_EQ(staged("sped_fiscal_bloco0_0005", "CEP,COMPL,FAX"), QStringList{"01001000|~|~"});
    EXPECT_EQ(staged("sped_fiscal_bloco0_0015", "UF_ST,IE_ST"),
              (QStringList{"MG|0012345670053", "RJ|12345674"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0100", "CPF,CNPJ,CEP,FAX"),
              QStringList{"12345678909|55666777000181|01310100|~"});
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
TEST_P(Block0Test, WritesBlock0AsExpectedAndASoundFile) {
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
        nameTheCodes();
        writeFile(in, path());
        const QByteArray file = readFile(path());
        expectSound(file);

        vel::test::expectGolden(blockZero(file), QString::fromLatin1(c.golden));
        EXPECT_EQ(files(), QStringList{QStringLiteral(" SPED.TXT")});
    }
}

// The company's registration typed with blanks is its digits in both generators' files: the same
// block 0 as typed with points.
TEST_P(Block0Test, TheCompanysRegistrationWithBlanksIsWrittenAsItsDigits) {
    const std::pair<const GeneratorProfile*, const char*> cases[] = {
        {&gerenteSpedFiscalProfile(), "efd_block0.txt"}, {&spedFiscalMenuProfile(), "efd_block0_menu.txt"}};
    for (const auto& [profile, golden] : cases) {
        SCOPED_TRACE(golden);
        GenerationInput in = block0Input();
        in.entity.LBLIE = QStringLiteral("110 042 490 114");
        in.block0 = profile->staging;
        in.segments.combustivel = true;
        stageBlock0(in);
        nameTheCodes();
        writeFile(in, path());
        vel::test::expectGolden(blockZero(readFile(path())), QString::fromLatin1(golden));
    }
}

// Where several rows qualify for one staged row, the first in the run's order wins, keys compared
// as the server compares them: each case adds rows to the period and names what is then staged.
TEST_P(Block0Test, TheFirstQualifyingRowWins) {
    struct Case {
        const char* name;
        std::vector<const char*> added;
        const char* table;
        const char* columns;
        QStringList expected;
        // Items staged once per item code, rows without it each time.
        bool byItemCode = false;
    };
    // Items whose first of a unit or product comes by item number (a Null number first) before
    // the item key, within a document and across documents; an item without product or unit, and
    // two of a product without record (so without item code). An item's stock unit is its product's
    // registered unit, the line's for a product without record.
    const std::vector<const char*> items = {
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, uTRIB, IdTiten) VALUES "
        "(9, 103, 2, 2, 'ACUCAR (SEGUNDO)', 'LT', 2), (10, 103, NULL, 2, 'ACUCAR (PRIMEIRO)', 'lt', 1), "
        "(11, 102, 2, NULL, 'SEM PRODUTO', NULL, NULL), (12, 101, 0, 3, 'CAIXA (PRIMEIRA)', 'kg', 2), "
        "(13, 102, 3, 5, 'SEM CODIGO', 'UN', 1), (14, 103, 3, 5, 'SEM CODIGO 2', 'UN', 1)"};
    const Case cases[] = {
        // A unit is described by its own register row, as the server compares codes; "lt" has none.
        {"units in the order of documents and item numbers",
         items,
         "sped_fiscal_bloco0_0190",
         "UNID,DESCR",
         {"kg|QUILOGRAMA", "UN|UNIDADE", "~|~", "lt|~", "~|~", "~|~", "~|~"}},
        {"items in the order of documents and item numbers",
         items,
         "sped_fiscal_bloco0_0200",
         "CODPROD,COD_ITEM,DESCR_ITEM,UNID_INV",
         {"3|EMB-CX|CAIXA (PRIMEIRA)|UN", "1|CAF-500|CAFÉ TORRADO 500 G|UN",
          "2|ACU-1K|AÇÚCAR REFINADO 1 KG|KG", "~|~|SEM PRODUTO|~", "5|~|SEM CODIGO|UN", "~|~|~|~", "~|~|~|~",
          "~|~|~|~"}},
        {"items by item code, each without one staged",
         items,
         "sped_fiscal_bloco0_0200",
         "CODPROD,COD_ITEM,DESCR_ITEM,UNID_INV",
         {"3|EMB-CX|CAIXA (PRIMEIRA)|UN", "1|CAF-500|CAFÉ TORRADO 500 G|UN",
          "2|ACU-1K|AÇÚCAR REFINADO 1 KG|KG", "~|~|SEM PRODUTO|~", "5|~|SEM CODIGO|UN", "5|~|SEM CODIGO 2|UN",
          "~|~|~|~", "~|~|~|~", "~|~|~|~"},
         true},
        // Every live item of the period of a product without item code (its record without one, or
        // no record) is staged, of each item type, in the run's order; its items on a cancelled
        // document and on another period's do not count.
        {"every item of a product without item code",
         {"INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, IDuTRIB) VALUES (6, NULL, 1)",
          "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, uTRIB, IdTiten) VALUES "
          "(20, 105, 1, 6, 'CANCELADO', 'UN', 1), (21, 106, 1, 6, 'OUTRO PERIODO', 'UN', 2), "
          "(22, 103, 2, 6, 'SEM CODIGO 01', 'UN', 2), (23, 101, 3, 6, 'SEM CODIGO 00', 'UN', 1), "
          "(24, 102, 2, 6, 'SEM CODIGO 00 DE NOVO', 'UN', 1), (25, 103, 3, 7, 'SEM CADASTRO', 'KG', 2)"},
         "sped_fiscal_bloco0_0200",
         "CODPROD,COD_ITEM,DESCR_ITEM,TIPO_ITEM",
         {"1|CAF-500|CAFÉ TORRADO 500 G|00", "2|ACU-1K|AÇÚCAR REFINADO 1 KG|01", "6|~|SEM CODIGO 00|00",
          "6|~|SEM CODIGO 00 DE NOVO|00", "3|EMB-CX|CAIXA DE PAPELAO|01", "6|~|SEM CODIGO 01|01",
          "7|~|SEM CADASTRO|01", "~|~|~|~", "~|~|~|~", "~|~|~|~"},
         true},
        // Product 1's first item is of type "00"; its later item of type "01" stages its consumption.
        {"consumption of a later item of another type",
         {"INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, uTRIB, IdTiten) VALUES "
          "(8, 103, 2, 1, 'CAFE EM GRAOS', 'UN', 2)"},
         "sped_fiscal_bloco0_0210",
         "CODPROD,COD_ITEM_COMP,QTD_COMP,PERDA",
         {"3|EMB-CX|1.500000|2.000000", "1|CAF-500|9.000000|9.000000"}},
        // An item code's first live fuel row decides (its spelling aside); a fuel code shared by two
        // products is staged under the first of them.
        {"fuel codes",
         {"INSERT INTO sis_produto_codcombustivel (COD_ITEM, COD_COMB, SIT_REG) VALUES "
          "('caf-500', '999999999', 'E'), ('ACU-1K', '777777777', 'Z'), ('ACU-1K', '910101001', 'E'), "
          "('emb-cx ', '820101001', 'E')"},
         "sped_fiscal_bloco0_0206",
         "CODPROD,COD_COMB",
         {"1|910101001", "3|820101001"}},
        // A participant record carrying another participant's code, on a row left out (the second
        // record of Q7 carries W8's code), does not hide W8's own row.
        {"participant records crossing codes",
         {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, cPART, CNOP, SIT_REG) VALUES (109, 7, 'Q7', 5102, "
          "'E'), "
          "(110, 7, 'w8', 5102, 'E')",
          "INSERT INTO sis_rs_participante (cPart, COD_PART, NOME) VALUES ('Q7', 'Q7', 'PRIMEIRO Q7'), "
          "('Q7', 'W8', 'SEGUNDO Q7'), ('W8', 'W8', 'PROPRIO W8')"},
         "sped_fiscal_bloco0_0150",
         "COD_PART,NOME",
         {"C1|MERCADO BOA ESPERANÇA | FILIAL", "F2|DISTRIBUIDORA ALVORADA LTDA", "~|~",
          "Z-5|CONSUMIDOR DE CODIGO TROCADO", "Z-5|CONSUMIDOR DE CODIGO TROCADO", "Q7|PRIMEIRO Q7",
          "W8|PROPRIO W8"}},
        // A participant's code carried by another participant's record: the documents of the code
        // before that record's are staged, those after it are not; of a participant's two records,
        // the first.
        {"a participant's code carried by another's record",
         {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, cPART, CNOP, SIT_REG) VALUES (100, 7, 'K1', 5102, "
          "'E'), (109, 7, 'K2', 5102, 'E'), (110, 7, 'k1', 5102, 'E')",
          "INSERT INTO sis_rs_participante (cPart, COD_PART, NOME) VALUES ('K2', 'K1', 'K2 COM O CODIGO DE "
          "K1'), ('F2', 'F2', 'SEGUNDO REGISTRO DE F2')"},
         "sped_fiscal_bloco0_0150",
         "COD_PART,NOME",
         {"~|~", "C1|MERCADO BOA ESPERANÇA | FILIAL", "F2|DISTRIBUIDORA ALVORADA LTDA", "~|~",
          "Z-5|CONSUMIDOR DE CODIGO TROCADO", "Z-5|CONSUMIDOR DE CODIGO TROCADO",
          "K1|K2 COM O CODIGO DE K1"}},
        // The nature of a code read first decides; a code without nature is staged without text (the
        // run's check then refuses it).
        {"natures and information codes",
         {"INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP) VALUES ('VENDA (SEGUNDA)', 5102)",
          "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, cPART, CNOP, SIT_REG) VALUES (100, 7, 55, 'C1', "
          "6102, 'E')",
          "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD) VALUES (7, 100, 1, 1)"},
         "sped_fiscal_bloco0_0400",
         "COD_NAT,DESCR_NAT",
         {"6102|~", "5102|VENDA DE MERCADORIA", "1102|COMPRA PARA COMERCIALIZAÇÃO"}},
        // A participant's earliest change decides, its code's spelling that change's.
        {"participant changes",
         {"INSERT INTO sis_rs_participante_alterado (cPart, DT_ALT, NR_CAMPO, CONT_ANT) VALUES "
          "('c1', '2026-08-01', '04', 'MAIS ANTIGA'), ('F2', '2026-01-01', '05', 'EXCLUIDA')",
          "UPDATE sis_rs_participante_alterado SET SIT_REG = 'Z' WHERE NR_CAMPO = '05'"},
         "sped_fiscal_bloco0_0175",
         "COD_PART,DT_ALT,NR_CAMPO",
         {"c1|2026-08-01|04", "F2|2026-11-10|03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadBlock0FixtureOfNfe();
        for (const char* sql : c.added) testDb().exec(kVel, QString::fromUtf8(sql));
        GenerationInput in = block0Input();
        in.segments.combustivel = true;
        if (c.byItemCode) in.block0.itemKey = Block0Options::ItemKey::COD_ITEM;
        stageBlock0(in);
        EXPECT_EQ(staged(c.table, c.columns), c.expected);
    }
}

TEST_P(Block0Test, AnEmptyPeriodGivesACompleteFileAndASecondWriteReplacesIt) {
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

TEST_P(Block0Test, AFailureMidRunLeavesThePreviousFileAndTables) {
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

    // A step that fails on an insert leaves its tables as they were: 0200 fails on its last
    // detail, after its items and former codes went in.
    struct Failing {
        const char* refusing;
        StagingRoutine step;
        const char* kept;
        const char* columns;
    };
    const Failing failing[] = {
        {"sped_fiscal_bloco0_0190", GRAVAR_SPED_FISCAL_BLOCO0_0190, "sped_fiscal_bloco0_0190", "UNID"},
        {"sped_fiscal_bloco0_0210", GRAVAR_SPED_FISCAL_BLOCO0_0200, "sped_fiscal_bloco0_0200",
         "IDpMerc,CODPROD"},
        {"sped_fiscal_bloco0_0210", GRAVAR_SPED_FISCAL_BLOCO0_0200, "sped_fiscal_bloco0_0205", "CODPROD"},
    };
    for (const Failing& f : failing) {
        SCOPED_TRACE(f.refusing);
        const QStringList before = staged(f.kept, f.columns);
        ASSERT_FALSE(before.isEmpty());
        testDb().exec(kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON %1 FOR EACH ROW "
                                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'")
                                 .arg(QString::fromLatin1(f.refusing)));
        EXPECT_THROW(f.step(*business, connection(kSped), in), db::DbError);
        EXPECT_EQ(staged(f.kept, f.columns), before);
        testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
    }
    const QStringList units = staged("sped_fiscal_bloco0_0190", "UNID");

    // The emptying is all or nothing: a table that refuses it leaves every table as it was.
    testDb().exec(
        kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE DELETE ON sped_fiscal_bloco0_0600 FOR EACH ROW "
                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'"));
    vel::Run run = vel::sped::procedureRun(connection(kSped));
    EXPECT_THROW(emptyStagingTables(run, connection(kSped)), db::DbError);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), units);
    EXPECT_EQ(staged("sped_fiscal_bloco0_0600", "COD_CCUS"), QStringList{"CC01"});
}

// Every staging table holds a row (C100 two, one of them under another spelling of its name): the
// emptying leaves exactly the three kept tables' rows, and emptying empty tables changes nothing.
TEST_P(Block0Test, TheEmptyingLeavesTheKeptTablesAlone) {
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
        vel::Run ownRun = vel::sped::procedureRun(connection(kSped));
        emptyStagingTables(ownRun, connection(kSped));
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

// A table larger than a range is emptied in ranges cut at its existing keys (every third one here),
// side by side on several sessions, never the caller's; a range that refuses undoes every range
// and every other table, whichever range it is: the first row, a row a range ends on, one within,
// the last row.
TEST_P(Block0Test, ALargeTableIsEmptiedInRangesOnSideSessionsAllOrNothing) {
    if (GetParam()) GTEST_SKIP() << "the emptying does not read the business database";
    stageBlock0(block0Input());
    const QStringList units = staged("sped_fiscal_bloco0_0190", "UNID");
    ASSERT_FALSE(units.isEmpty());
    const auto fillItems = [] {
        testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (ID_SPED, REG) "
                                            "SELECT seq, 'C170' FROM seq_3_to_300_step_3"));
    };
    const auto items = [] {
        const db::RecordSet r = testDb().query(
            kSped, QStringLiteral("SELECT COUNT(*) AS n, SUM(ID_SPED) AS s FROM sped_fiscal_blococ_c170"));
        return QStringLiteral("%1|%2").arg(r.text(0, "n"), r.text(0, "s"));
    };
    const qint64 rangeRows = 10;

    fillItems();
    testDb().exec(kSped, QStringLiteral("CREATE TABLE emptied_by (SESSION BIGINT, ID BIGINT)"));
    testDb().exec(
        kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE DELETE ON sped_fiscal_blococ_c170 "
                              "FOR EACH ROW INSERT INTO emptied_by VALUES (CONNECTION_ID(), OLD.ID_SPED)"));
    db::Connection& sped = connection(kSped);
    const qint64 caller = sped.query(QStringLiteral("SELECT CONNECTION_ID() AS id")).integer(0, "id");
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped, rangeRows);
    EXPECT_EQ(items(), QStringLiteral("0|"));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), QStringList{});
    const db::RecordSet by = testDb().query(
        kSped,
        QStringLiteral(
            "SELECT COUNT(*) AS n, COUNT(DISTINCT ID) AS ids, COUNT(DISTINCT SESSION) AS sessions, "
            "SUM(SESSION = ?) AS caller FROM emptied_by"),
        {caller});
    EXPECT_EQ(by.integer(0, "n"), 100);
    EXPECT_EQ(by.integer(0, "ids"), 100) << "each row deleted once";
    EXPECT_GE(by.integer(0, "sessions"), 2);
    EXPECT_EQ(by.integer(0, "caller"), 0);
    testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
    testDb().exec(kSped, QStringLiteral("DROP TABLE emptied_by"));

    for (const int refused : {3, 12, 150, 300}) {
        SCOPED_TRACE(refused);
        stageBlock0(block0Input());
        fillItems();
        testDb().exec(kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE DELETE ON sped_fiscal_blococ_c170 "
                                            "FOR EACH ROW IF OLD.ID_SPED = %1 THEN SIGNAL SQLSTATE '45000' "
                                            "SET MESSAGE_TEXT = 'injected'; END IF")
                                 .arg(refused));
        EXPECT_THROW(emptyStagingTables(run, sped, rangeRows), db::DbError);
        EXPECT_EQ(items(), QStringLiteral("100|15150"));
        EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), units);
        testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
    }

    emptyStagingTables(run, sped);
}

// A run stages into fresh tables: the emptying truncates them, so their keys start again. A table
// another session keeps open (a reader inside its transaction), which a truncation would wait for,
// has its rows deleted instead, and its keys go on.
TEST_P(Block0Test, TheEmptyingTruncatesAndDeletesATableKeptOpenElsewhere) {
    if (GetParam()) GTEST_SKIP() << "the emptying does not read the business database";
    stageBlock0(block0Input());
    db::Connection& sped = connection(kSped);
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (ID_SPED, REG) "
                                        "SELECT seq, 'C170' FROM seq_101_to_200"));
    const qint64 lastUnit =
        testDb()
            .query(kSped, QStringLiteral("SELECT MAX(ID_SPED) AS k FROM sped_fiscal_bloco0_0190"))
            .integer(0, "k");
    ASSERT_GT(lastUnit, 0);
    {
        db::Connection reader(sped.settings());
        db::Transaction open(reader);
        reader.query(QStringLiteral("SELECT COUNT(*) FROM sped_fiscal_bloco0_0190"));
        vel::Run run = vel::sped::procedureRun(sped);
        emptyStagingTables(run, sped);
    }
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID"), QStringList{});
    EXPECT_EQ(staged("sped_fiscal_blococ_c170", "REG"), QStringList{});
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (REG) VALUES ('C170')"));
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_bloco0_0190 (REG) VALUES ('0190')"));
    EXPECT_EQ(staged("sped_fiscal_blococ_c170", "ID_SPED"), QStringList{"1"});
    EXPECT_GT(testDb()
                  .query(kSped, QStringLiteral("SELECT ID_SPED AS k FROM sped_fiscal_bloco0_0190"))
                  .integer(0, "k"),
              lastUnit);
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
}

// The two generators stage the same period; the menu generator leaves out rows without key,
// stages an item once per item code (as the server compares it) and never stages fuel codes.
TEST_P(Block0Test, TheMenuGeneratorDiffersOnlyInKeysAndFuelCodes) {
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

// An item's stock unit (0200 UNID_INV) is its product's registered unit, whatever unit its first
// line carries, and its bar code the product's where that line is in another unit. Each other unit
// of its lines on the documents the file lists (C170) is staged once in 0220 with the factor of the
// conversion register into the stock unit and the least bar code of its lines in that unit, or
// without factor, which the step's check refuses naming the item and both units; a conversion into
// another stock unit does not serve. Each unit (0190) is described by its own register row, and a
// product's unit that no line carries is staged after the lines' units. With the missing conversion
// registered, the file writes each 0220 under its item.
TEST_P(Block0Test, StagesEachItemsStockUnitAndTheConversionsOfItsOtherUnits) {
    const auto run = [](const char* s) { testDb().exec(kVel, QString::fromUtf8(s)); };
    run("INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) VALUES (3, 'FD', 'FARDO "
        "COM 30 KG'), (4, 'PT', 'PACOTE'), (5, 'CX', 'CAIXA')");
    run("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, IDuTRIB, IdTITEN) VALUES (4, 'PAP-A4', "
        "'PAPEL "
        "A4', 4, 1)");
    run("UPDATE SIS_PRODUTO SET cEanTrib = '7891000100035' WHERE CODPROD = 2");
    // The sugar's first line in bales, before its line in KG; the paper in boxes only; a box of the
    // paper on the cancelled document 105 and on document 106 of another period.
    run("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, cEANTrib, uTRIB, NCM, "
        "GENERO, pICMS, IdTiten) VALUES (7, 101, 0, 2, 'ACUCAR EM FARDOS', '17891000100032', 'FD', "
        "'17019900', "
        "'17', 7, 2), (8, 103, 2, 4, 'PAPEL A4', '17891000100049', 'CX', '48025610', '48', 12, 1), (9, 103, "
        "3, "
        "4, 'PAPEL A4', NULL, 'CX', '48025610', '48', 12, 1), (10, 105, 2, 4, 'PAPEL A4', NULL, 'MI', "
        "'48025610', '48', 12, 1), (11, 106, 2, 4, 'PAPEL A4', NULL, 'RS', '48025610', '48', 12, 1)");
    run("INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN) VALUES (2, 'FD', 30), (1, 'CX', "
        "10)");
    stageBlock0(block0Input());
    EXPECT_EQ(staged("sped_fiscal_bloco0_0190", "UNID,DESCR"),
              (QStringList{"FD|FARDO COM 30 KG", "UN|UNIDADE", "KG|QUILOGRAMA", "CX|CAIXA", "~|~", "~|~",
                           "~|~", "PT|PACOTE"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0200", "COD_ITEM,COD_BARRA,UNID_INV"),
              (QStringList{"ACU-1K|7891000100035|KG", "CAF-500|7891000100011|UN", "EMB-CX|~|UN",
                           "PAP-A4|~|PT", "~|~|~", "~|~|~", "~|~|~"}));
    EXPECT_EQ(staged("sped_fiscal_bloco0_0220", "CODPROD,UNID_CONV,FAT_CONV,COD_BARRA"),
              (QStringList{"2|FD|30.000000|17891000100032", "4|CX|~|17891000100049"}));
    db::Connection& sped = connection(kSped);
    EXPECT_EQ(unitsDescribed(sped), std::nullopt);
    const Check refused = unitsConverted(sped);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message,
              QStringLiteral(
                  "O SPED FISCAL NÃO FOI PREPARADO: O ITEM PAP-A4 ESTÁ NOS DOCUMENTOS NA UNIDADE CX, E A "
                  "SUA UNIDADE DE ESTOQUE (REGISTRO 0200) É PT: NÃO HÁ A CONVERSÃO DE CX PARA PT NO "
                  "CADASTRO DE CONVERSÕES DE UNIDADES (REGISTRO 0220). REGRA DE VALIDAÇÃO: REGISTRO "
                  "C170, CAMPO UNID: A UNIDADE DIFERENTE DO UNID_INV DO ITEM (REGISTRO 0200) EXIGE O "
                  "SEU FATOR DE CONVERSÃO (REGISTRO 0220, CAMPOS UNID_CONV E FAT_CONV)"));

    run("INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN) VALUES (4, 'CX', 5)");
    const GenerationInput in = block0Input();
    stageBlock0(in);
    EXPECT_EQ(unitsConverted(sped), std::nullopt);
    // The file's documents name the sugar in KG alone and the paper in boxes: the bale (FD) is named
    // by the sugar's 0220 alone, the packet (PT) by the paper's 0200 alone; the coffee and its unit
    // (UN) by no record.
    for (const char* statement :
         {"INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
          "NUM_DOC, "
          "NR_0SPF, NR_FISCAL) VALUES ('C100', '1', '0', 'C1', '01', '00', 1, 1, 101)",
          "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, UNID, NR_0SPF, IDpRnf, ID_C170) "
          "VALUES "
          "('C170', 1, 'ACU-1K', 'KG', 1, 2, 1), ('C170', 2, 'PAP-A4', 'CX', 1, 8, 2)"})
        testDb().exec(kSped, QString::fromLatin1(statement));
    writeFile(in, path());
    const QByteArray file = readFile(path());
    expectSound(file);
    // 0190: UNID, DESCR.
    QStringList units;
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith("|0190|")) units << QString::fromLatin1(line.trimmed());
    EXPECT_EQ(units, (QStringList{"|0190|FD|FARDO COM 30 KG|", "|0190|KG|QUILOGRAMA|", "|0190|CX|CAIXA|",
                                  "|0190|PT|PACOTE|"}));
    EXPECT_FALSE(file.contains("|0200|CAF-500|"));
    // 0220: UNID_CONV, FAT_CONV, COD_BARRA (layout 017 on), after the item's other children.
    const QString text = QString::fromLatin1(file);
    EXPECT_TRUE(text.contains(
        QStringLiteral("|0200|ACU-1K|ACUCAR EM FARDOS|7891000100035|ACU-OLD|KG|01|17019900||17||7,00||"
                       "\r\n|0220|FD|30,000000|17891000100032|\r\n")))
        << file.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("|PT|00|48025610||48||12,00||\r\n|0220|CX|5,000000|17891000100049|\r\n")))
        << file.toStdString();
}

// A conversion of the register counts while its row is live (SIT_REG 'E'), as every register row
// the staging reads: a deleted factor of 10 beside the live 12 for the dozen of the packaging item
// (stock unit UN) gives its 0220 the 12, and the file writes |0220|DZ|12,000000|. Two live
// conversions of one unit by different factors are refused naming the item, both units and both
// factors; two live rows of one factor are one conversion.
TEST_P(Block0Test, AUnitIsConvertedByItsLiveConversionsAlone) {
    const auto run = [](const char* s) { testDb().exec(kVel, QString::fromUtf8(s)); };
    run("INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) VALUES (6, 'DZ', "
        "'DUZIA')");
    run("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, uTRIB, NCM, GENERO, "
        "pICMS, "
        "IdTiten) VALUES (12, 103, 2, 3, 'CAIXA DE PAPELAO', 'DZ', '48191000', '48', 12, 2)");
    struct Case {
        const char* conversions;  // rows of (IDuTRIB, UNID_CONV, FCUN, SIT_REG)
        QStringList staged;       // 0220: CODPROD, UNID_CONV, FAT_CONV
        const char* refusal;      // nullptr: the step's check accepts
    };
    const Case cases[] = {
        {"(1, 'DZ', 10, 'D'), (1, 'DZ', 12, 'E')", {"3|DZ|12.000000"}, nullptr},
        {"(1, 'DZ', 12, 'E'), (1, 'DZ', 10, 'X')", {"3|DZ|12.000000"}, nullptr},
        {"(1, 'DZ', 12, 'E'), (1, 'DZ', 12.000, 'E')", {"3|DZ|12.000000"}, nullptr},
        {"(1, 'DZ', 10, 'D')",
         {"3|DZ|~"},
         "O ITEM EMB-CX ESTÁ NOS DOCUMENTOS NA UNIDADE DZ, E A SUA UNIDADE DE ESTOQUE (REGISTRO 0200) É UN: "
         "NÃO HÁ A CONVERSÃO DE DZ PARA UN NO CADASTRO DE CONVERSÕES DE UNIDADES (REGISTRO 0220). REGRA DE "
         "VALIDAÇÃO: REGISTRO C170, CAMPO UNID: A UNIDADE DIFERENTE DO UNID_INV DO ITEM (REGISTRO 0200) "
         "EXIGE "
         "O SEU FATOR DE CONVERSÃO (REGISTRO 0220, CAMPOS UNID_CONV E FAT_CONV)"},
        {"(1, 'DZ', 12, 'E'), (1, 'DZ', 10, 'E')",
         {"3|DZ|10.000000", "3|DZ|12.000000"},
         "O ITEM EMB-CX ESTÁ NOS DOCUMENTOS NA UNIDADE DZ, E O CADASTRO DE CONVERSÕES DE UNIDADES TEM 2 "
         "CONVERSÕES DE DZ PARA A SUA UNIDADE DE ESTOQUE UN, DE FATORES DIFERENTES: 10 E 12 (REGISTRO 0220). "
         "REGRA DE VALIDAÇÃO: REGISTRO 0220, CAMPO FAT_CONV: UM SÓ FATOR DE CONVERSÃO POR UNIDADE DO ITEM "
         "(UNID_CONV) PARA A SUA UNIDADE DE ESTOQUE (REGISTRO 0200, CAMPO UNID_INV)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversions);
        testDb().truncate(kVel, {"fiscalztr_unidade_conversao"});
        run((std::string(
                 "INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN, SIT_REG) VALUES ") +
             c.conversions)
                .c_str());
        const GenerationInput in = block0Input();
        stageBlock0(in);
        EXPECT_EQ(staged("sped_fiscal_bloco0_0220", "CODPROD,UNID_CONV,FAT_CONV"), c.staged);
        const Check refused = unitsConverted(connection(kSped));
        EXPECT_EQ(refused ? refused->message : QString(),
                  c.refusal
                      ? QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: ") + QString::fromUtf8(c.refusal)
                      : QString());
        if (refused) continue;
        // The item's line in dozens names the dozen; its 0220 follows the item's other records.
        for (const char* statement :
             {"INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
              "NUM_DOC, NR_0SPF, NR_FISCAL) VALUES ('C100', '0', '1', 'F2', '01', '00', 2, 1, 103)",
              "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, UNID, NR_0SPF, IDpRnf, ID_C170) "
              "VALUES ('C170', 1, 'EMB-CX', 'DZ', 1, 12, 1)"})
            testDb().exec(kSped, QString::fromLatin1(statement));
        writeFile(in, path());
        const QByteArray file = readFile(path());
        expectSound(file);
        EXPECT_TRUE(file.contains("\r\n|0220|DZ|12,000000||\r\n")) << file.toStdString();
    }
}

// Tables longer than one read of the writer: a participant code met again in a later read (the
// same code as the server compares it) is written once, with its change under its first line; an
// item's complement stays under its item whichever read holds it.
TEST_P(Block0Test, TablesOfManyRowsKeepEachChildUnderItsParentAcrossReads) {
    const GenerationInput in = block0Input();
    stageBlock0(in);
    const auto exec = [](const char* statement) { testDb().exec(kSped, QString::fromUtf8(statement)); };
    for (const char* table : {"0150", "0175", "0200", "0205"})
        exec(QByteArray("DELETE FROM sped_fiscal_bloco0_").append(table).constData());
    exec(
        "INSERT INTO sped_fiscal_bloco0_0150 (REG, COD_PART, NOME) SELECT '0150', CONCAT('P', seq), "
        "CONCAT('N', seq) FROM seq_1_to_12000");
    exec("INSERT INTO sped_fiscal_bloco0_0150 (REG, COD_PART, NOME) VALUES ('0150', 'p7 ', 'AGAIN')");
    exec(
        "INSERT INTO sped_fiscal_bloco0_0175 (REG, DT_ALT, NR_CAMPO, CONT_ANT, COD_PART) VALUES "
        "('0175', '01112026', '03', 'OLD7', 'P7'), ('0175', '01112026', '03', 'OLD11999', 'P11999')");
    exec(
        "INSERT INTO sped_fiscal_bloco0_0200 (REG, COD_ITEM, DESCR_ITEM, TIPO_ITEM, CODPROD) SELECT '0200', "
        "CONCAT('I', seq), 'ITEM', '00', seq FROM seq_1_to_12000");
    exec(
        "INSERT INTO sped_fiscal_bloco0_0205 (REG, DESCR_ANT_ITEM, DT_INI, DT_FIN, CODPROD) VALUES "
        "('0205', 'OLD9000', '01012026', '31012026', 9000), ('0205', 'OLD2', '01012026', '31012026', 2)");
    // An inventory names each of them.
    exec(
        "INSERT INTO sped_fiscal_blocoh_h010 (REG, COD_ITEM, COD_PART) SELECT 'H010', CONCAT('I', seq), "
        "CONCAT('P', seq) FROM seq_1_to_12000");
    writeFile(in, path());

    QList<QByteArray> lines = readFile(path()).split('\n');
    const auto count = [&](const char* start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const QByteArray& l) { return l.startsWith(start); });
    };
    // The line right after the one that starts with `parent`.
    const auto after = [&](const char* parent) -> QByteArray {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith(parent)) return lines[i + 1].trimmed();
        return "(no line " + QByteArray(parent) + ")";
    };
    EXPECT_EQ(count("|0150|"), 12000);
    EXPECT_EQ(count("|0175|"), 2);
    EXPECT_EQ(after("|0150|P7|N7|"), "|0175|01112026|03|OLD7|");
    EXPECT_EQ(after("|0150|P11999|N11999|"), "|0175|01112026|03|OLD11999|");
    EXPECT_EQ(count("|0200|"), 12000);
    EXPECT_EQ(count("|0205|"), 2);
    EXPECT_EQ(after("|0200|I2|ITEM|"), "|0205|OLD2|01012026|31012026||");
    EXPECT_EQ(after("|0200|I9000|ITEM|"), "|0205|OLD9000|01012026|31012026||");
}

}  // namespace
