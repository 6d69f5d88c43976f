#include "common/run.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "common/db/connection.h"

namespace vel {

namespace {

// The runs made on this thread, the latest last: the error path of the thread settles them. Never
// freed: a connection kept to the process's end ends its own run after the thread's locals are gone.
std::vector<Run*>& runsOfThisThread() {
    thread_local std::vector<Run*>* runs = new std::vector<Run*>();
    return *runs;
}

}  // namespace

Task Executor::start(std::function<void()> work) {
    auto state = std::make_shared<Task::State>();
    const std::lock_guard<std::mutex> lock(mutex_);
    // The threads that ended are let go, so that a long run keeps no list of them.
    std::erase_if(threads_, [](const std::shared_future<void>& t) {
        return t.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    ++running_;
    try {
        // The thread lets go of its task's state when it ends: the state holds the thread's future,
        // whose shared state holds this function.
        threads_.push_back(std::async(std::launch::async, [this, state, work = std::move(work)]() mutable {
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> ended(state->mutex);
                state->failure = failure;
                state->done = true;
            }
            state->ended.notify_all();
            state.reset();
            work = nullptr;
            --running_;
        }));
        state->thread = threads_.back();
    } catch (...) {
        --running_;
        throw;
    }
    return Task(state);
}

void Executor::onEach(int count, const std::function<void(int)>& work) {
    std::vector<Task> running;
    running.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::exception_ptr failure;
    try {
        for (int s = 0; s < count; ++s) running.push_back(start([&work, s] { work(s); }));
    } catch (...) {
        failure = std::current_exception();
    }
    for (const Task& t : running) {
        try {
            t.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

int Executor::onParts(int workers, int parts, const std::function<void(int, int)>& work) {
    if (parts <= 0) return 0;
    workers = std::min(workers, parts);
    std::atomic<int> next{workers};
    std::atomic<bool> failed{false};
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    onEach(workers, [&](int w) {
        for (int p = w; p < parts; p = next++) {
            if (failed.load() || stop_.requested()) return;
            ++started;
            try {
                work(w, p);
            } catch (...) {
                failed = true;
                throw;
            }
            ++ended;
        }
    });
    // Cut short by the stop: the work is not whole, and must not pass for done.
    if (ended.load() < parts) throw RunStopped();
    return started.load();
}

void Executor::join() {
    std::vector<std::shared_future<void>> threads;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        threads.swap(threads_);
    }
    for (std::shared_future<void>& t : threads) t.wait();
}

Run::Run(int capacity, std::initializer_list<db::Connection*> owners, bool standing)
    : standing_(standing),
      list_(&runsOfThisThread()),
      pool_(*this, capacity),
      executor_(stop_),
      owners_(owners) {
    for (db::Connection* c : owners_)
        if (!c->belongsToThisThread())
            throw std::logic_error(
                "a run was made on a thread that does not own its connections: its error path would never "
                "settle it");
    for (db::Connection* c : owners_) {
        previous_.push_back(c->run());
        c->workFor(this);
    }
    list_->push_back(this);
}

Run::~Run() {
    settle();
    std::erase(*list_, this);
    for (std::size_t i = 0; i < owners_.size(); ++i) owners_[i]->workFor(previous_[i]);
}

void Run::forget(db::Connection* owner) {
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == owner) {
            owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(i));
            previous_.erase(previous_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void Run::stop() {
    stop_.request();
    // Under the lock, so that no piece ends while it is woken: a wake only wakes, never waits.
    const std::lock_guard<std::mutex> lock(piecesMutex_);
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
        if ((*it)->wake_) (*it)->wake_();
}

void Run::halt() {
    halted_.store(true, std::memory_order_release);
    stop();
}

void Run::settle() {
    stop();
    executor_.join();
    if (standing_) {
        stop_.clear();
        halted_.store(false, std::memory_order_release);
    }
}

Run::Piece::Piece(Run& run, std::function<void()> wake) : run_(run), wake_(std::move(wake)) {
    const std::lock_guard<std::mutex> lock(run_.piecesMutex_);
    run_.pieces_.push_back(this);
}

Run::Piece::~Piece() {
    const std::lock_guard<std::mutex> lock(run_.piecesMutex_);
    std::erase(run_.pieces_, this);
}

RunHere::RunHere(db::Connection& c, int capacity) : run_(c.run()) {
    if (run_) return;
    own_ = std::make_unique<Run>(capacity, std::initializer_list<db::Connection*>{&c});
    run_ = own_.get();
}

Run& runOf(db::Connection& c) {
    if (Run* r = c.run()) return *r;
    return c.standingRun();
}

void settleRuns() {
    const std::vector<Run*> runs = runsOfThisThread();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) (*it)->settle();
}

int runsOpen() {
    return static_cast<int>(runsOfThisThread().size());
}

}  // namespace vel
