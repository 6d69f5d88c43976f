#include "common/run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <stdexcept>

#include "common/db/connection.h"

namespace vel {

Task Executor::start(std::function<void()> work) {
    auto state = std::make_shared<Task::State>();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Under the lock the join takes its threads by: a thread asked for once the run stops would
    // escape the join of its error path.
    if (stop_.requested()) throw RunStopped();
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

// The parts of one ordered part loop: which are taken, whose turn is due, and the loop's first
// failure. A part is taken under the lock the failure and the stop are read under, so that a part
// taken always runs, and one not taken leaves a failure or the stop for every part that waits.
class Executor::Turns {
  public:
    Turns(Executor& executor, int workers, int parts)
        : executor_(executor), parts_(parts), next_(workers), passed_(static_cast<std::size_t>(parts), 0) {
        const std::lock_guard<std::mutex> lock(executor_.turnsMutex_);
        executor_.turns_.push_back(this);
    }
    ~Turns() {
        const std::lock_guard<std::mutex> lock(executor_.turnsMutex_);
        std::erase(executor_.turns_, this);
    }
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    // Worker w's first part (w), or the next not taken; -1 when none is left or the loop is cut short.
    int take(int worker, bool first) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure_ || executor_.stop_.requested()) return -1;
        if (first) return worker;
        return next_ < parts_ ? next_++ : -1;
    }
    void inTurn(int part, const std::function<void()>& step) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A part whose turn has passed would wait for ever: the turn it waits for is behind it.
            if (passed_[static_cast<std::size_t>(part)]) throw std::logic_error("a part took its turn twice");
            changed_.wait(lock, [&] { return failure_ || executor_.stop_.requested() || due_ == part; });
            // Once the run stops no turn begins, the one due included.
            if (!failure_ && executor_.stop_.requested()) failure_ = std::make_exception_ptr(RunStopped());
            if (failure_) {
                changed_.notify_all();
                std::rethrow_exception(failure_);
            }
        }
        step();
        pass(part);
    }
    // The part's turn has passed (taken, or the part ended without one).
    void pass(int part) {
        const std::lock_guard<std::mutex> lock(mutex_);
        passed_[static_cast<std::size_t>(part)] = 1;
        while (due_ < parts_ && passed_[static_cast<std::size_t>(due_)]) ++due_;
        changed_.notify_all();
    }
    void fail(std::exception_ptr failure) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        changed_.notify_all();
    }
    // Called under the executor's lock of its loops, after the stop is set.
    void wake() {
        const std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_all();
    }
    std::exception_ptr failure() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }

  private:
    Executor& executor_;
    const int parts_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_;     // the next part not taken, past the workers' first ones
    int due_ = 0;  // the first part whose turn has not passed
    std::vector<char> passed_;
    std::exception_ptr failure_;
};

int Executor::onOrderedParts(int workers, int parts,
                             const std::function<void(int, int, const InTurn&)>& work) {
    if (parts <= 0) return 0;
    workers = std::max(std::min(workers, parts), 1);
    Turns turns(*this, workers, parts);
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    const auto worker = [&](int w) {
        for (int p = turns.take(w, true); p >= 0; p = turns.take(w, false)) {
            ++started;
            try {
                work(w, p, [&turns, p](const std::function<void()>& step) { turns.inTurn(p, step); });
            } catch (...) {
                turns.fail(std::current_exception());
                return;
            }
            turns.pass(p);
            ++ended;
        }
    };
    std::vector<Task> running;
    running.reserve(static_cast<std::size_t>(workers));
    try {
        for (int w = 0; w < workers; ++w) running.push_back(start([&worker, w] { worker(w); }));
    } catch (...) {
        // A worker the system refused (or the stop kept from starting) never takes its first part:
        // the parts waiting for that part's turn fail instead.
        turns.fail(std::current_exception());
    }
    for (const Task& t : running) t.wait();
    if (const std::exception_ptr failure = turns.failure()) std::rethrow_exception(failure);
    // Cut short by the stop: the work is not whole, and must not pass for done.
    if (ended.load() < parts) throw RunStopped();
    return started.load();
}

