#include "bench_support.h"

#include <QElapsedTimer>
#include <algorithm>

#include "common/db/database.h"
#include "support/test_db.h"

namespace vel::bench {

db::Connection& connection(const QString& logical) {
    vel::test::testDb();  // the configuration files first
    return db::CONECTAR_BANCODADOS(logical).connection();
}

void insertRows(db::Connection& c, const QString& head, int columns, int rows,
                const std::function<db::Params(int)>& row) {
    db::Params values;
    for (int r = 0; r < rows; ++r) {
        const db::Params one = row(r);
        values.insert(values.end(), one.begin(), one.end());
    }
    c.insertRows(head, columns, values);
}

qint64 timedMs(const std::function<void()>& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return std::max<qint64>(clock.elapsed(), 1);
}

}  // namespace vel::bench
