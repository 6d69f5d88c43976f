#pragma once

#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <vector>

#include "common/db/connection.h"

// The driver's side of a connection (Connection): its statements, prepared once per session, and the
// reading of what the driver reports. Used by the connection alone.
namespace vel::db::odbc {

// Results are read in blocks of rows of about this many bytes of buffers.
constexpr SQLLEN kBlockBytes = 1 << 20;
constexpr SQLULEN kMaxBlockRows = 1024;
// Columns declared wider than this are bound at this width; longer values are read on their own.
constexpr SQLULEN kMaxBoundChars = 2048;

using StatementReset = Connection::StatementReset;
// The reset a test made fail next (Connection::failNextStatementResetForTest()), or none.
constexpr int kNoResetFails = -1;
std::atomic<int>& failingReset();
// Every call of a reset confirmed by the driver (a test may make the next reset fail, its calls
// not made, as a driver failure would leave them).
bool confirmed(std::initializer_list<SQLRETURN> calls);
bool resetFailsForTest(StatementReset which);

struct Diagnostics {
    QString text;
    std::vector<detail::ServerError> errors;
};

// What the driver reports of the last call on `handle`.
Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE handle);
bool sessionGone(const Diagnostics& d);
[[noreturn]] void fail(const QString& message, const Diagnostics& d, bool opening = false);
// The driver manager's environment, made once.
SQLHENV environment();

