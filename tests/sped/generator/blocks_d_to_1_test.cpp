// Blocks D to 1 against the real server: the E and K staging steps, the writers of blocks D, E,
// G, H, K and 1 on rows the tests insert directly (each child under its own parent), and the
// complete file of a period byte for byte against tests/golden/efd_complete.txt.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "blocks_d_to_1_fixture.h"
#include "common/db/database.h"
#include "efd_structure_check.h"
#include "generation_test_support.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_d_staging.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staging_tables.h"
#include "support/golden.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

// The whole staging run: emptying, block 0, then the blocks that stage.
void stageRun(const GenerationInput& in) {
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    stageBlock0(vel, sped, in);
    vel::Run run = vel::sped::procedureRun(sped);
    GERAR_BLOCOC(run, vel, sped, in);
    GERAR_BLOCOD(vel, sped, in);
    EXPECT_EQ(GERAR_BLOCOE(run, vel, sped, in), std::nullopt);
    GERAR_BLOCOK(vel, sped, in);
    // The run's last steps, as the menu generator's run does them: this period's documents and
    // stock are complete.
    EXPECT_EQ(conformStagedDocuments(run, sped), std::nullopt);
    EXPECT_EQ(conformStagedStock(vel, sped, in), std::nullopt);
}

QByteArray writeFile(const GenerationInput& in, const QString& path) {
    vel::Run run = vel::sped::procedureRun(connection(kSped), vel::sped::GenerationRunKind::Text);
    EfdFileWriter file(run, connection(kSped), in, path);
    file.writeAll();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of block `b` of a file, without CR LF.
QStringList block(const QByteArray& file, const char* b) {
    QStringList out;
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(QByteArray("|") + b)) out << QString::fromLatin1(line.chopped(1));
    return out;
}

QStringList staged(const char* table, const char* columns) {
    return sped::test::staged(kSped, table, columns);
}

GenerationInput periodInput() {
    GenerationInput in = block0Input();
    in.FLAG_MODELO[QStringLiteral("57")] = true;
    // The ICMS of the company's state (SP) is due on the last day of the month after the period.
    in.obligations = {{QStringLiteral("RJ"), QStringLiteral("000"), QStringLiteral("RJ-1"), 9},
                      {QStringLiteral("sp"), QStringLiteral("000"), QStringLiteral("046-2"), 31}};
    return in;
}

class BlocksDTo1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        loadBlock0Fixture();
        loadBlocksDTo1Sources();
    }
    QString path() const { return dir_.filePath(QStringLiteral(" SPED.TXT")); }
    void sql(const char* statement) { testDb().exec(kSped, QString::fromUtf8(statement)); }
    QTemporaryDir dir_;
};

TEST_F(BlocksDTo1Test, StagesTheAssessmentAndTheStockOfThePeriod) {
    stageRun(periodInput());
    EXPECT_EQ(staged("sped_fiscal_blocoe_e100", "DT_INI,DT_FIN,ID_REG"),
              QStringList{"01/11/2026|30/11/2026|1"});
    // The live row of the period only; a Null amount stays Null, the columns no source keeps are 0.
    // The sale's ICMS (225,00 + 42,00) is less than the purchase's (360,00): nothing is due.
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110",
                     "ID_PAI,VL_TOT_DEBITOS,VL_AJ_CREDITOS,VL_TOT_CREDITOS,VL_SLD_APURADO,DEB_ESP"),
              QStringList{"1|267.000000|0.000000|360.000000|0.000000|0.000000"});
    EXPECT_EQ(staged("sped_fiscal_blocok_k001", "REG,IND_MOV"), QStringList{"K001|1"});
    EXPECT_EQ(staged("sped_fiscal_blocok_k100", "DT_INI,DT_FIN,ID_REG"),
              QStringList{"01/11/2026|30/11/2026|1"});
    // Coffee: three sales units, whatever their indicator, in one row with the first one's. The
    // unit without item code is counted alone and left out at the run's end: K200 names its item.
    // The repair line of receipt 501 meets two entry documents
    // and counts once, with the participant of the first document (101, C1); the one of receipt 502
    // has no entry document and joins it on item and indicator, not the sales row of indicator 0.
    // Both packaging units share one row.
    EXPECT_EQ(staged("sped_fiscal_blocok200_estoque", "ID_PAI,DT_EST,COD_ITEM,QTD,IND_EST,COD_PART"),
              (QStringList{"1|2026-11-30|CAF-500|3.000000|0|~", "1|2026-11-30|ACU-1K|1.000000|0|~",
                           "1|2026-11-30|ACU-1K|2.000000|1|C1", "1|2026-11-30|EMB-CX|2.000000|0|C1"}));
}

