// Block C against the real server: the staging steps of a small period and the block written from
// them (byte for byte against tests/golden/efd_block_c.txt), each child under its own parent. Every
// case runs twice: with the business and staging databases on one server (the steps stage there),
// and with the business database reached at another address (the rows cross the program).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "block_c_fixture.h"
#include "common/db/database.h"
#include "efd_structure_check.h"
#include "generation_test_support.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staging_tables.h"
#include "support/golden.h"
#include "support/thread_limit.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

QStringList staged(const char* table, const char* columns) {
    return sped::test::staged(kSpedC, table, columns);
}

// The business connection of the running case: the program's own, or one through a proxy of the
// test server, which names another server.
db::Connection* business = nullptr;

void stage(const GenerationInput& in) {
    db::Connection& sped = connection(kSpedC);
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    GERAR_BLOCOC(run, *business, sped, in);
}

QByteArray writeFile(const GenerationInput& in) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
    vel::Run run = vel::sped::procedureRun(connection(kSpedC), vel::sped::GenerationRunKind::Text);
    EfdFileWriter file(run, connection(kSpedC), in, path);
    file.writeAll();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of block C, C001 to C990.
QByteArray blockC(const QByteArray& file) {
    const qsizetype start = file.indexOf("|C001|");
    const qsizetype end = file.indexOf("|C990|");
    if (start < 0 || end < 0) return QByteArray();
    return file.mid(start, file.indexOf('\n', end) + 1 - start);
}

// The record codes of a block's lines, in order.
QStringList codes(const QByteArray& block) {
    QStringList out;
    for (const QByteArray& line : block.split('\n'))
        if (line.size() > 5) out << QString::fromLatin1(line.mid(1, 4));
    return out;
}

QStringList linesOf(const QByteArray& block, const char* code) {
    QStringList out;
    for (const QByteArray& line : block.split('\n'))
        if (line.startsWith(QByteArray("|") + code + "|")) out << QString::fromLatin1(line.trimmed());
    return out;
}

// The parameter: the business database is reached at another address.
class BlockCTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        loadBlockCFixture();
        business = GetParam() ? &apartConnection(kVelC) : &connection(kVelC);
        ASSERT_EQ(sourcesOnStagingServer(*business, connection(kSpedC)).has_value(), !GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Servers, BlockCTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "BusinessApart" : "OneServer";
                         });

TEST_P(BlockCTest, ThePeriodGivesTheExpectedBlockByteForByte) {
    const GenerationInput in = blockCInput();
    stage(in);
    const QByteArray file = writeFile(in);
    expectSound(file);
    vel::test::expectGolden(blockC(file), QStringLiteral("efd_block_c.txt"));
}

TEST_P(BlockCTest, EachChildIsWrittenOnceUnderItsOwnParent) {
    const GenerationInput in = blockCInput();
    stage(in);
    const QByteArray block = blockC(writeFile(in));
    const QStringList all = codes(block);
    // The own exit: two items, each followed by its own C176; its one analytic record (the books'
    // two rows share a key); the observation with its adjustment.
    const qsizetype first = all.indexOf(QStringLiteral("C100"));
    EXPECT_EQ(all.mid(first, 14), (QStringList{"C100", "C105", "C130", "C140", "C141", "C141", "C160", "C170",
                                               "C176", "C170", "C176", "C190", "C195", "C197"}));
    const QStringList items = linesOf(block, "C170");
    const QStringList refunds = linesOf(block, "C176");
    ASSERT_EQ(refunds.size(), 2);
    EXPECT_TRUE(items[0].startsWith("|C170|1|CAF-500|"));
    EXPECT_TRUE(refunds[0].contains("|650|")) << refunds[0].toStdString();  // item 1's last entry
    EXPECT_TRUE(refunds[1].contains("|700|")) << refunds[1].toStdString();
    EXPECT_EQ(all.count(QStringLiteral("C195")), 1);
    EXPECT_EQ(all.count(QStringLiteral("C197")), 1);
    EXPECT_EQ(all[all.indexOf(QStringLiteral("C195")) + 1], QStringLiteral("C197"));
    // Neither C101 nor C191 is a line of the file, though both are staged.
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "REG,VL_FCP_OP").size(), 1);
    EXPECT_EQ(staged("sped_fiscal_blococ_c101", "REG").size(), 1);
    EXPECT_FALSE(all.contains(QStringLiteral("C191")));
    EXPECT_FALSE(all.contains(QStringLiteral("C101")));
}

// The writer reads a range's items through the staged table's own key where they lie together;
// items staged far from the rest of their range (a second pass stages them after every other) are
// read by their documents, in the same order.
TEST_P(BlockCTest, ItemsStagedApartAreWrittenAsWhenTogether) {
    const GenerationInput in = blockCInput();
    stage(in);
    const QByteArray together = blockC(writeFile(in));
    ASSERT_FALSE(together.isEmpty());
    db::Connection& sped = connection(kSpedC);
    const qint64 moved = sped.execute(QStringLiteral(
        "UPDATE sped_fiscal_blococ_c170 SET ID_SPED = ID_SPED + 1000000 WHERE NR_0SPF = "
        "(SELECT N FROM (SELECT MIN(NR_0SPF) AS N FROM sped_fiscal_blococ_c170) M) ORDER BY ID_SPED DESC"));
    ASSERT_GT(moved, 1);
    EXPECT_EQ(blockC(writeFile(in)), together);
}

// The items are read on sessions of their own beside the staging connection; inside a transaction
// only its own session sees what it changed, so the block is then read there whole.
TEST_P(BlockCTest, InsideATransactionTheItemsAreReadAsItsSessionSeesThem) {
    const GenerationInput in = blockCInput();
    stage(in);
    db::Connection& sped = connection(kSpedC);
    db::Transaction tx(sped);
    sped.execute(
        QStringLiteral("UPDATE sped_fiscal_blococ_c170 SET DESCR_COMPL = 'MUDADO NA TRANSACAO' "
                       "WHERE COD_ITEM = 'CAF-500'"));
    const QStringList items = linesOf(blockC(writeFile(in)), "C170");
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items[0].startsWith("|C170|1|CAF-500|MUDADO NA TRANSACAO|")) << items[0].toStdString();
}

// One C190 per CST, CFOP and rate of a document: the books' two rows of one key give one line with
// their exact sums.
TEST_P(BlockCTest, TheBooksTwoAnalyticRowsOfOneKeyGiveOneLine) {
    const GenerationInput in = blockCInput();
    stage(in);
    const QStringList analytic = linesOf(blockC(writeFile(in)), "C190");
    EXPECT_EQ(analytic, (QStringList{"|C190|000|5102|18,00|1850,00|1850,00|333,00|0,00|0,00||0,00||",
                                     "|C190|000|1102|12,00|960,00|960,00|115,20|0,00|0,00|0,00|0,00||"}));
}

