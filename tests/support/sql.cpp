#include "support/sql.h"

#include <stdexcept>

#include "support/test_db.h"

namespace vel::test {

void SqlOn::operator()(const QString& statement, const db::Params& params) const {
    testDb().exec(logical_, statement, params);
}

db::RecordSet SqlOn::rows(const QString& statement, const db::Params& params) const {
    return testDb().query(logical_, statement, params);
}

qint64 SqlOn::number(const QString& statement, const db::Params& params) const {
    const db::RecordSet rs = rows(statement, params);
    if (rs.empty() || rs.columns().isEmpty()) throw std::runtime_error("the statement answered no value");
    const db::RecordSet::Field& v = rs.field(0, 0);
    bool ok = false;
    const qint64 n = v ? v->toLongLong(&ok) : 0;
    if (v && !ok) throw std::runtime_error("the statement answered no whole number");
    return n;
}

}  // namespace vel::test
