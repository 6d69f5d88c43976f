// The documents' staged records conformed to what the receiver accepts, and each regular document
// checked complete.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/db/side_sessions.h"
#include "common/decimal.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/part_reads.h"
#include "sped/generator/data/regular_documents.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staged_refusals.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

// Block C's staging tables of the run's database that carry each of `columns` (upper case), by the
// server's catalogue, in the order of their names.
QHash<QString, QStringList> tablesWith(db::Connection& sped, const QStringList& columns) {
    db::Params params(columns.begin(), columns.end());
    const QString names = db::placeholders(params.size());
    params.emplace_back(QStringLiteral("sped\\_fiscal\\_blococ\\_c1%"));
    const db::RecordSet rs = sped.query(
        SqlText("SELECT COLUMN_NAME AS C, TABLE_NAME AS T FROM information_schema.COLUMNS WHERE "
                "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME IN ({names}) AND TABLE_NAME LIKE ? ORDER BY "
                "TABLE_NAME")
            .set("names", names)
            .text(),
        params);
    QHash<QString, QStringList> out;
    for (int r = 0; r < rs.size(); ++r)
        out[rs.text(r, QStringLiteral("C")).toUpper()] << rs.text(r, QStringLiteral("T")).toLower();
    return out;
}

// The rows of `table` that `condition` picks (the table named T), and `change` (with {keys} for
// the list of their keys) that changes them by their keys: side by side, the rows are first found by
// parts of the table's keys, a plain read each, and only those found are changed after.
struct ByKeys {
    QString table, condition, change;
};

// A statement of the conformance that writes, and the groups they go in: each group writes tables
// of its own and reads none that another group writes, so the groups may run side by side. One that
// changes the rows it picks says so, for the rows to be found by parts first.
struct Write {
    QString sql;
    db::Params params;
    std::optional<ByKeys> byKeys = std::nullopt;
};
using WriteGroups = std::vector<std::vector<Write>>;

// The deletion of the rows of `table` that `condition` picks (its columns unqualified).
Write deletionOf(const QString& table, const QString& condition) {
    const QString t = db::quoteIdentifier(table);
    return {
        SqlText("DELETE FROM {table} WHERE {condition}").set({{"table", t}, {"condition", condition}}).text(),
        {},
        ByKeys{table, condition,
               SqlText("DELETE FROM {table} WHERE ID_SPED IN ({keys})").set("table", t).raw()}};
}
// `set` (T's columns) on the rows of `table` that `condition` picks.
Write updateOf(const QString& table, const QString& set, const QString& condition) {
    const SqlText head = SqlText("UPDATE {table} T SET {set} WHERE {which}")
                             .set({{"table", db::quoteIdentifier(table)}, {"set", set}});
    return {
        SqlText(head).set("which", condition).text(),
        {},
        ByKeys{table, condition, SqlText(head).set("which", QStringLiteral("T.ID_SPED IN ({keys})")).raw()}};
}

// The analytic records' Null values as 0, and the freight indicator of a regular document without one
// as 9 ("no freight").
Write neutralAnalyticValues() {
    QStringList set, blank;
    for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC", "VL_IPI"}) {
        set << SqlText("T.{c} = COALESCE(T.{c}, 0)").set("c", QLatin1String(c)).text();
        blank << SqlText("T.{c} IS NULL").set("c", QLatin1String(c)).text();
    }
    return updateOf(QStringLiteral("sped_fiscal_blococ_c190"), set.join(QStringLiteral(", ")),
                    blank.join(QStringLiteral(" OR ")));
}
Write neutralFreight() {
    return updateOf(QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("T.IND_FRT = '9'"),
                    QStringLiteral("(T.IND_FRT IS NULL OR T.IND_FRT = '') AND NOT (") + withdrawn("T") +
                        QLatin1Char(')'));
}

// What the conformance deletes and fills: first the records of the withdrawn documents, a table to a
// group; then the records below no staged parent, the analytic records' Null values and the freight
// indicators, each picking rows that none of the others changes. Beside them from the start, the
// observations' texts missing: their table holds no document's or parent's key, and nothing else of
// the conformance reads or writes it.
struct Conformance {
    WriteGroups belowWithdrawn;
    std::vector<Write> rest;
    std::vector<Write> beside;
};

