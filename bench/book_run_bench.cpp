// Computes the fiscal books ("Escrita Fiscal") of a whole period against a real MariaDB server,
// 10 items per document, half own exits, half supplier entries, in three ways measured in the same
// run on the same rows: document after document (the run of one document, as the screen's button
// runs it), chunk by chunk (the period's run), and the server's plain floor (every source row read
// with one statement per table, every output row written with multi-row inserts, one transaction
// per chunk's share). Prints documents per second and statements per document of each, the ratios
// to the floor, and whether both runs wrote the same rows. The floor and the period's run are
// measured by turns, three times each, and keep their quickest: a machine shared with other work
// slows one measure or the other by turns. Without an argument it measures periods
// of 1,000 and 10,000 documents; `book_run_bench N [M ...]` measures periods of N (M ...) documents.
//
// It needs the private test server and reads the same environment as the tests; from the
// repository root `scripts/bench book_run_bench [documents ...]` builds and runs it. By hand, with
// the build folder in $VELDRANO_BUILD (default ./build):
//
//   export VELDRANO_BUILD=${VELDRANO_BUILD:-$PWD/build}
//   scripts/build
//   env_file="$(scripts/dbserver start test)" && source "$env_file"
//   export VELDRANO_TEST_DB_PORT="$PORT" VELDRANO_TEST_DB_USER="$APP_USER"
//   export VELDRANO_TEST_DB_PASSWORD="$APP_PASSWORD" ODBCSYSINI
//   "$VELDRANO_BUILD/bench/book_run_bench" [documents ...]
//   scripts/dbserver stop test
//
// The databases it creates from db/schema/ are dropped when it ends. The screen's own writers of
// the book header and the book fields are stood in for by statements of the same count (per
// document for the run of one document, per chunk for the period's run).
//
// Every statement of the period's runs that examines 1,000 rows or more is read back from the
// server's slow log with the rows it examined; the bench fails when one examined more than a small
// multiple of the rows it returned or wrote for each table it names (a plan gone wrong).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "books/computation/book_run.h"
#include "books/computation/period_book_run.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::books;

namespace {

constexpr int kItemsPerDocument = 10;
constexpr int kPeriod = 12;
const QString kVel = QStringLiteral("VELDRANO");
const QString kConf = QStringLiteral("CONFVEL");
// The floor's rows per insert: the size that measured cheapest per row.
constexpr int kFloorRowsPerStatement = 100;
// Times the floor, and the period's run beside it, are measured.
constexpr int kTurns = 3;

void loadCompany(int documents) {
    auto& db = vel::test::testDb();
    db.exec(kConf, "INSERT INTO CONFVEL_FISCAL (cRSS, cRT, PSCM, cTF, SIT_REG) VALUES (1, 3, 'N', 6, 'E')");
    db.exec(kConf,
            "INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR, Cont_IPI, SIT_REG) VALUES (1, 1, "
            "'S', 'E')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, SPS, SIT_REG) VALUES (12, '2612', '0', 806, "
            "'E')");
    db.exec(kVel,
            "INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00'), (2, '40'), (3, '60')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_ipi (IDcstIPI, CST_IPI) VALUES (1, '50')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (1, '01')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (1, '01')");
    db.exec(kVel, "INSERT INTO SIS_RS_FORNECEDOR_FISCAL (cRS, cRT, SIT_REG) VALUES (77, 3, 'E')");

    db::Connection c(db::ConnectionSettings{db.server(), db.databaseName(kVel), db.user(), db.password()});
    db::Params products;
    for (int p = 1; p <= 500; ++p) {
        products.push_back(p);
        products.push_back(QStringLiteral("P-%1").arg(p, 4, 10, QLatin1Char('0')));
    }
    c.insertRows("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES", 2, products);

    db::Params docs;
    db::Params items;
    for (int d = 1; d <= documents; ++d) {
        const bool exit = d % 2 == 0;
        docs.insert(docs.end(), {d, exit ? 0 : 1, exit ? 1 : 0, 55, exit ? 1 : 4, exit ? 10 : 77,
                                 exit ? 1 : 0, kPeriod, 3, QStringLiteral("E")});
        for (int i = 1; i <= kItemsPerDocument; ++i) {
            const int cst = i % 5 == 0 ? 2 : 1;
            items.insert(items.end(), {d,         i,         (d * 7 + i) % 500 + 1,
                                       "5102",    cst,       "1000.00",
                                       "1000.00", "18.00",   "180.00",
                                       1,         "1000.00", "10.00",
                                       "100.00",  1,         "1000.00",
                                       "1.65",    "16.50",   1,
                                       "1000.00", "7.60",    "76.00",
                                       "10",      "UN",      "100.00"});
        }
    }
    c.insertRows(
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, TLDF, nAEF, CNOP, SIT_REG) "
        "VALUES",
        10, docs);
    c.insertRows(
        "INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, IDcstICMS, vProd, vBC_ICMS, "
        "pICMS, "
        "vICMS, IDcstIPI, vBC_IPI, pIPI, vIPI, IDcstPIS, vBC_PIS, pPIS, vPis, IDcstCOFINS, vBC_COFINS, "
        "pCOFINS, vCOFINS, qTrib, uTRIB, vUnTrib) VALUES",
        24, items);
}