// The books' assessment must agree with what the file's own records add up to: a total that
// differs is named in the refusal and no E110 is staged.
TEST_F(BlocksDTo1Test, AnAssessmentThatDisagreesWithTheDocumentsIsRefused) {
    struct Case {
        const char* assessment;
        const char* named;
    };
    const Case cases[] = {
        {"(7, 1234.56, 0, 0, 0, 0, NULL, 0, 'E')",
         "VL_TOT_DEBITOS É 1.234,56, MAS OS REGISTROS DO ARQUIVO SOMAM 0,00"},
        {"(7, 0, 0, 0, 0, 800.10, NULL, 0, 'E')", "VL_TOT_CREDITOS É 800,10"},
        {"(7, 0, 5, 0, 0, 0, NULL, 0, 'E')", "VL_AJ_DEBITOS É 5,00"},
        {"(7, 0, 0, 2, 0, 0, NULL, 0, 'E')", "VL_TOT_AJ_DEBITOS É 2,00"},
    };
    for (const Case& c : cases) {
        testDb().truncate(kVel, {"fiscal_arqlf_sped_e110"});
        testDb().exec(
            kVel, QStringLiteral("INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_AJ_DEBITOS, "
                                 "VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS, "
                                 "VL_TOT_AJ_CREDITOS, SIT_REG) VALUES ") +
                      QLatin1String(c.assessment));
        vel::Run run = vel::sped::procedureRun(connection(kSped));
        emptyStagingTables(run, connection(kSped));
        const Check refused =
            GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), periodInput());
        ASSERT_TRUE(refused.has_value()) << c.assessment;
        EXPECT_TRUE(refused->message.contains(QString::fromUtf8(c.named))) << refused->message.toStdString();
        EXPECT_EQ(staged("sped_fiscal_blocoe_e110", "VL_TOT_DEBITOS"), QStringList());
    }
}

TEST_F(BlocksDTo1Test, StockUnitsMatchAsTheirKeysSay) {
    struct Case {
        const char* name;
        std::vector<const char*> sources;
        QStringList rows;  // COD_ITEM|QTD|IND_EST|COD_PART
    };
    const Case cases[] = {
        {"sales of one item with two indicators",
         {"INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES ('A', '1'), ('a ', '0'), ('A', NULL)"},
         {"A|3.000000|1|~"}},
        {"units without item code match only each other",
         {"INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES (NULL, '0'), ('B', '0'), (NULL, '1')"},
         {"~|2.000000|0|~", "B|1.000000|0|~"}},
        {"repair lines of two participants",
         {"INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (101, 601), (103, 602)",
          "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES (601, 1), (602, 1)"},
         {"CAF-500|1.000000|0|C1", "CAF-500|1.000000|0|F2"}},
        {"a repair unit with a participant never joins a sales row",
         {"INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES ('CAF-500', '0')",
          "INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (101, 601)",
          "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES (601, 1), (699, 1)"},
         {"CAF-500|2.000000|0|~", "CAF-500|1.000000|0|C1"}},
        // Lines in order: repair 601 (C1), repair without entry document, packaging 602 (F2),
        // packaging without entry document. A line without participant joins the first row of its item
        // and indicator, whichever source and participant started it.
        {"lines without participant join the first row of their item and indicator",
         {"INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (101, 601), (103, 602)",
          "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES (601, 1), (699, 1)",
          "INSERT INTO fiscal_lfrelestqembalagem (RMR, CODPROD) VALUES (602, 1), (698, 1)"},
         {"CAF-500|3.000000|0|C1", "CAF-500|1.000000|0|F2"}},
        // The sales row holds indicator 1: a repair line of indicator 0 without participant starts a
        // row, the packaging line like it joins that row, and one with a participant starts its own.
        {"a line whose indicator differs from the sales row starts a row",
         {"INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES ('caf-500 ', '1')",
          "INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (101, 601)",
          "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES (699, 1)",
          "INSERT INTO fiscal_lfrelestqembalagem (RMR, CODPROD) VALUES (698, 1), (601, 1)"},
         {"caf-500 |1.000000|1|~", "CAF-500|2.000000|0|~", "CAF-500|1.000000|0|C1"}},
        {"nothing in stock", {}, {}},
    };
    // Both ways: counted on the server when the business database is on the staging server, counted
    // by the program when it is reached at another address.
    ASSERT_TRUE(sourcesOnStagingServer(connection(kVel), connection(kSped)).has_value());
    ASSERT_FALSE(sourcesOnStagingServer(apartConnection(kVel), connection(kSped)).has_value());
    for (const Case& c : cases) {
        testDb().truncate(kVel, {"sped_estoque_VDA", "fiscal_lfrelestqserv", "fiscal_lfrelestqembalagem",
                                 "fiscal_arqlf_arqentrada"});
        for (const char* s : c.sources) testDb().exec(kVel, QString::fromUtf8(s));
        for (db::Connection* business : {&connection(kVel), &apartConnection(kVel)}) {
            GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(*business, connection(kSped), periodInput());
            EXPECT_EQ(staged("sped_fiscal_blocok200_estoque", "COD_ITEM,QTD,IND_EST,COD_PART"), c.rows)
                << c.name << (business == &connection(kVel) ? " (one server)" : " (apart)");
            EXPECT_EQ(staged("sped_fiscal_blocok200_estoque", "ID_PAI,DT_EST"),
                      QStringList(c.rows.size(), QStringLiteral("1|2026-11-30")))
                << c.name;
        }
    }
}

