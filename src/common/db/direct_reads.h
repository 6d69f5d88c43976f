#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "common/db/connection.h"
#include "common/run.h"

namespace vel::db {

// A session that only reads, through the server's own client library and its text protocol
// instead of the ODBC driver: for the few reads of hundreds of thousands of rows (the file's
// writing), where the driver's prepared statements make the server send typed values that the
// driver then turns back into text, value by value, and that costs more than the whole transfer.
// The results are the same RecordSet, with the same texts: the server's own for every number,
// date and text. Reads committed data only (autocommit), like a side session.
class DirectReadSession {
  public:
    // Opens a session of `settings`' login and database; throws DbError when the server refuses it.
    explicit DirectReadSession(const ConnectionSettings& settings);
    ~DirectReadSession();
    DirectReadSession(const DirectReadSession&) = delete;
    DirectReadSession& operator=(const DirectReadSession&) = delete;

    // Runs `sql` with its `?` placeholders replaced by `params` written as literals (numbers as
    // they are, texts quoted with the server's escaping, Null as NULL; a `?` inside a quoted text,
    // a quoted name or a comment is no placeholder) and reads the whole result. Throws DbError
    // when the statement fails or when the placeholders and the values differ in number.
    RecordSet query(const QString& sql, const Params& params = {});

    // The statement as it is sent: exposed for its tests.
    QByteArray withLiterals(const QString& sql, const Params& params);

    // The run whose pool lent it, with what carries it back there.
    void lentBy(vel::Run* run, PoolTicket ticket) {
        run_ = run;
        ticket_ = std::move(ticket);
    }
    vel::Run* run() const { return run_; }

  private:
    struct Handle;
    PoolTicket ticket_;  // first: the session is closed before it returns to its pool
    vel::Run* run_ = nullptr;
    std::unique_ptr<Handle> h_;
};

// Further read-only sessions of `main`'s login on the client library, for reads spread over
// several threads, opened on `on`'s threads; only a run's pool opens them
// (SessionPool::borrowReaders()). Those the server grants; none when `main` is inside a transaction
// (its own uncommitted rows are seen by its session only): the caller then reads through its ODBC
// sessions.
std::vector<std::unique_ptr<DirectReadSession>> openDirectReadSessions(Connection& main, int count,
                                                                       Executor& on);

}  // namespace vel::db
