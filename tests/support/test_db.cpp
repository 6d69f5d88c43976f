#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/password.h"
#include "support/source_tree.h"

namespace vel::test {

const QStringList& logicalDatabases() {
    static const QStringList names = {QStringLiteral("VELDRANO"), QStringLiteral("VELDRANO_LOG"),
                                      QStringLiteral("VELDRANO_DOC"), QStringLiteral("CONFVEL"),
                                      QStringLiteral("VELDRANO_SPED")};
    return names;
}

db::Connection& programConnection(const QString& logical) {
    static std::map<QString, db::Handle> held;
    auto it = held.find(logical);
    if (it == held.end()) it = held.emplace(logical, db::CONECTAR_BANCODADOS(logical)).first;
    return it->second.connection();
}

namespace {

QString env(const char* name) {
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string("environment variable ") + name +
                                 " is not set: run the tests through scripts/test");
    return v;
}

QString schemaFile(const QString& logical) {
    return sourcePath(QStringLiteral("db/schema/") + logical.toLower() + QStringLiteral(".sql"));
}

// Statements of a schema file: ";" at the end of a line closes one; "--" lines are comments.
QStringList statements(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    QStringList out;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current;
    return out;
}

const std::map<QString, QString>& configFiles() {
    static const std::map<QString, QString> files = {
        {QStringLiteral("VELDRANO"), QStringLiteral("VELDRANO18.INI")},
        {QStringLiteral("VELDRANO_LOG"), QStringLiteral("VELDRANO18_LOG.INI")},
        {QStringLiteral("VELDRANO_DOC"), QStringLiteral("VELDRANO18_DOC.INI")},
        {QStringLiteral("CONFVEL"), QStringLiteral("VELDRANO18_CONFVEL.INI")},
        {QStringLiteral("VELDRANO_SPED"), QStringLiteral("VELDRANO18_SPED.INI")},
    };
    return files;
}

}  // namespace

struct TestDatabases::Impl {
    QString prefix;
    QString server;
    QString user;
    QString password;
    QTemporaryDir configDir;
    std::map<QString, std::unique_ptr<db::Connection>> admins;
    bool dropped = false;
};

namespace {
TestDatabases*& created() {
    static TestDatabases* i = nullptr;
    return i;
}
}  // namespace

TestDatabases& TestDatabases::instance() {
    if (!created()) created() = new TestDatabases();
    return *created();
}

void TestDatabases::dropIfCreated() {
    if (created()) created()->dropAll();
}

TestDatabases::TestDatabases() : d(std::make_unique<Impl>()) {
    d->server = QStringLiteral("127.0.0.1:") + env("VELDRANO_TEST_DB_PORT");
    d->user = env("VELDRANO_TEST_DB_USER");
    d->password = env("VELDRANO_TEST_DB_PASSWORD");
    d->prefix = QStringLiteral("t%1_%2_")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->bounded(100000));
    QFile::setPermissions(d->configDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    db::Connection server(db::ConnectionSettings{d->server, QString(), d->user, d->password});
    for (const QString& logical : logicalDatabases()) {
        const QString name = databaseName(logical);
        server.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                           .arg(db::quoteIdentifier(name)));
        db::Connection& c = admin(logical);
        for (const QString& st : statements(schemaFile(logical))) c.execute(st);
    }
    // Databases made by the program's own schema hold this release's additions, as the
    // installation's record says after the administrator's command.
    for (const QString& logical : logicalDatabases())
        admin(QStringLiteral("VELDRANO"))
            .execute(QStringLiteral("INSERT INTO veldrano_instalacao_versao (BANCO, VERSAO, DT_INSTALACAO) "
                                    "VALUES (?, ?, NOW())"),
                     {logical.toUpper(), db::additionsRelease()});
    restoreConfigFiles();
    qputenv("VELDRANO_CONFIG_DIR", d->configDir.path().toUtf8());
}

TestDatabases::~TestDatabases() = default;

void TestDatabases::loadDemo() {
    for (const QString& logical : logicalDatabases()) {
        const QString path =
            sourcePath(QStringLiteral("db/demo/") + logical.toLower() + QStringLiteral(".sql"));
        if (!QFile::exists(path)) continue;
        db::Connection& c = admin(logical);
        for (const QString& st : statements(path)) c.execute(st);
    }
}