// A C191 row takes the key of its own analytic row, wherever that row stands among its document's:
// here a document's second analytic row, after another document with two; a group flagged only in
// lower case gets none.
TEST_P(BlockCTest, EachFcpRowTakesTheKeyOfItsOwnAnalyticRow) {
    testDb().exec(
        kVelC,
        "INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, IDpRnf, nAEF, IDmDF, "
        "CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, "
        "VL_IPI, FCP, VL_FCP_OP) VALUES (201, 13, 7, '55', '060', '5405', 0, 40, 0, 0, 0, 0, 0, 0, "
        "'s', 9), (202, 22, 7, '55', '000', '2102', 12, 100, 100, 12, 0, 0, 0, 0, 'S', 3)");
    stage(blockCInput());
    EXPECT_EQ(staged("sped_fiscal_blococ_c190", "ID_C190,NR_FISCAL,CFOP"),
              (QStringList{"1|201|5102", "2|201|5405", "3|202|1102", "4|202|2102"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "ID_C190,NR_FISCAL,IDpRnf,VL_FCP_OP"),
              (QStringList{"1|201|11|25.000000", "4|202|22|3.000000"}));
}

TEST_P(BlockCTest, DocumentComplementsCarryTheirParentsKeysAndFlags) {
    const GenerationInput in = blockCInput();
    stage(in);
    // Only the staged kinds of document; the C100 keys in document order.
    EXPECT_EQ(staged("sped_fiscal_blococ_c100", "NR_FISCAL,NR_0SPF,COD_SIT,DT_DOC,VL_DOC,CHV_NFE"),
              (QStringList{"201|1|0|10/11/2026|1850.000000|35261111222333000181550010000010011000010014",
                           "202|2|0|11/11/2026|960.000000|31261133444555000181550030000008771000008770",
                           "203|3|3|~|~|35261111222333000181550010000010021000010020",
                           "204|4|0|14/11/2026|25.500000|35261111222333000181650010000000551000000557",
                           "205|5|0|15/11/2026|500.000000|35261111222333000181550010000010031000010035",
                           "206|6|0|16/11/2026|2000.000000|35261111222333000181550020000010041000010047",
                           "207|7|0|17/11/2026|80.000000|~"}));
    // One C110 per document of models 1 and 55 (none for the NFC-e nor the cancelled 203), the
    // flags of 205's set by the process, the collection document, the NF-e references and the
    // coupon it has.
    EXPECT_EQ(staged("sped_fiscal_blococ_c110", "NR_0SPF,ID_C110,COD_INF,PROC_REF,DOCAR_REF,DOCF_REF,CF_REF"),
              (QStringList{"1|1|~|~|~|~|~", "2|2|~|~|~|~|~", "5|3|PRC01|S|S|S|S", "6|4|~|~|~|~|~",
                           "7|5|~|~|~|~|~"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c111", "NR_0SPF,ID_C110,NUM_PROC"),
              QStringList{"5|3|0012345-67.2026"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c113", "ID_C110,NUM_DOC,DT_DOC"),
              (QStringList{"3|990|02/10/2026", "3|991|03/10/2026"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c115", "NR_0SPF,ID_C110,IND_CARGA"), QStringList{"7|5|0"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c120", "NR_0SPF,NUM_DOC_IMP"), QStringList{"6|2612345678"});
    // Item complements under their own item: C176 by its item key, C177 keeps the information code
    // out of the seal pair, C178 only where the book line has IPI-per-unit data.
    EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170"), (QStringList{"11|1", "12|2"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "ID_C170,COD_INF_ITEM,COD_SELO_IPI"),
              QStringList{"6|INF00077|~"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c178", "ID_C170,CL_ENQ"), QStringList{"6|10"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c197", "NR_FISCAL,ID_C195,COD_AJ").first(), "201|1|SP50000001");
}

// The rules of the document complements, each from a change to the period: what is staged and
// under which C110 row.
TEST_P(BlockCTest, DocumentComplementsFollowTheirRules) {
    struct Case {
        const char* name;
        std::vector<const char*> changes;
        const char* table;
        const char* columns;
        QStringList expected;
    };
    const Case cases[] = {
        {"a process two additional rows share is staged once, under the first of them, which alone is "
         "flagged",
         {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdFisco, nDarRef) VALUES (205, 'PRC01', "
          "'OUTRA', 3)"},
         "sped_fiscal_blococ_c110",
         "NR_0SPF,ID_C110,TXT_COMPL,PROC_REF,DOCAR_REF",
         {"1|1|~|~|~", "2|2|~|~|~", "5|3|DECISAO JUDICIAL|S|S", "5|4|OUTRA|~|~", "6|5|~|~|~", "7|6|~|~|~"}},
        {"... while its references and coupon flag the document's first C110 row alone",
         {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdFisco, nDarRef) VALUES (205, 'PRC01', "
          "'OUTRA', 3)"},
         "sped_fiscal_blococ_c110",
         "NR_0SPF,ID_C110,DOCF_REF,CF_REF",
         {"1|1|~|~", "2|2|~|~", "5|3|S|S", "5|4|~|~", "6|5|~|~", "7|6|~|~"}},
        {"... and so is its collection document",
         {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdFisco, nDarRef) VALUES (205, 'PRC01', "
          "'OUTRA', 3)"},
         "sped_fiscal_blococ_c112",
         "NR_0SPF,ID_C110,NUM_DA,DT_VCTO,DT_PGTO",
         {"5|3|GARE 991|09/12/2026|08/12/2026"}},
        {"an own exit's coupon reference gives C116 under the first C110 row",
         {"UPDATE FISCAL_ARQLF SET refnfe = 'S' WHERE NR_FISCAL = 201",
          "INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, mDF, NR_SAT, CHAVE, nCFe, DT_DOC) "
          "VALUES (201, 'refSat', '59', '900001234', '35261111222333000181590009000012340000770008', 77, "
          "'2026-11-09')"},
         "sped_fiscal_blococ_c116",
         "NR_0SPF,ID_C110,COD_MOD,NR_SAT,NUM_CFE,DT_DOC",
         {"1|1|59|900001234|77|09/11/2026"}},
        {"a reference kind is compared as exact text",
         {"UPDATE FISCAL_ARQLF SET refnfe = 'S' WHERE NR_FISCAL = 201",
          "INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, NUM_DOC, DT_DOC) VALUES "
          "(201, 'REFNFE', 5, '2026-10-01'), (201, 'refNF', 7, '2026-10-02')"},
         "sped_fiscal_blococ_c113",
         "NR_0SPF,ID_C110,NUM_DOC",
         {"1|1|7", "5|3|990", "5|3|991"}},
        {"a third party's register coupon gives no C114",
         {"UPDATE FISCAL_ARQLF SET refnfe = 'S' WHERE NR_FISCAL = 202",
          "INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, mDF, ECF_FAB, nECF, nCOO, DT_DOC) "
          "VALUES (202, 'refECF', '2D', 'BE09', 2, 11, '2026-11-02')"},
         "sped_fiscal_blococ_c114",
         "NR_0SPF,ID_C110,ECF_CX,NUM_DOC,DT_DOC",
         {"5|3|1|4521|01/11/2026"}},
        {"the places of every transport row of the document, its first row saying it has them",
         {"INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, IDLColEntr) VALUES (3, 207, 9, 0)",
          "INSERT INTO fiscal_arqlf_transp_outroslocais (IDTransp, cMTransp, CNPJ_COL) VALUES (3, 1, "
          "'44555666000177')"},
         "sped_fiscal_blococ_c115",
         "NR_0SPF,ID_C110,IND_CARGA,CNPJ_COL",
         {"7|5|0|33444555000181", "7|5|1|44555666000177"}},
        {"... the first row's freight mode in C100",
         {"INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, IDLColEntr) VALUES (3, 207, 9, "
          "0)"},
         "sped_fiscal_blococ_c100",
         "NR_FISCAL,IND_FRT",
         {"201|0", "202|~", "203|~", "204|~", "205|~", "206|~", "207|1"}},
        {"no places where the first transport row says none",
         {"UPDATE fiscal_arqlf_transp SET IDLColEntr = 0 WHERE IDTransp = 2",
          "INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, IDLColEntr) VALUES (3, 207, 9, 1)",
          "INSERT INTO fiscal_arqlf_transp_outroslocais (IDTransp, cMTransp) VALUES (3, 1)"},
         "sped_fiscal_blococ_c115",
         "NR_0SPF",
         {}},
        {"an unused number keeps no key; a denied document no date nor amounts, and no complement",
         {"UPDATE FISCAL_ARQLF SET IDsitdf = 5 WHERE NR_FISCAL = 206",
          "UPDATE FISCAL_ARQLF SET IDsitdf = 4 WHERE NR_FISCAL = 205"},
         "sped_fiscal_blococ_c100",
         "NR_FISCAL,NR_0SPF,COD_SIT,NUM_DOC,CHV_NFE,DT_DOC,DT_E_S,VL_DOC,COD_PART",
         {"201|1|0|1001|35261111222333000181550010000010011000010014|10/11/2026|2026-11-10|1850.000000|C1",
          "202|2|0|877|31261133444555000181550030000008771000008770|11/11/2026|2026-11-12|960.000000|F2",
          "203|3|3|1002|35261111222333000181550010000010021000010020|~|~|~|~",
          "204|4|0|55|35261111222333000181650010000000551000000557|14/11/2026|2026-11-14|25.500000|~",
          "205|5|4|1003|35261111222333000181550010000010031000010035|~|~|~|~", "206|6|5|1004|~|~|~|~|~",
          "207|7|0|77|~|17/11/2026|2026-11-17|80.000000|C1"}},
        {"... nor any C110 row",
         {"UPDATE FISCAL_ARQLF SET IDsitdf = 5 WHERE NR_FISCAL = 206",
          "UPDATE FISCAL_ARQLF SET IDsitdf = 4 WHERE NR_FISCAL = 205"},
         "sped_fiscal_blococ_c110",
         "NR_0SPF,ID_C110",
         {"1|1", "2|2", "7|3"}},
        {"a copy stages the period's live rows, each with its document's key (none for a document block "
         "C leaves out) and its columns under their staged names",
         {"INSERT INTO fiscal_arqlf_sped_c165 (NR_FISCAL, nAEF, NOM_MOT, CPF_MOT, UF_ID, TEMPER, SIT_REG) "
          "VALUES (208, 7, 'ANA', '98765432100', 'SP', NULL, 'E'), (205, 7, 'JOAO', '12345678909', 'MG', "
          "21.5, 'E'), (205, 8, 'OUTRO', NULL, NULL, NULL, 'E'), (205, 7, 'MORTO', NULL, NULL, NULL, 'Z')"},
         "sped_fiscal_blococ_c165",
         "NR_0SPF,NR_FISCAL,REG,NOM_MOT,CPF,UF_ID,TEMPER",
         {"5|205|C165|JOAO|12345678909|MG|21.500000", "~|208|C165|ANA|98765432100|SP|~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadBlockCFixture();
        for (const char* change : c.changes) testDb().exec(kVelC, QString::fromUtf8(change));
        stage(blockCInput());
        EXPECT_EQ(staged(c.table, c.columns), c.expected);
    }
}

// An item's PIS and COFINS are written whole, code, base, rates and value, by both generators, from
// the item as its document carries them, whatever the books' C170 row of the item holds: the
// fixture's items 11 and 12, whose books' rows hold the code and the value only (CST 01, 1.250,00
// and 600,00 at 1,65 % and 7,60 %); then item 11 without a books' row and item 12 beside one of the
// code with zeros, still from the items; and item 12 without its own codes, whose base and rate are
// then no group, left empty.
TEST_P(BlockCTest, AnItemsPisAndCofinsAreWrittenWholeFromItsDocument) {
    const std::pair<const GeneratorProfile*, const char*> profiles[] = {
        {&gerenteSpedFiscalProfile(), "first generator"}, {&spedFiscalMenuProfile(), "menu generator"}};
    // Fields 25 to 36 (CST_PIS, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS in money, VL_PIS, and the
    // same of COFINS) of the first two items, by each generator.
    const auto expectGroups = [&](const QStringList& expected) {
        for (const auto& [profile, name] : profiles) {
            SCOPED_TRACE(name);
            GenerationInput in = blockCInput();
            in.block0 = profile->staging;
            stage(in);
            QStringList groups;
            for (const QString& line : linesOf(blockC(writeFile(in)), "C170").mid(0, 2))
                groups << line.split(QLatin1Char('|')).mid(25, 12).join(QLatin1Char('|'));
            EXPECT_EQ(groups, expected);
        }
    };
    const QString first = QStringLiteral("01|1250,00|1,6500|||20,63|01|1250,00|7,6000|||95,00"),
                  second = QStringLiteral("01|600,00|1,6500|||9,90|01|600,00|7,6000|||45,60");
    expectGroups({first, second});
    for (const char* s :
         {"DELETE FROM fiscal_arqsf_relnota_spedf_c170 WHERE IDpRnf = 11",
          "UPDATE fiscal_arqsf_relnota_spedf_c170 SET VL_BC_PIS = 0, ALIQ_PIS_P = 0, QUANT_BC_PIS = 0, "
          "ALIQ_PIS = 0, VL_PIS = 0, VL_BC_COFINS = 0, ALIQ_COFINS_P = 0, QUANT_BC_COFINS = 0, ALIQ_COFINS = "
          "0, "
          "VL_COFINS = 0 WHERE IDpRnf = 12"})
        testDb().exec(kVelC, QString::fromLatin1(s));
    expectGroups({first, second});
    testDb().exec(kVelC,
                  "UPDATE fiscal_arqlf_relnota SET IDcstPIS = NULL, IDcstCOFINS = NULL WHERE IDpRnf = 12");
    expectGroups({first, QStringLiteral("|||||||||||")});
}

// The books holding an item's C170 row twice: the item is staged once, and the keys of the items
// after it stay as they were.
TEST_P(BlockCTest, AnItemTheBooksHoldTwiceIsStagedOnce) {
    testDb().exec(kVelC,
                  "INSERT INTO fiscal_arqsf_relnota_spedf_c170 SELECT * FROM "
                  "fiscal_arqsf_relnota_spedf_c170 WHERE IDpRnf = 11");
    const GenerationInput in = blockCInput();
    stage(in);
    EXPECT_EQ(staged("sped_fiscal_blococ_c170", "IDpRnf").count(QStringLiteral("11")), 1);
    EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170"), (QStringList{"11|1", "12|2"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "ID_C170,COD_INF_ITEM"), QStringList{"6|INF00077"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c178", "ID_C170,CL_ENQ"), QStringList{"6|10"});
}

// A period of more documents than one read takes: 5,000 third parties' documents of one item after
// the fixture's, then an own entry of imported goods whose item, read with a later range, keeps its
// information code and IPI per unit under its own key (the fixture's seven item rows come first: the
// NFC-e's item gives none).
TEST_P(BlockCTest, AnItemReadWithALaterRangeKeepsItsComplementsUnderItsOwnKey) {
    const char* statements[] = {
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, IDsitdf, IDF_EM, TLDF, tpNf, SIT_REG) SELECT seq, "
        "7, 55, 0, 1, 0, 0, 'E' FROM seq_10001_to_15000",
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qTrib, uTRIB, vUnTrib) SELECT "
        "seq, seq, 1, 1, 1, 'UN', 1 FROM seq_10001_to_15000",
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, IDsitdf, IDF_EM, TLDF, tpNf, SIT_REG) VALUES "
        "(20001, 7, 55, 0, 0, 0, 0, 'E')",
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qTrib, uTRIB, vUnTrib) VALUES "
        "(20011, 20001, 1, 3, 5, 'UN', 4)",
        "INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, COD_INF_ITEM) VALUES (20011, 'INF00099')",
        "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, CL_EMQ, VL_UNID, QUANT_PAD) VALUES (20001, "
        "20011, '20', 0.2, 5)",
    };
    for (const char* statement : statements) testDb().exec(kVelC, QString::fromUtf8(statement));
    stage(blockCInput());
    const QStringList items = staged("sped_fiscal_blococ_c170", "IDpRnf,ID_C170");
    ASSERT_EQ(items.size(), 5008);
    EXPECT_EQ(items.at(7), QStringLiteral("10001|8"));
    EXPECT_EQ(items.last(), QStringLiteral("20011|5008"));
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "ID_C170,COD_INF_ITEM"),
              (QStringList{"6|INF00077", "5008|INF00099"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c178", "ID_C170,CL_ENQ,QUANT_PAD"),
              (QStringList{"6|10|1000.000000", "5008|20|5.000000"}));
}

