#include "common/db/connection.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "common/db/direct_reads.h"
#include "common/db/odbc_statement.h"
#include "common/db/open_sessions.h"

namespace vel::db {

const char* sessionSettingsStatement() {
    return "SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'";
}

QString Param::text() const {
    if (std::holds_alternative<QString>(v_)) return std::get<QString>(v_);
    if (std::holds_alternative<qint64>(v_)) return QString::number(std::get<qint64>(v_));
    if (const std::optional<Decimal> d = exactDecimal()) return d->toString();
    return {};
}

Param Param::decimal(const QString& exactText) {
    Param p;
    p.v_ = exactText;
    return p;
}

Param Param::decimal(const Decimal& exact) {
    using U = unsigned __int128;
    const U m = static_cast<U>(exact.mantissa());
    Param p;
    p.v_ = Exact{static_cast<quint64>(m), static_cast<qint64>(m >> 64), exact.scale()};
    return p;
}

std::optional<Decimal> Param::exactDecimal() const {
    const Exact* e = std::get_if<Exact>(&v_);
    if (!e) return std::nullopt;
    using U = unsigned __int128;
    const U m = (static_cast<U>(static_cast<quint64>(e->high)) << 64) | e->low;
    return Decimal::fromMantissa(static_cast<Decimal::Mantissa>(m), e->scale);
}

namespace {

// The most placeholders one statement may hold: the driver counts them in a signed 16-bit number
// (the server itself would take 65535).
constexpr std::size_t kMaxPlaceholders = 32767;

std::atomic<bool>& failAutocommitRestore() {
    static std::atomic<bool> f{false};
    return f;
}

// The driver's option bit that lets it send several statements in one round trip.
constexpr unsigned kMultiStatements = 67108864;

// ODBC attribute values in braces, so that ";" or "=" inside a value cannot add attributes.
QString braced(const QString& v) {
    QString s = v;
    s.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + s + QLatin1Char('}');
}

using namespace odbc;

}  // namespace

// The session of either way to the server: the ODBC driver's handle and its prepared statements,
// or the client library's session.
struct Connection::Handles {
    SQLHDBC dbc = SQL_NULL_HDBC;
    detail::ClientLibrarySession text;
    bool connected = false;
    // Statements prepared on this connection, by their text: a statement run again (the same
    // insert for every item of every document) is sent to the server once and only executed after.
    struct Prepared {
        std::unique_ptr<Statement> statement;
        quint64 lastUse = 0;
    };
    std::unordered_map<QString, Prepared> prepared;
    quint64 uses = 0;
    static constexpr std::size_t kMaxPrepared = 64;  // the server caps prepared statements for all clients