// E110 from the staged records: the ICMS of the regular documents' analytic records by direction,
// the E111 adjustments of the own assessment by their kind, and the published formulas after them;
// what is due becomes one E116.
TEST_F(BlocksDTo1Test, TheAssessmentAddsUpTheStagedRecords) {
    stageRun(periodInput());
    testDb().truncate(kVel, {"fiscal_arqlf_sped_e110"});  // no books' row to agree with
    sql("DELETE FROM sped_fiscal_blococ_c190");
    sql("DELETE FROM sped_fiscal_blocoe_e110");
    sql("DELETE FROM sped_fiscal_blocoe_e116");
    // Document 900 regular, 901 cancelled (its ICMS counts nothing); exits 5 and 7, entries 1 and 3.
    sql("INSERT INTO sped_fiscal_blococ_c100 (REG, NR_0SPF, COD_SIT) VALUES ('C100', 900, '00'), "
        "('C100', 901, '02')");
    sql("INSERT INTO sped_fiscal_blococ_c190 (REG, NR_0SPF, CFOP, VL_ICMS) VALUES ('C190', 900, '5102', 18), "
        "('C190', 900, '7101', 1), ('C190', 900, '1102', 4), ('C190', 900, '3101', 2), "
        "('C190', 901, '5102', 50), ('C190', 900, '5102', NULL)");
    // One adjustment of each kind 0 to 5, and one of the ST assessment (third character 1).
    sql("INSERT INTO sped_fiscal_blocoe_e111 (REG, ID_PAI, COD_AJ_APUR, VL_AJ_APUR) VALUES "
        "('E111', 1, 'SP000001', 100), ('E111', 1, 'SP010001', 10), ('E111', 1, 'SP020001', 30), "
        "('E111', 1, 'SP030001', 5), ('E111', 1, 'SP040001', 20), ('E111', 1, 'SP050001', 7), "
        "('E111', 1, 'SP100001', 999), ('E111', 1, 'SP000002', 0.5)");
    vel::Run run = vel::sped::procedureRun(connection(kSped));
    ASSERT_EQ(GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), periodInput()),
              std::nullopt);
    // Debits 19 + 100.50 + 10, credits 6 + 30 + 5: a balance of 88.50, 20 deducted.
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110",
                     "VL_TOT_DEBITOS,VL_AJ_DEBITOS,VL_TOT_AJ_DEBITOS,VL_ESTORNOS_CRED,VL_TOT_CREDITOS,"
                     "VL_AJ_CREDITOS,VL_TOT_AJ_CREDITOS,VL_ESTORNOS_DEB,VL_SLD_CREDOR_ANT,VL_SLD_APURADO,"
                     "VL_TOT_DED,VL_ICMS_RECOLHER,VL_SLD_CREDOR_TRANSPORTAR,DEB_ESP"),
              QStringList{"19.000000|0.000000|100.500000|10.000000|6.000000|0.000000|30.000000|5.000000|"
                          "0.000000|88.500000|20.000000|68.500000|0.000000|7.000000"});
    EXPECT_EQ(staged("sped_fiscal_blocoe_e116", "COD_OR,VL_OR,DT_VCTO,COD_REC,MES_REF"),
              QStringList{"000|75.500000|31/12/2026|046-2|112026"});
}

