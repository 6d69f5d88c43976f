#include "common/db/row_insert.h"

#include <QStringList>

namespace vel::db {

RowInsert rowInsert(const QString& table, const Row& row) {
    QStringList columns;
    RowInsert out;
    out.params.reserve(row.size());
    for (const Cell& cell : row) {
        columns << QString::fromUtf8(cell.column);
        out.params.push_back(cell.value);
    }
    out.sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
              columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + placeholders(row.size()) +
              QLatin1Char(')');
    return out;
}

qint64 insertRow(Connection& c, const QString& table, const Row& row) {
    const RowInsert insert = rowInsert(table, row);
    return c.execute(insert.sql, insert.params);
}

}  // namespace vel::db
