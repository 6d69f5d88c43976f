#include "generation_test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <memory>

#include "common/db/database.h"
#include "efd_structure_check.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/staging_tables.h"
#include "support/efd_content_check.h"
#include "support/tcp_proxy.h"
#include "support/test_db.h"

namespace vel::sped::test {

db::Connection& connection(const QString& logical) {
    vel::test::testDb();  // the configuration files first
    return db::CONECTAR_BANCODADOS(logical).connection();
}

db::Connection& apartConnection(const QString& logical) {
    static vel::test::TcpProxy proxy(vel::test::testDb().server());
    static std::map<QString, std::unique_ptr<db::Connection>> kept;
    std::unique_ptr<db::Connection>& c = kept[logical];
    if (!c) {
        vel::test::TestDatabases& db = vel::test::testDb();
        c = std::make_unique<db::Connection>(
            db::ConnectionSettings{proxy.address(), db.databaseName(logical), db.user(), db.password()});
    }
    return *c;
}

void stageBlock0(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    for (const StagingStep& step : block0StagingSteps()) step.stage(run, veldrano, sped, in);
}

QStringList staged(const QString& spedLogical, const char* table, const char* columns) {
    const QStringList cols = QString::fromLatin1(columns).split(QLatin1Char(','));
    const db::RecordSet rs = vel::test::testDb().query(
        spedLogical, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID_SPED")
                         .arg(QString::fromLatin1(columns), QString::fromLatin1(table)));
    QStringList rows;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList v;
        for (const QString& c : cols) v << rs.field(r, c.trimmed()).value_or(QStringLiteral("~"));
        rows << v.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void expectSound(const QByteArray& file) {
    const QStringList problems = checkEfdFile(file);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

void expectAccepted(const QByteArray& file) {
    expectSound(file);
    const QStringList problems = vel::test::checkEfdContent(file);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace vel::sped::test
