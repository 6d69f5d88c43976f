// Stages and writes blocks D to 1 of a large period against a real MariaDB server: the block K
// stock step over 200,000 sales units and 20,000 repair lines of 10,000 items (with the E step),
// then the whole text file with staging rows as other applications leave them (10,000 transport
// documents with an item and an analytic record each, an inventory of 20,000 items on two dates
// with 20,000 ICMS rows, 1,000 fuels with two tanks each). Prints the stock step's units per
// second, the file's lines per second and the ratio of the writing time to one plain read of the
// same staging rows. Scale with the first argument (default 1.0).
//
// Run it through scripts/bench (scripts/bench blocks_d_to_1_bench [scale]); it needs the private
// test server and drops the databases it creates from db/schema/ when it ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/db/database.h"
#include "sped/generator/data/block_d_staging.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/staging_tables.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kSped = QStringLiteral("VELDRANO_SPED");

void loadSources(double scale) {
    db::Connection& vel = bench::connection(kVel);
    const int items = int(10000 * scale);
    bench::insertRows(vel, "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, cPosse) VALUES", 3, items, [](int p) {
        return db::Params{p + 1, QStringLiteral("IT-%1").arg(p + 1, 6, 10, QLatin1Char('0')), "0"};
    });
    bench::insertRows(
        vel, "INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES", 2, int(200000 * scale), [items](int u) {
            return db::Params{QStringLiteral("IT-%1").arg(u % items + 1, 6, 10, QLatin1Char('0')), "0"};
        });
    bench::insertRows(vel, "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, cPART, SIT_REG) VALUES", 4, 100,
                      [](int d) {
                          return db::Params{d + 1, 1, QStringLiteral("P%1").arg(d % 10), "E"};
                      });
    bench::insertRows(vel, "INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES", 2, 100, [](int d) {
        return db::Params{d + 1, d + 1};
    });
    bench::insertRows(vel, "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES", 2, int(20000 * scale),
                      [items](int l) {
                          return db::Params{l % 100 + 1, l % items + 1};
                      });
    vel.execute(
        "INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_TOT_CREDITOS) VALUES (1, 10, 5)");
}

void loadStaging(double scale) {
    db::Connection& sped = bench::connection(kSped);
    const int docs = int(10000 * scale);
    bench::insertRows(
        sped,
        "INSERT INTO sped_fiscal_blocod_d100 (REG, ID_REG, IND_OPER, COD_PART, COD_MOD, NUM_DOC, VL_DOC) "
        "VALUES",
        7, docs, [](int d) { return db::Params{"D100", d + 1, "0", "P1", "57", d + 1, "150.00"}; });
    bench::insertRows(sped,
                      "INSERT INTO sped_fiscal_blocod_d110 (REG, ID_PAI, NUM_ITEM, COD_ITEM, VL_SERV) VALUES",
                      5, docs, [](int d) {
                          return db::Params{"D110", d + 1, 1, "FRETE", "150.00"};
                      });
    bench::insertRows(sped,
                      "INSERT INTO sped_fiscal_blocod_d190 (REG, ID_PAI, CST_ICMS, CFOP, VL_OPR) VALUES", 5,
                      docs, [](int d) {
                          return db::Params{"D190", d + 1, "000", "1353", "150.00"};
                      });
    sped.execute(
        "INSERT INTO sped_fiscal_blocoh_h005 (REG, ID_REG, DT_INV, VL_INV, MOT_INV) VALUES "
        "('H005', 1, '31122025', 1000, '01'), ('H005', 2, '31012026', 1000, '02')");
    const int inventory = int(20000 * scale);
    bench::insertRows(
        sped,
        "INSERT INTO sped_fiscal_blocoh_h010 (REG, ID_REG, ID_PAI, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM) "
        "VALUES",
        8, 2 * inventory, [](int i) {
            return db::Params{"H010", i + 1, i % 2 + 1, QStringLiteral("IT-%1").arg(i / 2 + 1),
                              "UN",   2,     "1.50",    "3.00"};
        });
    bench::insertRows(sped,
                      "INSERT INTO sped_fiscal_blocoh_h020 (REG, ID_PAI, CST_ICMS, BC_ICMS, VL_ICMS) VALUES",
                      5, inventory, [](int i) {
                          return db::Params{"H020", 2 * i + 1, "060", "3.00", "0.54"};
                      });
    const int fuels = int(1000 * scale);
    bench::insertRows(
        sped, "INSERT INTO sped_fiscal_bloco1_1300 (REG, ID_REG, COD_ITEM, DT_FECH, ESTQ_ABERT) VALUES", 5,
        fuels, [](int f) {
            return db::Params{"1300", f + 1, QStringLiteral("IT-%1").arg(f + 1), "2026-01-31", 10};
        });
    bench::insertRows(sped,
                      "INSERT INTO sped_fiscal_bloco1_1310 (REG, ID_PAI, NUM_TANQUE, ESTQ_ABERT) VALUES", 4,
                      2 * fuels, [](int t) {
                          return db::Params{"1310", t / 2 + 1, QStringLiteral("%1").arg(t % 2 + 1), 5};
                      });
}

