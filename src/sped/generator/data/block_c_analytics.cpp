// The block C analytic records and adjustments: C190 with C191, C195 and C197.
#include <QHash>
#include <QPair>
#include <functional>
#include <limits>
#include <vector>

#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// An analytic row carries its FCP sums, and WITH_C191 1 where they make its C191 (an NF-e flagged "S",
// compared as exact text, as on the program's side): the C191 rows are then read from the analytic
// rows staged, through ix_with_c191, rather than grouped from the book rows once more.
const QString kFcpColumns = QStringLiteral("VL_FCP_OP, VL_FCP_ST, VL_FCP_RET, WITH_C191");
QString fcpOfAnalyticRow(const QString& alias) {
    return QStringLiteral(
               "%1VL_FCP_OP, %1VL_FCP_ST, %1VL_FCP_RET, IF(CAST(%1IDmDF AS BINARY) = '55' AND CAST(%1FCP AS "
               "BINARY) = 'S', 1, NULL)")
        .arg(alias);
}
// The C191 rows of the analytic rows staged with ID_SPED from ? to ?; %1 and %2 name and give their own
// ID_SPED where the statement gives them.
const QString kStagedFcpRows = QStringLiteral(
    "INSERT INTO sped_fiscal_blococ_c191 (%1NR_FISCAL, IDpRnf, REG, VL_FCP_OP, VL_FCP_ST, VL_FCP_RET, "
    "ID_C190) SELECT %2C.NR_FISCAL, C.IDpRnf, 'C191', C.VL_FCP_OP, C.VL_FCP_ST, C.VL_FCP_RET, C.ID_C190 "
    "FROM sped_fiscal_blococ_c190 C FORCE INDEX (ix_with_c191) WHERE C.WITH_C191 = 1 AND C.ID_SPED "
    "BETWEEN ? AND ? ORDER BY C.ID_C190");