EscritaFiscalInput input(int d) {
    const bool exit = d % 2 == 0;
    EscritaFiscalInput in;
    BookDocument& l = in.document;
    l.NR_FISCAL = d;
    l.nAEF = kPeriod;
    l.LBLIDF_EM = exit ? "0" : "1";
    l.IDtRS = exit ? 1 : 4;
    l.cRS = exit ? 10 : 77;
    l.LBLTLDF = exit ? "1" : "0";
    l.LBLIDtRMERC = exit ? "" : "7";
    l.LBLTE = exit ? "" : "1";
    in.LBLIDmDF = "55";
    in.IDtOFE = 1;
    in.PSE = 1246;
    in.totals.vTotNF = Decimal::parse(QStringLiteral("10000.00"));
    in.CUS = 1;
    in.cRSS = 1;
    in.workingDate = QDate(2026, 12, 15);
    return in;
}

// Stand-ins for GRAVAR_FISCAL_ARQSF (a look-up and a write) and GRAVAR_FISCAL_ARQLF (one update).
EscritaFiscalSteps screenWriters(int d) {
    EscritaFiscalSteps s;
    s.writeBookHeader = [d](db::Connection& c) {
        const db::RecordSet rs =
            c.query("SELECT IDARQSF FROM fiscal_arqsf WHERE NR_FISCAL = ? AND SIT_REG = 'E' LIMIT 1", {d});
        if (rs.empty())
            c.execute("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES (?, 1, 'E')", {d});
        else
            c.execute("UPDATE fiscal_arqsf SET IDtTLF = 1 WHERE IDARQSF = ?", {rs.integer(0, "IDARQSF")});
    };
    s.writeBookFields = [d](db::Connection& c, const BookLabels& l) {
        c.execute("UPDATE FISCAL_ARQLF SET CFOP = ?, SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'",
                  {l.LBLCFOP, d});
    };
    return s;
}

// The same stand-ins for a whole chunk: one look-up, one insert and one update of the headers,
// one update of the book fields.
PeriodEscritaFiscalSteps chunkWriters() {
    PeriodEscritaFiscalSteps s;
    s.writeBookHeaders = [](db::Connection& c, const std::vector<const EscritaFiscalInput*>& docs) {
        db::Params numbers;
        for (const EscritaFiscalInput* d : docs) numbers.emplace_back(*d->document.NR_FISCAL);
        const QString marks = QStringList(static_cast<qsizetype>(numbers.size()), "?").join(',');
        const db::RecordSet rs =
            c.query("SELECT IDARQSF, NR_FISCAL FROM fiscal_arqsf WHERE SIT_REG = 'E' AND NR_FISCAL IN (" +
                        marks + ")",
                    numbers);
        QSet<qint64> present;
        db::Params existing;
        for (int r = 0; r < rs.size(); ++r) {
            if (present.contains(rs.integer(r, "NR_FISCAL"))) continue;
            present.insert(rs.integer(r, "NR_FISCAL"));
            existing.emplace_back(rs.integer(r, "IDARQSF"));
        }
        db::Params fresh;
        for (const EscritaFiscalInput* d : docs)
            if (!present.contains(*d->document.NR_FISCAL))
                fresh.insert(fresh.end(), {*d->document.NR_FISCAL, 1, "E"});
        if (!fresh.empty())
            c.insertRows("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES", 3, fresh, 100000);
        if (!existing.empty())
            c.execute("UPDATE fiscal_arqsf SET IDtTLF = 1 WHERE IDARQSF IN (" +
                          QStringList(static_cast<qsizetype>(existing.size()), "?").join(',') + ")",
                      existing);
    };
    s.writeBookFields = [](db::Connection& c, const std::vector<ChunkDocument>& docs) {
        QString cases;
        db::Params params;
        for (const ChunkDocument& d : docs) {
            cases += " WHEN ? THEN ?";
            params.insert(params.end(), {*d.input->document.NR_FISCAL, d.labels.LBLCFOP});
        }
        for (const ChunkDocument& d : docs) params.emplace_back(*d.input->document.NR_FISCAL);
        c.execute("UPDATE FISCAL_ARQLF SET CFOP = CASE NR_FISCAL" + cases +
                      " END, SIT_REG = 'E' WHERE SIT_REG = 'E' AND NR_FISCAL IN (" +
                      QStringList(static_cast<qsizetype>(docs.size()), "?").join(',') + ")",
                  params);
    };
    s.single = [](const EscritaFiscalInput& in) {
        return screenWriters(static_cast<int>(*in.document.NR_FISCAL));
    };
    return s;
}

