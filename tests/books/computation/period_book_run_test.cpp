// The "Escrita Fiscal" of a period, chunk by chunk, against the real server: the rows it writes
// are those of the run of each document on its own, and a document that fails costs the others of
// its chunk nothing.
#include "books/computation/period_book_run.h"

#include <gtest/gtest.h>

#include <algorithm>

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

constexpr int kSimplesEntry = 502;  // from a Simples Nacional supplier
constexpr int kReducedEntry = 503;  // an item with a reduced base
constexpr int kCancelled = 504;     // no live row
constexpr int kEmptyExit = 505;     // no items
constexpr int kOtherExit = 506;     // an own exit of another kind, model 65

Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// The shared fixture and, beside it, the documents that give a period every kind of booking.
void loadPeriod() {
    loadBookFixture();
    auto& db = testDb();
    db.exec(
        kVel,
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, OFE, TLDF, nAEF, CNOP, CFOP, "
        "SIT_REG) VALUES "
        "(502, 1, 0, 55, 4, 78, NULL, 0, 12, 5, '1102', 'E'), "
        "(503, 1, 0, 1, 4, 77, NULL, 0, 12, 5, '1102', 'E'), "
        "(504, 0, 1, 55, 1, 10, 41, 1, 12, 3, '5102', 'C'), "
        "(505, 0, 1, 55, 1, 10, 41, 1, 12, 3, '5102', 'E'), "
        "(506, 0, 1, 65, 1, 10, 41, 1, 12, 3, '5102', 'E')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, CFOP, IDcstICMS, vProd, "
            "vBC_ICMS, pICMS, pRedBC_ICMS, pCredSN, vICMS, OP_IST, vBC_ISTRet, pIST, vISTRet, IDcstPIS, "
            "vBC_PIS, pPIS, vPis, qTrib, uTRIB, vUnTrib) VALUES "
            "(21, 502, 1, 1, '5102', 1, 800, 800, 18, NULL, 2.5, 144, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, 8, 'UN', 100), "
            "(22, 502, 2, 2, '5405', 3, 300, NULL, NULL, NULL, NULL, NULL, 'S', 300, 18, 54, NULL, NULL, "
            "NULL, NULL, 3, 'UN', 100), "
            "(31, 503, 1, 3, '5102', 1, 1000, 1000, 12, 33.3333, NULL, 80, NULL, NULL, NULL, NULL, 1, 1000, "
            "1.65, 16.5, 1, 'UN', 1000), "
            "(32, 503, 2, 1, '6102', 1, 500, 500, 12, NULL, NULL, 60, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, 1, 'UN', 500), "
            "(41, 504, 1, 1, '5102', 1, 100, 100, 18, NULL, NULL, 18, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, 1, 'UN', 100), "
            "(61, 506, 1, 2, '5102', 1, 70, 70, 18, NULL, NULL, 12.6, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, 1, 'UN', 70)");
    db.exec(kVel, "INSERT INTO SIS_RS_FORNECEDOR_FISCAL (cRS, cRT, SIT_REG) VALUES (78, 1, 'E')");
}

EscritaFiscalInput document(int nr) {
    EscritaFiscalInput in;
    BookDocument& d = in.document;
    d.NR_FISCAL = nr;
    d.nAEF = kOpenPeriod;
    const bool entry = nr == kEntry || nr == kSimplesEntry || nr == kReducedEntry;
    d.LBLIDF_EM = entry ? "1" : "0";
    d.IDtRS = entry ? 4 : 1;
    d.cRS = nr == kSimplesEntry ? 78 : entry ? 77 : 10;
    d.LBLTLDF = entry ? "0" : "1";
    d.LBLIDtRMERC = entry ? "7" : "";
    d.LBLTE = entry ? "1" : "";
    d.LBLOFE = entry ? "" : "41";
    d.LBLCFOP = entry ? "" : "5.102";
    if (nr == kSimplesEntry) d.pSN = D("3.95");
    in.LBLIDmDF = nr == kReducedEntry ? "1" : nr == kOtherExit ? "65" : "55";
    in.IDtOFE = entry ? Whole() : Whole(nr == kOtherExit ? 5 : 1);
    in.PSE = 1246;
    in.totals.vTotNF = D("1700.00");
    in.totals.vTotPROD = D("1700.0000");
    in.totals.vTotDESC = nr == kEntry ? Amount() : Amount(D("1.50"));
    in.CUS = 7;
    in.cRSS = 1;
    in.workingDate = QDate(2026, 12, 15);
    return in;
}

