// The "Escrita Fiscal" run against the real server: the rows it writes, a second run, a failure
// in the middle of a run, and the refusals that write nothing.
#include "books/computation/book_run.h"

#include <gtest/gtest.h>

#include "book_fixture.h"
#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/shared_state.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::books;
using namespace vel::books::test;
using vel::test::testDb;

namespace {

// For literals in the tests: the text must be one Decimal::parse accepts, because the result is
// dereferenced directly.
Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// Throws on Null instead of answering zero, so an expected D("0") proves that a zero was stored.
// Columns that should be empty are checked with isNull instead.
Decimal amount(const db::RecordSet& rs, int row, const char* column) {
    const auto d = Decimal::fromField(rs.field(row, QString::fromLatin1(column)));
    if (!d) throw std::runtime_error(std::string("Null in ") + column);
    return *d;
}

// Describes document 900 as the screen would hand it over, in step with its row in the fixture
// except for the period. vTotDESC is left unset while freight and insurance are given as 0.00; the
// C100 assertions rely on that difference between no value and zero.
EscritaFiscalInput ownExitInput() {
    EscritaFiscalInput in;
    BookDocument& d = in.document;
    d.NR_FISCAL = kOwnExit;
    d.nAEF = kOpenPeriod;  // the document is stored in period 11
    d.LBLIDF_EM = "0";
    d.IDtRS = 1;
    d.cRS = 10;
    d.LBLTLDF = "1";
    d.LBLOFE = "41";
    d.LBLCFOP = "5.102";
    in.LBLIDmDF = "55";
    in.IDtOFE = 1;
    in.PSE = 1246;
    in.totals.vTotNF = D("1700.00");
    in.totals.vTotPROD = D("1700.0000");
    in.totals.vTotFrete = D("0.00");
    in.totals.vTotSeguro = D("0.00");
    in.CUS = 7;
    in.cRSS = 1;
    in.workingDate = QDate(2026, 12, 15);
    return in;
}

// Keeps the own exit's totals of 1700 although the items of 501 add up to 1100. The entry test
// expects vTotContabil to be 1100, so an amount taken from these totals would show up there.
EscritaFiscalInput entryInput() {
    EscritaFiscalInput in = ownExitInput();
    BookDocument& d = in.document;
    d.NR_FISCAL = kEntry;
    d.LBLIDF_EM = "1";
    d.IDtRS = 4;
    d.cRS = 77;
    d.LBLTLDF = "0";
    d.LBLIDtRMERC = "7";
    d.LBLTE = "1";
    d.LBLOFE = "";
    in.IDtOFE = std::nullopt;
    return in;
}

// The screen's two writers as the run calls them: a book header row and the book fields.
struct ScreenWriters {
    int headerCalls = 0;
    int fieldCalls = 0;
    // The callbacks capture this, so the ScreenWriters object must outlive the steps and stay at
    // the same address. The document number is captured by value.
    EscritaFiscalSteps steps(qint64 nrFiscal) {
        EscritaFiscalSteps s;
        s.writeBookHeader = [this, nrFiscal](db::Connection& c) {
            ++headerCalls;
            // Goes through the connection the run hands in, not through testDb(), so that the
            // insert belongs to the run's own transaction. The failure test depends on it: after
            // the refused run, fiscal_arqsf must still hold one row for the document.
            c.execute("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES (?, 1, 'E')", {nrFiscal});
        };
        s.writeBookFields = [this, nrFiscal](db::Connection& c, const BookLabels& l) {
            ++fieldCalls;
            // The label carries a dotted code and the column a plain one: "5.102" is stored as
            // "5102". The update also moves document 900 from period 11 to 12, so later runs in
            // the same test find it already stored under the open period.
            c.execute("UPDATE FISCAL_ARQLF SET CFOP = ?, nAEF = ? WHERE NR_FISCAL = ? AND SIT_REG = 'E'",
                      {REMOVER_PONTUACAO(l.LBLCFOP), kOpenPeriod, nrFiscal});
        };
        return s;
    }
};

qint64 count(const QString& sql) {
    return testDb().query(kVel, sql).integer(0, "n");
}

// Every row a run leaves for a document, as text, the summary's key and clock left out.
QString snapshot(int nr) {
    // Two snapshots are compared as plain text, so queries that can return several rows need a
    // fixed ORDER BY. SELECT * is used just for tables whose columns a second run repeats exactly;
    // the summary query names its columns because nLFI changes with each run. Its LEFT JOINs keep
    // a summary visible even when its totals row is missing.
    QString out;
    const QStringList queries = {
        "SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = %1 ORDER BY IDpRnf",
        "SELECT NR_FISCAL, VL_DOC, VL_ICMS, VL_IPI, VL_PIS, VL_COFINS, CUS, DT_EM FROM "
        "fiscal_arqsf_spedf_c100 "
        "WHERE NR_FISCAL = %1",
        "SELECT * FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL = %1 ORDER BY NUM_ITEM",
        "SELECT * FROM fiscal_arqsf_relnota_spedf_c190 WHERE NR_FISCAL = %1 ORDER BY CST_ICMS, CFOP, "
        "ALIQ_ICMS",
        "SELECT i.nAEF, i.PSE, i.SPS, s.IDtFs, s.vTotContabil, s.vTotDEB_ICMS, e.vTotCRED_ICMS FROM "
        "fiscal_arqsf_imposto i LEFT JOIN fiscal_arqsf_imposto_saida s ON s.nLFI = i.nLFI "
        "LEFT JOIN fiscal_arqsf_imposto_entrada e ON e.nLFI = i.nLFI WHERE i.NR_FISCAL = %1",
        "SELECT CFOP, nAEF FROM FISCAL_ARQLF WHERE NR_FISCAL = %1"};
    for (const QString& q : queries) {
        const db::RecordSet rs = testDb().query(kVel, q.arg(nr));
        for (int r = 0; r < rs.size(); ++r) {
            // Null gets its own mark, so a column that turns from Null to an empty string changes
            // the snapshot.
            for (int c = 0; c < rs.columns().size(); ++c) out += rs.field(r, c).value_or("<null>") + "|";
            out += "\n";
        }
        out += "--\n";
    }
    return out;
}

class BookRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadBookFixture();
        setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12)); });
    }
    void TearDown() override {
        // A trigger belongs to the database and outlasts the test, and emptying the tables does
        // not remove it. If a test stopped early and left it behind, the summaries of the
        // following tests would be refused too. IF EXISTS covers the tests that never create it.
        testDb().exec(kVel, "DROP TRIGGER IF EXISTS t_fail_summary");
        setClock({});
    }
};