// The conformance's statements. The records below a withdrawn document follow it out, and the
// records below an item, an analytic record or an observation follow their parent; the deletions of
// the latter must see those of the former.
Conformance conformance(db::Connection& sped) {
    const QString c100 = QStringLiteral("sped_fiscal_blococ_c100");
    // Each parent is named with its index on the key: the parent just filled, the server's
    // statistics may still count it empty, and it would then read the whole parent for every record
    // it looks up (seen: seven seconds for a few dozen records below the items of a large period).
    struct Below {
        QString key, parent, index;
    };
    const Below below[] = {{"ID_C170", "sped_fiscal_blococ_c170", "ix_id_c170"},
                           {"ID_C190", "sped_fiscal_blococ_c190", "ix_id_c190"},
                           {"ID_C195", "sped_fiscal_blococ_c195", "ix_id_c195"}};
    QStringList keys{QStringLiteral("NR_0SPF")};
    for (const Below& b : below) keys << b.key;
    const QHash<QString, QStringList> tables = tablesWith(sped, keys);
    Conformance out;
    // The withdrawn documents' keys, read once: each table then finds their rows through its index by
    // document, and a period without such a document deletes nothing. The index is named, and the
    // server told to look each key up in it to count the rows, rather than take a table just filled
    // for one of a few keys (so that the list would read the whole index). The keys themselves are
    // read in one pass over the documents: through the index by key, which the server takes for the
    // condition on the key, it would look every document up again for its situation.
    const db::RecordSet withdrawnKeys = sped.query(
        SqlText("SELECT DISTINCT D.NR_0SPF AS K FROM {c100} D FORCE INDEX (PRIMARY) WHERE D.NR_0SPF IS NOT "
                "NULL AND {withdrawn} ORDER BY K")
            .set({{"c100", c100}, {"withdrawn", kWithdrawn}})
            .text());
    constexpr int kKeysPerStatement = 1000;
    std::vector<db::Params> chunks;
    for (int from = 0; from < withdrawnKeys.size(); from += kKeysPerStatement) {
        db::Params& documents = chunks.emplace_back();
        for (int r = from; r < std::min(withdrawnKeys.size(), from + kKeysPerStatement); ++r)
            documents.emplace_back(withdrawnKeys.integer(r, QStringLiteral("K")));
    }
    for (const QString& t : tables.value(QStringLiteral("NR_0SPF"))) {
        if (t == c100 || chunks.empty()) continue;
        std::vector<Write>& table = out.belowWithdrawn.emplace_back();
        for (const db::Params& documents : chunks)
            table.push_back(
                {SqlText("SET STATEMENT eq_range_index_dive_limit = 0 FOR DELETE T FROM {table} T "
                         "FORCE INDEX (ix_nr_0spf) WHERE T.NR_0SPF IN ({keys})")
                     .set({{"table", db::quoteIdentifier(t)}, {"keys", db::placeholders(documents.size())}})
                     .text(),
                 documents});
    }
    for (const Below& b : below)
        for (const QString& t : tables.value(b.key))
            if (t != b.parent)
                out.rest.push_back(deletionOf(
                    t, SqlText("{key} IS NOT NULL AND {key} NOT IN (SELECT {key} FROM {parent} FORCE INDEX "
                               "({index}) WHERE {key} IS NOT NULL)")
                           .set({{"key", b.key}, {"parent", b.parent}, {"index", b.index}})
                           .text()));
    out.rest.push_back(neutralAnalyticValues());
    out.rest.push_back(neutralFreight());
    out.beside.push_back(deletionOf(QStringLiteral("sped_fiscal_bloco0_0460"),
                                    QStringLiteral("TXT IS NULL OR TRIM(TXT) = ''")));
    return out;
}

