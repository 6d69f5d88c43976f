#include "common/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <map>
#include <mutex>

#include "common/password.h"
#include "common/shared_state.h"

namespace vel::db {

namespace {

struct Kept {
    ConnectionSettings settings;
    std::shared_ptr<Connection> connection;
};

std::map<QString, Kept>& kept() {
    static std::map<QString, Kept> k;
    return k;
}

// Every connection handed out and not yet let go by its holders, kept or not: one dropped from the
// kept ones (its file changed, its session lost) may still be held by work in progress.
std::vector<std::weak_ptr<Connection>>& handedOut() {
    static std::vector<std::weak_ptr<Connection>> h;
    return h;
}
// The error path may be reached on any thread.
std::mutex& handedOutMutex() {
    static std::mutex m;
    return m;
}

ConfigValues& values() {
    static ConfigValues v;
    return v;
}

QString& failure() {
    static QString f;
    return f;
}

// Windows editors end lines with CR LF; the bytes may be UTF-8 or the workstation's Latin-1.
QString decodeLine(QByteArray bytes) {
    while (bytes.endsWith('\r') || bytes.endsWith('\n')) bytes.chop(1);
    QString utf8 = QString::fromUtf8(bytes);
    if (utf8.contains(QChar::ReplacementCharacter)) return QString::fromLatin1(bytes);
    return utf8;
}

// Reads the file into the four values. Throws a description when the file cannot be used.
void readConfigFile(const QString& path) {
    QFileInfo info(path);
    if (!info.exists()) throw std::runtime_error(("configuration file not found: " + path).toStdString());
#ifndef Q_OS_WIN
    if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        std::fprintf(stderr,
                     "veldrano: %s can be read by other users; it holds a database password, so it is not "
                     "used until only its owner can read it (chmod 600)\n",
                     qPrintable(path));
        throw std::runtime_error(("configuration file readable by others: " + path).toStdString());
    }
#endif
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    ConfigValues& v = values();
    while (!f.atEnd()) {
        const QString line = decodeLine(f.readLine());
        // Keys are tested in this order and compared exactly; each value starts at a fixed column.
        if (line.startsWith(QLatin1String("Senha"))) {
            if (line.size() < 7) throw std::runtime_error("a Senha line is too short");
            v.BANCO_SENHA = CODIFICAR_SENHA(line.mid(7).trimmed());
        } else if (line.startsWith(QLatin1String("usuario"))) {
            v.BANCO_USUARIO = line.mid(8).trimmed();
        } else if (line.startsWith(QLatin1String("Banco"))) {
            if (line.size() < 7) throw std::runtime_error("a Banco line is too short");
            v.BANCO_NOME = line.mid(7).trimmed();
        } else if (line.startsWith(QLatin1String("Servidor"))) {
            v.BANCO_SERVIDOR = line.mid(11).trimmed();
        }
    }
}

}  // namespace

Connection& Handle::connection() const {
    if (refusal_) std::rethrow_exception(refusal_);
    if (!c_) throw NoConnection("no database connection is open (the last connection attempt failed)");
    return *c_;
}

QString configFileName(const QString& logicalName) {
    static const std::map<QString, QString> files = {
        {QStringLiteral("VELDRANO"), QStringLiteral("VELDRANO18.INI")},
        {QStringLiteral("VELDRANO_LOG"), QStringLiteral("VELDRANO18_LOG.INI")},
        {QStringLiteral("IMPRESSAO"), QStringLiteral("VELDRANO18_IMPR.INI")},
        {QStringLiteral("VELDRANO_IMPR"), QStringLiteral("VELDRANO18_IMPR.INI")},
        {QStringLiteral("CEP"), QStringLiteral("VELDRANO18_CEP.INI")},
        {QStringLiteral("VELDRANO18_CEP"), QStringLiteral("VELDRANO18_CEP.INI")},
        {QStringLiteral("VELDRANO_DOC"), QStringLiteral("VELDRANO18_DOC.INI")},
        {QStringLiteral("VELDRANO_CONFVEL"), QStringLiteral("VELDRANO18_CONFVEL.INI")},
        {QStringLiteral("CONFVEL"), QStringLiteral("VELDRANO18_CONFVEL.INI")},
        {QStringLiteral("VELDRANO_SPED"), QStringLiteral("VELDRANO18_SPED.INI")},
        {QStringLiteral("VELDRANO_ZTR"), QStringLiteral("VELDRANO18_ZTR.INI")},
        {QStringLiteral("FINANCEIRO"), QStringLiteral("FINANCEIRO.INI")},
    };
    auto it = files.find(logicalName);
    return it == files.end() ? QString() : it->second;
}