// Every document of the period, a number repeated, one without a number, one without a period.
std::vector<EscritaFiscalInput> period() {
    std::vector<EscritaFiscalInput> docs;
    for (int nr : {kOwnExit, kEntry, kSimplesEntry, kReducedEntry, kCancelled, kEmptyExit, kOtherExit})
        docs.push_back(document(nr));
    docs.push_back(document(kEntry));
    EscritaFiscalInput noNumber = document(kOwnExit);
    noNumber.document.NR_FISCAL = std::nullopt;
    docs.push_back(noNumber);
    EscritaFiscalInput noPeriod = document(kEmptyExit);
    noPeriod.document.nAEF = std::nullopt;
    docs.push_back(noPeriod);
    return docs;
}

// The screen's writers, for one document and for a chunk; both write the same rows.
EscritaFiscalSteps singleWriters(const EscritaFiscalInput& in) {
    const qint64 nr = in.document.NR_FISCAL.value_or(0);  // a run without a number writes nothing
    EscritaFiscalSteps s;
    s.writeBookHeader = [nr](db::Connection& c) {
        c.execute("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES (?, 1, 'E')", {nr});
    };
    s.writeBookFields = [nr](db::Connection& c, const BookLabels& l) {
        c.execute("UPDATE FISCAL_ARQLF SET CFOP = ?, nAEF = ? WHERE NR_FISCAL = ? AND SIT_REG = 'E'",
                  {REMOVER_PONTUACAO(l.LBLCFOP), kOpenPeriod, nr});
    };
    return s;
}

PeriodEscritaFiscalSteps chunkWriters() {
    PeriodEscritaFiscalSteps s;
    s.writeBookHeaders = [](db::Connection& c, const std::vector<const EscritaFiscalInput*>& docs) {
        db::Params rows;
        for (const EscritaFiscalInput* d : docs) rows.insert(rows.end(), {*d->document.NR_FISCAL, 1, "E"});
        c.insertRows("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES", 3, rows);
    };
    s.writeBookFields = [](db::Connection& c, const std::vector<ChunkDocument>& docs) {
        QString cases;
        db::Params params;
        QStringList marks;
        for (const ChunkDocument& d : docs) {
            cases += " WHEN ? THEN ?";
            params.insert(params.end(), {*d.input->document.NR_FISCAL, REMOVER_PONTUACAO(d.labels.LBLCFOP)});
        }
        params.emplace_back(qint64(kOpenPeriod));
        for (const ChunkDocument& d : docs) {
            params.emplace_back(*d.input->document.NR_FISCAL);
            marks << "?";
        }
        c.execute("UPDATE FISCAL_ARQLF SET CFOP = CASE NR_FISCAL" + cases +
                      " END, nAEF = ? WHERE NR_FISCAL IN (" + marks.join(',') + ") AND SIT_REG = 'E'",
                  params);
    };
    s.single = singleWriters;
    return s;
}