// E110 by the published rule of each amount, on amounts as the file writes them: the totals from every
// analytic record of the file by CFOP (1605 a debit, 5605 a credit; a cancelled or extemporaneous
// document's left out), the document adjustments by the third character of their code, the credit
// the previous period's file carried forward; E116 by the installation's setting for the state.
TEST_F(BlocksDTo1Test, TheAssessmentFollowsThePublishedRules) {
    stageRun(periodInput());
    testDb().truncate(kVel, {"fiscal_arqlf_sped_e110", "fiscal_sped_e110"});
    for (const char* t : {"sped_fiscal_blococ_c190", "sped_fiscal_blococ_c195", "sped_fiscal_blococ_c197",
                          "sped_fiscal_blocoe_e110", "sped_fiscal_blocoe_e116"})
        sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)).toUtf8().constData());
    // 900 regular, 901 cancelled, 902 extemporaneous.
    sql("INSERT INTO sped_fiscal_blococ_c100 (REG, NR_0SPF, COD_SIT) VALUES ('C100', 900, '00'), "
        "('C100', 901, '02'), ('C100', 902, '01')");
    sql("INSERT INTO sped_fiscal_blococ_c190 (REG, NR_0SPF, CFOP, VL_ICMS) VALUES ('C190', 900, '5102', "
        "118.0049), ('C190', 900, '1605', 1), ('C190', 900, '5605', 0.5), ('C190', 900, '1102', 4), "
        "('C190', 901, '5102', 50), ('C190', 902, '5102', 100)");
    // The transports: a regular D100 and a cancelled one; a D500.
    sql("INSERT INTO sped_fiscal_blocod_d100 (REG, ID_REG, COD_SIT) VALUES ('D100', 1, '00'), ('D100', 2, "
        "'02')");
    sql("INSERT INTO sped_fiscal_blocod_d190 (REG, ID_PAI, CFOP, VL_ICMS) VALUES ('D190', 1, '1353', 18), "
        "('D190', 2, '1353', 9)");
    sql("INSERT INTO sped_fiscal_blocod_d500 (REG, ID_REG, COD_SIT) VALUES ('D500', 1, '00')");
    sql("INSERT INTO sped_fiscal_blocod_d590 (REG, ID_PAI, CFOP, VL_ICMS) VALUES ('D590', 1, '5301', 2.5)");
    // Adjustments: third character 4 a debit, 1 credits, 9 neither. Those under no observation, or
    // under one of no document, are not written and add nothing; a code-less row adds nothing.
    sql("INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, NR_0SPF, ID_C195) VALUES ('C195', 'OB', 900, 1), "
        "('C195', 'OC', 999, 3)");
    sql("INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, VL_ICMS, ID_C195) VALUES ('C197', 'SP40090001', "
        "3, 1), "
        "('C197', 'SP10090001', 1.25, 1), ('C197', 'SP90090001', 7, 1), ('C197', 'SP40090002', 40, 2), "
        "('C197', 'SP10090003', 30, 3), ('C197', NULL, 20, 1)");
    sql("INSERT INTO sped_fiscal_blocod_d197 (REG, ID_PAI, COD_AJ, VL_ICMS) VALUES ('D197', 1, 'SP10090002', "
        "18)");
    // The previous period's file carried 10,00 forward.
    testDb().exec(kVel,
                  QStringLiteral("INSERT INTO fiscal_sped_e110 (nAEF, DT_INI, DT_FIN, "
                                 "VL_SLD_CREDOR_TRANSPORTAR) VALUES (6, '2026-10-01', '2026-10-31', 10), "
                                 "(5, '2026-09-01', '2026-09-30', 99)"));
    const char* const e110 =
        "VL_TOT_DEBITOS,VL_AJ_DEBITOS,VL_TOT_AJ_DEBITOS,VL_ESTORNOS_CRED,VL_TOT_CREDITOS,VL_AJ_CREDITOS,"
        "VL_TOT_AJ_CREDITOS,VL_ESTORNOS_DEB,VL_SLD_CREDOR_ANT,VL_SLD_APURADO,VL_TOT_DED,VL_ICMS_RECOLHER,"
        "VL_SLD_CREDOR_TRANSPORTAR,DEB_ESP";
    QStringList notes;
    GenerationInput in = periodInput();
    vel::Run run = vel::sped::procedureRun(connection(kSped));
    ASSERT_EQ(GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), in, &notes),
              std::nullopt);
    // Debits 118,00 + 1,00 + 2,50 and adjustments 3,00; credits 0,50 + 4,00 + 18,00, adjustments 1,25 + 18,00
    // and 10,00 carried: 124,50 - 51,75 is due.
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110", e110),
              QStringList{"121.500000|3.000000|0.000000|0.000000|22.500000|19.250000|0.000000|0.000000|"
                          "10.000000|72.750000|0.000000|72.750000|0.000000|0.000000"});
    EXPECT_EQ(staged("sped_fiscal_blocoe_e116", "COD_OR,VL_OR,DT_VCTO,COD_REC,MES_REF"),
              QStringList{"000|72.750000|31/12/2026|046-2|112026"});
    EXPECT_EQ(notes, QStringList());
    // The same when C190 is summed by ranges on sessions of their own, a row or two each.
    sped::detail::setLeastAnalyticRangeForTest(1);
    sql("DELETE FROM sped_fiscal_blocoe_e110");
    sql("DELETE FROM sped_fiscal_blocoe_e116");
    const Check ranged = GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), in);
    sped::detail::setLeastAnalyticRangeForTest(0);
    ASSERT_EQ(ranged, std::nullopt);
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110", e110),
              QStringList{"121.500000|3.000000|0.000000|0.000000|22.500000|19.250000|0.000000|0.000000|"
                          "10.000000|72.750000|0.000000|72.750000|0.000000|0.000000"});

    // The books' assessment agrees as the file writes it; a cent apart, both amounts are named.
    auto books = [this, &run](const char* debits, const char* adjustmentDebits) {
        testDb().truncate(kVel, {"fiscal_arqlf_sped_e110"});
        testDb().exec(
            kVel, QStringLiteral("INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_AJ_DEBITOS, "
                                 "VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS, "
                                 "VL_TOT_AJ_CREDITOS, SIT_REG) VALUES (7, %1, %2, 0, 0, 22.5, 19.25, 0, "
                                 "'E')")
                      .arg(QLatin1String(debits), QLatin1String(adjustmentDebits)));
        sql("DELETE FROM sped_fiscal_blocoe_e110");
        sql("DELETE FROM sped_fiscal_blocoe_e116");
        const Check c =
            GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), periodInput());
        return c ? c->message : QString();
    };
    EXPECT_EQ(books("121.5049", "3"), QString());
    EXPECT_EQ(books("121.4951", "2.995"), QString());
    EXPECT_TRUE(books("121.4949", "3")
                    .startsWith(QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: NA APURAÇÃO DO PERÍODO, "
                                               "VL_TOT_DEBITOS É 121,49, MAS OS REGISTROS DO "
                                               "ARQUIVO SOMAM 121,50. REGRA DE VALIDAÇÃO: REGISTRO E110, "
                                               "CAMPO VL_TOT_DEBITOS: A SOMA DO VL_ICMS")));
    // An adjustment the books keep as a debit that the records give as a credit.
    EXPECT_EQ(books("121.50", "22.25"),
              QStringLiteral(
                  "O SPED FISCAL NÃO FOI PREPARADO: NA APURAÇÃO DO PERÍODO, VL_AJ_DEBITOS É 22,25, MAS OS "
                  "REGISTROS DO ARQUIVO SOMAM 3,00. REGRA DE VALIDAÇÃO: REGISTRO E110, CAMPO VL_AJ_DEBITOS: "
                  "A SOMA DO VL_ICMS DOS REGISTROS C197 E D197 CUJO COD_AJ TEM 3, 4 OU 5 NO TERCEIRO "
                  "CARACTERE"));
    testDb().truncate(kVel, {"fiscal_arqlf_sped_e110"});

    // Without the previous period's file the credit carried is 0, and the run says so.
    testDb().truncate(kVel, {"fiscal_sped_e110"});
    sql("DELETE FROM sped_fiscal_blocoe_e110");
    sql("DELETE FROM sped_fiscal_blocoe_e116");
    ASSERT_EQ(GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), in, &notes),
              std::nullopt);
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110", "VL_SLD_CREDOR_ANT,VL_ICMS_RECOLHER"),
              QStringList{"0.000000|82.750000"});
    EXPECT_EQ(notes,
              QStringList{QStringLiteral(
                  "O SISTEMA NÃO GEROU O ARQUIVO DO PERÍODO ANTERIOR (TERMINADO EM 31/10/2026): O SALDO "
                  "CREDOR DO PERÍODO ANTERIOR (E110 VL_SLD_CREDOR_ANT) FOI INFORMADO COMO 0,00")});

    // The file written keeps this period's assessment, which the next period's E110 carries on.
    recordWrittenAssessment(connection(kVel), connection(kSped), in, QStringLiteral("10:11:12"));
    const db::RecordSet kept = testDb().query(
        kVel,
        QStringLiteral("SELECT CONCAT_WS('|', nAEF, DT_FIN, VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR, "
                       "HR_GERACAO) AS R FROM fiscal_sped_e110"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.text(0, QStringLiteral("R")), QStringLiteral("7|2026-11-30|82.75|0.00|10:11:12"));
    testDb().exec(kVel, QStringLiteral("UPDATE fiscal_sped_e110 SET VL_SLD_CREDOR_TRANSPORTAR = 5.25"));
    GenerationInput next = periodInput();
    next.nAEF = 8;
    next.DT_INI = QDate(2026, 12, 1);
    next.DT_FIN = QDate(2026, 12, 31);
    sql("DELETE FROM sped_fiscal_blocoe_e110");
    sql("DELETE FROM sped_fiscal_blocoe_e116");
    ASSERT_EQ(GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), next), std::nullopt);
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110", "VL_SLD_CREDOR_ANT,VL_ICMS_RECOLHER"),
              QStringList{"5.250000|77.500000"});
    // Its obligation falls due on the last day of January, under the setting's revenue code.
    EXPECT_EQ(staged("sped_fiscal_blocoe_e116", "DT_VCTO,COD_REC,MES_REF"),
              QStringList{"31/01/2027|046-2|122026"});

    // ICMS due without the setting of the company's state refuses the run, naming the setting.
    next.obligations.pop_back();
    sql("DELETE FROM sped_fiscal_blocoe_e110");
    sql("DELETE FROM sped_fiscal_blocoe_e116");
    const Check missing = GRAVAR_SPED_FISCAL_BLOCOE_E110(run, connection(kVel), connection(kSped), next);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->message.startsWith(
        QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: HÁ ICMS A RECOLHER (77,50), MAS A INSTALAÇÃO NÃO "
                       "TEM A CONFIGURAÇÃO DA "
                       "OBRIGAÇÃO 000 DO ESTADO SP COM O CÓDIGO DE RECEITA E O DIA DE VENCIMENTO "
                       "(confvel_fiscal_sped_obrigacao: UF, COD_OR, COD_REC, DIA_VCTO)")))
        << missing->message.toStdString();
    EXPECT_EQ(staged("sped_fiscal_blocoe_e110", "VL_TOT_DEBITOS"), QStringList());
}