QString TestDatabases::databaseName(const QString& logical) const {
    return d->prefix + logical.toLower();
}

QString TestDatabases::configDir() const {
    return d->configDir.path();
}

QString TestDatabases::server() const {
    return d->server;
}
QString TestDatabases::user() const {
    return d->user;
}
QString TestDatabases::password() const {
    return d->password;
}

db::Connection& TestDatabases::admin(const QString& logical) {
    auto& slot = d->admins[logical];
    if (!slot)
        slot = std::make_unique<db::Connection>(
            db::ConnectionSettings{d->server, databaseName(logical), d->user, d->password});
    return *slot;
}

void TestDatabases::exec(const QString& logical, const QString& sql, const db::Params& params) {
    admin(logical).execute(sql, params);
}

db::RecordSet TestDatabases::query(const QString& logical, const QString& sql, const db::Params& params) {
    return admin(logical).query(sql, params);
}

void TestDatabases::dropTrigger(const QString& logical, const QString& name) {
    const QString onTable = QStringLiteral(
        "SELECT EVENT_OBJECT_TABLE AS T FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
        "AND TRIGGER_NAME = ?");
    const db::RecordSet tables = query(logical, onTable, {name});
    if (tables.size() == 0) return;
    const QString table = tables.field(0, 0).value_or(QString());
    exec(logical, QStringLiteral("FLUSH TABLES %1").arg(db::quoteIdentifier(table)));
    exec(logical, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(db::quoteIdentifier(name)));
    if (query(logical, onTable, {name}).size() > 0)
        throw std::runtime_error(
            ("the server dropped trigger " + name + " of table " + table + " by name only: it still fires")
                .toStdString());
}

void TestDatabases::truncate(const QString& logical, const QStringList& tables) {
    for (const QString& t : tables)
        exec(logical, QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(t)));
}

void TestDatabases::writeConfigFile(const QString& fileName, const QString& text, bool ownerOnly) const {
    QFile f(QDir(configDir()).filePath(fileName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write a configuration file");
    f.write(text.toUtf8());
    f.close();
    QFile::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!ownerOnly) p |= QFileDevice::ReadGroup | QFileDevice::ReadOther;
    f.setPermissions(p);
}

void TestDatabases::restoreConfigFiles() const {
    writeConfigFiles(d->server);
}

void TestDatabases::writeConfigFiles(const QString& server) const {
    for (const auto& [logical, file] : configFiles()) pointConfigFileAt(logical, server);
}

void TestDatabases::pointConfigFileAt(const QString& logical, const QString& server) const {
    for (const auto& [name, file] : configFiles())
        if (name == logical)
            writeConfigFile(
                file,
                QStringLiteral("[%1]\r\nServidor = %2\r\nBanco = %3\r\nusuario=%4\r\nSenha = %5\r\n")
                    .arg(logical, server, databaseName(logical), d->user, CODIFICAR_SENHA(d->password)));
}

void TestDatabases::writeConfigFilesFor(const QString& user, const QString& password) const {
    for (const auto& [logical, file] : configFiles())
        writeConfigFile(file,
                        QStringLiteral("[%1]\r\nServidor = %2\r\nBanco = %3\r\nusuario=%4\r\nSenha = %5\r\n")
                            .arg(logical, d->server, databaseName(logical), user, CODIFICAR_SENHA(password)));
}

void TestDatabases::dropAll() {
    if (d->dropped) return;
    d->dropped = true;
    db::closeAllConnections();
    d->admins.clear();
    try {
        db::Connection server(db::ConnectionSettings{d->server, QString(), d->user, d->password});
        for (const QString& logical : logicalDatabases())
            server.execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoteIdentifier(databaseName(logical))));
    } catch (const std::exception&) {
        // The server may already be stopping; the data folder goes with the build.
    }
    // The holder itself is never destroyed (connections may still close after main), so its
    // configuration files, which hold the test server's password, go here.
    d->configDir.remove();
}

}  // namespace vel::test
