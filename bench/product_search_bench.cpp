// The product consultation's product list over 200,000 products (by default) against a real MariaDB
// server: "DIRETO GRID" with one letter under "Q.Q PARTE" in the order "CODIGO", and the products
// of one brand. Each search is the screen's statement with the look-ups it joins in the program,
// read in full and handed to a grid, as the screen fills GRIDESTOQUE. Prints rows per second against one
// plain read of the same product rows (no joins, no grid). A quarter of the products have client
// part numbers, an eighth two of them, so the search has more rows than products. The server then
// logs each search's statement with its own time (the sending of the rows included, the driver's
// reading and the grid left out) and the rows it examined: the bench fails when one examined more
// than a small multiple of the rows it returned for every table it names (a plan that reads a table
// again for every row).
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench product_search_bench [products]). The databases it creates from db/schema/ are
// dropped when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/ui/flex_grid.h"
#include "support/test_db.h"
#include "system/product_search.h"

using namespace vel;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
constexpr int kBrands = 200;
constexpr int kBrand = 7;

const char* const kWords[] = {"PARAFUSO", "PORCA",  "ARRUELA",   "CABO",   "FIO",  "TUBO",  "LUVA",  "CHAVE",
                              "BROCA",    "SERRA",  "MARTELO",   "TRENA",  "FITA", "COLA",  "TINTA", "PINCEL",
                              "REGUA",    "GRAMPO", "DOBRADICA", "TRINCO", "MOLA", "BUCHA", "PREGO", "LIXA"};

void load(db::Connection& c, int products) {
    db::Params brands;
    for (int b = 1; b <= kBrands; ++b) {
        brands.push_back(b);
        brands.push_back(QStringLiteral("MARCA %1").arg(b));
    }
    c.insertRows(QStringLiteral("INSERT INTO SIS_PRODUTO_FABR_MARCA (cMAR, MARCA) VALUES"), 2, brands);
    c.execute(QStringLiteral("INSERT INTO SIS_PRODUTO_FABR (cFABR, FABRICANTE) VALUES (1, 'FABRICA UM')"));
    c.execute(QStringLiteral(
        "INSERT INTO sis_produto_estoque_cad_categoria (cCATEG, CATEGORIA) VALUES (1, 'GERAL')"));

    QRandomGenerator random(20240510);
    db::Transaction t(c);
    db::Params rows, stock, quantity, partNumbers;
    const int words = static_cast<int>(std::size(kWords));
    for (int p = 1; p <= products; ++p) {
        const QString name = QStringLiteral("%1 %2 %3MM")
                                 .arg(QLatin1String(kWords[random.bounded(words)]),
                                      QLatin1String(kWords[random.bounded(words)]))
                                 .arg(random.bounded(1, 100));
        rows.insert(rows.end(), {p, QStringLiteral("P-%1").arg(p, 7, 10, QLatin1Char('0')), name, "E", 1,
                                 1 + p % kBrands});
        stock.insert(stock.end(), {p, "S", 1 + p % 5, 1});
        quantity.insert(quantity.end(), {p, QString::number(p % 3)});
        if (p % 4 == 0) partNumbers.insert(partNumbers.end(), {p, QStringLiteral("PN-%1").arg(p)});
        if (p % 8 == 0) partNumbers.insert(partNumbers.end(), {p, QStringLiteral("PN-%1-B").arg(p)});
    }
    c.insertRows(
        QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, TC, cFABR, cMAR) VALUES"), 6,
        rows);
    c.insertRows(QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV, cGRP, cCATEG) VALUES"), 4,
                 stock);
    c.insertRows(QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE_QTDE (CODPROD, QTD_EV) VALUES"), 2,
                 quantity);
    c.insertRows(QStringLiteral("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES"), 2,
                 partNumbers);
    t.commit();
    c.execute(QStringLiteral("ANALYZE TABLE SIS_PRODUTO, SIS_PRODUTO_ESTOQUE, SIS_PRODUTO_PNCLIENTE"));
}

