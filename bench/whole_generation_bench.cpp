// The whole EFD ICMS/IPI generation ("&Salvar", then "Gerar TXT") over a large period, under both
// generators, each beside its two floors measured in the same run on the same server:
// - the staging against the server writing the same staged rows itself: one INSERT ... SELECT per
//   staging table that the run filled, into an empty table of the same definition;
// - the writing against a plain read of the same staged rows with the server's command-line client
//   (batch mode, output thrown away).
// Each generation runs in a process of its own, so its peak memory is the generation's alone, not
// the period writer's.
//
//   whole_generation_bench [DOCUMENTS ...]   default: 20000 and 50000 documents of 10 items
// (VELDRANO_BENCH_DOCUMENTS names one size). Each size gets databases of its own. It needs the private
// test server and reads the same environment as the tests; run it through scripts/bench
// (scripts/bench whole_generation_bench [documents ...]).
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "common/db/database.h"
#include "efd_bench_input.h"
#include "efd_period_data.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/generator_profile.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

double seconds(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The menu generator copies its stock from a listed table; an empty one here, so that both
// generators write the same file and compare like for like.
const QString kStockTable = QStringLiteral("estq_bench0");

const GeneratorProfile* const kProfiles[] = {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()};

GenerationInput benchInput(qint64 nAEF, const GeneratorProfile& profile) {
    GenerationInput in = bench::efdBenchInput(nAEF);
    in.block0 = profile.staging;
    in.stockTable = QLatin1Char('`') + kStockTable + QLatin1Char('`');
    return in;
}

// The child: one whole generation on the databases its parent made (their configuration files are
// named by the inherited environment). Prints its staging and writing seconds, the file's lines and
// its own peak memory.
int generate(int profileIndex, qint64 nAEF, const QString& file) {
    const GeneratorProfile& profile = *kProfiles[profileIndex];
    db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
    db::Connection& sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection();
    RunContext c(benchInput(nAEF, profile), vel, sped);
    WaitWindowState wait;
    // Each procedure timed, to show where the time goes.
    std::vector<std::pair<QString, double>> spent;
    RunHooks hooks;
    hooks.guard = [&spent](const TrapSite& site, const std::function<void()>& body) {
        QElapsedTimer p;
        p.start();
        body();
        spent.emplace_back(QString::fromLatin1(site.recordedName()), seconds(p));
    };
    QElapsedTimer t;
    t.start();
    runSteps(profile.stagingRun, c, wait, hooks);
    const double staging = seconds(t);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long stagingPeak = usage.ru_maxrss;
    for (const auto& [routine, s] : spent)
        if (s >= 0.05 * staging) std::fprintf(stderr, "  %s: %.2f s\n", qPrintable(routine), s);
    spent.clear();
    if (c.refusal) {
        std::fprintf(stderr, "the staging refused the period: %s\n", qPrintable(c.refusal->message));
        return 1;
    }
    t.restart();
    qint64 lines = 0;
    {
        EfdFileWriter out(sped, c.input, file);
        c.file = &out;
        runSteps(profile.textRun, c, wait, hooks);
        out.commit();
        lines = out.totalLines();
    }
    const double writing = seconds(t);
    for (const auto& [routine, s] : spent)
        if (s >= 0.05 * writing) std::fprintf(stderr, "  %s: %.2f s\n", qPrintable(routine), s);
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %.3f %lld %ld %ld\n", staging, writing, static_cast<long long>(lines), usage.ru_maxrss,
                stagingPeak);
    db::closeAllConnections();
    return 0;
}

// The staging tables the run filled.
QStringList filledTables(db::Connection& sped) {
    QStringList out;
    for (const StagingTable& t : EfdRecordTable::instance().stagingTables())
        if (!sped.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(db::quoteIdentifier(t.name))).empty())
            out << t.name;
    out.removeDuplicates();
    return out;
}

// The server's own INSERT ... SELECT of every filled staging table into an empty twin in a scratch
// database; the copies are timed, the twins' making is not.
double serverCopyFloor(db::Connection& sped, const QString& spedName, const QStringList& tables) {
    const QString scratch = db::quoteIdentifier(spedName + QStringLiteral("_floor"));
    sped.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + scratch);
    sped.execute(QStringLiteral("CREATE DATABASE ") + scratch);
    for (const QString& t : tables)
        sped.execute(QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(scratch, db::quoteIdentifier(t)));
    QElapsedTimer clock;
    clock.start();
    for (const QString& t : tables) {
        db::Transaction tx(sped);
        sped.execute(
            QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %2").arg(scratch, db::quoteIdentifier(t)));
        tx.commit();
    }
    const double s = seconds(clock);
    sped.execute(QStringLiteral("DROP DATABASE ") + scratch);
    return s;
}