TEST_P(BlockCTest, ACancelledDocumentKeepsOnlyItsKeyFields) {
    const GenerationInput in = blockCInput();
    stage(in);
    const QByteArray block = blockC(writeFile(in));
    const QStringList docs = linesOf(block, "C100");
    ASSERT_EQ(docs.size(), 7);
    // Its participant and the twenty fields from DT_DOC to VL_COFINS_ST are empty.
    EXPECT_EQ(docs[2],
              "|C100|1|0||55|03|1|1002|35261111222333000181550010000010021000010020|" + QString(20, '|'));
    const QStringList all = codes(block);
    // Its staged C110 and item are not written: the next line is the NFC-e's C100.
    qsizetype at = -1;
    for (int i = 0, n = 0; i < all.size(); ++i)
        if (all[i] == QLatin1String("C100") && ++n == 3) at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(all[at + 1], QStringLiteral("C100"));
}

// A document booked into the period after the documents were read and before the items were: on one
// server the items run ahead beside the documents, on their own session, and give their documents
// keys by their places in their own read, which the new document moves; apart, they look their
// documents' keys up in what was staged, where the new one has none. Either way no item may stand
// under another document's key, or under none: the run fails, naming the cause.
// The first generator's block C procedures of the staging run, after a header row's procedure that
// ends the turn after which the documents and the items start ahead; up to `last` where named.
RunStep blockCAfterTheHeaderRow(const char* last = nullptr) {
    RunStep step;
    step.procedures.push_back({"GRAVAR_SPED_FISCAL", std::nullopt, [](RunContext&) {}});
    step.procedures.back().ends = &kHeaderRowTurn;
    for (const RunStep& s : gerenteSpedFiscalProfile().stagingRun) {
        bool blockC = false;
        for (const StepProcedure& p : s.procedures)
            blockC = blockC || std::strcmp(p.routine, "GRAVAR_SPED_FISCAL_BLOCOC_C100") == 0;
        if (!blockC) continue;
        for (const StepProcedure& p : s.procedures) {
            step.procedures.push_back(p);
            if (last && std::strcmp(p.routine, last) == 0) break;
        }
    }
    return step;
}

TEST_P(BlockCTest, ADocumentBookedBetweenTheDocumentsAndTheItemsFailsTheRun) {
    // The block C procedures of the staging run up to the items' first segment step, after the header
    // row's procedure, after whose turn the documents and the items start ahead.
    RunStep step = blockCAfterTheHeaderRow("GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN");
    for (StepProcedure& p : step.procedures) p.site.reset();
    ASSERT_EQ(std::string(step.procedures.back().routine), "GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN");

    db::Connection& sped = connection(kSpedC);
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    const db::ConnectionSettings settings = connection(kVelC).settings();
    std::promise<void> documentsRead;
    std::future<void> documentsDone = documentsRead.get_future();
    std::thread::id itemsThread;
    sped::detail::setDocumentReadHooksForTest(
        [&] { documentsRead.set_value(); },
        [&] {
            itemsThread = std::this_thread::get_id();
            // Beside the documents, the items wait until those are read.
            ASSERT_EQ(documentsDone.wait_for(std::chrono::seconds(60)), std::future_status::ready);
            // Document 200 comes before every other: every later key moves.
            db::Connection own(settings);
            own.execute(
                QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, IDsitdf, "
                               "IDF_EM, TLDF, tpNf, SIT_REG) VALUES (200, 7, 55, 0, 1, 0, 0, "
                               "'E')"));
        });
    vel::Run ownRun = generationRun(GenerationRunKind::Staging, *business, sped);
    RunContext c(ownRun, blockCInput(), *business, sped);
    WaitWindowState wait;
    std::string failure;
    try {
        runSteps({step}, c, wait, RunHooks{});
    } catch (const db::DbError& e) {
        failure = e.what();
    }
    sped::detail::setDocumentReadHooksForTest(nullptr, nullptr);
    // On one server the items were read on a session of their own, beside the documents.
    EXPECT_EQ(itemsThread != std::this_thread::get_id(), !GetParam());
    EXPECT_NE(failure.find("the items of document 200 were staged under no key of their own document"),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("a document was booked into the period"), std::string::npos) << failure;
}

