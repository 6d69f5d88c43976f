#pragma once

#include <QDate>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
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
    // still answers, db::ConnectionLost when it cannot be reached.
    void ensureHeld();
    // Whether a watch saw the lock lost.
    bool lost() const { return lost_.load(std::memory_order_acquire); }

    // Watches the lock's session while a run works under it, on a thread of the run, from its start
    // until the watch ends (before the run does). Its loss while the server answers halts the run at
    // once, so that the other station that rightly takes the lock then meets none of its statements;
    // lost() then answers true. A server out of reach fails the run's statements by itself.
    // Meanwhile the lock's connection is the watch's, and ensureHeld() asks it.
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
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::AdvisoryLock> lock_;
    QString name_;
    std::atomic<Watch*> watch_{nullptr};
    std::atomic<bool> lost_{false};
};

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
