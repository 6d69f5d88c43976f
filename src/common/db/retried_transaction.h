#pragma once

#include <functional>
#include <type_traits>

#include "common/db/connection.h"

namespace vel::db {

// How often a transaction is run in all before its deadlock is let through to the error path.
constexpr int kDeadlockAttempts = 4;

namespace detail {
// Waits a little longer before each new attempt, so the other workstation finishes first.
void pauseBeforeAttempt(int attempt);
}  // namespace detail

// Runs `work(tx)` in a transaction of its own on `c`; `work` commits it. When the server rolls the
// transaction back to end a deadlock (an error marked DeadlockVictim, however wrapped), `work` is
// run again from its start in a new transaction, up to kDeadlockAttempts runs in all; the last
// run's error is then thrown as it came. Whatever `work` keeps must be built inside it, since an
// undone attempt leaves nothing behind on the server either. Any other error ends it at once.
template <class F>
auto retryingDeadlocks(Connection& c, F&& work) -> std::invoke_result_t<F&, Transaction&> {
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(c);
            return work(tx);
        } catch (const DeadlockVictim&) {
            if (attempt >= kDeadlockAttempts) throw;
        }
        detail::pauseBeforeAttempt(attempt);
    }
}

}  // namespace vel::db
