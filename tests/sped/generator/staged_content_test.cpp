// The staged documents' content check against the real server: a small period staged directly
// (an own sale with two analytic keys, a received purchase, a consumer's sale without items and a
// cancelled sale), broken one rule at a time, and the refusal that names the first document and
// rule, as the file's receiver would find it.
#include "sped/generator/data/staged_content.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "sped/generator/data/document_situation.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

const QString kSped = QStringLiteral("VELDRANO_SPED");
const QString kVeldrano = QStringLiteral("VELDRANO");
const QString kRefused = QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: O DOCUMENTO FISCAL ");
const QString kRule = QStringLiteral(". REGRA DE VALIDAÇÃO: ");

const char* const kDocumentColumns =
    "INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, "
    "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, "
    "VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, NR_0SPF, NR_FISCAL) VALUES ";

// The period. Sale 7001: 60,00 + 40,00 + 20,00 of goods, 2,00 of discount and 10,00 of freight make
// 128,00; its ICMS items at 18% (100,00 of base, 18,00 of tax) and its item under substitution
// (rate and amounts left Null by the books) each have their C190. Purchase 7002 is an entry with its
// date of entry. Consumer's sale 7003 has no participant and no items. 7004 is cancelled and keeps
// only what a cancelled document keeps. The purchase is staged before the sale, so that the order
// of the check is the order of the numbers.
const char* const kPeriodDocuments =
    "('C100', '0', '1', 'F301', '55', '00', '1', '88', '03112026', '04112026', 50.00, '1', 0, 0, 50.00, '9', "
    "0, 0, 0, 50.00, 6.00, 0, 0, 0, 2, 7002), "
    "('C100', '1', '0', 'C201', '55', '00', '1', '1234', '01112026', NULL, 128.00, '0', 2.00, 0, 120.00, "
    "'0', "
    "10.00, 0, 0, 100.00, 18.00, 0, 0, 0, 1, 7001), "
    "('C100', '1', '0', NULL, '65', '00', '1', '501', '05112026', NULL, 30.00, '0', 0, 0, 30.00, '9', 0, 0, "
    "0, 0, 0, 0, 0, 0, 3, 7003), "
    "('C100', '1', '0', NULL, '55', '02', '1', '1235', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 4, 7004)";
const char* const kPeriodRows[] = {
    "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, IND_MOV, CST_ICMS, "
    "CFOP, ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, NR_0SPF, NR_FISCAL, IDpRnf) VALUES "
    "('C170', '1', 'P1', 5, 'UN', 50.00, '0', '000', '1102', 12, 50.00, 6.00, 2, 7002, 21), "
    "('C170', '1', 'P1', 6, 'UN', 60.00, '0', '000', '5102', 18, 60.00, 10.80, 1, 7001, 11), "
    "('C170', '2', 'P2', 4, 'UN', 40.00, '0', '000', '5102', 18, 40.00, 7.20, 1, 7001, 12), "
    "('C170', '3', 'P3', 1, 'UN', 20.00, '0', '060', '5405', NULL, NULL, NULL, 1, 7001, 13)",
    "INSERT INTO sped_fiscal_blococ_c190 (REG, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, "
    "VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, NR_0SPF, NR_FISCAL) VALUES "
    "('C190', '000', '1102', 12.00, 50.00, 50.00, 6.00, 0, 0, 0, 0, 2, 7002), "
    "('C190', '000', '5102', 18.00, 106.00, 100.00, 18.00, 0, 0, 0, 0, 1, 7001), "
    "('C190', '060', '5405', 0, 22.00, 0, 0, 0, 0, 0, 0, 1, 7001), "
    "('C190', '060', '5405', 0, 30.00, 0, 0, 0, 0, 0, 0, 3, 7003)",
};

class StagedContentTest : public ::testing::Test {
  protected:
    void SetUp() override { stagePeriod(); }
    static void stagePeriod() {
        testDb().truncate(kSped,
                          {"sped_fiscal_blococ_c100", "sped_fiscal_blococ_c170", "sped_fiscal_blococ_c190",
                           "sped_fiscal_blococ_c195", "sped_fiscal_blococ_c197", "sped_fiscal_bloco0_0460"});
        testDb().exec(kSped, QString::fromUtf8(kDocumentColumns) + QString::fromUtf8(kPeriodDocuments));
        execAll(kPeriodRows);
    }
    // The check's refusal without the rule it names (every refusal names one), or "" when it accepts
    // the period; 0 documents per range: as a run has it. `warnings` takes what it lists.
    static QString check(int documentsPerRange = 0, QStringList* warnings = nullptr) {
        vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
        const Check refused =
            documentsPerRange > 0
                ? sped::conformStagedDocuments(run, vel::test::programConnection(kSped), documentsPerRange,
                                               warnings)
                : sped::conformStagedDocuments(run, vel::test::programConnection(kSped), 5000, warnings);
        return refused ? withoutRule(refused->message) : QString();
    }
    // The documents' complements and their additional data, on emptied tables, for
    // conformStagedNotes(): the values of C110 rows (REG, COD_INF, TXT_COMPL, NR_0SPF, ID_C110,
    // DOCF_REF) and of fiscal_arqlf_dadosad rows (NR_FISCAL, cDAF, infAdCpl, infAdFisco).
    static void stageNotes(const char* complements, const char* additional) {
        testDb().truncate(kSped, {"sped_fiscal_blococ_c110", "sped_fiscal_blococ_c115",
                                  "sped_fiscal_blococ_c116", "sped_fiscal_bloco0_0450"});
        testDb().truncate(kVeldrano, {"fiscal_arqlf_dadosad"});
        testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c110 (REG, COD_INF, TXT_COMPL, "
                                            "NR_0SPF, ID_C110, DOCF_REF) VALUES ") +
                                 QString::fromUtf8(complements));
        testDb().exec(kVeldrano,
                      QStringLiteral("INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl, "
                                     "infAdFisco) VALUES ") +
                          QString::fromUtf8(additional));
    }
    static Check conformNotes() {
        return sped::conformStagedNotes(vel::test::programConnection(kVeldrano),
                                        vel::test::programConnection(kSped));
    }
    // Runs each of `statements` on the staging database, in order.
    template <class Statements>
    static void execAll(const Statements& statements) {
        for (const char* s : statements) testDb().exec(kSped, QString::fromUtf8(s));
    }
    // INSERT INTO `into` of the `values` (a select list over N.I) for each number I from 0 to
    // count - 1, in that order.
    static void insertNumbered(int count, const char* into, const char* values) {
        testDb().exec(kSped,
                      QStringLiteral("SET STATEMENT max_recursive_iterations = %1 FOR INSERT INTO %2 WITH "
                                     "RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I "
                                     "< %1 - 1) SELECT %3 FROM N")
                          .arg(count)
                          .arg(QString::fromUtf8(into), QString::fromUtf8(values)));
    }
    // The first column of the staging rows that `sql` reads.
    static QStringList rows(const char* sql) {
        const db::RecordSet rs = testDb().query(kSped, QString::fromUtf8(sql));
        QStringList out;
        for (int r = 0; r < rs.size(); ++r) out << rs.text(r, 0);
        return out;
    }
    static QString withoutRule(const QString& message) {
        const qsizetype at = message.indexOf(kRule);
        EXPECT_GT(at, 0) << "no rule in: " << message.toStdString();
        return at > 0 ? message.left(at) : message;
    }
};

