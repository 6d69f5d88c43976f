// The fiscal document search's "&Pesquisar" over a year of 150,000 own NF-e (by default) against a
// real MariaDB server: unfiltered, one month of emission dates, and one head office with its
// branches. Each search is the screen's read of the documents' codes with the names of their
// look-ups and parties put in, read in full and put into the 15-column grid as
// CARREGAR_GRIDDF_DETALHE does. Prints rows per second against one plain read of the same
// FISCAL_ARQLF rows (no joins, no grid). The server then logs each search's reads with their own
// time (the sending of the rows included, the driver's reading and the grid left out) and the rows
// they examined: the bench fails when one examined more than a small multiple of the rows it
// returned for every table it names (a plan that reads a table again for every row), or when the
// search ran more reads than a few and one for every thousand rows (a look-up read row by row).
// The unfiltered search is also timed against its floor: the same rows already joined, read from one
// table of their own; the bench fails when they are not the search's rows.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench document_search_bench [documents]). The databases it creates from db/schema/
// are dropped when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/ui/flex_grid.h"
#include "documents/document_search_data.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
constexpr int kClients = 500;
constexpr int kHeadOffice = 10;
constexpr int kBranches = 20;

void load(db::Connection& c, int documents) {
    c.execute(QStringLiteral("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE')"));
    c.execute(
        QStringLiteral("INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, tpNF, finNFe) VALUES "
                       "('VENDA DE MERCADORIA', 5102, 1, 1)"));
    c.execute(
        QStringLiteral("INSERT INTO fiscalztr_sitdf (IDsitDF, SITUACAO) VALUES (0, '00-DOCUMENTO REGULAR')"));
    c.execute(QStringLiteral(
        "INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Normal')"));
    c.execute(
        QStringLiteral("INSERT INTO fiscalztr_nfe_finalidade (finNFe, NOME_FINNFe) VALUES (1, '1-Normal')"));
    c.execute(QStringLiteral(
        "INSERT INTO fiscalztr_nfe_iddest (idDest, DESTINO_OPERACAO) VALUES (1, '1-Interna')"));
    c.execute(QStringLiteral("INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (1, 'PRENOTA DE VENDA')"));
    c.execute(QStringLiteral(
        "INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES (10, 1, 'VENDA')"));
    db::Params clients;
    for (int p = 1; p <= kClients; ++p) {
        const bool branch = p > kHeadOffice && p <= kHeadOffice + kBranches;
        clients.insert(clients.end(), {p, 1, branch ? 4 : (p == kHeadOffice ? 3 : 1),
                                       branch || p == kHeadOffice ? db::Param(kHeadOffice) : db::Param(),
                                       QStringLiteral("CLIENTE %1 LTDA").arg(p)});
    }
    c.insertRows(QStringLiteral("INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL) VALUES"),
                 5, clients);

    db::Transaction t(c);
    db::Params docs, nfe;
    const QDate first(2026, 1, 1);
    for (int d = 1; d <= documents; ++d) {
        const int client = 1 + d % kClients;
        const bool group = client >= kHeadOffice && client <= kHeadOffice + kBranches;
        const QDate day = first.addDays(d % 365);
        docs.insert(docs.end(),
                    {d, 0, 1, 55, 1, client, group ? db::Param(kHeadOffice) : db::Param(), 300, day, day, 10,
                     0, 5102, 1, 1, 1, 1, db::Param::decimal(QStringLiteral("1234.50")),
                     db::Param::decimal(QStringLiteral("1500.75"))});
        nfe.insert(nfe.end(), {d, 100000 + d, day, day, d});
    }
    c.insertRows(
        QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, CMZ, SPS, "
                       "DT_EM, DT_NFE, OFE, IDsitdf, CNOP, FinNFe, tpEmis, idDest, PRNF, vTotProd, vTotNF) "
                       "VALUES"),
        19, docs);
    c.insertRows(QStringLiteral(
                     "INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES"),
                 5, nfe);
    t.commit();
    c.execute(QStringLiteral("ANALYZE TABLE FISCAL_ARQLF, fiscal_arqlf_nfe_proprio, sis_rs_cliente"));
}

qint64 queryMs = 0;  // the statement's share of the last search

