#include "common/db/direct_reads.h"

#include <mysql.h>

#include <mutex>

#include "common/db/open_sessions.h"
#include "common/db/side_sessions.h"

namespace vel::db {

namespace {

// The client library's global state is set up once, before any thread opens a session of it.
void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (mysql_library_init(0, nullptr, nullptr) != 0)
            throw DbError("the database client library could not be started");
    });
}

// Server errors that say the session is gone (server gone away, lost during a statement).
bool isLost(unsigned error) {
    return error == 2006 || error == 2013;
}

// Where the `?` placeholders of `sql` are: outside quoted texts, quoted names and comments.
std::vector<qsizetype> placeholderPositions(const QByteArray& sql) {
    std::vector<qsizetype> at;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A quote doubled inside is part of the text; a backslash escapes the next character
            // in a quoted text (not in a quoted name).
            for (++i; i < n; ++i) {
                if (c != '`' && sql[i] == '\\') {
                    ++i;
                } else if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
        } else if (c == '#' || (c == '-' && i + 1 < n && sql[i + 1] == '-' &&
                                (i + 2 == n || static_cast<unsigned char>(sql[i + 2]) <= ' '))) {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == '?') {
            at.push_back(i);
        }
    }
    return at;
}

}  // namespace

struct DirectReadSession::Handle {
    MYSQL* mysql = nullptr;
    bool connected = false;  // a session the server opened
    ConnectionSettings settings;
    ~Handle() { close(); }
    void close() {
        if (connected) detail::sessionClosed();
        connected = false;
        if (mysql) mysql_close(mysql);
        mysql = nullptr;
    }
    void open() {
        close();
        initLibrary();
        mysql = mysql_init(nullptr);
        if (!mysql) throw DbError("the database client library could not allocate a session");
        const unsigned timeout = 15, readTimeout = 60;
        mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        // A statement that hangs (a lock never released) fails after a minute, as the program's
        // other statements do.
        mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
        mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        mysql_options(mysql, MYSQL_INIT_COMMAND, sessionSettingsStatement());
        // The same host and port as the ODBC driver is given.
        const QString host = settings.host();
        const unsigned port = settings.port();
        QByteArray password = settings.password.toUtf8();
        const bool ok =
            mysql_real_connect(mysql, host.toUtf8().constData(), settings.user.toUtf8().constData(),
                               password.constData(), settings.database.toUtf8().constData(), port, nullptr,
                               0) != nullptr;
        password.fill('\0');
        if (!ok) {
            const QString why = QString::fromUtf8(mysql_error(mysql));
            const unsigned error = mysql_errno(mysql);
            close();
            const std::string text = QStringLiteral("could not connect to database %1 on %2: %3")
                                         .arg(settings.database, settings.server, why)
                                         .toStdString();
            if (refusesSessions(error)) throw SessionRefused(text, why);
            throw DbError(text);
        }
        connected = true;
        detail::sessionOpened();
    }
    // Opens a new session in place of a lost one, or of one whose opening failed; throws
    // NoConnection when the server cannot be reached (SessionRefused when it refuses).
    void reopen() {
        try {
            open();
        } catch (const SessionRefused& e) {
            throw SessionRefused(lostText + e.what(), e.serverMessage());
        } catch (const DbError& e) {
            throw NoConnection(lostText + e.what());
        }
    }
    // A session whose opening failed has none to read on: a new one is opened first.
    void ensureOpen() {
        if (!mysql) reopen();
    }
    static inline const std::string lostText =
        "the connection to the database server was lost and could not be opened again: ";
    RecordSet read(const QByteArray& statement) {
        if (mysql_real_query(mysql, statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
            fail(statement);
        // Rows are taken as they arrive, not first gathered whole by the library.
        MYSQL_RES* result = mysql_use_result(mysql);
        if (!result) {
            if (mysql_field_count(mysql) != 0) fail(statement);
            return RecordSet();
        }
        struct Free {
            MYSQL_RES* r;
            ~Free() { mysql_free_result(r); }
        } freeResult{result};
        const unsigned columns = mysql_num_fields(result);
        const MYSQL_FIELD* fields = mysql_fetch_fields(result);
        QStringList names;
        for (unsigned c = 0; c < columns; ++c)
            names << QString::fromUtf8(fields[c].name, static_cast<qsizetype>(fields[c].name_length));
        RecordSet rs(names);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            for (unsigned c = 0; c < columns; ++c) {
                if (row[c])
                    rs.appendCell(row[c], lengths[c]);
                else
                    rs.appendNull();
            }
            rs.endRow();
        }
        // The end of the rows or a failure on the way: never a result cut short in silence.
        if (mysql_errno(mysql) != 0) fail(statement);
        return rs;
    }
    [[noreturn]] void fail(const QByteArray& sql) const {
        const unsigned error = mysql_errno(mysql);
        const std::string text =
            QStringLiteral("%1 -- %2")
                .arg(QString::fromUtf8(mysql_error(mysql)), QString::fromUtf8(sql.left(300)))
                .toStdString();
        if (isLost(error)) throw ConnectionLost(text);
        throw DbError(text);
    }
};

DirectReadSession::DirectReadSession(const ConnectionSettings& settings) : h_(std::make_unique<Handle>()) {
    h_->settings = settings;
    h_->open();
}

DirectReadSession::~DirectReadSession() = default;

QByteArray DirectReadSession::withLiterals(const QString& sql, const Params& params) {
    h_->ensureOpen();  // the escaping follows the session's character set
    const QByteArray text = sql.toUtf8();
    const std::vector<qsizetype> at = placeholderPositions(text);
    if (at.size() != params.size())
        throw DbError(QStringLiteral("the statement has %1 placeholders for %2 values -- %3")
                          .arg(at.size())
                          .arg(params.size())
                          .arg(sql.left(300))
                          .toStdString());
    QByteArray out;
    out.reserve(text.size() + static_cast<qsizetype>(params.size()) * 12);
    qsizetype from = 0;
    for (std::size_t p = 0; p < at.size(); ++p) {
        out.append(text.constData() + from, at[p] - from);
        from = at[p] + 1;
        const Param& v = params[p];
        if (v.isNull()) {
            out.append("NULL");
        } else if (v.isInteger()) {
            out.append(QByteArray::number(v.integer()));
        } else {
            // The server's own escaping for the session's character set and SQL mode.
            const QByteArray value = v.text().toUtf8();
            QByteArray escaped(value.size() * 2 + 1, Qt::Uninitialized);
            const unsigned long length = mysql_real_escape_string(
                h_->mysql, escaped.data(), value.constData(), static_cast<unsigned long>(value.size()));
            if (length == static_cast<unsigned long>(-1))
                throw DbError("a value could not be written as a literal -- " + sql.left(300).toStdString());
            out.append('\'').append(escaped.constData(), static_cast<qsizetype>(length)).append('\'');
        }
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

RecordSet DirectReadSession::query(const QString& sql, const Params& params) {
    const QByteArray statement = withLiterals(sql, params);
    // A session lost while resting or under the read (a server restart, a cut network) is opened
    // again and the read run once more: a read answers the same in a new session. When that fails
    // the session has none until a later read opens one.
    try {
        return h_->read(statement);
    } catch (const ConnectionLost&) {
        h_->reopen();
        return h_->read(statement);
    }
}

std::vector<std::unique_ptr<DirectReadSession>> openDirectReadSessions(Connection& main, int count,
                                                                       Executor& on) {
    if (main.inTransaction()) return {};
    return openTogether<DirectReadSession>(
        count, on, [&] { return std::make_unique<DirectReadSession>(main.settings()); });
}

}  // namespace vel::db
