#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "common/db/record_set.h"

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

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<qint64>(v_); }
    qint64 integer() const { return std::get<qint64>(v_); }
    QString text() const;  // the text form sent to the server

private:
    std::variant<std::monostate, QString, qint64> v_;
};

using Params = std::vector<Param>;

// The screens' "empty means Null" for a text column: the empty text is sent as Null.
inline Param textOrNull(const QString& text) {
    return text.isEmpty() ? Param() : Param(text);
}

// Server address and login as a configuration file gives them.
struct ConnectionSettings {
    QString server;  // host, or host:port
    QString database;
    QString user;
    QString password;
    bool operator==(const ConnectionSettings&) const = default;
};

// One open ODBC connection. Statements run with bound parameters only; results are read in full.
class Connection {
public:
    // Opens at once; throws DbError when the server refuses. The message never holds the password.
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    RecordSet query(const QString& sql, const Params& params = {});
    // Answers the number of rows the statement changed.
    qint64 execute(const QString& sql, const Params& params = {});
    // Several rows in one statement: `head` is "INSERT INTO t (a,b) VALUES", each row a tuple of params.
    // Splits into statements of at most `rowsPerStatement` rows.
    void insertRows(const QString& head, int columns, const Params& flatValues, int rowsPerStatement = 500);
    // The key the server generated for this connection's last insert.
    qint64 lastInsertId();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // Milliseconds since the last statement; a kept connection idle for long is checked before reuse.
    qint64 idleMs() const { return lastUsed_.elapsed(); }
    bool alive();
    const ConnectionSettings& settings() const { return settings_; }

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
    ConnectionSettings settings_;
    bool inTransaction_ = false;
    QElapsedTimer lastUsed_;
};

// Commits on commit(); rolls back when it leaves scope without one (an exception on the way).
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                c_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        c_.commit();
        done_ = true;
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

}  // namespace vel::db
