#pragma once

#include <QDate>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "common/db/advisory_lock.h"
#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"

// The staging tables hold one generation at a time for every workstation of the installation, and
// their rows carry no key that tells one workstation's generation from another's. Whoever empties,
// stages or writes them holds the generation lock, a server-side advisory lock named after the
// staging database, on a connection of its own kept for the whole run. "&Salvar" also records who
// prepared the tables (workstation, period, time); "Gerar TXT" writes only its own preparation.
namespace vel::sped {

// The refusals of the lock and of the preparation check.
Refusal generationBusyRefusal();
Refusal foreignPreparationRefusal();
// What the user hears when the run lost its lock on the way.
Refusal generationLockLostRefusal();
// The refusal while an earlier run's work on the staging is still being undone on the server.
Refusal earlierRunUndoingRefusal();

// Under the lock, before anything is emptied: waits, up to `bound`, while a session of an earlier
// run of this staging database (the one `sped` reaches) still holds its mark of the run's work there
// (Run's markedWork: a run killed or cut off, whose statements the server still runs or undoes),
// calling `waiting` once when it has to wait. Passes once none is held, and otherwise gives the
// refusal, nothing changed. Runs of other staging databases on the server are not waited for. It
// needs no privilege on the server.
Check awaitEarlierRunUndone(db::Connection& sped, std::chrono::milliseconds bound,
                            const std::function<void()>& waiting);

// The generation lock was lost while a run held it: the run stopped where it stood.
class GenerationLockLost : public db::ConnectionLost {
  public:
    GenerationLockLost()
        : db::ConnectionLost(
              "the generation lock is no longer held (its session was lost); the run under it stopped") {}
};

class GenerationLock {
  public:
    // Takes the lock of the staging database that `staging` reaches, without waiting, on a new
    // connection of its own. Another holder gives the "busy" refusal; a failing server throws.
    static Outcome<std::shared_ptr<GenerationLock>> take(const db::ConnectionSettings& staging);

    ~GenerationLock() = default;  // releases the lock, then closes its connection
    GenerationLock(const GenerationLock&) = delete;
    GenerationLock& operator=(const GenerationLock&) = delete;

    // Throws when the lock is no longer this connection's (the connection was lost, and the server
    // released the lock with it): a run never goes on without it. GenerationLockLost when the server
    // answers a new session now, db::ConnectionLost (the server out of reach) when it does not.
    void ensureHeld();
    // Whether the lock is still this connection's: the watch's answer while one watches, else the
    // lock's own (asked only on the thread the lock's connection belongs to; elsewhere, what was seen).
    bool stillHeld();
    // Whether a watch or a check saw the lock lost: once lost, it stays lost.
    bool lost() const { return lost_.load(std::memory_order_acquire); }
    // For a failure `failure` of work under the lock: returns when it came of the lock's loss and the
    // server answers (the user hears of the loss); raises the failure itself while the lock is held,
    // and db::ConnectionLost while the server is out of reach.
    void raiseUnlessLost(const std::exception_ptr& failure);

    // Watches the lock's session while a run works under it, on a thread of the run, from its start
    // until the watch ends (before the run does). Its loss halts the run at once, whatever the server
    // answers then: a server out of reach may be back a moment later, and the run's sessions would
    // open again on it silently while the other station that rightly takes the lock works in the
    // staging; the lock's session is never opened again. lost() then answers true. Meanwhile the
    // lock's connection is the watch's, and ensureHeld() asks it.
    class Watch {
      public:
        Watch(GenerationLock& lock, Run& run);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        // Whether the lock is held, from a check made after the asking; none once it no longer
        // watches.
        std::optional<bool> confirm();

      private:
        void watch(Run& run);
        GenerationLock& lock_;
        std::mutex mutex_;
        std::condition_variable wake_;
        std::condition_variable answered_;
        bool watching_ = true;
        bool ending_ = false;
        quint64 asked_ = 0;
        quint64 answers_ = 0;  // the askings the last check answered
        bool held_ = true;     // what the last check found
        Task task_;
    };

    // The lock's name: the staging database's name.
    const QString& name() const { return name_; }

  private:
    explicit GenerationLock(std::unique_ptr<db::Connection> connection);
    // Whether the server still answers a new session, the lock's lost alone.
    bool lostAlone() const;
    [[noreturn]] void raiseLoss() const;
    [[noreturn]] void raiseOutOfReach() const;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::AdvisoryLock> lock_;
    QString name_;
    std::atomic<Watch*> watch_{nullptr};
    std::atomic<bool> lost_{false};
};

// Tests only: called with a preparation step's name ("beginPreparation", "checkPreparation",
// "conformStagedAccounts", "finishPreparation") as it starts; empty: none.
void setPreparationStepHookForTest(std::function<void(const char* step)> hook);
void atPreparationStep(const char* step);

// Who prepared the staging tables: the number of the preparation, the workstation and the period.
struct Preparation {
    qint64 generation = 0;
    QString workstation;
    qint64 nAEF = 0;
};

// Starts a preparation of the staging database `stagingDatabase` (under the lock): a new number,
// recorded as unfinished until finishPreparation.
Preparation beginPreparation(db::Connection& veldrano, const QString& stagingDatabase,
                             const QString& workstation, qint64 nAEF, qint64 userCode, const QDate& day,
                             const QString& time);
void finishPreparation(db::Connection& veldrano, const QString& stagingDatabase,
                       const Preparation& preparation);
// Passes when the staging tables hold the finished preparation `mine` of the period `nAEF`;
// otherwise the "foreign preparation" refusal.
Check checkPreparation(db::Connection& veldrano, const QString& stagingDatabase, const Preparation& mine,
                       qint64 nAEF);

}  // namespace vel::sped
