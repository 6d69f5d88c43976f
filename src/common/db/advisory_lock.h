#pragma once

#include <QString>

#include "common/db/connection.h"

namespace vel::db {

// A named lock of the database server, for work that two workstations must never run at the same
// time (one company's file generated twice at once, say). It is the server's user-level lock
// (GET_LOCK) held by the session of one connection:
//
//     db::AdvisoryLock lock(c, QStringLiteral("veldrano.generator.") + company);
//     if (!lock.acquired()) { /* another holder runs it: tell the user, do nothing */ }
//     ... before each step that must not run unlocked: lock.ensureHeld(); ...
//
// - It never waits: acquired() answers at once whether this holder got the lock. A holder on
//   another connection (another workstation, or another connection of this program) is refused,
//   and so is a second lock of the same name on the same connection (the server would grant it
//   to the same session again).
// - Released when the object is destroyed (or by release()), and by the server when the session
//   ends (the program ends or dies, the connection is lost): a dead workstation never keeps it.
// - A lost connection loses the lock with it, and the holder learns it: while a lock is held, the
//   connection does not open a new session by itself, so every statement on it throws
//   ConnectionLost, and held() answers false and ensureHeld() throws. Work done on other
//   connections under the lock should call ensureHeld() between its steps.
// - Names: 1 to 64 characters (the server's limit), compared exactly ("A" and "a" are two locks):
//   build them in one place, from a prefix of the program and the task and the key the work is
//   about. The server's locks span all its databases.
// - The connection must outlive the lock.
class AdvisoryLock {
  public:
    // Asks for the lock once; throws DbError for a name the server cannot take or a failing server.
    AdvisoryLock(Connection& connection, const QString& name);
    ~AdvisoryLock();
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

    bool acquired() const { return acquired_; }
    // Asks the server (one round trip) whether this session still holds the lock.
    bool held();
    // Throws ConnectionLost unless the lock is still held.
    void ensureHeld();
    // Gives the lock back before the object ends; nothing happens when it is not held.
    void release();
    const QString& name() const { return name_; }

  private:
    Connection& c_;
    QString name_;
    bool acquired_ = false;
    quint64 session_ = 0;
};

}  // namespace vel::db
