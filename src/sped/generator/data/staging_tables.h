#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"
#include "sped/generator/data/session_budget.h"

namespace vel::sped {

// Empties every staging table of the record table except those that keep their rows from one
// generation to the next (sped_fiscal_blocok_k001, sped_fiscal_blocok200_estoque, and the H001 row
// that only the block H screen stages). The first step of a staging run.
//
// Of its 187 tables, only those holding rows are emptied, side by side on sessions of their own.
// They are truncated: a new generation then stages into fresh tables, with nothing for the server to
// purge beside it and no index left sparse by the rows deleted, so a run on the tables of a previous
// one costs about what a run on empty tables does. A table that fires triggers on DELETE has its
// rows deleted instead, before any other table is touched and all or nothing (db::inSideTransactions;
// a table of more than `rangeRows` rows in ID_SPED ranges of about that many), so that one refusing
// leaves every table as it was; so has a table that will not be truncated (the user may not, or
// another session keeps it open). Inside a transaction of `sped` (which a truncation would commit,
// and whose rows the side sessions would not see), or when the server refuses further sessions, every
// table's rows are deleted on `sped` alone in one transaction of its own.
// The sessions it empties on: kEmptyingSessions (session_budget.h).
inline constexpr qint64 kEmptyingRangeRows = 50000;
void emptyStagingTables(Run& run, db::Connection& sped, qint64 rangeRows = kEmptyingRangeRows);

// The business database's name, quoted, when its configuration names the same server and user as
// the staging database's: a staging step may then read the sources through the staging connection
// and stage with one INSERT ... SELECT across the two databases, no row crossing to the program.
// None when they are apart (or reached as different users, who may not read each other's
// databases): the step then reads on one connection and inserts on the other.
std::optional<QString> sourcesOnStagingServer(const db::Connection& veldrano, const db::Connection& sped);
// With the business database on another server, block C's staging brings the business rows its
// statements read into temporary tables of the staging session, so the staging login needs
// CREATE TEMPORARY TABLES on the staging database: the refusal naming that right and the login,
// asked before anything is emptied; none where both databases are on one server.
Check stagingRightsCheck(db::Connection& veldrano, db::Connection& sped);

// How a step names the business database's tables: through the staging connection when both
// databases are on one server (sourcesOnStagingServer()), else plainly on the business connection.
QString businessPrefix(const std::optional<QString>& business);

// A step's own transaction, or the one its caller holds open on `sped`: a step run ahead on a side
// session, whose commit or undoing waits for the step's turn in the run's order.
class StepTransaction {
  public:
    explicit StepTransaction(db::Connection& sped) {
        if (!sped.inTransaction()) own_.emplace(sped);
    }
    void commit() {
        if (own_) own_->commit();
    }

  private:
    std::optional<db::Transaction> own_;
};

// One INSERT ... SELECT of a step staging on the server, in a transaction of its own; with
// `emptiedFirst`, that table is emptied in the same transaction.
void stageOnServer(db::Connection& sped, const QString& statement, const db::Params& params,
                   const QString& emptiedFirst = {});

// A staging table or column named by the program, quoted as an identifier: a blank allowed (the
// C130 IRRF amount is spelled "VL_ IRRF" on both sides).
QString stagingColumn(const QString& name);

// The rows one staging step adds to one staging table, sent as one batched insert.
class StagedRows {
  public:
    StagedRows(QString table, QStringList columns);
    void add(db::Params row);  // in the order of the columns; its values are moved in
    qint64 size() const { return rows_; }
    // Inserts every row (nothing when there is none), on the caller's transaction, at most
    // `rowsPerStatement` rows a statement.
    void insertInto(db::Connection& sped, int rowsPerStatement = 500) const;

  private:
    QString table_;
    QStringList columns_;
    db::Params values_;
    qint64 rows_ = 0;
};

// A key as the server's collation compares it: trailing blanks, case and accents ignored ("c1 "
// is "C1", "Café" is "CAFE").
QString comparableKey(const QString& key);

// The keys already staged by a step, compared as the server compares them (comparableKey()).
// A Null key matches nothing and is never kept.
class StagedKeys {
  public:
    bool contains(const std::optional<QString>& key) const;
    void add(const std::optional<QString>& key);
    // add() when absent; answers whether the key was new. A Null key is always new.
    bool addIfNew(const std::optional<QString>& key);

  private:
    QSet<QString> keys_;
};

}  // namespace vel::sped
