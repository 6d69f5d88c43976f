#include "sped/generator/data/staged_content.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/db/key_slices.h"
#include "common/db/side_sessions.h"
#include "common/decimal.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/part_reads.h"
#include "sped/generator/data/regular_documents.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staging_sources.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

Refusal documentRefusal(const QString& document, const QString& what, const QString& rule) {
    return validationRefusal(QStringLiteral("O DOCUMENTO FISCAL %1 %2").arg(document, what), rule);
}

QString referenceRule(const QString& record, const QString& field, const QString& target) {
    return QStringLiteral("REGISTRO %1, CAMPO %2: O CÓDIGO DEVE EXISTIR NO REGISTRO %3")
        .arg(record, field, target);
}

// Block C's staging tables of the run's database that carry each of `columns` (upper case), by the
// server's catalogue, in the order of their names.
QHash<QString, QStringList> tablesWith(db::Connection& sped, const QStringList& columns) {
    db::Params params(columns.begin(), columns.end());
    const QString names = db::placeholders(params.size());
    params.emplace_back(QStringLiteral("sped\\_fiscal\\_blococ\\_c1%"));
    const db::RecordSet rs = sped.query(
        QStringLiteral("SELECT COLUMN_NAME AS C, TABLE_NAME AS T FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME IN (%1) AND TABLE_NAME LIKE ? ORDER BY "
                       "TABLE_NAME")
            .arg(names),
        params);
    QHash<QString, QStringList> out;
    for (int r = 0; r < rs.size(); ++r)
        out[rs.text(r, QStringLiteral("C")).toUpper()] << rs.text(r, QStringLiteral("T")).toLower();
    return out;
}

// The rows of `table` that `condition` picks (the table named T), and `change` (with %1 for the
// list of their keys) that changes them by their keys: side by side, the rows are first found by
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
    return {QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, condition),
            {},
            ByKeys{table, condition,
                   QStringLiteral("DELETE FROM %1 WHERE ID_SPED IN (%2)").arg(t, QStringLiteral("%1"))}};
}
// `set` (T's columns) on the rows of `table` that `condition` picks.
Write updateOf(const QString& table, const QString& set, const QString& condition) {
    const QString head = QStringLiteral("UPDATE %1 T SET %2 WHERE ").arg(db::quoteIdentifier(table), set);
    return {head + condition, {}, ByKeys{table, condition, head + QStringLiteral("T.ID_SPED IN (%1)")}};
}

