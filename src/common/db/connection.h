#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "common/db/pool_ticket.h"
#include "common/db/record_set.h"
#include "common/decimal.h"
#include "common/thread_id.h"

namespace vel::db {

// One bound value of a statement. Statements carry values only through `?` placeholders.
class Param {
  public:
    Param() : v_(std::monostate{}) {}  // SQL Null
    Param(std::nullptr_t) : v_(std::monostate{}) {}
    Param(const QString& s) : v_(s) {}
    Param(const char* s) : v_(QString::fromUtf8(s)) {}
    Param(int i) : v_(static_cast<qint64>(i)) {}
    Param(qint64 i) : v_(i) {}
    Param(long i) : v_(static_cast<qint64>(i)) {}
    // An invalid date is sent as Null.
    Param(const QDate& d) : v_(std::monostate{}) {
        if (d.isValid()) v_ = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    template <class T>
    Param(const std::optional<T>& o) : Param(o ? Param(*o) : Param()) {}
    // A number held as exact decimal text ("1200.50"); sent as text so no digit is lost.
    static Param decimal(const QString& exactText);
    // A number of the decimal type, sent as its exact text (Decimal::toString()); the text is
    // made only where the value is bound, so writers of many rows keep no string per amount.
    static Param decimal(const Decimal& exact);

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<qint64>(v_); }
    qint64 integer() const { return std::get<qint64>(v_); }
    // The number of decimal(const Decimal&); none for any other value.
    std::optional<Decimal> exactDecimal() const;
    QString text() const;  // the text form sent to the server

  private:
    // The decimal's mantissa and scale, kept in as little room as a text takes.
    struct Exact {
        quint64 low;
        qint64 high;
        int scale;
    };
    std::variant<std::monostate, QString, qint64, Exact> v_;
};

using Params = std::vector<Param>;

// The screens' "empty means Null" for a text column: the empty text is sent as Null.
inline Param textOrNull(const QString& text) {
    return text.isEmpty() ? Param() : Param(text);
}

// The statement every session of the program starts with (its SQL mode).
const char* sessionSettingsStatement();

// Server address and login as a configuration file gives them.
struct ConnectionSettings {
    QString server;  // host, or host:port
    QString database;
    QString user;
    QString password;
    bool operator==(const ConnectionSettings&) const = default;
    // "host:port" reaches a server on another port: the host, and the port (0 for a plain host,
    // which keeps the client's default).
    QString host() const;
    unsigned port() const;
};

// The server closed the session under a statement (SQLSTATE 08S01 / 08003, server errors 2006,
// 2013): a server restart, a network cut, an administrator's KILL, a long rest past wait_timeout.
// Whatever the session held (an open transaction, user-level locks) is gone with it.
class ConnectionLost : public DbError {
  public:
    using DbError::DbError;
};

// The server could not be reached: a session was lost and a new one could not be opened, or a
// statement was asked of a connection that could not be opened. A caller that tests whether its
// connection opened treats it as a connection that did not open.
class NoConnection : public ConnectionLost {
  public:
    using ConnectionLost::ConnectionLost;
};

// The server refused a new session because it holds as many as it allows (its max_connections, or
// the login's max_user_connections). what() names the database and the server; serverMessage() is
// the server's own words ("Too many connections"), which the user reads when it ends the work.
class SessionRefused : public NoConnection {
  public:
    SessionRefused(const std::string& what, QString serverMessage)
        : NoConnection(what), serverMessage_(std::move(serverMessage)) {}
    const QString& serverMessage() const { return serverMessage_; }

