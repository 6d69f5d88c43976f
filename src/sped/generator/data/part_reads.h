#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/run.h"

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
    PartReader(Run& run, db::Connection& sped, std::vector<std::unique_ptr<db::Connection>> sessions);
    // Reads on up to `count` sessions beside `sped` where a table of `span` keys is read in more than
    // one part; on `sped` alone inside a transaction (the sessions would not see its rows), for a
    // smaller span, or when the server grants none. A procedure run ahead of its turn with its ranges
    // (`commitsAtTurn`, GenerationInput::commitsAtTurn) still reads beside: it has promised that what it
    // reads was committed before it started (StepProcedure::startsAfter), so its parts must not read
    // what it wrote.
    static PartReader beside(Run& run, db::Connection& sped, qint64 span, int count,
                             const db::DeferredCommits* commitsAtTurn = nullptr);

    // What `perPart` makes of the rows of every part of `table`'s span, in the parts' order. Each part
    // is read and made on the thread of its session, beside the others (on `sped`'s, one part after
    // another, without sessions), each session taking the next part when done: a check whose work on
    // each row outweighs its read keeps what it finds of each part, and takes it up in the parts'
    // order once all are read, as if it had read them one after another.
    template <class T, class F>
    std::vector<T> readPartsBeside(const QString& table, const QString& statement, F&& perPart) {
        std::map<std::size_t, T> made;
        std::mutex madeMutex;
        forEachPartOfBeside(table, statement, [&](const db::RecordSet& rs, std::size_t part) {
            T one = perPart(rs);
            const std::lock_guard<std::mutex> lock(madeMutex);
            made.emplace(part, std::move(one));
        });
        std::vector<T> inOrder;
        inOrder.reserve(made.size());
        for (auto& [part, one] : made) inOrder.push_back(std::move(one));
        return inOrder;
    }

  private:
    void forEachPartOfBeside(const QString& table, const QString& statement,
                             const std::function<void(const db::RecordSet&, std::size_t part)>& each);

    Run& run_;
    db::Connection& sped_;
    std::vector<std::unique_ptr<db::Connection>> sessions_;
};

}  // namespace vel::sped
