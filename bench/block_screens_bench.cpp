// The block screens' data code over large sources against a real MariaDB server, each timed
// beside one plain read of the rows it gives: the K200 rebuild of 200,000 stock rows, a
// stock-movement search over 100,000 movements of 3 items each (every item with its book line),
// register 0200 over 500,000 item lines, and the inventory staging of 100,000 rows. Scale with the
// first argument (default 1.0).
// Every statement of a path that examines 1,000 rows or more is read back from the server's slow
// log with the rows it examined; the bench fails when one examined more than a small multiple of
// the rows it returned or wrote for each table it names (a correlated look-up without its index).
//
// Run it through scripts/bench (scripts/bench block_screens_bench [scale]); it needs the private
// test server and drops the databases it creates from db/schema/ when it ends.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench_support.h"
#include "common/db/database.h"
#include "sped/blocks/data/block0_registers.h"
#include "sped/blocks/data/inventory.h"
#include "sped/blocks/data/k200_rebuild.h"
#include "sped/blocks/data/movement_search.h"
#include "sped/generator/data/generation_lock.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::blocks;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kSped = QStringLiteral("VELDRANO_SPED");

void report(const char* what, qint64 rows, qint64 ms, qint64 plainMs) {
    std::printf("%s: %lld rows in %.2f s; %.2f times one plain read of its source (%.2f s)\n", what, rows,
                ms / 1000.0, double(ms) / plainMs, plainMs / 1000.0);
}

// A path that writes its rows is held beside the server's own cost of that write too: the same
// rows copied by one plain INSERT ... SELECT into a table of the written table's shape (emptied
// first by a DELETE in the same transaction, as the path empties its own), read back once.
void reportWriteFloor(const char* what, qint64 ms, qint64 floorMs) {
    std::printf("    %s: %.2f times its write floor (%.2f s: delete, copy on the server, one plain read)\n",
                what, double(ms) / floorMs, floorMs / 1000.0);
}