// The withdrawn documents' records, then the rest found by parts and changed by their keys, on the
// conformance's `sessions` (see conformRecords()).
void conformOnSessions(Run& run, db::Connection& sped, std::vector<std::unique_ptr<db::Connection>>& sessions,
                       const Conformance& c) {
    if (!c.belowWithdrawn.empty())
        db::inSideTransactions(run.executor(), sessions, static_cast<int>(c.belowWithdrawn.size()),
                               [&](db::Connection& s, int p) {
                                   for (const Write& w : c.belowWithdrawn[static_cast<std::size_t>(p)])
                                       s.execute(w.sql, w.params);
                               });
    // The rows to change are found by parts of their tables' keys, plain reads side by side, and only
    // those found are changed after, by key: a statement that changes what it finds reads every row
    // of its table on one session, locking each as it goes (the records below no parent each looked
    // up in the parent's index), while the rows it changes are few or none. Nothing the conformance
    // changes here alters what another of its changes picks: none deletes a parent, changes a key or
    // fills what another looks for.
    struct Part {
        const ByKeys* of;
        qint64 from, to;
    };
    std::vector<Part> reads;
    for (const Write& w : c.rest) {
        const std::optional<PartReader::Span> span = PartReader::spanOf(sped, w.byKeys->table);
        if (!span) continue;
        // Keys given after their items' leave most of the span unused: a table has at most two parts
        // a session, so that a sparse one is not read in many small statements.
        const qint64 width = std::max(PartReader::kRowsPerRead,
                                      (span->keys() + 2 * kConformSessions - 1) / (2 * kConformSessions));
        for (qint64 from = span->lo; from <= span->hi; from += width)
            reads.push_back({&*w.byKeys, from, std::min(span->hi, from + width - 1)});
    }
    std::mutex foundMutex;
    std::map<const ByKeys*, std::vector<qint64>> found;
    run.executor().onParts(
        static_cast<int>(sessions.size()), static_cast<int>(reads.size()), [&](int s, int p) {
            const Part& part = reads[static_cast<std::size_t>(p)];
            // A record below no parent is looked up in its parent's index, as the statement that deletes
            // them does: the parent just filled, the server's statistics may still count it empty, and
            // it would then copy every key of the parent for each part to look them up.
            const db::RecordSet rs = sessions[static_cast<std::size_t>(s)]->query(
                SqlText("SET STATEMENT optimizer_switch = 'materialization=off' FOR SELECT T.ID_SPED "
                        "FROM {table} T WHERE T.ID_SPED BETWEEN ? AND ? AND ({condition})")
                    .set({{"table", db::quoteIdentifier(part.of->table)}, {"condition", part.of->condition}})
                    .text(),
                {part.from, part.to});
            if (rs.empty()) return;
            const std::lock_guard<std::mutex> lock(foundMutex);
            std::vector<qint64>& keys = found[part.of];
            for (int r = 0; r < rs.size(); ++r) keys.push_back(rs.integer(r, QStringLiteral("ID_SPED")));
        });
    // The rows found, changed by their keys a thousand at a time, each table's on one session: the
    // server may read the whole table for one list (it makes a list of a thousand values a join with
    // a table of them, and deletes a large share of a table by reading all of it, whatever index it
    // is told), and a statement that read rows of its table beyond its keys would wait for another's
    // locks until the end of them all. The server counts each key as one row of the primary key, not
    // by looking it up: the table just filled, its statistics may hold it too small to be worth an
    // index for a list of keys.
    constexpr std::size_t kKeysPerStatement = 1000;
    WriteGroups changes;
    for (const auto& [of, keys] : found) {
        std::vector<Write>& table = changes.emplace_back();
        for (std::size_t from = 0; from < keys.size(); from += kKeysPerStatement) {
            const db::Params chunk(
                keys.begin() + static_cast<std::ptrdiff_t>(from),
                keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), from + kKeysPerStatement)));
            table.push_back({QStringLiteral("SET STATEMENT eq_range_index_dive_limit = 0 FOR ") +
                                 SqlText(of->change).set("keys", db::placeholders(chunk.size())).text(),
                             chunk});
        }
    }
    db::inSideTransactions(run.executor(), sessions, static_cast<int>(changes.size()),
                           [&](db::Connection& s, int p) {
                               for (const Write& w : changes[static_cast<std::size_t>(p)])
                                   s.execute(w.sql, w.params);
                           });
}

