#include "common/db/connection.h"

#include <sql.h>
#include <sqlext.h>

#include <QRegularExpression>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace vel::db {

QString Param::text() const {
    if (std::holds_alternative<QString>(v_)) return std::get<QString>(v_);
    if (std::holds_alternative<qint64>(v_)) return QString::number(std::get<qint64>(v_));
    return {};
}

Param Param::decimal(const QString& exactText) {
    Param p;
    p.v_ = exactText;
    return p;
}

namespace {

SQLHENV environment() {
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            throw DbError("the ODBC driver manager could not be started");
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

QString diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    QStringList out;
    SQLCHAR state[6];
    SQLCHAR text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1;
         SQL_SUCCEEDED(SQLGetDiagRecA(type, handle, i, state, &native, text, sizeof text, &len)); ++i)
        out << QStringLiteral("[%1] %2").arg(QString::fromLatin1(reinterpret_cast<char*>(state), 5),
                                             QString::fromUtf8(reinterpret_cast<char*>(text)));
    return out.join(QStringLiteral("; "));
}

// ODBC attribute values in braces, so that ";" or "=" inside a value cannot add attributes.
QString braced(const QString& v) {
    QString s = v;
    s.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + s + QLatin1Char('}');
}

class Statement {
  public:
    explicit Statement(SQLHDBC dbc) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw DbError(
                ("could not allocate a statement: " + diagnostics(SQL_HANDLE_DBC, dbc)).toStdString());
        SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(60), 0);
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    void check(SQLRETURN rc, const char* what, const QString& sql) {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw DbError(QStringLiteral("%1 failed: %2 -- %3")
                              .arg(QLatin1String(what), diagnostics(SQL_HANDLE_STMT, h), sql.left(300))
                              .toStdString());
    }
    void prepare(const QString& sql) {
        QByteArray text = sql.toUtf8();
        check(SQLPrepareA(h, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())),
              "prepare", sql);
    }
    // Closes the previous result and forgets the previous values, so the prepared statement can run again.
    void reset() {
        SQLFreeStmt(h, SQL_CLOSE);
        SQLFreeStmt(h, SQL_RESET_PARAMS);
    }
    void run(const QString& sql, const Params& params) {
        const std::size_t n = params.size();
        buffers.resize(n);
        ints.resize(n);
        indicators.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Param& p = params[i];
            auto col = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN rc;
            if (p.isNull()) {
                indicators[i] = SQL_NULL_DATA;
                rc = SQLBindParameter(h, col, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                      &indicators[i]);
            } else if (p.isInteger()) {
                ints[i] = p.integer();
                indicators[i] = 0;
                rc = SQLBindParameter(h, col, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &ints[i], 0,
                                      &indicators[i]);
            } else {
                buffers[i] = p.text().toUtf8();
                indicators[i] = buffers[i].size();
                rc = SQLBindParameter(h, col, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                      static_cast<SQLULEN>(std::max<qsizetype>(1, buffers[i].size())), 0,
                                      buffers[i].data(), buffers[i].size(), &indicators[i]);
            }
            check(rc, "bind", sql);
        }
        check(SQLExecute(h), "execute", sql);
    }
    RecordSet read(const QString& sql) {
        SQLSMALLINT ncols = 0;
        check(SQLNumResultCols(h, &ncols), "describe", sql);
        QStringList names;
        for (SQLSMALLINT c = 1; c <= ncols; ++c) {
            SQLCHAR name[256];
            SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeColA(h, static_cast<SQLUSMALLINT>(c), name, sizeof name, &nameLen, &type, &size,
                                  &digits, &nullable),
                  "describe", sql);
            names << QString::fromUtf8(reinterpret_cast<char*>(name));
        }
        RecordSet rs(names);
        std::vector<char> buf(8192);
        for (;;) {
            SQLRETURN rc = SQLFetch(h);
            if (rc == SQL_NO_DATA) break;
            check(rc, "fetch", sql);
            std::vector<RecordSet::Field> row(static_cast<std::size_t>(ncols));
            for (SQLSMALLINT c = 1; c <= ncols; ++c) {
                QByteArray value;
                bool isNull = false;
                for (;;) {
                    SQLLEN ind = 0;
                    rc = SQLGetData(h, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buf.data(),
                                    static_cast<SQLLEN>(buf.size()), &ind);
                    if (rc == SQL_NO_DATA) break;
                    check(rc, "read", sql);
                    if (ind == SQL_NULL_DATA) {
                        isNull = true;
                        break;
                    }
                    const SQLLEN room = static_cast<SQLLEN>(buf.size()) - 1;
                    if (ind == SQL_NO_TOTAL || ind > room) {
                        value.append(buf.data(), room);  // truncated piece; the rest follows
                        continue;
                    }
                    value.append(buf.data(), ind);
                    break;
                }
                if (!isNull) row[static_cast<std::size_t>(c - 1)] = QString::fromUtf8(value);
            }
            rs.appendRow(std::move(row));
        }
        return rs;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    std::vector<QByteArray> buffers;
    std::vector<qint64> ints;
    std::vector<SQLLEN> indicators;
};

}  // namespace

struct Connection::Handles {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    // Statements prepared on this connection, by their text: a statement run again (the same
    // insert for every item of every document) is sent to the server once and only executed after.
    std::unordered_map<QString, std::unique_ptr<Statement>> prepared;
    static constexpr std::size_t kMaxPrepared = 64;  // the server caps prepared statements for all clients