    Statement& statement(const QString& sql) {
        auto it = prepared.find(sql);
        if (it != prepared.end()) {
            if (it->second.statement->reset()) {
                it->second.lastUse = ++uses;
                return *it->second.statement;
            }
            prepared.erase(it);  // prepared anew below
        }
        if (prepared.size() >= kMaxPrepared) {
            // The one used longest ago makes room; a statement run in a loop keeps its place.
            auto oldest = std::min_element(
                prepared.begin(), prepared.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            prepared.erase(oldest);
        }
        auto st = std::make_unique<Statement>(dbc);
        st->prepare(sql);
        return *prepared.emplace(sql, Prepared{std::move(st), ++uses}).first->second.statement;
    }
    // A statement that failed is dropped, so its state never reaches the next use.
    // So is one whose reset the driver did not confirm.
    template <class F>
    auto use(const QString& sql, F&& body) {
        try {
            Statement& st = statement(sql);
            auto result = body(st);
            if (st.broken) prepared.erase(sql);
            return result;
        } catch (...) {
            prepared.erase(sql);
            throw;
        }
    }
    void close() {
        prepared.clear();
        if (connected && dbc) SQLDisconnect(dbc);
        text.close();
        if (connected) detail::sessionClosed();
        connected = false;
        if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        dbc = SQL_NULL_HDBC;
    }
    ~Handles() { close(); }
};

void Connection::failNextAutocommitRestoreForTest() {
    failAutocommitRestore() = true;
}

void Connection::failNextStatementResetForTest(StatementReset which) {
    failingReset() = static_cast<int>(which);
}

namespace {
#ifdef NDEBUG
std::atomic<bool> threadsChecked{false};
#else
std::atomic<bool> threadsChecked{true};
#endif
}  // namespace

void Connection::checkThreads(bool on) {
    threadsChecked = on;
}

// Every call of a connection's statements and transactions: from the thread it belongs to (any one
// thread for a side session), and from one thread at a time.
class Connection::Call {
  public:
    explicit Call(Connection& c) : c_(c) {
        if (c.settingsOnly_)
            throw WrongThread("the connection to " + c.settings_.database.toStdString() +
                              " was lent for its settings only and was called");
        if (!threadsChecked.load(std::memory_order_relaxed)) return;
        // The check orders nothing (relaxed): what a thread hands another is ordered by the hand-over
        // itself (a thread's start, a task's wait, a lock), so that the sanitizer sees any race the
        // release build, which has no check, would have.
        const ThreadId me = thisThread();
        const ThreadId owner = c.owner_.load(std::memory_order_relaxed);
        if (owner != ThreadId() && owner != me)
            throw WrongThread("the connection to " + c.settings_.database.toStdString() +
                              " was called from a thread it does not belong to");
        ThreadId none;
        if (c.caller_.compare_exchange_strong(none, me, std::memory_order_relaxed)) {
            entered_ = true;
        } else if (none != me) {
            throw WrongThread("the connection to " + c.settings_.database.toStdString() +
                              " was called by a thread while another was inside a call");
        }
    }
    ~Call() {
        if (entered_) c_.caller_.store(ThreadId(), std::memory_order_relaxed);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

  private:
    Connection& c_;
    bool entered_ = false;
};

ThreadHandOver::ThreadHandOver(Connection& c)
    : c_(c), previous_(c.owner_.exchange(thisThread(), std::memory_order_relaxed)) {}

ThreadHandOver::~ThreadHandOver() {
    c_.owner_.store(previous_, std::memory_order_relaxed);
}

Connection::Connection(const ConnectionSettings& settings, int lockWaitSeconds)
    : h_(std::make_unique<Handles>()),
      settings_(settings),
      lockWaitSeconds_(lockWaitSeconds),
      owner_(thisThread()) {
    open();
    checkNameCase();
}

Connection::Connection(ClientLibrary, const ConnectionSettings& settings)
    : h_(std::make_unique<Handles>()),
      settings_(settings),
      transport_(Transport::ClientLibrary),
      owner_(thisThread()) {
    open();
    checkNameCase();
}

namespace {
// What each server answered for lower_case_table_names, by server.
std::mutex& nameCaseLock() {
    static std::mutex m;
    return m;
}
QHash<QString, QString>& nameCases() {
    static QHash<QString, QString> h;
    return h;
}
}  // namespace

QString Connection::tableNameCase() const {
    std::lock_guard<std::mutex> guard(nameCaseLock());
    return nameCases().value(settings_.server);
}

void Connection::checkNameCase() {
    // The server's setting cannot change while it runs: asked once per server the program reaches.
    {
        std::lock_guard<std::mutex> guard(nameCaseLock());
        if (nameCases().contains(settings_.server)) return;
    }
    RecordSet lc = query(QStringLiteral("SELECT @@lower_case_table_names AS lctn"));
    {
        std::lock_guard<std::mutex> guard(nameCaseLock());
        nameCases().insert(settings_.server, lc.empty() ? QString() : lc.text(0, QStringLiteral("lctn")));
    }
    if (!lc.empty() && lc.text(0, QStringLiteral("lctn")) == QLatin1String("0")) {
        static std::once_flag warned;
        std::call_once(warned, [&] {
            std::fprintf(stderr,
                         "veldrano: the database server at %s compares table names with regard to case "
                         "(lower_case_table_names=0); this program's statements need a server started with "
                         "lower_case_table_names=1\n",
                         qPrintable(settings_.server));
        });
    }
}

namespace {
const QRegularExpression& hostPort() {
    static const QRegularExpression re(QStringLiteral("^(.*):(\\d{1,5})$"));
    return re;
}
}  // namespace

QString ConnectionSettings::host() const {
    const QRegularExpressionMatch m = hostPort().match(server);
    return m.hasMatch() ? m.captured(1) : server;
}

unsigned ConnectionSettings::port() const {
    const QRegularExpressionMatch m = hostPort().match(server);
    return m.hasMatch() ? m.captured(2).toUInt() : 0;
}

QString Connection::settingsStatement() const {
    QString statement = QLatin1String(sessionSettingsStatement());
    if (lockWaitSeconds_ > 0)
        statement += QStringLiteral(", SESSION innodb_lock_wait_timeout = %1").arg(lockWaitSeconds_);
    return statement;
}

void Connection::open() {
    h_->close();
    if (transport_ == Transport::ClientLibrary)
        h_->text.open(settings_, settingsStatement());
    else
        openDriver();
    h_->connected = true;
    detail::sessionOpened();
    ++sessionNumber_;
    lost_ = false;
    lastUsed_.start();
}

void Connection::openDriver() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &h_->dbc))) {
        h_->dbc = SQL_NULL_HDBC;
        throw DbError("could not allocate an ODBC connection");
    }
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(h_->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0))) {
        const Diagnostics d = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        h_->close();
        fail(QStringLiteral("could not set the login timeout"), d);
    }
    QString cs = QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=%1;").arg(braced(settings_.host()));
    if (const unsigned port = settings_.port(); port != 0) cs += QStringLiteral("PORT=%1;").arg(port);
    cs += QStringLiteral("UID=%1;PWD=%2;DATABASE=%3;CHARSET=utf8mb4;")
              .arg(braced(settings_.user), braced(settings_.password), braced(settings_.database));
    // A value too long for its column must be an error, never cut short in silence. The session's
    // settings travel with the driver's own in one round trip at connect: the driver joins its
    // initial statements to this one when it may send several statements at once (option
    // MULTI_STATEMENTS). Every statement of the program still runs prepared, one at a time.
    cs += QStringLiteral("OPTION=%1;INITSTMT={%2};").arg(kMultiStatements).arg(settingsStatement());
    QByteArray csBytes = cs.toUtf8();
    SQLRETURN rc =
        SQLDriverConnectA(h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(csBytes.data()),
                          static_cast<SQLSMALLINT>(csBytes.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    csBytes.fill('\0');
    cs.fill(QLatin1Char('\0'));
    if (!SQL_SUCCEEDED(rc)) {
        const Diagnostics d = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        h_->close();
        fail(QStringLiteral("could not connect to database %1 on %2")
                 .arg(settings_.database, settings_.server),
             d, true);
    }
}

void Connection::reopen() {
    try {
        open();
    } catch (const SessionRefused& e) {
        throw SessionRefused(
            "the connection to the database server was lost and could not be opened again: " +
                std::string(e.what()),
            e.serverMessage());
    } catch (const DbError& e) {
        throw NoConnection(("the connection to the database server was lost and could not be opened again: " +
                            QString::fromUtf8(e.what()))
                               .toStdString());
    }
}

void Connection::dropSession() {
    h_->close();
    lost_ = true;
}

void Connection::reopenIfLost() {
    if (!lost_) return;
    if (inTransaction_)
        throw ConnectionLost(
            "the connection to the database server was lost inside a transaction; the server "
            "undid the transaction");
    if (pins_ > 0)
        throw ConnectionLost(
            "the connection to the database server was lost while it held a lock; the server "
            "released the lock");
    reopen();
}

Connection::Connection(SettingsOnly, const ConnectionSettings& settings)
    : h_(std::make_unique<Handles>()), settings_(settings), settingsOnly_(true) {}

Connection::~Connection() {
    // A lent session leaves its run before anything of it goes.
    ticket_.leave();
    // Its own run ends first, its work joined; an owner's connection that goes before its run (the
    // error path closes the kept ones) is forgotten by it.
    if (work_ && !lent_) work_->forget(this);
    if (!inTransaction_ || !h_->connected) return;
    if (SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK))) return;
    // The session is closed below all the same, and the server undoes what it was not told to.
    std::fprintf(stderr,
                 "veldrano: the open transaction on %s could not be rolled back; its session is closed: %s\n",
                 qPrintable(settings_.database), qPrintable(diagnostics(SQL_HANDLE_DBC, h_->dbc).text));
}