// One plain read of every staging table the writers of blocks D to 1 read, rows counted.
qint64 plainRead() {
    db::Connection& sped = bench::connection(kSped);
    qint64 rows = 0;
    for (const char* t :
         {"sped_fiscal_blocod_d100", "sped_fiscal_blocod_d110", "sped_fiscal_blocod_d190",
          "sped_fiscal_blocoe_e100", "sped_fiscal_blocoe_e110", "sped_fiscal_blocoh_h005",
          "sped_fiscal_blocoh_h010", "sped_fiscal_blocoh_h020", "sped_fiscal_blocok_k100",
          "sped_fiscal_blocok200_estoque", "sped_fiscal_bloco1_1300", "sped_fiscal_bloco1_1310"})
        rows += sped.query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t))).size();
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    int rc = 0;
    try {
        loadSources(scale);
        GenerationInput in;
        in.nAEF = 1;
        in.DT_INI = QDate(2026, 1, 1);
        in.DT_FIN = QDate(2026, 1, 31);
        vel::Run run = vel::sped::procedureRun(bench::connection(kSped));
        emptyStagingTables(run, bench::connection(kSped));

        QElapsedTimer clock;
        clock.start();
        GERAR_BLOCOD(bench::connection(kVel), bench::connection(kSped), in);
        GERAR_BLOCOE(run, bench::connection(kVel), bench::connection(kSped), in);
        GERAR_BLOCOK(bench::connection(kVel), bench::connection(kSped), in);
        const qint64 stagingMs = std::max<qint64>(clock.elapsed(), 1);
        const double units = 220000 * scale;
        std::printf("blocks D, E and K staged in %.2f s: %.0f stock units per second\n", stagingMs / 1000.0,
                    units * 1000.0 / stagingMs);

        loadStaging(scale);
        clock.restart();
        const qint64 rows = plainRead();
        const qint64 readMs = std::max<qint64>(clock.elapsed(), 1);

        QTemporaryDir dir;
        clock.restart();
        EfdFileWriter file(run, bench::connection(kSped), in, dir.filePath(QStringLiteral("SPED.TXT")));
        file.writeAll();
        const qint64 writeMs = std::max<qint64>(clock.elapsed(), 1);
        const qint64 lines = file.totalLines();
        std::printf("file of %lld lines written in %.2f s: %.0f lines per second\n", lines, writeMs / 1000.0,
                    lines * 1000.0 / writeMs);
        std::printf("plain read of the %lld staged rows: %.2f s; writing takes %.2f times the plain read\n",
                    rows, readMs / 1000.0, double(writeMs) / readMs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "blocks_d_to_1_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