// The analytic records' Null values as 0, and the freight indicator of a regular document without one
// as 9 ("no freight").
Write neutralAnalyticValues() {
    QStringList set, blank;
    for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC", "VL_IPI"}) {
        set << QStringLiteral("T.%1 = COALESCE(T.%1, 0)").arg(QLatin1String(c));
        blank << QStringLiteral("T.%1 IS NULL").arg(QLatin1String(c));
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
        QStringLiteral(
            "SELECT DISTINCT D.NR_0SPF AS K FROM %1 D FORCE INDEX (PRIMARY) WHERE D.NR_0SPF IS NOT NULL AND ")
            .arg(c100) +
        kWithdrawn + QStringLiteral(" ORDER BY K"));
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
                {QStringLiteral("SET STATEMENT eq_range_index_dive_limit = 0 FOR DELETE T FROM %1 T "
                                "FORCE INDEX (ix_nr_0spf) WHERE T.NR_0SPF IN (%2)")
                     .arg(db::quoteIdentifier(t), db::placeholders(documents.size())),
                 documents});
    }
    for (const Below& b : below)
        for (const QString& t : tables.value(b.key))
            if (t != b.parent)
                out.rest.push_back(deletionOf(
                    t,
                    QStringLiteral("%1 IS NOT NULL AND %1 NOT IN (SELECT %1 FROM %2 FORCE INDEX (%3) WHERE "
                                   "%1 IS NOT NULL)")
                        .arg(b.key, b.parent, b.index)));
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
                QStringLiteral("SET STATEMENT optimizer_switch = 'materialization=off' FOR SELECT T.ID_SPED "
                               "FROM %1 T WHERE T.ID_SPED BETWEEN ? AND ? AND (%2)")
                    .arg(db::quoteIdentifier(part.of->table), part.of->condition),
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
                                 of->change.arg(db::placeholders(chunk.size())),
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
        carries << QStringLiteral("(J.%1 IS NOT NULL AND TRIM(J.%1) <> '')").arg(QLatin1String(c));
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
                    QStringLiteral("SET STATEMENT optimizer_switch = 'materialization=off' FOR SELECT "
                                   "D.NR_FISCAL AS N, MIN(D.NR_0SPF) AS K FROM %1 J STRAIGHT_JOIN "
                                   "sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_fiscal) ON D.NR_FISCAL = "
                                   "J.NR_FISCAL WHERE J.ID_SPED BETWEEN ? AND ? AND D.NR_0SPF IS NOT NULL "
                                   "AND NOT (")
                            .arg(adjustments) +
                        kWithdrawn + QStringLiteral(") AND ") + orphan +
                        QStringLiteral(" GROUP BY D.NR_FISCAL"),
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
            QStringLiteral(
                "SELECT %1O.COD_OBS FROM %2 O WHERE O.COD_OBS IS NOT NULL AND TRIM(O.COD_OBS) <> '' AND "
                "O.COD_OBS NOT IN (SELECT COD_OBS FROM sped_fiscal_bloco0_0460 WHERE COD_OBS IS NOT NULL) "
                "ORDER BY %3O.ID_SPED LIMIT 1")
                .arg(document ? QStringLiteral("O.NR_FISCAL, ") : QString(), db::quoteIdentifier(table),
                     document ? QStringLiteral("O.NR_FISCAL, ") : QString()));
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