// The columns the run needs of each source table, which the floor reads.
const std::vector<std::pair<QString, QString>> kSourceReads = {
    {"FISCAL_ARQLF", "NR_FISCAL, IDmDF, TLDF, IDF_EM, CNOP, OFE, SIT_REG"},
    {"fiscal_arqlf_relnota",
     "NR_FISCAL, IDpRnf, ITEM, CODPROD, IDcstICMS, IDcstIPI, IDcstPIS, IDcstCOFINS, CFOP, vProd, pCredSN, "
     "vBC_ICMS, pICMS, pRedBC_ICMS, vICMS, OP_IST, vBC_ISTRet, pIST, vISTRet, vBC_IPI, pIPI, vIPI, cEnq, "
     "vUnid, qUnid, vBC_PIS, pPIS, vPIS, qBCProd_PIS, vBC_PISST, vPISST, vBC_COFINS, pCOFINS, vCOFINS, "
     "qBCProd_COFINS, vBC_COFINSST, vCOFINSST, vAbtNTrib, infAdProd, qTrib, uTrib, vUnTrib, vDesc"},
    {"SIS_PRODUTO", "CODPROD, CODIGO"},
    {"fiscalztr_cst_icms", "IDcstICMS, CST_ICMS"},
    {"fiscalztr_cst_ipi", "IDcstIPI, CST_IPI"},
    {"fiscalztr_cst_pis", "IDcstPIS, CST_PIS"},
    {"fiscalztr_cst_cofins", "IDcstCOFINS, CST_COFINS"},
    {"SIS_RS_FORNECEDOR_FISCAL", "cRS, cRT, SIT_REG"},
    {"fiscal_arqsf_aef", "nAEF, IND_APUR"}};

const QStringList kSourceTables = {"FISCAL_ARQLF",         "fiscal_arqlf_relnota",     "SIS_PRODUTO",
                                   "fiscalztr_cst_icms",   "fiscalztr_cst_ipi",        "fiscalztr_cst_pis",
                                   "fiscalztr_cst_cofins", "SIS_RS_FORNECEDOR_FISCAL", "fiscal_arqsf_aef"};
const QStringList kOutputTables = {"fiscal_arqsf",
                                   "fiscal_arqsf_relnota",
                                   "fiscal_arqsf_spedf_c100",
                                   "fiscal_arqsf_relnota_spedf_c170",
                                   "fiscal_arqsf_relnota_spedf_c190",
                                   "fiscal_arqsf_relnota_spedf_c191",
                                   "fiscal_arqsf_imposto",
                                   "fiscal_arqsf_imposto_entrada",
                                   "fiscal_arqsf_imposto_saida"};

void clearOutputs() {
    auto& db = vel::test::testDb();
    for (const QString& t : kOutputTables) db.exec(kVel, "TRUNCATE TABLE " + t);
    db.exec(kVel, "UPDATE FISCAL_ARQLF SET CFOP = NULL");
}