QString configFolder() {
    QString env = qEnvironmentVariable("VELDRANO_CONFIG_DIR");
    if (!env.isEmpty()) return env;
#ifdef Q_OS_WIN
    return QStringLiteral("c:/quelb");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quelb");
#endif
}

Handle CONECTAR_BANCODADOS(const QString& logicalName) {
    state().BANCO_ABERTO = false;
    const QString file = configFileName(logicalName);
    QString path = file;
    try {
        if (file.isEmpty())
            throw std::runtime_error(("no configuration file for " + logicalName).toStdString());
        path = QDir(configFolder()).filePath(file);
        readConfigFile(path);
        const ConfigValues& v = values();
        ConnectionSettings s{v.BANCO_SERVIDOR, v.BANCO_NOME, v.BANCO_USUARIO, v.BANCO_SENHA};
        auto& k = kept();
        auto it = k.find(path);
        if (it != k.end() && it->second.settings == s) {
            Connection& c = *it->second.connection;
            // A lost session is dropped from the pool (its holder keeps its own reference). The
            // server drops connections left idle for hours; check one that has rested a while.
            if (!c.lost() && (c.inTransaction() || c.idleMs() < 60000 || c.alive())) {
                c.markTaken();
                state().BANCO_ABERTO = true;
                return Handle(it->second.connection);
            }
        }
        if (it != k.end()) k.erase(it);  // a holder keeps its own reference alive
        auto c = std::make_shared<Connection>(s);
        k[path] = Kept{s, c};
        {
            const std::lock_guard<std::mutex> lock(handedOutMutex());
            std::erase_if(handedOut(), [](const std::weak_ptr<Connection>& h) { return h.expired(); });
            handedOut().push_back(c);
        }
        state().BANCO_ABERTO = true;
        failure().clear();
        return Handle(c);
    } catch (const std::exception& e) {
        QString why = QString::fromUtf8(e.what());
        // The driver's text never holds the password today; nor may it ever reach the stream. (A
        // very short one would be found by chance in any text, and the message lost with it.)
        const QString password = values().BANCO_SENHA;
        if (password.size() >= 4) why.replace(password, QStringLiteral("********"));
        // The connection's own message names the database and the server.
        failure() = path.isEmpty()
                        ? QStringLiteral("%1: %2").arg(logicalName, why)
                        : QStringLiteral("%1 (%2): %3").arg(logicalName, QDir::toNativeSeparators(path), why);
        std::fprintf(stderr, "veldrano: could not open the database %s\n", qPrintable(failure()));
        if (dynamic_cast<const SessionRefused*>(&e)) return Handle(std::current_exception());
        return Handle();
    }
}

std::optional<ConnectionSettings> configuredSettings(const QString& logicalName) {
    const QString file = configFileName(logicalName);
    if (file.isEmpty()) return std::nullopt;
    const ConfigValues kept = values();
    std::optional<ConnectionSettings> out;
    try {
        readConfigFile(QDir(configFolder()).filePath(file));
        const ConfigValues& v = values();
        out = ConnectionSettings{v.BANCO_SERVIDOR, v.BANCO_NOME, v.BANCO_USUARIO, v.BANCO_SENHA};
    } catch (const std::exception&) {
    }
    values() = kept;
    return out;
}

QString lastConnectionFailure() {
    return failure();
}

void settleWorkOfConnections() {
    // Those of the calling thread, which made their runs: a thread of a run that reached the error
    // path would otherwise wait for itself in the run's join.
    std::vector<std::shared_ptr<Connection>> mine;
    {
        const std::lock_guard<std::mutex> lock(handedOutMutex());
        for (const std::weak_ptr<Connection>& h : handedOut())
            if (std::shared_ptr<Connection> c = h.lock(); c && c->belongsToThisThread())
                mine.push_back(std::move(c));
    }
    for (const std::shared_ptr<Connection>& c : mine) c->settleWork();
}

void closeAllConnections() {
    kept().clear();
}

std::vector<std::shared_ptr<Connection>> keptConnections() {
    std::vector<std::shared_ptr<Connection>> out;
    for (const auto& [path, k] : kept()) out.push_back(k.connection);
    return out;
}

const ConfigValues& lastConfigValues() {
    return values();
}

void resetConfigValues() {
    values() = ConfigValues{};
    kept().clear();
}

}  // namespace vel::db