// The stock's items and participants with their registers.
Check stock(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    const QString k200 = db::quoteIdentifier(stockStagingTable(in));
    sped.execute(QStringLiteral("DELETE FROM %1 WHERE COD_ITEM IS NULL OR TRIM(COD_ITEM) = ''").arg(k200));
    // Items of the stock that no document of the period staged.
    const db::RecordSet missing = sped.query(
        QStringLiteral(
            "SELECT DISTINCT K.COD_ITEM FROM %1 K WHERE K.COD_ITEM NOT IN "
            "(SELECT COD_ITEM FROM sped_fiscal_bloco0_0200 WHERE COD_ITEM IS NOT NULL) ORDER BY K.COD_ITEM")
            .arg(k200));
    if (!missing.empty()) {
        db::Params codes;
        for (int r = 0; r < missing.size(); ++r) codes.push_back(missing.text(r, 0));
        // The codes in their order, a slice at a time: the stock may name more than one statement binds.
        const db::RecordSet products = db::readInSlices(codes, [&](const db::Params& slice) {
            return veldrano.query(
                QStringLiteral(
                    "SELECT P.CODPROD, P.CODIGO, P.NOME_PRODUTO, P.NCM, U.uTRIB, U.NOME_uTRIBUTARIA, T.TITEN "
                    "FROM SIS_PRODUTO P LEFT JOIN fiscalztr_unidade_tributaria U ON U.IduTrib = P.IDuTRIB "
                    "LEFT JOIN fiscalztr_sped_tipoitem T ON T.IdTITEN = P.IdTITEN WHERE P.CODIGO IN (%1) "
                    "ORDER BY P.CODIGO, P.CODPROD")
                    .arg(db::placeholders(slice.size())),
                slice);
        });
        const db::RecordSet units =
            sped.query(QStringLiteral("SELECT UNID FROM sped_fiscal_bloco0_0190 WHERE UNID IS NOT NULL"));
        StagedKeys stagedUnits, stagedItems;
        for (int r = 0; r < units.size(); ++r) stagedUnits.add(units.text(r, 0));
        StagedRows items(QStringLiteral("sped_fiscal_bloco0_0200"),
                         {"REG", "CODPROD", "COD_ITEM", "DESCR_ITEM", "UNID_INV", "TIPO_ITEM", "COD_NCM"});
        StagedRows newUnits(QStringLiteral("sped_fiscal_bloco0_0190"), {"REG", "UNID", "DESCR"});
        for (int r = 0; r < products.size(); ++r) {
            auto f = [&](const char* n) -> const Field& { return products.field(r, QString::fromLatin1(n)); };
            if (!stagedItems.addIfNew(f("CODIGO"))) continue;
            if (!f("uTRIB") || !f("TITEN"))
                return validationRefusal(
                    QStringLiteral("O ITEM %1 DO ESTOQUE (REGISTRO K200) NÃO TEM UNIDADE OU TIPO NO "
                                   "CADASTRO DE PRODUTOS")
                        .arg(*f("CODIGO")),
                    mandatoryRule(QStringLiteral("0200"), QStringLiteral("UNID_INV E TIPO_ITEM")));
            items.add(
                {"0200", f("CODPROD"), f("CODIGO"), f("NOME_PRODUTO"), f("uTRIB"), f("TITEN"), f("NCM")});
            if (stagedUnits.addIfNew(f("uTRIB"))) newUnits.add({"0190", f("uTRIB"), f("NOME_uTRIBUTARIA")});
        }
        for (int r = 0; r < missing.size(); ++r)
            if (!stagedItems.contains(missing.text(r, 0)))
                return validationRefusal(
                    QStringLiteral("O ITEM %1 DO ESTOQUE (REGISTRO K200) NÃO ESTÁ NO CADASTRO DE PRODUTOS")
                        .arg(missing.text(r, 0)),
                    referenceRule(QStringLiteral("K200"), QStringLiteral("COD_ITEM"),
                                  QStringLiteral("0200")));
        db::Transaction tx(sped);
        items.insertInto(sped);
        newUnits.insertInto(sped);
        tx.commit();
    }
    // Only goods in stock belong to K200.
    sped.execute(
        QStringLiteral("DELETE K FROM %1 K JOIN sped_fiscal_bloco0_0200 I ON I.COD_ITEM = K.COD_ITEM "
                       "WHERE COALESCE(I.TIPO_ITEM, '') NOT IN %2")
            .arg(k200, k200ItemTypes()));
    // Participants of the stock that no document staged.
    const db::RecordSet parties = sped.query(
        QStringLiteral(
            "SELECT DISTINCT K.COD_PART FROM %1 K WHERE K.COD_PART IS NOT NULL AND K.COD_PART <> '' AND "
            "K.COD_PART NOT IN (SELECT COD_PART FROM sped_fiscal_bloco0_0150 WHERE COD_PART IS NOT NULL) "
            "ORDER BY K.COD_PART")
            .arg(k200));
    if (parties.empty()) return std::nullopt;
    const QStringList columns = {"COD_PART", "NOME",    "COD_PAIS", "CNPJ", "CPF",   "IE",
                                 "COD_MUN",  "SUFRAMA", "END",      "NUM",  "COMPL", "BAIRRO"};
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0150"), QStringList{"REG"} + columns);
    // One read of the register for all of them: a code's first row is its participant.
    db::Params codes;
    for (int r = 0; r < parties.size(); ++r) codes.emplace_back(parties.text(r, 0));
    // A slice of the codes at a time: each slice holds every row of its codes, in their order.
    const db::RecordSet found = db::readInSlices(codes, [&](const db::Params& slice) {
        return veldrano.query(
            QStringLiteral(
                "SELECT cPart AS K, COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, `END`, NUM, "
                "COMPL, BAIRRO FROM sis_rs_participante WHERE cPart IN (%1) ORDER BY IDpart")
                .arg(db::placeholders(slice.size())),
            slice);
    });
    QHash<QString, int> first;
    // The server compares the codes without regard to case; so does the look-up.
    for (int r = found.size() - 1; r >= 0; --r) first[found.text(r, QStringLiteral("K")).toUpper()] = r;
    for (int r = 0; r < parties.size(); ++r) {
        const QString code = parties.text(r, 0);
        const auto at = first.constFind(code.toUpper());
        if (at == first.constEnd())
            return validationRefusal(
                QStringLiteral("O PARTICIPANTE %1 DO ESTOQUE (REGISTRO K200) NÃO ESTÁ NO CADASTRO").arg(code),
                referenceRule(QStringLiteral("K200"), QStringLiteral("COD_PART"), QStringLiteral("0150")));
        db::Params row{"0150"};
        for (const QString& c : columns) row.push_back(found.field(*at, c));
        rows.add(row);
    }
    db::Transaction tx(sped);
    rows.insertInto(sped);
    tx.commit();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The complementary information of the documents.

// A staged document as its user knows it (documentName()), by its internal number; that number
// where no C100 of the run holds it.
QString stagedDocumentName(db::Connection& sped, qint64 document) {
    const db::RecordSet rs = sped.query(
        QStringLiteral("SELECT COD_MOD, SER, NUM_DOC FROM sped_fiscal_blococ_c100 FORCE INDEX (ix_nr_fiscal) "
                       "WHERE NR_FISCAL = ? ORDER BY ID_SPED LIMIT 1"),
        {document});
    if (rs.empty()) return QString::number(document);
    const auto part = [&](const char* c) { return rs.text(0, QLatin1String(c)).trimmed(); };
    return documentName(part("COD_MOD"), part("SER"), part("NUM_DOC"));
}

Check documentNotes(db::Connection& veldrano, db::Connection& sped) {
    // The rows of a withdrawn document, and of a document that shares its key, are none of the file's:
    // the documents' conformance deletes them, and the check, run ahead beside it, leaves them out.
    const QString kept = QStringLiteral(
                             " AND NOT EXISTS (SELECT 1 FROM sped_fiscal_blococ_c100 W WHERE W.NR_0SPF = "
                             "C.NR_0SPF AND ") +
                         withdrawn("W") + QLatin1Char(')');
    // The rows of complementary information that the file carries without a code of theirs.
    const QString lacksCode =
        QStringLiteral(
            "COALESCE(TRIM(C.COD_INF), '') = '' AND (TRIM(C.TXT_COMPL) <> '' OR C.PROC_REF "
            "= 'S' OR C.DOCAR_REF = 'S' OR C.DOCF_REF = 'S' OR C.CF_REF = 'S' OR EXISTS "
            "(SELECT 1 FROM sped_fiscal_blococ_c115 X WHERE X.ID_C110 = C.ID_C110) OR "
            "EXISTS (SELECT 1 FROM sped_fiscal_blococ_c116 X WHERE X.ID_C110 = C.ID_C110))") +
        kept;
    const StagingSources sources(veldrano, sped);
    constexpr std::size_t kDocumentsPerRead = 1000;
    // Each text of a document's additional data is a C110 of its own, which the file carries once it
    // has its code: the staged documents (their range of keys) whose additional data has a text
    // without a code, read from the few rows of such data.
    db::Params texted;
    {
        const db::RecordSet range = sped.query(
            QStringLiteral("SELECT MIN(NR_FISCAL) AS A, MAX(NR_FISCAL) AS B FROM sped_fiscal_blococ_c100"));
        if (!range.empty() && range.field(0, QStringLiteral("A"))) {
            const db::RecordSet rs = sources.read(
                QStringLiteral(
                    "SELECT DISTINCT NR_FISCAL FROM {b}fiscal_arqlf_dadosad WHERE NR_FISCAL BETWEEN ? "
                    "AND ? AND COALESCE(TRIM(cDAF), '') = '' AND (TRIM(infAdCpl) <> '' OR "
                    "TRIM(infAdFisco) <> '') ORDER BY NR_FISCAL"),
                {range.integer(0, QStringLiteral("A")), range.integer(0, QStringLiteral("B"))});
            for (int r = 0; r < rs.size(); ++r)
                texted.emplace_back(rs.integer(r, QStringLiteral("NR_FISCAL")));
        }
    }
    // Most periods have neither. The server looks up each row's document and place below before it
    // filters the rows, a tenth of a second for 20,000 rows on "&Salvar"'s path: asked first alone.
    if (texted.empty() &&
        sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_blococ_c110 C WHERE %1 LIMIT 1").arg(lacksCode))
            .empty())
        return std::nullopt;
    // The rows without their code, each with its document and K, its place among its document's rows
    // (which took their keys in the order of the document's additional data), and W, whether the file
    // writes it whatever its text: those of a written row, then every row of a document with a text.
    struct Lacking {
        qint64 id, row, document, place;
        bool written;
    };
    std::vector<Lacking> lacking;
    QSet<qint64> listed;
    const auto take = [&](const db::RecordSet& rs) {
        for (int r = 0; r < rs.size(); ++r) {
            const qint64 id = rs.integer(r, QStringLiteral("ID_SPED"));
            if (listed.contains(id)) continue;
            listed.insert(id);
            lacking.push_back({id, rs.integer(r, QStringLiteral("N")),
                               rs.integer(r, QStringLiteral("NR_FISCAL")), rs.integer(r, QStringLiteral("K")),
                               rs.integer(r, QStringLiteral("W")) == 1});
        }
    };
    const QString place = QStringLiteral(
        "(SELECT COUNT(*) FROM sped_fiscal_blococ_c110 E WHERE E.NR_0SPF = C.NR_0SPF AND E.ID_C110 < "
        "C.ID_C110) AS K");
    take(sped.query(
        QStringLiteral("SELECT L.* FROM (SELECT C.ID_SPED, C.ID_C110 AS N, (SELECT MIN(D.NR_FISCAL) FROM "
                       "sped_fiscal_blococ_c100 D WHERE D.NR_0SPF = C.NR_0SPF) AS NR_FISCAL, %2, 1 AS W FROM "
                       "sped_fiscal_blococ_c110 C WHERE %1) L WHERE L.NR_FISCAL IS NOT NULL")
            .arg(lacksCode, place)));
    for (std::size_t from = 0; from < texted.size(); from += kDocumentsPerRead) {
        const db::Params part(
            texted.begin() + static_cast<std::ptrdiff_t>(from),
            texted.begin() + static_cast<std::ptrdiff_t>(std::min(texted.size(), from + kDocumentsPerRead)));
        take(sped.query(
            QStringLiteral(
                "SELECT C.ID_SPED, C.ID_C110 AS N, D.NR_FISCAL, %2, 0 AS W FROM "
                "sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_fiscal) JOIN sped_fiscal_blococ_c110 C "
                "FORCE INDEX (ix_nr_0spf) ON C.NR_0SPF = D.NR_0SPF WHERE D.NR_FISCAL IN (%1) AND "
                "COALESCE(TRIM(C.COD_INF), '') = ''%3")
                .arg(db::placeholders(part.size()), place, kept),
            part));
    }
    if (lacking.empty()) return std::nullopt;
    std::sort(lacking.begin(), lacking.end(), [](const Lacking& a, const Lacking& b) {
        return std::pair(a.document, a.row) < std::pair(b.document, b.row);
    });
    // The additional data of those documents, in the order of their keys.
    QHash<qint64, std::vector<QString>> texts;
    {
        QSet<qint64> seen;
        db::Params documents;
        for (const Lacking& l : lacking) {
            if (!seen.contains(l.document)) {
                seen.insert(l.document);
                documents.emplace_back(l.document);
            }
        }
        for (std::size_t from = 0; from < documents.size(); from += kDocumentsPerRead) {
            const db::Params part(documents.begin() + static_cast<std::ptrdiff_t>(from),
                                  documents.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                          documents.size(), from + kDocumentsPerRead)));
            const db::RecordSet rs = sources.read(
                QStringLiteral(
                    "SELECT NR_FISCAL, infAdCpl, infAdFisco FROM {b}fiscal_arqlf_dadosad WHERE NR_FISCAL "
                    "IN (%1) ORDER BY NR_FISCAL, IDdad")
                    .arg(db::placeholders(part.size())),
                part);
            for (int r = 0; r < rs.size(); ++r) {
                QString text = rs.text(r, QStringLiteral("infAdCpl")).trimmed();
                if (text.isEmpty()) text = rs.text(r, QStringLiteral("infAdFisco")).trimmed();
                texts[rs.integer(r, QStringLiteral("NR_FISCAL"))].push_back(text);
            }
        }
    }
    const db::RecordSet used =
        sped.query(QStringLiteral("SELECT COD_INF FROM sped_fiscal_bloco0_0450 WHERE COD_INF IS NOT NULL"));
    StagedKeys taken;
    for (int r = 0; r < used.size(); ++r) taken.add(used.text(r, 0));
    QHash<QString, QString> codeOf;
    qint64 next = 1;
    StagedRows information(QStringLiteral("sped_fiscal_bloco0_0450"), {"REG", "COD_INF", "TXT"});
    std::vector<std::pair<qint64, QString>> coded;  // the C110 row's ID_SPED and its code
    const QString rule = mandatoryRule(QStringLiteral("C110"), QStringLiteral("COD_INF"));
    for (const Lacking& l : lacking) {
        const auto document = [&] { return stagedDocumentName(sped, l.document); };
        const std::vector<QString> own = texts.value(l.document);
        const QString text =
            l.place < static_cast<qint64>(own.size()) ? own[static_cast<std::size_t>(l.place)] : QString();
        // A row without text or lines of its own is not written, and needs no code.
        if (text.isEmpty() && !l.written) continue;
        if (text.isEmpty())
            return documentRefusal(
                document(),
                QStringLiteral("TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM COD_INF, E OS SEUS "
                               "DADOS ADICIONAIS NÃO TÊM TEXTO PARA O REGISTRO 0450"),
                rule);
        auto code = codeOf.constFind(text);
        if (code == codeOf.constEnd()) {
            while (next <= kMostNoteInformationCodes && taken.contains(noteInformationCode(next))) ++next;
            if (next > kMostNoteInformationCodes)
                return documentRefusal(
                    document(),
                    QStringLiteral("TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM COD_INF, E OS CÓDIGOS %1 "
                                   "A %2 DO REGISTRO 0450 JÁ ESTÃO EM USO")
                        .arg(noteInformationCode(1), noteInformationCode(kMostNoteInformationCodes)),
                    rule);
            const QString fresh = noteInformationCode(next++);
            information.add({"0450", fresh, text});
            code = codeOf.insert(text, fresh);
        }
        coded.emplace_back(l.id, *code);
    }
    // Run ahead of its turn, the check writes inside the side session's transaction, which its turn
    // commits.
    std::optional<db::Transaction> tx;
    if (!sped.inTransaction()) tx.emplace(sped);
    information.insertInto(sped);
    constexpr std::size_t kRowsPerUpdate = 500;
    for (std::size_t from = 0; from < coded.size(); from += kRowsPerUpdate) {
        const std::size_t to = std::min(coded.size(), from + kRowsPerUpdate);
        QString cases;
        db::Params params, ids;
        for (std::size_t i = from; i < to; ++i) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            params.emplace_back(coded[i].first);
            params.emplace_back(coded[i].second);
            ids.emplace_back(coded[i].first);
        }
        params.insert(params.end(), ids.begin(), ids.end());
        sped.execute(QStringLiteral("UPDATE sped_fiscal_blococ_c110 SET COD_INF = CASE ID_SPED%1 END WHERE "
                                    "ID_SPED IN (%2)")
                         .arg(cases, db::placeholders(ids.size())),
                     params);
    }
    if (tx) tx->commit();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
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
                sped, QStringLiteral("D.ID_SPED IN (%1)").arg(db::placeholders(keys.size())), keys, warnings))
            return c;
    }
    return std::nullopt;
}

