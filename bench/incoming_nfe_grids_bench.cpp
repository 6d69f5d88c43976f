// The order grid GRIDPEDIDO of the own incoming NF-e for one document of 5,000 items (by default,
// each product with two customer part numbers, so 10,000 rows) and the payable duplicates of one
// expense at their limit of 2,000 (2,500 stored), against a real MariaDB server: each grid's one
// statement read, rendered and put into its grid by the filler, against a plain read of the same
// rows.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench incoming_nfe_grids_bench [items]). The databases it creates are dropped when it
// ends.
#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/ui/flex_grid.h"
#include "documents/grids/grid_filler.h"
#include "documents/grids/order_grid.h"
#include "documents/grids/received_grids.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

void load(db::Connection& c, int items) {
    bench::insertRows(
        c, QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, CEST) VALUES"), 4, 500,
        [](int i) {
            return db::Params{i + 1, QStringLiteral("P-%1").arg(i + 1),
                              QStringLiteral("PRODUTO %1").arg(i + 1), QStringLiteral("0100100")};
        });
    bench::insertRows(c, QStringLiteral("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES"), 2,
                      1000, [](int i) {
                          return db::Params{i / 2 + 1, QStringLiteral("PN-%1").arg(i)};
                      });
    bench::insertRows(
        c,
        QStringLiteral("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, qCom, qTrib, "
                       "vUnCom, vProd, NCM) VALUES"),
        8, items, [](int i) {
            return db::Params{1,
                              i + 1,
                              1 + i % 500,
                              db::Param::decimal(QStringLiteral("2.5")),
                              db::Param::decimal(QStringLiteral("2.5")),
                              db::Param::decimal(QStringLiteral("4800.2")),
                              db::Param::decimal(QStringLiteral("12000.5")),
                              QStringLiteral("84821010")};
        });
    c.execute(
        QStringLiteral("INSERT INTO fin_despesa (NR_DESPESA, IDtRS, CRS, DOCUMENTO) VALUES (1, 4, 1, 'NF')"));
    c.execute(QStringLiteral(
        "INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, RAZAO_SOCIAL) VALUES (1, 4, 'FORNECEDOR')"));
    c.execute(QStringLiteral("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (4, 'FORNECEDOR')"));
    bench::insertRows(
        c,
        QStringLiteral(
            "INSERT INTO FIN_DESPESA_DUPLICATA (NR_DUPLICATA, NR_DESPESA, NR_PAR, DT_VCTO, vDUPLICATA) "
            "VALUES"),
        5, 2500, [](int i) {
            return db::Params{i + 1, 1, i + 1, QStringLiteral("2024-01-10"),
                              db::Param::decimal(QStringLiteral("100.5"))};
        });
    for (const char* t :
         {"fiscal_arqlf_relnota", "SIS_PRODUTO", "SIS_PRODUTO_PNCLIENTE", "FIN_DESPESA_DUPLICATA"})
        c.execute(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(t)));
}

void report(const char* what, int rows, qint64 gridMs, int plainRows, qint64 plainMs) {
    const double rate = rows * 1000.0 / static_cast<double>(gridMs);
    const double plainRate = plainRows * 1000.0 / static_cast<double>(plainMs);
    std::printf(
        "incoming_nfe_grids_bench: %s, %d rows in %lld ms, %.0f rows/s; plain read of the same rows "
        "%lld ms, %.0f rows/s (%.1fx)\n",
        what, rows, static_cast<long long>(gridMs), rate, static_cast<long long>(plainMs), plainRate,
        plainRate / rate);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    db::Connection& c = bench::connection(QStringLiteral("VELDRANO"));
    load(c, items);
    grids::loadOrderGrid(c, 1);  // the server's caches warmed once
    grids::loadPayableGrid(c, 1);

    FlexGrid order;
    QLabel count, quantity;
    int orderRows = 0;
    const qint64 orderMs = bench::timedMs([&] {
        grids::OrderGridRows rows = grids::loadOrderGrid(c, 1);
        orderRows = static_cast<int>(rows.rows.cells.size());
        grids::showOrderGrid(order, std::move(rows), count, quantity);
        QApplication::processEvents();
    });
    int plainOrder = 0;
    const qint64 plainOrderMs = bench::timedMs([&] {
        plainOrder = c.query(QStringLiteral("SELECT A.*, P1.PN_CLIENTE FROM fiscal_arqlf_relnota A LEFT JOIN "
                                            "SIS_PRODUTO_PNCLIENTE P1 ON P1.CODPROD = A.CODPROD WHERE "
                                            "A.NR_FISCAL = ? ORDER BY A.ITEM"),
                             {1})
                         .size();
    });
    report("GRIDPEDIDO (25 columns)", orderRows, orderMs, plainOrder, plainOrderMs);

    FlexGrid payable;
    int payableRows = 0;
    const qint64 payableMs = bench::timedMs([&] {
        grids::PayableRows rows = grids::loadPayableGrid(c, 1);
        payableRows = static_cast<int>(rows.rows.cells.size());
        grids::fillGrid(payable, grids::payableGrid(), std::move(rows.rows));
        QApplication::processEvents();
    });
    int plainPayable = 0;
    const qint64 plainPayableMs = bench::timedMs([&] {
        plainPayable =
            c.query(QStringLiteral("SELECT * FROM FIN_DESPESA_DUPLICATA WHERE NR_DESPESA = ? ORDER BY "
                                   "NR_DUPLICATA LIMIT 2001"),
                    {1})
                .size();
    });
    report("GRIDPAGAMENTO at its limit (16 columns)", payableRows, payableMs, plainPayable, plainPayableMs);
    test::TestDatabases::dropIfCreated();
    return 0;
}