// One statement of a session, prepared once and run again with new values.
class Statement {
  public:
    explicit Statement(SQLHDBC dbc) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            fail(QStringLiteral("could not allocate a statement"), diagnostics(SQL_HANDLE_DBC, dbc));
        // No limit of time: the driver ignores the one ODBC gives, and a period's heavy statements
        // legitimately run for minutes. A stopped run ends its sessions still inside one (Run::stop()).
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    void check(SQLRETURN rc, const char* what, const QString& sql) {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            const Diagnostics d = diagnostics(SQL_HANDLE_STMT, h);
            fail(QStringLiteral("%1 failed").arg(QLatin1String(what)),
                 Diagnostics{d.text + QStringLiteral(" -- ") + sql.left(300), d.errors});
        }
    }
    void prepare(const QString& sql) {
        QByteArray text = sql.toUtf8();
        check(SQLPrepareA(h, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())),
              "prepare", sql);
    }
    // Closes the previous result and forgets the previous values, so the prepared statement can run
    // again; false when the driver did not confirm it (the statement is then not used again).
    bool reset() {
        if (resetFailsForTest(StatementReset::BeforeRun)) return false;
        return confirmed({SQLFreeStmt(h, SQL_CLOSE), SQLFreeStmt(h, SQL_RESET_PARAMS)});
    }
    // Closes the result of a run; a close the driver did not confirm keeps the statement out of use.
    void close() {
        if (!SQL_SUCCEEDED(SQLFreeStmt(h, SQL_CLOSE))) broken = true;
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
    // Runs a one-row statement for `n` rows at once: each placeholder is bound to an array of the
    // rows' values (as text, the server converts), so the driver sends the rows in one exchange.
    // The statement is left bound for one row again, since the prepared statement is kept.
    void runRows(const QString& sql, int columns, const Params& values, std::size_t first, std::size_t n) {
        const auto cols = static_cast<std::size_t>(columns);
        arrayData.resize(cols);
        arrayIndicators.resize(cols);
        statuses.assign(n, SQL_PARAM_UNUSED);
        std::vector<QByteArray> texts(n);
        // A decimal's text is written straight into its slot: no string is made for it.
        std::vector<char> numbers;
        std::vector<int> numberLengths(n, -1);
        for (std::size_t c = 0; c < cols; ++c) {
            SQLLEN width = 1;
            for (std::size_t r = 0; r < n; ++r) {
                const Param& p = values[(first + r) * cols + c];
                numberLengths[r] = -1;
                if (const std::optional<Decimal> d = p.exactDecimal()) {
                    if (numbers.empty()) numbers.resize(n * Decimal::kMaxChars);
                    numberLengths[r] = d->toChars(numbers.data() + r * Decimal::kMaxChars);
                    width = std::max<SQLLEN>(width, numberLengths[r]);
                    continue;
                }
                texts[r] = p.isNull() ? QByteArray() : p.text().toUtf8();
                width = std::max<SQLLEN>(width, texts[r].size());
            }
            std::vector<char>& data = arrayData[c];
            std::vector<SQLLEN>& ind = arrayIndicators[c];
            data.assign(n * static_cast<std::size_t>(width), '\0');
            ind.resize(n);
            for (std::size_t r = 0; r < n; ++r) {
                const Param& p = values[(first + r) * cols + c];
                const auto slot = data.begin() + static_cast<std::ptrdiff_t>(r) * width;
                if (numberLengths[r] >= 0) {
                    const char* digits = numbers.data() + r * Decimal::kMaxChars;
                    std::copy(digits, digits + numberLengths[r], slot);
                    ind[r] = numberLengths[r];
                    continue;
                }
                if (p.isNull()) {
                    ind[r] = SQL_NULL_DATA;
                    continue;
                }
                std::copy(texts[r].cbegin(), texts[r].cend(), slot);
                ind[r] = texts[r].size();
            }
            check(
                SQLBindParameter(h, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                 SQL_VARCHAR, static_cast<SQLULEN>(width), 0, data.data(), width, ind.data()),
                "bind", sql);
        }
        SQLULEN processed = 0;
        check(SQLSetStmtAttr(h, SQL_ATTR_PARAM_BIND_TYPE,
                             reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0),
              "bind by column", sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0), "row statuses", sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0), "rows processed", sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(n), 0), "row count",
              sql);
        const SQLRETURN rc = SQLExecute(h);
        const Diagnostics d = SQL_SUCCEEDED(rc) ? Diagnostics{} : diagnostics(SQL_HANDLE_STMT, h);
        // Left bound for many rows, or pointing at these buffers, the statement would run its next
        // use for the wrong rows: unless the driver confirms the reset, it is not used again.
        if (resetFailsForTest(StatementReset::AfterManyRows) ||
            !confirmed({SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0),
                        SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0),
                        SQLSetStmtAttr(h, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0)}))
            broken = true;
        if (!SQL_SUCCEEDED(rc))
            fail(QStringLiteral("execute failed"),
                 Diagnostics{d.text + QStringLiteral(" -- ") + sql.left(300), d.errors});
        // A row the driver reports as failed fails the whole insert, never a silent gap.
        for (std::size_t r = 0; r < n; ++r)
            if (statuses[r] == SQL_PARAM_ERROR || (r < processed && statuses[r] == SQL_PARAM_UNUSED))
                fail(QStringLiteral("execute failed"),
                     Diagnostics{QStringLiteral("row %1 of %2 was not inserted -- ").arg(r + 1).arg(n) +
                                     sql.left(300),
                                 {}});
    }
    qint64 rowCount(const QString& sql) {
        SQLLEN count = 0;
        check(SQLRowCount(h, &count), "row count", sql);
        return static_cast<qint64>(count);
    }
    // Reads the whole result in blocks of rows: each column is bound to an array of buffers, so one
    // call of the driver fills many rows. A value longer than its buffer is read whole on its own.
    RecordSet read(const QString& sql) {
        SQLSMALLINT ncols = 0;
        check(SQLNumResultCols(h, &ncols), "describe", sql);
        QStringList names;
        bool anyLong = false;
        std::vector<SQLLEN> widths(static_cast<std::size_t>(ncols));
        SQLLEN rowBytes = 0;
        for (SQLSMALLINT c = 1; c <= ncols; ++c) {
            SQLCHAR name[256];
            SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeColA(h, static_cast<SQLUSMALLINT>(c), name, sizeof name, &nameLen, &type, &size,
                                  &digits, &nullable),
                  "describe", sql);
            names << QString::fromUtf8(reinterpret_cast<char*>(name));
            // Characters of up to four bytes, a sign and a decimal point. A column that may hold
            // longer texts (TEXT, BLOB, long expressions) is bound at a cut width, and its longer
            // values are read whole on their own.
            if (size == 0 || size > kMaxBoundChars) anyLong = true;
            const SQLULEN chars = size == 0 ? kMaxBoundChars : std::min<SQLULEN>(size, kMaxBoundChars);
            widths[std::size_t(c - 1)] = static_cast<SQLLEN>(std::max<SQLULEN>(chars * 4 + 3, 16) + 1);
            rowBytes += widths[std::size_t(c - 1)] + static_cast<SQLLEN>(sizeof(SQLLEN));
        }
        RecordSet rs(names);
        if (ncols == 0) return rs;
        // The driver reads a value whole past its buffer only on a block of one row, so a result
        // with such a column is fetched row by row (its other columns still bound).
        const SQLULEN block =
            anyLong ? 1
                    : std::clamp<SQLULEN>(static_cast<SQLULEN>(kBlockBytes / std::max<SQLLEN>(rowBytes, 1)),
                                          1, kMaxBlockRows);
        // The blocks' buffers are kept by the thread from read to read: a fresh megabyte for every
        // statement costs more in zeroing and in the system's mapping of pages than the reading.
        thread_local std::vector<char> dataArea;
        thread_local std::vector<SQLLEN> lengthArea;
        std::size_t dataBytes = 0;
        for (const SQLLEN w : widths) dataBytes += std::size_t(w) * block;
        if (dataArea.size() < dataBytes) dataArea.resize(dataBytes);
        if (lengthArea.size() < std::size_t(ncols) * block) lengthArea.resize(std::size_t(ncols) * block);
        std::vector<char*> data(static_cast<std::size_t>(ncols));
        std::vector<SQLLEN*> lengths(static_cast<std::size_t>(ncols));
        for (std::size_t i = 0, at = 0; i < data.size(); at += std::size_t(widths[i]) * block, ++i) {
            data[i] = dataArea.data() + at;
            lengths[i] = lengthArea.data() + i * block;
        }
        SQLULEN fetched = 0;
        std::vector<SQLUSMALLINT> status(block);
        struct Unbind {
            Statement& st;
            ~Unbind() {
                // The prepared statement is run again later: it must not keep pointers to these
                // buffers, so unless the driver confirms the reset it is not used again.
                if (resetFailsForTest(StatementReset::AfterRead) ||
                    !confirmed(
                        {SQLFreeStmt(st.h, SQL_UNBIND),
                         SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0),
                         SQLSetStmtAttr(st.h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0),
                         SQLSetStmtAttr(st.h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0)}))
                    st.broken = true;
            }
        } unbind{*this};
        check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
              "bind", sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0), "bind",
              sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "bind", sql);
        check(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0), "bind", sql);
        for (SQLSMALLINT c = 1; c <= ncols; ++c) {
            const std::size_t i = std::size_t(c - 1);
            check(SQLBindCol(h, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, data[i], widths[i], lengths[i]),
                  "bind", sql);
        }
        std::vector<char> buf;
        for (;;) {
            SQLRETURN rc = SQLFetch(h);
            if (rc == SQL_NO_DATA) break;
            check(rc, "fetch", sql);
            for (SQLULEN r = 0; r < fetched; ++r) {
                if (status[r] == SQL_ROW_ERROR) check(SQL_ERROR, "fetch", sql);
                for (SQLSMALLINT c = 1; c <= ncols; ++c) {
                    const std::size_t i = std::size_t(c - 1);
                    const SQLLEN length = lengths[i][r];
                    if (length == SQL_NULL_DATA) {
                        rs.appendNull();
                    } else if (length != SQL_NO_TOTAL && length < widths[i]) {
                        rs.appendCell(data[i] + std::size_t(widths[i]) * r, std::size_t(length));
                    } else {
                        // Declared no wider than its buffer, yet longer: never cut in silence.
                        if (block > 1)
                            check(SQL_ERROR, "read (a value is longer than its column's declared size)", sql);
                        const QByteArray whole = readWhole(sql, c, buf);
                        rs.appendCell(whole.constData(), std::size_t(whole.size()));
                    }
                }
                rs.endRow();
            }
        }
        return rs;
    }
    // One value of the current row read whole, piece by piece.
    QByteArray readWhole(const QString& sql, SQLSMALLINT column, std::vector<char>& buf) {
        buf.resize(64 * 1024);
        QByteArray value;
        for (;;) {
            SQLLEN ind = 0;
            SQLRETURN rc = SQLGetData(h, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buf.data(),
                                      static_cast<SQLLEN>(buf.size()), &ind);
            if (rc == SQL_NO_DATA) break;
            check(rc, "read", sql);
            if (ind == SQL_NULL_DATA) break;
            const SQLLEN room = static_cast<SQLLEN>(buf.size()) - 1;
            if (ind == SQL_NO_TOTAL || ind > room) {
                value.append(buf.data(), room);  // a piece; the rest follows
                continue;
            }
            value.append(buf.data(), ind);
            break;
        }
        return value;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    std::vector<QByteArray> buffers;
    std::vector<qint64> ints;
    std::vector<SQLLEN> indicators;
    std::vector<std::vector<char>> arrayData;
    std::vector<std::vector<SQLLEN>> arrayIndicators;
    std::vector<SQLUSMALLINT> statuses;
    bool broken = false;  // a reset the driver did not confirm: never run again
};

}  // namespace vel::db::odbc