// The search and the grid filled from it, as the screen does; answers the rows and the milliseconds.
std::pair<int, qint64> search(db::Connection& c, const SearchFilters& f) {
    FlexGrid grid;
    grid.setCols(15);
    grid.setRows(1);
    grid.setFixedRows(1);
    QElapsedTimer timer;
    timer.start();
    const db::RecordSet rs = searchDocuments(c, f);
    queryMs = timer.elapsed();
    grid.loadRows(searchGridRows(rs, true));
    QApplication::processEvents();
    return {rs.size(), timer.elapsed()};
}

qint64 selectsRun(db::Connection& c) {
    return c.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_select'"))
        .integer(0, QStringLiteral("Value"));
}

// The search once more with the server's log on: its reads' time on the server and the rows they
// examined for the rows they returned, checked; and the count of its reads, which the log does not
// show for reads of few rows: the documents', the look-ups', and the parties' by batches of keys,
// never one for every row.
bool planHeld(db::Connection& c, const SearchFilters& f, const char* what) {
    std::vector<bench::LoggedRead> reads;
    qint64 selects = 0;
    int rows = 0;
    {
        bench::ReadLog log(c);
        const qint64 before = selectsRun(c);
        rows = searchDocuments(c, f).size();
        selects = selectsRun(c) - before;
        reads = log.take();
    }
    const qint64 allowed = 4 + rows / 1000;
    std::printf("   %s %s: %lld reads for %d rows (allowed %lld)\n", selects > allowed ? ">" : " ", what,
                static_cast<long long>(selects), rows, static_cast<long long>(allowed));
    return bench::readsHeld(what, reads) && selects <= allowed;
}

std::pair<int, qint64> plainRead(db::Connection& c, const QString& where, const db::Params& params) {
    QElapsedTimer timer;
    timer.start();
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT NR_FISCAL, DT_EM, CRS, vTotProd, vTotNF FROM FISCAL_ARQLF WHERE ") + where,
        params);
    return {rs.size(), timer.elapsed()};
}

void report(const char* what, std::pair<int, qint64> s, std::pair<int, qint64> plain) {
    const double rate = s.first * 1000.0 / std::max<qint64>(s.second, 1);
    const double plainRate = plain.first * 1000.0 / std::max<qint64>(plain.second, 1);
    std::printf(
        "  %s: %d rows in %lld ms (statement %lld ms), %.0f rows/s; plain read of its %d documents %lld ms, "
        "%.0f rows/s (%.1fx)\n",
        what, s.first, static_cast<long long>(s.second), static_cast<long long>(queryMs), rate, plain.first,
        static_cast<long long>(plain.second), plainRate, rate > 0 ? plainRate / rate : 0.0);
}

