#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "common/db/connection.h"

namespace vel::db {

// What a caller holds after asking for a logical database: the connection, or nothing when it
// could not be opened. A statement on an empty handle throws (NoConnection; the server's refusal,
// SessionRefused, when it refused the session), so a failed connection never lets a statement run on
// a connection left over from an earlier call.
class Handle {
  public:
    Handle() = default;
    explicit Handle(std::shared_ptr<Connection> c) : c_(std::move(c)) {}
    // A handle that could not be opened because the server refused the session.
    explicit Handle(std::exception_ptr refusal) : refusal_(std::move(refusal)) {}
    bool isOpen() const { return static_cast<bool>(c_); }
    Connection& connection() const;
    Connection* operator->() const { return &connection(); }
    RecordSet query(const QString& sql, const Params& params = {}) const {
        return connection().query(sql, params);
    }
    qint64 execute(const QString& sql, const Params& params = {}) const {
        return connection().execute(sql, params);
    }
    qint64 lastInsertId() const { return connection().lastInsertId(); }
    qint64 insertReturningKey(const QString& sql, const Params& params, const QString& keyColumn) const {
        return connection().insertReturningKey(sql, params, keyColumn);
    }

  private:
    std::shared_ptr<Connection> c_;
    std::exception_ptr refusal_;
};

// The configuration file that a logical database name opens ("" when the name has none).
QString configFileName(const QString& logicalName);
// The folder of the configuration files: $VELDRANO_CONFIG_DIR, or the platform's default.
QString configFolder();

// Reads the configuration file of the logical name and answers its connection. Never throws and
// shows nothing; state().BANCO_ABERTO tells whether it opened, and a failure is written on the
// standard error stream (lastConnectionFailure()). Connections stay open and are
// reused while the file's values are unchanged; one whose session was lost is replaced. A
// connection that a caller still holds (one in a transaction, say) is never closed under it: a
// changed file or a lost session only makes later calls open anew.
Handle CONECTAR_BANCODADOS(const QString& logicalName);

// The settings the configuration file of the logical name holds, read without opening a session
// (and without changing lastConfigValues()); none when the file cannot be used.
std::optional<ConnectionSettings> configuredSettings(const QString& logicalName);

// The last failure of CONECTAR_BANCODADOS: the logical name, the file, the server and the
// driver's message; never the password.
QString lastConnectionFailure();

// Stops the work of every connection handed out to the calling thread and still held (the runs made
// of it, WorkOwner) and waits until it has ended: the error path does so before its messages and the
// program's end, which close those connections. Never throws.
void settleWorkOfConnections();
// Closes every kept connection (the program's end).
void closeAllConnections();
// The connections kept open now (tests look at what their sessions sent).
std::vector<std::shared_ptr<Connection>> keptConnections();

// The four values last read; they keep their values between calls, as the files expect.
struct ConfigValues {
    QString BANCO_SERVIDOR;
    QString BANCO_NOME;
    QString BANCO_USUARIO;
    QString BANCO_SENHA;
};
const ConfigValues& lastConfigValues();
void resetConfigValues();  // tests only

}  // namespace vel::db