TEST_F(BookRunTest, WritesTheBooksOfAnOwnExit) {
    ScreenWriters w;
    const EscritaFiscalResult r = runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    ASSERT_EQ(r.outcome, RunOutcome::Written);
    EXPECT_EQ(w.headerCalls, 1);
    EXPECT_EQ(w.fieldCalls, 1);
    EXPECT_EQ(r.labels.LBLCFOP, "5.102");  // the last item's
    EXPECT_EQ(r.labels.LBLcRT_Emit, "3");
    EXPECT_EQ(r.labels.LBLcTF, "6");

    const db::RecordSet lines =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 900 ORDER BY IDpRnf");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.integer(0, "nAEF"), kOpenPeriod);
    EXPECT_EQ(lines.text(0, "CFOP_E"), "5102");
    EXPECT_EQ(amount(lines, 0, "vDEB_ICMS"), D("180"));
    EXPECT_EQ(amount(lines, 0, "vBC_DEB_ICMS"), D("1000"));
    EXPECT_EQ(amount(lines, 0, "vDEB_ICMS_OP"), D("180"));
    EXPECT_EQ(amount(lines, 0, "vCRED_ICMS"), D("0"));
    // The item's IPI of 100 and PIS of 16.5 are expected in the credit columns although the
    // document is an exit, while its ICMS stands on the debit side. The summary further down
    // accordingly expects vTotDEB_IPI to be 0.
    EXPECT_EQ(amount(lines, 0, "vCRED_IPI"), D("100"));
    EXPECT_EQ(amount(lines, 0, "vCRED_PIS"), D("16.5"));
    // Item 2 has neither an IPI nor a PIS code, yet the two are booked differently: cVF_IPI gets 3
    // and cVF_PIS stays Null.
    EXPECT_EQ(lines.integer(1, "cVF_IPI"), 3);
    EXPECT_TRUE(lines.isNull(1, "cVF_PIS"));
    // The book line keeps the item's CFOP as it was typed, with the dot; the C170 row of the same
    // item must hold "5102".
    EXPECT_EQ(lines.text(2, "CFOP_E"), "5.102");
    EXPECT_EQ(lines.integer(2, "cVF_ICMS"), 2);
    EXPECT_EQ(amount(lines, 2, "vDEB_ICMS"), D("0"));

    const db::RecordSet c100 =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_spedf_c100 WHERE NR_FISCAL = 900");
    ASSERT_EQ(c100.size(), 1);
    // Adds up the items, with Null counting as nothing: 180 + 90 = 270 for the tax and 1000 + 500
    // = 1500 for its base. COFINS comes from item 1 alone.
    EXPECT_EQ(amount(c100, 0, "VL_ICMS"), D("270"));
    EXPECT_EQ(amount(c100, 0, "VL_BC_ICMS"), D("1500"));
    EXPECT_EQ(amount(c100, 0, "VL_COFINS"), D("76"));
    EXPECT_EQ(amount(c100, 0, "VL_DOC"), D("1700"));
    EXPECT_EQ(amount(c100, 0, "VL_FRT"), D("0"));
    // Null because the input has no vTotDESC, even though item 2 has a discount of 1.5; that
    // discount appears in the item's C170 row. Freight was given as 0.00 and is therefore stored
    // as 0.
    EXPECT_TRUE(c100.isNull(0, "VL_DESC"));
    EXPECT_EQ(c100.integer(0, "CUS"), 7);
    EXPECT_EQ(c100.text(0, "HR_EM"), "10:11:12");

    // Chosen by the document although it is stored under another period, with the screen's period.
    const db::RecordSet c170 = testDb().query(
        kVel, "SELECT * FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL = 900 ORDER BY NUM_ITEM");
    ASSERT_EQ(c170.size(), 3);
    EXPECT_EQ(c170.integer(0, "nAEF"), kOpenPeriod);
    EXPECT_EQ(c170.text(0, "IND_APUR"), "1");
    EXPECT_EQ(c170.text(0, "COD_ITEM"), "P-001");
    // The apostrophe must arrive as a single character, so this also covers the quoting of item
    // texts on their way from one table to the other.
    EXPECT_EQ(c170.text(0, "DESCR_COMPL"), "D'ÁGUA");
    EXPECT_EQ(amount(c170, 0, "VL_ITEM"), D("100"));
    EXPECT_EQ(amount(c170, 1, "VL_DESC"), D("1.5"));
    // CODPROD 99 has no product row. The item must still get its C170 row, just without a code.
    EXPECT_TRUE(c170.isNull(2, "COD_ITEM"));
    EXPECT_EQ(c170.text(2, "CFOP"), "5102");
    EXPECT_EQ(c170.text(2, "CST_ICMS"), "40");
    EXPECT_EQ(c170.integer(0, "COD_NAT"), 3);

    const db::RecordSet c190 = testDb().query(
        kVel, "SELECT * FROM fiscal_arqsf_relnota_spedf_c190 WHERE NR_FISCAL = 900 ORDER BY CST_ICMS");
    // Items 1 and 2 share CST 00, CFOP 5102 and rate 18 and fall into one row of 180 + 90 = 270;
    // item 3 with CST 40 makes the second. With one row per CST, ordering by CST is enough here.
    ASSERT_EQ(c190.size(), 2);
    EXPECT_EQ(c190.text(0, "CST_ICMS"), "00");
    EXPECT_EQ(amount(c190, 0, "VL_ICMS"), D("270"));
    EXPECT_EQ(amount(c190, 0, "VL_OPR"), D("1500"));
    EXPECT_EQ(amount(c190, 0, "ALIQ_ICMS"), D("18"));
    EXPECT_EQ(c190.text(1, "CST_ICMS"), "40");
    EXPECT_EQ(amount(c190, 1, "VL_ICMS"), D("0"));
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota_spedf_c191"), 0);

    const db::RecordSet sum = testDb().query(
        kVel,
        "SELECT i.*, s.IDtFs, s.vTotContabil, s.vTotDEB_ICMS, s.vTotDEB_ICMS_OP, s.vTotDEB_IPI FROM "
        "fiscal_arqsf_imposto i JOIN fiscal_arqsf_imposto_saida s ON s.nLFI = i.nLFI WHERE i.NR_FISCAL = "
        "900");
    ASSERT_EQ(sum.size(), 1);
    EXPECT_EQ(sum.integer(0, "nLFI"), r.nLFI);
    EXPECT_EQ(sum.integer(0, "PSE"), 1246);
    // Neither period row holds this value (they have 999 and 806), so an SPS copied from the
    // period would fail here.
    EXPECT_EQ(sum.integer(0, "SPS"), 663);
    EXPECT_EQ(sum.integer(0, "PR_NFSe"), 0);
    EXPECT_EQ(sum.integer(0, "IDtFs"), 1);
    EXPECT_EQ(amount(sum, 0, "vTotContabil"), D("1700"));
    EXPECT_EQ(amount(sum, 0, "vTotDEB_ICMS"), D("270"));
    EXPECT_EQ(amount(sum, 0, "vTotDEB_IPI"), D("0"));
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_imposto_entrada"), 0);

    EXPECT_EQ(testDb().query(kVel, "SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 900").text(0, "CFOP"),
              "5102");
}