// The floor of the unfiltered search: its rows with their fifteen columns already joined, in the
// search's order, in one table of their own, read through the same driver, rendered and put into the
// grid as the search's are. No statement of the search's can read fewer rows or columns than this;
// the search's own rows must be the same, cell for cell, or the floor measures something else.
bool searchFloor(db::Connection& c, const SearchFilters& f, const QString& where, qint64 searchMs,
                 qint64 plainMs) {
    bench::keepJoinedRows(
        c, QStringLiteral("bench_search_rows"),
        QStringLiteral(
            "a.NR_FISCAL, a.DT_EM, t.TIPO_RS, r.RAZAO_SOCIAL, n.NR_DF, n.DT_DF, o.NATUREZA_OPERACAO, "
            "a.vTotProd, a.vTotNF, p.NOME_PRENOTA, e.OPERACAO_ESPECIFICA, d.DESTINO_OPERACAO, s.SITUACAO, "
            "fi.NOME_FINNFe, m.TIPODE_EMISSAONFe FROM (SELECT * FROM FISCAL_ARQLF WHERE %1) a "
            "LEFT JOIN fiscal_arqlf_nfe_proprio n ON n.NR_FISCAL = a.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_nfe_proprio_chave k ON k.IDdDFe = n.IDdDFe "
            "LEFT JOIN SIS_RS_IDTIPO t ON t.IDtRS = a.IDtRS "
            "LEFT JOIN sis_rs_cliente r ON r.CRS = a.CRS AND a.IDtRS = 1 "
            "LEFT JOIN fiscalztr_natoperacao o ON o.CNOP = a.CNOP "
            "LEFT JOIN ztr_prenota p ON p.PRNF = a.PRNF LEFT JOIN fiscalztr_ofe e ON e.OFE = a.OFE "
            "LEFT JOIN fiscalztr_nfe_iddest d ON d.idDest = a.idDest "
            "LEFT JOIN fiscalztr_sitdf s ON s.IDsitDF = a.IDsitdf "
            "LEFT JOIN fiscalztr_nfe_finalidade fi ON fi.finNFe = a.FinNFe "
            "LEFT JOIN fiscalztr_nfe_tpemis m ON m.tpEmis = a.tpEmis ORDER BY n.NR_DF, a.NR_FISCAL")
            .arg(where));
    const QString read = QStringLiteral(
        "SELECT NR_FISCAL, DT_EM, TIPO_RS, RAZAO_SOCIAL, NR_DF, DT_DF, NATUREZA_OPERACAO, vTotProd, vTotNF, "
        "NOME_PRENOTA, OPERACAO_ESPECIFICA, DESTINO_OPERACAO, SITUACAO, NOME_FINNFe, TIPODE_EMISSAONFe "
        "FROM bench_search_rows ORDER BY seq");
    c.query(read);  // warmed once
    const qint64 readMs = bench::timedMs([&] { c.query(read); });
    FlexGrid grid;
    grid.setCols(15);
    grid.setRows(1);
    grid.setFixedRows(1);
    const qint64 floorMs = bench::timedMs([&] {
        grid.loadRows(searchGridRows(c.query(read), true));
        QApplication::processEvents();
    });
    std::printf(
        "  unfiltered search's floor, its rows already joined in one table of their own: read %lld ms, "
        "read, rendered and put into the grid %lld ms (the search %.1fx it; it %.1fx the plain read)\n",
        static_cast<long long>(readMs), static_cast<long long>(floorMs),
        static_cast<double>(searchMs) / static_cast<double>(floorMs),
        static_cast<double>(floorMs) / static_cast<double>(std::max<qint64>(plainMs, 1)));
    const db::RecordSet mine = searchGridRows(searchDocuments(c, f), true);
    const db::RecordSet floor = searchGridRows(c.query(read), true);
    bool same = mine.size() == floor.size();
    for (int r = 0; same && r < mine.size(); ++r)
        for (int col = 0; same && col < mine.columns().size(); ++col)
            same = std::string_view(mine.bytes(r, col).data(), std::size_t(mine.bytes(r, col).size())) ==
                   std::string_view(floor.bytes(r, col).data(), std::size_t(floor.bytes(r, col).size()));
    if (!same) std::printf("  the floor's rows are not the search's: the floor measures something else\n");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 150000;
    auto& t = test::testDb();
    db::Connection c(db::ConnectionSettings{t.server(), t.databaseName(kVel), t.user(), t.password()});
    QElapsedTimer loading;
    loading.start();
    load(c, documents);
    std::printf("document_search_bench: %d documents over a year (loaded in %lld ms)\n", documents,
                static_cast<long long>(loading.elapsed()));

    SearchFilters all;  // the screen's defaults: own NF-e, exit, emission type 1, by NF number
    all.issuer = 0;
    all.model = 55;
    all.tpNF = 1;
    all.tpEmis = 1;
    all.order = Order::NfNumber;
    search(c, all);  // the server's caches warmed once
    const QString own =
        QStringLiteral("SIT_REG = 'E' AND IDF_EM = 0 AND IDmDF = 55 AND tpNf = 1 AND tpEmis = 1");
    const std::pair<int, qint64> unfiltered = search(c, all);
    const std::pair<int, qint64> plain = plainRead(c, own + QStringLiteral(" ORDER BY NR_FISCAL"), {});
    report("unfiltered", unfiltered, plain);
    bool held = planHeld(c, all, "unfiltered");
    held = searchFloor(c, all, own, unfiltered.second, plain.second) && held;

    SearchFilters month = all;
    month.dateColumn = DateColumn::DT_EM;
    month.date.format = DateRule::Format::MonthYear;
    month.date.month = 6;
    month.date.year = 2026;
    report("\"Data Emissão\" MES/ANO 06/2026", search(c, month),
           plainRead(c, own + QStringLiteral(" AND DT_EM >= ? AND DT_EM < ? ORDER BY NR_FISCAL"),
                     {QDate(2026, 6, 1), QDate(2026, 7, 1)}));
    held = planHeld(c, month, "one month") && held;

    SearchFilters group = all;
    group.IDtRS = 1;
    group.CMZ = kHeadOffice;
    report("head office with its branches", search(c, group),
           plainRead(c, own + QStringLiteral(" AND CMZ = ? ORDER BY NR_FISCAL"), {kHeadOffice}));
    held = planHeld(c, group, "head office with its branches") && held;
    test::TestDatabases::dropIfCreated();
    if (!held) std::printf("a search's statement examined too many rows: a plan went wrong\n");
    return held ? 0 : 1;
}
