// The item grid of the NF-e detail screens (139 columns, its tax and import joins) for one document
// of 5,000 items (by default), and the billing relation grid (27 columns from sixteen tables, seven
// of them look-ups joined in the program) for one fiscal billing of 20,000 relation lines (by
// default), against a real MariaDB server: each grid's statement read in full with its look-ups,
// rendered and put into the grid by the filler, against a plain read of the same rows. The server
// then logs each grid's reads with their own time (the sending of the rows included, the driver's
// reading and the grid left out) and the rows they examined: the bench fails when one examined more
// than a small multiple of the rows it returned for every table it names (a plan that reads a table
// again for every row). The billing relation grid is also timed against its floor: the same rows
// already joined, read from one table of their own.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench nfe_grids_bench [items] [relation lines]). The databases it creates are dropped
// when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/ui/flex_grid.h"
#include "documents/grids/document_grids.h"
#include "documents/grids/grid_filler.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

void load(db::Connection& c, int items) {
    db::Transaction t(c);
    db::Params rows;
    for (int i = 1; i <= items; ++i)
        rows.insert(rows.end(),
                    {1, i, 1 + i % 50, QStringLiteral("P-%1").arg(i), QStringLiteral("PRODUTO %1").arg(i),
                     db::Param::decimal(QStringLiteral("2.5")), db::Param::decimal(QStringLiteral("12000.5")),
                     db::Param::decimal(QStringLiteral("180.25")), 1});
    c.insertRows(
        QStringLiteral("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, qCom, "
                       "vProd, vICMS, IDcstICMS) VALUES"),
        9, rows);
    t.commit();
    c.execute(QStringLiteral("ANALYZE TABLE fiscal_arqlf_relnota"));
}

constexpr int kProducts = 2000;

// One fiscal billing (1) of `lines` relation lines, each with its live billing record, one service
// order, its return line (one of two thousand products, a customer, a purchase order) and the
// returning document's own NF-e. A quarter of the products have customer part numbers, an eighth
// two of them (the grid shows the first); each product belongs to one of ten sectors.
void loadRelation(db::Connection& c, int lines) {
    db::Transaction t(c);
    db::Params rel, rec, serv, ret, nfe, products, partNumbers, sectors;
    for (int p = 1; p <= kProducts; ++p) {
        products.insert(products.end(), {p, QStringLiteral("P-%1").arg(p),
                                         QStringLiteral("PRODUTO %1").arg(p), "E", 1 + p % 10});
        if (p % 4 == 0) partNumbers.insert(partNumbers.end(), {p, QStringLiteral("PN-%1").arg(p)});
        if (p % 8 == 0) partNumbers.insert(partNumbers.end(), {p, QStringLiteral("PN-%1-B").arg(p)});
    }
    for (int s = 1; s <= 10; ++s) sectors.insert(sectors.end(), {s, s, QStringLiteral("SETOR %1").arg(s)});
    for (int i = 1; i <= lines; ++i) {
        rel.insert(rel.end(), {1, i});
        rec.insert(rec.end(),
                   {i, db::Param::decimal(QStringLiteral("1234.5")), QStringLiteral("2024-03-05"), 572});
        serv.insert(serv.end(), {i, 100000 + i});
        ret.insert(ret.end(), {100000 + i, 1 + i % kProducts, QStringLiteral("S-%1").arg(i), i,
                               QStringLiteral("2020-11-05"), 301, 5, 200000 + i});
        nfe.insert(nfe.end(), {200000 + i, i, QStringLiteral("2024-03-06")});
    }
    c.insertRows(QStringLiteral("INSERT INTO fatlog_fatfiscal_relfat (NR_FAT, IDFat) VALUES"), 2, rel);
    c.insertRows(QStringLiteral("INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS) VALUES"), 4, rec);
    c.insertRows(QStringLiteral("INSERT INTO fatlog_arqrelfat_serv (IDFat, NR_OS) VALUES"), 2, serv);
    c.insertRows(
        QStringLiteral("INSERT INTO fiscal_lfrelretorno (NR_OS, CODPROD, SERIE_PECA, NR_NFE, DT_NFE, "
                       "cRS, NR_OCC, NR_FISCAL) VALUES"),
        8, ret);
    c.insertRows(QStringLiteral("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM) VALUES"), 3,
                 nfe);
    c.insertRows(QStringLiteral("INSERT INTO sis_produto (CODPROD, CODIGO, NOME_PRODUTO, TC, cSetor) VALUES"),
                 5, products);
    c.insertRows(QStringLiteral("INSERT INTO sis_produto_pncliente (CODPROD, PN_CLIENTE) VALUES"), 2,
                 partNumbers);
    c.insertRows(
        QStringLiteral("INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, cSetor, NOME_SETOR) VALUES"),
        3, sectors);
    c.execute(
        QStringLiteral("INSERT INTO sis_rs_cliente (CRS, IDtRS, RAZAO_SOCIAL) VALUES (301, 1, 'CLIENTE')"));
    c.execute(QStringLiteral("INSERT INTO FIN_OCC (NR_OCC, OCC) VALUES (5, 'OC-5')"));
    c.execute(QStringLiteral("INSERT INTO ztr_status (SPS, STATUS) VALUES (572, 'LIBERADO')"));
    t.commit();
    for (const char* table : {"fatlog_fatfiscal_relfat", "fatlog_arqrelfat", "fatlog_arqrelfat_serv",
                              "fiscal_lfrelretorno", "fiscal_arqlf_nfe_proprio", "sis_produto",
                              "sis_produto_pncliente", "sis_rs_empresa_diretoria_depto_setor"})
        c.execute(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(table)));
}