TEST_F(BlocksDTo1Test, TwoStagingRunsGiveTheSameFile) {
    const GenerationInput in = periodInput();
    stageRun(in);
    insertDirectStagingRows();
    const QByteArray first = writeFile(in, path());
    stageRun(in);
    insertDirectStagingRows();
    EXPECT_EQ(writeFile(in, path()), first);
    EXPECT_EQ(staged("sped_fiscal_blocok_k001", "REG,IND_MOV"), QStringList{"K001|1"});
    EXPECT_EQ(staged("sped_fiscal_blocok200_estoque", "COD_ITEM").size(), 4);

    // Another stock strategy of this generator, staging the count's table, is read by the same writer.
    GERAR_BLOCOK(connection(kVel), connection(kSped), in,
                 [](db::Connection&, db::Connection& sped, const GenerationInput&) {
                     sped.execute(QStringLiteral("DELETE FROM sped_fiscal_blocok200_estoque"));
                     sped.execute(QStringLiteral(
                         "INSERT INTO sped_fiscal_blocok200_estoque (REG, ID_PAI, DT_EST, "
                         "COD_ITEM, QTD, IND_EST) VALUES ('K200', 1, '2026-11-30', 'X', 4, '0')"));
                 });
    EXPECT_EQ(block(writeFile(in, path()), "K"), (QStringList{"|K001|0|", "|K100|01112026|30112026|",
                                                              "|K200|30112026|X|4,000|0||", "|K990|4|"}));
}

