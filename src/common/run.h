#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/db/connection.h"
#include "common/db/session_pool.h"
#include "common/db/work_marks.h"
#include "common/thread_id.h"

namespace vel {

// The run's one stop: a failure that ends the run, or the run's error path settling it, sets it,
// and every part loop checks it before it starts a part.
class StopToken {
  public:
    void request() { set_.store(true, std::memory_order_release); }
    void clear() { set_.store(false, std::memory_order_release); }
    bool requested() const { return set_.load(std::memory_order_acquire); }

  private:
    std::atomic<bool> set_{false};
};

// What a part loop that the run's stop cut short raises: its work is not whole.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("the run was stopped before its work was done") {}
};

// One task started by a run's executor: waited for, or waited for with its failure raised. Its end
// is told through a lock of its own, so that what the task did is seen by whoever waited for it;
// the wait then joins its thread, whose own ending (the thread's locals, the data the library keeps
// for a thread that made its objects) may still touch what the task made and its waiter frees.
class Task {
  public:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::exception_ptr failure;
        std::shared_future<void> thread;  // set before the task is handed out
    };
    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool valid() const { return static_cast<bool>(state_); }
    void wait() const {
        if (!state_) return;
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->ended.wait(lock, [this] { return state_->done; });
        lock.unlock();
        if (state_->thread.valid()) state_->thread.wait();
    }
    // Whether it has ended (none started: it has).
    bool ended() const {
        if (!state_) return true;
        const std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->done;
    }
    // Waits; raises its failure.
    void get() const {
        wait();
        if (state_ && state_->failure) std::rethrow_exception(state_->failure);
    }

  private:
    std::shared_ptr<State> state_;
};

// Runs `work` on the calling thread while `task` runs, and waits for `task` whatever `work` does
// (the task may work on what the caller's frame holds); raises `work`'s failure, or else the task's.
template <class Work>
void whileRunning(const Task& task, Work&& work) {
    try {
        work();
    } catch (...) {
        task.wait();
        throw;
    }
    task.get();
}

// A part's turn in an ordered part loop (Executor::onOrderedParts()): runs `step` once every earlier
// part's turn has passed; throws the loop's first failure instead when a part failed or was skipped
// before its turn came (RunStopped when the run's stop skipped it).
using InTurn = std::function<void(const std::function<void()>& step)>;

// Every thread of a run starts here, and the run waits here for every one of them before its error
// path goes on.
class Executor {
  public:
    explicit Executor(const StopToken& stop) : stop_(stop) {}
    ~Executor() { join(); }
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    // Starts `work` on a thread of its own; throws std::system_error when the system refuses one, and
    // RunStopped once the run's stop is set (its error path is joining the run's threads).
    Task start(std::function<void()> work);
    // Runs `work(s)` for every s in [0, count), each on a thread of its own, and waits for all of them;
    // the first failure is raised once every one has ended. A thread the system refuses fails the
    // work once those started have ended; the part it would have run never starts.
    void onEach(int count, const std::function<void(int)>& work);
    // Runs `work(worker, part, inTurn)` for every part in [0, parts) on `workers` threads: worker w
    // starts with part w, then takes the next part not yet taken, so that one slowed by the server's
    // other work holds no part back; a worker's parts come in order. What a part does through
    // `inTurn` runs in the parts' order, each once the turns of the parts before it have passed (a part
    // that ends without taking its turn lets it pass). Once a part fails, a thread is refused or the
    // run's stop is set, no part starts, and every part waiting for its turn fails with the first
    // failure: no part waits for one that never started. The first failure is raised once every
    // worker has ended (RunStopped when the stop cut the parts short). Answers the parts started.
    int onOrderedParts(int workers, int parts,
                       const std::function<void(int worker, int part, const InTurn& inTurn)>& work);
    // The same for parts that take no turns.
    int onParts(int workers, int parts, const std::function<void(int worker, int part)>& work);
    // Wakes the parts waiting for their turns, to hear the stop (the run's stop()).
    void wake();
    // Waits until no thread started is left, those started meanwhile by the ones it waits for included.
    void join();
    // The threads started and not yet ended.
    int running() const { return running_.load(); }

  private:
    class Turns;

