// The block C analytic records and adjustments: C190 with C191, C195 and C197.
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// The analytic grouping of the period's book rows; {only} narrows the rows read. The rows are sorted
// into their groups (SQL_BIG_RESULT) rather than gathered in a temporary table keyed by them: with a
// dozen sums a group, that table's look-ups cost the server more than the sort.
const char* const kAnalyticGroups = R"(
    SELECT SQL_BIG_RESULT S.NR_FISCAL, MIN(S.IDpRnf) AS IDpRnf, S.CST_ICMS, S.CFOP, S.ALIQ_ICMS,
        SUM(S.VL_OPR) AS VL_OPR, SUM(S.VL_BC_ICMS) AS VL_BC_ICMS, SUM(S.VL_ICMS) AS VL_ICMS,
        SUM(S.VL_BC_ICMS_ST) AS VL_BC_ICMS_ST, SUM(S.VL_ICMS_ST) AS VL_ICMS_ST,
        SUM(S.VL_RED_BC) AS VL_RED_BC, SUM(S.VL_IPI) AS VL_IPI, MIN(S.COD_OBS) AS COD_OBS,
        MIN(S.IDmDF) AS IDmDF, MAX(S.FCP) AS FCP, SUM(S.VL_FCP_OP) AS VL_FCP_OP,
        SUM(S.VL_FCP_ST) AS VL_FCP_ST, SUM(S.VL_FCP_RET) AS VL_FCP_RET, MIN(S.IDreg) AS FIRST_REG
    FROM {b}fiscal_arqscritafiscal_relnota_sped_c170 S
    WHERE {live}{only}
    GROUP BY S.NR_FISCAL, S.CST_ICMS, S.CFOP, S.ALIQ_ICMS)";

// The analytic rows of the groups {groups}, numbered from the first `?` in the order of their
// documents and first book rows, each with its FCP sums and WITH_C191 1 where they make its C191 (an
// NF-e flagged "S", compared as exact text): the C191 rows are then read from the analytic rows
// staged, through ix_with_c191, rather than grouped from the book rows once more. The document's key
// is looked up by the staged documents' index: a join to those documents grouped leaves its plan to
// the statistics of a table emptied and filled again just before. {id} and {givenId} name and give
// the rows' own ID_SPED where the statement gives them.
const char* const kAnalyticRows = R"(
    INSERT INTO sped_fiscal_blococ_c190 ({id}NR_FISCAL, IDpRnf, REG, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR,
        VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, COD_OBS, NR_0SPF, ID_C190,
        VL_FCP_OP, VL_FCP_ST, VL_FCP_RET, WITH_C191)
    SELECT {givenId}Y.NR_FISCAL, Y.IDpRnf, 'C190', Y.CST_ICMS, Y.CFOP, Y.ALIQ_ICMS, Y.VL_OPR,
        Y.VL_BC_ICMS, Y.VL_ICMS, Y.VL_BC_ICMS_ST, Y.VL_ICMS_ST, Y.VL_RED_BC, Y.VL_IPI, Y.COD_OBS,
        {document}, Y.ID_C190, Y.VL_FCP_OP, Y.VL_FCP_ST, Y.VL_FCP_RET,
        IF(CAST(Y.IDmDF AS BINARY) = '55' AND CAST(Y.FCP AS BINARY) = 'S', 1, NULL)
    FROM (SELECT G.*, ? - 1 + ROW_NUMBER() OVER (ORDER BY G.NR_FISCAL, G.FIRST_REG) AS ID_C190
          FROM ({groups}) G) Y
    ORDER BY Y.ID_C190)";

// The C191 rows of the analytic rows staged with ID_SPED from ? to ?; {id} and {givenId} as above.
const char* const kStagedFcpRows = R"(
    INSERT INTO sped_fiscal_blococ_c191 ({id}NR_FISCAL, IDpRnf, REG, VL_FCP_OP, VL_FCP_ST, VL_FCP_RET,
        ID_C190)
    SELECT {givenId}C.NR_FISCAL, C.IDpRnf, 'C191', C.VL_FCP_OP, C.VL_FCP_ST, C.VL_FCP_RET, C.ID_C190
    FROM sped_fiscal_blococ_c190 C FORCE INDEX (ix_with_c191)
    WHERE C.WITH_C191 = 1 AND C.ID_SPED BETWEEN ? AND ? ORDER BY C.ID_C190)";

SqlText analyticRows(const QString& only, bool givenIds) {
    return SqlText(kAnalyticRows)
        .set({{"groups", SqlText(kAnalyticGroups).set({{"live", liveRow("S")}, {"only", only}}).raw()},
              {"document", documentKey(QStringLiteral("Y.NR_FISCAL"))},
              {"id", givenIds ? QStringLiteral("ID_SPED, ") : QString()},
              {"givenId", givenIds ? QStringLiteral("? - ? + Y.ID_C190, ") : QString()}});
}

