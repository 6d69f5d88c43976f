// The rebuild of a period's stock movements ("Ajustar AEF" of step 1244) against a real MariaDB
// server: a period of 40,000 documents (or the sizes given), three items each over 500 products,
// half entries and half exits, the period open so that every item books its stock. The period's
// movements are written once, then rebuilt, the case of an installation. The rebuild is measured
// against its floor: in one transaction, the period's old rows deleted with one statement per table,
// the documents' items read with one statement, and the very rows the rebuild wrote written again
// with multi-row inserts. Prints seconds, statements per document and the ratio to the floor, the
// quickest of three turns each, whether the floor left the same rows, and the rebuild's peak
// memory: the growth of the process's resident set during it, the largest of the turns.
//
// It needs the private test server and reads the same environment as the tests; from the
// repository root `scripts/bench period_rebuild_bench [documents ...]` builds and runs it (see
// book_run_bench.cpp for the steps by hand). The databases it creates are dropped when it ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_support.h"
#include "books/computation/period_adjustment.h"
#include "common/db/database.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::books;

namespace {

constexpr int kItemsPerDocument = 3;
constexpr int kProducts = 500;
constexpr int kPeriod = 12;
constexpr int kTurns = 3;
const QString kVel = QStringLiteral("VELDRANO");

// The tables the rebuild writes, with the columns the floor writes again (keys and clock aside,
// the fingerprint's too).
const std::vector<std::pair<QString, QString>> kOutputs = {
    {"fiscal_arqsf_mvestq",
     "nMvEstq, MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, PARTICIPANTE, CUS, DT_EM, "
     "HR_EM, SIT_REG"},
    {"fiscal_arqsf_estoque_escriturado",
     "idpEstq, REG, COD_ITEM, QTD, IND_EST, COD_PART, CODPROD, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG"},
    {"fiscal_arqsf_estoque_escriturado_mvestq",
     "IDpEstq, nMvEstq, QTD_ENTROU, QTD_SAIU, SIT_REG, IND_LANC_ESTQ"},
    {"fiscal_arqsf_mvestq_arqpedido",
     "nMvEstq, IDpRNF, CODPROD, QTDE, IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG"},
};

void loadPeriod(int documents) {
    auto& db = vel::test::testDb();
    db.exec(kVel,
            "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, SPS, SIT_REG) VALUES (12, '2612', '0', 806, "
            "'E')");
    db::Connection& c = db::CONECTAR_BANCODADOS(kVel).connection();
    bench::insertRows(c, "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES", 2, kProducts, [](int p) {
        return db::Params{p + 1, QStringLiteral("P-%1").arg(p + 1, 4, 10, QLatin1Char('0'))};
    });
    bench::insertRows(
        c, "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, TLDF, nAEF, SIT_REG) VALUES", 7,
        documents, [](int d) {
            const bool exit = d % 2 == 1;
            return db::Params{d + 1, exit ? 0 : 1, exit ? 1 : 0, 55, exit ? 1 : 0, kPeriod, "E"};
        });
    bench::insertRows(c, "INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, qTrib) VALUES", 4,
                      documents * kItemsPerDocument, [](int r) {
                          const int d = r / kItemsPerDocument + 1;
                          const int i = r % kItemsPerDocument + 1;
                          return db::Params{d, i, (d * 7 + i * 131) % kProducts + 1,
                                            db::Param::decimal(QString::number(i * 2 + d % 5) + ".500")};
                      });
}

std::vector<PeriodListRow> listOf(int documents) {
    std::vector<PeriodListRow> rows(static_cast<std::size_t>(documents));
    for (int d = 1; d <= documents; ++d) {
        MovementInput& m = rows[static_cast<std::size_t>(d - 1)].document;
        const bool exit = d % 2 == 0;
        m.NR_FISCAL = d;
        m.NUM_DOC = 100000 + d;
        m.DT_DOC = QDate(2026, 12, 1 + d % 28);
        m.EMITENTE =
            exit ? QStringLiteral("CLIENTE %1").arg(d % 97) : QStringLiteral("FORNECEDOR %1").arg(d % 89);
        m.TLDF = exit ? 1 : 0;
        m.OFE = exit ? 41 : 0;
        m.IDtOFE = exit ? 1 : 10;
        m.cPART = exit ? QStringLiteral("C-%1").arg(d % 97) : QStringLiteral("F-%1").arg(d % 89);
    }
    return rows;
}

using Measure = bench::PeriodMeasure;

// A line "Name:   123 kB" of the process's status, in kB.
long statusKb(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string head = std::string(name) + ":";
    while (std::getline(status, line))
        if (line.rfind(head, 0) == 0) return std::atol(line.c_str() + head.size());
    return 0;
}

// The resident set now, after the heap gave back what it kept free, with the peak reset to it
// (Linux), so that what `peakGrowthKb` reads is what the work in between took at its most.
long startPeakWatch() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS");
}
long peakGrowthKb(long startKb) {
    return std::max(0L, statusKb("VmHWM") - startKb);
}
long peakKb = 0;  // the largest growth of a rebuild measured

