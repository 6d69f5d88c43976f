// The item grid of the NF-e detail screens (139 columns, its tax and import joins) for one document
// of 5,000 items (by default) against a real MariaDB server: the one statement read in full,
// rendered and put into the grid by the filler, against a plain read of the same item rows.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench nfe_grids_bench [items]). The databases it creates are dropped when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    auto& t = test::testDb();
    db::Connection c(db::ConnectionSettings{t.server(), t.databaseName(QStringLiteral("VELDRANO")), t.user(),
                                            t.password()});
    load(c, items);
    grids::loadItemGrid(c, 1);  // the server's caches warmed once

    FlexGrid grid;
    QElapsedTimer timer;
    timer.start();
    grids::GridRows rows = grids::loadItemGrid(c, 1);
    const int n = static_cast<int>(rows.cells.size());
    grids::fillGrid(grid, grids::itemGrid(), std::move(rows));
    QApplication::processEvents();
    const qint64 gridMs = timer.elapsed();

    timer.restart();
    const db::RecordSet plain =
        c.query(QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE NR_FISCAL = ? "
                               "ORDER BY ITEM"),
                {1});
    const qint64 plainMs = timer.elapsed();
    const double rate = n * 1000.0 / std::max<qint64>(gridMs, 1);
    const double plainRate = plain.size() * 1000.0 / std::max<qint64>(plainMs, 1);
    std::printf(
        "nfe_grids_bench: item grid, %d rows x 139 columns in %lld ms, %.0f rows/s; plain read of the "
        "same rows %lld ms, %.0f rows/s (%.1fx)\n",
        n, static_cast<long long>(gridMs), rate, static_cast<long long>(plainMs), plainRate,
        rate > 0 ? plainRate / rate : 0.0);
    test::TestDatabases::dropIfCreated();
    return 0;
}