template <class F>
auto Connection::again(RunKind kind, F&& attempt) {
    // A halted run's work reaches the server no more.
    if (work_ && work_->halted()) work_->raiseHalted();
    lastUsed_.start();
    const bool taken = std::exchange(taken_, false);
    if (ending_.exchange(false, std::memory_order_acq_rel) && !lost_) dropSession();
    reopenIfLost();
    struct InStatement {
        std::atomic<bool>& flag;
        explicit InStatement(std::atomic<bool>& f) : flag(f) { flag.store(true, std::memory_order_release); }
        ~InStatement() { flag.store(false, std::memory_order_release); }
    };
    try {
        const InStatement running(inStatement_);
        return attempt();
    } catch (const ConnectionLost& e) {
        dropSession();
        ending_.store(false, std::memory_order_release);
        // A halted run ends its sessions that are inside a statement: that loss is the halt.
        if (work_ && work_->halted()) work_->raiseHalted();
        const QString why = QString::fromUtf8(e.what());
        if (inTransaction_)
            throw ConnectionLost(("the connection to the database server was lost inside a transaction; the "
                                  "server undid the transaction: " +
                                  why)
                                     .toStdString());
        if (pins_ > 0)
            throw ConnectionLost(("the connection to the database server was lost while it held a lock; the "
                                  "server released the lock: " +
                                  why)
                                     .toStdString());
        if (kind == RunKind::SessionBound || (kind == RunKind::Write && !taken))
            throw ConnectionLost(("the connection to the database server was lost; the statement is not run "
                                  "again, since the server may have applied it: " +
                                  why)
                                     .toStdString());
    }
    // The session died while the connection rested, or the statement only reads: once more, in a
    // new session.
    reopen();
    const InStatement running(inStatement_);
    return attempt();
}