// The search and the grid filled from it, as the screen does; answers the rows and the milliseconds.
std::pair<int, qint64> search(db::Connection& c, const products::ProductQuery& q) {
    FlexGrid grid;
    grid.setCols(7);
    grid.setRows(1);
    grid.setFixedRows(1);
    QElapsedTimer timer;
    timer.start();
    db::RecordSet rs = products::productList(c, q);
    const int rows = rs.size();
    grid.loadRows(std::move(rs));
    grid.setRow(rows);
    QApplication::processEvents();
    return {rows, timer.elapsed()};
}

// The search's statement once more with the server's log on: its time on the server and the rows it
// examined for the rows it returned, checked.
bool planHeld(db::Connection& c, const products::ProductQuery& q, const char* what) {
    std::vector<bench::LoggedRead> reads;
    {
        bench::ReadLog log(c);
        products::productList(c, q);
        reads = log.take();
    }
    return bench::readsHeld(what, reads);
}

std::pair<int, qint64> plainRead(db::Connection& c, const QString& where, const db::Params& params) {
    QElapsedTimer timer;
    timer.start();
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT CODPROD, CODIGO, NOME_PRODUTO FROM SIS_PRODUTO WHERE ") + where, params);
    return {rs.size(), timer.elapsed()};
}

void report(const char* what, std::pair<int, qint64> s, std::pair<int, qint64> plain) {
    const double rate = s.first * 1000.0 / std::max<qint64>(s.second, 1);
    const double plainRate = plain.first * 1000.0 / std::max<qint64>(plain.second, 1);
    std::printf(
        "  %s: %d rows in %lld ms, %.0f rows/s; plain read of its %d products %lld ms, %.0f rows/s (%.1fx)\n",
        what, s.first, static_cast<long long>(s.second), rate, plain.first,
        static_cast<long long>(plain.second), plainRate, rate > 0 ? plainRate / rate : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int products = argc > 1 ? std::atoi(argv[1]) : 200000;
    auto& t = test::testDb();
    db::Connection c(db::ConnectionSettings{t.server(), t.databaseName(kVel), t.user(), t.password()});
    QElapsedTimer loading;
    loading.start();
    load(c, products);
    std::printf("product_search_bench: %d products, %lld client part numbers (loaded in %lld ms)\n", products,
                c.query(QStringLiteral("SELECT COUNT(*) AS N FROM SIS_PRODUTO_PNCLIENTE")).integer(0, "N"),
                static_cast<long long>(loading.elapsed()));

    products::ProductQuery byLetter;
    byLetter.kind = QStringLiteral("DIRETO GRID");
    byLetter.nameText = QStringLiteral("A");
    byLetter.order = QStringLiteral("CODIGO");
    search(c, byLetter);  // the server's caches warmed once
    report("\"DIRETO GRID\" \"A\", Q.Q PARTE, order CODIGO", search(c, byLetter),
           plainRead(c, QStringLiteral("NOME_PRODUTO LIKE ? ORDER BY CODPROD"), {QStringLiteral("%A%")}));
    bool held = planHeld(c, byLetter, "\"DIRETO GRID\" \"A\"");

    products::ProductQuery brand;
    brand.kind = QStringLiteral("MARCA");
    brand.listCode = kBrand;
    brand.order = QStringLiteral("CODIGO");
    report("\"MARCA\" one brand, order CODIGO", search(c, brand),
           plainRead(c, QStringLiteral("cMAR = ? ORDER BY CODPROD"), {kBrand}));
    held = planHeld(c, brand, "\"MARCA\"") && held;

    // The detailed typing mode runs a whole search at every change: the time of each while typing.
    products::ProductQuery typing = byLetter;
    typing.order = QStringLiteral("DESCRIÇÃO");
    std::printf("  detailed typing of \"PARAF\":");
    for (const QString& text : {QStringLiteral("P"), QStringLiteral("PA"), QStringLiteral("PAR"),
                                QStringLiteral("PARA"), QStringLiteral("PARAF")}) {
        typing.nameText = text;
        const auto [rows, ms] = search(c, typing);
        std::printf(" %s %d rows %lld ms;", qPrintable(text), rows, static_cast<long long>(ms));
    }
    std::printf("\n");
    typing.nameText = QStringLiteral("P");
    held = planHeld(c, typing, "detailed typing \"P\"") && held;
    test::TestDatabases::dropIfCreated();
    if (!held) std::printf("a search's statement examined too many rows: a plan went wrong\n");
    return held ? 0 : 1;
}
