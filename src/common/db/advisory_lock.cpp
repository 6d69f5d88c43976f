#include "common/db/advisory_lock.h"

#include <mutex>
#include <set>
#include <utility>

namespace vel::db {

namespace {

// The locks this program holds, by connection and name (the server compares names exactly).
struct Registry {
    std::mutex m;
    std::set<std::pair<const Connection*, QString>> held;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

AdvisoryLock::AdvisoryLock(Connection& connection, const QString& name) : c_(connection), name_(name) {
    if (name.isEmpty() || name.size() > 64)
        throw DbError(("a lock name has 1 to 64 characters: \"" + name + "\"").toStdString());
    {
        std::lock_guard g(registry().m);
        if (registry().held.count({&c_, name_})) return;
    }
    const RecordSet rs = c_.query(QStringLiteral("SELECT GET_LOCK(?, 0) AS got"), {name_});
    if (rs.empty() || rs.isNull(0, QStringLiteral("got")))
        throw DbError(("the database server could not take the lock " + name_).toStdString());
    if (rs.integer(0, QStringLiteral("got")) != 1) return;
    acquired_ = true;
    session_ = c_.sessionNumber();
    c_.pinSession();
    std::lock_guard g(registry().m);
    registry().held.insert({&c_, name_});
}

AdvisoryLock::~AdvisoryLock() {
    release();
}

bool AdvisoryLock::held() {
    if (!acquired_ || c_.lost() || c_.sessionNumber() != session_) return false;
    try {
        const RecordSet rs =
            c_.query(QStringLiteral("SELECT IS_USED_LOCK(?) = CONNECTION_ID() AS mine"), {name_});
        return !rs.empty() && rs.text(0, QStringLiteral("mine")) == QLatin1String("1");
    } catch (const ConnectionLost&) {
        return false;
    }
}

void AdvisoryLock::ensureHeld() {
    if (!held())
        throw ConnectionLost(("the lock " + name_ +
                              " is no longer held (the connection to the database server "
                              "was lost); the work under it stops")
                                 .toStdString());
}

void AdvisoryLock::release() {
    if (!acquired_) return;
    acquired_ = false;
    {
        std::lock_guard g(registry().m);
        registry().held.erase({&c_, name_});
    }
    if (!c_.lost() && c_.sessionNumber() == session_) {
        try {
            c_.query(QStringLiteral("SELECT RELEASE_LOCK(?) AS released"), {name_});
        } catch (const DbError&) {
            // A session that cannot be reached has lost the lock already.
        }
    }
    c_.unpinSession();
}

}  // namespace vel::db