SqlText stagedFcpRows(bool givenIds) {
    return SqlText(kStagedFcpRows)
        .set({{"id", givenIds ? QStringLiteral("ID_SPED, ") : QString()},
              {"givenId",
               givenIds ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY C.ID_C190), ") : QString()}});
}

// The analytic rows on one server by ranges of documents side by side, under the keys one session
// would give them; false, having staged nothing, where the ranges go one after another. The ranges
// are cut at the documents of the period's book rows, and each reaches to the next one's first: the
// rows of no document, which the one statement numbers first, go with the first range, and a
// document between two listed ones with the range after it.
bool stageAnalyticRowsSideBySide(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                                 qint64 next) {
    const db::RecordSet documents = sources.query(R"(
        SELECT DISTINCT S.NR_FISCAL FROM {b}fiscal_arqscritafiscal_relnota_sped_c170 S
        WHERE S.nAEF = ? AND S.NR_FISCAL IS NOT NULL ORDER BY S.NR_FISCAL)",
                                                  {in.nAEF});
    // The ranges read the staged documents, which no range writes, and the analytic rows each has
    // just staged.
    StagingRanges ranges = stagingRanges(sources, documents, true);
    if (!ranges.sideBySide()) return false;
    const std::size_t count = ranges.ranges.size();
    // The book rows of range p, by their document, and the bounds it takes.
    const auto within = [&](std::size_t p) {
        if (p == 0) return QStringLiteral(" AND (S.NR_FISCAL IS NULL OR S.NR_FISCAL <= ?)");
        if (p + 1 == count) return QStringLiteral(" AND S.NR_FISCAL > ?");
        return QStringLiteral(" AND S.NR_FISCAL > ? AND S.NR_FISCAL <= ?");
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

    // Each range's analytic rows and FCP rows, counted by a grouping without the sums.
    std::vector<QString> countOf, insertOf;
    for (std::size_t p = 0; p < count; ++p) {
        countOf.push_back(sources.statement(SqlText(R"(
            SELECT COUNT(*) AS N,
                COALESCE(SUM(CAST(X.IDmDF AS BINARY) = '55' AND CAST(X.FCP AS BINARY) = 'S'), 0) AS F
            FROM (SELECT MIN(S.IDmDF) AS IDmDF, MAX(S.FCP) AS FCP
                  FROM {b}fiscal_arqscritafiscal_relnota_sped_c170 S
                  WHERE {live}{only}
                  GROUP BY S.NR_FISCAL, S.CST_ICMS, S.CFOP, S.ALIQ_ICMS) X)")
                                                .set({{"live", liveRow("S")}, {"only", within(p)}})));
        insertOf.push_back(sources.statement(analyticRows(within(p), true)));
    }
    std::vector<qint64> fcpRows(count, 0);
    const std::vector<qint64> rows =
        ranges.countRows([&](db::Connection& s, const DocumentRange&, std::size_t p) {
            const db::RecordSet counted = s.query(countOf[p], params({in.nAEF}, bounds(p)));
            fcpRows[p] = counted.integer(0, QStringLiteral("F"));
            return counted.integer(0, QStringLiteral("N"));
        });
    const qint64 firstKey = next;
    const std::vector<qint64> firstKeys = StagingRanges::firstKeys(rows, next);
    qint64 fcpCount = 0;
    const std::vector<qint64> fcpBefore = StagingRanges::firstKeys(fcpRows, fcpCount);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c190"));
    const qint64 firstFcpId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c191"));
    const QString fcpInsert = stagedFcpRows(true).text();
    ranges.run([&](db::Connection& s, int part) {
        const std::size_t p = static_cast<std::size_t>(part);
        const qint64 key = firstKeys[p];
        // The range's groups numbered as the one statement numbers them, from the range's first key.
        const qint64 staged = s.execute(insertOf[p], params({firstId, firstKey, key, in.nAEF}, bounds(p)));
        StagingRanges::expectCounted(staged, rows[p], "book rows");
        if (fcpRows[p] == 0) return;
        const qint64 firstOfRange = firstId - firstKey + key;
        const qint64 fcpStaged =
            s.execute(fcpInsert, {firstFcpId + fcpBefore[p], firstOfRange, firstOfRange + staged - 1});
        StagingRanges::expectCounted(fcpStaged, fcpRows[p], "book rows");
    });
    return true;
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C190(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    BlockCSources sources(run, veldrano, sped, in);
    const qint64 next =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c190"), QStringLiteral("ID_C190"));
    if (stageAnalyticRowsSideBySide(sources, sped, in, next)) return;
    // The analytic rows, then the FCP rows of those just staged, past the table's last row, each keyed
    // as its analytic row.
    StepTransaction tx(sped);
    const qint64 firstId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c190"));
    sources.execute(analyticRows(QString(), false), {next, in.nAEF});
    sped.execute(stagedFcpRows(false).text(), {firstId, std::numeric_limits<qint64>::max()});
    tx.commit();
}

namespace {
// The condition that leaves out the documents without a row of the joined table `alias`, where
// the generator stages none for them.
QString withoutObservations(const GenerationInput& in, const QString& alias = QStringLiteral("O")) {
    return in.block0.rowsWithoutObservations ? QString()
                                             : alias + QStringLiteral(".NR_FISCAL IS NOT NULL AND ");
}

const QString kInRange = QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");

// The period's live documents in ranges side by side where every live document has a row of the
// step's table: with the observations or adjustments alone, the rows are too few to pay for it.
StagingRanges everyDocumentsRanges(BlockCSources& sources, const GenerationInput& in) {
    if (!in.block0.rowsWithoutObservations || !sources.rangesBase()) return {};
    return stagingRanges(sources,
                         sources.query(SqlText("SELECT A.NR_FISCAL FROM {b}FISCAL_ARQLF A WHERE {live} "
                                               "ORDER BY A.NR_FISCAL")
                                           .set("live", kLive),
                                       {in.nAEF}),
                         false);
}

// Stages `table`'s rows by `ranges` side by side, each range's rows under the keys one session would
// give them: the rows of every range counted first (those of `numbered`, its FROM clause on the period
// and the range), then each range's `insert` with its first ID_SPED, its first own key where the rows
// have one (counted on from `next`), the period, and the range.
void stageRowsSideBySide(BlockCSources& sources, db::Connection& sped, StagingRanges& ranges,
                         const QString& table, std::optional<qint64> next, const QString& numbered,
                         const QString& insert, const GenerationInput& in, const char* what) {
    const QString count =
        sources.statement(SqlText("SELECT COUNT(*) AS N {numbered}").set("numbered", numbered));
    const std::vector<qint64> rows =
        ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
            return s.query(count, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
        });
    qint64 staged = 0;
    const std::vector<qint64> before = StagingRanges::firstKeys(rows, staged);
    const qint64 firstId = firstFreeStagingKey(sped, table);
    ranges.run([&](db::Connection& s, int p) {
        const std::size_t at = static_cast<std::size_t>(p);
        const DocumentRange& r = ranges.ranges[at];
        db::Params params{firstId + before[at]};
        if (next) params.push_back(*next + before[at]);
        params.insert(params.end(), {in.nAEF, r.first, r.last});
        StagingRanges::expectCounted(s.execute(insert, params), rows[at], what);
    });
}
}  // namespace

void GRAVAR_sped_fiscal_blococ_c195(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // One INSERT ... SELECT (one a range, side by side), keyed in the same order. The rows are numbered
    // narrow and their observation's text joined after: with the text in them, the numbering's
    // temporary table no longer fits in memory and goes to disk.
    BlockCSources sources(run, veldrano, sped, in);
    // A range reads the staged documents, which no range writes. A row's document key is looked up by
    // the staged documents' index: a join to those documents grouped leaves its plan to the statistics
    // of a table emptied and filled again just before, and one such plan read the grouped documents
    // again for every row.
    StagingRanges ranges = everyDocumentsRanges(sources, in);
    const bool ranged = ranges.sideBySide();
    const qint64 next =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c195"), QStringLiteral("ID_C195"));
    const QString numbered =
        SqlText(
            "FROM {b}FISCAL_ARQLF A LEFT JOIN {b}fiscal_arqlf_sped_c195 O ON O.NR_FISCAL = A.NR_FISCAL "
            "WHERE {without}{live}{range}")
            .set({{"without", withoutObservations(in)},
                  {"live", kLive},
                  {"range", ranged ? kInRange : QString()}})
            .raw();
    // Side by side, a range's statement also gives each row's ID_SPED, as for the items.
    const QString insert =
        sources.statement(SqlText(R"(
        INSERT INTO sped_fiscal_blococ_c195 ({id}NR_FISCAL, IDpRnf, REG, COD_OBS, TXT_COMPL, NR_0SPF, ID_C195)
        SELECT {givenId}X.NR_FISCAL, O.IDpRnf, 'C195', O.COD_OBS, O.TXT_COMPL, {document}, ? - 1 + X.n
        FROM (SELECT A.NR_FISCAL, O.IDreg, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, O.IDreg) AS n {numbered}) X
        LEFT JOIN {b}fiscal_arqlf_sped_c195 O ON O.IDreg = X.IDreg ORDER BY X.n)")
                              .set({{"id", ranged ? QStringLiteral("ID_SPED, ") : QString()},
                                    {"givenId", ranged ? QStringLiteral("? - 1 + X.n, ") : QString()},
                                    {"document", documentKey(QStringLiteral("X.NR_FISCAL"))},
                                    {"numbered", numbered}}));
    if (ranged) {
        stageRowsSideBySide(sources, sped, ranges, QStringLiteral("sped_fiscal_blococ_c195"), next, numbered,
                            insert, in, "observations");
        return;
    }
    StepTransaction tx(sped);
    sped.execute(insert, {next, in.nAEF});
    tx.commit();
}

void GRAVAR_SPED_FISCAL_BLOCOC_C197(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // One INSERT ... SELECT (one a range, side by side, as for the observations); the observations
    // staged, by item and by document. The adjustments are put in order narrow (X) and their text
    // joined after, so that the sort's temporary table stays in memory. An adjustment hangs on the
    // observation of its document with the same item, else on its document's first one that carries
    // an observation, each looked up by the staged observations' index, not joined to them grouped:
    // such a join leaves its plan to the statistics of a table emptied and filled again just before,
    // and a plan that groups them again for every adjustment reads the whole table each time. A range
    // reads the staged documents and observations, which no range writes.
    const SqlText observed(R"(
        (SELECT MIN(O.ID_C195) FROM sped_fiscal_blococ_c195 O FORCE INDEX (ix_nr_fiscal)
         WHERE O.NR_FISCAL = X.NR_FISCAL{item} AND (O.COD_OBS IS NOT NULL OR O.TXT_COMPL IS NOT NULL)))");
    BlockCSources sources(run, veldrano, sped, in);
    StagingRanges ranges = everyDocumentsRanges(sources, in);
    const bool ranged = ranges.sideBySide();
    const QString numbered =
        SqlText(
            "FROM {b}FISCAL_ARQLF A LEFT JOIN {b}fiscal_arqlf_sped_c197 J ON J.NR_FISCAL = A.NR_FISCAL "
            "WHERE {without}{live}{range}")
            .set({{"without", withoutObservations(in, QStringLiteral("J"))},
                  {"live", kLive},
                  {"range", ranged ? kInRange : QString()}})
            .raw();
    // Side by side, a range's statement also gives each row's ID_SPED.
    const QString insert = sources.statement(
        SqlText(R"(
        INSERT INTO sped_fiscal_blococ_c197 ({id}NR_FISCAL, IDpRnf, REG, COD_AJ, DESCR_COMPL_AJ, COD_ITEM,
            VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS, ID_C195)
        SELECT {givenId}X.NR_FISCAL, J.IDpRnf, 'C197', J.COD_AJ, J.DESCR_COMPL_AJ, J.COD_ITEM, J.VL_BC_ICMS,
            J.ALIQ_ICMS, J.VL_ICMS, J.VL_OUTROS, COALESCE({ofItem}, {ofDocument})
        FROM (SELECT A.NR_FISCAL, J.IDreg, J.IDpRnf, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL, J.IDreg) AS n
              {numbered}) X
        LEFT JOIN {b}fiscal_arqlf_sped_c197 J ON J.IDreg = X.IDreg ORDER BY X.n)")
            .set({{"id", ranged ? QStringLiteral("ID_SPED, ") : QString()},
                  {"givenId", ranged ? QStringLiteral("? - 1 + X.n, ") : QString()},
                  // A row without an item (one generator stages one for every document) has no
                  // observation of its item to look up.
                  {"ofItem",
                   SqlText("IF(X.IDpRnf IS NULL, NULL, {observed})")
                       .set("observed",
                            SqlText(observed).set("item", QStringLiteral(" AND O.IDpRnf = X.IDpRnf")).raw())
                       .raw()},
                  {"ofDocument", SqlText(observed).set("item", QString()).raw()},
                  {"numbered", numbered}}));
    if (ranged) {
        stageRowsSideBySide(sources, sped, ranges, QStringLiteral("sped_fiscal_blococ_c197"), std::nullopt,
                            numbered, insert, in, "adjustments");
        return;
    }
    StepTransaction tx(sped);
    sped.execute(insert, {in.nAEF});
    tx.commit();
}

void stageObservationsWithAdjustments(Run& run, db::Connection& veldrano, db::Connection& sped,
                                      const GenerationInput& in) {
    GRAVAR_sped_fiscal_blococ_c195(run, veldrano, sped, in);
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCOC_C197",
                  [&] { GRAVAR_SPED_FISCAL_BLOCOC_C197(run, veldrano, sped, in); });
}

void adjustmentsStagedWithObservations(Run&, db::Connection&, db::Connection&, const GenerationInput&) {}

}  // namespace vel::sped