// 1010 belongs to every file; nothing applying, each of its indicators is "N".
void register1010(db::Connection& sped) {
    if (!sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_bloco1 LIMIT 1")).empty()) return;
    QStringList columns{"REG"};
    db::Params row{"1010"};
    const db::RecordSet indicators = sped.query(QStringLiteral(
        "SELECT COLUMN_NAME AS C FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
        "TABLE_NAME = 'sped_fiscal_bloco1' AND COLUMN_NAME LIKE 'IND\\_%' ORDER BY ORDINAL_POSITION"));
    for (int r = 0; r < indicators.size(); ++r) {
        columns << indicators.text(r, QStringLiteral("C"));
        row.push_back(QStringLiteral("N"));
    }
    StagedRows rows(QStringLiteral("sped_fiscal_bloco1"), columns);
    rows.add(row);
    rows.insertInto(sped);
}

}  // namespace

// "DA1" to "DA9999" and "D10000" to "D99999", the codes of the periods of 99,999 texts at most,
// as earlier files carry them; then a letter from "E" on and five of the 36 digits and capital
// letters: COD_INF's six characters, more than any period's texts.
QString noteInformationCode(qint64 n) {
    constexpr qint64 kMostShort = 9999, kMostNumbered = 99999;
    constexpr qint64 kPerLetter = 36LL * 36 * 36 * 36 * 36;
    if (n <= kMostShort) return QStringLiteral("DA") + QString::number(n);
    if (n <= kMostNumbered) return QStringLiteral("D") + QString::number(n);
    const qint64 m = n - kMostNumbered - 1;
    return QChar(static_cast<char16_t>(u'E' + m / kPerLetter)) +
           QString::number(m % kPerLetter, 36).toUpper().rightJustified(5, QLatin1Char('0'));
}