// A fingerprint of the rows a run wrote, keys and clock aside: per table, its row count and the
// sum of its rows' checksums, so two runs compare whatever the order of their rows.
QString fingerprint() {
    auto sumOf = [](const QString& from, const QStringList& columns) {
        QStringList parts;
        for (const QString& c : columns) parts << "COALESCE(" + c + ", '~')";
        const db::RecordSet rs =
            vel::test::testDb().query(kVel, "SELECT COUNT(*) AS n, COALESCE(SUM(CRC32(CONCAT_WS('|', " +
                                                parts.join(',') + "))), 0) AS h FROM " + from);
        return rs.text(0, "n") + "/" + rs.text(0, "h") + " ";
    };
    auto without = [](QStringList columns, const QStringList& drop, const QString& alias) {
        QStringList out;
        for (const QString& c : columns)
            if (!drop.contains(c)) out << alias + c;
        return out;
    };
    QString f;
    f += sumOf("fiscal_arqsf", {"NR_FISCAL", "IDtTLF", "SIT_REG"});
    f += sumOf("fiscal_arqsf_relnota", bookLineColumns());
    f += sumOf("fiscal_arqsf_spedf_c100", without(c100Columns(), {"HR_EM"}, ""));
    f += sumOf("fiscal_arqsf_relnota_spedf_c170", c170Columns());
    f += sumOf("fiscal_arqsf_relnota_spedf_c190", c190Columns());
    f += sumOf("fiscal_arqsf_relnota_spedf_c191", c191Columns());
    f += sumOf("fiscal_arqsf_imposto",
               {"nAEF", "NR_FISCAL", "PR_NFSe", "PSE", "CUS", "DT_EM", "SPS", "SIT_REG"});
    f += sumOf("fiscal_arqsf_imposto_entrada t JOIN fiscal_arqsf_imposto i ON i.nLFI = t.nLFI",
               QStringList{"i.NR_FISCAL"} + without(entryTotalsColumns(), {"nLFI"}, "t."));
    f += sumOf("fiscal_arqsf_imposto_saida t JOIN fiscal_arqsf_imposto i ON i.nLFI = t.nLFI",
               QStringList{"i.NR_FISCAL"} + without(exitTotalsColumns(), {"nLFI"}, "t."));
    f += sumOf("FISCAL_ARQLF", {"NR_FISCAL", "CFOP"});
    return f;
}

using Measure = bench::PeriodMeasure;

Measure oneByOne(int documents) {
    const qint64 before = bench::statementsSent(kVel);
    QElapsedTimer clock;
    clock.start();
    for (int d = 1; d <= documents; ++d) {
        const EscritaFiscalResult r =
            runEscritaFiscal(db::CONECTAR_BANCODADOS(kVel).connection(),
                             db::CONECTAR_BANCODADOS(kConf).connection(), input(d), screenWriters(d));
        if (r.outcome != RunOutcome::Written || r.bookLines != kItemsPerDocument)
            throw std::runtime_error("a document was not written");
    }
    Measure m;
    m.seconds = clock.elapsed() / 1000.0;
    m.statementsPerDocument = double(bench::statementsSent(kVel) - before - 1) / documents;
    return m;
}

Measure chunked(int documents, int chunk) {
    PeriodEscritaFiscalInput in;
    in.chunkDocuments = chunk;
    in.documents.reserve(static_cast<std::size_t>(documents));
    for (int d = 1; d <= documents; ++d) in.documents.push_back(input(d));
    const qint64 before = bench::statementsSent(kVel);
    QElapsedTimer clock;
    clock.start();
    const PeriodEscritaFiscalResult r =
        runPeriodEscritaFiscal(db::CONECTAR_BANCODADOS(kVel).connection(),
                               db::CONECTAR_BANCODADOS(kConf).connection(), in, chunkWriters());
    Measure m;
    m.seconds = clock.elapsed() / 1000.0;
    m.statementsPerDocument = double(bench::statementsSent(kVel) - before - 1) / documents;
    if (r.written != documents || r.chunksRunAgain != 0) throw std::runtime_error("a chunk was not written");
    return m;
}

