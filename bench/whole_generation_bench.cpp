// The whole EFD ICMS/IPI generation ("&Salvar", then "Gerar TXT") over a large period, under both
// generators, each run first on empty staging tables and then again on the tables its first run
// left (a rerun, which empties them first), beside floors measured in the same run on the same
// server, once it has purged what the runs deleted:
// - the staging against the server writing the same staged rows itself: INSERT ... SELECT of every
//   staging table the run filled into an empty table of the same definition, on one session, and
//   on as many sessions as the program stages on, each copying ranges of the tables' keys;
// - the writing against a plain read of the same staged rows with the server's command-line client
//   (batch mode, output thrown away), one client, and as many clients as the program reads with;
// - a rerun's emptying against the server deleting the copied rows on as many sessions.
// Each generation runs in a process of its own and reports its own high-water mark of memory
// (VmHWM; ru_maxrss would carry over the parent's across fork and exec).
// Every writing statement of the runs that examines many rows is read back from the server's slow
// log with the rows it examined and wrote; the bench fails when one examined more than a small
// multiple of the rows it wrote (a plan gone wrong).
//
//   whole_generation_bench [DOCUMENTS ...]   default: 20000 and 50000 documents of 10 items
// (VELDRANO_BENCH_DOCUMENTS names one size; VELDRANO_BENCH_RERUNS runs each generator's rerun that
// many times, for the plans' check; VELDRANO_BENCH_INVENTORY_ONLY runs them on an installation whose
// other applications' tables hold only the program's inventory, after the administrator's step). Each size
// gets databases of its own. It needs the private test server and reads the same environment as the tests;
// run it through scripts/bench (scripts/bench whole_generation_bench [documents ...]).
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/db/open_sessions.h"
#include "common/db/side_sessions.h"
#include "common/process_memory.h"
#include "common/run.h"
#include "efd_bench_input.h"
#include "efd_period_data.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staging_tables.h"
#include "support/efd_content_check.h"
#include "support/inventory_shape.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

// Prints how many of the receiver's content rules the written file breaks (the first few named);
// answers whether it breaks none.
bool fileAccepted(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::printf("  content check: the file %s cannot be read\n", qPrintable(path));
        return false;
    }
    const QStringList problems = test::checkEfdContent(f.readAll());
    std::printf("  content check of the file: %lld problems\n", static_cast<long long>(problems.size()));
    // By rule and record (the problem's text up to its field), each with its first case.
    std::map<QString, std::pair<qint64, QString>> kinds;
    static const QRegularExpression kind(QStringLiteral("^(\\w+): line \\d+ (\\w+): (\\S+)"));
    for (const QString& p : problems) {
        const QRegularExpressionMatch m = kind.match(p);
        auto& k = kinds[m.hasMatch() ? m.captured(1) + ' ' + m.captured(2) + ' ' + m.captured(3) : p];
        if (k.first++ == 0) k.second = p;
    }
    for (const auto& [name, k] : kinds)
        std::printf("    %8lld  %s (first: %s)\n", static_cast<long long>(k.first), qPrintable(name),
                    qPrintable(k.second));
    return problems.isEmpty();
}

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

// The parallelism the program stages, empties and reads block C's items with.
constexpr int kProgramSessions = kGenerationSessions;

// A staged row should cost about one look-up in each table its statement reads. The writing
// statements of a step (all that write one table) pass while they examine at most this many rows per
// row each writes for every table it names, and a thousand rows a statement beside. A
// statement that groups (GROUP BY, DISTINCT, PARTITION BY) writes few rows from a read of many; one
// that looks for rows without a parent (the content check's deletion of the records below no staged
// row) reads every row once; one that names a single table (the content check's updates of a staged
// table) reads it once at most whatever its plan: a step with such statements may also read as many
// rows as the period has documents and items, once. A plan that reads a table again for every row,
// or ranges that each read their whole range for a few rows, examine many times more.
constexpr double kExaminedPerTable = 3.0;
constexpr int kExaminedPerStatement = 1000;
// A read statement passes while it examines at most kOnePassPeriodReads passes over the period's
// documents and items for each table it names, and kExaminedPerStatement rows beside: one that looks
// each row up in a table read whole again (a parent whose statistics still count it empty, say)
// examines the period many times over.
constexpr double kOnePassPeriodReads = 1.0;
// Statements examining fewer rows are not logged at all.
constexpr int kLoggedFromExamined = 10000;