// The analytic rows on one server by ranges of documents side by side, under the keys one session
// would give them; false, having staged nothing, where the ranges go one after another. `grouped`
// gives the grouping of the book rows (see the step), narrowed by its argument. The ranges are cut
// at the documents of the period's book rows, and each reaches to the next one's first: the rows of
// no document, which the one statement numbers first, go with the first range, and a document
// between two listed ones with the range after it.
bool stageAnalyticRowsSideBySide(db::Connection& sped, const QString& prefix, const GenerationInput& in,
                                 const std::function<QString(const QString&)>& grouped, qint64 next) {
    const db::RecordSet documents = sped.query(
        QStringLiteral("SELECT DISTINCT S.NR_FISCAL FROM %1fiscal_arqscritafiscal_relnota_sped_c170 S WHERE "
                       "S.nAEF = ? AND S.NR_FISCAL IS NOT NULL ORDER BY S.NR_FISCAL")
            .arg(prefix),
        {in.nAEF});
    // The ranges read the staged documents, which no range writes, and the analytic rows each has
    // just staged.
    StagingRanges ranges = stagingRanges(&sped, documents, true);
    if (!ranges.sideBySide()) return false;
    const std::size_t count = ranges.ranges.size();
    // The book rows of range p, by their document in the column `document`, and the bounds it takes.
    const auto within = [&](std::size_t p, const QString& document) {
        if (p == 0) return QStringLiteral(" AND (%1 IS NULL OR %1 <= ?)").arg(document);
        if (p + 1 == count) return QStringLiteral(" AND %1 > ?").arg(document);
        return QStringLiteral(" AND %1 > ? AND %1 <= ?").arg(document);
    };
    const auto bounds = [&](std::size_t p) {
        db::Params out;
        if (p > 0) out.push_back(ranges.ranges[p - 1].last);
        if (p + 1 < count) out.push_back(ranges.ranges[p].last);
        return out;
    };
    const auto params = [](db::Params head, const db::Params& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const QString fcp = QStringLiteral("CAST(%1IDmDF AS BINARY) = '55' AND CAST(%1FCP AS BINARY) = 'S'");
    const QString fcpValues = fcpOfAnalyticRow(QStringLiteral("Y."));

    // Each range's analytic rows and FCP rows, counted by a grouping without the sums.
    std::vector<qint64> fcpRows(count, 0);
    const std::vector<qint64> rows =
        ranges.countRows([&](db::Connection& s, const DocumentRange&, std::size_t p) {
            const db::RecordSet counted = s.query(
                QStringLiteral(
                    "SELECT COUNT(*) AS N, COALESCE(SUM(%3), 0) AS F FROM (SELECT MIN(S.IDmDF) AS IDmDF, "
                    "MAX(S.FCP) AS FCP FROM %1fiscal_arqscritafiscal_relnota_sped_c170 S WHERE S.SIT_REG "
                    "= 'E' AND S.nAEF = ?%2 GROUP BY S.NR_FISCAL, S.CST_ICMS, S.CFOP, S.ALIQ_ICMS) X")
                    .arg(prefix, within(p, QStringLiteral("S.NR_FISCAL")), fcp.arg(QStringLiteral("X."))),
                params({in.nAEF}, bounds(p)));
            fcpRows[p] = counted.integer(0, QStringLiteral("F"));
            return counted.integer(0, QStringLiteral("N"));
        });
    const qint64 firstKey = next;
    const std::vector<qint64> firstKeys = StagingRanges::firstKeys(rows, next);
    qint64 fcpCount = 0;
    const std::vector<qint64> fcpBefore = StagingRanges::firstKeys(fcpRows, fcpCount);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c190"));
    const qint64 firstFcpId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c191"));
    ranges.run([&](db::Connection& s, int part) {
        const std::size_t p = static_cast<std::size_t>(part);
        const qint64 key = firstKeys[p];
        // The range's groups numbered as the one statement numbers them, from the range's first key.
        const QString keyed =
            QStringLiteral(
                "SELECT G.*, ? - 1 + ROW_NUMBER() OVER (ORDER BY G.NR_FISCAL, G.FIRST_REG) AS "
                "ID_C190 FROM (%1) G")
                .arg(grouped(within(p, QStringLiteral("S.NR_FISCAL"))));
        // The document's key looked up by the staged documents' index, as the items' ranges do: a
        // join to those documents grouped leaves its plan to the statistics of a table emptied and
        // filled again just before.
        const qint64 staged = s.execute(
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c190 (ID_SPED, NR_FISCAL, IDpRnf, REG, CST_ICMS, CFOP, "
                "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, "
                "COD_OBS, NR_0SPF, ID_C190, %3) SELECT ? - ? + Y.ID_C190, Y.NR_FISCAL, Y.IDpRnf, 'C190', "
                "Y.CST_ICMS, Y.CFOP, Y.ALIQ_ICMS, Y.VL_OPR, Y.VL_BC_ICMS, Y.VL_ICMS, Y.VL_BC_ICMS_ST, "
                "Y.VL_ICMS_ST, Y.VL_RED_BC, Y.VL_IPI, Y.COD_OBS, %2, Y.ID_C190, %4 FROM (%1) Y ORDER BY "
                "Y.ID_C190")
                .arg(keyed, documentKey(QStringLiteral("Y.NR_FISCAL")), kFcpColumns, fcpValues),
            params({firstId, firstKey, key, in.nAEF}, bounds(p)));
        StagingRanges::expectCounted(staged, rows[p], "book rows");
        if (fcpRows[p] == 0) return;
        const qint64 firstOfRange = firstId - firstKey + key;
        const qint64 fcpStaged =
            s.execute(QString(kStagedFcpRows)
                          .arg(QStringLiteral("ID_SPED, "), QStringLiteral("? - 1 + ROW_NUMBER() OVER "
                                                                           "(ORDER BY C.ID_C190), ")),
                      {firstFcpId + fcpBefore[p], firstOfRange, firstOfRange + staged - 1});
        StagingRanges::expectCounted(fcpStaged, fcpRows[p], "book rows");
    });
    return true;
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C190(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped);
    // The analytic grouping of the period's book rows; `only` narrows the rows read. The rows are
    // sorted into their groups (SQL_BIG_RESULT) rather than gathered in a temporary table keyed by
    // them: with a dozen sums a group, that table's look-ups cost the server more than the sort.
    const auto groupedWhere = [&](const QString& only) {
        return QStringLiteral(
                   "SELECT SQL_BIG_RESULT S.NR_FISCAL, MIN(S.IDpRnf) AS IDpRnf, S.CST_ICMS, S.CFOP, "
                   "S.ALIQ_ICMS, "
                   "SUM(S.VL_OPR) AS "
                   "VL_OPR, SUM(S.VL_BC_ICMS) AS VL_BC_ICMS, SUM(S.VL_ICMS) AS VL_ICMS, SUM(S.VL_BC_ICMS_ST) "
                   "AS "
                   "VL_BC_ICMS_ST, SUM(S.VL_ICMS_ST) AS VL_ICMS_ST, SUM(S.VL_RED_BC) AS VL_RED_BC, "
                   "SUM(S.VL_IPI) AS "
                   "VL_IPI, MIN(S.COD_OBS) AS COD_OBS, MIN(S.IDmDF) AS IDmDF, MAX(S.FCP) AS FCP, "
                   "SUM(S.VL_FCP_OP) "
                   "AS "
                   "VL_FCP_OP, SUM(S.VL_FCP_ST) AS VL_FCP_ST, SUM(S.VL_FCP_RET) AS VL_FCP_RET, MIN(S.IDreg) "
                   "AS "
                   "FIRST_REG FROM %1fiscal_arqscritafiscal_relnota_sped_c170 S "
                   "WHERE S.SIT_REG = 'E' AND S.nAEF = ?%2 GROUP BY S.NR_FISCAL, S.CST_ICMS, S.CFOP, "
                   "S.ALIQ_ICMS")
            .arg(businessPrefix(business), only);
    };
    const QString grouped = groupedWhere(QString());
    if (business) {
        // On one server: the analytic rows, then the FCP rows of those of NF-e flagged "S" (compared
        // as exact text, as on the program's side), each keyed as its analytic row.
        const qint64 next =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c190"), QStringLiteral("ID_C190"));
        if (stageAnalyticRowsSideBySide(sped, businessPrefix(business), in, groupedWhere, next)) return;
        // The document's key (the first the C100 step gave) looked up by the staged documents'
        // index, as the ranges do.
        const QString keyed =
            QStringLiteral(
                "SELECT G.*, ? - 1 + ROW_NUMBER() OVER (ORDER BY G.NR_FISCAL, G.FIRST_REG) AS "
                "ID_C190 FROM (%1) G")
                .arg(grouped);
        StepTransaction tx(sped);
        const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c190"));
        sped.execute(QStringLiteral("INSERT INTO sped_fiscal_blococ_c190 (NR_FISCAL, IDpRnf, REG, CST_ICMS, "
                                    "CFOP, ALIQ_ICMS, VL_OPR, "
                                    "VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, "
                                    "COD_OBS, NR_0SPF, ID_C190, %3) "
                                    "SELECT Y.NR_FISCAL, Y.IDpRnf, 'C190', Y.CST_ICMS, Y.CFOP, Y.ALIQ_ICMS, "
                                    "Y.VL_OPR, Y.VL_BC_ICMS, "
                                    "Y.VL_ICMS, Y.VL_BC_ICMS_ST, Y.VL_ICMS_ST, Y.VL_RED_BC, Y.VL_IPI, "
                                    "Y.COD_OBS, %2, Y.ID_C190, %4 FROM (%1) Y ORDER BY Y.ID_C190")
                         .arg(keyed, documentKey(QStringLiteral("Y.NR_FISCAL")), kFcpColumns,
                              fcpOfAnalyticRow(QStringLiteral("Y."))),
                     {next, in.nAEF});
        // The FCP rows of the analytic rows just staged, past the table's last row, each keyed as its
        // analytic row.
        sped.execute(QString(kStagedFcpRows).arg(QString(), QString()),
                     {firstId, std::numeric_limits<qint64>::max()});
        tx.commit();
        return;
    }
    const db::RecordSet src =
        veldrano.query(grouped + QStringLiteral(" ORDER BY S.NR_FISCAL, MIN(S.IDreg)"), {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> docs = documentKeys(sped);
    qint64 next = firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c190"), QStringLiteral("ID_C190"));
    Rows c190(QStringLiteral("sped_fiscal_blococ_c190"),
              {"NR_FISCAL",  "IDpRnf",  "REG",           "CST_ICMS",   "CFOP",       "ALIQ_ICMS", "VL_OPR",
               "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC",  "VL_IPI",    "COD_OBS",
               "NR_0SPF",    "ID_C190", "VL_FCP_OP",     "VL_FCP_ST",  "VL_FCP_RET", "WITH_C191"});
    Rows c191(QStringLiteral("sped_fiscal_blococ_c191"),
              {"NR_FISCAL", "IDpRnf", "REG", "VL_FCP_OP", "VL_FCP_ST", "VL_FCP_RET", "ID_C190"});
    for (int r = 0; r < src.size(); ++r) {
        const qint64 id = next++;
        db::Params row{src.field(r, 0), src.field(r, 1), "C190"};
        for (int c = 2; c <= 12; ++c) row.push_back(src.field(r, c));
        row.push_back(lookUp(docs, src.field(r, 0)));
        row.push_back(id);
        const bool withFcp = is(src.field(r, 13), "55") && is(src.field(r, 14), "S");
        for (int c = 15; c <= 17; ++c) row.push_back(src.field(r, c));
        row.push_back(withFcp ? Param(1) : Param());
        c190.add(std::move(row));
        if (withFcp)
            c191.add({src.field(r, 0), src.field(r, 1), "C191", src.field(r, 15), src.field(r, 16),
                      src.field(r, 17), id});
    }
    insertAll(sped, {&c190, &c191});
}

namespace {
// The condition that leaves out the documents without a row of the joined table `alias`, where
// the generator stages none for them.
QString withoutObservations(const GenerationInput& in, const QString& alias = QStringLiteral("O")) {
    return in.block0.rowsWithoutObservations ? QString()
                                             : alias + QStringLiteral(".NR_FISCAL IS NOT NULL AND ");
}

const QString kInRange = QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");

// The observations on one server in ranges of the period's live documents, side by side where the
// server allows it (stagingRanges()). A range reads the staged documents, which no range writes.
StagingRanges liveDocumentRanges(db::Connection& sped, const QString& prefix, const GenerationInput& in) {
    const db::RecordSet documents =
        sped.query(QStringLiteral("SELECT A.NR_FISCAL FROM %1FISCAL_ARQLF A WHERE ").arg(prefix) + kLive +
                       QStringLiteral(" ORDER BY A.NR_FISCAL"),
                   {in.nAEF});
    return stagingRanges(&sped, documents, false);
}

// Stages the observations by `ranges` side by side, each range's rows under the keys one session
// would give them: the rows of every range counted first (`count`, on the period and the range),
// then each range's `insert` with its first ID_SPED and its first ID_C195 (counted on from `next`),
// the period, and the range.
void stageObservationsSideBySide(db::Connection& sped, StagingRanges& ranges, qint64 next,
                                 const QString& count, const QString& insert, const GenerationInput& in) {
    const std::vector<qint64> rows =
        ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
            return s.query(count, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
        });
    qint64 after = next;
    const std::vector<qint64> firstKeys = StagingRanges::firstKeys(rows, after);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c195"));
    ranges.run([&](db::Connection& s, int p) {
        const std::size_t at = static_cast<std::size_t>(p);
        const DocumentRange& r = ranges.ranges[at];
        const qint64 key = firstKeys[at];
        StagingRanges::expectCounted(
            s.execute(insert, {firstId + (key - next), key, in.nAEF, r.first, r.last}), rows[at],
            "observations");
    });
}
}  // namespace

void GRAVAR_sped_fiscal_blococ_c195(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        // On one server: one INSERT ... SELECT (one a range, side by side), keyed in the same order.
        // The rows are numbered narrow and their observation's text joined after: with the text in
        // them, the numbering's temporary table no longer fits in memory and goes to disk.
        const QString prefix = businessPrefix(business);
        const qint64 next =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c195"), QStringLiteral("ID_C195"));
        // Where every live document has a row, the period's ranges go side by side; with the
        // observations alone, the rows are too few to pay for it. A row's document key is looked up
        // by the staged documents' index: a join to those documents grouped leaves its plan to the
        // statistics of a table emptied and filled again just before, and one such plan read the
        // grouped documents again for every row.
        const bool everyDocument = in.block0.rowsWithoutObservations;
        StagingRanges ranges = everyDocument ? liveDocumentRanges(sped, prefix, in) : StagingRanges{};
        const bool ranged = ranges.sideBySide();
        const QString inRange = ranged ? kInRange : QString();
        const QString numbered =
            QStringLiteral(
                "FROM %1FISCAL_ARQLF A LEFT JOIN %1fiscal_arqlf_sped_c195 O ON O.NR_FISCAL = A.NR_FISCAL "
                "WHERE ")
                .arg(prefix) +
            withoutObservations(in) + kLive + inRange;
        // Side by side, a range's statement also gives each row's ID_SPED, as for the items.
        const QString insert =
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c195 (%1NR_FISCAL, IDpRnf, REG, COD_OBS, TXT_COMPL, NR_0SPF, "
                "ID_C195) SELECT %2X.NR_FISCAL, O.IDpRnf, 'C195', O.COD_OBS, O.TXT_COMPL, %3, ? - 1 + X.n "
                "FROM (SELECT A.NR_FISCAL, O.IDreg, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, O.IDreg) AS n ")
                .arg(ranged ? QStringLiteral("ID_SPED, ") : QString(),
                     ranged ? QStringLiteral("? - 1 + X.n, ") : QString(),
                     documentKey(QStringLiteral("X.NR_FISCAL"))) +
            numbered +
            QStringLiteral(") X LEFT JOIN %1fiscal_arqlf_sped_c195 O ON O.IDreg = X.IDreg ORDER BY X.n")
                .arg(prefix);
        if (ranged) {
            stageObservationsSideBySide(sped, ranges, next,
                                        QStringLiteral("SELECT COUNT(*) AS N ") + numbered, insert, in);
            return;
        }
        StepTransaction tx(sped);
        sped.execute(insert, {next, in.nAEF});
        tx.commit();
        return;
    }
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT A.NR_FISCAL, O.IDpRnf, O.COD_OBS, O.TXT_COMPL FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_sped_c195 O ON O.NR_FISCAL = A.NR_FISCAL WHERE ") +
            withoutObservations(in) + kLive + QStringLiteral(" ORDER BY A.NR_FISCAL, O.IDreg"),
        {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> docs = documentKeys(sped);
    qint64 next = firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c195"), QStringLiteral("ID_C195"));
    Rows rows(QStringLiteral("sped_fiscal_blococ_c195"),
              {"NR_FISCAL", "IDpRnf", "REG", "COD_OBS", "TXT_COMPL", "NR_0SPF", "ID_C195"});
    for (int r = 0; r < src.size(); ++r)
        rows.add({src.field(r, 0), src.field(r, 1), "C195", src.field(r, 2), src.field(r, 3),
                  lookUp(docs, src.field(r, 0)), next++});
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCOC_C197(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        // On one server: one INSERT ... SELECT; the observations staged, by item and by document.
        // The adjustments are put in order narrow (X) and their text joined after, so that the
        // sort's temporary table stays in memory. An adjustment's observation is looked up by the
        // staged observations' index, not joined to them grouped: such a join leaves its plan to
        // the statistics of a table emptied and filled again just before, and a plan that groups
        // them again for every adjustment reads the whole table each time.
        const QString observed = QStringLiteral(
            "(SELECT MIN(O.ID_C195) FROM sped_fiscal_blococ_c195 O FORCE INDEX (ix_nr_fiscal) WHERE "
            "O.NR_FISCAL = "
            "X.NR_FISCAL%1 AND "
            "(O.COD_OBS IS NOT NULL OR O.TXT_COMPL IS NOT NULL))");
        db::Transaction tx(sped);
        sped.execute(
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c197 (NR_FISCAL, IDpRnf, REG, COD_AJ, DESCR_COMPL_AJ, "
                "COD_ITEM, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS, ID_C195) SELECT X.NR_FISCAL, J.IDpRnf, "
                "'C197', J.COD_AJ, J.DESCR_COMPL_AJ, J.COD_ITEM, J.VL_BC_ICMS, J.ALIQ_ICMS, J.VL_ICMS, "
                "J.VL_OUTROS, COALESCE(%2, %3) FROM (SELECT A.NR_FISCAL, J.IDreg, J.IDpRnf, "
                "ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, J.IDreg) AS n FROM %1FISCAL_ARQLF A LEFT JOIN "
                "%1fiscal_arqlf_sped_c197 J ON J.NR_FISCAL = A.NR_FISCAL WHERE ")
                    .arg(businessPrefix(business), observed.arg(QStringLiteral(" AND O.IDpRnf = X.IDpRnf")),
                         observed.arg(QString())) +
                withoutObservations(in, QStringLiteral("J")) + kLive +
                QStringLiteral(") X LEFT JOIN %1fiscal_arqlf_sped_c197 J ON J.IDreg = X.IDreg ORDER BY X.n")
                    .arg(businessPrefix(business)),
            {in.nAEF});
        tx.commit();
        return;
    }
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT A.NR_FISCAL, J.IDpRnf, J.COD_AJ, J.DESCR_COMPL_AJ, J.COD_ITEM, J.VL_BC_ICMS, "
                       "J.ALIQ_ICMS, J.VL_ICMS, J.VL_OUTROS FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_sped_c197 J ON J.NR_FISCAL = A.NR_FISCAL WHERE ") +
            withoutObservations(in, QStringLiteral("J")) + kLive +
            QStringLiteral(" ORDER BY A.NR_FISCAL, J.IDreg"),
        {in.nAEF});
    if (src.empty()) return;
    // The observations staged for the documents: an adjustment hangs on the one of its item, else
    // on its document's first observation; rows without an observation take none.
    const db::RecordSet obs = sped.query(
        QStringLiteral("SELECT NR_FISCAL, IDpRnf, ID_C195 FROM sped_fiscal_blococ_c195 "
                       "WHERE NR_FISCAL IS NOT NULL AND (COD_OBS IS NOT NULL OR TXT_COMPL IS NOT NULL) "
                       "ORDER BY ID_C195"));
    QHash<qint64, qint64> firstOfDocument;
    QHash<QPair<qint64, qint64>, qint64> ofItem;
    for (int r = 0; r < obs.size(); ++r) {
        const qint64 doc = obs.integer(r, QStringLiteral("NR_FISCAL"));
        const qint64 id = obs.integer(r, QStringLiteral("ID_C195"));
        if (!firstOfDocument.contains(doc)) firstOfDocument.insert(doc, id);
        if (const std::optional<qint64> item = number(obs.field(r, 1))) {
            const QPair<qint64, qint64> k(doc, *item);
            if (!ofItem.contains(k)) ofItem.insert(k, id);
        }
    }
    Rows rows(QStringLiteral("sped_fiscal_blococ_c197"),
              {"NR_FISCAL", "IDpRnf", "REG", "COD_AJ", "DESCR_COMPL_AJ", "COD_ITEM", "VL_BC_ICMS",
               "ALIQ_ICMS", "VL_ICMS", "VL_OUTROS", "ID_C195"});
    for (int r = 0; r < src.size(); ++r) {
        Param parent;
        if (const std::optional<qint64> doc = number(src.field(r, 0))) {
            const std::optional<qint64> item = number(src.field(r, 1));
            if (item && ofItem.contains({*doc, *item}))
                parent = ofItem.value({*doc, *item});
            else if (firstOfDocument.contains(*doc))
                parent = firstOfDocument.value(*doc);
        }
        db::Params row{src.field(r, 0), src.field(r, 1), "C197"};
        for (int c = 2; c <= 8; ++c) row.push_back(src.field(r, c));
        row.push_back(parent);
        rows.add(std::move(row));
    }
    insertAll(sped, {&rows});
}

}  // namespace vel::sped