TEST_F(BookRunTest, CreditsAnEntryWithTheSuppliersRegime) {
    ScreenWriters w;
    const EscritaFiscalResult r = runEscritaFiscal(veldrano(), confvel(), entryInput(), w.steps(kEntry));
    ASSERT_EQ(r.outcome, RunOutcome::Written);
    EXPECT_EQ(r.labels.LBLcRT_Emit, "3");
    EXPECT_EQ(r.labels.LBLCFOP, "1102");
    const db::RecordSet lines =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 501 ORDER BY IDpRnf");
    ASSERT_EQ(lines.size(), 2);
    // The item itself holds 5102; the book line of the entry must show 1102 instead.
    EXPECT_EQ(lines.text(0, "CFOP_E"), "1102");
    EXPECT_EQ(amount(lines, 0, "vCRED_ICMS"), D("180"));
    EXPECT_EQ(amount(lines, 0, "vCRED_ICMS_OP"), D("180"));
    const db::RecordSet totals = testDb().query(
        kVel,
        "SELECT e.* FROM fiscal_arqsf_imposto i JOIN fiscal_arqsf_imposto_entrada e ON e.nLFI = i.nLFI "
        "WHERE i.NR_FISCAL = 501");
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals.integer(0, "IDtFE"), 3);
    // 180 + 18 from the two items; the booked total below is likewise 1000 + 100.
    EXPECT_EQ(amount(totals, 0, "vTotCRED_ICMS"), D("198"));
    EXPECT_EQ(amount(totals, 0, "vTotContabil"), D("1100"));
}

