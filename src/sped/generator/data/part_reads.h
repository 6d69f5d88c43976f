#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/db/connection.h"

namespace vel::sped {

// A staging table read by parts of the span of its key (ID_SPED), each statement bound with a
// part's first and last key: a large period's rows are read a few parts at a time, side by side on
// sessions beside the staging connection, and never stand in memory all at once. The checks that
// read every staged item after the staging would otherwise scan half a million rows on one session
// while the server's other threads idle.
class PartReader {
  public:
    // The first and last key of a staging table; nullopt for an empty table.
    struct Span {
        qint64 lo = 0, hi = 0;
        qint64 keys() const { return hi - lo + 1; }
    };
    static std::optional<Span> spanOf(db::Connection& sped, const QString& table);

    // Rows of one part.
    static constexpr qint64 kRowsPerRead = 4000;

    // Reads on `sessions`; on `sped` alone when there are none.
    PartReader(db::Connection& sped, std::vector<std::unique_ptr<db::Connection>> sessions);
    // Reads on up to `count` sessions beside `sped` where a table of `span` keys is read in more than
    // one part; on `sped` alone inside a transaction (the sessions would not see its rows), for a
    // smaller span, or when the server grants none.
    static PartReader beside(db::Connection& sped, qint64 span, int count);

    // Calls `each` with the rows of every part of [lo, hi], in the order of the parts.
    void forEachPart(const QString& statement, qint64 lo, qint64 hi,
                     const std::function<void(const db::RecordSet&)>& each);

    // Calls `each` with the rows of every part of `table`'s span and the part's number in the span's
    // order, each on the thread that read it, beside the others' (on `sped`'s, one part after
    // another, without sessions): a check whose work on each row outweighs its read keeps what it
    // finds by the part's number, and takes it up in that order once all are read.
    void forEachPartOfBeside(const QString& table, const QString& statement,
                             const std::function<void(const db::RecordSet&, std::size_t part)>& each);

  private:
    db::Connection& sped_;
    std::vector<std::unique_ptr<db::Connection>> sessions_;
};

}  // namespace vel::sped
