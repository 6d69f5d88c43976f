#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "common/db/connection.h"

namespace vel::db {

// The marks of a run's work in one database: named locks of the server (GET_LOCK), one slot each,
// that every session of the run on that database's server holds while it works, and that the server
// frees only once the session is gone (the run ended it, or the server saw its client gone and undid
// what it was doing). A fresh run that must not meet an earlier one's statements waits until none is
// held (workMarksHeld()): any still held then is a session of a run that was killed or cut off, still
// running or undoing its work there. They need no privilege on the server: any login may take, free
// and ask about named locks.
constexpr int kWorkMarkSlots = 64;

// The lock's name of a slot: from the database's name, within the server's 64 characters.
QString workMarkName(const QString& database, int slot);

// A session's mark: its slot (-1: none), and the session's number on the server (its
// CONNECTION_ID(), 0 where nothing was asked), by which its run can end it.
struct WorkMark {
    int slot = -1;
    qint64 session = 0;
};

// Takes the first free slot of `database`'s marks on `session`, in one statement that also reads the
// session's number. With an empty `database` (a session on another server) it asks nothing. A session
// that finds every slot held goes on unmarked (a run never holds as many sessions).
WorkMark markSession(Connection& session, const QString& database);
// Frees the slot taken on `session`. Never throws: a session that cannot be told is gone, and its
// marks with it.
void releaseWorkMark(Connection& session, const QString& database, int slot);
// How many of `database`'s marks sessions other than `asking`'s hold, in one statement.
qint64 workMarksHeld(Connection& asking, const QString& database);

// The sessions of a marked run on its staging's server, by their numbers there (its owners' and those
// it lent): what the run ends when its work is lost, so that what waits for that work (its error
// path, the lock-lost message, a failed loop's undoing) waits seconds rather than for the server to
// finish statements of minutes whose work is undone all the same. Shared by the run and the sessions
// it lent, which leave it as they close, on whatever thread.
//
// A session is ended whole (KILL CONNECTION), never its statement alone: the server keeps an end asked
// of a statement that has just finished for the session's next one, which would fail a statement
// nobody meant to end. The connection is told first (Connection::sessionEnding()), so that whatever it
// runs next, an end that landed between two statements included, finds its session lost under the
// connection's rules for a lost session: inside a transaction it fails, outside one a new session is
// opened, as the screen's own connections need to go on.
class WorkingSessions {
  public:
    void add(Connection* session, const ConnectionSettings& settings, qint64 number);
    void remove(const Connection* session);
    // Ends those inside a statement now, from a session of its own opened for it: the statements fail
    // at once on their threads with a lost session, and the server undoes their work in its own time
    // (a fresh run waits for it through the marks). Never throws.
    void end();
    // Ends `only` of them the same way, and waits (up to kUndoneWithin) until the server has undone
    // their work and let them go: their caller goes on in the tables they wrote, as it would after
    // rolling them back itself. Never throws.
    void endUndone(const std::vector<const Connection*>& only);

    static constexpr auto kUndoneWithin = std::chrono::seconds(60);

  private:
    struct Entry {
        Connection* session;
        ConnectionSettings settings;
        qint64 number;
    };
    void end(const std::vector<const Connection*>* only, bool untilGone);
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace vel::db
