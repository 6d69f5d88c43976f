#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "common/db/advisory_lock.h"
#include "common/db/connection.h"
#include "common/refusal.h"

// The staging tables hold one generation at a time for every workstation of the installation, and
// their rows carry no key that tells one workstation's generation from another's. Whoever empties,
// stages or writes them holds the generation lock, a server-side advisory lock named after the
// staging database, on a connection of its own kept for the whole run. "&Salvar" also records who
// prepared the tables (workstation, period, time); "Gerar TXT" writes only its own preparation.
namespace vel::sped {

// The refusals of the lock and of the preparation check.
Refusal generationBusyRefusal();
Refusal foreignPreparationRefusal();

class GenerationLock {
  public:
    // Takes the lock of the staging database that `staging` reaches, without waiting, on a new
    // connection of its own. Another holder gives the "busy" refusal; a failing server throws.
    static Outcome<std::shared_ptr<GenerationLock>> take(const db::ConnectionSettings& staging);

    ~GenerationLock() = default;  // releases the lock, then closes its connection
    GenerationLock(const GenerationLock&) = delete;
    GenerationLock& operator=(const GenerationLock&) = delete;

    // Throws when the lock is no longer this connection's (the connection was lost, and the server
    // released the lock with it): a run never goes on without it.
    void ensureHeld();

    // The lock's name: the staging database's name.
    const QString& name() const { return name_; }

  private:
    explicit GenerationLock(std::unique_ptr<db::Connection> connection);
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::AdvisoryLock> lock_;
    QString name_;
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
