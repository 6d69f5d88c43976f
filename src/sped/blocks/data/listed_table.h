#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/db/connection.h"
#include "common/refusal.h"

// Tables that other applications create per period or per year (bookkept stock, inventory) are
// named by rows of a list table. Such a name comes from data, so it reaches a statement only when
// the live list rows of the chosen period (or year) name it: compared by the server as it compares
// names, taken in the list row's own spelling, made only of [A-Za-z0-9_] and quoted. Every screen
// that reads such a table (the block screens, the menu generator) asks here.
namespace vel::sped::blocks {

// A list table: its name column and the key columns that select the rows of one period or year.
struct TableList {
    QString table;
    QString nameColumn;
    QStringList keyColumns;
};

// fiscal_arqsf_arqestqescr: the bookkept-stock tables of a period (key nAEF).
const TableList& stockTableList();
// fiscal_arqsf_arqivtario: the inventory tables of a year (keys ANO, two digits, and MES).
const TableList& inventoryTableList();

// The names of the live rows for those key values, Null names left out, in the order read.
QStringList listedTables(db::Connection& c, const TableList& list, const db::Params& keys);

// The chosen name, quoted, when the live rows for those keys name it; otherwise `refusal`. A copy
// passes the columns it reads: a table that lacks one is refused naming both, before the copy
// empties anything.
Outcome<QString> listedTable(db::Connection& c, const TableList& list, const db::Params& keys,
                             const QString& chosen, const Refusal& refusal, const QStringList& columns = {});

}  // namespace vel::sped::blocks
