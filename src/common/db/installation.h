#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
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
};

// Every addition, in the order the step makes them: a table before its columns and indexes.
const std::vector<ProgramAddition>& programAdditions();

// What the program's statements read and write of the tables the other applications keep: each
// table, and each column its statements name. With the program's additions it is all the check
// requires of those databases; a column or a table outside it is none of the program's business.
// The works that check the installation before they start, as flags: a work refuses only for the
// entries its own statements read.
namespace work {
inline constexpr unsigned kGenerators = 1;  // both generators' "GERAR SPED FISCAL", "&Salvar", "Gerar TXT"
inline constexpr unsigned kBlockH = 2;      // block H's "IVTO"
inline constexpr unsigned kMvEstq = 4;      // the adjustment screen's "MvEstq"
inline constexpr unsigned kPeriodAdjustments =
    8;  // the period's adjustments, "REFAZER MvEstq DO PERIODO" among them
}  // namespace work

struct InventoryEntry {
    QString logical;
    QString table;
    QString column;      // empty for the table itself
    unsigned works = 0;  // the works that check before they start and read it (work::...)
};
const std::vector<InventoryEntry>& programInventory();
// The logical databases the check and the step visit, the program's additions' first.
QStringList checkedDatabases();

// The names of the tables a schema file defines (CREATE TABLE, CREATE TABLE ... LIKE, ALTER TABLE
// ... ADD); throws std::invalid_argument on any statement it does not understand.
QStringList parseSchema(const QString& text);

// The command an administrator runs, as messages name it.
QString installationCommand();

// One way an installation's database differs from what the program's statements need of it:
// whole definitions compared (type, length, precision, nullability, default, each index's columns).
struct InstallationDifference {
    enum class Kind {
        MissingTable,
        MissingColumn,
        MissingIndex,
        ColumnShape,     // a column the program defines, in another type, nullability or default
        IndexShape,      // an index of the program's name on other columns, or of another uniqueness
        ForeignColumn,   // a column of another application's table that the program reads and that is absent
        UnknownNotNull,  // a column the program does not know, NOT NULL without a default, on a staging table
        TableEngine,     // a table in another engine than InnoDB, whose writes a failure does not undo
        ColumnCharset    // a text column of a staging table in another character set than the program's
    };
    Kind kind = Kind::MissingTable;
    QString logical;
    QString table;
    QString name;         // the column's or the index's; empty for a table
    QString found;        // the installation's definition, where there is one
    QString wanted;       // the program's definition
    bool mended = false;  // the step brings it to the program's definition
    bool blocks = true;   // the work that needs the database waits until it is mended

    // "coluna sped_fiscal_bloco0_0150.NOME: VARCHAR(10), o programa precisa de VARCHAR(100)" ...
    QString describe() const;
};

// How the database behind `c` differs from what the program needs of logical database `logical`
// (one look at the server's catalogue each for tables, columns and indexes). The staging database
// is the program's own: each of its tables is compared whole. Elsewhere the program's additions are
// compared whole, and of the other applications' tables, that each column the program reads is there.
std::vector<InstallationDifference> installationDifferences(Connection& c, const QString& logical);

// Brings `c`'s database to the program's definitions where the step may (installationDifferences'
// `mended`): adds what is missing, widens the staging columns that are narrower and rebuilds their
// misshapen indexes, one statement a table; answers the statements run (none when nothing was to
// do). A column is only widened, never narrowed, and the session's strict mode makes the server
// refuse a change that would alter a stored value. The server makes each statement whole or not at
// all; MariaDB commits each one on its own. Throws DbError when the server refuses one (a login
// without the right to alter the table, say): what was made before stays, and a second run makes
// the rest.
QStringList installAdditions(Connection& c, const QString& logical);

// The release whose additions the step brings; the installation records, database by database,
// the releases it holds (table veldrano_instalacao_versao of "VELDRANO").
int additionsRelease();
// A change of a release that is not a plain addition (a type, an index's columns, a filled
// column): run once, in the order of the releases, on a database that holds an older one.
struct ReleaseChange {
    int release;
    QString logical;
    QString statement;
};
const std::vector<ReleaseChange>& releaseChanges();
// The newest release recorded for `logical` on the "VELDRANO" database `veldrano`; 0 when none is
// (or when the record's table is not there yet).
int installedRelease(Connection& veldrano, const QString& logical);
// Runs, on `c`, the changes of `changes` for `logical` newer than the release recorded on
// `veldrano`, in order, and records each release (and at last additionsRelease()) as it is made;
// answers the statements run that changed something. Nothing runs where the record is current.
QStringList bringRelease(Connection& c, Connection& veldrano, const QString& logical,
                         const std::vector<ReleaseChange>& changes = releaseChanges());

// How a database's recorded release stands to the program's: empty when it is the program's; else
// what the record holds and what the program needs (an older record is the command's to bring, a
// newer one means the program is older than the database's additions).
QString releaseDifference(int recorded);

// The refusal of work that needs the additions of these databases, naming each database and how
// many items it lacks or holds in another shape (the first few of them), what the command mends
// and what the administrator must mend by hand; none when nothing stops the work.
struct InstalledDatabase {
    QString logical;
    Connection* connection = nullptr;
};
// Of the other applications' tables, only what `work` (work::...) reads stops it.
Check installationCheck(const std::vector<InstalledDatabase>& databases, unsigned work);
// Whether a difference stops `work`: what blocks of the program's own, and of the other
// applications' tables what the inventory says the work reads.
bool stopsWork(const InstallationDifference& d, unsigned work);

// The refusal of a server that compares table names with regard to case (lower_case_table_names
// other than 1), by what the connection asked the server when it opened; none otherwise.
Check tableNameCaseRefusal(Connection& c);

// The text a server that compares table names with regard to case is named by.
QString tableNameCaseMessage(const QString& server, const QString& value);

// The names (lower case) of the indexes that `table` of `c`'s database has, read once per server,
// database and table while the program runs: a statement names an index in a hint only where the
// installation has it.
QSet<QString> indexNamesOf(Connection& c, const QString& table);
// Forgets what indexNamesOf read: after the installation step ran in this process.
void forgetIndexNames();

}  // namespace vel::db
