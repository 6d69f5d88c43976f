#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/db/connection.h"
#include "common/refusal.h"

// What the program adds to an installation's databases. Those databases were made by the
// company's other applications long before this program, with the tables and columns those
// applications know; the program's own tables, the staging tables' later columns and the indexes
// its statements rely on are brought by one idempotent step, run by the administrator's command
// (veldrano18-instalar) and checked before the work that needs them. Nothing here touches a row,
// or a column of another application's, that was there before.
namespace vel::db {

struct ProgramAddition {
    enum class Kind { Table, Column, Index };
    Kind kind = Kind::Table;
    QString logical;  // the logical database: "VELDRANO", "CONFVEL", "VELDRANO_SPED" ...
    QString table;
    QString name;  // the column's or the index's; empty for a table

    // "tabela fiscal_sped_geracao", "coluna sped_fiscal_bloco0_0200.CEST" ...
    QString describe() const;
};

// Every addition, in the order the step makes them: a table before its columns and indexes.
const std::vector<ProgramAddition>& programAdditions();

// The command an administrator runs, as messages name it.
QString installationCommand();

// The additions to one logical database that the database behind `c` lacks (one look at the
// server's catalogue each for tables, columns and indexes).
std::vector<ProgramAddition> missingAdditions(Connection& c, const QString& logical);

// Makes the additions `c`'s database lacks, a table's columns and indexes in one statement, and
// answers the statements run (none when nothing was missing). The server makes each statement
// whole or not at all; MariaDB commits each one on its own. Throws DbError when the server refuses
// one (a login without the right to alter the table, say): what was made before stays, and a
// second run makes the rest.
QStringList installAdditions(Connection& c, const QString& logical);

// The refusal of work that needs the additions of these databases, naming each database and what
// it lacks, and the command; none when nothing is missing.
struct InstalledDatabase {
    QString logical;
    Connection* connection = nullptr;
};
Check installationCheck(const std::vector<InstalledDatabase>& databases);

}  // namespace vel::db
