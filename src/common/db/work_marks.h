#pragma once

#include <QString>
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

// Takes the first free slot of `database`'s marks on `session`, in one statement, and answers it
// (-1: none). With an empty `database` (a session on another server) it asks nothing. A session that
// finds every slot held goes on unmarked (a run never holds as many sessions).
int markSession(Connection& session, const QString& database);
// Frees the slot taken on `session`. Never throws: a session that cannot be told is gone, and its
// marks with it.
void releaseWorkMark(Connection& session, const QString& database, int slot);
// How many of `database`'s marks sessions other than `asking`'s hold, in one statement.
qint64 workMarksHeld(Connection& asking, const QString& database);

}  // namespace vel::db