TEST_F(BookRunTest, ASecondRunLeavesTheSameRowsWithANewSummary) {
    ScreenWriters w;
    const EscritaFiscalResult first =
        runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    const QString before = snapshot(kOwnExit);
    const EscritaFiscalResult second =
        runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    EXPECT_EQ(snapshot(kOwnExit), before);
    // The snapshot leaves nLFI out, so the new key is checked here. Together with the counts below
    // it shows that the second run replaced the first summary and did not add to it.
    EXPECT_NE(second.nLFI, first.nLFI);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_imposto WHERE NR_FISCAL = 900"), 1);
    // Counts the whole table on purpose: a totals row whose summary is gone has nothing to join to
    // and would not appear in the snapshot.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_imposto_saida"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_spedf_c100 WHERE NR_FISCAL = 900"), 1);
}

TEST_F(BookRunTest, AFailureMidRunLeavesTheDocumentsRowsAsTheyWere) {
    ScreenWriters w;
    const EscritaFiscalResult first =
        runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    const QString before = snapshot(kOwnExit);
    // The next run would book other amounts, and the server refuses its summary.
    testDb().exec(kVel, "UPDATE fiscal_arqlf_relnota SET vICMS = 999 WHERE IDpRnf = 1");
    // Has to come after the first run, whose summary it would refuse as well. Since item 1 now
    // carries 999 instead of 180, lines or C100 amounts left over from the failed run would differ
    // from the snapshot; with unchanged amounts they would look the same.
    testDb().exec(kVel,
                  "CREATE TRIGGER t_fail_summary BEFORE INSERT ON fiscal_arqsf_imposto FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'summary refused'");
    try {
        runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
        // FAIL() returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "the run went on past the refused summary";
    } catch (const StepError& e) {
        EXPECT_STREQ(e.locationCode(), "T-0756-00058");
        EXPECT_STREQ(e.routine(), "GRAVAR_FISCAL_ARQSF_IMPOSTO");
    }
    EXPECT_EQ(snapshot(kOwnExit), before);
    // The old summary must have come back with its own key, not as a new row with equal contents;
    // the snapshot cannot tell these apart.
    EXPECT_EQ(testDb().query(kVel, "SELECT nLFI FROM fiscal_arqsf_imposto").integer(0, "nLFI"), first.nLFI);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf WHERE NR_FISCAL = 900"), 1);  // the first run's
    // The connection is usable again, outside any transaction.
    testDb().exec(kVel, "DROP TRIGGER t_fail_summary");
    EXPECT_EQ(runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit)).outcome,
              RunOutcome::Written);
    // 999 from the changed item 1 plus 90 from item 2: the repeated run books the new amounts that
    // the refused one could not keep.
    EXPECT_EQ(amount(testDb().query(kVel, "SELECT VL_ICMS FROM fiscal_arqsf_spedf_c100"), 0, "VL_ICMS"),
              D("1089"));
}