// Removes what the receiver does not accept from the staged records: the records of withdrawn
// documents and those below no staged parent, the Null values of the analytic records, the freight
// indicator missing, the observations' texts missing. The groups go side by side on sessions of their
// own where the server gives them, the withdrawn documents' first, then the rows the others change
// found by parts, then those rows changed, each set all or nothing (a failure between them leaves the
// staging unprepared, as any failure of the run does); inside a transaction, or when the server
// refuses the sessions, on `sped` one after another, all or nothing.
void conformRecords(Run& run, db::Connection& sped) {
    std::vector<std::unique_ptr<db::Connection>> sessions, beside;
    if (!sped.inTransaction()) sessions = run.sessions().borrow(sped, kConformSessions);
    Conformance c = conformance(sped);
    if (sessions.empty()) {
        db::Transaction tx(sped);
        for (const std::vector<Write>& g : c.belowWithdrawn)
            for (const Write& w : g) sped.execute(w.sql, w.params);
        for (const Write& w : c.rest) sped.execute(w.sql, w.params);
        for (const Write& w : c.beside) sped.execute(w.sql, w.params);
        tx.commit();
        return;
    }
    // The changes beside the rest, each one statement on a session of its own, committed once done:
    // the observations' texts of a large period are most of the rows the conformance changes, and
    // found and changed after the rest by lists of keys on one session (their table's changes may
    // not be spread), they were its longest part. Without their sessions, they go with the rest.
    if (!c.beside.empty()) beside = run.sessions().borrow(sped, static_cast<int>(c.beside.size()));
    if (beside.empty()) c.rest.insert(c.rest.end(), c.beside.begin(), c.beside.end());
    Task besideDone;
    if (!beside.empty())
        besideDone = run.executor().start([&] {
            db::inSideTransactions(run.executor(), beside, static_cast<int>(c.beside.size()),
                                   [&](db::Connection& s, int p) {
                                       const Write& w = c.beside[static_cast<std::size_t>(p)];
                                       s.execute(w.sql, w.params);
                                   });
        });
    whileRunning(besideDone, [&] { conformOnSessions(run, sped, sessions, c); });
}

// The printed columns of C197 (an all-Null row of a document without adjustments prints nothing).
const char* const kAdjustmentColumns[] = {"COD_AJ",    "DESCR_COMPL_AJ", "COD_ITEM",  "VL_BC_ICMS",
                                          "ALIQ_ICMS", "VL_ICMS",        "VL_OUTROS", "IND_BENEFICIO"};
// The observation staged for a regular document's adjustments that the books keep without one (a
// C197 is written under its C195 only), and the text of its 0460.
const QString kAdjustmentObservation = QStringLiteral("AJ");
const QString kAdjustmentObservationText =
    QStringLiteral("AJUSTES DE ICMS DO DOCUMENTO FISCAL (REGISTRO C197)");

