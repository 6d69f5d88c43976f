// The block C items: C170 with C177 and C178, the item complements C176 and C179, and the steps
// that stage nothing.
#include <QHash>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "common/db/side_sessions.h"
#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

void GRAVAR_SPED_FISCAL_BLOCOC_C170(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // The printed columns and where each comes from: the item, its SPED data (S), its product
    // (P), and the books' C170 row of the item (B), which holds its tax situation codes, bases,
    // rates, values, account and untaxed abatement.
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
        {"CST_PIS", "B.CST_PIS"},
        {"VL_BC_PIS", "R.vBC_PIS"},
        {"ALIQ_PIS_P", "R.pPIS"},
        {"QUANT_BC_PIS", "B.QUANT_BC_PIS"},
        {"ALIQ_PIS", "B.ALIQ_PIS"},
        {"VL_PIS", "B.VL_PIS"},
        {"CST_COFINS", "B.CST_COFINS"},
        {"VL_BC_COFINS", "B.VL_BC_COFINS"},
        {"ALIQ_COFINS_P", "R.pCOFINS"},
        {"QUANT_BC_COFINS", "B.QUANT_BC_COFINS"},
        {"ALIQ_COFINS", "B.ALIQ_COFINS"},
        {"VL_COFINS", "B.VL_COFINS"},
        {"COD_CTA", "B.COD_CTA"},
        {"VL_ABAT_NT", "B.VL_ABAT_NT"},
        // Not printed: an item of an own entry document of model 1 or 55 is 1, or 2 where it has an
        // information code; the complements C177 and C178 find their items by it (ix_own_entry).
        {"OWN_ENTRY",
         "IF(A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN (1, 55), IF(S.COD_INF_ITEM IS NULL, 1, 2), NULL)"},
    };
    // Leading columns: the document and the item; then the item's columns; then the complements'
    // sources: the information code and the book line's IPI-per-unit data.
    QStringList select{"A.NR_FISCAL", "A.IDmDF", "A.TLDF", "A.IDF_EM", "R.IDpRnf"};
    const int lead = static_cast<int>(select.size());
    QStringList staged{"REG"};
    static const QStringList kItemRates{"R.pIPI", "R.pPIS", "R.pCOFINS"};
    for (const Copied& c : kItem) {
        QString source = c.source;
        if (in.block0.itemSpedRates && kItemRates.contains(source)) source.replace(0, 1, QLatin1Char('S'));
        select << source;
        staged << c.staged;
    }
    const int extra = static_cast<int>(select.size());
    select << "S.COD_INF_ITEM"
           << "L.CL_EMQ"
           << "L.VL_UNID"
           << "L.QUANT_PAD";
    staged << "NR_0SPF"
           << "ID_C170"
           << "NR_FISCAL"
           << "IDpRnf";

    // The period's documents are read in ranges, so that a large period's items never stand in
    // memory all at once; all ranges go into the staging tables or none (one transaction, or
    // side by side in transactions that commit together). On the staging server they are listed
    // through the staging connection, as the rest of the step reads them: run ahead of its turn,
    // the step has of the business connection only its settings.
    const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped);
    db::Connection& listing = business ? sped : veldrano;
    if (itemsToReadForTest) itemsToReadForTest();
    const db::RecordSet documents = listing.query(
        QStringLiteral("SELECT A.NR_FISCAL FROM %1FISCAL_ARQLF A WHERE ").arg(businessPrefix(business)) +
            kLive + kStaged + QStringLiteral(" ORDER BY A.NR_FISCAL"),
        {in.nAEF});
    if (documents.empty()) return;
    qint64 next = firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c170"), QStringLiteral("ID_C170"));
    // Run ahead beside the C100 step, the step sees none of the documents it is staging: the run
    // emptied the table, and they are committed at their turn. A document's key is then the one the
    // C100 step gives it: the first key of the emptied table (1) counted on by the document's place
    // among the period's documents of block C. Otherwise it is looked up in the staged documents.
    const bool documentsSeen =
        !business || !sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_blococ_c100 LIMIT 1")).empty();
    // The tables of the business database, named through the staging connection when it reads them.
    const QString prefix = businessPrefix(business);
    const QString sources =
        QStringLiteral(
            "FROM %1FISCAL_ARQLF A "
            "LEFT JOIN %1fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN %1fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = R.IDpRnf "
            "LEFT JOIN %1SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
            "LEFT JOIN %1fiscal_arqsf_relnota_spedf_c170 B ON B.NR_FISCAL = R.NR_FISCAL "
            "AND B.IDpRnf = R.IDpRnf "
            "LEFT JOIN %1fiscal_arqsf_relnota L ON L.NR_FISCAL = R.NR_FISCAL AND L.IDpRnf = R.IDpRnf "
            "LEFT JOIN %1fiscalztr_cst_icms CI ON CI.IDcstICMS = R.IDcstICMS "
            "WHERE ")
            .arg(prefix) +
        kLive + kWithItems + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");

    // Side by side, a range reads its sources and the items it has just staged, never those the
    // others are staging.
    StagingRanges ranges = stagingRanges(business ? &sped : nullptr, documents, true);
    if (business) {
        // On one server: each range is one INSERT ... SELECT. The keys follow the items' order, from
        // the first free one, numbered on the narrow list of the range's items, which also gives the
        // order the rows go in; the document's key is the first its C100 step gave.
        QStringList item, staging, target;
        for (const QString& c : staged) target << column(c);
        for (int c = lead; c < extra; ++c) {
            item << QStringLiteral("%1 AS c%2").arg(select.at(c)).arg(c);
            staging << QStringLiteral("X.c%1").arg(c);
        }
        const QString range = kLive + kWithItems + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
        // The document's key: unseen, the range's first document's key (the first `?`) counted on by
        // the document's place among the range's documents of block C (DR).
        const QString docKey =
            documentsSeen ? documentKey(QStringLiteral("A.NR_FISCAL")) : QStringLiteral("? - 1 + DR.dn");
        const QString ranked =
            documentsSeen
                ? QString()
                : QStringLiteral(
                      "JOIN (SELECT A.NR_FISCAL AS doc, ROW_NUMBER() OVER (ORDER BY "
                      "A.NR_FISCAL) AS dn FROM %1FISCAL_ARQLF A WHERE ")
                          .arg(prefix) +
                      kLive + kStaged +
                      QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?) DR ON DR.doc = A.NR_FISCAL ");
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
        // Side by side, a range's statement also gives each row's ID_SPED: the table's own counter
        // would hand the ranges' rows out interleaved, and the writer keeps siblings in ID_SPED order.
        const QString giveKey = QStringLiteral("ID_SPED,"), givenKey = QStringLiteral("? - 1 + A.n, ");
        // The narrow list (A) carries the document's columns the items print, so that the document is
        // not read again for each of its items.
        const QString insertItems =
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c170 (%6%1) SELECT %7'C170', %2, A.docKey, ? - 1 + A.n, "
                "A.NR_FISCAL, A.item FROM (SELECT A.NR_FISCAL, A.CNOP, A.TLDF, A.IDF_EM, A.IDmDF, %5 AS "
                "docKey, "
                "R.IDpRnf AS item, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, R.ITEM, R.IDpRnf) AS n FROM "
                "%3FISCAL_ARQLF A %8LEFT JOIN %3fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE "
                "%4) "
                "A "
                "LEFT JOIN %3fiscal_arqlf_relnota R ON R.IDpRnf = A.item "
                "LEFT JOIN %3fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = R.IDpRnf "
                "LEFT JOIN %3SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
                "LEFT JOIN %3fiscal_arqsf_relnota_spedf_c170 B ON B.NR_FISCAL = R.NR_FISCAL AND B.IDpRnf = "
                "R.IDpRnf "
                "LEFT JOIN %3fiscalztr_cst_icms CI ON CI.IDcstICMS = R.IDcstICMS ORDER BY A.n")
                .arg(target.join(QLatin1Char(',')), item.join(QStringLiteral(", ")), prefix, range, docKey);
        const QString insertItemsWithKeys = QString(insertItems).arg(giveKey, givenKey, ranked);
        // A book table holding two rows for one item repeats it: one of them decides, as on the
        // program's side. Such a range takes the slower statement that numbers the rows once more.
        const QString repeatedBookRows =
            QStringLiteral(
                "SELECT 1 FROM %1fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL BETWEEN ? AND ? "
                "GROUP BY NR_FISCAL, IDpRnf HAVING COUNT(*) > 1 LIMIT 1")
                .arg(prefix);
        const QString rankedSources =
            QString(sources).replace(QStringLiteral("FROM %1FISCAL_ARQLF A ").arg(prefix),
                                     QStringLiteral("FROM %1FISCAL_ARQLF A ").arg(prefix) + ranked);
        const QString insertItemsOnce =
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c170 (%6%1) SELECT %7'C170', %2, X.docKey, "
                "? - 1 + ROW_NUMBER() OVER (ORDER BY X.doc, X.num, X.item), X.doc, X.item FROM (SELECT %3, "
                "A.NR_FISCAL AS doc, %5 AS docKey, R.ITEM AS num, R.IDpRnf AS item, "
                "ROW_NUMBER() OVER (PARTITION BY A.NR_FISCAL, R.IDpRnf) AS copy %4) X "
                "WHERE X.copy = 1 ORDER BY X.doc, X.num, X.item")
                .arg(target.join(QLatin1Char(',')), staging.join(QStringLiteral(", ")),
                     item.join(QStringLiteral(", ")), rankedSources, docKey);
        const QString insertItemsOnceWithKeys =
            QString(insertItemsOnce)
                .arg(giveKey, QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY X.doc, X.num, X.item), "));
        // The complements of own entry documents of models 1 and 55, under the items just staged (those
        // of ID_SPED from ? to ?), found by their OWN_ENTRY through its index, so a statement reads
        // only the items it stages a complement for, one look-up each in its source. Side by side, a
        // range stages its own items' complements in its own part (its transaction reads committed
        // data, so these reads lock nothing of the ranges beside it): an item has one of each at
        // most, so their ID_SPED (the first `?`) follow their item's key, from the table's first
        // free one, a key left out where an item has none: the items' order, as on one session,
        // where the table's counter would interleave the ranges.
        const auto complement = [&prefix](bool givenKeys, const QString& sql) {
            QString out = sql;
            out.replace(QStringLiteral("{id}"), givenKeys ? QStringLiteral("ID_SPED, ") : QString());
            out.replace(QStringLiteral("{key}"), givenKeys ? QStringLiteral("? + K.ID_C170, ") : QString());
            return out.replace(QStringLiteral("{b}"), prefix);
        };
        const auto insertInfo = [&](bool givenKeys) {
            return complement(
                givenKeys,
                QStringLiteral(
                    "INSERT INTO sped_fiscal_blococ_c177 ({id}REG, COD_INF_ITEM, ID_C170) SELECT "
                    "{key}'C177', "
                    "S.COD_INF_ITEM, K.ID_C170 FROM sped_fiscal_blococ_c170 K FORCE INDEX (ix_own_entry) "
                    "STRAIGHT_JOIN {b}fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = K.IDpRnf WHERE "
                    "K.OWN_ENTRY = 2 AND K.ID_SPED BETWEEN ? AND ? AND S.COD_INF_ITEM IS NOT NULL ORDER BY "
                    "K.ID_C170"));
        };
        const auto insertPerUnit = [&](bool givenKeys) {
            return complement(
                givenKeys,
                QStringLiteral(
                    "INSERT INTO sped_fiscal_blococ_c178 ({id}REG, CL_ENQ, VL_UNID, QUANT_PAD, ID_C170) "
                    "SELECT "
                    "{key}'C178', K.CL_EMQ, K.VL_UNID, K.QUANT_PAD, K.ID_C170 FROM (SELECT L.CL_EMQ, "
                    "L.VL_UNID, "
                    "L.QUANT_PAD, C.ID_C170, ROW_NUMBER() OVER (PARTITION BY C.ID_C170) AS copy FROM "
                    "sped_fiscal_blococ_c170 C FORCE INDEX (ix_own_entry) STRAIGHT_JOIN "
                    "{b}fiscal_arqsf_relnota "
                    "L ON L.NR_FISCAL = C.NR_FISCAL AND L.IDpRnf = C.IDpRnf WHERE C.OWN_ENTRY IN (1, 2) AND "
                    "C.ID_SPED BETWEEN ? AND ?) K WHERE K.copy = 1 AND (K.CL_EMQ IS NOT NULL OR K.VL_UNID IS "
                    "NOT NULL OR K.QUANT_PAD IS NOT NULL) ORDER BY K.ID_C170"));
        };
        const qint64 firstItem = next;
        if (!ranges.sideBySide()) {
            // One range after another on one session, the complements of every range at once, under
            // the items staged past the table's last row.
            StepTransaction tx(sped);
            const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c170"));
            for (std::size_t p = 0; p < ranges.ranges.size(); ++p) {
                const DocumentRange& r = ranges.ranges[p];
                const bool repeated = !sped.query(repeatedBookRows, {r.first, r.last}).empty();
                next += sped.execute(repeated ? insertItemsOnce.arg(QString(), QString())
                                              : insertItems.arg(QString(), QString(), ranked),
                                     rangeParams(p, {next}));
            }
            if (next != firstItem) {
                const db::Params items{firstId, std::numeric_limits<qint64>::max()};
                sped.execute(insertInfo(false), items);
                sped.execute(insertPerUnit(false), items);
            }
            tx.commit();
            return;
        }

        // The rows of a range: one per item and one per document without items, as the statements
        // stage them.
        const QString countItems = QStringLiteral(
                                       "SELECT COUNT(*) AS N FROM %1FISCAL_ARQLF A LEFT JOIN "
                                       "%1fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE ")
                                       .arg(prefix) +
                                   range;
        const std::vector<qint64> rows =
            ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
                return s.query(countItems, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
            });
        const std::vector<qint64> firstKeys = StagingRanges::firstKeys(rows, next);
        const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c170"));
        const qint64 infoKey =
            firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c177")) - firstItem;
        const qint64 perUnitKey =
            firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c178")) - firstItem;
        ranges.run([&](db::Connection& s, int p) {
            const DocumentRange& r = ranges.ranges[p];
            const qint64 key = firstKeys[p];
            const bool repeated = !s.query(repeatedBookRows, {r.first, r.last}).empty();
            const qint64 staged =
                s.execute(repeated ? insertItemsOnceWithKeys : insertItemsWithKeys,
                          rangeParams(static_cast<std::size_t>(p), {firstId + (key - firstItem), key}));
            StagingRanges::expectCounted(staged, rows[static_cast<std::size_t>(p)], "items");
            const qint64 firstOfRange = firstId + (key - firstItem);
            s.execute(insertInfo(true), {infoKey, firstOfRange, firstOfRange + staged - 1});
            s.execute(insertPerUnit(true), {perUnitKey, firstOfRange, firstOfRange + staged - 1});
        });
        return;
    }

    db::Transaction tx(sped);

    const QHash<qint64, qint64> docs = documentKeys(sped);
    const QString statement = QStringLiteral("SELECT %1 ").arg(select.join(QStringLiteral(", "))) + sources +
                              QStringLiteral(" ORDER BY A.NR_FISCAL, R.ITEM, R.IDpRnf");
    for (const DocumentRange& r : ranges.ranges) {
        const db::RecordSet src = veldrano.query(statement, {in.nAEF, r.first, r.last});
        Rows items(QStringLiteral("sped_fiscal_blococ_c170"), staged);
        Rows info(QStringLiteral("sped_fiscal_blococ_c177"), {"REG", "COD_INF_ITEM", "ID_C170"});
        Rows perUnit(QStringLiteral("sped_fiscal_blococ_c178"),
                     {"REG", "CL_ENQ", "VL_UNID", "QUANT_PAD", "ID_C170"});
        std::optional<qint64> previousDoc, previousItem;
        for (int r = 0; r < src.size(); ++r) {
            const std::optional<qint64> doc = number(src.field(r, 0));
            const std::optional<qint64> item = number(src.field(r, 4));
            // A book table holding two rows for one item repeats it: its first row decides.
            if (doc == previousDoc && item == previousItem) continue;
            previousDoc = doc;
            previousItem = item;
            const qint64 id = next++;
            db::Params row{"C170"};
            row.reserve(staged.size());
            for (int c = lead; c < extra; ++c) row.push_back(src.field(r, c));
            row.push_back(lookUp(docs, src.field(r, 0)));
            row.push_back(id);
            row.push_back(src.field(r, 0));
            row.push_back(src.field(r, 4));
            items.add(std::move(row));

            const Field& model = src.field(r, 1);
            if (is(src.field(r, 2), "0") && is(src.field(r, 3), "0") && (is(model, "1") || is(model, "55"))) {
                if (const Field& code = src.field(r, extra)) info.add({"C177", code, id});
                const Field &cl = src.field(r, extra + 1), &unit = src.field(r, extra + 2),
                            &quantity = src.field(r, extra + 3);
                if (cl || unit || quantity) perUnit.add({"C178", cl, unit, quantity, id});
            }
        }
        items.insertInto(sped);
        info.insertInto(sped);
        perUnit.insertInto(sped);
    }
    tx.commit();
}

