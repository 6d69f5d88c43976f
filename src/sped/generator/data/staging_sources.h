#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/db/connection.h"

namespace vel::sped {

// Where a staging step reads its sources. When the business database is on the staging server under
// the same user (sourcesOnStagingServer()), its tables are read through the staging connection and a
// selection of staged rows becomes one INSERT ... SELECT across the two databases, no row crossing to
// the program; otherwise they are read on the business connection and the rows sent back in batches.
//
// A statement names each business table as "{b}table"; the same text serves both ways, so both ways
// stage the same rows by the same rules.
class StagingSources {
  public:
    StagingSources(db::Connection& veldrano, db::Connection& sped);
    bool onStagingServer() const { return business_.has_value(); }
    // The statement as the connection that runs it names the business tables (SqlText: a
    // placeholder left refuses it).
    QString statement(const QString& sql) const;
    // A read of the business tables, on the connection that reaches them.
    db::RecordSet read(const QString& sql, const db::Params& params = {}) const;
    // Adds the rows of `select` (a SELECT giving `columns` in their order), in the order it gives
    // them, to `table`; on the caller's transaction.
    void stage(const QString& table, const QStringList& columns, const QString& select,
               const db::Params& params = {}) const;

  private:
    db::Connection& veldrano_;
    db::Connection& sped_;
    std::optional<QString> business_;
};

}  // namespace vel::sped