// A regular document's adjustments that have no observation to be written under get one: a C195
// of their own, whose 0460 says it stands for the document's adjustments.
void observeAdjustments(Run& run, db::Connection& sped) {
    QStringList carries;
    for (const char* c : kAdjustmentColumns)
        carries << SqlText("(J.{c} IS NOT NULL AND TRIM(J.{c}) <> '')").set("c", QLatin1String(c)).text();
    const QString orphan =
        QStringLiteral("(") + carries.join(QStringLiteral(" OR ")) +
        QStringLiteral(
            ") AND NOT EXISTS (SELECT 1 FROM sped_fiscal_blococ_c195 O FORCE INDEX (ix_id_c195) WHERE "
            "O.ID_C195 = J.ID_C195 AND ((O.COD_OBS IS NOT NULL AND TRIM(O.COD_OBS) <> '') OR "
            "(O.TXT_COMPL IS NOT NULL AND TRIM(O.TXT_COMPL) <> '')))");
    // The documents of such adjustments with their least NR_0SPF, in their numbers' order. The
    // adjustments are read by parts of their keys beside the staging connection, each part grouped by
    // the server: in one statement the join read the period's adjustments on one session, at the
    // check's turn, on the run's last path. Each adjustment looks its document and observation up in
    // their indexes, named: both tables just filled, the server's statistics may still count them
    // empty and read them whole for every adjustment; and the observations are not copied whole for
    // each part to be looked up in.
    const QString adjustments = QStringLiteral("sped_fiscal_blococ_c197");
    using Firsts = std::vector<std::pair<qint64, qint64>>;
    std::map<qint64, qint64> documents;
    if (const std::optional<PartReader::Span> span = PartReader::spanOf(sped, adjustments)) {
        const std::vector<Firsts> parts =
            PartReader::beside(run, sped, span->keys(), kGenerationSessions)
                .readPartsBeside<Firsts>(
                    adjustments,
                    SqlText("SET STATEMENT optimizer_switch = 'materialization=off' FOR SELECT "
                            "D.NR_FISCAL AS N, MIN(D.NR_0SPF) AS K FROM {adjustments} J STRAIGHT_JOIN "
                            "sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_fiscal) ON D.NR_FISCAL = "
                            "J.NR_FISCAL WHERE J.ID_SPED BETWEEN ? AND ? AND D.NR_0SPF IS NOT NULL "
                            "AND NOT ({withdrawn}) AND {orphan} GROUP BY D.NR_FISCAL")
                        .set({{"adjustments", adjustments}, {"withdrawn", kWithdrawn}, {"orphan", orphan}})
                        .text(),
                    [](const db::RecordSet& rs) {
                        Firsts out;
                        for (int r = 0; r < rs.size(); ++r)
                            out.emplace_back(rs.integer(r, QStringLiteral("N")),
                                             rs.integer(r, QStringLiteral("K")));
                        return out;
                    });
        for (const Firsts& part : parts)
            for (const auto& [number, key] : part)
                if (const auto [it, added] = documents.emplace(number, key); !added)
                    it->second = std::min(it->second, key);
    }
    if (documents.empty()) return;
    // A code the books' observations do not use.
    const db::RecordSet used =
        sped.query(QStringLiteral("SELECT COD_OBS FROM sped_fiscal_bloco0_0460 WHERE COD_OBS LIKE 'AJ%'"));
    QSet<QString> taken;
    for (int r = 0; r < used.size(); ++r) taken.insert(used.text(r, 0).trimmed().toUpper());
    QString code = kAdjustmentObservation;
    for (int n = 1; taken.contains(code); ++n) code = kAdjustmentObservation + QString::number(n);
    const qint64 first = sped.query(QStringLiteral("SELECT COALESCE(MAX(ID_C195), 0) + 1 AS K FROM "
                                                   "sped_fiscal_blococ_c195"))
                             .integer(0, QStringLiteral("K"));
    StagedRows observations(QStringLiteral("sped_fiscal_blococ_c195"),
                            {"REG", "COD_OBS", "NR_FISCAL", "NR_0SPF", "ID_C195"});
    qint64 next = first;
    for (const auto& [number, key] : documents) observations.add({"C195", code, number, key, next++});
    StagedRows text(QStringLiteral("sped_fiscal_bloco0_0460"), {"REG", "COD_OBS", "TXT"});
    text.add({"0460", code, kAdjustmentObservationText});
    db::Transaction tx(sped);
    observations.insertInto(sped);
    text.insertInto(sped);
    sped.execute(
        QStringLiteral("UPDATE sped_fiscal_blococ_c197 J JOIN sped_fiscal_blococ_c195 N ON N.NR_FISCAL = "
                       "J.NR_FISCAL AND N.COD_OBS = ? AND N.ID_C195 >= ? SET J.ID_C195 = N.ID_C195 WHERE ") +
            orphan,
        {code, first});
    tx.commit();
}

