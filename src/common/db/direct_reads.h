#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "common/db/connection.h"

struct st_mysql;

// The run's executor is only named here: the connection, which keeps this way of reading, stands
// below the run that owns its threads.
namespace vel {
class Executor;
}

namespace vel::db {

namespace detail {

// The way of a connection that only reads (Connection::ClientLibrary) to its server: one session
// of the server's own client library, over its text protocol. The connection keeps its rules (its
// threads, a lost session, its pool, the sessions counted); this only opens, reads and closes.
class ClientLibrarySession {
  public:
    ClientLibrarySession() = default;
    ~ClientLibrarySession() { close(); }
    ClientLibrarySession(const ClientLibrarySession&) = delete;
    ClientLibrarySession& operator=(const ClientLibrarySession&) = delete;

    // Opens a session of `settings`' login and database that starts with `settingsStatement`;
    // throws as throwServerError() does while opening. The message never holds the password.
    void open(const ConnectionSettings& settings, const QString& settingsStatement);
    void close();
    // Asks the server, without opening a new session when it does not answer.
    bool ping();
    // Runs `sql` and reads its whole result, the rows taken as they arrive. A statement with values
    // is handed to the server with them (EXECUTE IMMEDIATE '<sql>' USING <value>, ...), which finds
    // its placeholders with its own parser and binds the values: each value is written as a literal
    // of the session's character set (an integer as its digits, any other as a quoted text the
    // server's own escaping wrote, Null as NULL), so no value can become part of the statement.
    // Throws as throwServerError() does; placeholders and values that differ in number are the
    // server's error.
    RecordSet read(const QString& sql, const Params& params);

  private:
    [[noreturn]] void fail(const QString& sql) const;
    QByteArray quoted(const QByteArray& text, const QString& sql) const;

    st_mysql* mysql_ = nullptr;
};

}  // namespace detail

// Further sessions of `main`'s login through the client library, that only read
// (Connection::ClientLibrary), for reads spread over several threads, opened on `on`'s threads; only
// a run's pool opens them (SessionPool::borrowReaders()). Those the server grants; none when `main`
// is inside a transaction (its own uncommitted rows are seen by its session only): the caller then
// reads through its ODBC sessions. Like side sessions they belong to no thread
// (Connection::passBetweenThreads()).
std::vector<std::unique_ptr<Connection>> openDirectReadSessions(Connection& main, int count, Executor& on);

}  // namespace vel::db
