#pragma once

#include <QString>
#include <vector>

#include "common/db/connection.h"

namespace vel::db {

// One column of a row that a statement writes, beside the value it takes. The column is a name the
// program itself wrote, as the statement names it (quoted where the server reserves the word).
struct Cell {
    const char* column;
    Param value;
};
using Row = std::vector<Cell>;

// "INSERT INTO table (a, b, ...) VALUES (?, ?, ...)" for `row`, and its values in its columns'
// order: a row of many columns is written from one table of {column, value}, so that no value can
// stand under a column not its own.
struct RowInsert {
    QString sql;
    Params params;
};
RowInsert rowInsert(const QString& table, const Row& row);

// Writes `row` into `table`; answers the rows the server counts, as execute() does.
qint64 insertRow(Connection& c, const QString& table, const Row& row);

}  // namespace vel::db
