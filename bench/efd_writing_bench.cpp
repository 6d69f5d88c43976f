// The text run of the EFD ICMS/IPI file ("Gerar TXT": every block writer, block 9) over a large
// period, against its floor: the same staged rows read whole by the server's command-line client
// (`mariadb --batch`, one statement per staging table that holds rows, its output thrown away), in
// the same run. 50,000 documents of 10 items each by default (a smaller period through the first
// argument or VELDRANO_BENCH_DOCUMENTS). Prints both times, their ratio (aim 1.5), the file's
// lines per second and the peak memory of the writing; each is timed three times and the best
// time counts.
//
// It needs the private test server and reads the same environment as the tests; run it through
// scripts/bench (scripts/bench efd_writing_bench [documents]). The databases it creates from
// db/schema/ are dropped when it ends.
#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/process_memory.h"
#include "efd_bench_input.h"
#include "efd_period_data.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

double seconds(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The process's resident memory (VmRSS) or its peak since the last reset (VmHWM), in MB.
double memoryMb(const char* which) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(which))
            return line.mid(int(qstrlen(which))).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// Gives the memory the heap holds free back, so that the resident memory is what is in use, and
// starts the peak from there.
void resetPeakMemory() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The process's processor time so far, every thread's user and system time together, in seconds.
double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program starts.
    vel::keepLargeBlocksInTheHeap();
    QCoreApplication app(argc, argv);
    const bench::EfdPeriodSize size = bench::efdPeriodSize(argc, argv);
    test::TestDatabases& t = test::testDb();
    db::Connection& vel = bench::connection(QStringLiteral("VELDRANO"));
    db::Connection& sped = bench::connection(QStringLiteral("VELDRANO_SPED"));
    int status = 0;

    QElapsedTimer timer;
    timer.start();
    const bench::EfdPeriodRows rows = bench::writeEfdPeriod(vel, size);
    GenerationInput in = bench::efdBenchInput(size.nAEF);
    in.block0 = gerenteSpedFiscalProfile().staging;
    {
        vel::Run ownRun = generationRun(GenerationRunKind::Staging, vel, sped);
        RunContext c(ownRun, in, vel, sped);
        WaitWindowState wait;
        runSteps(gerenteSpedFiscalProfile().stagingRun, c, wait, {});
        in = c.input;
    }
    std::printf("efd_writing_bench: %lld documents, %lld items, written and staged in %.1f s\n",
                static_cast<long long>(rows.documents), static_cast<long long>(rows.items), seconds(timer));

    // The floor: every staging table that holds rows, read whole by the command-line client.
    QStringList statements;
    qint64 stagedRows = 0;
    QStringList tables;
    for (const StagingTable& table : EfdRecordTable::instance().stagingTables()) tables << table.name;
    tables << QStringLiteral("sped_fiscal_blocok200_estoque") << QStringLiteral("sped_fiscal_bloco1");
    tables.removeDuplicates();
    for (const QString& table : tables) {
        const qint64 n = sped.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(table)))
                             .integer(0, QStringLiteral("COUNT(*)"));
        if (n == 0) continue;
        stagedRows += n;
        statements << QStringLiteral("SELECT * FROM %1").arg(db::quoteIdentifier(table));
    }
    const QString spedName = t.databaseName(QStringLiteral("VELDRANO_SPED"));
    const QString read = statements.join(QStringLiteral("; "));

    QTemporaryDir dir;
    resetPeakMemory();
    const double startMb = memoryMb("VmRSS:");
    double floor = 0, writing = 0, processor = 0, peakMb = 0;
    qint64 lines = 0;
    for (int run = 0; run < 3; ++run) {
        // VELDRANO_BENCH_WRITING_ONLY leaves the floor out: the process then runs nothing else
        // while it writes, for a profiler attached to it.
        if (!qEnvironmentVariableIsSet("VELDRANO_BENCH_WRITING_ONLY")) {
            const double clientSeconds = bench::clientReadSeconds(spedName, read);
            if (run == 0 || clientSeconds < floor) floor = clientSeconds;
        }

        resetPeakMemory();
        const double processorBefore = processorSeconds();
        timer.restart();
        {
            vel::Run run = vel::sped::procedureRun(sped, vel::sped::GenerationRunKind::Text);
            EfdFileWriter file(run, sped, in, dir.filePath(QStringLiteral("SPED.TXT")));
            file.writeAll();
            lines = file.totalLines();
        }
        const double spentProcessor = processorSeconds() - processorBefore;
        if (run == 0 || seconds(timer) < writing) writing = seconds(timer);
        if (run == 0 || spentProcessor < processor) processor = spentProcessor;
        peakMb = std::max(peakMb, memoryMb("VmHWM:"));
    }
    std::printf("  plain read of the staged rows (mariadb --batch, %lld statements): %lld rows in %.2f s\n",
                static_cast<long long>(statements.size()), static_cast<long long>(stagedRows), floor);
    std::printf("  writing: %lld lines in %.2f s, %.0f lines/s, %.2f x the plain read (aim 1.5)\n",
                static_cast<long long>(lines), writing, static_cast<double>(lines) / writing,
                writing / floor);
    std::printf("  processor time of the writing (every thread of the program, least of the runs): %.2f s\n",
                processor);
    std::printf("  memory: %.0f MB before the writing, peak %.0f MB while writing (+%.0f MB)\n", startMb,
                peakMb, peakMb - startMb);
    db::closeAllConnections();
    test::TestDatabases::dropIfCreated();
    return status;
}