Measure rebuild(const std::vector<PeriodListRow>& rows) {
    PeriodBatchInput in;
    in.step = 1244;
    in.nAEF = kPeriod;
    in.rows = &rows;
    in.marked.assign(rows.size(), true);
    in.CUS = 1;
    in.workingDate = QDate(2026, 12, 15);
    db::Connection& c = db::CONECTAR_BANCODADOS(kVel).connection();
    const qint64 before = bench::statementsSent(kVel);
    const long startKb = startPeakWatch();
    QElapsedTimer clock;
    clock.start();
    const PeriodBatchResult r = runPeriodAdjustment(c, in);
    Measure m;
    m.seconds = clock.elapsed() / 1000.0;
    peakKb = std::max(peakKb, peakGrowthKb(startKb));
    m.statementsPerDocument = double(bench::statementsSent(kVel) - before - 1) / double(rows.size());
    if (r.movementsWritten != static_cast<qint64>(rows.size()))
        throw std::runtime_error("the rebuild did not write every document's movement");
    return m;
}

// The rows of the outputs, keys and clock aside, as a count and a sum of checksums per table.
QString fingerprint() {
    QString f;
    for (const auto& [table, columns] : kOutputs) {
        QStringList parts;
        for (const QString& col : columns.split(", "))
            if (col != "nMvEstq" && col != "idpEstq" && col != "IDpEstq" && col != "HR_EM")
                parts << "COALESCE(" + col + ", '~')";
        const db::RecordSet rs =
            vel::test::testDb().query(kVel, "SELECT COUNT(*) AS n, COALESCE(SUM(CRC32(CONCAT_WS('|', " +
                                                parts.join(',') + "))), 0) AS h FROM " + table);
        f += rs.text(0, "n") + "/" + rs.text(0, "h") + " ";
    }
    return f;
}