// The procedures that start ahead after the documents' turn (the analytic rows, the observations
// with their adjustments) or the items' (the refunds), each refused by the server while it stages:
// on one server it runs ahead of its turn on a session of its own, and its failure is taken up at
// its own turn, under its own handler (the adjustments' under theirs, called by the observations'),
// with the message it gives when block C is staged in line.
TEST_P(BlockCTest, AProcedureStartedAfterAnEarlierTurnFailsAtItsOwnAsInLine) {
    struct Case {
        const char* routine;              // the handler that takes the failure up
        const char* table;                // a trigger refuses its rows
        const char* procedure = nullptr;  // the one that stages them, when another than `routine`
    };
    const Case cases[] = {
        {"GRAVAR_SPED_FISCAL_BLOCOC_C190", "sped_fiscal_blococ_c190"},
        {"GRAVAR_sped_fiscal_blococ_c195", "sped_fiscal_blococ_c195"},
        {"GRAVAR_sped_fiscal_blococ_c176", "sped_fiscal_blococ_c176"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C197", "sped_fiscal_blococ_c197", "GRAVAR_sped_fiscal_blococ_c195"},
    };
    db::Connection& sped = connection(kSpedC);
    const std::thread::id own = std::this_thread::get_id();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.routine);
        testDb().exec(kSpedC, QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON %1 FOR EACH ROW SIGNAL "
                                             "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused %1'")
                                  .arg(QLatin1String(k.table)));
        // In line, then ahead: the handlers run (a procedure's turn each), the failure the last one
        // caught, and whether the refused procedure ran beside the run's own thread.
        struct Outcome {
            std::vector<std::string> turns;
            std::string failure;
            bool aside = false;
        } outcome[2];
        for (const bool ahead : {false, true}) {
            Outcome& o = outcome[ahead];
            RunStep step = blockCAfterTheHeaderRow();
            std::atomic<bool> aside{false};
            for (StepProcedure& p : step.procedures) {
                if (!ahead) p.runsAhead = false;
                if (std::strcmp(p.routine, k.procedure ? k.procedure : k.routine) == 0)
                    p.run = [run = p.run, &aside, own](RunContext& c) {
                        aside = std::this_thread::get_id() != own;
                        run(c);
                    };
            }
            RunHooks hooks;
            hooks.guard = [&o](const TrapSite& site, const std::function<void()>& body) {
                o.turns.push_back(site.procedure.toStdString());
                try {
                    body();
                } catch (const std::exception& e) {
                    o.failure = e.what();
                    throw;
                }
            };
            vel::Run run = vel::sped::procedureRun(sped);
            emptyStagingTables(run, sped);
            vel::Run ownRun = generationRun(GenerationRunKind::Staging, *business, sped);
            RunContext c(ownRun, blockCInput(), *business, sped);
            c.input.called = [&hooks](const char* routine, const std::function<void()>& body) {
                hooks.guard(TrapSite{QByteArray(routine), {}}, body);
            };
            WaitWindowState wait;
            EXPECT_THROW(runSteps({step}, c, wait, hooks), db::DbError);
            EXPECT_FALSE(sped.inTransaction());
            o.aside = aside;
        }
        testDb().dropTrigger(kSpedC, QStringLiteral("t_fail"));
        EXPECT_FALSE(outcome[0].aside);
        EXPECT_EQ(outcome[1].aside, !GetParam()) << "on one server it runs ahead";
        ASSERT_FALSE(outcome[0].turns.empty());
        EXPECT_EQ(outcome[0].turns.back(), k.routine);
        EXPECT_EQ(outcome[1].turns, outcome[0].turns) << "taken up at its own turn";
        EXPECT_NE(outcome[0].failure.find(std::string("refused ") + k.table), std::string::npos)
            << outcome[0].failure;
        EXPECT_EQ(outcome[1].failure, outcome[0].failure);
    }
}

// A large period's items are checked by parts side by side; whichever part is read first, the run
// names the first item in the items' order that stands under no key of its document.
TEST_P(BlockCTest, ALargePeriodNamesItsFirstItemUnderAnotherDocumentsKey) {
    db::Connection& sped = connection(kSpedC);
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    testDb().exec(kSpedC,
                  QStringLiteral("INSERT INTO sped_fiscal_blococ_c100 (REG, NR_0SPF, NR_FISCAL) VALUES "
                                 "('C100', 1, 501), ('C100', 2, 502), ('C100', 3, 503)"));
    // 12,000 items, 4,000 under each document; two stand under the keys of other documents, the first
    // in the second part of the items, the other in the third.
    testDb().exec(kSpedC, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, NR_0SPF, "
                                         "NR_FISCAL) SELECT 'C170', seq, 1 + (seq - 1) DIV 4000, 501 + (seq "
                                         "- 1) DIV 4000 FROM seq_1_to_12000"));
    testDb().exec(kSpedC, QStringLiteral("UPDATE sped_fiscal_blococ_c170 SET NR_FISCAL = CASE NUM_ITEM WHEN "
                                         "5000 THEN 777 ELSE 888 END WHERE NUM_ITEM IN (5000, 11000)"));
    // The check's refusal, or nothing.
    const auto failure = [&] {
        try {
            checkStagedItemDocuments(run, *business, sped, blockCInput());
        } catch (const db::DbError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const std::string refused = failure();
    EXPECT_NE(refused.find("the items of document 777 were staged under no key of their own document"),
              std::string::npos)
        << refused;
    // Each item under its own document's key passes.
    testDb().exec(kSpedC,
                  QStringLiteral("UPDATE sped_fiscal_blococ_c170 SET NR_FISCAL = 501 + (NUM_ITEM - 1) "
                                 "DIV 4000"));
    EXPECT_EQ(failure(), std::string());
    // An item under no key at all stands under none of its document's.
    testDb().exec(kSpedC,
                  QStringLiteral("UPDATE sped_fiscal_blococ_c170 SET NR_0SPF = NULL WHERE NUM_ITEM = 9000"));
    const std::string keyless = failure();
    EXPECT_NE(keyless.find("the items of document 503 were staged under no key of their own document"),
              std::string::npos)
        << keyless;
}

TEST_P(BlockCTest, SegmentRecordsStayOutWhileNoSegmentCodeIsSet) {
    const GenerationInput in = blockCInput();
    stage(in);
    // Rows in the segment tables for the first item: with no segment code none is written; with
    // "CMB" the fuel record is.
    testDb().exec(kSpedC,
                  "INSERT INTO sped_fiscal_blococ_c171 (REG, NUM_TANQUE, QTDE, ID_C170) VALUES ('C171', "
                  "'T1', 100, 1)");
    testDb().exec(kSpedC,
                  "INSERT INTO sped_fiscal_blococ_c173 (REG, LOTE_MED, ID_C170) VALUES ('C173', 'L1', 1)");
    EXPECT_TRUE(in.SEGMENTO_CONTRIBUINTE.isEmpty());
    QByteArray block = blockC(writeFile(in));
    EXPECT_FALSE(codes(block).contains(QStringLiteral("C171")));
    EXPECT_FALSE(codes(block).contains(QStringLiteral("C173")));
    GenerationInput fuel = in;
    fuel.SEGMENTO_CONTRIBUINTE = QStringLiteral("CMB");
    const QByteArray file = writeFile(fuel);
    expectSound(file);
    block = blockC(file);
    EXPECT_EQ(linesOf(block, "C171"), QStringList{"|C171|T1|100,000|"});
    EXPECT_FALSE(codes(block).contains(QStringLiteral("C173")));
}

TEST_P(BlockCTest, GroupRowsAreWrittenUnderTheirOwnParentAfterTheDocuments) {
    GenerationInput in = blockCInput();
    in.nAEF = 99;  // no document
    stage(in);
    // Nothing stages these tables; rows put there are written each under its own parent row.
    testDb().exec(kSpedC,
                  "INSERT INTO sped_fiscal_blococ_c300 (ID_SPED, REG, COD_MOD, NUM_DOC_INI) VALUES "
                  "(1, 'C300', '2', 1), (2, 'C300', '2', 50)");
    testDb().exec(kSpedC,
                  "INSERT INTO sped_fiscal_blococ_c310 (REG, NUM_DOC_CANC, ID_PAI) VALUES "
                  "('C310', 7, 2), ('C310', 3, 1), ('C310', 9, 2), ('C310', 99, 42)");
    const QByteArray file = writeFile(in);
    expectSound(file);
    EXPECT_EQ(blockC(file).toStdString(),
              "|C001|0|\r\n|C300|02|||1|||||||\r\n|C310|3|\r\n"
              "|C300|02|||50|||||||\r\n|C310|7|\r\n|C310|9|\r\n|C990|7|\r\n");
}

TEST_P(BlockCTest, AnEmptyPeriodOpensAndClosesTheBlock) {
    GenerationInput in = blockCInput();
    in.nAEF = 99;
    stage(in);
    const QByteArray file = writeFile(in);
    expectSound(file);
    EXPECT_EQ(blockC(file), QByteArray("|C001|1|\r\n|C990|2|\r\n"));
}

}  // namespace