int Executor::onParts(int workers, int parts, const std::function<void(int, int)>& work) {
    return onOrderedParts(workers, parts, [&work](int w, int p, const InTurn&) { work(w, p); });
}

void Executor::wake() {
    const std::lock_guard<std::mutex> lock(turnsMutex_);
    for (Turns* t : turns_) t->wake();
}

void Executor::join() {
    for (;;) {
        std::vector<std::shared_future<void>> threads;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            threads.swap(threads_);
        }
        if (threads.empty()) return;
        for (std::shared_future<void>& t : threads) t.wait();
    }
}

Run::Run(int capacity, std::initializer_list<db::Connection*> owners,
         std::optional<db::ConnectionSettings> markedWork)
    : marked_(std::move(markedWork)),
      working_(marked_ ? std::make_shared<db::WorkingSessions>() : nullptr),
      pool_(*this, capacity),
      executor_(stop_),
      owners_(owners) {
    for (db::Connection* c : owners_)
        if (!c->belongsToThisThread())
            throw std::logic_error(
                "a run was made on a thread that does not own its connections: its error path would never "
                "settle it");
    try {
        for (db::Connection* c : owners_)
            if (working_) {
                const db::WorkMark mark = db::markSession(*c, markedOn(*c));
                ownerMarks_.push_back({c, mark.slot, c->sessionNumber()});
                working_->add(c, c->settings(), mark.session);
            }
    } catch (...) {
        for (const OwnerMark& m : ownerMarks_) {
            working_->remove(m.owner);
            db::releaseWorkMark(*m.owner, markedOn(*m.owner), m.slot);
        }
        throw;
    }
    for (db::Connection* c : owners_) {
        previous_.push_back(c->workOwner());
        c->workFor(this);
    }
}

Run::~Run() {
    stopWork();
    executor_.join();
    // Its owners' connections are their screen's again: nothing of the run may end them now.
    if (working_)
        for (db::Connection* c : owners_) working_->remove(c);
    for (std::size_t i = 0; i < owners_.size(); ++i) owners_[i]->workFor(previous_[i]);
    // An owner whose session changed meanwhile lost its mark with the session it had.
    for (const OwnerMark& m : ownerMarks_)
        if (m.owner->sessionNumber() == m.session && !m.owner->lost())
            db::releaseWorkMark(*m.owner, markedOn(*m.owner), m.slot);
}

QString Run::markedOn(const db::Connection& session) const {
    return marked_ && session.settings().server == marked_->server ? marked_->database : QString();
}

std::function<void()> Run::enlist(db::Connection& lent) {
    if (!working_) return {};
    // The session's mark goes with it when it closes.
    working_->add(&lent, lent.settings(), db::markSession(lent, markedOn(lent)).session);
    return [working = working_, session = &lent] { working->remove(session); };
}

void Run::forget(db::Connection* owner) {
    if (working_) working_->remove(owner);
    std::erase_if(ownerMarks_, [owner](const OwnerMark& m) { return m.owner == owner; });
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == owner) {
            owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(i));
            previous_.erase(previous_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

db::WorkOwner* Run::earlierOn(const db::Connection* owner) const {
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == owner) return previous_[i];
    return nullptr;
}

void Run::stop() {
    stopWork();
    // After the stop, so that no part starts on a session that was just looked at.
    if (working_) working_->end();
}

void Run::endSessions(const std::vector<const db::Connection*>& sessions) {
    if (working_) working_->endUndone(sessions);
}

void Run::stopWork() {
    stop_.request();
    executor_.wake();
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
}

Run::Piece::Piece(Run& run, std::function<void()> wake) : run_(run), wake_(std::move(wake)) {
    const std::lock_guard<std::mutex> lock(run_.piecesMutex_);
    run_.pieces_.push_back(this);
}

Run::Piece::~Piece() {
    const std::lock_guard<std::mutex> lock(run_.piecesMutex_);
    std::erase(run_.pieces_, this);
}

}  // namespace vel