    Statement& statement(const QString& sql) {
        auto it = prepared.find(sql);
        if (it != prepared.end()) {
            it->second->reset();
            return *it->second;
        }
        if (prepared.size() >= kMaxPrepared) prepared.clear();
        auto st = std::make_unique<Statement>(dbc);
        st->prepare(sql);
        return *prepared.emplace(sql, std::move(st)).first->second;
    }
    // A statement that failed is dropped, so its state never reaches the next use.
    template <class F>
    auto use(const QString& sql, F&& body) {
        try {
            return body(statement(sql));
        } catch (...) {
            prepared.erase(sql);
            throw;
        }
    }
    ~Handles() {
        prepared.clear();
        if (connected) SQLDisconnect(dbc);
        if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
};

Connection::Connection(const ConnectionSettings& settings)
    : h_(std::make_unique<Handles>()), settings_(settings) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &h_->dbc)))
        throw DbError("could not allocate an ODBC connection");
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    QString host = settings.server;
    QString port;
    // "host:port" reaches a server on another port; a plain host keeps the driver's default.
    static const QRegularExpression hostPort(QStringLiteral("^(.*):(\\d{1,5})$"));
    if (auto m = hostPort.match(host); m.hasMatch()) {
        host = m.captured(1);
        port = m.captured(2);
    }
    QString cs = QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=%1;").arg(braced(host));
    if (!port.isEmpty()) cs += QStringLiteral("PORT=%1;").arg(port);
    cs += QStringLiteral("UID=%1;PWD=%2;DATABASE=%3;CHARSET=utf8mb4;")
              .arg(braced(settings.user), braced(settings.password), braced(settings.database));
    QByteArray csBytes = cs.toUtf8();
    SQLRETURN rc =
        SQLDriverConnectA(h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(csBytes.data()),
                          static_cast<SQLSMALLINT>(csBytes.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    csBytes.fill('\0');
    if (!SQL_SUCCEEDED(rc))
        throw DbError(QStringLiteral("could not connect to database %1 on %2: %3")
                          .arg(settings.database, settings.server, diagnostics(SQL_HANDLE_DBC, h_->dbc))
                          .toStdString());
    h_->connected = true;
    // A value too long for its column must be an error, never cut short in silence.
    execute(QStringLiteral(
        "SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    RecordSet lc = query(QStringLiteral("SELECT @@lower_case_table_names AS lctn"));
    if (!lc.empty() && lc.text(0, QStringLiteral("lctn")) == QLatin1String("0")) {
        static std::once_flag warned;
        std::call_once(warned, [&] {
            std::fprintf(stderr,
                         "veldrano: the database server at %s compares table names with regard to case "
                         "(lower_case_table_names=0); this program's statements need a server started with "
                         "lower_case_table_names=1\n",
                         qPrintable(settings.server));
        });
    }
}

Connection::~Connection() {
    if (inTransaction_) {
        SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
    }
}

bool Connection::alive() {
    try {
        query(QStringLiteral("SELECT 1"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

RecordSet Connection::query(const QString& sql, const Params& params) {
    lastUsed_.start();
    return h_->use(sql, [&](Statement& st) {
        st.run(sql, params);
        RecordSet rs = st.read(sql);
        SQLFreeStmt(st.h, SQL_CLOSE);
        return rs;
    });
}

qint64 Connection::execute(const QString& sql, const Params& params) {
    lastUsed_.start();
    return h_->use(sql, [&](Statement& st) {
        st.run(sql, params);
        SQLLEN count = 0;
        SQLRowCount(st.h, &count);
        SQLFreeStmt(st.h, SQL_CLOSE);
        return static_cast<qint64>(count);
    });
}

void Connection::insertRows(const QString& head, int columns, const Params& flatValues,
                            int rowsPerStatement) {
    if (columns <= 0 || flatValues.size() % static_cast<std::size_t>(columns) != 0)
        throw DbError("insertRows: values do not fill whole rows");
    const std::size_t rows = flatValues.size() / static_cast<std::size_t>(columns);
    QString tuple = QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) +
                    QLatin1Char(')');
    for (std::size_t start = 0; start < rows; start += static_cast<std::size_t>(rowsPerStatement)) {
        std::size_t n = std::min(rows - start, static_cast<std::size_t>(rowsPerStatement));
        QStringList tuples(static_cast<qsizetype>(n), tuple);
        Params chunk(flatValues.begin() + static_cast<std::ptrdiff_t>(start * columns),
                     flatValues.begin() + static_cast<std::ptrdiff_t>((start + n) * columns));
        execute(head + QLatin1Char(' ') + tuples.join(QLatin1Char(',')), chunk);
    }
}

qint64 Connection::lastInsertId() {
    RecordSet rs = query(QStringLiteral("SELECT LAST_INSERT_ID() AS id"));
    return rs.empty() ? 0 : rs.integer(0, QStringLiteral("id"));
}

void Connection::begin() {
    if (inTransaction_) throw DbError("a transaction is already open on this connection");
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw DbError(
            ("could not start a transaction: " + diagnostics(SQL_HANDLE_DBC, h_->dbc)).toStdString());
    inTransaction_ = true;
}

void Connection::commit() {
    if (!inTransaction_) throw DbError("no transaction to commit");
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_COMMIT);
    QString diag = SQL_SUCCEEDED(rc) ? QString() : diagnostics(SQL_HANDLE_DBC, h_->dbc);
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
    if (!SQL_SUCCEEDED(rc)) throw DbError(("commit failed: " + diag).toStdString());
}

void Connection::rollback() {
    if (!inTransaction_) return;
    SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
}

bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_\\x{00C7}\\x{00E7}]{0,63}$"));
    return re.match(name).hasMatch();
}

QString quoteIdentifier(const QString& name) {
    if (!isPlainIdentifier(name)) throw DbError(("not an identifier: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

}  // namespace vel::db