TEST_F(BlocksDTo1Test, WritesEachChildUnderItsOwnParent) {
    GenerationInput in = periodInput();
    stageRun(in);
    sql("DELETE FROM sped_fiscal_blocok200_estoque");
    // Block D: two documents, an item under each with its complement under the second only, the
    // analytic records out of order, an observation with its adjustment, and rows whose parent
    // line is missing, which block D leaves out.
    sql("INSERT INTO sped_fiscal_blocod_d100 (REG, ID_REG, COD_PART, NUM_DOC) VALUES ('D100', 7, 'T7', 1), "
        "('D100', 8, 'T7', 2)");
    sql("INSERT INTO sped_fiscal_blocod_d110 (REG, ID_REG, ID_PAI, NUM_ITEM) VALUES ('D110', 1, 8, 1), "
        "('D110', 2, 7, 1)");
    sql("INSERT INTO sped_fiscal_blocod_d120 (REG, ID_PAI, VEIC_ID) VALUES ('D120', 1, 'ABC1234')");
    sql("INSERT INTO sped_fiscal_blocod_d190 (REG, ID_PAI, CFOP) VALUES ('D190', 8, '1353'), ('D190', 7, "
        "'2353')");
    sql("INSERT INTO sped_fiscal_blocod_d195 (REG, ID_REG, ID_PAI, COD_OBS) VALUES ('D195', 3, 7, 'OB1')");
    sql("INSERT INTO sped_fiscal_blocod_d197 (REG, ID_PAI, COD_AJ, DESCR_COMPL_AJ, VL_ICMS) VALUES "
        "('D197', 3, 'SP10090001', 'AJUSTE', 1.5)");
    sql("INSERT INTO sped_fiscal_blocod_d410 (REG, ID_PAI, SER) VALUES ('D410', 1, 'U')");
    sql("INSERT INTO sped_fiscal_blocod_d300 (REG, COD_MOD) VALUES ('D300', '13')");
    // Block E: two assessments (the first is written), two states with their ST assessments.
    sql("INSERT INTO sped_fiscal_blocoe_e111 (REG, ID_PAI, COD_AJ_APUR, VL_AJ_APUR) VALUES ('E111', 1, "
        "'SP020001', 5)");
    sql("INSERT INTO sped_fiscal_blocoe_e200 (REG, ID_REG, UF) VALUES ('E200', 1, 'MG'), ('E200', 2, 'RJ')");
    sql("INSERT INTO sped_fiscal_blocoe_e210 (REG, ID_PAI, IND_MOV_ST) VALUES ('E210', 2, '0'), ('E210', 1, "
        "'1')");
    sql("INSERT INTO sped_fiscal_blocoe_e110 (REG, ID_REG, ID_PAI, VL_TOT_DEBITOS) VALUES ('E110', 2, 1, "
        "99)");
    // Block G: two assets, the document and item of the second's movement.
    sql("INSERT INTO sped_fiscal_blocog_g110 (REG, ID_REG, SALDO_IN_ICMS) VALUES ('G110', 1, 10)");
    sql("INSERT INTO sped_fiscal_blocog_g125 (REG, ID_REG, ID_PAI, COD_IND_BEM) VALUES ('G125', 1, 1, 'B1'), "
        "('G125', 2, 1, 'B2')");
    sql("INSERT INTO sped_fiscal_blocog_g130 (REG, ID_REG, ID_PAI, NUM_DOC) VALUES ('G130', 1, 2, '9')");
    sql("INSERT INTO sped_fiscal_blocog_g140 (REG, ID_PAI, COD_ITEM) VALUES ('G140', 1, 'CAF-500')");
    // Block H: two inventories; an item's ICMS row without parent key goes under the last item.
    sql("INSERT INTO sped_fiscal_blocoh_h005 (REG, ID_REG, DT_INV) VALUES ('H005', 1, '31122025'), "
        "('H005', 2, '30112026')");
    sql("INSERT INTO sped_fiscal_blocoh_h010 (REG, ID_REG, ID_PAI, COD_ITEM) VALUES ('H010', 1, 2, 'X'), "
        "('H010', 2, 1, 'Y'), ('H010', 3, 2, 'Z')");
    sql("INSERT INTO sped_fiscal_blocoh_h020 (REG, ID_PAI, CST_ICMS) VALUES ('H020', NULL, '060'), "
        "('H020', 2, '000')");
    // Block 1: two indicator rows (the first is written), two fuels with a tank each.
    sql("INSERT INTO sped_fiscal_bloco1 (REG, IND_EXP) VALUES ('1010', 'N'), ('1010', 'S')");
    sql("INSERT INTO sped_fiscal_bloco1_1300 (REG, ID_REG, COD_ITEM) VALUES ('1300', 1, 'G1'), ('1300', 2, "
        "'G2')");
    sql("INSERT INTO sped_fiscal_bloco1_1310 (REG, ID_PAI, NUM_TANQUE) VALUES ('1310', 2, 'T2'), ('1310', 1, "
        "'T1')");

    const QByteArray file = writeFile(in, path());
    expectSound(file);
    const auto L = [](const char* code, int empty, std::initializer_list<std::pair<int, const char*>> at) {
        QStringList f(empty, QString());
        for (const auto& [i, v] : at) f[i] = QString::fromUtf8(v);
        return QStringLiteral("|%1|%2|").arg(QString::fromLatin1(code), f.join(QLatin1Char('|')));
    };
    EXPECT_EQ(block(file, "D"),
              (QStringList{"|D001|0|", L("D100", 24, {{2, "T7"}, {7, "1"}, {16, "0,00"}}),
                           L("D110", 4, {{0, "1"}}), L("D190", 8, {{1, "2353"}}), L("D195", 2, {{0, "OB1"}}),
                           L("D197", 7, {{0, "SP10090001"}, {1, "AJUSTE"}, {5, "1,50"}}),
                           L("D100", 24, {{2, "T7"}, {7, "2"}, {16, "0,00"}}), L("D110", 4, {{0, "1"}}),
                           L("D120", 4, {{2, "ABC1234"}}), L("D190", 8, {{1, "1353"}}), "|D990|11|"}));
    const QStringList e = block(file, "E");
    ASSERT_EQ(e.size(), 9) << e.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e[2].startsWith("|E110|267,00|")) << e[2].toStdString();
    EXPECT_EQ(e.mid(3, 5),
              (QStringList{L("E111", 3, {{0, "SP020001"}, {2, "5,00"}}), L("E200", 3, {{0, "MG"}}),
                           L("E210", 14, {{0, "1"}}), L("E200", 3, {{0, "RJ"}}), L("E210", 14, {{0, "0"}})}));
    EXPECT_EQ(block(file, "G"),
              (QStringList{"|G001|0|", L("G110", 9, {{2, "10,00"}}), L("G125", 9, {{0, "B1"}}),
                           L("G125", 9, {{0, "B2"}}), L("G130", 8, {{4, "9"}}),
                           L("G140", 8, {{1, "CAF-500"}, {4, "0,00"}, {5, "0,00"}, {6, "0,00"}, {7, "0,00"}}),
                           "|G990|7|"}));
    EXPECT_EQ(
        block(file, "H"),
        (QStringList{"|H001|0|", L("H005", 3, {{0, "31122025"}}), L("H010", 10, {{0, "Y"}}),
                     L("H020", 3, {{0, "000"}}), L("H005", 3, {{0, "30112026"}}), L("H010", 10, {{0, "X"}}),
                     L("H010", 10, {{0, "Z"}}), L("H020", 3, {{0, "060"}}), "|H990|9|"}));
    // No stock in the period: no K100, and block K holds nothing.
    EXPECT_EQ(block(file, "K"), (QStringList{"|K001|1|", "|K990|2|"}));
    EXPECT_EQ(block(file, "1"),
              (QStringList{"|1001|0|", QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"),
                           L("1300", 10, {{0, "G1"}}), L("1310", 10, {{0, "T1"}}), L("1300", 10, {{0, "G2"}}),
                           L("1310", 10, {{0, "T2"}}), "|1990|7|"}));

    // The passenger-ticket groups follow the segment code "ETO" only.
    in.SEGMENTO_CONTRIBUINTE = QStringLiteral("ETO");
    EXPECT_TRUE(block(writeFile(in, path()), "D").contains(L("D300", 19, {{0, "13"}})));
}