// Every observation code a staged record refers to has its 0460 (a 0460 without text is not written,
// and conformRecords() has deleted those): the first that has none, in the file's order of records,
// refuses the run.
Check observations(Run& run, db::Connection& sped) {
    observeAdjustments(run, sped);
    const db::RecordSet tables = sped.query(QStringLiteral(
        "SELECT LOWER(TABLE_NAME) AS T, SUM(COLUMN_NAME = 'NR_FISCAL') AS DOC FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND COLUMN_NAME IN ('COD_OBS', "
        "'NR_FISCAL') AND TABLE_NAME LIKE 'sped\\_fiscal\\_%' GROUP BY LOWER(TABLE_NAME) HAVING "
        "SUM(COLUMN_NAME = 'COD_OBS') > 0"));
    QHash<QString, bool> byDocument;
    for (int r = 0; r < tables.size(); ++r)
        byDocument.insert(tables.text(r, QStringLiteral("T")), tables.integer(r, QStringLiteral("DOC")) > 0);
    for (const EfdRecord& record : EfdRecordTable::instance().records()) {
        const QString table = record.stagingTable.toLower();
        if (record.code == QLatin1String("0460") || !byDocument.contains(table)) continue;
        const bool document = byDocument.value(table);
        const db::RecordSet dangling = sped.query(
            SqlText(
                "SELECT {document}O.COD_OBS FROM {table} O WHERE O.COD_OBS IS NOT NULL AND TRIM(O.COD_OBS) "
                "<> "
                "'' AND O.COD_OBS NOT IN (SELECT COD_OBS FROM sped_fiscal_bloco0_0460 WHERE COD_OBS IS NOT "
                "NULL) ORDER BY {document}O.ID_SPED LIMIT 1")
                .set({{"document", document ? QStringLiteral("O.NR_FISCAL, ") : QString()},
                      {"table", db::quoteIdentifier(table)}})
                .text());
        if (dangling.empty()) continue;
        const QString what = QStringLiteral("A OBSERVAÇÃO %1 (REGISTRO %2) SEM O SEU TEXTO (REGISTRO 0460)")
                                 .arg(dangling.text(0, QStringLiteral("COD_OBS")), record.code);
        const QString rule = referenceRule(record.code, QStringLiteral("COD_OBS"), QStringLiteral("0460"));
        if (document)
            return documentRefusal(dangling.text(0, QStringLiteral("NR_FISCAL")),
                                   QStringLiteral("TEM ") + what, rule);
        return validationRefusal(QStringLiteral("HÁ ") + what, rule);
    }
    return std::nullopt;
}

// The regular documents, each complete.

// An amount as the file writes it: every amount the check compares has two places.
Decimal amount(const db::RecordSet& rs, int r, const char* column) {
    return Decimal::fromFieldOrZero(rs.field(r, QString::fromLatin1(column)))
        .rounded(2, Rounding::HalfAwayFromZero);
}

bool empty(const db::RecordSet& rs, int r, const char* column) {
    const Field& f = rs.field(r, QString::fromLatin1(column));
    return !f || f->trimmed().isEmpty();
}

QString analyticKey(const db::RecordSet& rs, int r) {
    const std::optional<Decimal> rate = Decimal::fromField(rs.field(r, QStringLiteral("ALIQ_ICMS")));
    return rs.text(r, QStringLiteral("CST_ICMS")) + QLatin1Char('/') + rs.text(r, QStringLiteral("CFOP")) +
           QLatin1Char('/') + rate.value_or(Decimal()).toString(2);
}