// The rows the runs wrote, kept in copies beside the tables (through the harness's own session,
// so the run's connection counts none of it) for the floor to write again.
void keepOutputs() {
    auto& db = vel::test::testDb();
    for (const QString& t : kOutputTables) {
        db.exec(kVel, "DROP TABLE IF EXISTS kept_" + t);
        db.exec(kVel, "CREATE TABLE kept_" + t + " AS SELECT * FROM " + t);
    }
    db.exec(kVel, "DROP TABLE IF EXISTS kept_cfop");
    db.exec(kVel, "CREATE TABLE kept_cfop AS SELECT NR_FISCAL, CFOP FROM FISCAL_ARQLF");
}

// A kept value bound as the run binds it: a whole number as a number, an exact decimal as one.
db::Param typed(const std::optional<QString>& v) {
    static const QRegularExpression whole(QStringLiteral("^-?(0|[1-9][0-9]{0,17})$"));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (!v) return db::Param();
    if (whole.match(*v).hasMatch()) return db::Param(v->toLongLong());
    if (decimal.match(*v).hasMatch()) return db::Param::decimal(*v);
    return db::Param(*v);
}

// The share `s` of `shares` of a kept table, read through the harness's session.
db::RecordSet keptShare(const QString& table, const QString& order, int s, int shares, QStringList& columns) {
    auto& db = vel::test::testDb();
    const qint64 rows = db.query(kVel, "SELECT COUNT(*) AS n FROM kept_" + table).integer(0, "n");
    const qint64 from = rows * s / shares;
    const qint64 to = rows * (s + 1) / shares;
    const db::RecordSet rs =
        db.query(kVel, "SELECT * FROM kept_" + table + " ORDER BY " + order + " LIMIT " +
                           QString::number(to - from) + " OFFSET " + QString::number(from));
    columns = rs.columns();
    return rs;
}

// The floor: every source row of the period read with one statement per table, then the same
// output rows written with multi-row inserts and the book fields with one update per share, one
// transaction for each chunk's share of every table. Only the run's own connection is timed.
Measure floorOf(int documents, int chunk) {
    db::Connection& c = db::CONECTAR_BANCODADOS(kVel).connection();
    db::Connection& conf = db::CONECTAR_BANCODADOS(kConf).connection();
    const qint64 before = bench::statementsSent(kVel);
    QElapsedTimer clock;
    qint64 ms = 0;
    clock.start();
    qint64 read = 0;
    read += conf.query("SELECT CRT, cTF, PSCM FROM confvel_fiscal").size();
    read += conf.query("SELECT Cont_IPI FROM confvel_fiscal_escrita_fiscal").size();
    for (const auto& [table, columns] : kSourceReads)
        read += c.query("SELECT " + columns + " FROM " + table).size();
    ms += clock.elapsed();
    const int shares = (documents + chunk - 1) / chunk;
    for (int s = 0; s < shares; ++s) {
        // This share's rows, read outside the measure.
        std::vector<std::pair<QString, std::pair<QStringList, db::Params>>> writes;
        for (const QString& t : kOutputTables) {
            QStringList columns;
            const db::RecordSet rs = keptShare(t, "1", s, shares, columns);
            db::Params values;
            for (int r = 0; r < rs.size(); ++r)
                for (int k = 0; k < columns.size(); ++k) values.push_back(typed(rs.field(r, k)));
            writes.push_back({t, {columns, std::move(values)}});
        }
        QStringList cfopColumns;
        const db::RecordSet cfops = keptShare("cfop", "NR_FISCAL", s, shares, cfopColumns);
        QString cases;
        db::Params params;
        db::Params numbers;
        for (int r = 0; r < cfops.size(); ++r) {
            cases += " WHEN ? THEN ?";
            params.insert(params.end(), {cfops.integer(r, "NR_FISCAL"), db::Param(cfops.field(r, "CFOP"))});
            numbers.emplace_back(cfops.integer(r, "NR_FISCAL"));
        }
        params.insert(params.end(), numbers.begin(), numbers.end());

        clock.restart();
        db::Transaction tx(c);
        for (const auto& [table, w] : writes) {
            const auto& [columns, values] = w;
            if (values.empty()) continue;
            c.insertRows("INSERT INTO " + table + " (" + columns.join(',') + ") VALUES",
                         static_cast<int>(columns.size()), values, kFloorRowsPerStatement);
        }
        if (!numbers.empty())
            c.execute("UPDATE FISCAL_ARQLF SET CFOP = CASE NR_FISCAL" + cases +
                          " END WHERE SIT_REG = 'E' AND NR_FISCAL IN (" +
                          QStringList(static_cast<qsizetype>(numbers.size()), "?").join(',') + ")",
                      params);
        tx.commit();
        ms += clock.elapsed();
    }
    Measure m;
    m.seconds = ms / 1000.0;
    m.statementsPerDocument = double(bench::statementsSent(kVel) - before - 1) / documents;
    if (read == 0) throw std::runtime_error("the floor read nothing");
    return m;
}