// More lines than the writer reads at once, the children staged alternately for two parents: each
// stays under its own parent, in the order the staging wrote it.
TEST_F(BlocksDTo1Test, ABlockOfManyLinesKeepsEachChildUnderItsOwnParent) {
    const GenerationInput in = periodInput();
    stageRun(in);
    for (const char* table : {"h005", "h010", "h020"})
        sql(QByteArray("DELETE FROM sped_fiscal_blocoh_").append(table).constData());
    sql("INSERT INTO sped_fiscal_blocoh_h005 (REG, ID_REG, DT_INV) VALUES ('H005', 1, '31122025'), "
        "('H005', 2, '30112026')");
    sql("INSERT INTO sped_fiscal_blocoh_h010 (REG, ID_REG, ID_PAI, COD_ITEM) SELECT 'H010', seq, 2 - seq % "
        "2, "
        "CONCAT('X', seq) FROM seq_1_to_12000");
    const auto item = [](int n) {
        QStringList fields(10);  // COD_ITEM and nine empty fields
        fields[0] = QStringLiteral("X%1").arg(n);
        return QStringLiteral("|H010|%1|").arg(fields.join(QLatin1Char('|')));
    };
    QStringList expected{"|H001|0|", "|H005|31122025|||"};
    for (int n = 1; n < 12000; n += 2) expected << item(n);
    expected << "|H005|30112026|||";
    for (int n = 2; n <= 12000; n += 2) expected << item(n);
    expected << "|H990|12004|";
    EXPECT_EQ(block(writeFile(in, path()), "H"), expected);
}

TEST_F(BlocksDTo1Test, WritesTheCompleteFileOfThePeriodAsExpected) {
    const GenerationInput in = periodInput();
    stageRun(in);
    insertDirectStagingRows();
    const QByteArray file = writeFile(in, path());
    expectAccepted(file);
    vel::test::expectGolden(file, QStringLiteral("efd_complete.txt"));
    // Inside a transaction the blocks after C are written in their turn, with the same file.
    db::Transaction tx(connection(kSped));
    EXPECT_EQ(writeFile(in, path()), file);
}

// A period of 2027 is written in the layout its 0000 declares, checked against that published
// layout.
TEST_F(BlocksDTo1Test, APeriodOf2027IsWrittenInTheLayoutItDeclares) {
    // The same period a year later: its documents and records dated in November 2027.
    loadBlock0Fixture();
    loadBlocksDTo1Sources(2027);
    GenerationInput in = periodInput();
    in.DT_INI = QDate(2027, 11, 1);
    in.DT_FIN = QDate(2027, 11, 30);
    stageRun(in);
    insertDirectStagingRows(2027);
    const QByteArray file = writeFile(in, path());
    // 2027 declares layout 021 and carries its lists (IND_BENEFICIO, among others).
    EXPECT_TRUE(file.startsWith("|0000|021|0|01112027|30112027|")) << file.left(40).toStdString();
    expectAccepted(file);
    vel::test::expectGolden(file, QStringLiteral("efd_complete_2027.txt"));
}