// The regular documents of `range` (a condition on the C100 rows D), in the order of their numbers,
// with their items and analytic rows.
Check documentRange(db::Connection& sped, const QString& range, const db::Params& bounds,
                    QStringList* warnings) {
    const QString regular = QStringLiteral(" FROM sped_fiscal_blococ_c100 D WHERE NOT (") + kWithdrawn +
                            QStringLiteral(") AND ") + range;
    const db::RecordSet docs = sped.query(
        QStringLiteral("SELECT D.*") + regular + QStringLiteral(" ORDER BY D.NR_FISCAL, D.ID_SPED"), bounds);
    if (docs.empty()) return std::nullopt;
    const db::RecordSet items = sped.query(
        QStringLiteral(
            "SELECT NR_0SPF, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, IND_MOV, CST_ICMS, CFOP, "
            "ALIQ_ICMS, VL_BC_ICMS, VL_ICMS FROM sped_fiscal_blococ_c170 WHERE IDpRnf IS NOT NULL AND "
            "NR_0SPF IN (SELECT D.NR_0SPF") +
            regular + QStringLiteral(") ORDER BY NR_0SPF, ID_SPED"),
        bounds);
    const db::RecordSet analytic = sped.query(
        QStringLiteral(
            "SELECT NR_0SPF, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, "
            "VL_ICMS_ST, VL_IPI FROM sped_fiscal_blococ_c190 WHERE NR_0SPF IN (SELECT D.NR_0SPF") +
            regular + QStringLiteral(") ORDER BY NR_0SPF, ID_SPED"),
        bounds);
    QHash<qint64, std::vector<int>> itemsOf, analyticOf;
    for (int r = 0; r < items.size(); ++r)
        if (const Field& k = items.field(r, QStringLiteral("NR_0SPF"))) itemsOf[k->toLongLong()].push_back(r);
    for (int r = 0; r < analytic.size(); ++r)
        if (const Field& k = analytic.field(r, QStringLiteral("NR_0SPF")))
            analyticOf[k->toLongLong()].push_back(r);

    for (int d = 0; d < docs.size(); ++d) {
        const QString name = docs.text(d, QStringLiteral("NR_FISCAL"));
        auto lacks = [&](const char* record, const char* field) {
            return documentRefusal(
                name,
                QStringLiteral("NÃO TEM %1 NO REGISTRO %2").arg(QLatin1String(field), QLatin1String(record)),
                mandatoryRule(QLatin1String(record), QLatin1String(field)));
        };
        const bool consumer = docs.text(d, QStringLiteral("COD_MOD")).toInt() == 65;
        for (const char* f : kDocumentFields)
            if (empty(docs, d, f) && !(consumer && QLatin1String(f) == QLatin1String("COD_PART")))
                return lacks("C100", f);
        // An entry's date of entry is mandatory; an exit's only where the books keep it.
        if (docs.text(d, QStringLiteral("IND_OPER")) == QLatin1String("0") && empty(docs, d, "DT_E_S"))
            return lacks("C100", "DT_E_S");
        const qint64 key = docs.integer(d, QStringLiteral("NR_0SPF"));
        const std::vector<int> its = itemsOf.value(key), ans = analyticOf.value(key);
        std::map<QString, std::pair<Decimal, Decimal>> byItemKey;
        Decimal merchandise;
        for (int i : its) {
            for (const char* f : kItemFields)
                if (empty(items, i, f)) return lacks("C170", f);
            merchandise += amount(items, i, "VL_ITEM");
            auto& sums = byItemKey[analyticKey(items, i)];
            sums.first += amount(items, i, "VL_BC_ICMS");
            sums.second += amount(items, i, "VL_ICMS");
        }
        if (ans.empty())
            return documentRefusal(
                name, QStringLiteral("NÃO TEM REGISTRO ANALÍTICO (C190)"),
                QStringLiteral("REGISTRO C190: OBRIGATÓRIO (1:N) EM CADA DOCUMENTO C100 QUE NÃO "
                               "SEJA CANCELADO, DENEGADO OU INUTILIZADO"));
        for (int a : ans)
            for (const char* f : kAnalyticFields)
                if (empty(analytic, a, f)) return lacks("C190", f);
        auto differ = [&](const QString& what, const Decimal& found, const Decimal& expected,
                          const QString& rule) {
            return documentRefusal(name,
                                   QStringLiteral("TEM %1 %2, MAS DEVERIA SER %3")
                                       .arg(what, found.toBrazilian(2), expected.toBrazilian(2)),
                                   rule);
        };
        if (!its.empty() && merchandise != amount(docs, d, "VL_MERC"))
            return differ(
                QStringLiteral("VL_MERC"), amount(docs, d, "VL_MERC"), merchandise,
                QStringLiteral("REGISTRO C100, CAMPO VL_MERC: A SOMA DO VL_ITEM DOS SEUS REGISTROS C170"));
        for (const auto& [own, total] : kTotals) {
            Decimal sum;
            for (int a : ans) sum += amount(analytic, a, own);
            if (sum != amount(docs, d, total))
                return differ(QLatin1String(total), amount(docs, d, total), sum,
                              QStringLiteral("REGISTRO C100, CAMPO %1: A SOMA DO %2 DOS SEUS REGISTROS C190")
                                  .arg(QLatin1String(total), QLatin1String(own)));
        }
        std::map<QString, int> analyticByKey;
        for (int a : ans) analyticByKey[analyticKey(analytic, a)] = a;
        for (const auto& [k, sums] : byItemKey) {
            const auto it = analyticByKey.find(k);
            const QString rule = QStringLiteral(
                "REGISTRO C190: UM REGISTRO POR COMBINAÇÃO DE CST_ICMS, CFOP E ALIQ_ICMS DOS ITENS (C170) DO "
                "DOCUMENTO, COM A SOMA DE SUAS BASES E DO SEU ICMS");
            if (it == analyticByKey.end())
                return documentRefusal(
                    name, QStringLiteral("TEM ITENS DE CST/CFOP/ALÍQUOTA %1 SEM O SEU REGISTRO C190").arg(k),
                    rule);
            if (amount(analytic, it->second, "VL_BC_ICMS") != sums.first ||
                amount(analytic, it->second, "VL_ICMS") != sums.second)
                return documentRefusal(
                    name,
                    QStringLiteral(
                        "TEM O REGISTRO C190 %1 COM VL_BC_ICMS %2 E VL_ICMS %3, MAS OS SEUS ITENS SOMAM %4 "
                        "E %5")
                        .arg(k, amount(analytic, it->second, "VL_BC_ICMS").toBrazilian(2),
                             amount(analytic, it->second, "VL_ICMS").toBrazilian(2),
                             sums.first.toBrazilian(2), sums.second.toBrazilian(2)),
                    rule);
        }
        // VL_DOC against its components is no published validation (a real NF-e's total may carry
        // amounts the formula does not name): a difference is listed, and the file is written.
        if (!empty(docs, d, "VL_MERC") && warnings) {
            Decimal components;
            for (const auto& [sign, column] : kComponents) components += sign * amount(docs, d, column);
            if (components != amount(docs, d, "VL_DOC"))
                *warnings << QStringLiteral("DOCUMENTO FISCAL %1: VL_DOC %2, A SOMA DOS SEUS COMPONENTES %3")
                                 .arg(name, amount(docs, d, "VL_DOC").toBrazilian(2),
                                      components.toBrazilian(2));
        }
    }
    return std::nullopt;
}