qint64 writeFloorMs(db::Connection& c, const QString& table, const QString& copy, const QString& read) {
    return bench::timedMs([&] {
        db::Transaction tx(c);
        c.execute(QStringLiteral("DELETE FROM ") + table);
        c.execute(copy);
        c.query(read);
        tx.commit();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    int rc = 0;
    try {
        db::Connection& vel = bench::connection(kVel);
        bench::ReadLog log(vel);
        bool plansHeld = true;
        vel.execute("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_FIN) VALUES (1, '2401', '2024-01-31')");

        // The product register, which the K200 rebuild consults for every stock row's type, as an
        // installation's always holds products, and the movements' items name.
        bench::insertRows(
            vel, "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES", 3, 3, [](int p) {
                return db::Params{p + 1, QStringLiteral("P%1").arg(p), QStringLiteral("PRODUTO %1").arg(p)};
            });

        // K200.
        const int stock = int(200000 * scale);
        vel.execute(
            "CREATE TABLE estq_bench (id INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM VARCHAR(60), "
            "QTD DECIMAL(19,4), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1), DT_EST DATE)");
        bench::insertRows(vel, "INSERT INTO estq_bench (COD_ITEM, QTD, IND_EST, SIT_REG, DT_EST) VALUES", 5,
                          stock, [](int i) {
                              return db::Params{QStringLiteral("IT-%1").arg(i),
                                                QStringLiteral("%1.5").arg(i % 900), "0", "E",
                                                QDate(2024, 1, 1 + i % 31)};
                          });
        vel.execute("INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR) VALUES (1, 'estq_bench')");
        qint64 rows = 0;
        const qint64 plainK =
            bench::timedMs([&] { rows = vel.query("SELECT * FROM estq_bench WHERE SIT_REG = 'E'").size(); });
        vel.execute("CREATE TABLE k200_floor LIKE spedf_blocok_k200");
        const auto k200Floor = [&] {
            return writeFloorMs(
                vel, "k200_floor",
                "INSERT INTO k200_floor (REG, DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) "
                "SELECT 'K200', DATE_FORMAT(DT_EST, '%d%m%Y'), COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG "
                "FROM estq_bench WHERE SIT_REG = 'E'",
                "SELECT REG, DT_EST, COD_ITEM, QTD, IND_EST, COD_PART FROM k200_floor ORDER BY idK200");
        };
        const qint64 floorK = k200Floor();
        log.take();
        const qint64 k200 =
            bench::timedMs([&] { ESCRITURAR_ESTOQUE_K200(vel, 1, "estq_bench", {periodEndDtEst}); });
        report("K200 rebuild (delete, copy, read back)", rows, k200, plainK);
        reportWriteFloor("K200 rebuild", k200, floorK);
        plansHeld = bench::readsHeld("K200 rebuild", log.take()) && plansHeld;
        // Its floor with the previous rows to delete, as the second rebuild finds them.
        const qint64 floorKFull = k200Floor();
        log.take();
        // The members that date each row with its source row's own date.
        const qint64 k200Source = bench::timedMs([&] {
            ESCRITURAR_ESTOQUE_K200(vel, 1, "estq_bench", {periodEndDtEst, true});
        });
        report("K200 rebuild, each source row's date", rows, k200Source, plainK);
        reportWriteFloor("K200 rebuild, each source row's date", k200Source, floorKFull);
        plansHeld = bench::readsHeld("K200 rebuild, each source row's date", log.take()) && plansHeld;

        // Stock-movement search.
        const int movements = int(100000 * scale);
        bench::insertRows(
            vel,
            "INSERT INTO fiscal_arqsf_mvestq (nMvEstq, MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, "
            "PARTICIPANTE, SIT_REG) VALUES",
            9, movements, [](int m) {
                return db::Params{m + 1, 1, 11, 1, m + 1, m + 1, QDate(2024, 1, 1 + m % 28), "ACME", "E"};
            });
        // Each item with its document item and that item's book line, as the books leave them.
        bench::insertRows(vel,
                          "INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE) VALUES",
                          4, movements * 3, [](int i) {
                              return db::Params{i / 3 + 1, i + 1, i % 3 + 1, 1};
                          });
        bench::insertRows(
            vel, "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, vCONTABIL, SIT_REG) VALUES", 5,
            movements * 3, [](int i) {
                return db::Params{i / 3 + 1, 1, i + 1, QStringLiteral("%1.25").arg(i % 1000), "E"};
            });
        // The document items themselves; one in ten not booked yet, which counts at its vProd.
        bench::insertRows(vel, "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, vProd) VALUES", 3,
                          movements * 3, [](int i) {
                              return db::Params{i + 1, i / 3 + 1, QStringLiteral("%1.50").arg(i % 1000)};
                          });
        vel.execute("DELETE FROM fiscal_arqsf_relnota WHERE IDpRnf % 10 = 0");
        // The list's rows and the items' rows, each read once.
        const qint64 plainM = bench::timedMs([&] {
            rows = vel.query("SELECT * FROM fiscal_arqsf_mvestq").size() +
                   vel.query("SELECT * FROM fiscal_arqsf_mvestq_arqpedido").size();
        });
        MovementFilter f;
        f.nAEF = 1;
        qint64 items = 0;
        log.take();
        const qint64 search = bench::timedMs([&] {
            items = searchMovements(vel, f).size();
            items += searchMovementItems(vel, f).size();
        });
        report("movement search (list and items)", items, search, plainM);
        plansHeld = bench::readsHeld("movement search", log.take()) && plansHeld;
        // What no reading of these rows can beat: the search's own rows, the list's and the items',
        // already joined and summed on the server into a table each, read whole once each.
        const QString listColumns = QStringLiteral(
            "M.nMvEstq, M.IDtMvEstq, M.nAEF, M.NR_FISCAL, M.DT_LDF, M.NR_DF, M.DT_DF, M.PARTICIPANTE, "
            "M.DT_EM, "
            "M.HR_EM, T.TIPO_MOVE, F.TLDF, F.CRS, F.tpNF, F.IDF_EM, F.IDmDF, A.AAMM");
        const QString joined = QStringLiteral(
            " FROM fiscal_arqsf_mvestq M LEFT JOIN fiscal_arqlf F ON F.NR_FISCAL = M.NR_FISCAL "
            "LEFT JOIN fiscal_arqsf_mvestq_idtipo T ON T.IDtMvEstq = M.IDtMvEstq "
            "LEFT JOIN fiscal_arqsf_aef A ON A.nAEF = M.nAEF");
        vel.execute("CREATE TABLE mvestq_list_floor AS SELECT " + listColumns + joined +
                    " WHERE M.SIT_REG = 'E' AND M.nAEF = 1 ORDER BY M.NR_FISCAL, M.nMvEstq");
        vel.execute(
            "CREATE TABLE mvestq_items_floor AS SELECT " + listColumns +
            ", T.MvEstq, COALESCE(T.MvEstq, M.MvEstq) AS KIND, I.IDpMvEstq, I.IDpEstq, I.QTDE, "
            "I.IDpRNF, I.CODPROD, I.QTD_ENTROU, P.NOME_PRODUTO, P.CODIGO, COALESCE((SELECT SUM(R.vCONTABIL) "
            "FROM fiscal_arqsf_relnota R WHERE R.IDpRnf = I.IDpRNF AND R.SIT_REG = 'E'), (SELECT D.vProd "
            "FROM "
            "fiscal_arqlf_relnota D WHERE D.IDpRnf = I.IDpRNF)) AS vCONTABIL" +
            joined +
            " LEFT JOIN fiscal_arqsf_mvestq_arqpedido I ON I.nMvEstq = M.nMvEstq "
            "LEFT JOIN sis_produto P ON P.CODPROD = I.CODPROD WHERE M.SIT_REG = 'E' AND M.nAEF = 1 "
            "ORDER BY M.NR_FISCAL, M.nMvEstq, I.IDpMvEstq");
        qint64 floorRows = 0;
        const qint64 floorM = bench::timedMs([&] {
            floorRows = vel.query("SELECT * FROM mvestq_list_floor").size() +
                        vel.query("SELECT * FROM mvestq_items_floor").size();
        });
        if (floorRows != items) throw std::runtime_error("the movement search's floor holds other rows");
        std::printf(
            "    movement search: %.2f times its floor (%.2f s: its own rows read from a table each)\n",
            double(search) / floorM, floorM / 1000.0);
        vel.execute("DELETE FROM fiscal_arqlf_relnota");

        // Register 0200.
        const int lines = int(500000 * scale);
        bench::insertRows(vel, "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, SIT_REG) VALUES", 3, lines / 10,
                          [](int d) {
                              return db::Params{d + 1, 1, "E"};
                          });
        vel.execute("UPDATE SIS_PRODUTO SET COD_ITEM = CODIGO");
        bench::insertRows(vel, "INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, NCM) VALUES", 4,
                          lines, [](int i) {
                              return db::Params{i / 10 + 1, i % 10 + 1, i % 3 + 1, "73181500"};
                          });
        const qint64 plain0 =
            bench::timedMs([&] { rows = vel.query("SELECT * FROM fiscal_arqlf_relnota").size(); });
        log.take();
        const qint64 r0200 = bench::timedMs([&] { register0200(vel, 1); });
        report("register 0200 (one grouped statement)", rows, r0200, plain0);
        // Its statement groups the item lines and their documents into one row a product.
        plansHeld = bench::readsHeld("register 0200", log.take(), lines + lines / 10) && plansHeld;

        // Inventory.
        const int inventory = int(100000 * scale);
        vel.execute(
            "CREATE TABLE ivt_bench (id INT AUTO_INCREMENT PRIMARY KEY, REG VARCHAR(4), COD_ITEM "
            "VARCHAR(60), "
            "UNID VARCHAR(6), QTD DECIMAL(19,3), VL_UNIT DECIMAL(19,6), VL_ITEM DECIMAL(19,2), IND_PROP "
            "CHAR(1), "
            "COD_PART VARCHAR(60), TXT_COMPL VARCHAR(200), COD_CTA VARCHAR(60), VL_ITEM_IR DECIMAL(19,2), "
            "SIT_REG CHAR(1))");
        bench::insertRows(
            vel,
            "INSERT INTO ivt_bench (REG, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, SIT_REG) VALUES", 8,
            inventory, [](int i) {
                return db::Params{"H010", QStringLiteral("IT-%1").arg(i), "UN", 2, "1.234567", "2.47", "0",
                                  "E"};
            });
        vel.execute(
            "INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO) VALUES ('23', '12', "
            "'ivt_bench')");
        const qint64 plainH =
            bench::timedMs([&] { rows = vel.query("SELECT * FROM ivt_bench WHERE SIT_REG = 'E'").size(); });
        db::Connection& sped = bench::connection(kSped);
        const QString ivtSource =
            db::quoteIdentifier(vel::test::testDb().databaseName(kVel)) + QStringLiteral(".ivt_bench");
        sped.execute("CREATE TABLE h010_floor LIKE sped_fiscal_blocoh_h010");
        const qint64 floorH = writeFloorMs(
            sped, "h010_floor",
            "INSERT INTO h010_floor (REG, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, COD_PART, "
            "TXT_COMPL, COD_CTA, VL_ITEM_IR, ID_REG, ID_PAI) SELECT 'H010', COD_ITEM, UNID, QTD, VL_UNIT, "
            "VL_ITEM, IND_PROP, COD_PART, TXT_COMPL, COD_CTA, VL_ITEM_IR, id, 1 FROM " +
                ivtSource + " WHERE SIT_REG = 'E'",
            "SELECT * FROM " + ivtSource + " WHERE SIT_REG = 'E'");
        auto lock = GenerationLock::take(bench::connection(kSped).settings());
        if (!lock) throw std::runtime_error("the generation lock is held");
        log.take();
        const qint64 staging = bench::timedMs([&] {
            stageInventory(vel, bench::connection(kSped), *lock.value(), "23", "ivt_bench",
                           {QDate(2023, 12, 31), "01"});
        });
        report("inventory staging (one read, batched inserts in one transaction)", rows, staging, plainH);
        reportWriteFloor("inventory staging", staging, floorH);
        plansHeld = bench::readsHeld("inventory staging", log.take()) && plansHeld;
        if (!plansHeld) {
            std::printf("a statement examined too many rows for the rows it gave: a plan went wrong\n");
            rc = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "block_screens_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