TEST_F(StagedContentTest, EachRuleRefusesTheFirstDocumentThatBreaksIt) {
    struct Case {
        const char* what;
        std::vector<const char*> breaks;
        const char* refusal;  // after "O DOCUMENTO FISCAL "; nullptr: accepted
    };
    const Case cases[] = {
        {"the period as staged", {}, nullptr},
        // A mandatory field is empty when Null or blank, whatever the blank.
        {"IND_OPER Null",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_OPER = NULL WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM IND_OPER NO REGISTRO C100"},
        {"IND_EMIT empty",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_EMIT = '' WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM IND_EMIT NO REGISTRO C100"},
        {"COD_PART spaces",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_PART = '   ' WHERE NR_FISCAL = 7002"},
         "7002 NÃO TEM COD_PART NO REGISTRO C100"},
        {"COD_MOD a tab",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_MOD = '\t' WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM COD_MOD NO REGISTRO C100"},
        {"COD_SIT Null is a regular document's",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_SIT = NULL WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM COD_SIT NO REGISTRO C100"},
        {"NUM_DOC a no-break space",
         {"UPDATE sped_fiscal_blococ_c100 SET NUM_DOC = '\u00a0' WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM NUM_DOC NO REGISTRO C100"},
        {"DT_DOC empty",
         {"UPDATE sped_fiscal_blococ_c100 SET DT_DOC = '' WHERE NR_FISCAL = 7002"},
         "7002 NÃO TEM DT_DOC NO REGISTRO C100"},
        {"VL_DOC Null",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_DOC = NULL WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM VL_DOC NO REGISTRO C100"},
        {"IND_PGTO line ends",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_PGTO = ' \r\n' WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM IND_PGTO NO REGISTRO C100"},
        {"IND_FRT Null takes 9",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_FRT = NULL WHERE NR_FISCAL = 7001"},
         nullptr},
        {"IND_FRT blanks take 9",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_FRT = '  ' WHERE NR_FISCAL = 7001"},
         nullptr},
        {"IND_FRT a tab does not",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_FRT = '\t' WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM IND_FRT NO REGISTRO C100"},
        {"a value starting with a letter outside ASCII is no blank",
         {"UPDATE sped_fiscal_blococ_c100 SET NUM_DOC = 'Ñ1234', COD_PART = 'Ç201' WHERE NR_FISCAL = 7001"},
         nullptr},
        {"a consumer's document without participant is complete",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_PART = '' WHERE NR_FISCAL = 7003"},
         nullptr},
        {"another model's document without participant is not",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_MOD = '55' WHERE NR_FISCAL = 7003"},
         "7003 NÃO TEM COD_PART NO REGISTRO C100"},
        {"an entry without date of entry",
         {"UPDATE sped_fiscal_blococ_c100 SET DT_E_S = NULL WHERE NR_FISCAL = 7002"},
         "7002 NÃO TEM DT_E_S NO REGISTRO C100"},
        {"an exit without it",
         {"UPDATE sped_fiscal_blococ_c100 SET DT_E_S = ' ' WHERE NR_FISCAL = 7001"},
         nullptr},
        {"an item's mandatory fields",
         {"UPDATE sped_fiscal_blococ_c170 SET UNID = ' ', CFOP = NULL WHERE IDpRnf = 12"},
         "7001 NÃO TEM UNID NO REGISTRO C170"},
        {"an item's mandatory fields, in their order",
         {"UPDATE sped_fiscal_blococ_c170 SET NUM_ITEM = NULL, COD_ITEM = '' WHERE IDpRnf = 13",
          "UPDATE sped_fiscal_blococ_c170 SET QTD = NULL, VL_ITEM = NULL WHERE IDpRnf = 12"},
         "7001 NÃO TEM QTD NO REGISTRO C170"},
        {"an item's VL_ITEM",
         {"UPDATE sped_fiscal_blococ_c170 SET VL_ITEM = NULL WHERE IDpRnf = 21"},
         "7002 NÃO TEM VL_ITEM NO REGISTRO C170"},
        {"an item's IND_MOV, CST and CFOP",
         {"UPDATE sped_fiscal_blococ_c170 SET IND_MOV = '', CST_ICMS = '', CFOP = '' WHERE IDpRnf = 21"},
         "7002 NÃO TEM IND_MOV NO REGISTRO C170"},
        {"a row that is no item of the books is not checked",
         {"INSERT INTO sped_fiscal_blococ_c170 (REG, NR_0SPF, NR_FISCAL, VL_ITEM) VALUES ('C170', 1, 7001, "
          "5)"},
         nullptr},
        {"the document's fields before its items",
         {"UPDATE sped_fiscal_blococ_c170 SET UNID = NULL WHERE IDpRnf = 11",
          "UPDATE sped_fiscal_blococ_c100 SET IND_PGTO = NULL WHERE NR_FISCAL = 7001"},
         "7001 NÃO TEM IND_PGTO NO REGISTRO C100"},
        {"no C190",
         {"DELETE FROM sped_fiscal_blococ_c190 WHERE NR_0SPF = 3"},
         "7003 NÃO TEM REGISTRO ANALÍTICO (C190)"},
        {"a C190 without CST",
         {"UPDATE sped_fiscal_blococ_c190 SET CST_ICMS = '' WHERE NR_0SPF = 3"},
         "7003 NÃO TEM CST_ICMS NO REGISTRO C190"},
        {"a C190 without VL_OPR",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_OPR = NULL WHERE NR_0SPF = 2"},
         "7002 NÃO TEM VL_OPR NO REGISTRO C190"},
        // The sums, exactly.
        {"items not adding up to VL_MERC",
         {"UPDATE sped_fiscal_blococ_c170 SET VL_ITEM = 60.01 WHERE IDpRnf = 11"},
         "7001 TEM VL_MERC 120,00, MAS DEVERIA SER 120,01"},
        {"a document without items has no VL_MERC to agree with",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_MERC = NULL WHERE NR_FISCAL = 7003"},
         nullptr},
        {"C190 not adding up to VL_DOC",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_OPR = 51 WHERE NR_0SPF = 2"},
         "7002 TEM VL_DOC 50,00, MAS DEVERIA SER 51,00"},
        {"to VL_BC_ICMS",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_BC_ICMS = 100.01 WHERE NR_FISCAL = 7001"},
         "7001 TEM VL_BC_ICMS 100,01, MAS DEVERIA SER 100,00"},
        {"to VL_ICMS, the C100's Null being 0",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_ICMS = NULL WHERE NR_FISCAL = 7002"},
         "7002 TEM VL_ICMS 0,00, MAS DEVERIA SER 6,00"},
        {"to VL_BC_ICMS_ST",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_BC_ICMS_ST = 5 WHERE NR_0SPF = 3"},
         "7003 TEM VL_BC_ICMS_ST 0,00, MAS DEVERIA SER 5,00"},
        {"to VL_ICMS_ST",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_ICMS_ST = 0.90 WHERE NR_FISCAL = 7003"},
         "7003 TEM VL_ICMS_ST 0,90, MAS DEVERIA SER 0,00"},
        {"to VL_IPI",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_IPI = 1 WHERE NR_0SPF = 2"},
         "7002 TEM VL_IPI 0,00, MAS DEVERIA SER 1,00"},
        {"a C190's Null base is 0",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_BC_ICMS = NULL WHERE NR_0SPF = 2"},
         "7002 TEM VL_BC_ICMS 50,00, MAS DEVERIA SER 0,00"},
        // Each item key with its one C190, which agrees with the key's items.
        {"an item key without C190",
         {"UPDATE sped_fiscal_blococ_c170 SET CFOP = '5403' WHERE IDpRnf = 13"},
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5403/0.00 SEM O SEU REGISTRO C190"},
        {"a CFOP that differs by a trailing blank",
         {"UPDATE sped_fiscal_blococ_c170 SET CFOP = '5405 ' WHERE IDpRnf = 13"},
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5405 /0.00 SEM O SEU REGISTRO C190"},
        {"a rate that rounds to its C190's",
         {"UPDATE sped_fiscal_blococ_c170 SET ALIQ_ICMS = 0.004999 WHERE IDpRnf = 13"},
         nullptr},
        {"a rate that rounds away from it",
         {"UPDATE sped_fiscal_blococ_c170 SET ALIQ_ICMS = 0.005 WHERE IDpRnf = 13"},
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5405/0.01 SEM O SEU REGISTRO C190"},
        {"a C190 whose tax is not its items'",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_ICMS = 18.01 WHERE NR_0SPF = 1 AND CFOP = '5102'",
          "UPDATE sped_fiscal_blococ_c100 SET VL_ICMS = 18.01 WHERE NR_FISCAL = 7001"},
         "7001 TEM O REGISTRO C190 000/5102/18.00 COM VL_BC_ICMS 100,00 E VL_ICMS 18,01, MAS OS SEUS ITENS "
         "SOMAM 100,00 E 18,00"},
        {"a C190 whose base is not its items'",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_BC_ICMS = 1 WHERE NR_0SPF = 1 AND CFOP = '5405'",
          "UPDATE sped_fiscal_blococ_c100 SET VL_BC_ICMS = 101 WHERE NR_FISCAL = 7001"},
         "7001 TEM O REGISTRO C190 060/5405/0.00 COM VL_BC_ICMS 1,00 E VL_ICMS 0,00, MAS OS SEUS ITENS SOMAM "
         "0,00 E 0,00"},
        {"a key's second C190 is the one compared",
         {"INSERT INTO sped_fiscal_blococ_c190 (REG, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, NR_0SPF, NR_FISCAL) "
          "VALUES ('C190', '000', '5102', 18, 0, 1, 7001)"},
         "7001 TEM O REGISTRO C190 000/5102/18.00 COM VL_BC_ICMS 0,00 E VL_ICMS 0,00, MAS OS SEUS ITENS "
         "SOMAM "
         "100,00 E 18,00"},
        {"a C190 without items is no fault",
         {"INSERT INTO sped_fiscal_blococ_c190 (REG, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, NR_0SPF, NR_FISCAL) "
          "VALUES ('C190', '090', '5949', 0, 0, 1, 7001)"},
         nullptr},
        // VL_DOC against its components is no published rule: a difference passes (and is listed).
        {"VL_SEG outside VL_DOC",
         {"UPDATE sped_fiscal_blococ_c100 SET VL_SEG = 1 WHERE NR_FISCAL = 7001"},
         nullptr},
        // The amounts as the file writes them, two places.
        {"four places that write as the totals",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_ICMS = 6.0049, VL_BC_ICMS = 49.995 WHERE NR_0SPF = 2",
          "UPDATE sped_fiscal_blococ_c170 SET VL_ICMS = 5.9951 WHERE IDpRnf = 21",
          "UPDATE sped_fiscal_blococ_c100 SET VL_ICMS = 6.0001, VL_MERC = 49.9951, VL_DOC = 50.0049 WHERE "
          "NR_FISCAL = 7002",
          "UPDATE sped_fiscal_blococ_c170 SET VL_ITEM = 50.0001 WHERE IDpRnf = 21"},
         nullptr},
        {"four places that write apart",
         {"UPDATE sped_fiscal_blococ_c190 SET VL_ICMS = 6.0051 WHERE NR_0SPF = 2",
          "UPDATE sped_fiscal_blococ_c100 SET VL_ICMS = 6.0049 WHERE NR_FISCAL = 7002"},
         "7002 TEM VL_ICMS 6,00, MAS DEVERIA SER 6,01"},
        // Every observation a record names has its 0460.
        {"a C190 observation without its 0460",
         {"UPDATE sped_fiscal_blococ_c190 SET COD_OBS = 'OBS1' WHERE NR_0SPF = 1 AND CFOP = '5102'"},
         "7001 TEM A OBSERVAÇÃO OBS1 (REGISTRO C190) SEM O SEU TEXTO (REGISTRO 0460)"},
        {"a C190 observation with its 0460",
         {"UPDATE sped_fiscal_blococ_c190 SET COD_OBS = 'OBS1' WHERE NR_0SPF = 1 AND CFOP = '5102'",
          "INSERT INTO sped_fiscal_bloco0_0460 (REG, COD_OBS, TXT) VALUES ('0460', 'OBS1', 'PEDIDO 1')"},
         nullptr},
        {"a C195 observation whose 0460 has no text",
         {"INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, NR_0SPF, NR_FISCAL, ID_C195) VALUES ('C195', "
          "'OBS2', 2, 7002, 1)",
          "INSERT INTO sped_fiscal_bloco0_0460 (REG, COD_OBS, TXT) VALUES ('0460', 'OBS2', ' ')"},
         "7002 TEM A OBSERVAÇÃO OBS2 (REGISTRO C195) SEM O SEU TEXTO (REGISTRO 0460)"},
        // Which document: the first by number, the ones without number before all.
        {"the lower number first",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_EMIT = NULL WHERE NR_FISCAL IN (7001, 7002)"},
         "7001 NÃO TEM IND_EMIT NO REGISTRO C100"},
        {"a document without number before",
         {"UPDATE sped_fiscal_blococ_c100 SET IND_EMIT = NULL WHERE NR_FISCAL IN (7001, 7002)",
          "UPDATE sped_fiscal_blococ_c100 SET NR_FISCAL = NULL, VL_DOC = 1 WHERE NR_FISCAL = 7003"},
         " TEM VL_DOC 1,00, MAS DEVERIA SER 30,00"},
        {"a denied one neither",
         {"UPDATE sped_fiscal_blococ_c100 SET COD_SIT = '04' WHERE NR_FISCAL = 7002"},
         nullptr},
        {"a document sharing its key with a cancelled one loses its rows with the cancelled one's",
         {"UPDATE sped_fiscal_blococ_c100 SET NR_0SPF = 1 WHERE NR_FISCAL = 7004"},
         "7001 NÃO TEM REGISTRO ANALÍTICO (C190)"},
        {"a document without key has none of its rows",
         {"UPDATE sped_fiscal_blococ_c100 SET NR_0SPF = NULL WHERE NR_FISCAL = 7003"},
         "7003 NÃO TEM REGISTRO ANALÍTICO (C190)"},
    };
    // One statement for the period, and a range per document, read side by side and put back in
    // the check's order.
    for (const int documentsPerRange : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2 per range")
                             .arg(QString::fromUtf8(c.what))
                             .arg(documentsPerRange)
                             .toStdString());
            stagePeriod();
            execAll(c.breaks);
            EXPECT_EQ(check(documentsPerRange),
                      c.refusal ? kRefused + QString::fromUtf8(c.refusal) : QString());
        }
    }
}

// A withdrawn document keeps no record below it: its rows go from every table keyed by document, and
// the records below those rows (or below no staged row at all) follow them, while a regular
// document's rows and the rows without key stay. Over a thousand withdrawn documents, so that their
// rows go whatever their number.
TEST_F(StagedContentTest, AWithdrawnDocumentKeepsNoRecordBelowIt) {
    testDb().truncate(kSped, {"sped_fiscal_blococ_c110", "sped_fiscal_blococ_c176", "sped_fiscal_blococ_c178",
                              "sped_fiscal_blococ_c191", "sped_fiscal_blococ_c197"});
    QStringList unused;
    for (int n = 8001; n <= 9100; ++n)
        unused << QStringLiteral(
                      "('C100', '0', '1', NULL, '55', '05', '1', '%1', NULL, NULL, NULL, NULL, NULL, NULL, "
                      "NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, %1, %1)")
                      .arg(n);
    testDb().exec(kSped, QString::fromUtf8(kDocumentColumns) + unused.join(QLatin1Char(',')));
    const char* const rows[] = {
        // Cancelled 7004 (NR_0SPF 4) with an item, an analytic row and an observation of its own.
        "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, VL_ITEM, NR_0SPF, NR_FISCAL, IDpRnf) "
        "VALUES ('C170', '1', 'P1', 10, 4, 7004, 41)",
        "INSERT INTO sped_fiscal_blococ_c190 (REG, CST_ICMS, CFOP, VL_OPR, NR_0SPF, NR_FISCAL) VALUES "
        "('C190', '000', '5102', 10, 4, 7004)",
        "UPDATE sped_fiscal_blococ_c170 SET ID_C170 = IDpRnf",
        "UPDATE sped_fiscal_blococ_c190 SET ID_C190 = NR_0SPF",
        "INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, TXT_COMPL, NR_0SPF, NR_FISCAL, ID_C195) VALUES "
        "('C195', NULL, 'KEEP1', 1, 7001, 10), ('C195', NULL, 'DROP4', 4, 7004, 40)",
        "INSERT INTO sped_fiscal_blococ_c110 (REG, COD_INF, NR_0SPF) VALUES ('C110', 'KEEP1', 1), "
        "('C110', 'DROP4', 4), ('C110', 'KEEPNULL', NULL)",
        "INSERT INTO sped_fiscal_blococ_c110 (REG, COD_INF, NR_0SPF) SELECT 'C110', CONCAT('DROP', NR_0SPF), "
        "NR_0SPF FROM sped_fiscal_blococ_c100 WHERE NR_FISCAL > 8000",
        // Below an item of 7001, of 7004, of no staged item, and without key.
        "INSERT INTO sped_fiscal_blococ_c176 (REG, NUM_DOC_ULT_E, ID_C170) VALUES ('C176', 'KEEP11', 11), "
        "('C176', 'DROP41', 41), ('C176', 'DROP99', 99), ('C176', 'KEEPNULL', NULL)",
        "INSERT INTO sped_fiscal_blococ_c178 (REG, CL_ENQ, ID_C170) VALUES ('C178', 'DROP41', 41), "
        "('C178', 'KEEP21', 21)",
        "INSERT INTO sped_fiscal_blococ_c191 (REG, IDpRnf, ID_C190) VALUES ('C191', 1, 1), ('C191', 4, 4), "
        "('C191', 5, 5), ('C191', 0, NULL)",
        "INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, ID_C195) VALUES ('C197', 'KEEP10', 10), "
        "('C197', 'DROP40', 40), ('C197', 'DROP77', 77), ('C197', 'KEEPNULL', NULL)",
    };
    execAll(rows);
    EXPECT_EQ(check(), QString());
    struct Left {
        const char* table;
        const char* column;
        QStringList rows;
    };
    const Left left[] = {
        {"sped_fiscal_blococ_c110", "COD_INF", {"KEEP1", "KEEPNULL"}},
        {"sped_fiscal_blococ_c170", "IDpRnf", {"21", "11", "12", "13"}},
        {"sped_fiscal_blococ_c176", "NUM_DOC_ULT_E", {"KEEP11", "KEEPNULL"}},
        {"sped_fiscal_blococ_c178", "CL_ENQ", {"KEEP21"}},
        {"sped_fiscal_blococ_c190", "NR_FISCAL", {"7002", "7001", "7001", "7003"}},
        {"sped_fiscal_blococ_c191", "IDpRnf", {"1", "0"}},
        {"sped_fiscal_blococ_c195", "TXT_COMPL", {"KEEP1"}},
        {"sped_fiscal_blococ_c197", "COD_AJ", {"KEEP10", "KEEPNULL"}},
    };
    for (const Left& l : left) {
        SCOPED_TRACE(l.table);
        const db::RecordSet rs = testDb().query(
            kSped, QStringLiteral("SELECT %1 AS V FROM %2 ORDER BY ID_SPED").arg(l.column, l.table));
        QStringList found;
        for (int r = 0; r < rs.size(); ++r) found << rs.text(r, QStringLiteral("V"));
        EXPECT_EQ(found, l.rows);
    }
}

// Without a withdrawn document the check's deletions and fillings go side by side, each table on a
// session of its own, with the same result: the records below no staged item, analytic record or
// observation go (in a table read by parts, those of its first part and of its last, and thousands
// of them between), the analytic records' Null values become 0, a regular document without freight
// indicator gets 9 and an observation's 0460 without text goes.
TEST_F(StagedContentTest, WithoutAWithdrawnDocumentTheRecordsBelowNoParentGoAndTheBlanksAreFilled) {
    testDb().truncate(kSped, {"sped_fiscal_blococ_c176", "sped_fiscal_blococ_c178", "sped_fiscal_blococ_c191",
                              "sped_fiscal_blococ_c197"});
    const char* const rows[] = {
        "DELETE FROM sped_fiscal_blococ_c100 WHERE NR_FISCAL = 7004",
        "UPDATE sped_fiscal_blococ_c100 SET IND_FRT = NULL WHERE NR_FISCAL = 7003",
        "UPDATE sped_fiscal_blococ_c170 SET ID_C170 = IDpRnf",
        "UPDATE sped_fiscal_blococ_c190 SET ID_C190 = NR_0SPF",
        "UPDATE sped_fiscal_blococ_c190 SET VL_IPI = NULL, VL_RED_BC = NULL WHERE NR_FISCAL = 7003",
        "INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, TXT_COMPL, NR_0SPF, NR_FISCAL, ID_C195) VALUES "
        "('C195', 'OBS2', NULL, 1, 7001, 10)",
        "INSERT INTO sped_fiscal_bloco0_0460 (REG, COD_OBS, TXT) VALUES ('0460', 'OBS1', ' '), "
        "('0460', 'OBS2', 'ENTREGA')",
        "INSERT INTO sped_fiscal_blococ_c176 (REG, NUM_DOC_ULT_E, ID_C170) VALUES ('C176', 'KEEP11', 11), "
        "('C176', 'DROP99', 99), ('C176', 'KEEPNULL', NULL)",
        "INSERT INTO sped_fiscal_blococ_c178 (REG, CL_ENQ, ID_C170) VALUES ('C178', 'DROP98', 98), "
        "('C178', 'KEEP21', 21)",
    };
    execAll(rows);
    // 9,000 rows between the first and the last, 3,600 of them below no item.
    insertNumbered(
        9000, "sped_fiscal_blococ_c178 (REG, CL_ENQ, ID_C170)",
        "'C178', IF(MOD(N.I, 10) IN (0, 3, 6, 9), 'DROPBULK', 'BULK'), IF(MOD(N.I, 10) IN (0, 3, 6, 9), "
        "97, 21)");
    const char* const last[] = {
        "INSERT INTO sped_fiscal_blococ_c178 (REG, CL_ENQ, ID_C170) VALUES ('C178', 'DROP96', 96)",
        "INSERT INTO sped_fiscal_blococ_c191 (REG, IDpRnf, ID_C190) VALUES ('C191', 1, 1), ('C191', 5, 5)",
        "INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, ID_C195) VALUES ('C197', 'KEEP10', 10), "
        "('C197', 'DROP77', 77)",
    };
    execAll(last);
    EXPECT_EQ(check(), QString());
    const std::pair<QString, QStringList> left[] = {
        {"SELECT NUM_DOC_ULT_E FROM sped_fiscal_blococ_c176 ORDER BY ID_SPED", {"KEEP11", "KEEPNULL"}},
        {"SELECT CONCAT(CL_ENQ, COUNT(*)) FROM sped_fiscal_blococ_c178 GROUP BY CL_ENQ ORDER BY CL_ENQ",
         {"BULK5400", "KEEP211"}},
        {"SELECT IDpRnf FROM sped_fiscal_blococ_c191 ORDER BY ID_SPED", {"1"}},
        {"SELECT COD_AJ FROM sped_fiscal_blococ_c197 ORDER BY ID_SPED", {"KEEP10"}},
        {"SELECT CONCAT(VL_IPI, '/', VL_RED_BC) FROM sped_fiscal_blococ_c190 WHERE NR_FISCAL = 7003",
         {"0.000000/0.000000"}},
        {"SELECT CONCAT(NR_FISCAL, IND_FRT) FROM sped_fiscal_blococ_c100 ORDER BY ID_SPED",
         {"70029", "70010", "70039"}},
        {"SELECT COD_OBS FROM sped_fiscal_bloco0_0460 ORDER BY ID_SPED", {"OBS2"}},
    };
    for (const auto& [sql, expected] : left) {
        SCOPED_TRACE(sql.toStdString());
        const db::RecordSet rs = testDb().query(kSped, sql);
        QStringList found;
        for (int r = 0; r < rs.size(); ++r) found << rs.text(r, 0);
        EXPECT_EQ(found, expected);
    }
}

// The observations' texts missing go beside the conformance's other changes: their deletion failing
// fails the check, and the texts stay, rather than a file written with a text the receiver refuses.
TEST_F(StagedContentTest, AFailedDeletionOfTheMissingTextsFailsTheCheck) {
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_bloco0_0460 (REG, COD_OBS, TXT) VALUES "
                                        "('0460', 'OBS1', ' '), ('0460', 'OBS2', 'ENTREGA')"));
    testDb().exec(kSped, QStringLiteral("CREATE TRIGGER t_fail BEFORE DELETE ON sped_fiscal_bloco0_0460 FOR "
                                        "EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'"));
    EXPECT_THROW(check(), db::DbError);
    testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
    const db::RecordSet left =
        testDb().query(kSped, QStringLiteral("SELECT COD_OBS FROM sped_fiscal_bloco0_0460 ORDER BY ID_SPED"));
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.text(0, 0), QStringLiteral("OBS1"));
}

// Many documents that the server cannot tell from broken ones (a number starting with a letter
// outside ASCII), and a broken one after them all: the check reads them in turn and still names it.
TEST_F(StagedContentTest, TheFirstBrokenDocumentIsFoundBehindManyThatMerelyLookSuspect) {
    QStringList rows;
    for (int n = 8001; n <= 9200; ++n)
        rows << QStringLiteral(
                    "('C100', '1', '0', 'C201', '55', '00', '1', 'Ñ%1', '01112026', NULL, 10.00, '0', 0, 0, "
                    "10.00, '9', 0, 0, 0, 0, 0, 0, 0, 0, %1, %1)")
                    .arg(n);
    testDb().exec(kSped, QString::fromUtf8(kDocumentColumns) + rows.join(QLatin1Char(',')));
    testDb().exec(
        kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c190 (REG, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, "
                              "NR_0SPF, NR_FISCAL) SELECT 'C190', '060', '5405', 0, 10, NR_0SPF, NR_FISCAL "
                              "FROM sped_fiscal_blococ_c100 WHERE NR_FISCAL > 8000"));
    EXPECT_EQ(check(), QString());
    testDb().exec(kSped,
                  QStringLiteral("UPDATE sped_fiscal_blococ_c100 SET VL_DOC = 11 WHERE NR_FISCAL = 9200"));
    EXPECT_EQ(check(), kRefused + QStringLiteral("9200 TEM VL_DOC 11,00, MAS DEVERIA SER 10,00"));
    EXPECT_EQ(check(100), kRefused + QStringLiteral("9200 TEM VL_DOC 11,00, MAS DEVERIA SER 10,00"));
    // The lowest number staged late and a high one staged first: ranges read side by side still
    // give the documents in the order of their numbers, across the reads of a thousand.
    testDb().exec(kSped, QStringLiteral("UPDATE sped_fiscal_blococ_c100 SET NR_FISCAL = 9300, VL_DOC = 13 "
                                        "WHERE NR_0SPF = 8001"));
    testDb().exec(kSped, QStringLiteral("UPDATE sped_fiscal_blococ_c100 SET NR_FISCAL = 8000, VL_DOC = 12 "
                                        "WHERE NR_0SPF = 9150"));
    for (const int documentsPerRange : {0, 100}) {
        SCOPED_TRACE(documentsPerRange);
        EXPECT_EQ(check(documentsPerRange),
                  kRefused + QStringLiteral("8000 TEM VL_DOC 12,00, MAS DEVERIA SER 10,00"));
    }
}

// A range's rows are read between their lowest and highest key when they were staged together, and
// by document when rows of other ranges lie between them; either way the same documents are found.
TEST_F(StagedContentTest, ARangeStagedApartFromItsNeighboursIsCheckedAlike) {
    struct Case {
        const char* what;
        std::vector<const char*> changes;
        const char* refusal;  // after "O DOCUMENTO FISCAL "; nullptr: accepted
    };
    // The sale's last item and analytic row moved far past the other rows: its range spans them.
    const char* const apart[] = {
        "UPDATE sped_fiscal_blococ_c170 SET ID_SPED = ID_SPED + 1000 WHERE IDpRnf = 13",
        "UPDATE sped_fiscal_blococ_c190 SET ID_SPED = ID_SPED + 1000 WHERE NR_0SPF = 1 AND CFOP = '5405'"};
    const Case cases[] = {
        {"staged together", {}, nullptr},
        {"staged apart", {apart[0], apart[1]}, nullptr},
        {"an item key without C190, staged together",
         {"UPDATE sped_fiscal_blococ_c170 SET CFOP = '5403' WHERE IDpRnf = 13"},
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5403/0.00 SEM O SEU REGISTRO C190"},
        {"an item key without C190, staged apart",
         {apart[0], apart[1], "UPDATE sped_fiscal_blococ_c170 SET CFOP = '5403' WHERE IDpRnf = 13"},
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5403/0.00 SEM O SEU REGISTRO C190"},
        {"a C190 whose base is not its items', staged apart",
         {apart[0], apart[1],
          "UPDATE sped_fiscal_blococ_c190 SET VL_BC_ICMS = 1 WHERE NR_0SPF = 1 AND CFOP = '5405'",
          "UPDATE sped_fiscal_blococ_c100 SET VL_BC_ICMS = 101 WHERE NR_FISCAL = 7001"},
         "7001 TEM O REGISTRO C190 060/5405/0.00 COM VL_BC_ICMS 1,00 E VL_ICMS 0,00, MAS OS SEUS ITENS SOMAM "
         "0,00 E 0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stagePeriod();
        execAll(c.changes);
        EXPECT_EQ(check(1), c.refusal ? kRefused + QString::fromUtf8(c.refusal) : QString());
    }
}

// The situations that keep only their identity (COD_SIT 02 and 03 cancelled, 04 denied, 05 unused),
// as the program asks it and as the server does in each of its spellings: on a number, a text and
// Null (a live document's).
TEST(DocumentSituation, EverySpellingKeepsOnlyTheIdentityOfSituationsTwoToFive) {
    struct Case {
        const char* value;  // as the server reads it
        std::optional<qint64> number;
        bool identityOnly;
    };
    const Case cases[] = {{"NULL", std::nullopt, false},
                          {"0", 0, false},
                          {"1", 1, false},
                          {"2", 2, true},
                          {"'03'", 3, true},
                          {"4", 4, true},
                          {"5", 5, true},
                          {"6", 6, false},
                          {"'08'", 8, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(sped::keepsIdentityOnly(k.number), k.identityOnly);
        const db::RecordSet rs = vel::test::programConnection(kSped).query(
            QStringLiteral("SELECT %1 AS O, %2 AS M FROM (SELECT %3 AS S) X")
                .arg(sped::keepsIdentityOnly(QStringLiteral("X.S")),
                     sped::keepsMoreThanIdentity(QStringLiteral("X.S")), QString::fromLatin1(k.value)));
        EXPECT_EQ(rs.integer(0, QStringLiteral("O")), k.identityOnly ? 1 : 0);
        EXPECT_EQ(rs.integer(0, QStringLiteral("M")), k.identityOnly ? 0 : 1);
    }
}

}  // namespace

// The search begun before block C's last step, beside it, makes the check refuse what its own search
// would, a range per document read side by side; one given up unread holds nothing back.
TEST_F(StagedContentTest, ASearchBegunBesideTheLastStepFindsWhatTheChecksOwnWould) {
    struct Case {
        const char* what;
        const char* breaks;
        const char* refusal;  // after "O DOCUMENTO FISCAL "; nullptr: accepted
    };
    const Case cases[] = {
        {"the period as staged", nullptr, nullptr},
        {"a total that disagrees",
         "UPDATE sped_fiscal_blococ_c100 SET VL_DOC = 129.00 WHERE NR_FISCAL = 7001",
         "7001 TEM VL_DOC 129,00, MAS DEVERIA SER 128,00"},
        {"an item key without C190", "UPDATE sped_fiscal_blococ_c170 SET CFOP = '5403' WHERE IDpRnf = 13",
         "7001 TEM ITENS DE CST/CFOP/ALÍQUOTA 060/5403/0.00 SEM O SEU REGISTRO C190"},
        {"a document whose C190 the check fills with zeros",
         "UPDATE sped_fiscal_blococ_c190 SET VL_BC_ICMS_ST = NULL WHERE NR_0SPF = 2", nullptr},
    };
    db::Connection& sped = vel::test::programConnection(kSped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stagePeriod();
        if (c.breaks) testDb().exec(kSped, QString::fromUtf8(c.breaks));
        vel::Run run = vel::sped::procedureRun(sped);
        const std::shared_ptr<sped::SuspectSearch> begun = sped::beginSuspectSearch(run, sped, 1);
        // The adjustments stage meanwhile.
        testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ) VALUES "
                                            "('C197', 'AJ01')"));
        const Check refused = sped::conformStagedDocuments(run, sped, *begun);
        EXPECT_EQ(refused ? withoutRule(refused->message) : QString(),
                  c.refusal ? kRefused + QString::fromUtf8(c.refusal) : QString());
    }
    stagePeriod();
    testDb().exec(kSped, QString::fromUtf8(cases[1].breaks));
    vel::Run run = vel::sped::procedureRun(sped);
    (void)sped::beginSuspectSearch(run, sped, 1);
    EXPECT_EQ(check(), kRefused + QString::fromUtf8(cases[1].refusal));
}

// VL_DOC against the sum of its components is no published rule: the difference is listed, by
// document, field and amounts, and the check passes; the other sums still refuse.
TEST_F(StagedContentTest, AVlDocOffItsComponentsIsAWarning) {
    testDb().exec(kSped,
                  QStringLiteral("UPDATE sped_fiscal_blococ_c100 SET VL_SEG = 0.01 WHERE NR_FISCAL = 7001"));
    testDb().exec(
        kSped, QStringLiteral("UPDATE sped_fiscal_blococ_c100 SET VL_ABAT_NT = 0.5 WHERE NR_FISCAL = 7002"));
    for (const int documentsPerRange : {0, 1}) {
        SCOPED_TRACE(documentsPerRange);
        QStringList warnings;
        EXPECT_EQ(check(documentsPerRange, &warnings), QString());
        EXPECT_EQ(warnings,
                  (QStringList{"DOCUMENTO FISCAL 7001: VL_DOC 128,00, A SOMA DOS SEUS COMPONENTES 128,01",
                               "DOCUMENTO FISCAL 7002: VL_DOC 50,00, A SOMA DOS SEUS COMPONENTES 49,50"}));
    }
}

// Each kind of refusal names the published rule it stands on.
TEST_F(StagedContentTest, EachRefusalNamesItsRule) {
    struct Case {
        const char* breaks;
        const char* rule;
    };
    const Case cases[] = {
        {"UPDATE sped_fiscal_blococ_c100 SET IND_PGTO = NULL WHERE NR_FISCAL = 7001",
         "LEIAUTE DO REGISTRO C100, CAMPO IND_PGTO DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        {"DELETE FROM sped_fiscal_blococ_c190 WHERE NR_0SPF = 3",
         "REGISTRO C190: OBRIGATÓRIO (1:N) EM CADA DOCUMENTO C100 QUE NÃO SEJA CANCELADO, DENEGADO OU "
         "INUTILIZADO"},
        {"UPDATE sped_fiscal_blococ_c170 SET VL_ITEM = 60.01 WHERE IDpRnf = 11",
         "REGISTRO C100, CAMPO VL_MERC: A SOMA DO VL_ITEM DOS SEUS REGISTROS C170"},
        {"UPDATE sped_fiscal_blococ_c190 SET VL_OPR = 51 WHERE NR_0SPF = 2",
         "REGISTRO C100, CAMPO VL_DOC: A SOMA DO VL_OPR DOS SEUS REGISTROS C190"},
        {"UPDATE sped_fiscal_blococ_c170 SET CFOP = '5403' WHERE IDpRnf = 13",
         "REGISTRO C190: UM REGISTRO POR COMBINAÇÃO DE CST_ICMS, CFOP E ALIQ_ICMS DOS ITENS (C170) DO "
         "DOCUMENTO, COM A SOMA DE SUAS BASES E DO SEU ICMS"},
        {"UPDATE sped_fiscal_blococ_c190 SET COD_OBS = 'OBS1' WHERE NR_0SPF = 3",
         "REGISTRO C190, CAMPO COD_OBS: O CÓDIGO DEVE EXISTIR NO REGISTRO 0460"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaks);
        stagePeriod();
        testDb().exec(kSped, QString::fromUtf8(c.breaks));
        vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
        const Check refused = sped::conformStagedDocuments(run, vel::test::programConnection(kSped));
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->message.endsWith(kRule + QString::fromUtf8(c.rule)))
            << refused->message.toStdString();
    }
}

// A regular document's adjustment (C197) that the books keep without an observation gets one, so
// that it is written (a C197 stands under its C195): a C195 of its own whose 0460 says what it is,
// under a code the books' observations leave free, one per document in the documents' order. A
// withdrawn document's keeps none, nor does a row without values. The adjustments lie in parts read
// apart: 7003's comes before 7001's, which are split by thousands of rows without values.
TEST_F(StagedContentTest, AnAdjustmentWithoutObservationGetsOne) {
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_bloco0_0460 (REG, COD_OBS, TXT) VALUES "
                                        "('0460', 'AJ', 'OBSERVACAO DOS LIVROS')"));
    testDb().exec(kSped,
                  QStringLiteral("INSERT INTO sped_fiscal_blococ_c195 (REG, COD_OBS, NR_0SPF, NR_FISCAL, "
                                 "ID_C195) VALUES ('C195', 'AJ', 2, 7002, 5)"));
    testDb().exec(
        kSped,
        QStringLiteral("INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, VL_ICMS, NR_FISCAL, ID_C195) "
                       "VALUES ('C197', 'SP10090005', 5.00, 7003, NULL), ('C197', 'SP40090001', 3.00, 7001, "
                       "NULL), ('C197', 'SP10090002', 2.00, 7002, 5), ('C197', 'SP10090003', 4.00, 7004, "
                       "NULL)"));
    insertNumbered(9000, "sped_fiscal_blococ_c197 (REG, NR_FISCAL)", "'C197', 7003");
    testDb().exec(kSped,
                  QStringLiteral("INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, VL_ICMS, NR_FISCAL, "
                                 "ID_C195) VALUES ('C197', 'SP10090004', 1.00, 7001, NULL)"));
    EXPECT_EQ(check(), QString());
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', COD_OBS, NR_0SPF, NR_FISCAL, ID_C195) FROM sped_fiscal_blococ_c195 "
                   "ORDER BY ID_SPED"),
              (QStringList{"AJ|2|7002|5", "AJ1|1|7001|6", "AJ1|3|7003|7"}));
    EXPECT_EQ(
        rows("SELECT CONCAT_WS('|', COD_OBS, TXT) FROM sped_fiscal_bloco0_0460 ORDER BY ID_SPED"),
        (QStringList{"AJ|OBSERVACAO DOS LIVROS", "AJ1|AJUSTES DE ICMS DO DOCUMENTO FISCAL (REGISTRO C197)"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', COD_AJ, COALESCE(ID_C195, '-')) FROM sped_fiscal_blococ_c197 WHERE "
                   "COD_AJ IS NOT NULL ORDER BY ID_SPED"),
              (QStringList{"SP10090005|7", "SP40090001|6", "SP10090002|5", "SP10090003|-", "SP10090004|6"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM sped_fiscal_blococ_c197 WHERE COD_AJ IS NULL AND ID_C195 IS NULL"),
              QStringList{"9000"});
}

// A C110 the file writes (with lines below it or a text of its own) without an information code gets
// the code of a 0450 staged for the text of its additional-data row (infAdCpl, else infAdFisco):
// one code per text, past the codes the 0450 rows hold; a C110 the file leaves out, or one with its
// code, is left as it is. A written C110 whose document's additional data has no text is refused
// naming its document.
TEST_F(StagedContentTest, AComplementWithoutItsCodeGetsTheCodeOfItsDocumentsAdditionalData) {
    // 7001: a referenced document under its first row, the code of its second; 7002: a text of its
    // own under its first, a place (C115) under its second; 7003: a row without text or lines.
    stageNotes(
        "('C110', NULL, NULL, 1, 1, 'S'), ('C110', 'INF01', NULL, 1, 2, NULL), ('C110', ' ', 'ICMS "
        "DIFERIDO', 2, 3, NULL), ('C110', NULL, NULL, 2, 4, NULL), ('C110', NULL, NULL, 3, 5, NULL)",
        "(7001, NULL, 'DEVOLUCAO DA NF 88', NULL), (7001, 'INF01', 'PEDIDO 9', NULL), (7002, NULL, '  ', "
        "'DEVOLUCAO DA NF 88'), (7002, NULL, 'ENTREGA EM DUAS VEZES', 'IGNORADO'), (7003, NULL, NULL, "
        "NULL)");
    testDb().exec(kSped,
                  QStringLiteral("INSERT INTO sped_fiscal_bloco0_0450 (REG, COD_INF, TXT) VALUES ('0450', "
                                 "'INF01', 'PEDIDO'), ('0450', 'da1', 'DOS LIVROS')"));
    testDb().exec(kSped,
                  QStringLiteral("INSERT INTO sped_fiscal_blococ_c115 (REG, IND_CARGA, NR_0SPF, ID_C110) "
                                 "VALUES ('C115', '0', 2, 4)"));
    EXPECT_EQ(conformNotes(), std::nullopt);
    EXPECT_EQ(
        rows("SELECT CONCAT_WS('|', ID_C110, COALESCE(COD_INF, '-')) FROM sped_fiscal_blococ_c110 ORDER BY "
             "ID_SPED"),
        (QStringList{"1|DA2", "2|INF01", "3|DA2", "4|DA3", "5|-"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', COD_INF, TXT) FROM sped_fiscal_bloco0_0450 ORDER BY ID_SPED"),
              (QStringList{"INF01|PEDIDO", "da1|DOS LIVROS", "DA2|DEVOLUCAO DA NF 88",
                           "DA3|ENTREGA EM DUAS VEZES"}));

    // 7003's second complement has lines below it, and its additional data no text for it (7004, the
    // cancelled sale, would not do: its complements are none of the file's).
    testDb().exec(kSped,
                  QStringLiteral("INSERT INTO sped_fiscal_blococ_c110 (REG, NR_0SPF, ID_C110, PROC_REF) "
                                 "VALUES ('C110', 3, 6, 'S')"));
    const Check refused = conformNotes();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message,
              kRefused +
                  QStringLiteral("MODELO 65, SÉRIE 1, NÚMERO 501 TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) "
                                 "SEM COD_INF, E OS SEUS "
                                 "DADOS ADICIONAIS NÃO TÊM TEXTO PARA O REGISTRO 0450") +
                  kRule +
                  QStringLiteral("LEIAUTE DO REGISTRO C110, CAMPO COD_INF DE PREENCHIMENTO OBRIGATÓRIO (O)"));
}

// The codes of the documents' texts: the first 99,999 as earlier files carry them, then six
// characters of digits and capital letters that go on past any period's count, each its own.
TEST(NoteInformationCodes, StayUniqueAndWithinSixCharactersPastAHundredThousandTexts) {
    const std::pair<qint64, const char*> known[] = {
        {1, "DA1"},
        {9999, "DA9999"},
        {10000, "D10000"},
        {99999, "D99999"},
        {100000, "E00000"},
        {100001, "E00001"},
        {100035, "E0000Z"},
        {100036, "E00010"},
        {60566175, "EZZZZZ"},
        {60566176, "F00000"},
        {sped::kMostNoteInformationCodes, "ZZZZZZ"},
    };
    for (const auto& [n, code] : known) EXPECT_EQ(sped::noteInformationCode(n), QLatin1String(code)) << n;
    const QRegularExpression form(QStringLiteral("^[0-9A-Z]{3,6}$"));
    QSet<QString> seen;
    const auto take = [&](qint64 n) {
        const QString code = sped::noteInformationCode(n);
        EXPECT_TRUE(form.match(code).hasMatch()) << n << " " << code.toStdString();
        EXPECT_FALSE(seen.contains(code)) << n << " " << code.toStdString();
        seen.insert(code);
    };
    for (qint64 n = 1; n <= 250000; ++n) take(n);
    // About each letter's turn, to the last code.
    for (qint64 letter = 1; letter <= 21; ++letter)
        for (qint64 n = 99999 + letter * 60466176 - 3; n <= 99999 + letter * 60466176 + 3; ++n) take(n);
    for (qint64 n = sped::kMostNoteInformationCodes - 3; n <= sped::kMostNoteInformationCodes; ++n) take(n);
}

// The notes' codes run ahead of the documents' conformance, beside it: a withdrawn document's
// complements, which the conformance then deletes, are none of the file's. Neither its written row
// whose additional data has no text (which would refuse the period) nor its row whose additional
// data has one (which would take a code and a 0450) counts; the live document's row gets the first
// code, as it would once the conformance had run.
TEST_F(StagedContentTest, TheNotesRunAheadOfTheConformanceLeaveTheWithdrawnDocumentsComplementsOut) {
    // 7004 (key 4) is cancelled: its first row has a text of its own and no text in its additional
    // data, its second row none but a text there. 7001 (key 1): a referenced document under its row.
    stageNotes(
        "('C110', NULL, 'CANCELADA', 4, 1, NULL), ('C110', NULL, NULL, 1, 2, 'S'), ('C110', NULL, "
        "NULL, 4, 3, NULL)",
        "(7004, NULL, NULL, NULL), (7004, NULL, 'NF CANCELADA', NULL), (7001, NULL, 'DEVOLUCAO DA NF "
        "88', NULL)");
    EXPECT_EQ(conformNotes(), std::nullopt);
    EXPECT_EQ(
        rows("SELECT CONCAT_WS('|', ID_C110, COALESCE(COD_INF, '-')) FROM sped_fiscal_blococ_c110 ORDER BY "
             "ID_SPED"),
        (QStringList{"1|-", "2|DA1", "3|-"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', COD_INF, TXT) FROM sped_fiscal_bloco0_0450 ORDER BY ID_SPED"),
              (QStringList{"DA1|DEVOLUCAO DA NF 88"}));
    // The conformance then leaves the live document's row alone.
    EXPECT_EQ(check(), QString());
    EXPECT_EQ(
        rows("SELECT CONCAT_WS('|', ID_C110, COALESCE(COD_INF, '-')) FROM sped_fiscal_blococ_c110 ORDER BY "
             "ID_SPED"),
        (QStringList{"2|DA1"}));
    testDb().truncate(kVeldrano, {"fiscal_arqlf_dadosad"});
}

// A chart of accounts of one account, CTA1, and no item or 0500 staged.
void chartOfOneAccount() {
    testDb().truncate(QStringLiteral("VELDRANO"), {"contab_plano_contas"});
    testDb().truncate(kSped, {"sped_fiscal_blococ_c170", "sped_fiscal_bloco0_0500"});
    testDb().exec(
        QStringLiteral("VELDRANO"),
        QStringLiteral("INSERT INTO contab_plano_contas (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, "
                       "NOME_CTA) VALUES ('2026-01-01', '01', 'A', 5, 'CTA1', 'ESTOQUE')"));
}

// The accounts of a large period's items are read by parts side by side; whichever part is read
// first, each account outside the chart is named once, as the first item that names it writes it.
TEST_F(StagedContentTest, ALargePeriodsAccountsOutsideTheChartAreNamedAsTheItemsFirstWriteThem) {
    const QString vel = QStringLiteral("VELDRANO");
    chartOfOneAccount();
    // 12,000 items in three parts of the items' key: "x9" in the second part, "X9" (the same account,
    // as the server compares codes) in the third, "A7" in the third too.
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_CTA) SELECT "
                                        "'C170', seq, CASE seq WHEN 5000 THEN 'x9' WHEN 11000 THEN 'X9' WHEN "
                                        "9000 THEN 'A7' ELSE 'CTA1' END FROM seq_1_to_12000"));
    vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
    const Check refused = sped::conformStagedAccounts(
        run, vel::test::programConnection(vel), vel::test::programConnection(kSped), sped::GenerationInput{});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->message.contains(QStringLiteral("AS CONTAS DA LISTA NÃO ESTÃO NO PLANO DE CONTAS")))
        << refused->message.toStdString();
    EXPECT_EQ(refused->items.texts(), (QStringList{"A7 (REGISTRO C170)", "x9 (REGISTRO C170)"}));
    testDb().truncate(vel, {"contab_plano_contas"});
}

// In "&Salvar" the accounts' check starts once the documents are conformed, beside the steps after
// them, on a session of its own (on one server), and is taken up at its own turn: when a step
// between refuses the run, the 0500 the check staged is undone with it, as in line, where it never
// ran; otherwise its 0500 stays, as in line.
TEST_F(StagedContentTest, InTheStagingRunTheAccountsCheckRunsAheadAndGoesWithTheRun) {
    const QString vel = QStringLiteral("VELDRANO");
    chartOfOneAccount();
    testDb().exec(kSped, QStringLiteral("INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_CTA) SELECT "
                                        "'C170', seq, 'CTA1' FROM seq_1_to_12000"));
    sped::StepProcedure accounts;
    for (const sped::RunStep& s : sped::gerenteSpedFiscalProfile().stagingRun)
        for (const sped::StepProcedure& p : s.procedures)
            if (std::strcmp(p.routine, "conformStagedAccounts") == 0) accounts = p;
    ASSERT_TRUE(accounts.runsAhead);
    const Refusal assessment(QStringLiteral("A APURAÇÃO NÃO CONFERE"));
    const std::thread::id own = std::this_thread::get_id();
    for (const bool refused : {true, false})
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(refused ? "a step between refuses, " : "the steps between pass, ") +
                         (ahead ? "ahead" : "in line"));
            testDb().truncate(kSped, {"sped_fiscal_bloco0_0500"});
            sped::RunStep step;
            step.procedures.push_back({"conformStagedDocuments", std::nullopt, [](sped::RunContext&) {}});
            step.procedures.back().ends = &sped::kConformedTurn;
            step.procedures.push_back(
                {"GRAVAR_SPED_FISCAL_BLOCOE_E110", std::nullopt, [&](sped::RunContext& c) {
                     if (refused) c.refusal = assessment;
                 }});
            std::atomic<bool> aside{false};
            step.procedures.push_back(accounts);
            step.procedures.back().runsAhead = ahead;
            step.procedures.back().run = [run = accounts.run, &aside, own](sped::RunContext& c) {
                aside = std::this_thread::get_id() != own;
                run(c);
            };
            db::Connection& sped = vel::test::programConnection(kSped);
            vel::Run ownRun = sped::generationRun(sped::GenerationRunKind::Staging,
                                                  vel::test::programConnection(vel), sped);
            sped::RunContext c(ownRun, sped::GenerationInput{}, vel::test::programConnection(vel), sped);
            sped::WaitWindowState wait;
            sped::runSteps({step}, c, wait, sped::RunHooks{});
            EXPECT_FALSE(sped.inTransaction());
            EXPECT_EQ(aside.load(), ahead);
            const db::RecordSet staged =
                testDb().query(kSped, QStringLiteral("SELECT COD_CTA FROM sped_fiscal_bloco0_0500"));
            if (refused) {
                EXPECT_EQ(c.refusal, std::optional<Refusal>(assessment));
                EXPECT_EQ(staged.size(), 0);
            } else {
                EXPECT_EQ(c.refusal, std::nullopt);
                ASSERT_EQ(staged.size(), 1);
                EXPECT_EQ(staged.text(0, 0), QStringLiteral("CTA1"));
            }
        }
    testDb().truncate(vel, {"contab_plano_contas"});
}