// The floor: what the rebuild must do at the least, in one transaction on the run's connection.
Measure floorOf(int documents) {
    auto& db = vel::test::testDb();
    std::vector<std::pair<QString, db::Params>> writes;
    for (const auto& [table, columns] : kOutputs) {
        db.exec(kVel, "DROP TABLE IF EXISTS kept_" + table);
        db.exec(kVel, "CREATE TABLE kept_" + table + " AS SELECT " + columns + " FROM " + table);
        const db::RecordSet rs = db.query(kVel, "SELECT * FROM kept_" + table);
        db::Params values;
        for (int r = 0; r < rs.size(); ++r)
            for (int k = 0; k < rs.columns().size(); ++k) {
                const auto v = rs.field(r, k);
                values.push_back(v ? db::Param(*v) : db::Param());
            }
        writes.emplace_back(table, std::move(values));
    }
    db::Connection& c = db::CONECTAR_BANCODADOS(kVel).connection();
    const qint64 before = bench::statementsSent(kVel);
    QElapsedTimer clock;
    clock.start();
    {
        db::Transaction tx(c);
        c.execute(
            "DELETE l FROM fiscal_arqsf_estoque_escriturado_mvestq l JOIN fiscal_arqsf_mvestq m ON "
            "m.nMvEstq = l.nMvEstq WHERE m.nAEF = ?",
            {kPeriod});
        c.execute(
            "DELETE p FROM fiscal_arqsf_mvestq_arqpedido p JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = "
            "p.nMvEstq WHERE m.nAEF = ?",
            {kPeriod});
        c.execute("DELETE FROM fiscal_arqsf_estoque_escriturado");
        c.execute("DELETE FROM fiscal_arqsf_mvestq WHERE nAEF = ?", {kPeriod});
        const db::RecordSet items = c.query(
            "SELECT i.NR_FISCAL, i.IDpRNF, i.CODPROD, i.qTrib, p.CODIGO FROM fiscal_arqlf_relnota i LEFT "
            "JOIN "
            "SIS_PRODUTO p ON p.CODPROD = i.CODPROD ORDER BY i.NR_FISCAL, i.ITEM, i.IDpRNF");
        if (items.size() != documents * kItemsPerDocument)
            throw std::runtime_error("the floor read too little");
        for (std::size_t t = 0; t < kOutputs.size(); ++t) {
            const QString& columns = kOutputs[t].second;
            c.insertRows("INSERT INTO " + kOutputs[t].first + " (" + columns + ") VALUES",
                         static_cast<int>(columns.split(", ").size()), writes[t].second, 1000);
        }
        tx.commit();
    }
    Measure m;
    m.seconds = clock.elapsed() / 1000.0;
    m.statementsPerDocument = double(bench::statementsSent(kVel) - before - 1) / documents;
    return m;
}

bool measurePeriod(int documents) {
    auto& db = vel::test::testDb();
    db.truncate(kVel, {"SIS_PRODUTO", "FISCAL_ARQLF", "fiscal_arqlf_relnota", "fiscal_arqsf_aef",
                       "fiscal_arqsf_mvestq", "fiscal_arqsf_estoque_escriturado",
                       "fiscal_arqsf_estoque_escriturado_mvestq", "fiscal_arqsf_mvestq_arqpedido"});
    QElapsedTimer load;
    load.start();
    loadPeriod(documents);
    const std::vector<PeriodListRow> rows = listOf(documents);
    std::printf("period of %d documents x %d items loaded in %.1f s\n", documents, kItemsPerDocument,
                load.elapsed() / 1000.0);
    const Measure first = rebuild(rows);
    const QString expected = fingerprint();
    bench::reportAgainstFloor("first writing", documents, first, first);
    peakKb = 0;
    Measure best, floor;
    bool same = true;
    for (int k = 0; k < kTurns; ++k) {
        const Measure r = rebuild(rows);
        same = same && fingerprint() == expected;
        if (k == 0 || r.seconds < best.seconds) best = r;
        const Measure f = floorOf(documents);
        same = same && fingerprint() == expected;
        if (k == 0 || f.seconds < floor.seconds) floor = f;
    }
    bench::reportAgainstFloor("rebuild (step 1244)", documents, best, floor);
    bench::reportAgainstFloor("floor", documents, floor, floor);
    std::printf("  the rebuild: %.2f times its floor (the quickest of %d turns each)\n",
                best.seconds / std::max(floor.seconds, 0.001), kTurns);
    std::printf(
        "  the rebuild's peak memory: %.1f MB (growth of the resident set, the largest of %d turns)\n",
        peakKb / 1024.0, kTurns);
    std::printf("  the same rows from every rebuild and the floor: %s\n", same ? "yes" : "NO");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<int> sizes;
    for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
    if (sizes.empty()) sizes = {40000};
    int rc = 0;
    try {
        for (int n : sizes)
            if (n < 1 || !measurePeriod(n)) rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "period_rebuild_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