Check conformStagedDocuments(Run& run, db::Connection& sped, int documentsPerRange, QStringList* warnings) {
    SuspectSearch suspects(run, sped, documentsPerRange);
    return conformStagedDocuments(run, sped, suspects, warnings);
}

Check conformStagedDocuments(Run& run, db::Connection& sped, SuspectSearch& suspects, QStringList* warnings) {
    conformRecords(run, sped);
    if (Check refused = observations(run, sped)) return refused;
    return documents(sped, suspects.ids(), warnings);
}

Check conformStagedNotes(db::Connection& veldrano, db::Connection& sped) {
    return documentNotes(veldrano, sped);
}

Check conformStagedAccounts(Run& run, db::Connection& veldrano, db::Connection& sped,
                            const GenerationInput& in,
                            Refusal (*refuse)(const QString& what, const QString& rule)) {
    // The records the file writes that name an account, each in the file's order, and each account
    // they name without its 0500, once, under the first record that names it. A large table (C170)
    // is read by parts side by side; the accounts then follow their records' order and their codes
    // as the server compares them.
    const QStringList blockD = blockDRecords(in);
    struct Missing {
        int record;
        QString code;
    };
    std::vector<Missing> missing;
    StagedKeys seen;
    QStringList records;
    for (const EfdRecord& r : EfdRecordTable::instance().records()) {
        if (r.stagingTable.isEmpty() || r.code == QLatin1String("0500")) continue;
        if (r.block == QLatin1Char('D') && !blockD.contains(r.code)) continue;
        const bool namesAccount = std::any_of(r.fields.begin(), r.fields.end(), [](const EfdField& f) {
            return f.name == QLatin1String("COD_CTA");
        });
        if (!namesAccount) continue;
        const int record = static_cast<int>(records.size());
        records << r.code;
        const std::optional<PartReader::Span> span = PartReader::spanOf(sped, r.stagingTable);
        if (!span) continue;
        // Each part's codes taken up in the parts' order.
        const std::vector<QStringList> codesOf =
            PartReader::beside(run, sped, span->keys(), kGenerationSessions)
                .readPartsBeside<QStringList>(
                    r.stagingTable,
                    QStringLiteral("SELECT A.COD_CTA AS K FROM %1 A WHERE A.ID_SPED BETWEEN ? AND ? AND "
                                   "TRIM(A.COD_CTA) <> '' AND A.COD_CTA NOT IN (SELECT COD_CTA FROM "
                                   "sped_fiscal_bloco0_0500 WHERE COD_CTA IS NOT NULL) GROUP BY A.COD_CTA")
                        .arg(db::quoteIdentifier(r.stagingTable)),
                    [](const db::RecordSet& rs) {
                        QStringList codes;
                        for (int row = 0; row < rs.size(); ++row) codes << rs.text(row, 0);
                        return codes;
                    });
        for (const QStringList& codes : codesOf)
            for (const QString& code : codes)
                if (seen.addIfNew(code)) missing.push_back({record, code});
    }
    if (missing.empty()) return std::nullopt;
    std::stable_sort(missing.begin(), missing.end(), [](const Missing& a, const Missing& b) {
        return a.record != b.record ? a.record < b.record : comparableKey(a.code) < comparableKey(b.code);
    });
    db::Params codes;
    for (const Missing& m : missing) codes.emplace_back(m.code);
    const QStringList columns{"DT_ALT", "COD_NAT_CC", "IND_CTA", "NIVEL", "COD_CTA", "NOME_CTA"};
    // The codes in their order, a slice at a time: a file may name more than one statement binds.
    const db::RecordSet chart = db::readInSlices(codes, [&](const db::Params& slice) {
        return StagingSources(veldrano, sped)
            .read(QStringLiteral("SELECT %1 FROM {b}contab_plano_contas WHERE SIT_REG = 'E' AND COD_CTA IN "
                                 "(%2) ORDER BY COD_CTA, IDcta")
                      .arg(columns.join(QStringLiteral(", ")), db::placeholders(slice.size())),
                  slice);
    });
    // The server compares the codes as its collation does; so does the look-up.
    QHash<QString, int> first;
    for (int r = chart.size() - 1; r >= 0; --r)
        first[comparableKey(chart.text(r, QStringLiteral("COD_CTA")))] = r;
    StagedRows accounts(QStringLiteral("sped_fiscal_bloco0_0500"), QStringList{"REG"} + columns);
    ItemList unknown;
    QString firstRecord;
    for (const Missing& m : missing) {
        const QString& code = m.code;
        const QString& record = records.at(m.record);
        const auto at = first.constFind(comparableKey(code));
        if (at == first.constEnd()) {
            if (unknown.empty()) firstRecord = record;
            unknown.add(QStringLiteral("REGISTRO ") + record,
                        QStringLiteral("%1 (REGISTRO %2)").arg(code, record));
            continue;
        }
        db::Params row{"0500"};
        for (const QString& c : columns) row.push_back(chart.field(*at, c));
        accounts.add(row);
    }
    // Several accounts are listed, however many there are.
    if (unknown.count() == 1)
        return refuse(
            QStringLiteral("A CONTA %1 NÃO ESTÁ NO PLANO DE CONTAS").arg(unknown.items.front().text),
            referenceRule(firstRecord, QStringLiteral("COD_CTA"), QStringLiteral("0500")));
    if (!unknown.empty()) {
        Refusal refused =
            refuse(QStringLiteral("AS CONTAS DA LISTA NÃO ESTÃO NO PLANO DE CONTAS"),
                   referenceRule(firstRecord, QStringLiteral("COD_CTA"), QStringLiteral("0500")));
        unknown.caption = QStringLiteral("CONTA (REGISTRO)");
        refused.items = std::move(unknown);
        return refused;
    }
    StepTransaction tx(sped);
    accounts.insertInto(sped);
    tx.commit();
    return std::nullopt;
}

Check conformStagedStock(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    if (Check refused = stock(veldrano, sped, in)) return refused;
    db::Transaction tx(sped);
    register1010(sped);
    tx.commit();
    return std::nullopt;
}

}  // namespace vel::sped
