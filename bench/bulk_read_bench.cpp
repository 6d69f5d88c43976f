// Reads 120,510 rows of ten columns of the kinds the screens show (keys, codes, names, amounts,
// dates, a flag, a note that is often Null) through the program's database layer, and the same
// statement through the server's command-line client (`mariadb --batch`, its output thrown
// away). Prints rows per second of each and their ratio; each reading is timed three times and
// the best time counts.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench bulk_read_bench [rows]). The databases it creates from db/schema/ are dropped
// when it ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench_support.h"
#include "common/db/database.h"
#include "support/test_db.h"

using namespace vel;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kSelect = QStringLiteral(
    "SELECT ID, CODIGO, DESCRICAO, QTDE, VALOR, DT_MOV, HR_MOV, SIT_REG, OBS, cREF FROM bench_bulk ORDER BY "
    "ID");

template <class F>
qint64 bestOfThree(F&& f) {
    qint64 best = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ms = t.elapsed();
        if (best < 0 || ms < best) best = ms;
    }
    return std::max<qint64>(best, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 120510;
    test::TestDatabases& t = test::testDb();
    int status = 0;
    {
        db::Handle c = db::CONECTAR_BANCODADOS(kVel);
        if (!c.isOpen()) {
            std::fprintf(stderr, "bulk_read_bench: %s\n", qPrintable(db::lastConnectionFailure()));
            return 1;
        }
        c.execute(QStringLiteral(
            "CREATE TABLE bench_bulk (ID BIGINT PRIMARY KEY, CODIGO VARCHAR(20), DESCRICAO VARCHAR(80), "
            "QTDE DECIMAL(15,4), VALOR DECIMAL(15,2), DT_MOV DATE, HR_MOV VARCHAR(8), SIT_REG CHAR(1), "
            "OBS VARCHAR(255), cREF BIGINT) ENGINE=InnoDB"));
        c.execute(
            QStringLiteral("INSERT INTO bench_bulk SELECT seq, CONCAT('P-', LPAD(seq, 7, '0')), "
                           "CONCAT('PRODUTO DE TESTE ', seq, ' PARAFUSO SEXTAVADO ', seq MOD 97, 'MM'), "
                           "(seq MOD 1000) / 8, seq * 1.25, '2024-01-01' + INTERVAL (seq MOD 366) DAY, "
                           "'10:30:00', 'E', IF(seq MOD 3 = 0, NULL, CONCAT('NOTA ', seq)), seq MOD 5000 "
                           "FROM seq_1_to_%1")
                .arg(rows));

        int read = 0;
        const qint64 layerMs = bestOfThree([&] { read = c.query(kSelect).size(); });

        bool clientOk = true;
        const qint64 clientMs = bestOfThree([&] {
            try {
                bench::clientReadSeconds(t.databaseName(kVel), kSelect);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                clientOk = false;
            }
        });
        c.execute(QStringLiteral("DROP TABLE bench_bulk"));

        const double layerRate = read * 1000.0 / double(layerMs);
        const double clientRate = read * 1000.0 / double(clientMs);
        std::printf("bulk_read_bench: %d rows x 10 columns\n", read);
        std::printf("  program's layer: %lld ms, %.0f rows/s\n", static_cast<long long>(layerMs), layerRate);
        if (clientOk) {
            std::printf("  mariadb --batch: %lld ms, %.0f rows/s\n", static_cast<long long>(clientMs),
                        clientRate);
            std::printf("  ratio (client / layer): %.2f\n", clientRate / layerRate);
        } else {
            std::printf("  mariadb --batch: did not run\n");
            status = 1;
        }
        if (read != rows) status = 1;
    }
    db::closeAllConnections();
    test::TestDatabases::dropIfCreated();
    return status;
}