TEST_F(BookRunTest, RefusesBeforeWritingWithoutAPeriodOrALiveDocument) {
    ScreenWriters w;
    // Gives the document books to lose. A refusal that came after the old rows were deleted would
    // then show in the snapshot, which it could not do with empty tables.
    runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    const QString before = snapshot(kOwnExit);
    // Resets the counters after the first run, so the zeros expected at the end concern the
    // refused runs alone.
    w = ScreenWriters{};

    EscritaFiscalInput noPeriod = ownExitInput();
    noPeriod.document.nAEF = std::nullopt;
    EXPECT_EQ(runEscritaFiscal(veldrano(), confvel(), noPeriod, w.steps(kOwnExit)).outcome,
              RunOutcome::NoPeriod);

    EscritaFiscalInput noNumber = ownExitInput();
    noNumber.document.NR_FISCAL = std::nullopt;
    EXPECT_EQ(runEscritaFiscal(veldrano(), confvel(), noNumber, w.steps(kOwnExit)).outcome,
              RunOutcome::NoDocument);

    // With no row left in state 'E', the number is still given but the answer is the same as for a
    // missing number.
    testDb().exec(kVel, "UPDATE FISCAL_ARQLF SET SIT_REG = 'C' WHERE NR_FISCAL = 900");
    EXPECT_EQ(runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit)).outcome,
              RunOutcome::NoDocument);
    testDb().exec(kVel, "UPDATE FISCAL_ARQLF SET SIT_REG = 'E' WHERE NR_FISCAL = 900");

    EXPECT_EQ(w.headerCalls, 0);
    EXPECT_EQ(w.fieldCalls, 0);
    EXPECT_EQ(snapshot(kOwnExit), before);
}

TEST_F(BookRunTest, ModelsOutsideTheRecordsOnlyLoseTheirOldRecords) {
    ScreenWriters w;
    runEscritaFiscal(veldrano(), confvel(), ownExitInput(), w.steps(kOwnExit));
    // The model is changed in the stored row and in the input alike, so both agree on 57 whichever
    // one the run consults.
    testDb().exec(kVel, "UPDATE FISCAL_ARQLF SET IDmDF = 57 WHERE NR_FISCAL = 900");
    EscritaFiscalInput in = ownExitInput();
    in.LBLIDmDF = "57";
    ASSERT_EQ(runEscritaFiscal(veldrano(), confvel(), in, w.steps(kOwnExit)).outcome, RunOutcome::Written);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 900"), 3);
    // The first run, under model 55, had filled these three tables. The second must clear them
    // without writing new rows, while the three book lines and the one summary are still there.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_spedf_c100"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota_spedf_c170"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota_spedf_c190"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_imposto"), 1);
}

}  // namespace