bool measurePeriod(int documents) {
    auto& db = vel::test::testDb();
    for (const QString& t : kSourceTables) db.exec(kVel, "TRUNCATE TABLE " + t);
    db.exec(kConf, "TRUNCATE TABLE CONFVEL_FISCAL");
    db.exec(kConf, "TRUNCATE TABLE confvel_fiscal_escrita_fiscal");
    clearOutputs();
    QElapsedTimer load;
    load.start();
    loadCompany(documents);
    std::printf("period of %d documents x %d items loaded in %.1f s\n", documents, kItemsPerDocument,
                load.elapsed() / 1000.0);

    const Measure single = oneByOne(documents);
    const QString expected = fingerprint();

    // The chunk size the period's run uses, then smaller and larger ones for the statements; each
    // run's statements against the rows they gave.
    std::vector<std::pair<int, Measure>> runs;
    std::vector<std::pair<int, std::vector<bench::LoggedRead>>> examined;
    bool same = true;
    {
        bench::ReadLog log(db::CONECTAR_BANCODADOS(kVel).connection());
        for (int chunk : {kBookChunkDocuments, 50, 1000}) {
            if (chunk > documents && chunk != kBookChunkDocuments) continue;
            clearOutputs();
            log.take();
            runs.emplace_back(chunk, chunked(documents, chunk));
            examined.emplace_back(chunk, bench::byKind(log.take()));
            same = same && fingerprint() == expected;
        }
    }
    keepOutputs();
    // The floor, then the period's run and the floor again by turns, so that both meet the load
    // of a shared machine alike: each keeps its quickest.
    Measure floor;
    for (int k = 0; k < kTurns; ++k) {
        if (k > 0) {
            clearOutputs();
            const Measure again = chunked(documents, kBookChunkDocuments);
            same = same && fingerprint() == expected;
            if (again.seconds < runs.front().second.seconds) runs.front().second = again;
        }
        clearOutputs();
        const Measure f = floorOf(documents, kBookChunkDocuments);
        same = same && fingerprint() == expected;
        if (k == 0 || f.seconds < floor.seconds) floor = f;
    }

    bench::reportAgainstFloor("one document at a time", documents, single, floor);
    for (const auto& [chunk, m] : runs) {
        const QString what = QStringLiteral("chunks of %1 documents").arg(chunk);
        bench::reportAgainstFloor(what.toUtf8().constData(), documents, m, floor);
    }
    bench::reportAgainstFloor("floor", documents, floor, floor);
    const Measure& main = runs.front().second;
    std::printf(
        "  chunks of %d: %.1f times as fast as one document at a time, %.2f times the floor (the quickest of "
        "%d "
        "turns each)\n",
        runs.front().first, single.seconds / std::max(main.seconds, 0.001),
        main.seconds / std::max(floor.seconds, 0.001), kTurns);
    std::printf("  the same rows from every path: %s\n", same ? "yes" : "NO");
    bool plansHeld = true;
    for (const auto& [chunk, kinds] : examined) {
        const QString what = QStringLiteral("chunks of %1 documents").arg(chunk);
        // A statement by a list of the chunk's keys may read whole a table the server holds small.
        plansHeld = bench::readsHeld(what.toUtf8().constData(), kinds,
                                     static_cast<qint64>(documents) * (1 + kItemsPerDocument)) &&
                    plansHeld;
    }
    if (!plansHeld)
        std::printf("  a statement examined too many rows for the rows it gave: a plan went wrong\n");
    return same && plansHeld;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    std::vector<int> sizes;
    for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
    if (sizes.empty()) sizes = {1000, 10000};
    for (int n : sizes)
        if (n < 100) {
            std::fprintf(stderr, "book_run_bench: at least 100 documents\n");
            return 2;
        }
    int rc = 0;
    try {
        for (int n : sizes)
            if (!measurePeriod(n)) rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "book_run_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
