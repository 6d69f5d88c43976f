#include "bench_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/db/database.h"
#include "support/test_db.h"

namespace vel::bench {

db::Connection& connection(const QString& logical) {
    vel::test::testDb();  // the configuration files first
    return db::CONECTAR_BANCODADOS(logical).connection();
}

void insertRows(db::Connection& c, const QString& head, int columns, int rows,
                const std::function<db::Params(int)>& row) {
    db::Params values;
    for (int r = 0; r < rows; ++r) {
        const db::Params one = row(r);
        values.insert(values.end(), one.begin(), one.end());
    }
    c.insertRows(head, columns, values);
}

double clientReadSeconds(const QString& database, const QString& statements) {
    return clientReadSeconds(database, QStringList{statements});
}

double clientReadSeconds(const QString& database, const QStringList& statementsPerClient) {
    const vel::test::TestDatabases& db = vel::test::testDb();
    QTemporaryDir dir;
    const QString options = dir.filePath(QStringLiteral("client.cnf"));
    {
        // The password reaches the client through a file only it reads, never its command line.
        QFile f(options);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the client options");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QStringList hostPort = db.server().split(QLatin1Char(':'));
        f.write(QStringLiteral("[client]\nprotocol=TCP\nhost=%1\nport=%2\nuser=%3\npassword=%4\n")
                    .arg(hostPort.value(0), hostPort.value(1), db.user(), db.password())
                    .toUtf8());
    }
    std::vector<std::unique_ptr<QProcess>> clients;
    QElapsedTimer clock;
    clock.start();
    for (const QString& statements : statementsPerClient) {
        auto& client = clients.emplace_back(std::make_unique<QProcess>());
        client->setStandardOutputFile(QProcess::nullDevice());
        client->start(QStringLiteral("mariadb"),
                      {QStringLiteral("--defaults-extra-file=") + options, QStringLiteral("--batch"),
                       QStringLiteral("--quick"), QStringLiteral("--database=") + database,
                       QStringLiteral("--execute=") + statements});
    }
    for (auto& client : clients)
        if (!client->waitForFinished(-1) || client->exitStatus() != QProcess::NormalExit ||
            client->exitCode() != 0)
            throw std::runtime_error("the command-line client failed: " +
                                     client->readAllStandardError().toStdString());
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

qint64 timedMs(const std::function<void()>& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return std::max<qint64>(clock.elapsed(), 1);
}

}  // namespace vel::bench