namespace {

// Every staged column of an item but ID_SPED, which the rows' order stands for.
const char* const kItemColumns =
    "REG,NUM_ITEM,COD_ITEM,DESCR_COMPL,QTD,UNID,VL_ITEM,VL_DESC,IND_MOV,CST_ICMS,CFOP,COD_NAT,VL_BC_ICMS,"
    "ALIQ_ICMS,VL_ICMS,VL_BC_ICMS_ST,ALIQ_ST,VL_ICMS_ST,IND_APUR,CST_IPI,COD_ENQ,VL_BC_IPI,ALIQ_IPI,VL_IPI,"
    "CST_PIS,VL_BC_PIS,ALIQ_PIS_P,QUANT_BC_PIS,ALIQ_PIS,VL_PIS,CST_COFINS,VL_BC_COFINS,ALIQ_COFINS_P,"
    "QUANT_BC_COFINS,ALIQ_COFINS,VL_COFINS,COD_CTA,VL_ABAT_NT,NR_0SPF,ID_C170,NR_FISCAL,IDpRnf";

// The staged items, then their C177 and C178 rows.
QStringList stagedItems() {
    return staged("sped_fiscal_blococ_c170", kItemColumns) +
           staged("sped_fiscal_blococ_c177", "REG,COD_INF_ITEM,ID_C170") +
           staged("sped_fiscal_blococ_c178", "REG,CL_ENQ,VL_UNID,QUANT_PAD,ID_C170");
}

// A step's refusal: a trigger refuses a row of `refusing` on `sessions` side sessions (0: one
// session).
struct Refusal {
    int sessions;
    const char* refusing;
    const char* when;
};
// Block C staged in ranges of two documents on one server, side by side on `sessions` side
// sessions or one range after another on the step's own; which sessions inserted into the watched
// table is recorded. A fixture loads its own rows, then watches its table.
class SideBySideRangesTest : public ::testing::Test {
  protected:
    // The block C fixture on one server with `changes` to its business data; `watched` counts the
    // sessions that insert into it.
    void loadRanges(const char* watched, std::initializer_list<const char*> changes) {
        loadBlockCFixture();
        business = &connection(kVelC);
        for (const char* change : changes) testDb().exec(kVelC, QString::fromUtf8(change));
        watchSessions(watched);
    }
    void watchSessions(const char* table) {
        // The ranges go side by side only where the server hands out auto-increment keys without a
        // table lock held to each statement's end (scripts/dbserver starts it so).
        ASSERT_EQ(testDb().query(kSpedC, "SELECT @@innodb_autoinc_lock_mode AS M").integer(0, "M"), 2);
        testDb().exec(kSpedC, "CREATE TABLE t_range_sessions (id BIGINT) ENGINE=InnoDB");
        testDb().exec(kSpedC,
                      QStringLiteral("CREATE TRIGGER t_range_session BEFORE INSERT ON %1 FOR EACH ROW "
                                     "INSERT INTO t_range_sessions VALUES (CONNECTION_ID())")
                          .arg(QLatin1String(table)));
    }
    void TearDown() override {
        sped::detail::setItemRangesForTest(0, -1);
        testDb().dropTrigger(kSpedC, QStringLiteral("t_range_session"));
        testDb().dropTrigger(kSpedC, QStringLiteral("t_fail"));
        testDb().exec(kSpedC, "DROP TABLE IF EXISTS t_range_sessions");
    }
    // Stages block C for `in` with ranges of two documents on `sessions` sessions beside the step's
    // own; answers how many sessions inserted into the watched table.
    qint64 stageInRanges(int sessions, const GenerationInput& in = blockCInput()) {
        sped::detail::setItemRangesForTest(2, sessions);
        testDb().exec(kSpedC, "DELETE FROM t_range_sessions");
        stage(in);
        return testDb().query(kSpedC, "SELECT COUNT(DISTINCT id) AS N FROM t_range_sessions").integer(0, "N");
    }
    // Stages on the step's own session, then side by side on four sessions: both must leave the same
    // `snapshot`. Answers how many sessions inserted into the watched table side by side.
    qint64 expectSideBySideStagesAsOneSession(QStringList (*snapshot)(),
                                              const GenerationInput& in = blockCInput()) {
        EXPECT_EQ(stageInRanges(0, in), 1);
        const QStringList oneSession = snapshot();
        const qint64 sessions = stageInRanges(4, in);
        EXPECT_EQ(snapshot(), oneSession);
        return sessions;
    }
    // For each of `cases`: the step, run again over what the ranges staged, must fail and leave
    // `snapshot` as it was, the ranges that succeeded beside the refused one undone too.
    template <class Step, class Snapshot, class Check>
    void expectEachRefusalUndoesTheStep(std::initializer_list<Refusal> cases, Step step, Snapshot snapshot,
                                        Check checkBefore) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(std::string(c.refusing) + " on " + std::to_string(c.sessions) + " sessions");
            stageInRanges(c.sessions);
            const QStringList before = snapshot();
            checkBefore(before);
            testDb().exec(kSpedC,
                          QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON %1 FOR EACH ROW BEGIN IF %2 "
                                         "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'; "
                                         "END IF; END")
                              .arg(QString::fromLatin1(c.refusing), QString::fromLatin1(c.when)));
            vel::Run run = vel::sped::procedureRun(connection(kSpedC));
            EXPECT_THROW(step(run, *business, connection(kSpedC), blockCInput()), db::DbError);
            EXPECT_EQ(snapshot(), before);
            testDb().dropTrigger(kSpedC, QStringLiteral("t_fail"));
        }
    }
};

// The items staged in ranges of two documents on one server: {201, 202} with 201's first item held
// twice by the books, {203, 204} (the NFC-e 204 gives no item row: its file lists none), {205, 206}
// with the own entry's complements, and {207}, a document without items. Side by side on four sessions, or
// one range after another on the step's own.
class ItemRangesTest : public SideBySideRangesTest {
  protected:
    void SetUp() override {
        loadRanges("sped_fiscal_blococ_c170", {
                                                  "INSERT INTO fiscal_arqsf_relnota_spedf_c170 SELECT * FROM "
                                                  "fiscal_arqsf_relnota_spedf_c170 WHERE IDpRnf = 11",
                                              });
    }
};

TEST_F(ItemRangesTest, SideBySideRangesStageWhatOneSessionStages) {
    ASSERT_EQ(expectSideBySideStagesAsOneSession(stagedItems), 4);
    // The keys follow the period's order across the ranges, the book's repeated row counted once.
    EXPECT_EQ(staged("sped_fiscal_blococ_c170", "IDpRnf,ID_C170,NR_FISCAL,NUM_ITEM,COD_ITEM"),
              (QStringList{"11|1|201|1|CAF-500", "12|2|201|2|ACU-1K", "21|3|202|1|EMB-CX",
                           "31|4|203|1|CAF-500", "51|5|205|1|ACU-1K", "61|6|206|1|EMB-CX", "~|7|207|~|~"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "REG,COD_INF_ITEM,ID_C170"), QStringList{"C177|INF00077|6"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c178", "REG,CL_ENQ,VL_UNID,QUANT_PAD,ID_C170"),
              QStringList{"C178|10|0.100000|1000.000000|6"});
    // Run again in the same staging (as the block D step does), the items come after the first ones.
    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    GRAVAR_SPED_FISCAL_BLOCOC_C170(run, *business, connection(kSpedC), blockCInput());
    const QStringList twice = staged("sped_fiscal_blococ_c170", "IDpRnf,ID_C170");
    ASSERT_EQ(twice.size(), 14);
    EXPECT_EQ(twice.mid(6, 3), (QStringList{"~|7", "11|8", "12|9"}));
    EXPECT_EQ(twice.last(), QStringLiteral("~|14"));
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "ID_C170"), (QStringList{"6", "13"}));
}

