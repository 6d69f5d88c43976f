/*
 * Cuts a staging table's ID_SPED span into runs of kRowsPerRead keys and queries each run, side by
 * side on borrowed sessions or one after another on the staging connection. beside() settles which
 * by the sessions it borrows, and forEachPartOfBeside() passes each result on with its part's
 * number, by which readPartsBeside() restores the order.
 */
#include "sped/generator/data/part_reads.h"

#include <algorithm>

#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/sql_text.h"

namespace vel::sped {

PartReader::PartReader(Run& run, db::Connection& sped, std::vector<std::unique_ptr<db::Connection>> sessions)
    : run_(run), sped_(sped), sessions_(std::move(sessions)) {}

PartReader PartReader::beside(Run& run, db::Connection& sped, qint64 span, int count,
                              const db::DeferredCommits* commitsAtTurn) {
    if (span < kRowsPerRead || (sped.inTransaction() && !commitsAtTurn)) return PartReader(run, sped, {});
    // Rounded up, so 4001 keys make 2 parts, and no more sessions are asked for than there are
    // parts.
    const qint64 parts = (span + kRowsPerRead - 1) / kRowsPerRead;
    return PartReader(
        run, sped,
        run.sessions().borrow(sped, static_cast<int>(std::min<qint64>(count, parts)), false, commitsAtTurn));
}

void PartReader::forEachPartOfBeside(const QString& table, const QString& statement,
                                     const std::function<void(const db::RecordSet&, std::size_t)>& each) {
    const std::optional<Span> span = spanOf(sped_, table);
    if (!span) return;
    const std::size_t parts = static_cast<std::size_t>((span->keys() + kRowsPerRead - 1) / kRowsPerRead);
    auto part = [&](db::Connection& c, std::size_t p) {
        // Parts are ranges of keys, not of rows: keys 10 to 5000 give 10 to 4009 and 4010 to 5000,
        // and gaps leave a part fewer rows.
        const qint64 from = span->lo + static_cast<qint64>(p) * kRowsPerRead;
        each(c.query(statement, {from, std::min(span->hi, from + kRowsPerRead - 1)}), p);
    };
    if (sessions_.empty() || parts == 1) {
        for (std::size_t p = 0; p < parts; ++p) part(sped_, p);
        return;
    }
    // `each` may run on several threads at once here, so it must guard what it shares.
    run_.executor().onParts(static_cast<int>(sessions_.size()), static_cast<int>(parts), [&](int s, int p) {
        part(*sessions_[static_cast<std::size_t>(s)], static_cast<std::size_t>(p));
    });
}

std::optional<PartReader::Span> PartReader::spanOf(db::Connection& sped, const QString& table) {
    const db::RecordSet span =
        sped.query(SqlText("SELECT MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI FROM {table}")
                       .set("table", db::quoteIdentifier(table))
                       .text());
    // MIN over an empty table still returns one row, holding NULL.
    if (span.isNull(0, QStringLiteral("LO"))) return std::nullopt;
    return Span{span.integer(0, QStringLiteral("LO")), span.integer(0, QStringLiteral("HI"))};
}

}  // namespace vel::sped
