// The block C items: C170 with C177 and C178, the item complements C176 and C179, and the steps
// that stage nothing.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "common/db/side_sessions.h"
#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/part_reads.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// A field of a contribution's group: `value` where the item holds the contribution's code and, for
// a field of one kind of base (`base` "byValue" or "byQuantity"), the item's base is of that kind (by
// quantity where it holds a quantity other than 0, else by value); a rate in percent besides only
// where it holds its base (`needs`).
QString contribution(const char* code, const char* base, const char* value, const char* quantity,
                     const char* needs = nullptr) {
    QStringList holds{QStringLiteral("%1 IS NOT NULL").arg(QLatin1String(code))};
    const QString byQuantity = QStringLiteral("COALESCE(%1, 0) <> 0").arg(QLatin1String(quantity));
    if (qstrcmp(base, "byValue") == 0) holds << QStringLiteral("NOT ") + byQuantity;
    if (qstrcmp(base, "byQuantity") == 0) holds << byQuantity;
    if (needs) holds << QStringLiteral("%1 IS NOT NULL").arg(QLatin1String(needs));
    return QStringLiteral("IF(%1, %2, NULL)").arg(holds.join(QStringLiteral(" AND ")), QLatin1String(value));
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C170(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // The printed columns and where each comes from: the item, its SPED data (S), its product
    // (P), and the books' C170 row of the item (B), which holds its tax situation codes, bases,
    // rates, values, account and untaxed abatement; the codes of the item's own PIS and COFINS (CP,
    // CC).
    static const std::vector<Copied> kItem = {
        {"NUM_ITEM", "R.ITEM"},
        {"COD_ITEM", "P.CODIGO"},
        {"DESCR_COMPL", "R.infAdProd"},
        {"QTD", "R.qTrib"},
        {"UNID", "R.uTRIB"},
        // The item's total (quantity times unit price; the discount stays in VL_DESC).
        {"VL_ITEM", "COALESCE(R.vProd, ROUND(R.qTrib * R.vUnTrib, 2))"},
        {"VL_DESC", "R.vDESC"},
        {"IND_MOV", "S.IND_MOV"},
        // Where the books' C170 row is missing, the item's own tax data complete it.
        {"CST_ICMS", "COALESCE(B.CST_ICMS, CONCAT(R.orig, CI.CST_ICMS))"},
        {"CFOP", "COALESCE(S.CFOP_E, R.CFOP)"},
        {"COD_NAT", "A.CNOP"},
        {"VL_BC_ICMS", "COALESCE(B.VL_BC_ICMS, R.vBC_ICMS)"},
        {"ALIQ_ICMS", "COALESCE(S.pAlqICMS, R.pICMS)"},
        {"VL_ICMS", "COALESCE(B.VL_ICMS, R.vICMS)"},
        {"VL_BC_ICMS_ST", "B.VL_BC_ICMS_ST"},
        {"ALIQ_ST", "B.ALIQ_ST"},
        {"VL_ICMS_ST", "B.VL_ICMS_ST"},
        {"IND_APUR", "S.IND_APUR"},
        {"CST_IPI", "B.CST_IPI"},
        {"COD_ENQ", "R.cEnq"},
        {"VL_BC_IPI", "B.VL_BC_IPI"},
        {"ALIQ_IPI", "R.pIPI"},
        {"VL_IPI", "B.VL_IPI"},
        // Each contribution's group (fields 25 to 30 and 31 to 36) whole from one row, the item as its
        // document carries it: its code (by IDcstPIS, IDcstCOFINS), base, rate and value, the base
        // either by value (base and rate in percent) or by quantity (quantity and rate in money per
        // unit), never both; an item without code leaves its group empty. The books' C170 row is not
        // read for these fields: the books compute it from the item, write zeros where the
        // contributions are not booked, and keep the line's percent rate in their column of the rate
        // in money, which the file never takes.
        {"CST_PIS", "CP.CST_PIS"},
        {"VL_BC_PIS", contribution("CP.CST_PIS", "byValue", "R.vBC_PIS", "R.qBCProd_PIS")},
        {"ALIQ_PIS_P", contribution("CP.CST_PIS", "byValue", "R.pPIS", "R.qBCProd_PIS", "R.vBC_PIS")},
        {"QUANT_BC_PIS", contribution("CP.CST_PIS", "byQuantity", "R.qBCProd_PIS", "R.qBCProd_PIS")},
        {"ALIQ_PIS", contribution("CP.CST_PIS", "byQuantity", "R.VAliqProd_PIS", "R.qBCProd_PIS")},
        {"VL_PIS", contribution("CP.CST_PIS", "", "R.vPis", "")},
        {"CST_COFINS", "CC.CST_COFINS"},
        {"VL_BC_COFINS", contribution("CC.CST_COFINS", "byValue", "R.vBC_COFINS", "R.qBCProd_COFINS")},
        {"ALIQ_COFINS_P",
         contribution("CC.CST_COFINS", "byValue", "R.pCOFINS", "R.qBCProd_COFINS", "R.vBC_COFINS")},
        {"QUANT_BC_COFINS",
         contribution("CC.CST_COFINS", "byQuantity", "R.qBCProd_COFINS", "R.qBCProd_COFINS")},
        {"ALIQ_COFINS",
         contribution("CC.CST_COFINS", "byQuantity", "R.VAliqProd_COFINS", "R.qBCProd_COFINS")},
        {"VL_COFINS", contribution("CC.CST_COFINS", "", "R.vCOFINS", "")},
        {"COD_CTA", "B.COD_CTA"},
        {"VL_ABAT_NT", "B.VL_ABAT_NT"},
        // Not printed: an item of an own entry document of model 1 or 55 is 1, or 2 where it has an
        // information code; the complements C177 and C178 find their items by it (ix_own_entry).
        {"OWN_ENTRY", QStringLiteral("IF(A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN ") + kOwnEntryModels +
                          QStringLiteral(", IF(S.COD_INF_ITEM IS NULL, 1, 2), NULL)")},
    };
    // The item's columns as the statements give them, each under a name of its own (c0 ...).
    QStringList target{column(QStringLiteral("REG"))}, item, staging;
    for (const Copied& c : kItem) {
        QString source = c.source;
        // The rates in percent of the item's SPED data, the contributions' where it holds them.
        if (in.block0.itemSpedRates) {
            if (source == QLatin1String("R.pIPI")) source = QStringLiteral("S.pIPI");
            for (const char* rate : {"pPIS", "pCOFINS"})
                source.replace(QStringLiteral("R.") + QLatin1String(rate),
                               QStringLiteral("COALESCE(S.%1, R.%1)").arg(QLatin1String(rate)));
        }
        const QString name = QStringLiteral("c") + QString::number(item.size());
        item << source + QStringLiteral(" AS ") + name;
        staging << QStringLiteral("X.") + name;
        target << column(c.staged);
    }
    for (const char* c : {"NR_0SPF", "ID_C170", "NR_FISCAL", "IDpRnf"}) target << column(QLatin1String(c));

    // The period's documents are read in ranges, so that a large period's items never stand in
    // memory all at once; all ranges go into the staging tables or none (one transaction, or
    // side by side in transactions that commit together). They are listed through the staging
    // connection, as the rest of the step reads them: run ahead of its turn, the step has of the
    // business connection only its settings.
    BlockCSources sources(run, veldrano, sped, in);
    if (itemsToReadForTest) itemsToReadForTest();
    const db::RecordSet documents = sources.query(
        SqlText("SELECT A.NR_FISCAL FROM {b}FISCAL_ARQLF A WHERE {live}{staged} ORDER BY A.NR_FISCAL")
            .set({{"live", kLive}, {"staged", kStaged}}),
        {in.nAEF});
    if (documents.empty()) return;
    qint64 next = firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c170"), QStringLiteral("ID_C170"));
    // Run ahead beside the C100 step, the step sees none of the documents it is staging: the run
    // emptied the table, and they are committed at their turn. A document's key is then the one the
    // C100 step gives it: the first key of the emptied table (1) counted on by the document's place
    // among the period's documents of block C. Otherwise it is looked up in the staged documents.
    const bool documentsSeen =
        !sources.onStagingServer() ||
        !sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_blococ_c100 LIMIT 1")).empty();
    // Side by side, a range reads its sources and the items it has just staged, never those the
    // others are staging.
    StagingRanges ranges = stagingRanges(sources, documents, true);

    // Each range is one INSERT ... SELECT. The keys follow the items' order, from the first free one,
    // numbered on the narrow list of the range's items, which also gives the order the rows go in; the
    // document's key is the first its C100 step gave: unseen, the range's first document's key (the
    // first `?`) counted on by the document's place among the range's documents of block C (DR).
    const QString range = kLive + kWithItems + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    const QString document =
        documentsSeen ? documentKey(QStringLiteral("A.NR_FISCAL")) : QStringLiteral("? - 1 + DR.dn");
    const QString ranked = documentsSeen ? QString()
                                         : SqlText(R"(
        JOIN (SELECT A.NR_FISCAL AS doc, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL) AS dn
              FROM {b}FISCAL_ARQLF A WHERE {live}{staged} AND A.NR_FISCAL BETWEEN ? AND ?) DR
            ON DR.doc = A.NR_FISCAL )")
                                               .set({{"live", kLive}, {"staged", kStaged}})
                                               .raw();
    // What a range's statement binds ahead of the range itself: its first document's key and the
    // range again for DR, where the documents are unseen.
    std::vector<qint64> firstDocuments;
    qint64 nextDocument = 1;
    for (const DocumentRange& r : ranges.ranges) {
        firstDocuments.push_back(nextDocument);
        nextDocument += r.documents;
    }
    const auto rangeParams = [&](std::size_t p, db::Params params) {
        const DocumentRange& r = ranges.ranges[p];
        if (!documentsSeen) params.insert(params.end(), {firstDocuments[p], in.nAEF, r.first, r.last});
        params.insert(params.end(), {in.nAEF, r.first, r.last});
        return params;
    };
    // Side by side, a range's statement also gives each row's ID_SPED ({id}, {givenId}): the table's
    // own counter would hand the ranges' rows out interleaved, and the writer keeps siblings in
    // ID_SPED order.
    const auto ids = [](SqlText sql, bool given, const char* givenId) {
        return sql.set({{"id", given ? QStringLiteral("ID_SPED,") : QString()},
                        {"givenId", given ? QString::fromLatin1(givenId) : QString()}});
    };
    const auto common = [&](SqlText sql) {
        return sql.set({{"target", target.join(QLatin1Char(','))},
                        {"item", item.join(QStringLiteral(", "))},
                        {"document", document},
                        {"ranked", ranked},
                        {"range", range}});
    };
    // The narrow list (A) carries the document's columns the items print, so that the document is
    // not read again for each of its items.
    const SqlText items = common(R"(
        INSERT INTO sped_fiscal_blococ_c170 ({id}{target})
        SELECT {givenId}'C170', {item}, A.docKey, ? - 1 + A.n, A.NR_FISCAL, A.item
        FROM (SELECT A.NR_FISCAL, A.CNOP, A.TLDF, A.IDF_EM, A.IDmDF, {document} AS docKey,
                  R.IDpRnf AS item, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, R.ITEM, R.IDpRnf) AS n
              FROM {b}FISCAL_ARQLF A {ranked}LEFT JOIN {b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL
              WHERE {range}) A
        LEFT JOIN {b}fiscal_arqlf_relnota R ON R.IDpRnf = A.item
        LEFT JOIN {b}fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = R.IDpRnf
        LEFT JOIN {b}SIS_PRODUTO P ON P.CODPROD = R.CODPROD
        LEFT JOIN {b}fiscal_arqsf_relnota_spedf_c170 B ON B.NR_FISCAL = R.NR_FISCAL AND B.IDpRnf = R.IDpRnf
        LEFT JOIN {b}fiscalztr_cst_icms CI ON CI.IDcstICMS = R.IDcstICMS
        LEFT JOIN {b}fiscalztr_cst_pis CP ON CP.IDcstPIS = R.IDcstPIS
        LEFT JOIN {b}fiscalztr_cst_cofins CC ON CC.IDcstCOFINS = R.IDcstCOFINS
        ORDER BY A.n)");
    // A book table holding two rows for one item repeats it: one of them decides. Such a range takes
    // the slower statement that numbers the rows once more.
    const SqlText itemsOnce = common(R"(
        INSERT INTO sped_fiscal_blococ_c170 ({id}{target})
        SELECT {givenId}'C170', {staging}, X.docKey, ? - 1 + ROW_NUMBER() OVER (ORDER BY X.doc, X.num, X.item),
            X.doc, X.item
        FROM (SELECT {item}, A.NR_FISCAL AS doc, {document} AS docKey, R.ITEM AS num, R.IDpRnf AS item,
                  ROW_NUMBER() OVER (PARTITION BY A.NR_FISCAL, R.IDpRnf) AS copy
              FROM {b}FISCAL_ARQLF A {ranked}
              LEFT JOIN {b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL
              LEFT JOIN {b}fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = R.IDpRnf
              LEFT JOIN {b}SIS_PRODUTO P ON P.CODPROD = R.CODPROD
              LEFT JOIN {b}fiscal_arqsf_relnota_spedf_c170 B ON B.NR_FISCAL = R.NR_FISCAL AND B.IDpRnf = R.IDpRnf
              LEFT JOIN {b}fiscal_arqsf_relnota L ON L.NR_FISCAL = R.NR_FISCAL AND L.IDpRnf = R.IDpRnf
              LEFT JOIN {b}fiscalztr_cst_icms CI ON CI.IDcstICMS = R.IDcstICMS
              LEFT JOIN {b}fiscalztr_cst_pis CP ON CP.IDcstPIS = R.IDcstPIS
              LEFT JOIN {b}fiscalztr_cst_cofins CC ON CC.IDcstCOFINS = R.IDcstCOFINS
              WHERE {range}) X
        WHERE X.copy = 1 ORDER BY X.doc, X.num, X.item)")
                                  .set("staging", staging.join(QStringLiteral(", ")));
    const QString repeatedBookRows = sources.statement(R"(
        SELECT 1 FROM {b}fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL BETWEEN ? AND ?
        GROUP BY NR_FISCAL, IDpRnf HAVING COUNT(*) > 1 LIMIT 1)");
    // The complements of own entry documents of models 1 and 55, under the items just staged (those
    // of ID_SPED from ? to ?), found by their OWN_ENTRY through its index, so a statement reads
    // only the items it stages a complement for, one look-up each in its source. Side by side, a
    // range stages its own items' complements in its own part (its transaction reads committed
    // data, so these reads lock nothing of the ranges beside it): an item has one of each at
    // most, so their ID_SPED (the first `?`) follow their item's key, from the table's first
    // free one, a key left out where an item has none: the items' order, as on one session,
    // where the table's counter would interleave the ranges.
    const auto complements = [&](bool given) {
        const auto keyed = [&](SqlText sql) {
            return sources.statement(
                sql.set({{"id", given ? QStringLiteral("ID_SPED, ") : QString()},
                         {"key", given ? QStringLiteral("? + K.ID_C170, ") : QString()}}));
        };
        return std::pair{keyed(R"(
            INSERT INTO sped_fiscal_blococ_c177 ({id}REG, COD_INF_ITEM, ID_C170)
            SELECT {key}'C177', S.COD_INF_ITEM, K.ID_C170
            FROM sped_fiscal_blococ_c170 K FORCE INDEX (ix_own_entry)
            STRAIGHT_JOIN {b}fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = K.IDpRnf
            WHERE K.OWN_ENTRY = 2 AND K.ID_SPED BETWEEN ? AND ? AND S.COD_INF_ITEM IS NOT NULL
            ORDER BY K.ID_C170)"),
                         keyed(R"(
            INSERT INTO sped_fiscal_blococ_c178 ({id}REG, CL_ENQ, VL_UNID, QUANT_PAD, ID_C170)
            SELECT {key}'C178', K.CL_EMQ, K.VL_UNID, K.QUANT_PAD, K.ID_C170
            FROM (SELECT L.CL_EMQ, L.VL_UNID, L.QUANT_PAD, C.ID_C170,
                      ROW_NUMBER() OVER (PARTITION BY C.ID_C170) AS copy
                  FROM sped_fiscal_blococ_c170 C FORCE INDEX (ix_own_entry)
                  STRAIGHT_JOIN {b}fiscal_arqsf_relnota L ON L.NR_FISCAL = C.NR_FISCAL AND L.IDpRnf = C.IDpRnf
                  WHERE C.OWN_ENTRY IN (1, 2) AND C.ID_SPED BETWEEN ? AND ?) K
            WHERE K.copy = 1 AND (K.CL_EMQ IS NOT NULL OR K.VL_UNID IS NOT NULL OR K.QUANT_PAD IS NOT NULL)
            ORDER BY K.ID_C170)")};
    };
    const qint64 firstItem = next;
    if (!ranges.sideBySide()) {
        // One range after another on one session, the complements of every range at once, under
        // the items staged past the table's last row.
        const QString once = sources.statement(ids(itemsOnce, false, "")),
                      narrow = sources.statement(ids(items, false, ""));
        const auto [info, perUnit] = complements(false);
        StepTransaction tx(sped);
        const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c170"));
        for (std::size_t p = 0; p < ranges.ranges.size(); ++p) {
            const DocumentRange& r = ranges.ranges[p];
            const bool repeated = !sped.query(repeatedBookRows, {r.first, r.last}).empty();
            next += sped.execute(repeated ? once : narrow, rangeParams(p, {next}));
        }
        if (next != firstItem) {
            const db::Params staged{firstId, std::numeric_limits<qint64>::max()};
            sped.execute(info, staged);
            sped.execute(perUnit, staged);
        }
        tx.commit();
        return;
    }

    // The rows of a range: one per item and one per document without items, as the statements
    // stage them.
    const QString countItems = sources.statement(SqlText(R"(
        SELECT COUNT(*) AS N FROM {b}FISCAL_ARQLF A
        LEFT JOIN {b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE {range})")
                                                     .set("range", range));
    const std::vector<qint64> rows =
        ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
            return s.query(countItems, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
        });
    const std::vector<qint64> firstKeys = StagingRanges::firstKeys(rows, next);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c170"));
    const qint64 infoKey = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c177")) - firstItem;
    const qint64 perUnitKey =
        firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c178")) - firstItem;
    const QString once = sources.statement(
                      ids(itemsOnce, true, "? - 1 + ROW_NUMBER() OVER (ORDER BY X.doc, X.num, X.item), ")),
                  narrow = sources.statement(ids(items, true, "? - 1 + A.n, "));
    const auto [info, perUnit] = complements(true);
    ranges.run([&](db::Connection& s, int p) {
        const DocumentRange& r = ranges.ranges[p];
        const qint64 key = firstKeys[p];
        const bool repeated = !s.query(repeatedBookRows, {r.first, r.last}).empty();
        const qint64 staged =
            s.execute(repeated ? once : narrow,
                      rangeParams(static_cast<std::size_t>(p), {firstId + (key - firstItem), key}));
        StagingRanges::expectCounted(staged, rows[static_cast<std::size_t>(p)], "items");
        const qint64 firstOfRange = firstId + (key - firstItem);
        s.execute(info, {infoKey, firstOfRange, firstOfRange + staged - 1});
        s.execute(perUnit, {perUnitKey, firstOfRange, firstOfRange + staged - 1});
    });
}

void checkStagedItemDocuments(Run& run, db::Connection&, db::Connection& sped, const GenerationInput& in) {
    // One item whose key names no C100 row of its document is enough to refuse the staging. The
    // documents' keys are read once and held; a large period's items are read by parts side by side,
    // each session taking the next part as it is done, each part giving every pair of document and key
    // its items name once, with its first item. Looking each item up in the documents' index instead
    // costs the server several times the read of the item itself, half a million times, just after the
    // items were written. The first part's first such item is named.
    const std::optional<PartReader::Span> span =
        PartReader::spanOf(sped, QStringLiteral("sped_fiscal_blococ_c170"));
    if (!span) return;
    const db::RecordSet documents =
        sped.query(QStringLiteral("SELECT NR_FISCAL, NR_0SPF FROM sped_fiscal_blococ_c100 WHERE NR_FISCAL IS "
                                  "NOT NULL AND NR_0SPF IS NOT NULL"));
    QSet<std::pair<qint64, qint64>> keyed;
    keyed.reserve(documents.size());
    for (int r = 0; r < documents.size(); ++r)
        keyed.insert({documents.text(r, 0).toLongLong(), documents.text(r, 1).toLongLong()});
    const std::vector<std::optional<std::pair<qint64, QString>>> wrongOf =
        PartReader::beside(run, sped, span->keys(), kGenerationSessions, in.commitsAtTurn)
            .readPartsBeside<std::optional<std::pair<qint64, QString>>>(
                QStringLiteral("sped_fiscal_blococ_c170"),
                QStringLiteral(
                    "SELECT NR_FISCAL, NR_0SPF, MIN(ID_SPED) AS FIRST FROM sped_fiscal_blococ_c170 "
                    "WHERE ID_SPED BETWEEN ? AND ? GROUP BY NR_FISCAL, NR_0SPF"),
                [&keyed](const db::RecordSet& rs) {
                    std::optional<std::pair<qint64, QString>> first;
                    for (int r = 0; r < rs.size(); ++r) {
                        // A Null document or key matches no document, as on the server.
                        if (!rs.isNull(r, 0) && !rs.isNull(r, 1) &&
                            keyed.contains({rs.text(r, 0).toLongLong(), rs.text(r, 1).toLongLong()}))
                            continue;
                        const qint64 item = rs.text(r, 2).toLongLong();
                        if (!first || item < first->first) first = std::pair{item, rs.text(r, 0)};
                    }
                    return first;
                });
    const auto wrong =
        std::find_if(wrongOf.begin(), wrongOf.end(), [](const auto& w) { return w.has_value(); });
    if (wrong == wrongOf.end()) return;
    throw db::DbError(
        "the items of document " + (*wrong)->second.toStdString() +
        " were staged under no key of their own document: a document was booked into the period while "
        "its documents and items were read; run it again");
}

void GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL(Run&, db::Connection&, db::Connection&,
                                                    const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_blococ_c173(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c174(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c175(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c177(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c178(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_BLOCOC_c300(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}

namespace {

int itemKeySessions = 0;

// The least ID_C170 of each item a source names, found beside the step (leastKeysFoundBeside()),
// with the sessions that found them and the largest statement the server takes.
struct KeysFoundBeside {
    std::map<qint64, qint64> least;
    std::vector<std::unique_ptr<db::Connection>> sessions;
    qint64 largestStatement = 0;
};

// For a large period on one server: the staged items have no index by item, so finding the few a
// source names reads every staged item, on one session while the server's other threads idle. Here
// sessions beside `sped` each read a slice of the staged items by their primary key, and the least
// ID_C170 of each item the source names is kept (an item whose every key is Null is left out: the join
// gives Null, as the least of Nulls would). None, so that the statement finds the keys itself, inside a
// transaction (the side sessions would not see its rows) but for a step run ahead whose side-by-side
// work waits for its turn (`sources.commitsAtTurn()`: its transaction holds nothing they read), for a period
// of no more staged items than one range has documents, and when the server refuses the sessions. The keys
// are found outside the statement's transaction, as the other range steps read what earlier steps staged.
// Where the keys are found beside the step, `beside` runs on `sped` meanwhile, on the calling thread.
std::optional<KeysFoundBeside> leastKeysFoundBeside(const BlockCSources& sources, db::Connection& sped,
                                                    const QString& column, const QString& sourceItems,
                                                    const db::Params& sourceParams,
                                                    const std::function<void()>& beside = {}) {
    if (rangeSessions < 1 || (sped.inTransaction() && !sources.commitsAtTurn())) return std::nullopt;
    Run& run = sources.run();
    // Most periods have none of these rows, and the statement then costs nothing: not worth opening
    // sessions for.
    if (sped.query(SqlText("SELECT 1 FROM {sourceItems} LIMIT 1").set("sourceItems", sourceItems).text(),
                   sourceParams)
            .empty())
        return std::nullopt;
    const db::RecordSet span =
        sped.query(QStringLiteral("SELECT MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI, @@max_allowed_packet AS P "
                                  "FROM sped_fiscal_blococ_c170"));
    const std::optional<qint64> lo = number(span.field(0, 0)), hi = number(span.field(0, 1));
    if (!lo || !hi) return std::nullopt;
    const qint64 rows = *hi - *lo + 1;
    const qint64 slices = std::min<qint64>(rangeSessions, (rows + rangeDocuments - 1) / rangeDocuments);
    if (slices < 2) return std::nullopt;
    KeysFoundBeside found;
    found.sessions = run.sessions().borrow(sped, static_cast<int>(slices), false, sources.commitsAtTurn());
    if (found.sessions.empty()) return std::nullopt;
    found.largestStatement = span.integer(0, QStringLiteral("P"));
    // As many slices as the pool lent sessions.
    const qint64 lent = static_cast<qint64>(found.sessions.size());
    const qint64 width = (rows + lent - 1) / lent;
    const QString read = SqlText(R"(
        SELECT C.IDpRnf, C.ID_C170 FROM sped_fiscal_blococ_c170 C
        WHERE C.ID_SPED BETWEEN ? AND ? AND C.ID_C170 IS NOT NULL
            AND C.IDpRnf IN (SELECT {column} FROM {sourceItems}))")
                             .set({{"column", column}, {"sourceItems", sourceItems}})
                             .text();
    std::vector<db::RecordSet> slicesRead(found.sessions.size());
    const auto readSlices = [&] {
        run.executor().onParts(static_cast<int>(lent), static_cast<int>(lent), [&](int s, int p) {
            const qint64 from = *lo + p * width;
            db::Params params{from, std::min(*hi, from + width - 1)};
            params.insert(params.end(), sourceParams.begin(), sourceParams.end());
            slicesRead[static_cast<std::size_t>(p)] =
                found.sessions[static_cast<std::size_t>(s)]->query(read, params);
        });
    };
    if (beside)
        whileRunning(run.executor().start(readSlices), beside);  // the slices on a thread of their own
    else
        readSlices();
    for (const db::RecordSet& rs : slicesRead)
        for (int r = 0; r < rs.size(); ++r) {
            const qint64 key = rs.bytes(r, 1).toLongLong();
            const auto [at, added] = found.least.try_emplace(rs.bytes(r, 0).toLongLong(), key);
            if (!added && key < at->second) at->second = key;
        }
    return found;
}

// The join that gives `item` the keys from `first` to `last` of leastKeysFoundBeside(), or none where
// the list would come near the largest statement the server takes. Numbers read from the server,
// written by the program: bound values would cap a large period's items. The first row names the
// columns, the others follow as a list of values.
std::optional<QString> keysJoin(const KeysFoundBeside& found, std::map<qint64, qint64>::const_iterator first,
                                std::map<qint64, qint64>::const_iterator last, const QString& item) {
    QString keys = QStringLiteral("SELECT NULL AS IDpRnf, NULL AS ID_C170 FROM DUAL WHERE FALSE");
    if (first != last) {
        keys = QStringLiteral("SELECT ") + QString::number(first->first) + QStringLiteral(" AS IDpRnf, ") +
               QString::number(first->second) + QStringLiteral(" AS ID_C170");
        QStringList others;
        for (auto it = std::next(first); it != last; ++it)
            others << QLatin1Char('(') + QString::number(it->first) + QLatin1Char(',') +
                          QString::number(it->second) + QLatin1Char(')');
        if (!others.isEmpty()) keys += QStringLiteral(" UNION ALL VALUES ") + others.join(QLatin1Char(','));
    }
    if (keys.size() > found.largestStatement / 2) return std::nullopt;
    return SqlText("LEFT JOIN ({keys}) I ON I.IDpRnf = {item} ").set({{"keys", keys}, {"item", item}}).raw();
}

// The join of itemKeyJoin() and the values it binds, ahead of the statement's own: found beside the
// step where it can be (leastKeysFoundBeside(), unless `found` holds them already), with none; else the
// source's, where the statement finds the keys itself.
struct ItemKeys {
    QString join;
    db::Params params;
};
ItemKeys itemKeysOf(BlockCSources& sources, db::Connection& sped, const QString& item, const QString& column,
                    const QString& sourceItems, const db::Params& sourceParams,
                    std::optional<KeysFoundBeside> found = std::nullopt) {
    itemKeySessions = 0;
    if (!found && sources.rangesBase())
        found = leastKeysFoundBeside(sources, sped, column, sourceItems, sourceParams);
    if (found)
        if (std::optional<QString> join = keysJoin(*found, found->least.begin(), found->least.end(), item)) {
            itemKeySessions = static_cast<int>(found->sessions.size());
            return {*join, {}};
        }
    return {itemKeyJoin(item, column, sourceItems), sourceParams};
}

// A large period's refunds (C176) on one server, staged by parts of their items side by side on the
// sessions that found their items' keys, each part's rows under the ID_SPED one session would give
// them: one session spent most of the step inserting them. False, having staged nothing, where the keys
// are not found beside the step, the parts would be too few, or a part's statement would come near the
// largest the server takes. The period's rows, `listed` in the order they are staged (R, K: the row's
// key, its item's) while the keys were found, are cut at items, so that an item's rows stay in one
// part (the rows without an item go with the first). A part names each of its rows by its key with
// its item's key, written by the program as numbers read from the server, so that it reads those rows
// alone: bounds on their items would read the whole period's again for each part, the source having
// no index by item. A row booked after the list is left to the next staging, as one statement run a
// moment before would leave it; one taken out of the period meanwhile changes its part's count, and
// every part is undone.
bool stageRefundsSideBySide(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                            const db::RecordSet* listed, KeysFoundBeside* found, const QString& target,
                            const QString& values) {
    if (!found || !listed) return false;
    // Each row's item (none: no item), and where each part begins.
    const int keyColumn = listed->columnIndex(QStringLiteral("K")),
              rowColumn = listed->columnIndex(QStringLiteral("R"));
    std::vector<std::optional<qint64>> items(static_cast<std::size_t>(listed->size()));
    std::vector<qint64> rowKeys(static_cast<std::size_t>(listed->size()));
    for (int r = 0; r < listed->size(); ++r) {
        bool ok = false;
        const qint64 item = listed->isNull(r, keyColumn) ? 0 : listed->bytes(r, keyColumn).toLongLong(&ok);
        if (ok) items[static_cast<std::size_t>(r)] = item;
        // Written into the statements as numbers: a key that is none leaves the step to one statement.
        rowKeys[static_cast<std::size_t>(r)] = listed->bytes(r, rowColumn).toLongLong(&ok);
        if (!ok) return false;
    }
    std::vector<int> firstRows;
    const qint64 sessions = static_cast<qint64>(found->sessions.size());
    const qint64 perPart = (listed->size() + sessions - 1) / sessions;
    for (int r = 0; r < listed->size(); ++r) {
        // A part ends at an item: the rows without one never make a part of their own.
        const std::optional<qint64>& item = items[static_cast<std::size_t>(r)];
        const std::optional<qint64>& last = items[static_cast<std::size_t>(std::max(r - 1, 0))];
        if (firstRows.empty() || (r - firstRows.back() >= perPart && last && item != last))
            firstRows.push_back(r);
    }
    if (firstRows.size() < 2) return false;
    firstRows.push_back(listed->size());
    std::vector<qint64> counts;
    std::vector<QString> insertOf;
    for (std::size_t part = 0; part + 1 < firstRows.size(); ++part) {
        // Each row with its item's key; the first names the columns, the others follow as a list of
        // values.
        QByteArray list;
        list.reserve(qsizetype(firstRows[part + 1] - firstRows[part]) * 28 + 64);
        const auto append = [&list](qint64 n) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            list.append(digits, end - digits);
        };
        for (int r = firstRows[part]; r < firstRows[part + 1]; ++r) {
            const std::optional<qint64>& item = items[static_cast<std::size_t>(r)];
            const auto key = item ? found->least.find(*item) : found->least.end();
            if (r == firstRows[part])
                list += "SELECT ";
            else
                list += r == firstRows[part] + 1 ? " UNION ALL VALUES (" : ",(";
            append(rowKeys[static_cast<std::size_t>(r)]);
            list += r == firstRows[part] ? " AS IDreg, " : ",";
            if (key == found->least.end())
                list += "NULL";
            else
                append(key->second);
            list += r == firstRows[part] ? " AS ID_C170" : ")";
        }
        counts.push_back(firstRows[part + 1] - firstRows[part]);
        if (list.size() > found->largestStatement / 2) return false;
        insertOf.push_back(sources.statement(
            SqlText(R"(
            INSERT INTO sped_fiscal_blococ_c176 (ID_SPED, {target})
            SELECT ? - 1 + ROW_NUMBER() OVER (ORDER BY S.IDpRNF, S.IDreg), {values}
            FROM ({rows}) I STRAIGHT_JOIN {b}fiscal_arqlf_relnota_sped_c176 S ON S.IDreg = I.IDreg
            WHERE {live}
            ORDER BY S.IDpRNF, S.IDreg)")
                .set("live", liveRow("S"))
                .set({{"target", target}, {"values", values}, {"rows", QString::fromLatin1(list)}})));
    }
    qint64 staged = 0;
    const std::vector<qint64> before = StagingRanges::firstKeys(counts, staged);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c176"));
    itemKeySessions = static_cast<int>(found->sessions.size());
    db::inSideTransactions(
        sources.run().executor(), found->sessions, static_cast<int>(insertOf.size()),
        [&](db::Connection& s, int part) {
            const std::size_t p = static_cast<std::size_t>(part);
            StagingRanges::expectCounted(s.execute(insertOf[p], {firstId + before[p], in.nAEF}), counts[p],
                                         "refunds");
        },
        sources.commitsAtTurn());
    return true;
}

}  // namespace

namespace detail {
int itemKeySessionsForTest() {
    return itemKeySessions;
}
}  // namespace detail

void GRAVAR_sped_fiscal_blococ_c176(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    static const char* const kColumns[] = {"COD_MOD_ULT_E",
                                           "NUM_DOC_ULT_E",
                                           "SER_ULT_E",
                                           "DT_ULT_E",
                                           "COD_PART_ULT_E",
                                           "QUANT_ULT_E",
                                           "VL_UNIT_ULT_E",
                                           "VL_UNIT_BC_ST",
                                           "CHAVE_NFE_ULT_E",
                                           "NUM_ITEM_ULT_E",
                                           "VL_UNIT_BC_ICMS_ULT_E",
                                           "ALIQ_ICMS_ULT_E",
                                           "VL_UNIT_LIMITE_BC_ICMS_ULT_E",
                                           "VL_UNIT_ICMS_ULT_E",
                                           "ALIQ_ST_ULT_E",
                                           "VL_UNIT_RES",
                                           "COD_RESP_RET",
                                           "COD_MOT_RES",
                                           "CHAVE_NFE_RET",
                                           "COD_PART_NFE_RET",
                                           "SER_NFE_RET",
                                           "NUM_NFE_RET",
                                           "ITEM_NFE_RET",
                                           "COD_DA",
                                           "NUM_DA",
                                           "VL_UNIT_RES_FCP_ST"};
    QStringList target{column(QStringLiteral("IDpRNF")), column(QStringLiteral("ID_C170")),
                       column(QStringLiteral("REG"))};
    QStringList values{QStringLiteral("S.IDpRNF"), QStringLiteral("I.ID_C170"), QStringLiteral("'C176'")};
    for (const char* c : kColumns) {
        target << column(QLatin1String(c));
        values << QStringLiteral("S.") + QLatin1String(c);
    }
    BlockCSources sources(run, veldrano, sped, in);
    const QString sourceItems = sources.statement(
        SqlText("{b}fiscal_arqlf_relnota_sped_c176 S WHERE {live}").set("live", liveRow("S")));
    // The period's rows in the order they are staged, listed while their items' keys are found.
    std::optional<KeysFoundBeside> found;
    std::optional<db::RecordSet> listed;
    if (sources.rangesBase())
        found = leastKeysFoundBeside(sources, sped, QStringLiteral("S.IDpRNF"), sourceItems, {in.nAEF}, [&] {
            listed = sped.query(
                SqlText("SELECT S.IDreg AS R, S.IDpRNF AS K FROM {sourceItems} ORDER BY S.IDpRNF, S.IDreg")
                    .set("sourceItems", sourceItems)
                    .text(),
                {in.nAEF});
        });
    if (stageRefundsSideBySide(sources, sped, in, listed ? &*listed : nullptr, found ? &*found : nullptr,
                               target.join(QLatin1Char(',')), values.join(QStringLiteral(", "))))
        return;
    ItemKeys keys = itemKeysOf(sources, sped, QStringLiteral("S.IDpRNF"), QStringLiteral("S.IDpRNF"),
                               sourceItems, {in.nAEF}, std::move(found));
    keys.params.push_back(in.nAEF);
    StepTransaction tx(sped);
    sources.execute(SqlText(R"(
        INSERT INTO sped_fiscal_blococ_c176 ({target}) SELECT {values}
        FROM {b}fiscal_arqlf_relnota_sped_c176 S {itemKeys}WHERE {live}
        ORDER BY S.IDpRNF, S.IDreg)")
                        .set({{"live", liveRow("S")},
                              {"target", target.join(QLatin1Char(','))},
                              {"values", values.join(QStringLiteral(", "))},
                              {"itemKeys", keys.join}}),
                    keys.params);
    tx.commit();
}

void GRAVAR_sped_fiscal_blococ_c179(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    BlockCSources sources(run, veldrano, sped, in);
    ItemKeys keys = itemKeysOf(
        sources, sped, QStringLiteral("S.IDpRnf"), QStringLiteral("S.IDpRnf"),
        sources.statement(SqlText("{b}fiscal_arqlf_sped_c179 S WHERE {live}").set("live", liveRow("S"))),
        {in.nAEF});
    keys.params.push_back(in.nAEF);
    db::Transaction tx(sped);
    sources.execute(SqlText(R"(
        INSERT INTO sped_fiscal_blococ_c179 (REG, BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET,
            ICMS_RET, ID_C170, NR_FISCAL, IDpRnf)
        SELECT 'C179', S.BC_ST_ORIG_DEST, S.ICMS_ST_REP, S.vICMSST_COMPL, S.vBCSTRet, S.vICMSSTRet,
            I.ID_C170, S.NR_FISCAL, S.IDpRnf
        FROM {b}fiscal_arqlf_sped_c179 S {itemKeys}WHERE {live}
        ORDER BY S.NR_FISCAL, S.IDpRnf, S.IDreg)")
                        .set({{"live", liveRow("S")}, {"itemKeys", keys.join}}),
                    keys.params);
    tx.commit();
}

}  // namespace vel::sped
