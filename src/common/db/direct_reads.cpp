#include "common/db/direct_reads.h"

#include <mysql.h>

#include <mutex>

#include "common/db/open_sessions.h"
#include "common/db/side_sessions.h"
#include "common/run.h"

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

std::vector<detail::ServerError> errorsOf(MYSQL* mysql) {
    return {{mysql_errno(mysql), QString::fromLatin1(mysql_sqlstate(mysql)),
             QString::fromUtf8(mysql_error(mysql))}};
}

}  // namespace

namespace detail {

void ClientLibrarySession::close() {
    if (mysql_) mysql_close(mysql_);
    mysql_ = nullptr;
}

void ClientLibrarySession::open(const ConnectionSettings& settings, const QString& settingsStatement) {
    close();
    initLibrary();
    mysql_ = mysql_init(nullptr);
    if (!mysql_) throw DbError("the database client library could not allocate a session");
    const unsigned timeout = 15, readTimeout = 60;
    mysql_options(mysql_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // A read that hears nothing from the server for a minute (a lock never released, a server gone
    // silent) fails rather than waits for ever. The driver's statements have no such bound.
    mysql_options(mysql_, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray init = settingsStatement.toUtf8();
    mysql_options(mysql_, MYSQL_INIT_COMMAND, init.constData());
    // Its reads only: the server refuses any write handed to it as a read.
    mysql_options(mysql_, MYSQL_INIT_COMMAND, "SET SESSION TRANSACTION READ ONLY");
    // The same host and port as the ODBC driver is given.
    const QString host = settings.host();
    QByteArray password = settings.password.toUtf8();
    const bool ok = mysql_real_connect(mysql_, host.toUtf8().constData(), settings.user.toUtf8().constData(),
                                       password.constData(), settings.database.toUtf8().constData(),
                                       settings.port(), nullptr, 0) != nullptr;
    password.fill('\0');
    if (ok) return;
    const std::vector<ServerError> errors = errorsOf(mysql_);
    close();
    throwServerError(QStringLiteral("could not connect to database %1 on %2: %3")
                         .arg(settings.database, settings.server, errors.front().words)
                         .toStdString(),
                     errors, true);
}

bool ClientLibrarySession::ping() {
    return mysql_ && mysql_ping(mysql_) == 0;
}

QByteArray ClientLibrarySession::quoted(const QByteArray& text, const QString& sql) const {
    // The server's own escaping for the session's character set and SQL mode.
    QByteArray escaped(text.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length = mysql_real_escape_string(mysql_, escaped.data(), text.constData(),
                                                          static_cast<unsigned long>(text.size()));
    if (length == static_cast<unsigned long>(-1))
        throw DbError("a value could not be written as a literal -- " + sql.left(300).toStdString());
    escaped.truncate(static_cast<qsizetype>(length));
    return '\'' + escaped + '\'';
}

RecordSet ClientLibrarySession::read(const QString& sql, const Params& params) {
    QByteArray statement = sql.toUtf8();
    if (!params.empty()) {
        QByteArray bound = "EXECUTE IMMEDIATE " + quoted(statement, sql) + " USING ";
        for (std::size_t p = 0; p < params.size(); ++p) {
            if (p > 0) bound += ',';
            const Param& v = params[p];
            if (v.isNull())
                bound += "NULL";
            else if (v.isInteger())
                bound += QByteArray::number(v.integer());
            else
                bound += quoted(v.text().toUtf8(), sql);
        }
        statement = std::move(bound);
    }
    if (mysql_real_query(mysql_, statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
        fail(sql);
    // Rows are taken as they arrive, not first gathered whole by the library.
    MYSQL_RES* result = mysql_use_result(mysql_);
    if (!result) {
        if (mysql_field_count(mysql_) != 0) fail(sql);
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
    if (mysql_errno(mysql_) != 0) fail(sql);
    return rs;
}

void ClientLibrarySession::fail(const QString& sql) const {
    const std::vector<ServerError> errors = errorsOf(mysql_);
    throwServerError(QStringLiteral("%1 -- %2").arg(errors.front().words, sql.left(300)).toStdString(),
                     errors);
}

}  // namespace detail

std::vector<std::unique_ptr<Connection>> openDirectReadSessions(Connection& main, int count, Executor& on) {
    if (main.inTransaction()) return {};
    std::vector<std::unique_ptr<Connection>> sessions = openTogether<Connection>(count, on, [&] {
        return std::make_unique<Connection>(Connection::ClientLibrary{}, main.settings());
    });
    for (auto& s : sessions) s->passBetweenThreads();
    return sessions;
}

}  // namespace vel::db