    const StopToken& stop_;
    std::mutex mutex_;
    std::vector<std::shared_future<void>> threads_;
    std::atomic<int> running_{0};
    std::mutex turnsMutex_;  // guards `turns_`
    std::vector<Turns*> turns_;
};

// One run of a button press ("&Salvar", "Gerar TXT", a screen's action that reads side by side): the
// one owner of every thread and side session of its work, handed to the work that needs it (a
// function that starts threads or borrows sessions takes the run). Made by the run's owner on its
// thread, from that thread's connections, which answer to it while it lives, as the sessions its pool
// lends do: once it is halted, none of them sends a statement more. Its session pool's capacity is the
// run's budget; its executor starts every thread; its stop token ends every part loop. Settling is
// stop, then join: the error path settles the work of the connections it is about to close before
// its messages (db::settleWorkOfConnections(), which reaches a run through the connections it was
// made of), and a run settles itself when it ends.
//
// A run that works in a database others must not meet it in (`markedWork`: the staging database a
// generation empties and fills) marks every session of its own on that database's server while it
// works (db::markSession()), its owners' from its start to its end and those its pool lends until
// they close, so that a fresh run can wait for whatever a run killed or cut off still runs there
// (db::workMarksHeld()). Such a run also knows its sessions there by their numbers on the server
// (db::WorkingSessions): once its work is lost, it ends those still inside a statement (its stop, its
// halt, its error path settling it), and a failed loop of side transactions ends its other sessions
// (endSessions()), so that what waits for that work waits seconds, not for the server to finish
// statements whose work is undone.
class Run final : public db::WorkOwner {
  public:
    // Throws std::logic_error when a connection given does not belong to the calling thread (a run
    // made on a worker thread, whose error path would never see it).
    Run(int capacity, std::initializer_list<db::Connection*> owners,
        std::optional<db::ConnectionSettings> markedWork = std::nullopt);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    db::SessionPool& sessions() { return pool_; }
    const db::SessionPool& sessions() const { return pool_; }
    Executor& executor() { return executor_; }
    const StopToken& stopToken() const { return stop_; }
    bool stopped() const { return stop_.requested(); }

    // Sets the stop and wakes the work waiting on its pieces (no new part starts); ends its sessions
    // that are inside a statement (a marked run).
    void stop();
    // Stops the run for good, and its connections send no statement from now on (RunStopped): what
    // the run wrote is no longer its own to write (its generation lock was lost).
    void halt();
    bool halted() const override { return halted_.load(std::memory_order_acquire); }
    [[noreturn]] void raiseHalted() const override { throw RunStopped(); }
    // Stop, then join. Never throws.
    void settle() override;
    // An owner's connection that goes while the run lives.
    void forget(db::Connection* owner) override;
    db::WorkOwner* earlierOn(const db::Connection* owner) const override;
    void endSessions(const std::vector<const db::Connection*>& sessions) override;
    // Marks a session its pool lends and counts it among the sessions it may end (a marked run);
    // answers what the session's ticket tells the run as it closes.
    std::function<void()> enlist(db::Connection& lent);

    // A piece of the run's work that waits on something besides its part loops (a queue of reads):
    // woken when the run stops. Made and ended on any thread; `wake` only wakes
    // (it is called under the run's lock of its pieces), the run's join waits.
    class Piece {
      public:
        Piece(Run& run, std::function<void()> wake);
        ~Piece();
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

      private:
        friend class Run;
        Run& run_;
        std::function<void()> wake_;
    };

  private:
    // Sets the stop and wakes what waits on it.
    void stopWork();
    // The database name a session of this server marks (empty: none).
    QString markedOn(const db::Connection& session) const;

    StopToken stop_;
    std::atomic<bool> halted_{false};
    std::optional<db::ConnectionSettings> marked_;
    std::shared_ptr<db::WorkingSessions> working_;
    db::SessionPool pool_;
    Executor executor_;
    std::vector<db::Connection*> owners_;
    std::vector<db::WorkOwner*> previous_;
    struct OwnerMark {
        db::Connection* owner;
        int slot;         // its mark's slot (-1: none)
        quint64 session;  // the session that holds it
    };
    std::vector<OwnerMark> ownerMarks_;
    std::mutex piecesMutex_;
    std::vector<Piece*> pieces_;
};

}  // namespace vel
