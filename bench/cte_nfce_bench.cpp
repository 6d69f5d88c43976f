// The CT-e and NFC-e detail screens' loads for one document of 20,000 item lines (by default) whose
// shipping protocol holds as many items, against a real MariaDB server: the header statement, the
// order grid and the service release grid (with its service orders), each read in full, rendered
// and put into its grid, against a plain read of the same item and protocol rows.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench cte_nfce_bench [lines]). The databases it creates are dropped when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/ui/flex_grid.h"
#include "documents/cte_nfce_data.h"
#include "documents/grids/grid_filler.h"
#include "documents/grids/order_grid.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

constexpr qint64 DOCUMENT = 1;
constexpr qint64 NUMBER = 42;
constexpr qint64 PROTOCOL = 77;

void load(db::Connection& c, int lines) {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNF, IDmDF, IDtRS, CRS, vTotNF) "
                             "VALUES (?, 0, 1, 57, 1, 301, 1234.5)"),
              {DOCUMENT});
    c.execute(QStringLiteral("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF) VALUES (?, ?)"),
              {DOCUMENT, NUMBER});
    c.execute(QStringLiteral("INSERT INTO derec_rmx (RMX, IDtRMX) VALUES (?, 1)"), {PROTOCOL});
    c.execute(QStringLiteral("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (?, ?)"),
              {DOCUMENT, PROTOCOL});
    db::Params products;
    for (int p = 1; p <= 50; ++p)
        products.insert(products.end(),
                        {p, QStringLiteral("P-%1").arg(p), QStringLiteral("PRODUTO %1").arg(p)});
    c.insertRows(QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES"), 3,
                 products);
    db::Params orders;
    for (int o = 1; o <= 500; ++o)
        orders.insert(orders.end(), {o, QStringLiteral("S-%1").arg(o), QStringLiteral("CI-%1").arg(o)});
    c.insertRows(QStringLiteral("INSERT INTO OS (NR_OS, SERIE_PECA, CTRL_INTERNO) VALUES"), 3, orders);
    db::Params items;
    db::Params released;
    for (int i = 1; i <= lines; ++i) {
        items.insert(items.end(), {DOCUMENT, i, 1 + i % 50, db::Param::decimal(QStringLiteral("2.5")),
                                   db::Param::decimal(QStringLiteral("12000.5"))});
        released.insert(released.end(),
                        {PROTOCOL, i, i, 1 + i % 50, QStringLiteral("PN-%1").arg(i), 1 + i % 500,
                         db::Param::decimal(QStringLiteral("1234.5")), QStringLiteral("OK")});
    }
    c.insertRows(
        QStringLiteral("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, qCom, vProd) VALUES"), 5,
        items);
    c.insertRows(QStringLiteral("INSERT INTO DEREC_RMX_RELDADOS (RMX, ITEM, SUBITEM, CODPROD, PN_CLIENTE, "
                                "OS_ADECLI, vNFE, SIT_ITEM) VALUES"),
                 8, released);
    t.commit();
    for (const char* table : {"fiscal_arqlf_relnota", "DEREC_RMX_RELDADOS"})
        c.execute(QStringLiteral("ANALYZE TABLE ") + QString::fromLatin1(table));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;
    db::Connection& c = bench::connection(QStringLiteral("VELDRANO"));
    load(c, lines);
    grids::loadOrderGrid(c, DOCUMENT);  // the server's caches warmed once
    grids::loadServiceReleaseGrid(c, PROTOCOL, true);

    FlexGrid items;
    FlexGrid released;
    QElapsedTimer timer;
    timer.start();
    const std::optional<NfeHeader> header =
        readCteNfceHeader(c, NumberFile::Own, false, NUMBER, std::nullopt);
    grids::OrderGridRows rows = grids::loadOrderGrid(c, DOCUMENT);
    const qint64 n = static_cast<qint64>(rows.rows.cells.size());
    grids::fillGrid(items, grids::orderGrid(), std::move(rows.rows));
    grids::GridRows protocol = grids::loadServiceReleaseGrid(c, PROTOCOL, true);
    const qint64 m = static_cast<qint64>(protocol.cells.size());
    grids::fillGrid(released, grids::serviceReleaseGrid(true), std::move(protocol));
    QApplication::processEvents();
    const qint64 screenMs = timer.elapsed();

    timer.restart();
    const db::RecordSet plainItems = c.query(
        QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE NR_FISCAL = ? ORDER BY ITEM"), {DOCUMENT});
    const db::RecordSet plainProtocol =
        c.query(QStringLiteral("SELECT * FROM DEREC_RMX_RELDADOS WHERE RMX = ? ORDER BY ITEM"), {PROTOCOL});
    const qint64 plainMs = timer.elapsed();
    const double rate = (n + m) * 1000.0 / std::max<qint64>(screenMs, 1);
    const double plainRate =
        (plainItems.size() + plainProtocol.size()) * 1000.0 / std::max<qint64>(plainMs, 1);
    std::printf(
        "cte_nfce_bench: header %s, %lld item rows and %lld protocol rows shown in %lld ms, %.0f rows/s; "
        "plain "
        "read of the same rows %lld ms, %.0f rows/s (%.1fx)\n",
        header ? "found" : "missing", static_cast<long long>(n), static_cast<long long>(m),
        static_cast<long long>(screenMs), rate, static_cast<long long>(plainMs), plainRate,
        rate > 0 ? plainRate / rate : 0.0);
    test::TestDatabases::dropIfCreated();
    return 0;
}
