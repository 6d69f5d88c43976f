#include "common/db/side_sessions.h"

#include <atomic>
#include <exception>
#include <mutex>

namespace vel::db {

namespace {
// Commits the sessions' transactions one after another; once one fails, the rest are undone (one
// part's work lost undoes the work that counted on it) and the failure is raised.
void commitInOrder(std::vector<std::unique_ptr<Connection>>& sessions) {
    std::exception_ptr failure;
    for (auto& s : sessions) {
        if (!s->inTransaction()) continue;
        if (failure) {
            s->rollback();
            continue;
        }
        try {
            s->commit();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

DeferredCommits::~DeferredCommits() {
    for (auto& s : sessions_)
        if (s && s->inTransaction()) s->rollback();
}

void DeferredCommits::take(std::unique_ptr<Connection> session) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sessions_.push_back(std::move(session));
}

void DeferredCommits::commit() {
    std::vector<std::unique_ptr<Connection>> sessions;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        sessions.swap(sessions_);
    }
    commitInOrder(sessions);
}

std::vector<std::unique_ptr<Connection>> openSideSessions(Connection& main, int count, Executor& on) {
    std::vector<std::unique_ptr<Connection>> sessions = openTogether<Connection>(
        count, on, [&] { return std::make_unique<Connection>(main.settings(), kSideLockWaitSeconds); });
    for (auto& s : sessions) s->passBetweenThreads();
    return sessions;
}

void inSideTransactions(Executor& on, std::vector<std::unique_ptr<Connection>>& sessions, int parts,
                        const std::function<void(Connection&, int)>& work, DeferredCommits* later) {
    inOrderedSideTransactions(
        on, sessions, parts, [&work](Connection& c, int p, const InTurn&) { work(c, p); }, later);
}

void inOrderedSideTransactions(Executor& on, std::vector<std::unique_ptr<Connection>>& sessions, int parts,
                               const std::function<void(Connection&, int, const InTurn&)>& work,
                               DeferredCommits* later) {
    if (parts <= 0) return;
    if (sessions.empty()) throw DbError("no session to run the work on");
    const int used = std::min(parts, static_cast<int>(sessions.size()));
    // A server that logs statements refuses to log a write made under read committed; there the
    // transactions keep the server's repeatable read (the parts still touch rows of their own).
    const bool readCommitted = sideReadsCommitted(*sessions[0]);
    std::exception_ptr failure;
    // The first part's failure, told before the others' sessions are ended: theirs come of it.
    std::mutex firstMutex;
    std::exception_ptr first;
    try {
        std::vector<char> begun(static_cast<std::size_t>(used), 0);
        on.onOrderedParts(used, parts, [&](int s, int p, const InTurn& inTurn) {
            Connection& c = *sessions[static_cast<std::size_t>(s)];
            try {
                // Inside the part: a session that cannot begin fails its part, and so every part that
                // waits for its turn.
                if (!begun[static_cast<std::size_t>(s)]) {
                    begun[static_cast<std::size_t>(s)] = 1;
                    beginSideTransaction(c, readCommitted);
                }
                work(c, p, inTurn);
            } catch (const RunStopped&) {
                // The run's stop ended its sessions itself.
                throw;
            } catch (...) {
                {
                    const std::lock_guard<std::mutex> lock(firstMutex);
                    if (first) throw;
                    first = std::current_exception();
                }
                // Every other session's work is undone with this one's: what they still run on the
                // server is ended now, before the loop waits for them.
                if (WorkOwner* owner = c.workOwner()) {
                    std::vector<const Connection*> others;
                    for (int o = 0; o < used; ++o)
                        if (o != s) others.push_back(sessions[static_cast<std::size_t>(o)].get());
                    owner->endSessions(others);
                }
                throw;
            }
        });
    } catch (...) {
        failure = first ? first : std::current_exception();
    }
    if (failure) {
        for (int s = 0; s < used; ++s)
            if (sessions[s]->inTransaction()) sessions[s]->rollback();
        std::rethrow_exception(failure);
    }
    if (later) {
        // Those that ran parts (a worker may have found none left to take).
        for (int s = 0; s < used; ++s)
            if (sessions[s]->inTransaction()) later->take(std::move(sessions[s]));
        std::erase(sessions, nullptr);
        return;
    }
    commitInOrder(sessions);
}

bool sideReadsCommitted(Connection& session) {
    return session.query(QStringLiteral("SELECT @@SESSION.binlog_format <> 'STATEMENT' AS RC"))
               .integer(0, QStringLiteral("RC")) != 0;
}

void beginSideTransaction(Connection& session, bool readCommitted) {
    session.begin();
    // Applies to the transaction just begun: autocommit is off, no statement has run yet.
    if (readCommitted) session.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

}  // namespace vel::db
