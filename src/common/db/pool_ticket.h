#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace vel::db {

// What a session lent by a pool carries back to it when it is destroyed (its session closed): its
// place in the pool, and `returned`, which tells its run the session is gone.
class PoolTicket {
  public:
    PoolTicket() = default;
    explicit PoolTicket(std::shared_ptr<std::atomic<int>> held, std::function<void()> returned = {})
        : held_(std::move(held)), returned_(std::move(returned)) {}
    ~PoolTicket() { give(); }
    PoolTicket(PoolTicket&&) = default;
    PoolTicket& operator=(PoolTicket&& other) {
        give();
        held_ = std::move(other.held_);
        returned_ = std::move(other.returned_);
        return *this;
    }

  private:
    void give() {
        if (returned_) returned_();
        returned_ = nullptr;
        if (held_) --*held_;
    }
    std::shared_ptr<std::atomic<int>> held_;
    std::function<void()> returned_;
};

}  // namespace vel::db