// Each text of a document's additional data is a C110 of its own: a row the file would leave out (no
// code, no text of its own, no lines below it) whose additional-data row has a text gets its code
// too, on a document whose first row carries its references and on one with a single text; one
// text is one code, whichever document carries it. A row whose additional data has no text is left
// as it is, and refuses nothing.
TEST_F(StagedContentTest, EachTextOfADocumentGetsItsOwnComplementAndCode) {
    // 7001: the referenced documents under its first row; 7002: one row; 7003: a row without text.
    stageNotes(
        "('C110', NULL, NULL, 1, 1, 'S'), ('C110', NULL, NULL, 1, 2, NULL), ('C110', NULL, NULL, 2, 3, "
        "NULL), ('C110', NULL, NULL, 3, 4, NULL)",
        "(7001, NULL, 'DEVOLUCAO DA NF 88', NULL), (7001, '', 'PEDIDO 9', NULL), (7002, NULL, NULL, ' "
        "PEDIDO 9 '), (7003, NULL, ' ', NULL)");
    EXPECT_EQ(conformNotes(), std::nullopt);
    EXPECT_EQ(
        rows("SELECT CONCAT_WS('|', ID_C110, COALESCE(COD_INF, '-')) FROM sped_fiscal_blococ_c110 ORDER BY "
             "ID_SPED"),
        (QStringList{"1|DA1", "2|DA2", "3|DA2", "4|-"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', COD_INF, TXT) FROM sped_fiscal_bloco0_0450 ORDER BY ID_SPED"),
              (QStringList{"DA1|DEVOLUCAO DA NF 88", "DA2|PEDIDO 9"}));
    testDb().truncate(kVeldrano, {"fiscal_arqlf_dadosad"});
}
