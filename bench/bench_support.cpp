#include "bench_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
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

void reportAgainstFloor(const char* what, int documents, const PeriodMeasure& m, const PeriodMeasure& floor) {
    std::printf("  %-28s %7.2f s  %7.0f documents/s  %6.2f statements/document  %6.2f x floor\n", what,
                m.seconds, documents / std::max(m.seconds, 0.001), m.statementsPerDocument,
                m.seconds / std::max(floor.seconds, 0.001));
}

qint64 statementsSent(const QString& logical) {
    const db::RecordSet rs = db::CONECTAR_BANCODADOS(logical).query("SHOW SESSION STATUS LIKE 'Questions'");
    return rs.integer(0, "Value") + 1;  // this statement itself is not counted in its own answer
}

qint64 timedMs(const std::function<void()>& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return std::max<qint64>(clock.elapsed(), 1);
}

void keepJoinedRows(db::Connection& c, const QString& table, const QString& columnsAndFrom,
                    const db::Params& params) {
    c.execute(QStringLiteral("CREATE TABLE %1 (seq INT AUTO_INCREMENT PRIMARY KEY) SELECT NULL AS seq, %2")
                  .arg(table, columnsAndFrom),
              params);
}

ReadLog::ReadLog(db::Connection& c) : c_(c) {
    // The settings hold for sessions opened from now on; the session already open takes them too.
    for (const char* scope : {"GLOBAL", "SESSION"}) {
        c_.execute(QStringLiteral("SET %1 long_query_time = 0").arg(QLatin1String(scope)));
        c_.execute(QStringLiteral("SET %1 min_examined_row_limit = %2")
                       .arg(QLatin1String(scope))
                       .arg(kLoggedFromExamined));
    }
    c_.execute(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    c_.execute(QStringLiteral("TRUNCATE TABLE mysql.slow_log"));
    c_.execute(QStringLiteral("SET GLOBAL slow_query_log = 1"));
    c_.execute(QStringLiteral("SET SESSION slow_query_log = 1"));
}

ReadLog::~ReadLog() {
    try {
        c_.execute(QStringLiteral("SET GLOBAL slow_query_log = 0"));
        c_.execute(QStringLiteral("SET SESSION slow_query_log = 0"));
        for (const char* scope : {"GLOBAL", "SESSION"}) {
            c_.execute(QStringLiteral("SET %1 long_query_time = 10").arg(QLatin1String(scope)));
            c_.execute(QStringLiteral("SET %1 min_examined_row_limit = 0").arg(QLatin1String(scope)));
        }
        c_.execute(QStringLiteral("TRUNCATE TABLE mysql.slow_log"));
    } catch (const db::DbError&) {
        // The bench is ending on a failure already; the private server is stopped after it.
    }
}

std::vector<LoggedRead> ReadLog::take() {
    const db::RecordSet logged = c_.query(
        QStringLiteral("SELECT CONVERT(sql_text USING utf8mb4) AS T, rows_examined AS E, rows_sent AS S, "
                       "TIME_TO_SEC(query_time) AS Q, rows_affected AS W FROM mysql.slow_log"));
    c_.execute(QStringLiteral("TRUNCATE TABLE mysql.slow_log"));
    std::vector<LoggedRead> out;
    for (int r = 0; r < logged.size(); ++r) {
        const QString text = logged.text(r, QStringLiteral("T"));
        if (text.contains(QLatin1String("slow_log"), Qt::CaseInsensitive)) continue;
        out.push_back({text, logged.integer(r, QStringLiteral("E")), logged.integer(r, QStringLiteral("S")),
                       logged.text(r, QStringLiteral("Q")).toDouble(),
                       logged.integer(r, QStringLiteral("W"))});
    }
    return out;
}

int tablesNamed(const QString& sql) {
    static const QRegularExpression named(QStringLiteral("(?<![A-Za-z])(FROM|JOIN|INTO|UPDATE)\\s+`?\\w"),
                                          QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (auto it = named.globalMatch(sql); it.hasNext(); it.next()) ++n;
    return std::max(n, 1);
}

std::vector<LoggedRead> byKind(const std::vector<LoggedRead>& reads) {
    // Text and number literals as '?', and a list of them as one.
    static const QRegularExpression literal(
        QStringLiteral("'(?:[^'\\\\]|\\\\.|'')*'|(?<![\\w.])-?\\d+(?:\\.\\d+)?(?![\\w.])"));
    static const QRegularExpression list(QStringLiteral("\\?(?:\\s*,\\s*\\?)+"));
    std::vector<LoggedRead> out;
    std::map<QString, std::size_t> seen;
    for (const LoggedRead& r : reads) {
        QString kind = r.text.simplified();
        kind.replace(literal, QStringLiteral("?"));
        kind.replace(list, QStringLiteral("?"));
        const auto [it, fresh] = seen.try_emplace(kind, out.size());
        if (fresh) {
            out.push_back(r);
            out.back().text = kind;
            continue;
        }
        LoggedRead& k = out[it->second];
        k.examined += r.examined;
        k.sent += r.sent;
        k.written += r.written;
        k.seconds += r.seconds;
        k.statements += r.statements;
    }
    return out;
}

namespace {

// A statement that groups, deletes, or names one table reads each row of its source at most once
// (a delete's joins to tables held small included), whatever plan the server takes: it may examine
// the whole source for the few rows it gives.
bool readsSourceOnce(const QString& sql) {
    static const QRegularExpression once(
        QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|PARTITION\\s+BY)\\b|^\\s*DELETE\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return tablesNamed(sql) == 1 || once.match(sql).hasMatch();
}

}  // namespace

bool readsHeld(const char* what, const std::vector<LoggedRead>& reads, qint64 source) {
    bool held = true;
    if (reads.empty())
        std::printf("    %s: no read examined %d rows or more\n", what, ReadLog::kLoggedFromExamined);
    for (const LoggedRead& r : reads) {
        const int tables = tablesNamed(r.text);
        const qint64 given = r.sent + r.written;
        const qint64 counted = given + (readsSourceOnce(r.text) ? source : 0);
        const double allowed = kExaminedPerTable * tables * static_cast<double>(counted) +
                               static_cast<double>(kExaminedPerRead * r.statements);
        const bool over = static_cast<double>(r.examined) > allowed;
        held = held && !over;
        std::printf(
            "   %s %s: the server %.0f ms; %lld rows examined for %lld returned or written, %.1f a row (%d "
            "tables named, allowed %.0f%s)\n",
            over ? ">" : " ", what, r.seconds * 1000, static_cast<long long>(r.examined),
            static_cast<long long>(given),
            static_cast<double>(r.examined) / static_cast<double>(std::max<qint64>(given, 1)), tables,
            allowed, r.statements > 1 ? qPrintable(QStringLiteral("; %1 statements").arg(r.statements)) : "");
        if (over || r.statements > 1)
            std::printf("         %s\n", qPrintable(r.text.simplified().left(over ? 300 : 110)));
    }
    return held;
}

}  // namespace vel::bench