void checkStagedItemDocuments(db::Connection&, db::Connection& sped, const GenerationInput&) {
    // One item whose key names no C100 row of its document is enough to refuse the staging; the
    // documents' index by NR_FISCAL holds their keys, so the check reads no document row.
    const db::RecordSet wrong = sped.query(QStringLiteral(
        "SELECT I.NR_FISCAL FROM sped_fiscal_blococ_c170 I WHERE NOT EXISTS (SELECT 1 FROM "
        "sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_fiscal) WHERE D.NR_FISCAL = I.NR_FISCAL AND "
        "D.NR_0SPF = I.NR_0SPF) ORDER BY I.ID_SPED LIMIT 1"));
    if (wrong.empty()) return;
    throw db::DbError(
        "the items of document " + wrong.text(0, 0).toStdString() +
        " were staged under no key of their own document: a document was booked into the period while "
        "its documents and items were read; run it again");
}

void GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL(db::Connection&, db::Connection&,
                                                    const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_blococ_c173(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c174(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c175(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c177(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_sped_fiscal_blococ_c178(db::Connection&, db::Connection&, const GenerationInput&) {}
void GRAVAR_SPED_FISCAL_BLOCOC_c300(db::Connection&, db::Connection&, const GenerationInput&) {}

namespace {

int itemKeySessions = 0;

// itemKeyJoin() for a large period on one server: the staged items have no index by item, so finding
// the few a source names reads every staged item, on one session while the server's other threads
// idle. Here sessions beside `sped` each read a slice of the staged items by their primary key, and
// the least ID_C170 of each item the source names joins as a list of numbers (an item whose every key
// is Null is left out: the join gives Null, as the least of Nulls would). None, so that the statement
// finds the keys itself, inside a transaction (the side sessions would not see its rows), for a period
// of no more staged items than one range has documents, when the server refuses the sessions, and when
// the list would come near the largest statement the server takes. The keys are found outside the
// statement's transaction, as the other range steps read what earlier steps staged.
std::optional<QString> itemKeyJoinFoundBeside(db::Connection& sped, const QString& item,
                                              const QString& column, const QString& sourceItems,
                                              const db::Params& sourceParams) {
    if (rangeSessions < 1 || sped.inTransaction()) return std::nullopt;
    // Most periods have none of these rows, and the statement then costs nothing: not worth opening
    // sessions for.
    if (sped.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(sourceItems), sourceParams).empty())
        return std::nullopt;
    const db::RecordSet span =
        sped.query(QStringLiteral("SELECT MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI, @@max_allowed_packet AS P "
                                  "FROM sped_fiscal_blococ_c170"));
    const std::optional<qint64> lo = number(span.field(0, 0)), hi = number(span.field(0, 1));
    if (!lo || !hi) return std::nullopt;
    const qint64 rows = *hi - *lo + 1;
    const qint64 slices = std::min<qint64>(rangeSessions, (rows + rangeDocuments - 1) / rangeDocuments);
    if (slices < 2) return std::nullopt;
    std::vector<std::unique_ptr<db::Connection>> sessions =
        db::openSideSessions(sped, static_cast<int>(slices));
    if (sessions.empty()) return std::nullopt;
    const qint64 width = (rows + slices - 1) / slices;
    const QString read =
        QStringLiteral(
            "SELECT C.IDpRnf, C.ID_C170 FROM sped_fiscal_blococ_c170 C WHERE C.ID_SPED BETWEEN ? "
            "AND ? AND C.ID_C170 IS NOT NULL AND C.IDpRnf IN (SELECT %1 FROM %2)")
            .arg(column, sourceItems);
    std::vector<db::RecordSet> found(sessions.size());
    db::onThreads(static_cast<int>(sessions.size()), [&](int s) {
        const qint64 from = *lo + s * width;
        db::Params params{from, std::min(*hi, from + width - 1)};
        params.insert(params.end(), sourceParams.begin(), sourceParams.end());
        found[static_cast<std::size_t>(s)] = sessions[static_cast<std::size_t>(s)]->query(read, params);
    });
    std::map<qint64, qint64> least;
    for (const db::RecordSet& rs : found)
        for (int r = 0; r < rs.size(); ++r) {
            const qint64 key = rs.text(r, 1).toLongLong();
            const auto [at, added] = least.try_emplace(rs.text(r, 0).toLongLong(), key);
            if (!added && key < at->second) at->second = key;
        }
    // Numbers read from the server, written by the program: bound values would cap a large period's
    // items. The first row names the columns, the others follow as a list of values.
    QString keys = QStringLiteral("SELECT NULL AS IDpRnf, NULL AS ID_C170 FROM DUAL WHERE FALSE");
    if (!least.empty()) {
        const auto& [firstItem, firstKey] = *least.begin();
        keys = QStringLiteral("SELECT %1 AS IDpRnf, %2 AS ID_C170").arg(firstItem).arg(firstKey);
        QStringList others;
        for (auto it = std::next(least.begin()); it != least.end(); ++it)
            others << QStringLiteral("(%1,%2)").arg(it->first).arg(it->second);
        if (!others.isEmpty()) keys += QStringLiteral(" UNION ALL VALUES ") + others.join(QLatin1Char(','));
    }
    if (keys.size() > span.integer(0, QStringLiteral("P")) / 2) return std::nullopt;
    itemKeySessions = static_cast<int>(sessions.size());
    return QStringLiteral("LEFT JOIN (%1) I ON I.IDpRnf = %2 ").arg(keys, item);
}

// The join of itemKeyJoin() (found beside the step where it can be) and the values it binds, ahead
// of the statement's own: the source's, where the statement finds the keys itself, else none.
struct ItemKeys {
    QString join;
    db::Params params;
};
ItemKeys itemKeysOf(db::Connection& sped, const QString& item, const QString& column,
                    const QString& sourceItems, const db::Params& sourceParams) {
    itemKeySessions = 0;
    if (std::optional<QString> found = itemKeyJoinFoundBeside(sped, item, column, sourceItems, sourceParams))
        return {*found, {}};
    return {itemKeyJoin(item, column, sourceItems), sourceParams};
}

}  // namespace

namespace detail {
int itemKeySessionsForTest() {
    return itemKeySessions;
}
}  // namespace detail

void GRAVAR_sped_fiscal_blococ_c176(db::Connection& veldrano, db::Connection& sped,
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
    QStringList select{"S.IDpRNF"};
    QStringList staged{"IDpRNF", "ID_C170", "REG"};
    for (const char* c : kColumns) {
        select << QStringLiteral("S.") + QLatin1String(c);
        staged << QLatin1String(c);
    }
    const QString source =
        QStringLiteral("fiscal_arqlf_relnota_sped_c176 S WHERE S.SIT_REG = 'E' AND S.nAEF = ?");
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        const QString prefix = businessPrefix(business);
        QStringList target;
        for (const QString& c : staged) target << column(c);
        QStringList values = select;
        values.insert(1, QStringLiteral("I.ID_C170"));
        values.insert(2, QStringLiteral("'C176'"));
        ItemKeys keys = itemKeysOf(sped, QStringLiteral("S.IDpRNF"), QStringLiteral("S.IDpRNF"),
                                   prefix + source, {in.nAEF});
        keys.params.push_back(in.nAEF);
        stageOnServer(
            sped,
            QStringLiteral("INSERT INTO sped_fiscal_blococ_c176 (%1) SELECT %2 FROM "
                           "%3fiscal_arqlf_relnota_sped_c176 S %4WHERE S.SIT_REG = 'E' AND S.nAEF = ? "
                           "ORDER BY S.IDpRNF, S.IDreg")
                .arg(target.join(QLatin1Char(',')), values.join(QStringLiteral(", ")), prefix, keys.join),
            keys.params);
        return;
    }
    const db::RecordSet src = veldrano.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY S.IDpRNF, S.IDreg")
                                                 .arg(select.join(QStringLiteral(", ")), source),
                                             {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> items = itemKeys(sped);
    Rows rows(QStringLiteral("sped_fiscal_blococ_c176"), staged);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row{src.field(r, 0), lookUp(items, src.field(r, 0)), "C176"};
        for (int c = 1; c < src.columns().size(); ++c) row.push_back(src.field(r, c));
        rows.add(std::move(row));
    }
    insertAll(sped, {&rows});
}

void GRAVAR_sped_fiscal_blococ_c179(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        const QString prefix = businessPrefix(business);
        ItemKeys keys =
            itemKeysOf(sped, QStringLiteral("S.IDpRnf"), QStringLiteral("S.IDpRnf"),
                       prefix + QStringLiteral("fiscal_arqlf_sped_c179 S WHERE S.SIT_REG = 'E' AND "
                                               "S.nAEF = ?"),
                       {in.nAEF});
        keys.params.push_back(in.nAEF);
        stageOnServer(
            sped,
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c179 (REG, BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, "
                "BC_RET, ICMS_RET, ID_C170, NR_FISCAL, IDpRnf) SELECT 'C179', S.BC_ST_ORIG_DEST, "
                "S.ICMS_ST_REP, S.vICMSST_COMPL, S.vBCSTRet, S.vICMSSTRet, I.ID_C170, S.NR_FISCAL, "
                "S.IDpRnf FROM %1fiscal_arqlf_sped_c179 S %2WHERE S.SIT_REG = 'E' AND S.nAEF = ? "
                "ORDER BY S.NR_FISCAL, S.IDpRnf, S.IDreg")
                .arg(prefix, keys.join),
            keys.params);
        return;
    }
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT S.NR_FISCAL, S.IDpRnf, S.BC_ST_ORIG_DEST, S.ICMS_ST_REP, S.vICMSST_COMPL, "
                       "S.vBCSTRet, S.vICMSSTRet FROM fiscal_arqlf_sped_c179 S WHERE S.SIT_REG = 'E' AND "
                       "S.nAEF = ? ORDER BY S.NR_FISCAL, S.IDpRnf, S.IDreg"),
        {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> items = itemKeys(sped);
    Rows rows(QStringLiteral("sped_fiscal_blococ_c179"),
              {"REG", "BC_ST_ORIG_DEST", "ICMS_ST_REP", "ICMS_ST_COMPL", "BC_RET", "ICMS_RET", "ID_C170",
               "NR_FISCAL", "IDpRnf"});
    for (int r = 0; r < src.size(); ++r)
        rows.add({"C179", src.field(r, 2), src.field(r, 3), src.field(r, 4), src.field(r, 5), src.field(r, 6),
                  lookUp(items, src.field(r, 1)), src.field(r, 0), src.field(r, 1)});
    insertAll(sped, {&rows});
}

}  // namespace vel::sped