// The process's own high-water mark of resident memory, in KiB (0 where the system does not say).
long highWaterKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The child: one whole generation on the databases its parent made (their configuration files are
// named by the inherited environment). Prints its staging and writing seconds, the file's lines,
// its own peak memory at the end and at the staging's end, and the seconds its emptying took.
int generate(int profileIndex, qint64 nAEF, const QString& file) {
    const GeneratorProfile& profile = *kProfiles[profileIndex];
    db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
    db::Connection& sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection();
    // The run as the screen makes it: its pool's capacity is the budget.
    Run stagingRun = generationRun(GenerationRunKind::Staging, vel, sped);
    RunContext c(stagingRun, benchInput(nAEF, profile), vel, sped);
    WaitWindowState wait;
    // Each procedure timed, to show where the time goes (procedures that run ahead end on threads).
    std::mutex guardMutex;
    std::vector<std::pair<QString, double>> spent;
    // VELDRANO_BENCH_TIMELINE shows when each procedure's turn began and ended, from the run's start.
    const bool timeline = qEnvironmentVariableIsSet("VELDRANO_BENCH_TIMELINE");
    QElapsedTimer t;
    RunHooks hooks;
    hooks.guard = [&](const TrapSite& site, const std::function<void()>& body) {
        QElapsedTimer p;
        p.start();
        const double from = seconds(t);
        body();
        const std::lock_guard<std::mutex> lock(guardMutex);
        spent.emplace_back(QString::fromLatin1(site.recordedName()), seconds(p));
        if (timeline)
            std::fprintf(stderr, "  turn %6.3f - %6.3f s %s\n", from, seconds(t),
                         site.recordedName().constData());
    };
    // VELDRANO_BENCH_ALL_STEPS shows every procedure's time, not only the large ones.
    const bool allSteps = qEnvironmentVariableIsSet("VELDRANO_BENCH_ALL_STEPS");
    // The side sessions each run holds at once beside the two connections opened here (the
    // workstation's others and the lock's are not held by the bench), against its budget's.
    const int own = db::sessionsOpen();
    db::resetSessionPeak();
    t.start();
    int stagingBudget = 0;
    {
        stagingBudget = stagingRun.sessions().capacity();
        runSteps(profile.stagingRun, c, wait, hooks);
        stagingRun.settle();
    }
    const double staging = seconds(t);
    const int stagingSessions = db::sessionsAtPeak() - own;
    const long stagingPeak = highWaterKiB();
    double emptying = 0;
    for (const auto& [routine, s] : spent) {
        if (routine == QLatin1String("DELETAR_TABELAS")) emptying = s;
        if (s >= 0.05 * staging || allSteps) std::fprintf(stderr, "  %s: %.2f s\n", qPrintable(routine), s);
    }
    spent.clear();
    if (c.refusal) {
        std::fprintf(stderr, "the staging refused the period: %s\n", qPrintable(c.refusal->message));
        return 1;
    }
    db::resetSessionPeak();
    t.restart();
    qint64 lines = 0;
    int writingBudget = 0;
    {
        Run run = generationRun(GenerationRunKind::Text, vel, sped);
        writingBudget = run.sessions().capacity();
        RunContext text(run, c.input, vel, sped);
        EfdFileWriter out(run, sped, text.input, file);
        text.file = &out;
        runSteps(profile.textRun, text, wait, hooks);
        out.commit();
        lines = out.totalLines();
    }
    const double writing = seconds(t);
    const int writingSessions = db::sessionsAtPeak() - own;
    for (const auto& [routine, s] : spent)
        if (s >= 0.05 * writing) std::fprintf(stderr, "  %s: %.2f s\n", qPrintable(routine), s);
    std::fprintf(stderr, "  side sessions at peak: staging %d (pool %d), writing %d (pool %d)\n",
                 stagingSessions, stagingBudget, writingSessions, writingBudget);
    // What a server's max_connections should leave each generating workstation: the run's pool beside
    // the workstation's own connections and the lock's.
    const SessionBudget shape = sessionBudget(GenerationRunKind::Staging);
    std::fprintf(stderr, "  connections a workstation holds at most: %d (\"&Salvar\"), %d (\"Gerar TXT\")\n",
                 stagingBudget + shape.workstation + shape.lock,
                 writingBudget + shape.workstation + shape.lock);
    if (stagingSessions > stagingBudget || writingSessions > writingBudget) {
        std::fprintf(stderr, "a run held more side sessions than its budget\n");
        return 1;
    }
    std::printf("%.3f %.3f %lld %ld %ld %.3f\n", staging, writing, static_cast<long long>(lines),
                highWaterKiB(), stagingPeak, emptying);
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

// Waits until the server has purged what earlier work deleted (its history list is empty), so that
// a run or a floor does not share the server with the purge of the run before.
void waitForPurge(db::Connection& sped) {
    for (int i = 0; i < 1200; ++i) {
        const db::RecordSet history =
            sped.query(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_history_list_length'"));
        if (history.empty() || history.text(0, 1).toLongLong() < 10) return;
        QThread::msleep(100);
    }
    std::fprintf(stderr, "the server's purge did not end within two minutes\n");
}

// A table whole, or the rows of one range of its keys: above `after` up to `upTo` (an existing
// row), either bound open.
struct FloorPart {
    QString table;
    qint64 rows = 0;
    std::optional<qint64> after, upTo;

    QString where() const {
        QStringList bounds;
        if (after) bounds << QStringLiteral("ID_SPED > %1").arg(*after);
        if (upTo) bounds << QStringLiteral("ID_SPED <= %1").arg(*upTo);
        return bounds.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + bounds.join(QStringLiteral(" AND "));
    }
};

// The filled tables in parts for `sessions` sessions: a large table in as many ranges of its keys,
// cut at existing keys, the largest parts first (each session taking the next, they end about together).
std::vector<FloorPart> floorParts(db::Connection& sped, const QStringList& tables, int sessions) {
    std::vector<FloorPart> parts;
    for (const QString& t : tables) {
        const QString table = db::quoteIdentifier(t);
        const db::RecordSet span =
            sped.query(QStringLiteral("SELECT COUNT(*) AS N, MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI FROM %1")
                           .arg(table));
        const qint64 rows = span.integer(0, QStringLiteral("N"));
        if (rows < 1000L * sessions) {
            parts.push_back({t, rows, std::nullopt, std::nullopt});
            continue;
        }
        const qint64 lo = span.integer(0, QStringLiteral("LO")), hi = span.integer(0, QStringLiteral("HI"));
        std::optional<qint64> after;
        for (int k = 1; k < sessions; ++k) {
            const qint64 cut =
                sped.query(QStringLiteral("SELECT MIN(ID_SPED) AS B FROM %1 WHERE ID_SPED >= ?").arg(table),
                           {lo + k * (hi - lo + 1) / sessions})
                    .integer(0, QStringLiteral("B"));
            parts.push_back({t, rows / sessions, after, cut});
            after = cut;
        }
        parts.push_back({t, rows / sessions, after, std::nullopt});
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const FloorPart& a, const FloorPart& b) { return a.rows > b.rows; });
    return parts;
}

struct Floors {
    double copyOne = 0, copyAll = 0;  // the server's own copy, one session / the program's sessions
    double readOne = 0, readAll = 0;  // the client's read, one client / the program's clients
    double emptyAll = 0;              // deleting the copied rows on the program's sessions
    double purge = 0;                 // the server's purge of them after, in the background
};

// Every floor, on a scratch database of empty twins of the filled tables; the twins' making is
// not timed, and the server has purged the previous work before each timed one.
Floors measureFloors(db::Connection& sped, const QString& spedName) {
    waitForPurge(sped);
    const QStringList tables = filledTables(sped);
    const std::vector<FloorPart> parts = floorParts(sped, tables, kProgramSessions);
    const QString scratch = db::quoteIdentifier(spedName + QStringLiteral("_floor"));
    sped.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + scratch);
    sped.execute(QStringLiteral("CREATE DATABASE ") + scratch);
    for (const QString& t : tables)
        sped.execute(QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(scratch, db::quoteIdentifier(t)));
    auto copy = [&](db::Connection& s, const FloorPart& p) {
        s.execute(
            QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %2").arg(scratch, db::quoteIdentifier(p.table)) +
            p.where());
    };
    Floors f;
    QElapsedTimer clock;

    // One session: a table a transaction, in the tables' order.
    clock.start();
    for (const QString& t : tables) {
        db::Transaction tx(sped);
        copy(sped, {t, 0, std::nullopt, std::nullopt});
        tx.commit();
    }
    f.copyOne = seconds(clock);
    for (const QString& t : tables)
        sped.execute(QStringLiteral("TRUNCATE TABLE %1.%2").arg(scratch, db::quoteIdentifier(t)));

    // The program's sessions, all committed together as the program's are.
    Run run(kProgramSessions, {&sped});
    auto sessions = run.sessions().borrow(sped, kProgramSessions);
    if (sessions.size() != static_cast<std::size_t>(kProgramSessions))
        throw std::runtime_error("the server refused the floors' sessions");
    waitForPurge(sped);
    clock.restart();
    db::inSideTransactions(run.executor(), sessions, static_cast<int>(parts.size()),
                           [&](db::Connection& s, int p) { copy(s, parts[static_cast<std::size_t>(p)]); });
    f.copyAll = seconds(clock);

    // The emptying of the copies: a range's last row deleted on its own, so that the range read
    // of the next part never waits on this part's lock (as the program empties).
    waitForPurge(sped);
    clock.restart();
    db::inSideTransactions(
        run.executor(), sessions, static_cast<int>(parts.size()), [&](db::Connection& s, int p) {
            const FloorPart& part = parts[static_cast<std::size_t>(p)];
            const QString table = scratch + QLatin1Char('.') + db::quoteIdentifier(part.table);
            if (!part.upTo) {
                s.execute(QStringLiteral("DELETE FROM ") + table + part.where());
                return;
            }
            FloorPart shorter = part;
            shorter.upTo = *part.upTo - 1;
            s.execute(QStringLiteral("DELETE FROM ") + table + shorter.where());
            s.execute(QStringLiteral("DELETE FROM %1 WHERE ID_SPED = %2").arg(table).arg(*part.upTo));
        });
    f.emptyAll = seconds(clock);
    clock.restart();
    waitForPurge(sped);
    f.purge = seconds(clock);
    sessions.clear();
    sped.execute(QStringLiteral("DROP DATABASE ") + scratch);

    // The reads: every filled table in full in the order the writers read it, by one client; then
    // the parts dealt to the program's number of clients.
    waitForPurge(sped);
    QString all;
    for (const QString& t : tables)
        all += QStringLiteral("SELECT * FROM %1 ORDER BY ID_SPED;").arg(db::quoteIdentifier(t));
    f.readOne = bench::clientReadSeconds(spedName, all);
    QStringList perClient(kProgramSessions);
    for (std::size_t p = 0; p < parts.size(); ++p)
        perClient[static_cast<qsizetype>(p % kProgramSessions)] +=
            QStringLiteral("SELECT * FROM %1%2 ORDER BY ID_SPED;")
                .arg(db::quoteIdentifier(parts[p].table), parts[p].where());
    perClient.removeAll(QString());
    f.readAll = bench::clientReadSeconds(spedName, perClient);
    return f;
}

// What the writing statements of one table (or emptying of it) examined and wrote in one run.
struct Examined {
    qint64 statements = 0, examined = 0, written = 0;
    qint64 worstExamined = 0, worstWritten = 0;  // the statement that examined most for what it wrote
    int worstTables = 0;                         // and the tables it names
    QString worstText;                           // and how it begins
    double allowed = 0;                          // the statements' allowance, without the period's read
    bool onePass = false;                        // whether one of them may read the period once
    bool failed = false;
};

// The tables a statement names: each FROM or JOIN followed by a name (not by a derived table), and
// the written table. The few statements that name a table twice get that much more allowance.
int tablesNamed(const QString& sql) {
    static const QRegularExpression named(QStringLiteral("(?<![A-Za-z])(FROM|JOIN|INTO|UPDATE)\\s+`?\\w"),
                                          QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (auto it = named.globalMatch(sql); it.hasNext(); it.next()) ++n;
    return std::max(n, 1);
}

// A statement that groups (or numbers rows within groups), or that looks for rows without a parent
// (NOT IN, NOT EXISTS), reads its rows once whatever it writes.
bool readsOnce(const QString& sql) {
    static const QRegularExpression once(
        QStringLiteral(
            "\\b(GROUP\\s+BY|DISTINCT|PARTITION\\s+BY|NOT\\s+IN\\s*\\(\\s*SELECT|NOT\\s+EXISTS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return once.match(sql).hasMatch();
}

// The server logs every statement examining many rows, with the rows it examined and wrote, to its
// slow-log table, for the plans' check.
void startExaminedLog(db::Connection& sped) {
    sped.execute(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    sped.execute(QStringLiteral("SET GLOBAL long_query_time = 0"));
    // VELDRANO_BENCH_TIMELINE=all logs every statement, for the timeline (the report then lists more).
    const bool all = qEnvironmentVariable("VELDRANO_BENCH_TIMELINE") == QLatin1String("all");
    sped.execute(QStringLiteral("SET GLOBAL min_examined_row_limit = %1").arg(all ? 0 : kLoggedFromExamined));
    sped.execute(QStringLiteral("SET GLOBAL slow_query_log = 1"));
}

void stopExaminedLog(db::Connection& sped) {
    sped.execute(QStringLiteral("SET GLOBAL slow_query_log = 0"));
    sped.execute(QStringLiteral("SET GLOBAL long_query_time = 10"));
    sped.execute(QStringLiteral("SET GLOBAL min_examined_row_limit = 0"));
    sped.execute(QStringLiteral("TRUNCATE TABLE mysql.slow_log"));
}

// The writing statements logged since the log was last emptied, by what they do and the table
// they write ("INSERT INTO sped_fiscal_blococ_c170"), each checked against the allowance of a
// period of `periodRows` documents and items; empties the log.
std::map<QString, Examined> examinedSinceLast(db::Connection& sped, qint64 periodRows) {
    // A DELETE of several tables names the one it deletes from by its alias; a statement may come with
    // settings of its own (SET STATEMENT ... FOR).
    static const QRegularExpression target(
        QStringLiteral("^\\s*(?:SET\\s+STATEMENT\\s+.*?\\s+FOR\\s+)?(INSERT\\s+INTO|DELETE\\s+(?:(\\w+)\\s+)?"
                       "FROM|UPDATE|REPLACE\\s+INTO)\\s+`?([\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression readFrom(
        QStringLiteral(
            "^\\s*(?:SET\\s+STATEMENT\\s+.*?\\s+FOR\\s+)?(?:SELECT|WITH|\\().*?\\bFROM\\s+`?(\\w[\\w.]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const db::RecordSet logged = sped.query(QStringLiteral(
        "SELECT CONVERT(sql_text USING utf8mb4) AS T, rows_examined AS E, "
        "rows_affected AS W, TIME_TO_SEC(query_time) AS Q FROM mysql.slow_log ORDER BY query_time DESC"));
    // VELDRANO_BENCH_SLOWEST=N lists a run's N slowest statements with their seconds on the server,
    // to find where its time went.
    if (qEnvironmentVariableIsSet("VELDRANO_BENCH_SLOWEST"))
        for (int r = 0; r < std::min(qEnvironmentVariableIntValue("VELDRANO_BENCH_SLOWEST"), logged.size());
             ++r)
            std::fprintf(stderr, "  slowest: %s s %s\n", qPrintable(logged.text(r, QStringLiteral("Q"))),
                         qPrintable(logged.text(r, QStringLiteral("T")).simplified().left(150)));
    // VELDRANO_BENCH_TIMELINE lists the logged statements by when they began on the server, from the
    // first one, with their seconds and sessions.
    if (qEnvironmentVariableIsSet("VELDRANO_BENCH_TIMELINE")) {
        const db::RecordSet when = sped.query(
            QStringLiteral("SELECT TIMESTAMPDIFF(MICROSECOND, (SELECT MIN(start_time) FROM mysql.slow_log), "
                           "start_time) / 1e6 AS B, "
                           "TIME_TO_SEC(query_time) AS Q, thread_id AS S, rows_examined AS E, "
                           "CONVERT(sql_text USING utf8mb4) AS T FROM mysql.slow_log ORDER BY start_time"));
        for (int r = 0; r < when.size(); ++r)
            std::fprintf(
                stderr, "  at %s +%s s [%s] %s ex %s\n", qPrintable(when.text(r, QStringLiteral("B"))),
                qPrintable(when.text(r, QStringLiteral("Q"))), qPrintable(when.text(r, QStringLiteral("S"))),
                qPrintable(when.text(r, QStringLiteral("T")).simplified().left(110)),
                qPrintable(when.text(r, QStringLiteral("E"))));
    }
    sped.execute(QStringLiteral("TRUNCATE TABLE mysql.slow_log"));
    std::map<QString, Examined> out;
    for (int r = 0; r < logged.size(); ++r) {
        const QString sql = logged.text(r, QStringLiteral("T"));
        const QRegularExpressionMatch m = target.match(sql);
        if (!m.hasMatch()) {
            // Only the reads past their allowance are listed, as a step of their own that failed.
            const qint64 examined = logged.integer(r, QStringLiteral("E"));
            const int tables = tablesNamed(sql);
            const double allowed =
                kOnePassPeriodReads * tables * static_cast<double>(periodRows) + kExaminedPerStatement;
            const QRegularExpressionMatch f = readFrom.match(sql);
            if (!f.hasMatch() || static_cast<double>(examined) <= allowed) continue;
            Examined& e =
                out[QStringLiteral("SELECT ") + f.captured(1).section(QLatin1Char('.'), -1).toLower()];
            ++e.statements;
            e.examined += examined;
            e.allowed += allowed;
            if (examined > e.worstExamined) {
                e.worstExamined = examined;
                e.worstTables = tables;
                e.worstText = sql.simplified().left(160);
            }
            continue;
        }
        const QString verb = m.captured(1).section(QLatin1Char(' '), 0, 0).toUpper();
        QString table = m.captured(3);
        if (!m.captured(2).isEmpty()) {
            const QRegularExpression aliased(QStringLiteral("`?([\\w.]+)`?\\s+(?:AS\\s+)?%1\\b")
                                                 .arg(QRegularExpression::escape(m.captured(2))),
                                             QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch a = aliased.match(sql, m.capturedStart(3));
            if (a.hasMatch()) table = a.captured(1);
        }
        Examined& e = out[verb + QLatin1Char(' ') + table.section(QLatin1Char('.'), -1).toLower()];
        const qint64 examined = logged.integer(r, QStringLiteral("E"));
        const qint64 written = logged.integer(r, QStringLiteral("W"));
        const int tables = tablesNamed(sql);
        ++e.statements;
        e.examined += examined;
        e.written += written;
        const auto perWritten = [](qint64 ex, qint64 wr) {
            return static_cast<double>(ex) / static_cast<double>(std::max<qint64>(wr, 1));
        };
        if (e.statements == 1 ||
            perWritten(examined, written) > perWritten(e.worstExamined, e.worstWritten)) {
            e.worstExamined = examined;
            e.worstWritten = written;
            e.worstTables = tables;
            e.worstText = sql.simplified().left(160);
        }
        e.onePass = e.onePass || readsOnce(sql) || tables == 1;
        e.allowed += kExaminedPerTable * tables * static_cast<double>(written) + kExaminedPerStatement;
    }
    for (auto& [step, e] : out)
        e.failed = static_cast<double>(e.examined) >
                   e.allowed + (e.onePass ? kOnePassPeriodReads * static_cast<double>(periodRows) : 0.0);
    return out;
}

struct RunFigures {
    double staging = 0, writing = 0, emptying = 0;
    qint64 lines = 0;
    double peakMiB = 0, stagingPeakMiB = 0;
    std::map<QString, Examined> examined;
    double whole() const { return staging + writing; }
};

std::optional<RunFigures> runGeneration(db::Connection& sped, const QString& self, int p, qint64 nAEF,
                                        qint64 periodRows, const QString& file) {
    waitForPurge(sped);
    examinedSinceLast(sped, periodRows);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--generate"), QString::number(p), QString::number(nAEF), file});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the generation of %s failed\n", kProfiles[p]->screenName);
        return std::nullopt;
    }
    const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
    RunFigures r;
    r.staging = out.value(0).toDouble();
    r.writing = out.value(1).toDouble();
    r.lines = out.value(2).toLongLong();
    r.peakMiB = out.value(3).toDouble() / 1024.0;
    r.stagingPeakMiB = out.value(4).toDouble() / 1024.0;
    r.emptying = out.value(5).toDouble();
    r.examined = examinedSinceLast(sped, periodRows);
    return r;
}

void printRun(const char* name, const RunFigures& r, const Floors& f) {
    std::printf(
        "  %s: staging %.2f s (emptying %.2f s of it), writing %.2f s, whole %.2f s, %.0f file lines/s "
        "(aim 100000); peak memory %.0f MiB (%.0f MiB at the staging's end)\n",
        name, r.staging, r.emptying, r.writing, r.whole(), static_cast<double>(r.lines) / r.whole(),
        r.peakMiB, r.stagingPeakMiB);
    std::printf("    staging / copy: %.2f x one session, %.2f x %d sessions (aim 1.5)\n",
                r.staging / f.copyOne, r.staging / f.copyAll, kProgramSessions);
    std::printf("    writing / read: %.2f x one client, %.2f x %d clients (aim 1.5)\n", r.writing / f.readOne,
                r.writing / f.readAll, kProgramSessions);
    std::printf("    whole / (copy + read): %.2f x one session, %.2f x %d sessions\n",
                r.whole() / (f.copyOne + f.readOne), r.whole() / (f.copyAll + f.readAll), kProgramSessions);
}

// The writing statements per table: rows examined against rows written, and the worst statement.
// Returns whether every statement stayed within its allowance.
bool printExamined(const RunFigures& r, qint64 periodRows) {
    bool ok = true;
    std::printf(
        "    rows examined by the writing statements that examined %d or more; a step fails past %.0f a row "
        "each of its statements writes for each table it names + %d a statement (+ %.0f x the period's %lld "
        "documents and items where one groups, looks for rows without a parent or names one table); '>' "
        "marks a step past %.0f a row for each table of its worst statement (a read is listed only past one "
        "pass over the period for each table it names):\n",
        kLoggedFromExamined, kExaminedPerTable, kExaminedPerStatement, kOnePassPeriodReads,
        static_cast<long long>(periodRows), kExaminedPerTable);
    for (const auto& [step, e] : r.examined) {
        const double perRow =
            static_cast<double>(e.examined) / static_cast<double>(std::max<qint64>(e.written, 1));
        std::printf(
            "     %s %-42s %4lld statements, %8lld written, %9lld examined, %7.1f a row; most %lld for "
            "%lld (%d tables)%s\n",
            perRow > kExaminedPerTable * e.worstTables ? ">" : " ", qPrintable(step),
            static_cast<long long>(e.statements), static_cast<long long>(e.written),
            static_cast<long long>(e.examined), perRow, static_cast<long long>(e.worstExamined),
            static_cast<long long>(e.worstWritten), e.worstTables,
            e.failed ? "  FAILED: a plan gone wrong" : "");
        if (perRow > kExaminedPerTable * e.worstTables) std::printf("         %s\n", qPrintable(e.worstText));
        ok = ok && !e.failed;
    }
    return ok;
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
    if (qEnvironmentVariableIsSet("VELDRANO_BENCH_INVENTORY_ONLY")) {
        // An installation made by the other applications: of their tables only what the program's
        // statements read, no index but the primary keys anywhere, then the administrator's step.
        t.restart();
        test::keepOnlyTheInventory();
        test::dropSecondaryIndexes(test::inventoriedDatabases() << QStringLiteral("VELDRANO_SPED"));
        for (const QString& logical : db::checkedDatabases()) {
            db::Connection& c = db::CONECTAR_BANCODADOS(logical).connection();
            db::bringRelease(c, vel, logical);
            db::installAdditions(c, logical);
        }
        db::forgetIndexNames();
        std::printf("inventory-only installation, brought by the step in %.1f s\n", seconds(t));
    }
    const int reruns = std::max(1, qEnvironmentVariableIntValue("VELDRANO_BENCH_RERUNS"));
    const qint64 periodRows = rows.documents + rows.items;

    QTemporaryDir dir;
    bool plansHeld = true;
    bool accepted = true;
    startExaminedLog(sped);
    for (int p = 0; p < 2; ++p) {
        // The first run on empty staging tables, then the reruns on the tables the run before left.
        vel::Run run = vel::sped::procedureRun(sped);
        emptyStagingTables(run, sped);
        const QString file = dir.filePath(QStringLiteral("SPED%1.TXT").arg(p));
        const std::optional<RunFigures> first = runGeneration(sped, self, p, size.nAEF, periodRows, file);
        if (!first) return 1;
        // The receiver's content rules over the whole large file, not only over the tests' small ones.
        if (!fileAccepted(file)) accepted = false;
        std::vector<RunFigures> again;
        for (int k = 0; k < reruns; ++k) {
            std::optional<RunFigures> r = runGeneration(sped, self, p, size.nAEF, periodRows, file);
            if (!r) return 1;
            again.push_back(std::move(*r));
        }
        const Floors f = measureFloors(sped, spedName);
        // The file's digest, to compare the files of two installations byte for byte.
        QFile written(file);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        if (written.open(QIODevice::ReadOnly)) digest.addData(&written);
        std::printf("%s, %d documents: %lld file lines, %lld bytes, sha256 %s\n", kProfiles[p]->screenName,
                    size.documents, static_cast<long long>(first->lines),
                    static_cast<long long>(QFileInfo(file).size()), digest.result().toHex().constData());
        std::printf(
            "  floors: copy of the staged rows %.2f s on one session, %.2f s on %d; read %.2f s by one "
            "client, %.2f s by %d; emptying %.2f s on %d sessions (and the server's purge of it %.2f s "
            "after)\n",
            f.copyOne, f.copyAll, kProgramSessions, f.readOne, f.readAll, kProgramSessions, f.emptyAll,
            kProgramSessions, f.purge);
        printRun("first run", *first, f);
        plansHeld = printExamined(*first, periodRows) && plansHeld;
        const RunFigures& rerun = again.front();
        printRun("rerun", rerun, f);
        // A rerun should cost no more than a first run and the server emptying the rows it left.
        double rerunStaging = 0;
        for (const RunFigures& a : again) rerunStaging += a.staging / static_cast<double>(again.size());
        std::printf(
            "    rerun's staging %.2f s (mean of %zu) - first run's %.2f s = %.2f s, against the emptying "
            "floor "
            "%.2f s on %d sessions: %s\n",
            rerunStaging, again.size(), first->staging, rerunStaging - first->staging, f.emptyAll,
            kProgramSessions, rerunStaging - first->staging <= f.emptyAll ? "met" : "NOT met");
        // The reruns' statements where one failed, else the first rerun's emptying alone: its other
        // statements are the first run's.
        for (std::size_t k = 0; k < again.size(); ++k) {
            if (k > 0)
                std::printf("  rerun %zu: staging %.2f s, writing %.2f s\n", k + 1, again[k].staging,
                            again[k].writing);
            RunFigures shown = again[k];
            const bool failed = std::any_of(shown.examined.begin(), shown.examined.end(),
                                            [](const auto& e) { return e.second.failed; });
            if (!failed && k > 0) continue;
            if (!failed)
                std::erase_if(shown.examined,
                              [](const auto& e) { return !e.first.startsWith(QLatin1String("DELETE")); });
            plansHeld = printExamined(shown, periodRows) && plansHeld;
        }
        std::fflush(stdout);
    }
    stopExaminedLog(sped);
    if (!plansHeld) std::printf("a writing statement examined too many rows: a plan went wrong\n");
    if (!accepted) std::printf("a file written breaks the receiver's content rules\n");
    plansHeld = plansHeld && accepted;
    if (qEnvironmentVariableIsSet("VELDRANO_BENCH_KEEP")) {
        // Kept for a look at the server's plans; the next start of the bench server keeps them too.
        std::printf("databases kept: %s and %s\n",
                    qPrintable(test::testDb().databaseName(QStringLiteral("VELDRANO"))),
                    qPrintable(spedName));
        return plansHeld ? 0 : 1;
    }
    vel.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kStockTable);
    test::TestDatabases::dropIfCreated();
    return plansHeld ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program starts (the generations run in children of this process).
    keepLargeBlocksInTheHeap();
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
