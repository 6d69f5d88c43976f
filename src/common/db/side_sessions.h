#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/db/connection.h"
#include "common/run.h"

namespace vel::db {

// `count` sessions, each made by `open`, opened side by side on `on`'s threads: one after another, a
// step's sessions would cost it a round trip of connection and settings each. Those the server
// granted: fewer when it refuses some (a DbError).
template <typename Session>
std::vector<std::unique_ptr<Session>> openTogether(int count, Executor& on,
                                                   const std::function<std::unique_ptr<Session>()>& open) {
    std::vector<std::unique_ptr<Session>> sessions(static_cast<std::size_t>(std::max(count, 0)));
    // A thread the system refuses (its limit reached) fails the opening, as any thread of the run.
    on.onEach(count, [&](int s) {
        try {
            sessions[static_cast<std::size_t>(s)] = open();
        } catch (const DbError&) {
        }
    });
    std::erase(sessions, nullptr);
    return sessions;
}

class DeferredCommits;

// How long a side session's statements wait for a row another session locked: the side-by-side
// work never locks rows another part writes, so a wait is a broken rule, and it fails the run in
// seconds instead of after the server's long default.
constexpr int kSideLockWaitSeconds = 5;

// Further sessions of the same login, for work the server can run side by side on several of its
// threads, opened on `on`'s threads; only a run's pool opens them (SessionPool::borrow()), which
// keeps them within its budget, and decides whether they may be opened beside `main` inside a
// transaction. Those the server grants (too many sessions: fewer, or none, and the caller then does
// the work on fewer, or on `main` alone). They belong to no thread (Connection::passBetweenThreads()),
// and wait kSideLockWaitSeconds for a locked row.
std::vector<std::unique_ptr<Connection>> openSideSessions(Connection& main, int count, Executor& on);

// Runs `work(session, part)` for every part in [0, parts), spread over `sessions` (borrowed from a
// run's pool) by the run's part loop (Executor::onParts(): once a part fails or the run stops, no
// part starts), every session on a thread of its own and inside one transaction. The transactions commit only
// once every part has succeeded; after a failure all of them are undone and the first failure is thrown
// again, so the work is all or nothing, as one transaction would be. (A session cut between the commits,
// after every part succeeded, leaves its own part and those not yet committed undone.)
//
// Each transaction reads committed data, so that the rows a part only reads (the sources of an INSERT
// ... SELECT) are not locked against other sessions until every part has ended; on a server that logs
// statements (binlog_format STATEMENT), which cannot log writes made so, it keeps the server's
// repeatable read. Parts must not lock rows another part writes: the server would make that part wait
// for a commit that comes only after it. A range read locks the row just past its end, so parts that
// empty neighbouring ranges of one table end each range short of the next part's first row. With
// `later` (work run ahead of its turn, DeferredCommits below) the transactions, once every part has
// succeeded, pass to it uncommitted, with their sessions.
void inSideTransactions(Executor& on, std::vector<std::unique_ptr<Connection>>& sessions, int parts,
                        const std::function<void(Connection&, int)>& work, DeferredCommits* later = nullptr);
// The same, each part with its turn (Executor::onOrderedParts()): what a part runs through `inTurn`
// runs in the parts' order, and a part that fails or never runs, its session's begin included, fails
// every part that waits for its turn.
void inOrderedSideTransactions(Executor& on, std::vector<std::unique_ptr<Connection>>& sessions, int parts,
                               const std::function<void(Connection&, int, const InTurn&)>& work,
                               DeferredCommits* later = nullptr);

// The side transactions of work run ahead of its turn inside a transaction of its own: passed to it
// with their sessions (inSideTransactions(..., later)) when their work is done, still open, to be
// committed at its turn just before that transaction's own commit (one after the other, not as one:
// a failure between them leaves the side work committed), or undone when it is dropped uncommitted. The
// work's run-ahead entry owns it and hands it down to the work, which may then also borrow side
// sessions beside its session inside its transaction (SessionPool::borrow(..., later)): that
// transaction holds nothing the side sessions should see.
class DeferredCommits {
  public:
    DeferredCommits() = default;
    ~DeferredCommits();  // undoes what was not committed
    DeferredCommits(const DeferredCommits&) = delete;
    DeferredCommits& operator=(const DeferredCommits&) = delete;

    // On the work's threads.
    void take(std::unique_ptr<Connection> session);
    // Commits every transaction passed to it; after a failure the rest are undone and it is thrown
    // (as inSideTransactions() does with its own).
    void commit();

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> sessions_;
};

// Whether side transactions on `session`'s server may read committed data (see inSideTransactions):
// not on a server that logs statements.
bool sideReadsCommitted(Connection& session);
// Begins a transaction on a side session, reading committed data when `readCommitted` says so, for
// work whose commit or undoing its caller decides later, on any thread.
void beginSideTransaction(Connection& session, bool readCommitted);

}  // namespace vel::db