  private:
    QString serverMessage_;
};

// Server errors that refuse a new session: too many sessions on the server (1040), for every login
// (1203), or past a limit of the login's own account (1226: its max_user_connections or
// connections per hour).
bool refusesSessions(unsigned serverError);

// A connection called from a thread that may not call it (see Connection): a fault of the program.
class WrongThread : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The mark of an error that says the server rolled the whole transaction back to end a deadlock
// (server error 1213, SQLSTATE 40001): the transaction may be run again from its start
// (retryingDeadlocks). A wrapper that carries such an error on keeps the mark.
class DeadlockVictim {
  public:
    virtual ~DeadlockVictim() = default;
};

class Deadlock : public DbError, public DeadlockVictim {
  public:
    using DbError::DbError;
};

namespace detail {

// One error as a client of the server reports it: the server's (or the client's) number, the
// SQLSTATE where the client gives one, and the server's own words.
struct ServerError {
    unsigned number = 0;
    QString sqlState;
    QString words;
};

// The one reading of server errors, for either way a connection reaches its server: ConnectionLost
// when the session is gone (SQLSTATE 08S01 / 08003; 2002, 2003 server not reached, 2006 gone away,
// 2013 lost during a statement, 1927 killed); SessionRefused when the server refuses a new session
// (refusesSessions()); Deadlock when it undid the transaction to end a deadlock (1213, SQLSTATE
// 40001); DbError otherwise (a lock waited for too long among them: its statement alone failed).
// `errors` are all a client reported for one failure, the gravest of them counting. While a
// session is being opened (`opening`), only a refusal has an exception of its own: any other
// failure is a DbError, since there was no session to lose. `text` is the exception's what().
[[noreturn]] void throwServerError(const std::string& text, const std::vector<ServerError>& errors,
                                   bool opening = false);

}  // namespace detail

class Connection;

// What a connection's work answers to besides its session (a run that owns the connection or lent
// it): once halted, what the connection writes is no longer its own to write, and it sends no
// statement more.
class WorkOwner {
  public:
    virtual bool halted() const = 0;
    // Throws what a halted owner's work throws.
    [[noreturn]] virtual void raiseHalted() const = 0;
    // A connection it owns goes before it does.
    virtual void forget(Connection* owned) = 0;
    // Stops its work and waits until all of it has ended. Never throws.
    virtual void settle() = 0;
    // What `owned`'s work answered to before this one took it (an earlier run of the same
    // connection), or none.
    virtual WorkOwner* earlierOn(const Connection* owned) const = 0;
    // Ends those of `sessions` that are its own (those whose work is undone: a failed loop's others),
    // so that their statements still running on the server fail at once, and waits until the server
    // has undone their work. Never throws.
    virtual void endSessions(const std::vector<const Connection*>& sessions) = 0;

