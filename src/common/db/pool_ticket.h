#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace vel::db {

// What a session lent by a pool carries back to it when it is destroyed: its place in the pool, and
// `leaving`, which tells its run the session is going (leave(), called first thing when the session
// closes, so that the run never reaches a session that is being destroyed).
class PoolTicket {
  public:
    PoolTicket() = default;
    explicit PoolTicket(std::shared_ptr<std::atomic<int>> held, std::function<void()> leaving = {})
        : held_(std::move(held)), leaving_(std::move(leaving)) {}
    ~PoolTicket() { give(); }
    PoolTicket(PoolTicket&&) = default;
    PoolTicket& operator=(PoolTicket&& other) {
        give();
        held_ = std::move(other.held_);
        leaving_ = std::move(other.leaving_);
        return *this;
    }
    void leave() {
        if (leaving_) leaving_();
        leaving_ = nullptr;
    }

  private:
    void give() {
        leave();
        if (held_) --*held_;
        held_.reset();
    }
    std::shared_ptr<std::atomic<int>> held_;
    std::function<void()> leaving_;
};

}  // namespace vel::db