// The rows of every table the run writes, keys aside, each table's rows sorted; the totals carry
// their summary's document in place of its key.
QString snapshot() {
    const QStringList tables = {"fiscal_arqsf",
                                "fiscal_arqsf_relnota",
                                "fiscal_arqsf_spedf_c100",
                                "fiscal_arqsf_relnota_spedf_c170",
                                "fiscal_arqsf_relnota_spedf_c190",
                                "fiscal_arqsf_relnota_spedf_c191",
                                "fiscal_arqsf_imposto",
                                "fiscal_arqsf_imposto_entrada",
                                "fiscal_arqsf_imposto_saida",
                                "FISCAL_ARQLF"};
    QString out;
    for (const QString& table : tables) {
        const db::RecordSet keys = testDb().query(
            kVel,
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
            "LOWER(TABLE_NAME) = LOWER(?) AND EXTRA LIKE '%auto_increment%'",
            {table});
        QStringList skip = {"nLFI"};
        for (int r = 0; r < keys.size(); ++r) skip << keys.text(r, "COLUMN_NAME");
        const bool totals = table.startsWith("fiscal_arqsf_imposto_");
        const db::RecordSet rs =
            testDb().query(kVel, totals ? "SELECT s.NR_FISCAL AS SUMMARY_OF, t.* FROM " + table +
                                              " t JOIN fiscal_arqsf_imposto s ON s.nLFI = t.nLFI"
                                        : "SELECT * FROM " + table);
        QStringList rows;
        for (int r = 0; r < rs.size(); ++r) {
            QString row;
            for (int c = 0; c < rs.columns().size(); ++c)
                if (!skip.contains(rs.columns()[c], Qt::CaseInsensitive))
                    row += rs.columns()[c] + "=" + rs.field(r, c).value_or("<null>") + "|";
            rows << row;
        }
        rows.sort();
        out += table + "\n" + rows.join("\n") + "\n";
    }
    return out;
}

qint64 count(const QString& sql) {
    return testDb().query(kVel, sql).integer(0, "n");
}

class PeriodBookRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadPeriod();
        setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12)); });
    }
    void TearDown() override {
        testDb().exec(kVel, "DROP TRIGGER IF EXISTS t_fail_line");
        setClock({});
    }

    // The period booked document after document on its own; answers what each run answered.
    std::vector<EscritaFiscalResult> oneByOne(const std::vector<EscritaFiscalInput>& docs) {
        std::vector<EscritaFiscalResult> out;
        for (const EscritaFiscalInput& d : docs)
            out.push_back(runEscritaFiscal(veldrano(), confvel(), d,
                                           d.document.NR_FISCAL ? singleWriters(d) : EscritaFiscalSteps{}));
        return out;
    }
};

TEST_F(PeriodBookRunTest, WritesTheRowsOfTheOneByOneRun) {
    const std::vector<EscritaFiscalInput> docs = period();
    const std::vector<EscritaFiscalResult> expected = oneByOne(docs);
    const QString rows = snapshot();
    // The fixture books what it is meant to: the reduced base and the supplier's Simples credit.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 503"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 504"), 0);
    EXPECT_EQ(expected[2].labels.LBLcRT_Emit, "1");

    for (int chunk : {2, 3, kBookChunkDocuments}) {
        SCOPED_TRACE(chunk);
        loadPeriod();
        PeriodEscritaFiscalInput in;
        in.documents = docs;
        in.chunkDocuments = chunk;
        const PeriodEscritaFiscalResult r = runPeriodEscritaFiscal(veldrano(), confvel(), in, chunkWriters());
        EXPECT_EQ(r.chunksRunAgain, 0);
        EXPECT_EQ(snapshot(), rows);
        ASSERT_EQ(r.documents.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const EscritaFiscalResult& e = expected[i];
            const EscritaFiscalResult& g = r.documents[i];
            EXPECT_EQ(g.outcome, e.outcome);
            EXPECT_EQ(g.labels.LBLCFOP, e.labels.LBLCFOP);
            EXPECT_EQ(g.labels.LBLcRT_Emit, e.labels.LBLcRT_Emit);
            EXPECT_EQ(g.labels.LBLIDtRMERC, e.labels.LBLIDtRMERC);
            EXPECT_EQ(g.labels.LBLTE, e.labels.LBLTE);
            EXPECT_EQ(g.labels.LBLOFE, e.labels.LBLOFE);
            EXPECT_EQ(g.bookLines, e.bookLines);
            EXPECT_EQ(g.c170Rows, e.c170Rows);
            EXPECT_EQ(g.c190Rows, e.c190Rows);
        }
        EXPECT_EQ(r.written, 7);  // the entry twice; neither the cancelled one nor the two refused
        // Each booked document's key is the summary it has now.
        for (std::size_t i = 0; i < docs.size(); ++i) {
            if (r.documents[i].outcome != RunOutcome::Written || i == 1) continue;  // 1: booked again later
            EXPECT_EQ(testDb()
                          .query(kVel, "SELECT nLFI FROM fiscal_arqsf_imposto WHERE NR_FISCAL = ?",
                                 {*docs[i].document.NR_FISCAL})
                          .integer(0, "nLFI"),
                      r.documents[i].nLFI);
        }
    }
}

