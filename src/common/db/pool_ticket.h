#pragma once

#include <atomic>
#include <memory>

namespace vel::db {

// What a session lent by a pool carries back to it when it is destroyed.
class PoolTicket {
  public:
    PoolTicket() = default;
    explicit PoolTicket(std::shared_ptr<std::atomic<int>> held) : held_(std::move(held)) {}
    ~PoolTicket() {
        if (held_) --*held_;
    }
    PoolTicket(PoolTicket&&) = default;
    PoolTicket& operator=(PoolTicket&& other) {
        if (held_) --*held_;
        held_ = std::move(other.held_);
        return *this;
    }

  private:
    std::shared_ptr<std::atomic<int>> held_;
};

}  // namespace vel::db
