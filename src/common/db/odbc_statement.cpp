#include "common/db/odbc_statement.h"

#include <QStringList>

namespace vel::db {

bool refusesSessions(unsigned serverError) {
    return serverError == 1040 || serverError == 1203 || serverError == 1226;
}

namespace {

bool sessionGone(const detail::ServerError& e) {
    return e.sqlState == QLatin1String("08S01") || e.sqlState == QLatin1String("08003") || e.number == 2002 ||
           e.number == 2003 || e.number == 2006 || e.number == 2013 || e.number == 1927;
}

bool deadlocked(const detail::ServerError& e) {
    return e.number == 1213 || e.sqlState == QLatin1String("40001");
}

}  // namespace

namespace detail {

void throwServerError(const std::string& text, const std::vector<ServerError>& errors, bool opening) {
    const auto any = [&](auto is) { return std::find_if(errors.begin(), errors.end(), is); };
    const auto refusal = any([](const ServerError& e) { return refusesSessions(e.number); });
    if (opening) {
        if (refusal != errors.end()) throw SessionRefused(text, refusal->words);
        throw DbError(text);
    }
    if (any([](const ServerError& e) { return sessionGone(e); }) != errors.end()) throw ConnectionLost(text);
    if (refusal != errors.end()) throw SessionRefused(text, refusal->words);
    if (any([](const ServerError& e) { return deadlocked(e); }) != errors.end()) throw Deadlock(text);
    throw DbError(text);
}

}  // namespace detail

namespace odbc {

std::atomic<int>& failingReset() {
    static std::atomic<int> f{kNoResetFails};
    return f;
}

bool confirmed(std::initializer_list<SQLRETURN> calls) {
    return std::all_of(calls.begin(), calls.end(), [](SQLRETURN rc) { return SQL_SUCCEEDED(rc); });
}

bool resetFailsForTest(StatementReset which) {
    int expected = static_cast<int>(which);
    return failingReset().compare_exchange_strong(expected, kNoResetFails);
}

namespace {

// The driver puts its name and the server's version in brackets before the server's message.
QString serverWords(QString message) {
    while (message.startsWith(QLatin1Char('['))) {
        const qsizetype end = message.indexOf(QLatin1Char(']'));
        if (end < 0) break;
        message.remove(0, end + 1);
    }
    return message.trimmed();
}

}  // namespace

Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    Diagnostics d;
    QStringList out;
    SQLCHAR state[6];
    SQLCHAR text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1;
         SQL_SUCCEEDED(SQLGetDiagRecA(type, handle, i, state, &native, text, sizeof text, &len)); ++i) {
        const QString st = QString::fromLatin1(reinterpret_cast<char*>(state), 5);
        const QString words = QString::fromUtf8(reinterpret_cast<char*>(text));
        out << QStringLiteral("[%1] %2").arg(st, words);
        d.errors.push_back({static_cast<unsigned>(native), st, serverWords(words)});
    }
    d.text = out.join(QStringLiteral("; "));
    return d;
}

bool sessionGone(const Diagnostics& d) {
    return std::any_of(d.errors.begin(), d.errors.end(),
                       [](const detail::ServerError& e) { return db::sessionGone(e); });
}

[[noreturn]] void fail(const QString& message, const Diagnostics& d, bool opening) {
    detail::throwServerError((message + QStringLiteral(": ") + d.text).toStdString(), d.errors, opening);
}

SQLHENV environment() {
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            throw DbError("the ODBC driver manager could not be started");
        if (!SQL_SUCCEEDED(
                SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
            const Diagnostics d = diagnostics(SQL_HANDLE_ENV, e);
            SQLFreeHandle(SQL_HANDLE_ENV, e);
            fail(QStringLiteral("the ODBC driver manager refused ODBC version 3"), d);
        }
        return e;
    }();
    return env;
}

}  // namespace odbc

}  // namespace vel::db