// A grid's load timed against a plain read of the same rows, printed as rows/s; then its statement
// once more with the server's log on: its time on the server and the rows it examined, checked.
// False when the statement examined too many rows. `gridMsOut` takes the load's milliseconds.
template <typename Load>
bool timeGrid(db::Connection& c, const char* what, const grids::GridTable& table, Load load,
              const QString& plainSql, qint64* gridMsOut = nullptr) {
    load();  // the server's caches warmed once
    FlexGrid grid;
    QElapsedTimer timer;
    timer.start();
    grids::GridRows rows = load();
    const int n = static_cast<int>(rows.cells.size());
    grids::fillGrid(grid, table, std::move(rows));
    QApplication::processEvents();
    const qint64 gridMs = timer.elapsed();
    if (gridMsOut) *gridMsOut = gridMs;

    // The grid's statement alone, to tell the server's part from the rendering and the filling.
    timer.restart();
    const db::RecordSet statement = c.query(QString::fromUtf8(table.statement), {1});
    const qint64 statementMs = timer.elapsed();

    timer.restart();
    const db::RecordSet plain = c.query(plainSql, {1});
    const qint64 plainMs = timer.elapsed();
    const double rate = n * 1000.0 / std::max<qint64>(gridMs, 1);
    const double plainRate = plain.size() * 1000.0 / std::max<qint64>(plainMs, 1);
    std::printf(
        "nfe_grids_bench: %s, %d rows x %d columns in %lld ms (its statement alone %lld ms, %d look-ups "
        "joined beside), %.0f rows/s; plain read of the same rows %lld ms, %.0f rows/s (%.1fx)\n",
        what, n, static_cast<int>(table.columns.size()), static_cast<long long>(gridMs),
        static_cast<long long>(statementMs), static_cast<int>(table.lookUps.size()), rate,
        static_cast<long long>(plainMs), plainRate, rate > 0 ? plainRate / rate : 0.0);

    std::vector<bench::LoggedRead> reads;
    {
        bench::ReadLog log(c);
        load();
        reads = log.take();
    }
    return bench::readsHeld(what, reads);
}

// The floor of the billing relation grid: its 27 columns' rows already joined, in one table of
// their own, read through the same driver, rendered and put into a grid by the same filler. No
// statement of the grid's can read fewer rows or columns than this.
void billingFloor(db::Connection& c, qint64 gridMs) {
    const grids::GridTable& g = grids::billingRelationGrid();
    bench::keepJoinedRows(
        c, QStringLiteral("bench_billing_rows"),
        QStringLiteral(
            "G.*, P.CODIGO, P.NOME_PRODUTO, (SELECT PN1.PN_CLIENTE FROM "
            "sis_produto_pncliente PN1 WHERE PN1.CODPROD = G.CODPROD ORDER BY PN1.cPNCLIENTE LIMIT 1) "
            "AS PN_CLIENTE, S.NOME_SETOR, R.RAZAO_SOCIAL, M.OCC, B6.TIPO_CTRLS, Z.STATUS FROM (%1) G "
            "LEFT JOIN sis_produto P ON P.CODPROD = G.CODPROD "
            "LEFT JOIN sis_rs_empresa_diretoria_depto_setor S ON S.cSetor = P.cSetor "
            "LEFT JOIN sis_rs_cliente R ON R.cRS = G.cRS LEFT JOIN FIN_OCC M ON M.NR_OCC = G.NR_OCC "
            "LEFT JOIN derec_ctrls_idtipo B6 ON B6.IDtCTRLS = G.IDtCTRLS "
            "LEFT JOIN ztr_status Z ON Z.SPS = G.SPS")
            .arg(QString::fromUtf8(g.statement)),
        {1});
    const grids::GridTable oneTable{"GRIDRELFAT", g.columns,
                                    "SELECT * FROM bench_billing_rows WHERE NR_FAT = ? ORDER BY seq"};
    grids::loadGrid(c, oneTable, 1);  // warmed once
    const qint64 readMs = bench::timedMs([&] { c.query(QString::fromUtf8(oneTable.statement), {1}); });
    FlexGrid grid;
    const qint64 floorMs = bench::timedMs([&] {
        grids::fillGrid(grid, oneTable, grids::loadGrid(c, oneTable, 1));
        QApplication::processEvents();
    });
    std::printf(
        "nfe_grids_bench: billing relation grid's floor, its %d rows in one table of their own: read %lld "
        "ms, "
        "read, rendered and put into the grid %lld ms (the grid %.1fx it)\n",
        grid.rows() - 1, static_cast<long long>(readMs), static_cast<long long>(floorMs),
        static_cast<double>(gridMs) / static_cast<double>(floorMs));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 20000;
    db::Connection& c = bench::connection(QStringLiteral("VELDRANO"));
    load(c, items);
    loadRelation(c, lines);
    bool held = timeGrid(
        c, "item grid", grids::itemGrid(), [&] { return grids::loadItemGrid(c, 1); },
        QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE NR_FISCAL = ? ORDER BY ITEM"));
    qint64 billingMs = 0;
    held = timeGrid(
               c, "billing relation grid", grids::billingRelationGrid(),
               [&] { return grids::loadBillingRelationGrid(c, 1); },
               QStringLiteral("SELECT * FROM fatlog_fatfiscal_relfat WHERE NR_FAT = ? ORDER BY IDfatrel"),
               &billingMs) &&
           held;
    billingFloor(c, billingMs);
    test::TestDatabases::dropIfCreated();
    if (!held) std::printf("a grid's statement examined too many rows: a plan went wrong\n");
    return held ? 0 : 1;
}