// Every filled staging table read in full, in the order the writers read it, by the command-line
// client; its output is thrown away.
double clientReadFloor(const QString& spedName, const QStringList& tables) {
    QString statements;
    for (const QString& t : tables)
        statements += QStringLiteral("SELECT * FROM %1 ORDER BY ID_SPED;").arg(db::quoteIdentifier(t));
    return bench::clientReadSeconds(spedName, statements);
}

int benchOneSize(const bench::EfdPeriodSize& size, const QString& self) {
    test::testDb();
    db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
    db::Connection& sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection();
    const QString spedName = test::testDb().databaseName(QStringLiteral("VELDRANO_SPED"));

    QElapsedTimer t;
    t.start();
    const bench::EfdPeriodRows rows = bench::writeEfdPeriod(vel, size);
    std::printf("period: %lld documents, %lld items, %lld source rows written in %.1f s\n",
                static_cast<long long>(rows.documents), static_cast<long long>(rows.items),
                static_cast<long long>(rows.sourceRows), seconds(t));
    vel.execute(QStringLiteral("CREATE TABLE %1 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), "
                               "COD_ITEM VARCHAR(60), QTD DECIMAL(19,4), IND_EST VARCHAR(1), "
                               "COD_PART VARCHAR(60), SIT_REG CHAR(1))")
                    .arg(kStockTable));

    QTemporaryDir dir;
    for (int p = 0; p < 2; ++p) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {QStringLiteral("--generate"), QString::number(p), QString::number(size.nAEF),
                           dir.filePath(QStringLiteral("SPED%1.TXT").arg(p))});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "the generation of %s failed\n", kProfiles[p]->screenName);
            return 1;
        }
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
        const double staging = out.value(0).toDouble(), writing = out.value(1).toDouble();
        const qint64 lines = out.value(2).toLongLong();
        const double peakMb = out.value(3).toDouble() / 1024.0;
        const double stagingPeakMb = out.value(4).toDouble() / 1024.0;
        const double whole = staging + writing;

        const QStringList tables = filledTables(sped);
        const double copyFloor = serverCopyFloor(sped, spedName, tables);
        const double readFloor = clientReadFloor(spedName, tables);
        std::printf(
            "%s, %d documents: %lld file lines\n"
            "  staging %.2f s; server's own INSERT ... SELECT of the same %lld tables %.2f s: %.2f x (aim "
            "1.25)\n"
            "  writing %.2f s; plain read of the staged rows by the command-line client %.2f s: %.2f x "
            "(aim 1.5)\n"
            "  whole generation %.2f s, %.0f file lines/s (aim 100000); peak memory %.0f MB (%.0f MB at the "
            "staging's end)\n",
            kProfiles[p]->screenName, size.documents, static_cast<long long>(lines), staging,
            static_cast<long long>(tables.size()), copyFloor, staging / copyFloor, writing, readFloor,
            writing / readFloor, whole, static_cast<double>(lines) / whole, peakMb, stagingPeakMb);
        std::fflush(stdout);
    }
    if (qEnvironmentVariableIsSet("VELDRANO_BENCH_KEEP")) {
        // Kept for a look at the server's plans; the next start of the bench server keeps them too.
        std::printf("databases kept: %s and %s\n",
                    qPrintable(test::testDb().databaseName(QStringLiteral("VELDRANO"))),
                    qPrintable(spedName));
        return 0;
    }
    vel.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kStockTable);
    test::TestDatabases::dropIfCreated();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--generate"))
        return generate(args.value(1).toInt(), args.value(2).toLongLong(), args.value(3));

    QStringList sizes = args;
    if (sizes.isEmpty()) {
        const char* fromEnv = std::getenv("VELDRANO_BENCH_DOCUMENTS");
        sizes = fromEnv ? QStringList{QString::fromLocal8Bit(fromEnv)}
                        : QStringList{QStringLiteral("20000"), QStringLiteral("50000")};
    }
    if (sizes.size() == 1) {
        bench::EfdPeriodSize size;
        size.documents = sizes.front().toInt();
        return benchOneSize(size, self);
    }
    // Several sizes: each in a process (and databases) of its own.
    for (const QString& s : sizes)
        if (const int rc = QProcess::execute(self, {s}); rc != 0) return rc;
    return 0;
}
