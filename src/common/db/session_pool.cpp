#include "common/db/session_pool.h"

#include <algorithm>

#include "common/db/connection.h"
#include "common/db/direct_reads.h"
#include "common/db/side_sessions.h"
#include "common/run.h"

namespace vel::db {

SessionPool::SessionPool(Run& run, int capacity) : run_(run), capacity_(std::max(capacity, 0)) {}

int SessionPool::reserve(int count, bool allOrNone) {
    int held = held_->load();
    for (;;) {
        const int granted = std::min(std::max(count, 0), capacity_.load() - held);
        if (granted <= 0 || (allOrNone && granted < count)) return 0;
        if (held_->compare_exchange_weak(held, held + granted)) {
            int peak = peak_.load();
            while (peak < held + granted && !peak_.compare_exchange_weak(peak, held + granted)) {
            }
            return granted;
        }
    }
}

// `reserved` were counted as lent, `opened` of them were: a server that granted fewer shrinks the pool
// to what it holds now.
void SessionPool::settle(int reserved, int opened) {
    if (opened == reserved) return;
    const int now = held_->fetch_sub(reserved - opened) - (reserved - opened);
    int capacity = capacity_.load();
    while (capacity > now && !capacity_.compare_exchange_weak(capacity, now)) {
    }
}

template <class Open>
std::vector<std::unique_ptr<Connection>> SessionPool::lend(int count, bool allOrNone, Open open) {
    // A halted run opens no session more on the server.
    if (run_.halted()) throw vel::RunStopped();
    std::vector<std::unique_ptr<Connection>> lent = reserveAndOpen(count, allOrNone, open);
    unlent_ += std::max(count, 0) - static_cast<int>(lent.size());
    return lent;
}

template <class Open>
std::vector<std::unique_ptr<Connection>> SessionPool::reserveAndOpen(int count, bool allOrNone, Open open) {
    const int reserved = reserve(count, allOrNone);
    if (reserved == 0) return {};
    std::vector<std::unique_ptr<Connection>> sessions;
    try {
        sessions = open(reserved);
    } catch (...) {
        held_->fetch_sub(reserved);
        throw;
    }
    const int opened = static_cast<int>(sessions.size());
    settle(reserved, opened);
    if (allOrNone && opened < count) {
        // Returned before the count is settled by their tickets: none was given one yet.
        held_->fetch_sub(opened);
        return {};
    }
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        Connection& s = *sessions[i];
        try {
            s.lentBy(&run_, PoolTicket(held_, run_.enlist(s)));
        } catch (...) {
            // Those not yet ticketed return their places here; the ticketed ones as they close.
            held_->fetch_sub(static_cast<int>(sessions.size() - i));
            throw;
        }
    }
    return sessions;
}

std::vector<std::unique_ptr<Connection>> SessionPool::borrow(Connection& main, int count, bool allOrNone,
                                                             const DeferredCommits* later) {
    if (main.inTransaction() && !later) return {};
    return lend(count, allOrNone, [&](int n) { return openSideSessions(main, n, run_.executor()); });
}

std::vector<std::unique_ptr<Connection>> SessionPool::borrowReaders(Connection& main, int count,
                                                                    bool allOrNone) {
    if (main.inTransaction()) return {};
    return lend(count, allOrNone, [&](int n) { return openDirectReadSessions(main, n, run_.executor()); });
}

}  // namespace vel::db