TEST_F(PeriodBookRunTest, AFailingDocumentLeavesEveryOtherDocumentBooked) {
    // The expected rows: the period booked one by one without the document that will fail.
    std::vector<EscritaFiscalInput> others;
    for (const EscritaFiscalInput& d : period())
        if (d.document.NR_FISCAL != kOwnExit) others.push_back(d);
    oneByOne(others);
    const QString rows = snapshot();
    loadPeriod();

    // The server refuses the second book line of the own exit.
    testDb().exec(kVel,
                  "CREATE TRIGGER t_fail_line BEFORE INSERT ON fiscal_arqsf_relnota FOR EACH ROW "
                  "BEGIN IF NEW.NR_FISCAL = 900 AND NEW.IDpRnf = 2 THEN "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line refused'; END IF; END");
    PeriodEscritaFiscalInput in;
    in.documents = others;
    in.documents.insert(in.documents.begin() + 2, document(kOwnExit));  // in the middle of the first chunk
    in.chunkDocuments = 4;
    try {
        runPeriodEscritaFiscal(veldrano(), confvel(), in, chunkWriters());
        FAIL() << "the refused line did not end the run";
    } catch (const StepError& e) {
        EXPECT_STREQ(e.locationCode(), "T-0756-00049");
        EXPECT_STREQ(e.routine(), "GRAVAR_FISCAL_ARQSF_RELNOTA");
    }
    EXPECT_EQ(snapshot(), rows);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM fiscal_arqsf WHERE NR_FISCAL = 900"), 0);
    EXPECT_EQ(testDb().query(kVel, "SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 900").text(0, "CFOP"),
              "5102");
    // The connection is usable again, outside any transaction.
    testDb().exec(kVel, "DROP TRIGGER t_fail_line");
    EXPECT_EQ(runEscritaFiscal(veldrano(), confvel(), document(kOwnExit), singleWriters(document(kOwnExit)))
                  .outcome,
              RunOutcome::Written);
}

TEST_F(PeriodBookRunTest, AFaultOfEveryDocumentEndsTheRunAtItsFirstChunk) {
    const QString before = snapshot();
    // Every book line is refused: no document of the first chunk can be booked on its own either.
    testDb().exec(kVel,
                  "CREATE TRIGGER t_fail_line BEFORE INSERT ON fiscal_arqsf_relnota FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line refused'");
    PeriodEscritaFiscalInput in;
    in.documents = period();
    in.chunkDocuments = 3;
    try {
        runPeriodEscritaFiscal(veldrano(), confvel(), in, chunkWriters());
        FAIL() << "the refused lines did not end the run";
    } catch (const StepError& e) {
        EXPECT_STREQ(e.locationCode(), "T-0756-00049");
    }
    // The later chunks were not tried: the document without items, booked alone, has no books.
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
