/*
 * Settles once, at construction, whether the business tables are reached through the staging
 * connection, and every later call follows that choice. The caller's SQL passes through
 * statement(), which fills {b} with the database prefix or with nothing. Staging then runs either
 * as one INSERT ... SELECT or as a read, a copy into StagedRows and a batched insert.
 */
#include "sped/generator/data/staging_sources.h"

#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

StagingSources::StagingSources(db::Connection& veldrano, db::Connection& sped)
    : veldrano_(veldrano), sped_(sped), business_(sourcesOnStagingServer(veldrano, sped)) {}

QString StagingSources::statement(const QString& sql) const {
    return SqlText(sql).set("b", businessPrefix(business_)).text();
}

db::RecordSet StagingSources::read(const QString& sql, const db::Params& params) const {
    return (business_ ? sped_ : veldrano_).query(statement(sql), params);
}

void StagingSources::stage(const QString& table, const QStringList& columns, const QString& select,
                           const db::Params& params) const {
    if (business_) {
        QStringList quoted;
        for (const QString& c : columns) quoted << db::quoteIdentifier(c);
        sped_.execute(
            SqlText("INSERT INTO {table} ({columns}) ")
                    .set({{"table", db::quoteIdentifier(table)}, {"columns", quoted.join(QLatin1Char(','))}})
                    .text() +
                statement(select),
            params);
        return;
    }
    const db::RecordSet src = veldrano_.query(statement(select), params);
    StagedRows rows(table, columns);
    db::Params row;
    for (int r = 0; r < src.size(); ++r) {
        row.clear();
        // Values go by position, so the SELECT must give as many columns as `columns` names, or
        // StagedRows::add throws.
        for (int c = 0; c < src.columns().size(); ++c) row.push_back(src.field(r, c));
        rows.add(row);
    }
    rows.insertInto(sped_);
}

}  // namespace vel::sped