TEST_F(BlocksDTo1Test, AStagingTableWithoutAPrintedColumnFailsAndLeavesThePreviousFile) {
    const GenerationInput in = periodInput();
    stageRun(in);
    const QByteArray before = writeFile(in, path());
    // The column's name holds a blank; a table whose column lacks it cannot give the field.
    sql("ALTER TABLE sped_fiscal_bloco1_1110 CHANGE `NR_ MEMO` NR_MEMO VARCHAR(60)");
    EXPECT_THROW(writeFile(in, path()), db::DbError);
    {
        // Block 1, written ahead beside the blocks before it, fails at its own turn, not before.
        vel::Run run = vel::sped::procedureRun(connection(kSped), vel::sped::GenerationRunKind::Text);
        EfdFileWriter file(run, connection(kSped), in, path());
        for (const QChar b : QStringLiteral("0CDEGHK")) ASSERT_NO_THROW(file.writeBlock(b)) << b.toLatin1();
        EXPECT_THROW(file.writeBlock(QLatin1Char('1')), db::DbError);
    }
    sql("ALTER TABLE sped_fiscal_bloco1_1110 CHANGE NR_MEMO `NR_ MEMO` VARCHAR(60)");
    {
        // Block C, read ahead beside block 0, fails at its own turn too.
        sql("ALTER TABLE sped_fiscal_blococ_c190 RENAME COLUMN VL_OPR TO VL_OPR_GONE");
        vel::Run run = vel::sped::procedureRun(connection(kSped), vel::sped::GenerationRunKind::Text);
        EfdFileWriter file(run, connection(kSped), in, path());
        ASSERT_NO_THROW(file.writeBlock(QLatin1Char('0')));
        EXPECT_THROW(file.writeBlock(QLatin1Char('C')), db::DbError);
        sql("ALTER TABLE sped_fiscal_blococ_c190 RENAME COLUMN VL_OPR_GONE TO VL_OPR");
    }
    {
        // A file given up after block 0 leaves block C's reading, under way, behind it.
        vel::Run run = vel::sped::procedureRun(connection(kSped), vel::sped::GenerationRunKind::Text);
        EfdFileWriter file(run, connection(kSped), in, path());
        ASSERT_NO_THROW(file.writeBlock(QLatin1Char('0')));
    }
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(writeFile(in, path()), before);
}

TEST_F(BlocksDTo1Test, TheBlockDStepRunsForTransportModelsOnly) {
    GenerationInput in = block0Input();
    EXPECT_FALSE(blockDModelsBooked(in));
    in.FLAG_MODELO[QStringLiteral("55")] = true;
    in.FLAG_MODELO[QStringLiteral("57")] = false;
    EXPECT_FALSE(blockDModelsBooked(in));
    in.FLAG_MODELO[QStringLiteral("8B")] = true;
    EXPECT_TRUE(blockDModelsBooked(in));
}

}  // namespace

namespace {

// The period's transport documents (D100's models) of its books or its documents, while block D's
// staging holds no D100, are named with their ICMS (the books' where booked, else the document's)
// and where block D comes from; a document of another model, period or state of its row is not; once
// the other applications staged block D, nothing is named.
TEST_F(BlocksDTo1Test, TransportDocumentsThatBlockDLacksAreNamedWithTheirIcms) {
    const GenerationInput in = periodInput();
    stageRun(in);
    const auto run = [](const char* s) { testDb().exec(kVel, QString::fromUtf8(s)); };
    // 109: the fixture's CT-e, booked at 18,00 of its 20,00; 120: a bus ticket (8B) in the books alone;
    // 121: a CT-e OS (67) received as number 555, not booked; 122: an NF-e; 123 a CT-e of another
    // period and 124 one whose row is not live.
    run("UPDATE FISCAL_ARQLF SET vTotICMS = 20.00 WHERE NR_FISCAL = 109");
    run("INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, vTotICMS, SIT_REG) VALUES (121, 7, 67, 5.00, "
        "'E'), "
        "(122, 7, 55, 9.00, 'E'), (123, 8, 57, 9.00, 'E'), (124, 7, 57, 9.00, 'Z')");
    run("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF) VALUES (121, 555, '2026-11-20')");
    run("INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
        "VL_ICMS) "
        "VALUES (109, 7, '57', '000', '1352', 18.00), (120, 7, '8b', '000', '1352', 12.34), (122, 7, '55', "
        "'000', '1102', 9.00), (123, 8, '57', '000', '1352', 9.00)");
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    EXPECT_EQ(
        transportDocumentsOutsideBlockD(vel, sped, in),
        QStringLiteral("O PERÍODO TEM DOCUMENTOS DE TRANSPORTE, E O BLOCO D NÃO TEM NENHUM (REGISTRO D100): "
                       "DOCUMENTO FISCAL 109 (MODELO 57, ICMS 18,00); DOCUMENTO FISCAL 120 (MODELO 8B, ICMS "
                       "12,34); DOCUMENTO FISCAL 121 (MODELO 67, NÚMERO 555, ICMS 5,00). O BLOCO D É "
                       "PREENCHIDO PELAS APLICAÇÕES QUE GRAVAM OS SEUS REGISTROS, NÃO PELO SPED FISCAL"));
    insertDirectStagingRows();
    EXPECT_EQ(transportDocumentsOutsideBlockD(vel, sped, in), std::nullopt);
}

}  // namespace