// Only the documents the server names are read, a range at a time, so that a large period's items
// never stand in memory all at once.
Check documents(db::Connection& sped, const std::vector<qint64>& ids, QStringList* warnings) {
    constexpr int kDocumentsPerRead = 1000;
    const int count = static_cast<int>(ids.size());
    for (int from = 0; from < count; from += kDocumentsPerRead) {
        db::Params keys;
        for (int r = from; r < std::min(count, from + kDocumentsPerRead); ++r) keys.emplace_back(ids[r]);
        if (Check c = documentRange(
                sped, SqlText("D.ID_SPED IN ({keys})").set("keys", db::placeholders(keys.size())).text(),
                keys, warnings))
            return c;
    }
    return std::nullopt;
}

}  // namespace

Check conformStagedDocuments(Run& run, db::Connection& sped, int documentsPerRange, QStringList* warnings) {
    SuspectSearch suspects(run, sped, documentsPerRange);
    return conformStagedDocuments(run, sped, suspects, warnings);
}

Check conformStagedDocuments(Run& run, db::Connection& sped, SuspectSearch& suspects, QStringList* warnings) {
    conformRecords(run, sped);
    if (Check refused = observations(run, sped)) return refused;
    return documents(sped, suspects.ids(), warnings);
}

}  // namespace vel::sped
