#include "sped/generator/data/staging_tables.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/sql_text.h"

namespace vel::sped {

namespace {

// The tables the emptying may empty, each once (one is listed under two spellings of its name).
QStringList emptiedTables() {
    QStringList tables;
    QSet<QString> seen;
    for (const StagingTable& t : EfdRecordTable::instance().stagingTables()) {
        if (t.keptAcrossRuns || seen.contains(t.name.toLower())) continue;
        seen.insert(t.name.toLower());
        tables << t.name;
    }
    return tables;
}

// One statement of a subquery per table: {table} the table, {n} its place in `tables`.
QString unionOver(const QStringList& tables, const char* subquery) {
    QStringList parts;
    for (int i = 0; i < tables.size(); ++i)
        parts << SqlText(subquery)
                     .set({{"n", QString::number(i)}, {"table", db::quoteIdentifier(tables.at(i))}})
                     .text();
    return parts.join(QStringLiteral(" UNION ALL "));
}

void emptyOnOneSession(db::Connection& sped, const QStringList& tables) {
    // Most tables are empty already (a period fills a few dozen of them): one statement finds those
    // holding rows, and only they get a DELETE. Its reads lock as the DELETE would, inside the same
    // transaction, so a row another session commits meanwhile is emptied or kept just as before.
    db::Transaction tx(sped);
    const db::RecordSet filled =
        sped.query(unionOver(tables, "(SELECT {n} AS T FROM {table} LIMIT 1 FOR UPDATE)"));
    for (int r = 0; r < filled.size(); ++r)
        sped.execute(QStringLiteral("DELETE FROM ") +
                     db::quoteIdentifier(tables.at(filled.text(r, 0).toInt())));
    tx.commit();
}

// A table emptied whole, or the rows of one of its ID_SPED ranges: those above `after` up to
// `upTo` (an existing row), either bound open.
struct EmptyingPart {
    int table;
    qint64 rows;  // at most; to spread the parts evenly over the sessions
    std::optional<qint64> after, upTo;
};

void emptyPart(db::Connection& c, const QString& table, const EmptyingPart& p) {
    QString sql = QStringLiteral("DELETE FROM ") + db::quoteIdentifier(table);
    db::Params params;
    QStringList bounds;
    if (p.after) {
        bounds << QStringLiteral("ID_SPED > ?");
        params.push_back(*p.after);
    }
    if (p.upTo) {
        bounds << QStringLiteral("ID_SPED < ?");
        params.push_back(*p.upTo);
    }
    if (!bounds.isEmpty()) sql += QStringLiteral(" WHERE ") + bounds.join(QStringLiteral(" AND "));
    c.execute(sql, params);
    // The range read stopped on this row and holds its lock, so it is deleted here: the next range
    // begins after it and never waits for this part's commit.
    if (p.upTo)
        c.execute(
            SqlText("DELETE FROM {table} WHERE ID_SPED = ?").set("table", db::quoteIdentifier(table)).text(),
            {*p.upTo});
}

}  // namespace

namespace {

// The tables that fire triggers on DELETE (an installation's own audit, say): the emptying deletes
// their rows, as a truncation would not fire them.
QSet<QString> tablesWithDeleteTriggers(db::Connection& sped) {
    const db::RecordSet rs = sped.query(QStringLiteral(
        "SELECT DISTINCT LOWER(EVENT_OBJECT_TABLE) AS T FROM information_schema.TRIGGERS WHERE "
        "EVENT_OBJECT_SCHEMA = DATABASE() AND EVENT_MANIPULATION = 'DELETE'"));
    QSet<QString> out;
    for (int r = 0; r < rs.size(); ++r) out.insert(rs.text(r, 0));
    return out;
}

// A filled table: its place in the list of emptied tables and the span of its keys.
struct Filled {
    int table;
    qint64 lo, hi;
};

// Deletes the rows of `filled` side by side, a large table in ID_SPED ranges of about `rangeRows`,
// all or nothing; answers false, having emptied every table on `sped` alone, where the server
// refuses further sessions.
bool deleteSideBySide(Run& run, db::Connection& sped, const QStringList& tables,
                      const std::vector<Filled>& filled, qint64 rangeRows) {
    // A large table is cut at existing keys near even steps of its span, all found by one statement.
    std::vector<EmptyingPart> parts;
    std::vector<Filled> large;
    QStringList cutQueries;
    db::Params cutParams;
    for (const Filled& t : filled) {
        const qint64 span = t.hi - t.lo + 1;
        if (span <= rangeRows) {
            parts.push_back({t.table, span, std::nullopt, std::nullopt});
            continue;
        }
        large.push_back(t);
        const qint64 pieces = (span + rangeRows - 1) / rangeRows;
        for (qint64 k = 1; k < pieces; ++k) {
            cutQueries << SqlText("(SELECT {n} AS T, MIN(ID_SPED) AS B FROM {table} WHERE ID_SPED >= ?)")
                              .set({{"n", QString::number(t.table)},
                                    {"table", db::quoteIdentifier(tables.at(t.table))}})
                              .text();
            cutParams.emplace_back(t.lo + k * span / pieces);
        }
    }
    if (!large.empty()) {
        std::map<int, std::set<qint64>> cuts;
        const db::RecordSet found = sped.query(cutQueries.join(QStringLiteral(" UNION ALL ")), cutParams);
        for (int r = 0; r < found.size(); ++r)
            if (!found.isNull(r, 1)) cuts[found.text(r, 0).toInt()].insert(found.text(r, 1).toLongLong());
        for (const Filled& t : large) {
            std::optional<qint64> after;
            qint64 from = t.lo;
            for (qint64 key : cuts[t.table]) {
                parts.push_back({t.table, key - from + 1, after, key});
                after = from = key;
            }
            parts.push_back({t.table, t.hi - from, after, std::nullopt});
        }
    }
    // The largest first, so that the sessions, each taking the next part, end about together.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const EmptyingPart& a, const EmptyingPart& b) { return a.rows > b.rows; });

    auto sessions = run.sessions().borrow(sped, std::min<int>(kEmptyingSessions, parts.size()));
    if (sessions.empty()) {
        emptyOnOneSession(sped, tables);
        return false;
    }
    db::inSideTransactions(
        run.executor(), sessions, static_cast<int>(parts.size()),
        [&](db::Connection& c, int p) { emptyPart(c, tables.at(parts[p].table), parts[p]); });
    return true;
}

// How long a truncation waits for another session that has the table open (a screen reading it in
// a transaction) before the table's rows are deleted instead, which does not wait for readers.
constexpr int kTruncationWaitSeconds = 5;

// Truncates `filled` side by side, the largest first; a table that will not be truncated (the
// server refuses the statement to this user, or another session keeps the table open) has its rows
// deleted. Where the server refuses further sessions, every table is emptied on `sped` alone.
void truncateSideBySide(Run& run, db::Connection& sped, const QStringList& tables,
                        std::vector<Filled> filled) {
    std::stable_sort(filled.begin(), filled.end(),
                     [](const Filled& a, const Filled& b) { return a.hi - a.lo > b.hi - b.lo; });
    auto sessions = run.sessions().borrow(sped, std::min<int>(kEmptyingSessions, filled.size()));
    if (sessions.empty()) {
        emptyOnOneSession(sped, tables);
        return;
    }
    std::vector<char> waitSet(sessions.size(), 0);
    run.executor().onParts(
        static_cast<int>(sessions.size()), static_cast<int>(filled.size()), [&](int s, int p) {
            db::Connection& c = *sessions[static_cast<std::size_t>(s)];
            if (!waitSet[static_cast<std::size_t>(s)]) {
                waitSet[static_cast<std::size_t>(s)] = 1;
                c.execute(SqlText("SET SESSION lock_wait_timeout = {seconds}")
                              .set("seconds", kTruncationWaitSeconds)
                              .text());
            }
            const QString table = db::quoteIdentifier(tables.at(filled[static_cast<std::size_t>(p)].table));
            try {
                c.execute(QStringLiteral("TRUNCATE TABLE ") + table);
            } catch (const db::ConnectionLost&) {
                throw;
            } catch (const db::DbError&) {
                c.execute(QStringLiteral("DELETE FROM ") + table);
            }
        });
}

}  // namespace

void emptyStagingTables(Run& run, db::Connection& sped, qint64 rangeRows) {
    const QStringList tables = emptiedTables();
    if (sped.inTransaction()) {
        emptyOnOneSession(sped, tables);
        return;
    }

    // The tables holding rows, with the span of their keys, read without locks: the rows a side
    // session deletes must not be held by this one, and the generation lock already keeps other
    // workstations from staging meanwhile. The span bounds the rows (the keys only grow) and costs
    // two reads of the key's ends, where a count would read every row.
    const db::RecordSet rs =
        sped.query(unionOver(tables,
                             "(SELECT {n} AS T, MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI FROM {table} "
                             "HAVING MIN(ID_SPED) IS NOT NULL)"));
    if (rs.empty()) return;
    const QSet<QString> triggered = tablesWithDeleteTriggers(sped);
    std::vector<Filled> deleted, truncated;
    for (int r = 0; r < rs.size(); ++r) {
        const Filled t{rs.text(r, 0).toInt(), rs.text(r, 1).toLongLong(), rs.text(r, 2).toLongLong()};
        (triggered.contains(tables.at(t.table).toLower()) ? deleted : truncated).push_back(t);
    }
    // The tables with triggers first, all or nothing, so that one refusing leaves every table as it
    // was; the others only then.
    if (!deleted.empty() && !deleteSideBySide(run, sped, tables, deleted, rangeRows)) return;
    if (!truncated.empty()) truncateSideBySide(run, sped, tables, std::move(truncated));
}

std::optional<QString> sourcesOnStagingServer(const db::Connection& veldrano, const db::Connection& sped) {
    const db::ConnectionSettings &v = veldrano.settings(), &s = sped.settings();
    if (v.server.compare(s.server, Qt::CaseInsensitive) != 0 || v.user != s.user ||
        !db::isPlainIdentifier(v.database))
        return std::nullopt;
    return db::quoteIdentifier(v.database);
}

Check stagingRightsCheck(db::Connection& veldrano, db::Connection& sped) {
    if (sourcesOnStagingServer(veldrano, sped)) return std::nullopt;
    try {
        sped.execute(QStringLiteral("CREATE TEMPORARY TABLE veldrano_direito_temporario (x INT)"));
        sped.execute(QStringLiteral("DROP TEMPORARY TABLE veldrano_direito_temporario"));
        return std::nullopt;
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (const db::DbError&) {
        const db::ConnectionSettings& s = sped.settings();
        return Refusal{
            QStringLiteral(
                "O USUÁRIO %1 NÃO PODE CRIAR TABELAS TEMPORÁRIAS NO BANCO DE DADOS VELDRANO_SPED (%2). "
                "COM O BANCO VELDRANO EM OUTRO SERVIDOR, O BLOCO C LEVA PARA ELAS OS DADOS QUE LÊ: O "
                "ADMINISTRADOR DO SISTEMA DEVE DAR A ESSE USUÁRIO O DIREITO CREATE TEMPORARY TABLES "
                "NESSE BANCO (GRANT CREATE TEMPORARY TABLES ON %3.* TO ...). NADA FOI ALTERADO.")
                .arg(s.user, s.database, db::quoteIdentifier(s.database)),
            QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Critical};
    }
}

QString businessPrefix(const std::optional<QString>& business) {
    return business ? *business + QLatin1Char('.') : QString();
}

void stageOnServer(db::Connection& sped, const QString& statement, const db::Params& params,
                   const QString& emptiedFirst) {
    db::Transaction tx(sped);
    if (!emptiedFirst.isEmpty())
        sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(emptiedFirst));
    sped.execute(statement, params);
    tx.commit();
}

StagedRows::StagedRows(QString table, QStringList columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

QString stagingColumn(const QString& name) {
    QString plain = name;
    plain.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!db::isPlainIdentifier(plain)) throw db::DbError(("not a column name: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

void StagedRows::add(db::Params row) {
    if (row.size() != static_cast<std::size_t>(columns_.size()))
        throw std::logic_error("staged row of " + table_.toStdString() + " has a wrong column count");
    values_.insert(values_.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    ++rows_;
}

void StagedRows::insertInto(db::Connection& sped, int rowsPerStatement) const {
    if (rows_ == 0) return;
    QStringList quoted;
    for (const QString& c : columns_) quoted << stagingColumn(c);
    sped.insertRows(SqlText("INSERT INTO {table} ({columns}) VALUES")
                        .set({{"table", stagingColumn(table_)}, {"columns", quoted.join(QLatin1Char(','))}})
                        .text(),
                    static_cast<int>(columns_.size()), values_, rowsPerStatement);
}

QString comparableKey(const QString& key) {
    qsizetype end = key.size();
    while (end > 0 && key.at(end - 1) == QLatin1Char(' ')) --end;
    const QString decomposed = key.left(end).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

bool StagedKeys::contains(const std::optional<QString>& key) const {
    return key && keys_.contains(comparableKey(*key));
}

void StagedKeys::add(const std::optional<QString>& key) {
    if (key) keys_.insert(comparableKey(*key));
}

bool StagedKeys::addIfNew(const std::optional<QString>& key) {
    if (contains(key)) return false;
    add(key);
    return true;
}

}  // namespace vel::sped