template <class F>
auto Connection::run(const QString& sql, RunKind kind, F&& body) {
    return again(kind, [&] { return h_->use(sql, body); });
}

void Connection::mayWrite(const char* what) const {
    if (readsOnly())
        throw std::logic_error(std::string("the connection to ") + settings_.database.toStdString() +
                               " through the client library only reads, and was asked to " + what);
}

bool Connection::alive() {
    const Call call(*this);
    if (lost_ || !h_->connected) return false;
    if (readsOnly()) {
        if (h_->text.ping()) return true;
        dropSession();
        return false;
    }
    // The driver pings the server: a round trip, but no statement for the server to run.
    SQLUINTEGER dead = SQL_CD_TRUE;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(h_->dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))) return false;
    if (dead == SQL_CD_FALSE) return true;
    dropSession();
    return false;
}

RecordSet Connection::query(const QString& sql, const Params& params) {
    const Call call(*this);
    if (readsOnly()) return again(RunKind::Read, [&] { return h_->text.read(sql, params); });
    return run(sql, RunKind::Read, [&](Statement& st) {
        st.run(sql, params);
        RecordSet rs = st.read(sql);
        st.close();
        return rs;
    });
}

qint64 Connection::execute(const QString& sql, const Params& params) {
    const Call call(*this);
    mayWrite("write");
    return run(sql, RunKind::Write, [&](Statement& st) {
        st.run(sql, params);
        const qint64 count = st.rowCount(sql);
        st.close();
        return count;
    });
}

void Connection::insertRows(const QString& head, int columns, const Params& flatValues,
                            int rowsPerStatement) {
    const Call call(*this);
    mayWrite("insert rows");
    if (columns <= 0 || flatValues.size() % static_cast<std::size_t>(columns) != 0)
        throw DbError("insertRows: values do not fill whole rows");
    if (rowsPerStatement <= 0) throw DbError("insertRows: a statement must hold at least one row");
    if (static_cast<std::size_t>(columns) > kMaxPlaceholders)
        throw DbError("insertRows: one row has more values than a statement can hold");
    const std::size_t rows = flatValues.size() / static_cast<std::size_t>(columns);
    const std::size_t perStatement = static_cast<std::size_t>(rowsPerStatement);
    // One prepared row, executed for many rows with arrays of values: the driver sends them in
    // one exchange, and the server needs no statement text per row.
    const QString sql = head + QStringLiteral(" (") +
                        QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    for (std::size_t start = 0; start < rows; start += perStatement) {
        const std::size_t n = std::min(rows - start, perStatement);
        run(sql, RunKind::Write, [&](Statement& st) {
            st.runRows(sql, columns, flatValues, start, n);
            st.close();
            return 0;
        });
    }
}

qint64 Connection::lastInsertId() {
    const Call call(*this);
    mayWrite("read a session's last insert");
    const QString sql = QStringLiteral("SELECT LAST_INSERT_ID() AS id");
    const qint64 id = run(sql, RunKind::SessionBound, [&](Statement& st) {
        st.run(sql, {});
        RecordSet rs = st.read(sql);
        st.close();
        return rs.empty() ? qint64(0) : rs.integer(0, QStringLiteral("id"));
    });
    // 0 is never a generated key: the insert was made in a session that is gone, or made none.
    if (id == 0) throw DbError("no key was generated by an insert of this connection's session");
    return id;
}