// Own entries in two ranges side by side, 202 (its item the period's third) beside 206: each range's
// complements go under its own items, in the items' order as on one session.
TEST_F(ItemRangesTest, ComplementsOfSeveralRangesFollowTheirItems) {
    const char* statements[] = {
        "UPDATE FISCAL_ARQLF SET IDF_EM = 0 WHERE NR_FISCAL = 202",
        "UPDATE fiscal_arqlf_relnota_sped_itens SET COD_INF_ITEM = 'INF00021' WHERE IDpRnf = 21",
        "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, CL_EMQ, VL_UNID, QUANT_PAD) VALUES "
        "(202, 21, '30', 0.3, 400)",
    };
    for (const char* statement : statements) testDb().exec(kVelC, QString::fromUtf8(statement));
    ASSERT_EQ(expectSideBySideStagesAsOneSession(stagedItems), 4);
    EXPECT_EQ(staged("sped_fiscal_blococ_c177", "COD_INF_ITEM,ID_C170"),
              (QStringList{"INF00021|3", "INF00077|6"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c178", "CL_ENQ,QUANT_PAD,ID_C170"),
              (QStringList{"30|400.000000|3", "10|1000.000000|6"}));
}

// Staged ahead of their turn, while the documents' step beside them has committed nothing (the tables
// just emptied), the items take the keys that step then gives their documents: 204, an NFC-e without
// items, still takes a key, and 201's repeated book row goes through the statement that numbers the
// rows once more. On one session and side by side, they are the items staged after the documents.
TEST_F(ItemRangesTest, ItemsStagedBeforeTheirDocumentsTakeTheKeysTheDocumentsGet) {
    for (const int sessions : {0, 4}) {
        SCOPED_TRACE(std::to_string(sessions) + " sessions");
        stageInRanges(sessions);
        const QStringList afterDocuments = stagedItems();
        db::Connection& sped = connection(kSpedC);
        vel::Run run = vel::sped::procedureRun(sped);
        emptyStagingTables(run, sped);
        GRAVAR_SPED_FISCAL_BLOCOC_C170(run, *business, sped, blockCInput());
        GRAVAR_SPED_FISCAL_BLOCOC_C100(run, *business, sped, blockCInput());
        EXPECT_EQ(stagedItems(), afterDocuments);
        EXPECT_EQ(staged("sped_fiscal_blococ_c170", "NR_FISCAL,NR_0SPF"),
                  (QStringList{"201|1", "201|1", "202|2", "203|3", "205|5", "206|6", "207|7"}));
    }
}

// A range that fails, or the complements of one, leave the items as they were: the ranges that
// succeeded beside it are undone too.
TEST_F(ItemRangesTest, AFailureLeavesTheItemsAsTheyWere) {
    expectEachRefusalUndoesTheStep(
        {
            {4, "sped_fiscal_blococ_c170", "NEW.IDpRnf = 51"},
            {4, "sped_fiscal_blococ_c177", "TRUE"},
            {4, "sped_fiscal_blococ_c178", "TRUE"},
            {0, "sped_fiscal_blococ_c170", "NEW.IDpRnf = 51"},
            {0, "sped_fiscal_blococ_c177", "TRUE"},
        },
        GRAVAR_SPED_FISCAL_BLOCOC_C170, [] { return stagedItems(); },
        [](const QStringList& before) { ASSERT_EQ(before.size(), 9); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The analytic records and their FCP rows.

namespace {

// Book rows of documents the C100 step does not stage (208, of model 57, and 210, not live) and of
// no document: their analytic rows have no document key, so each FCP row finds its own analytic
// row by its document alone; the rows of no document come first. Staged again into the same
// tables, the keys go on from the first run's and each FCP row takes the second run's key.
TEST_P(BlockCTest, FcpRowsOfDocumentsWithoutAKeyTakeTheirOwnAnalyticRowsKeys) {
    testDb().exec(
        kVelC,
        "INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, IDpRnf, nAEF, IDmDF, CST_ICMS, "
        "CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, FCP, "
        "VL_FCP_OP) VALUES (210, 101, 7, '55', '000', '5102', 18, 10, 10, 1.8, 0, 0, 0, 0, 'S', 4), "
        "(208, 81, 7, '55', '060', '5405', 0, 30, 0, 0, 0, 0, 0, 0, NULL, NULL), "
        "(208, 82, 7, '55', '000', '6102', 12, 40, 40, 4.8, 0, 0, 0, 0, 'S', 7), "
        "(NULL, 91, 7, '55', '000', '5102', 18, 5, 5, 0.9, 0, 0, 0, 0, 'S', 2)");
    const GenerationInput in = blockCInput();
    stage(in);
    const QStringList analytic{"1|~|~|5102",   "2|201|1|5102", "3|202|2|1102",
                               "4|208|~|5405", "5|208|~|6102", "6|210|~|5102"};
    EXPECT_EQ(staged("sped_fiscal_blococ_c190", "ID_C190,NR_FISCAL,NR_0SPF,CFOP"), analytic);
    const QStringList fcp{"1|~|91|2.000000", "2|201|11|25.000000", "5|208|82|7.000000", "6|210|101|4.000000"};
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "ID_C190,NR_FISCAL,IDpRnf,VL_FCP_OP"), fcp);

    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    GRAVAR_SPED_FISCAL_BLOCOC_C190(run, *business, connection(kSpedC), in);
    EXPECT_EQ(staged("sped_fiscal_blococ_c190", "ID_C190,NR_FISCAL,NR_0SPF,CFOP"),
              analytic + (QStringList{"7|~|~|5102", "8|201|1|5102", "9|202|2|1102", "10|208|~|5405",
                                      "11|208|~|6102", "12|210|~|5102"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "ID_C190,NR_FISCAL,IDpRnf,VL_FCP_OP"),
              fcp + (QStringList{"7|~|91|2.000000", "8|201|11|25.000000", "11|208|82|7.000000",
                                 "12|210|101|4.000000"}));
}

}  // namespace

namespace {

// Every column of every row a table holds, in ID_SPED order, the ID_SPED counted from its first row's.
QStringList stagedRows(const QString& table) {
    const db::RecordSet rs = testDb().query(
        kSpedC, QStringLiteral(
                    "SELECT ID_SPED - (SELECT MIN(ID_SPED) FROM %1) AS AT, T.* FROM %1 T ORDER BY T.ID_SPED")
                    .arg(table));
    QStringList rows;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList v;
        for (int c = 0; c < rs.columns().size(); ++c)
            if (rs.columns().at(c).compare(QLatin1String("ID_SPED"), Qt::CaseInsensitive) != 0)
                v << rs.field(r, c).value_or(QStringLiteral("~"));
        rows << v.join(QLatin1Char('|'));
    }
    return rows;
}

// The staged rows of block C's `records`, each record's under its name.
QStringList stagedRecords(std::initializer_list<const char*> records) {
    QStringList out;
    for (const char* t : records) {
        out << QStringLiteral("%1:").arg(QLatin1String(t));
        out += stagedRows(QStringLiteral("sped_fiscal_blococ_") + QLatin1String(t));
    }
    return out;
}

// The C176 rows of items the C170 step staged twice (as when the block D step runs it again), their
// keys found beside the step in four slices of the staged items, each run's items in two of them:
// 11's first key is Null, 51's first above its second, 61's both Null; 51 has two C176 rows, 999 is
// no staged item. As the statement finds them on the step's own session, again on a second run into
// the same table, and when none of the items is staged. The C179 rows find theirs alike.
TEST_F(ItemRangesTest, RefundsTakeTheLeastKeyOfTheirItemsFoundSideBySide) {
    testDb().exec(
        kVelC,
        "INSERT INTO fiscal_arqlf_relnota_sped_c176 (IDpRNF, nAEF, NUM_DOC_ULT_E) VALUES (51, 7, 801), "
        "(999, 7, 802), (61, 7, 803), (51, 7, 804), (21, 8, 805), (NULL, 7, 806)");
    testDb().exec(kVelC,
                  "INSERT INTO fiscal_arqlf_sped_c179 (NR_FISCAL, IDpRnf, nAEF, BC_ST_ORIG_DEST) VALUES "
                  "(900, 61, 7, 3), (900, 11, 7, 1), (900, 999, 7, 4), (900, 51, 7, 2), (900, 21, 8, 5)");
    const QStringList stStaged{"11|8|1.000000", "51|12|2.000000", "61|~|3.000000", "999|~|4.000000"};
    db::Connection& sped = connection(kSpedC);
    sped::detail::setItemRangesForTest(2, 0);
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    GRAVAR_SPED_FISCAL_BLOCOC_C170(run, *business, sped, blockCInput());
    GRAVAR_SPED_FISCAL_BLOCOC_C170(run, *business, sped, blockCInput());
    testDb().exec(kSpedC,
                  "UPDATE sped_fiscal_blococ_c170 SET ID_C170 = IF(ID_C170 = 5, 20, NULL) WHERE ID_C170 IN "
                  "(1, 5, 6, 13)");
    const QStringList keys{"~|~", "11|8", "12|2", "51|12", "51|12", "61|~", "999|~"};
    // Side by side, the refunds go in by parts of their items: {none, 11}, {12, 51} and {61, 999}, each
    // on a session of its own.
    testDb().exec(kSpedC,
                  "CREATE TRIGGER t_refund_session BEFORE INSERT ON sped_fiscal_blococ_c176 FOR EACH ROW "
                  "INSERT INTO t_range_sessions VALUES (CONNECTION_ID())");
    QStringList oneSession;
    for (const auto& [sessions, inserting] : {std::pair{0, 1}, std::pair{4, 3}}) {
        SCOPED_TRACE(sessions);
        sped::detail::setItemRangesForTest(2, sessions);
        testDb().exec(kSpedC, "DELETE FROM sped_fiscal_blococ_c176");
        testDb().exec(kSpedC, "DELETE FROM t_range_sessions");
        GRAVAR_sped_fiscal_blococ_c176(run, *business, sped, blockCInput());
        EXPECT_EQ(sped::detail::itemKeySessionsForTest(), sessions);
        EXPECT_EQ(
            testDb().query(kSpedC, "SELECT COUNT(DISTINCT id) AS N FROM t_range_sessions").integer(0, "N"),
            inserting);
        EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170,NUM_DOC_ULT_E"),
                  (QStringList{"~|~|806", "11|8|650", "12|2|700", "51|12|801", "51|12|804", "61|~|803",
                               "999|~|802"}));
        testDb().exec(kSpedC, "DELETE FROM sped_fiscal_blococ_c179");
        GRAVAR_sped_fiscal_blococ_c179(run, *business, sped, blockCInput());
        EXPECT_EQ(sped::detail::itemKeySessionsForTest(), sessions);
        EXPECT_EQ(staged("sped_fiscal_blococ_c179", "IDpRnf,ID_C170,BC_ST_ORIG_DEST"), stStaged);
        if (sessions == 0)
            oneSession = stagedRecords({"c176", "c179"});
        else
            EXPECT_EQ(stagedRecords({"c176", "c179"}), oneSession);
    }
    GRAVAR_sped_fiscal_blococ_c176(run, *business, sped, blockCInput());
    EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170"), keys + keys);
    // A part that fails leaves the refunds as they were: the parts that succeeded beside it are undone.
    testDb().exec(kSpedC,
                  "CREATE TRIGGER t_fail BEFORE INSERT ON sped_fiscal_blococ_c176 FOR EACH ROW BEGIN IF "
                  "NEW.IDpRNF = 61 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'; END IF; END");
    EXPECT_THROW(GRAVAR_sped_fiscal_blococ_c176(run, *business, sped, blockCInput()), db::DbError);
    EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170"), keys + keys);
    testDb().dropTrigger(kSpedC, QStringLiteral("t_fail"));
    testDb().dropTrigger(kSpedC, QStringLiteral("t_refund_session"));
    // None of the items staged: every key Null.
    testDb().exec(kSpedC, "DELETE FROM sped_fiscal_blococ_c170 WHERE IDpRnf IN (11, 12, 51, 61)");
    testDb().exec(kSpedC, "DELETE FROM sped_fiscal_blococ_c176");
    GRAVAR_sped_fiscal_blococ_c176(run, *business, sped, blockCInput());
    EXPECT_EQ(sped::detail::itemKeySessionsForTest(), 4);
    EXPECT_EQ(staged("sped_fiscal_blococ_c176", "IDpRNF,ID_C170"),
              (QStringList{"~|~", "11|~", "12|~", "51|~", "51|~", "61|~", "999|~"}));
}

// What the C100 step stages: the documents, their C110 rows and every complement under them.
QStringList stagedDocuments() {
    return stagedRecords({"c100", "c110", "c111", "c112", "c113", "c114", "c115", "c116", "c120"});
}

// The documents staged in ranges of two on one server, {201, 202}, {203, 204}, {205, 206} and {207},
// with complements in several ranges: 202 gets the additional-data row of 205's process and
// collection document, 205 a second one, 201 a reference to an NF and a coupon. Side by side on four
// sessions, or one range after another on the step's own.
class DocumentRangesTest : public SideBySideRangesTest {
  protected:
    void SetUp() override {
        loadRanges("sped_fiscal_blococ_c100",
                   {
                       "INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdFisco, nDarRef) VALUES "
                       "(202, 'PRC01', 'DA 202', 3), (205, 'PRC01', 'OUTRA', 3)",
                       "UPDATE FISCAL_ARQLF SET refnfe = 'S' WHERE NR_FISCAL = 201",
                       "INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, mDF, NR_SAT, CHAVE, "
                       "NUM_DOC, nCFe, DT_DOC) VALUES (201, 'refSat', '59', '900001234', "
                       "'35261111222333000181590009000012340000770008', NULL, 77, '2026-11-09'), "
                       "(201, 'refNF', '01', NULL, NULL, 7, NULL, '2026-10-02')",
                   });
    }
};

TEST_F(DocumentRangesTest, SideBySideRangesStageWhatOneSessionStages) {
    ASSERT_EQ(expectSideBySideStagesAsOneSession(stagedDocuments), 4);
    // The keys follow the period's order across the ranges: 202's C110 row is flagged by its process
    // and collection document, 205's first by all four kinds, its second by none.
    EXPECT_EQ(staged("sped_fiscal_blococ_c100", "NR_FISCAL,NR_0SPF"),
              (QStringList{"201|1", "202|2", "203|3", "204|4", "205|5", "206|6", "207|7"}));
    EXPECT_EQ(
        staged("sped_fiscal_blococ_c110", "NR_0SPF,ID_C110,TXT_COMPL,PROC_REF,DOCAR_REF,DOCF_REF,CF_REF"),
        (QStringList{"1|1|~|~|~|S|~", "2|2|DA 202|S|S|~|~", "5|3|DECISAO JUDICIAL|S|S|S|S",
                     "5|4|OUTRA|~|~|~|~", "6|5|~|~|~|~|~", "7|6|~|~|~|~|~"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c111", "NR_0SPF,ID_C110"), (QStringList{"2|2", "5|3"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c113", "NR_0SPF,ID_C110,NUM_DOC"),
              (QStringList{"1|1|7", "5|3|990", "5|3|991"}));
    EXPECT_EQ(staged("sped_fiscal_blococ_c116", "NR_0SPF,ID_C110,NUM_CFE"), QStringList{"1|1|77"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c115", "NR_0SPF,ID_C110"), QStringList{"7|6"});
    EXPECT_EQ(staged("sped_fiscal_blococ_c120", "NR_0SPF"), QStringList{"6"});
}

// A companion that repeats a document (a second transport row): the first row decides, side by side
// as on one session. Repeated in the first range (201), the document's second row would take a key
// the next range gives its own first document; in the last (207), no range follows.
TEST_F(DocumentRangesTest, ADocumentACompanionRepeatsIsStagedOnceSideBySide) {
    for (const char* document : {"201", "207"}) {
        SCOPED_TRACE(document);
        testDb().exec(kVelC, QStringLiteral("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, "
                                            "IDLColEntr) VALUES (30, %1, 9, 0)")
                                 .arg(QLatin1String(document)));
        expectSideBySideStagesAsOneSession(stagedDocuments);
        EXPECT_EQ(staged("sped_fiscal_blococ_c100", "NR_FISCAL,NR_0SPF,IND_FRT"),
                  (QStringList{"201|1|0", "202|2|~", "203|3|~", "204|4|~", "205|5|~", "206|6|~", "207|7|1"}));
        testDb().exec(kVelC, "DELETE FROM fiscal_arqlf_transp WHERE IDTransp = 30");
    }
}

// A range that fails, or the complements of one, leave the documents as they were: the ranges that
// succeeded beside it are undone too.
TEST_F(DocumentRangesTest, AFailureLeavesTheDocumentsAsTheyWere) {
    expectEachRefusalUndoesTheStep(
        {
            {4, "sped_fiscal_blococ_c100", "NEW.NR_FISCAL = 205"},
            {4, "sped_fiscal_blococ_c110", "NEW.TXT_COMPL = 'DA 202'"},
            {4, "sped_fiscal_blococ_c113", "NEW.NUM_DOC = 990"},
            {4, "sped_fiscal_blococ_c115", "TRUE"},
            {0, "sped_fiscal_blococ_c100", "NEW.NR_FISCAL = 205"},
            {0, "sped_fiscal_blococ_c113", "NEW.NUM_DOC = 990"},
        },
        GRAVAR_SPED_FISCAL_BLOCOC_C100, [] { return stagedDocuments(); },
        [](const QStringList& before) { ASSERT_EQ(before.filter(QStringLiteral("|C100|")).size(), 7); });
}

// Four ranges on two sessions, more ranges than sessions, with the system refusing threads from each
// thread the step asks for on (its limit reached): each refusal fails the step and leaves the documents
// as they were, never waiting for a range whose turn never comes (the watchdog ends the program
// instead); once the step has every thread it asks for, it stages.
TEST_F(DocumentRangesTest, ARefusedThreadFailsTheStepOfMoreRangesThanSessions) {
    const vel::test::Watchdog watch(300);
    int asked = -1;
    for (int n = 1; n <= 200 && asked < 0; ++n) {
        SCOPED_TRACE(n);
        stageInRanges(2);
        const QStringList before = stagedDocuments();
        ASSERT_EQ(before.filter(QStringLiteral("|C100|")).size(), 7);
        bool failed = false;
        {
            const int first = vel::test::ThreadLimit::asked();
            const vel::test::ThreadLimit limit(n);
            try {
                vel::Run run = vel::sped::procedureRun(connection(kSpedC));
                GRAVAR_SPED_FISCAL_BLOCOC_C100(run, *business, connection(kSpedC), blockCInput());
            } catch (const std::exception&) {
                failed = true;
            }
            if (limit.refused() == 0) asked = vel::test::ThreadLimit::asked() - first;
        }
        if (asked >= 0) {
            EXPECT_FALSE(failed);
            break;
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(stagedDocuments(), before) << "the ranges that ran beside the refused thread undone";
    }
    EXPECT_GT(asked, 2) << "the ranges went side by side";
}

}  // namespace

namespace {

// What the observation steps stage: the observations, then the adjustments.
QStringList stagedObservations() {
    return stagedRecords({"c195", "c197"});
}

// The observations staged in ranges of two live documents on one server, {201, 202}, {203, 204},
// {205, 206} and {207, 208}, and the adjustments under them: 201 with an observation of its own and
// one of its item 12, adjustments of items 12 and 11; 205 with two as well, adjustments of its item 51
// and of no item; 206 an adjustment but no observation; 208, a kind block C leaves out, an observation
// without a document key. Side by side on four sessions, or on the step's own.
class ObservationRangesTest : public SideBySideRangesTest {
  protected:
    void SetUp() override {
        loadRanges(
            "sped_fiscal_blococ_c195",
            {
                "INSERT INTO fiscal_arqlf_sped_c195 (NR_FISCAL, IDpRnf, COD_OBS, TXT_COMPL) VALUES "
                "(201, 12, 'OBS12', 'DO ITEM 12'), (205, NULL, 'OBS05', NULL), "
                "(205, 51, 'OBS51', 'DO ITEM 51'), (208, NULL, 'OBS08', 'FORA DO BLOCO')",
                "INSERT INTO fiscal_arqlf_sped_c197 (NR_FISCAL, IDpRnf, COD_AJ, DESCR_COMPL_AJ, VL_ICMS) "
                "VALUES (201, 11, 'SP50000011', 'DO ITEM 11', 1.1), "
                "(205, 51, 'SP50000051', 'DO ITEM 51', 5.1), (205, NULL, 'SP50000005', 'DA NOTA', 0.5), "
                "(206, NULL, 'SP50000006', 'SEM OBSERVACAO', 0.6)",
            });
        // The sessions beside the step's own that stage the adjustments, counted apart.
        testDb().exec(kSpedC, "CREATE TABLE t_adjustment_sessions (id BIGINT) ENGINE=InnoDB");
        testDb().exec(
            kSpedC,
            "CREATE TRIGGER t_adjustment_session BEFORE INSERT ON sped_fiscal_blococ_c197 FOR EACH ROW "
            "INSERT INTO t_adjustment_sessions VALUES (CONNECTION_ID())");
    }
    void TearDown() override {
        testDb().dropTrigger(kSpedC, QStringLiteral("t_adjustment_session"));
        testDb().exec(kSpedC, "DROP TABLE IF EXISTS t_adjustment_sessions");
        SideBySideRangesTest::TearDown();
    }
    qint64 adjustmentSessionsBeside() {
        const qint64 own = connection(kSpedC)
                               .query(QStringLiteral("SELECT CONNECTION_ID() AS ID"))
                               .integer(0, QStringLiteral("ID"));
        return testDb()
            .query(kSpedC,
                   QStringLiteral("SELECT COUNT(DISTINCT id) AS N FROM t_adjustment_sessions WHERE id <> %1")
                       .arg(own))
            .integer(0, "N");
    }
};

// Every live document has a row in the first generator's profile, whose ranges go side by side; in the
// other's only those with observations or adjustments, too few for it. An adjustment hangs on its
// item's observation, else on its document's first (so does 208's empty row).
TEST_F(ObservationRangesTest, SideBySideRangesStageWhatOneSessionStages) {
    struct Case {
        const char* profile;
        bool rowsWithoutObservations;
        qint64 sessions;            // that staged the observations side by side
        qint64 adjustmentSessions;  // beside the step's own that staged the adjustments
        QStringList observations;   // NR_FISCAL, IDpRnf, COD_OBS, NR_0SPF, ID_C195
        QStringList adjustments;    // NR_FISCAL, IDpRnf, COD_AJ, ID_C195
    };
    const Case cases[] = {
        {"a row for every live document",
         true,
         4,
         4,
         {"201|~|OBS01|1|1", "201|12|OBS12|1|2", "202|~|~|2|3", "203|~|~|3|4", "204|~|~|4|5",
          "205|~|OBS05|5|6", "205|51|OBS51|5|7", "206|~|~|6|8", "207|~|~|7|9", "208|~|OBS08|~|10"},
         {"201|12|SP50000001|2", "201|11|SP50000011|1", "202|~|~|~", "203|~|~|~", "204|~|~|~",
          "205|51|SP50000051|7", "205|~|SP50000005|6", "206|~|SP50000006|~", "207|~|~|~", "208|~|~|10"}},
        {"rows only for the documents that have them",
         false,
         1,
         0,
         {"201|~|OBS01|1|1", "201|12|OBS12|1|2", "205|~|OBS05|5|3", "205|51|OBS51|5|4", "208|~|OBS08|~|5"},
         {"201|12|SP50000001|2", "201|11|SP50000011|1", "205|51|SP50000051|4", "205|~|SP50000005|3",
          "206|~|SP50000006|~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        GenerationInput in = blockCInput();
        in.block0.rowsWithoutObservations = c.rowsWithoutObservations;
        testDb().exec(kSpedC, "DELETE FROM t_adjustment_sessions");
        EXPECT_EQ(expectSideBySideStagesAsOneSession(stagedObservations, in), c.sessions);
        EXPECT_EQ(adjustmentSessionsBeside(), c.adjustmentSessions);
        EXPECT_EQ(staged("sped_fiscal_blococ_c195", "NR_FISCAL,IDpRnf,COD_OBS,NR_0SPF,ID_C195"),
                  c.observations);
        EXPECT_EQ(staged("sped_fiscal_blococ_c197", "NR_FISCAL,IDpRnf,COD_AJ,ID_C195"), c.adjustments);
    }
    // Run again in the same staging, the observations are keyed after the first ones.
    const qint64 before = staged("sped_fiscal_blococ_c195", "ID_C195").size();
    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    GRAVAR_sped_fiscal_blococ_c195(run, *business, connection(kSpedC), blockCInput());
    const QStringList twice = staged("sped_fiscal_blococ_c195", "NR_FISCAL,ID_C195");
    ASSERT_EQ(twice.size(), before + 10);
    EXPECT_EQ(twice.mid(before, 2), (QStringList{"201|6", "201|7"}));
    EXPECT_EQ(twice.last(), QStringLiteral("208|15"));
}

// A range that fails leaves the observations, or the adjustments, as they were: the ranges that
// succeeded beside it are undone too.
TEST_F(ObservationRangesTest, AFailureLeavesTheObservationsAsTheyWere) {
    const std::pair<const char*, RunStagingRoutine> steps[] = {
        {"sped_fiscal_blococ_c195", GRAVAR_sped_fiscal_blococ_c195},
        {"sped_fiscal_blococ_c197", GRAVAR_SPED_FISCAL_BLOCOC_C197}};
    for (const auto& [table, step] : steps) {
        SCOPED_TRACE(table);
        expectEachRefusalUndoesTheStep(
            {{4, table, "NEW.NR_FISCAL = 205"},
             {4, table, "NEW.NR_FISCAL = 208"},
             {0, table, "NEW.NR_FISCAL = 205"}},
            step, [] { return stagedObservations(); },
            [](const QStringList& before) { ASSERT_EQ(before.size(), 22); });
    }
}

// What the C190 step stages: the analytic rows, then their FCP rows.
QStringList stagedAnalyticRows() {
    return stagedRecords({"c190", "c191"});
}

// The analytic rows staged in ranges of two of the books' documents on one server: {201, 202} with
// the books' rows of no document, {203, 204}, {205, 206}, {207, 208} and {210}, 208 of a document
// the C100 step does not stage and 210 of one not live. FCP rows in every range but the third's
// first document; 206's groups keyed in the order of their first book row, not their CFOP; 207's
// flagged group is an NFC-e's, without FCP row. Side by side on four sessions, or one range after
// another on the step's own.
class AnalyticRangesTest : public SideBySideRangesTest {
  protected:
    void SetUp() override {
        loadRanges(
            "sped_fiscal_blococ_c190",
            {
                "INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, IDpRnf, nAEF, IDmDF, "
                "CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, "
                "VL_RED_BC, "
                "VL_IPI, FCP, VL_FCP_OP) VALUES "
                "(NULL, 91, 7, '55', '000', '5102', 18, 5, 5, 0.9, 0, 0, 0, 0, 'S', 2), "
                "(NULL, 92, 7, '55', '060', '5405', 0, 7, 0, 0, 0, 0, 0, 0, NULL, NULL), "
                "(203, 31, 7, '55', '000', '5102', 18, 50, 50, 9, 0, 0, 0, 0, NULL, NULL), "
                "(204, 41, 7, '55', '000', '5102', 18, 30, 30, 5.4, 0, 0, 0, 0, 'S', 1.5), "
                "(205, 51, 7, '55', '000', '1102', 12, 100, 100, 12, 0, 0, 0, 0, NULL, NULL), "
                "(206, 62, 7, '55', '000', '6102', 12, 60, 60, 7.2, 0, 0, 0, 0, 'S', 3), "
                "(206, 61, 7, '55', '000', '5102', 18, 40, 40, 7.2, 0, 0, 0, 0, NULL, NULL), "
                "(207, 71, 7, '65', '000', '5102', 18, 80, 80, 14.4, 0, 0, 0, 0, 'S', 1), "
                "(208, 81, 7, '55', '000', '6102', 12, 40, 40, 4.8, 0, 0, 0, 0, 'S', 7), "
                "(210, 101, 7, '55', '000', '5102', 18, 10, 10, 1.8, 0, 0, 0, 0, 'S', 4)",
            });
    }
};

TEST_F(AnalyticRangesTest, SideBySideRangesStageWhatOneSessionStages) {
    ASSERT_EQ(expectSideBySideStagesAsOneSession(stagedAnalyticRows), 4);
    // The keys follow the period's order across the ranges, the rows of no document first.
    const QStringList analytic{
        "1|~|~|91|5102|5.000000",     "2|~|~|92|5405|7.000000",     "3|201|1|11|5102|1850.000000",
        "4|202|2|21|1102|960.000000", "5|203|3|31|5102|50.000000",  "6|204|4|41|5102|30.000000",
        "7|205|5|51|1102|100.000000", "8|206|6|62|6102|60.000000",  "9|206|6|61|5102|40.000000",
        "10|207|7|71|5102|80.000000", "11|208|~|81|6102|40.000000", "12|210|~|101|5102|10.000000"};
    EXPECT_EQ(staged("sped_fiscal_blococ_c190", "ID_C190,NR_FISCAL,NR_0SPF,IDpRnf,CFOP,VL_OPR"), analytic);
    const QStringList fcp{"1|~|91|2.000000",   "3|201|11|25.000000", "6|204|41|1.500000",
                          "8|206|62|3.000000", "11|208|81|7.000000", "12|210|101|4.000000"};
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "ID_C190,NR_FISCAL,IDpRnf,VL_FCP_OP"), fcp);
    // Run again in the same staging, the keys go on from the first run's.
    vel::Run run = vel::sped::procedureRun(connection(kSpedC));
    GRAVAR_SPED_FISCAL_BLOCOC_C190(run, *business, connection(kSpedC), blockCInput());
    const QStringList twice = staged("sped_fiscal_blococ_c190", "ID_C190,NR_FISCAL,CFOP");
    ASSERT_EQ(twice.size(), 24);
    EXPECT_EQ(twice.mid(11, 3), (QStringList{"12|210|5102", "13|~|5102", "14|~|5405"}));
    EXPECT_EQ(twice.last(), QStringLiteral("24|210|5102"));
    EXPECT_EQ(staged("sped_fiscal_blococ_c191", "ID_C190,IDpRnf"),
              (QStringList{"1|91", "3|11", "6|41", "8|62", "11|81", "12|101", "13|91", "15|11", "18|41",
                           "20|62", "23|81", "24|101"}));
}

// A range that fails, or the FCP rows of one, leave the analytic rows as they were: the ranges that
// succeeded beside it are undone too.
TEST_F(AnalyticRangesTest, AFailureLeavesTheAnalyticRowsAsTheyWere) {
    expectEachRefusalUndoesTheStep(
        {
            {4, "sped_fiscal_blococ_c190", "NEW.NR_FISCAL = 206"},
            {4, "sped_fiscal_blococ_c191", "NEW.NR_FISCAL = 208"},
            {0, "sped_fiscal_blococ_c190", "NEW.NR_FISCAL = 206"},
            {0, "sped_fiscal_blococ_c191", "TRUE"},
        },
        GRAVAR_SPED_FISCAL_BLOCOC_C190, [] { return stagedAnalyticRows(); },
        [](const QStringList& before) { ASSERT_EQ(before.size(), 20); });
}

}  // namespace

// With the business database at another address, the staging login must be able to create the
// temporary tables block C brings the business rows to: a login without that right is refused
// before anything is staged, in words naming the right, the login and the database; with it, or
// with both databases on one server, nothing is asked.
TEST(StagingRights, ALoginThatCannotCreateTemporaryTablesIsRefusedBeforeTheStaging) {
    const QString spedName = testDb().databaseName(kSpedC);
    const QString name = spedName.section(u'_', 0, 1) + QStringLiteral("_tmp");
    const QString account = QStringLiteral("'%1'@'127.0.0.1'").arg(name);
    const auto admin = [](const QString& sql) { testDb().exec(kVelC, sql); };
    admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
    admin(QStringLiteral("CREATE USER %1 IDENTIFIED BY 'Temp-0racle'").arg(account));
    admin(
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, DROP ON `%1`.* TO %2").arg(spedName, account));
    const db::ConnectionSettings restricted{testDb().server(), spedName, name, QStringLiteral("Temp-0racle")};
    {
        db::Connection sped(restricted);
        const Check refused = stagingRightsCheck(apartConnection(kVelC), sped);
        ASSERT_TRUE(refused.has_value());
        for (const QString& part :
             {QStringLiteral("CREATE TEMPORARY TABLES"), name, spedName, QStringLiteral("NADA FOI ALTERADO")})
            EXPECT_TRUE(refused->message.contains(part)) << part.toStdString() << "\n"
                                                         << refused->message.toStdString();
    }
    admin(QStringLiteral("GRANT CREATE TEMPORARY TABLES ON `%1`.* TO %2").arg(spedName, account));
    {
        db::Connection sped(restricted);
        EXPECT_FALSE(stagingRightsCheck(apartConnection(kVelC), sped).has_value());
    }
    EXPECT_FALSE(stagingRightsCheck(connection(kVelC), connection(kSpedC)).has_value());
    admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
}
