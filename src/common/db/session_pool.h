#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "common/db/pool_ticket.h"

namespace vel {
class Run;
}

namespace vel::db {

class Connection;
class DeferredCommits;

// The side sessions of one run: its capacity is the run's budget, and it never lends more at once. A
// server that refuses a session shrinks it to what it holds then. A session lent returns to it when it
// is destroyed, on whatever thread.
class SessionPool {
  public:
    SessionPool(Run& run, int capacity);
    SessionPool(const SessionPool&) = delete;
    SessionPool& operator=(const SessionPool&) = delete;

    int capacity() const { return capacity_.load(); }
    // The sessions lent and not yet returned.
    int held() const { return held_->load(); }
    // The most held at once.
    int peak() const { return peak_.load(); }
    // The sessions asked for and not lent, over every borrowing (the budget or the server gave
    // fewer): a part that asked for more got fewer, and went on with them.
    int unlent() const { return unlent_.load(); }

    // Up to `count` further sessions of `main`'s login (side sessions: see openSideSessions), as many
    // as the pool has left and the server grants; with `allOrNone`, none unless every one. None when
    // `main` is inside a transaction (what it wrote there its own session alone sees), but for work
    // whose side transactions wait to be committed with it (`later`, a DeferredCommits). A marked run's
    // sessions carry its mark and are counted among the sessions it may end until they close (Run::enlist()).
    std::vector<std::unique_ptr<Connection>> borrow(Connection& main, int count, bool allOrNone = false,
                                                    const DeferredCommits* later = nullptr);
    // The same, as connections through the client library that only read (Connection::ClientLibrary);
    // none inside a transaction.
    std::vector<std::unique_ptr<Connection>> borrowReaders(Connection& main, int count,
                                                           bool allOrNone = false);

  private:
    int reserve(int count, bool allOrNone);
    void settle(int reserved, int opened);
    // Lends with reserveAndOpen(), counting what it could not lend.
    template <class Open>
    std::vector<std::unique_ptr<Connection>> lend(int count, bool allOrNone, Open open);
    // Reserves, opens with `open(reserved)`, settles and tickets the sessions of either way to the server.
    template <class Open>
    std::vector<std::unique_ptr<Connection>> reserveAndOpen(int count, bool allOrNone, Open open);

    Run& run_;
    std::atomic<int> capacity_;
    std::shared_ptr<std::atomic<int>> held_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> peak_{0};
    std::atomic<int> unlent_{0};
};

}  // namespace vel::db