  protected:
    ~WorkOwner() = default;
};

// One open connection. Statements run with bound parameters only; results are read in full.
//
// It reaches its server one of two ways, chosen when it is opened, under the same rules below (the
// threads that may call it, a lost session, its pool, the sessions counted): through the ODBC
// driver, for everything the program does; or through the server's own client library and its text
// protocol (ClientLibrary), for reads only, where a read of hundreds of thousands of rows (the
// file's writing, a search over most of the products) costs less: the driver's prepared statements
// make the server send typed values that the driver turns back into text, value by value, which
// costs more than the whole transfer, where the text protocol carries the server's own text. Both
// answer the same RecordSet with the same texts, and both leave the binding of values to the
// server.
//
// A lost session: outside a transaction, a read, or the first statement after the pool handed the
// connection out (it died while resting), opens a new session and runs again once; a later write
// is not run again (the server may have applied it before the session was cut), so it throws
// ConnectionLost, and the next statement opens a new session. Inside a transaction, or while a
// session lock is held (AdvisoryLock), the loss throws ConnectionLost and nothing is run again:
// the server has already undone the transaction and released the lock, and going on in a new
// session would run the rest without them. The program keeps nothing else in a session (no user
// variables, no temporary tables), so a read run again in a new session answers the same.
//
// A connection belongs to the thread that opened it, which alone calls it, unless it is handed to
// another for a while (ThreadHandOver). A side session (passBetweenThreads()) belongs to none: its
// holder hands it to the threads of its work, one at a time. Where the check is on (debug builds,
// and the tests: checkThreads()), a call from a thread that may not make it throws WrongThread, and
// so does a call while another thread is inside one.
class Connection {
  public:
    // Opens at once; throws DbError when the server refuses (SessionRefused when it holds as many
    // sessions as it allows). The message never holds the password. `lockWaitSeconds`, when not 0,
    // is how long the session's statements wait for a row that another session locked before they
    // fail, in place of the server's setting.
    explicit Connection(const ConnectionSettings& settings, int lockWaitSeconds = 0);
    // A connection lent for its settings alone, to work that must name a database without calling
    // it (a procedure run ahead reads the business database through its own side session). It
    // opens no session, and every call throws WrongThread, in every build.
    struct SettingsOnly {};
    Connection(SettingsOnly, const ConnectionSettings& settings);
    // A connection through the server's own client library, that only reads, outside any
    // transaction (autocommit): it sees committed rows only. Its query() runs a statement with
    // values through the server's own binding of them (EXECUTE IMMEDIATE ... USING), over the text
    // protocol; every statement that would write or hold a transaction (execute, insertRows,
    // lastInsertId, insertReturningKey, begin) throws std::logic_error.
    struct ClientLibrary {};
    Connection(ClientLibrary, const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    RecordSet query(const QString& sql, const Params& params = {});
    // Answers the number of rows the statement changed.
    qint64 execute(const QString& sql, const Params& params = {});
    // Several rows in one statement: `head` is "INSERT INTO t (a,b) VALUES", each row a tuple of params.
    // Splits into statements of at most `rowsPerStatement` rows, and fewer where that many rows
    // would pass the limit of placeholders per statement (32767).
    void insertRows(const QString& head, int columns, const Params& flatValues, int rowsPerStatement = 500);
    // The key the server generated for this connection's last insert.
    qint64 lastInsertId();
    // Runs one insert and answers the key the server generated for its row, read from the insert
    // itself (RETURNING), so it costs no second round trip and can never be another row's key.
    qint64 insertReturningKey(const QString& insertSql, const Params& params, const QString& keyColumn);

    void begin();
    // Throws when the server did not confirm the commit: refused, it is undone; a reply lost, in doubt.
    void commit();
    // Never throws: when the server cannot be told, the session is dropped, which undoes the work too.
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // Milliseconds since the last statement; a kept connection idle for long is checked before reuse.
    qint64 idleMs() const { return lastUsed_.elapsed(); }
    // Asks the server, without opening a new session when it does not answer.
    bool alive();
    // Whether a statement of it is running now (on whatever thread): read by its run, which ends the
    // sessions still inside one when it stops.
    bool inStatement() const { return inStatement_.load(std::memory_order_acquire); }
    // Its run is about to end its session on the server (WorkingSessions::end()), from another thread:
    // the next statement takes the session for lost before it sends anything, even where the end
    // lands just after a statement, when the connection would not yet know.
    void sessionEnding() { ending_.store(true, std::memory_order_release); }
    // The session is gone (lost, or dropped because autocommit could not be restored after a
    // commit or rollback, when later writes would otherwise never be committed). The pool drops
    // such a connection; its holder's next statement opens a new session where that is safe.
    bool lost() const { return lost_; }
    // Counts the sessions opened: a value that changed means the session's locks are gone.
    quint64 sessionNumber() const { return sessionNumber_; }
    const ConnectionSettings& settings() const { return settings_; }
    // What the server answered, when this program first reached it, for lower_case_table_names ("1"
    // where it compares table names without regard to case); empty when it was not asked.
    QString tableNameCase() const;
    // Whether it reaches its server through the client library (ClientLibrary), and so only reads.
    bool readsOnly() const { return transport_ == Transport::ClientLibrary; }

    // The pool marks a kept connection it hands out: its first statement may be run again once.
    void markTaken() { taken_ = true; }
    // Held while something of the session must not be lost silently (a user-level lock).
    void pinSession() { ++pins_; }
    void unpinSession() { --pins_; }

    // Makes it a side session: it belongs to no thread, and any one thread at a time may call it.
    void passBetweenThreads() { owner_.store(ThreadId(), std::memory_order_relaxed); }
    // Whether it belongs to the calling thread (a side session belongs to none).
    bool belongsToThisThread() const { return owner_.load(std::memory_order_relaxed) == thisThread(); }
    // What its work answers to (WorkOwner): its owner's while that lives, or the one that lent it,
    // with what carries it back to where it was lent from.
    WorkOwner* workOwner() const { return work_; }
    void workFor(WorkOwner* owner) { work_ = owner; }
    // Settles every owner its work answers to, the latest first (WorkOwner::settle()): once done, no
    // thread of theirs works on it or beside it. Never throws.
    void settleWork();
    void lentBy(WorkOwner* owner, PoolTicket ticket) {
        work_ = owner;
        lent_ = true;
        ticket_ = std::move(ticket);
    }
    // Whether calls are checked against the threads that may make them (on in debug builds).
    static void checkThreads(bool on);

    // Tests only: the next restore of autocommit after a commit or rollback fails as a driver
    // failure would (the server gives no way to make it fail on purpose).
    static void failNextAutocommitRestoreForTest();
    // Tests only: the next reset of a statement's state of the kind named fails as a driver failure
    // would, its calls not made.
    enum class StatementReset { BeforeRun, AfterManyRows, AfterRead };
    static void failNextStatementResetForTest(StatementReset which);

  private:
    friend class ThreadHandOver;
    class Call;
    struct Handles;
    enum class Transport { Driver, ClientLibrary };
    void open();
    void openDriver();
    // The statement each new session starts with: the program's SQL mode, and its lock wait.
    QString settingsStatement() const;
    // Asks the server whether it compares table names with regard to case, once per server.
    void checkNameCase();
    // Throws std::logic_error for a connection that only reads.
    void mayWrite(const char* what) const;
    // Opens a new session in place of a lost one; throws NoConnection when the server cannot be reached.
    void reopen();
    void dropSession();
    void reopenIfLost();
    void rollbackOnThisThread();
    void restoreAutocommit();
    // What may be run again in a new session: reads may; writes only as the first statement after
    // the pool handed the connection out; what depends on the session (LAST_INSERT_ID) never.
    enum class RunKind { Read, Write, SessionBound };
    // Runs `attempt` under the rules of a lost session for its kind.
    template <class F>
    auto again(RunKind kind, F&& attempt);
    // A statement of the ODBC driver, prepared once per session (the body's Statement).
    template <class F>
    auto run(const QString& sql, RunKind kind, F&& body);

    PoolTicket ticket_;  // first: the session is closed before it returns to its pool
    std::unique_ptr<Handles> h_;
    ConnectionSettings settings_;
    Transport transport_ = Transport::Driver;
    bool inTransaction_ = false;
    bool lost_ = false;
    bool settingsOnly_ = false;
    bool taken_ = false;
    int pins_ = 0;
    int lockWaitSeconds_ = 0;
    quint64 sessionNumber_ = 0;
    QElapsedTimer lastUsed_;
    std::atomic<ThreadId> owner_;  // none: a side session
    WorkOwner* work_ = nullptr;
    bool lent_ = false;             // by a pool; otherwise its owner's, which forgets it when it goes
    std::atomic<ThreadId> caller_;  // the thread inside a call now, if any
    std::atomic<bool> inStatement_{false};
    std::atomic<bool> ending_{false};
};

// Hands a connection to the calling thread until it ends, then gives it back to the thread that
// held it: work done for its owner on another thread while the owner waits and does not call it.
class ThreadHandOver {
  public:
    explicit ThreadHandOver(Connection& c);
    ~ThreadHandOver();
    ThreadHandOver(const ThreadHandOver&) = delete;
    ThreadHandOver& operator=(const ThreadHandOver&) = delete;

  private:
    Connection& c_;
    ThreadId previous_;
};

// Commits on commit(); rolls back when it leaves scope without one (an exception on the way). A
// failed commit has already undone the transaction (the session is dropped).
class Transaction {
  public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction() {
        if (!done_) c_.rollback();  // never throws
    }
    void commit() {
        done_ = true;
        c_.commit();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    Connection& c_;
    bool done_ = false;
};

// Quotes an identifier that the program itself chose (a constant, or a name its list table holds).
QString quoteIdentifier(const QString& name);
// Accepts only plain identifiers (letters, digits, underscore; a few party tables carry "Ç").
bool isPlainIdentifier(const QString& name);
// The `?` of a statement's list of `count` bound values, comma-separated.
QString placeholders(std::size_t count);

}  // namespace vel::db