qint64 Connection::insertReturningKey(const QString& insertSql, const Params& params,
                                      const QString& keyColumn) {
    const Call call(*this);
    mayWrite("insert");
    const QString sql = insertSql + QStringLiteral(" RETURNING ") + quoteIdentifier(keyColumn);
    const qint64 id = run(sql, RunKind::Write, [&](Statement& st) {
        st.run(sql, params);
        RecordSet rs = st.read(sql);
        st.close();
        return rs.empty() ? qint64(0) : rs.integer(0, keyColumn);
    });
    if (id == 0) throw DbError("the insert generated no key");
    return id;
}

void Connection::begin() {
    const Call call(*this);
    mayWrite("begin a transaction");
    if (inTransaction_) throw DbError("a transaction is already open on this connection");
    lastUsed_.start();
    taken_ = false;
    reopenIfLost();
    auto autocommitOff = [&] {
        return SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                 reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    };
    if (!SQL_SUCCEEDED(autocommitOff())) {
        const Diagnostics d = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        if (!sessionGone(d)) fail(QStringLiteral("could not start a transaction"), d);
        // Nothing was written yet: a session that died while resting is replaced at once.
        dropSession();
        reopenIfLost();
        if (!SQL_SUCCEEDED(autocommitOff()))
            fail(QStringLiteral("could not start a transaction"), diagnostics(SQL_HANDLE_DBC, h_->dbc));
    }
    inTransaction_ = true;
}

void Connection::restoreAutocommit() {
    const bool failTest = failAutocommitRestore().exchange(false);
    const SQLRETURN rc = failTest ? SQLRETURN(SQL_ERROR)
                                  : SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (SQL_SUCCEEDED(rc)) return;
    // Left without autocommit, every later write on this session would wait for a commit that
    // never comes and vanish at disconnect: the session is dropped instead.
    std::fprintf(stderr,
                 "veldrano: autocommit could not be restored on the connection to %s; it is closed: %s\n",
                 qPrintable(settings_.database),
                 failTest ? "(test)" : qPrintable(diagnostics(SQL_HANDLE_DBC, h_->dbc).text));
    dropSession();
}

void Connection::commit() {
    const Call call(*this);
    if (!inTransaction_) throw DbError("no transaction to commit");
    if (work_ && work_->halted()) {
        rollbackOnThisThread();
        work_->raiseHalted();
    }
    lastUsed_.start();
    inTransaction_ = false;
    if (lost_)
        throw ConnectionLost(
            "commit failed: the connection to the database server was lost; the server undid "
            "the transaction");
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc)) {
        const Diagnostics d = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        // Closing the session undoes whatever the server still holds of the transaction.
        dropSession();
        fail(QStringLiteral("commit failed; the transaction was undone"), d);
    }
    restoreAutocommit();
}

void Connection::rollback() {
    if (!inTransaction_) return;
    // Never throws: a call from a thread that may not make it ends the program at once where the
    // check is on.
    try {
        const Call call(*this);
        rollbackOnThisThread();
    } catch (const WrongThread& e) {
        std::fprintf(stderr, "veldrano: %s\n", e.what());
        std::abort();
    }
}

void Connection::rollbackOnThisThread() {
    lastUsed_.start();
    inTransaction_ = false;
    if (lost_) return;
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK))) {
        dropSession();
        return;
    }
    restoreAutocommit();
}

bool isPlainIdentifier(const QString& name) {
    // Anchored on the whole text: "$" alone would let a name end in a line break.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_\\x{00C7}\\x{00E7}]{0,63}")));
    return re.match(name).hasMatch();
}

QString placeholders(std::size_t count) {
    return QStringList(static_cast<qsizetype>(count), QStringLiteral("?")).join(QLatin1Char(','));
}

QString quoteIdentifier(const QString& name) {
    if (!isPlainIdentifier(name)) throw DbError(("not an identifier: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

void Connection::settleWork() {
    if (lent_) {
        if (work_) work_->settle();
        return;
    }
    for (WorkOwner* w = work_; w; w = w->earlierOn(this)) w->settle();
}
}  // namespace vel::db
