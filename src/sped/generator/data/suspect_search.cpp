#include "sped/generator/data/suspect_search.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

#include "common/db/side_sessions.h"
#include "sped/generator/data/regular_documents.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/sql_text.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

// Holds for a row where one of `columns` may be empty to the content check. The check trims every
// blank a text may hold; besides Null, each value that does not start with a printable ASCII
// character is taken, so that no such blank slips through.
QString anyEmpty(const char* alias, std::span<const char* const> columns) {
    QStringList out;
    for (const char* c : columns)
        out << SqlText("{a}.{c} IS NULL OR ASCII({a}.{c}) NOT BETWEEN 33 AND 126")
                   .set({{"a", QLatin1String(alias)}, {"c", QLatin1String(c)}})
                   .text();
    return QLatin1Char('(') + out.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// An amount as the file writes it, Null as 0, and the sum of such amounts.
QString written(const char* alias, const char* column) {
    return SqlText("ROUND(COALESCE({a}.{c}, 0), 2)")
        .set({{"a", QLatin1String(alias)}, {"c", QLatin1String(column)}})
        .text();
}
QString sumOf(const char* alias, const char* column) {
    return QStringLiteral("SUM(") + written(alias, column) + QLatin1Char(')');
}

// How a statement reads the rows of an item or analytic table: all of them, a range of NR_0SPF
// through its index, or that range between the lowest and highest ID_SPED of its rows, in the
// order they were staged in (two more bound values).
enum class Read { Whole, ByDocument, ByKey };

// The rows of an item or analytic table with their analytic key as two numbers, compared as the
// check compares its keys: CK, a CST of three digits and a CFOP of four (the forms the file takes)
// as one number, Null for any other form, which the check reads itself; RK, the rate to two places.
QString keyed(const char* table, const QString& condition, Read read) {
    const QString between = QStringLiteral(" AND T.NR_0SPF BETWEEN ? AND ?");
    // A range is a small share of the table, which the server would still rather read whole. The
    // index by document costs a look-up of the row for each entry; a range staged together lies in
    // few pages of the table itself, read in turn.
    const QString access = read == Read::ByKey        ? QStringLiteral(" FORCE INDEX (PRIMARY)")
                           : read == Read::ByDocument ? QStringLiteral(" FORCE INDEX (ix_nr_0spf)")
                                                      : QString();
    const QString range = read == Read::ByKey ? between + QStringLiteral(" AND T.ID_SPED BETWEEN ? AND ?")
                          : read == Read::ByDocument ? between
                                                     : QString();
    return SqlText(
               "(SELECT T.*, CASE WHEN LENGTH(T.CST_ICMS) = 3 AND T.CST_ICMS REGEXP '^[0-9]{3}' AND "
               "LENGTH(T.CFOP) = 4 AND T.CFOP REGEXP '^[0-9]{4}' THEN CAST(T.CST_ICMS AS UNSIGNED) * 10000 + "
               "CAST(T.CFOP AS UNSIGNED) END AS CK, ROUND(COALESCE(T.ALIQ_ICMS, 0), 2) AS RK FROM {table} "
               "T{access} WHERE T.NR_0SPF IS NOT NULL{condition})")
        .set({{"table", QLatin1String(table)}, {"access", access}, {"condition", condition + range}})
        .text();
}

// The regular documents whose check may find something, in the check's order. The statement may run
// while the neutral values and the withdrawn documents' deletions are still being written, and then
// names every document it would name after them: every C190 amount it reads is taken with Null as
// 0, an IND_FRT the run sets to "9" is not empty, and a document that shares its key with a
// withdrawn one is named, since its rows go with the withdrawn one's. Each item is read once and
// summed by document and analytic key; those sums and each analytic row meet by key (K), and each
// document meets its keys' sums (DK): an item key without exactly one analytic row of its own
// amounts, an odd row, or totals that disagree name the document. A document named here may still
// pass; one not named passes every rule of the check. With `ranged`, only the documents whose
// NR_0SPF lies between two bound values (and, with `withoutKey`, those that have none), read with
// their own rows only: the bounds are bound three times, for the items (`items`), the analytic rows
// (`analytic`) and the documents, the first two followed by their span of ID_SPED when read ByKey.
QString suspectDocuments(Read items = Read::Whole, Read analytic = Read::Whole, bool withoutKey = false) {
    const bool ranged = items != Read::Whole;
    const QString documentRange =
        !ranged ? QString()
                : SqlText(" AND ({orNone}D.NR_0SPF BETWEEN ? AND ?)")
                      .set("orNone", withoutKey ? QStringLiteral("D.NR_0SPF IS NULL OR ") : QString())
                      .text();
    QString names, itemZeros, analyticAmounts, keySums, documentSums, totals, components;
    for (const auto& [own, total] : kTotals) {
        const QLatin1String o(own);
        names += QStringLiteral(", ") + o;
        itemZeros += QStringLiteral(", 0");
        analyticAmounts += QStringLiteral(", ") + written("A", own);
        keySums += SqlText(", SUM(U.{c}) AS {c}").set("c", o).text();
        documentSums += SqlText(", SUM(K.{c}) AS {c}").set("c", o).text();
        totals += SqlText(" OR DK.{c} <> {total}").set({{"c", o}, {"total", written("D", total)}}).text();
    }
    for (const auto& [sign, column] : kComponents)
        components += QLatin1String(sign > 0 ? " + " : " - ") + written("D", column);
    QStringList fields;
    for (const char* const& f : kDocumentFields)
        fields << anyEmpty("D", {&f, 1}) +
                      (QLatin1String(f) == QLatin1String("COD_PART")
                           ? QStringLiteral(" AND NOT (CAST(D.COD_MOD AS BINARY) <=> '65')")
                       : QLatin1String(f) == QLatin1String("IND_FRT")
                           ? QStringLiteral(" AND NOT (D.IND_FRT IS NULL OR D.IND_FRT = '')")
                           : QString());
    // The withdrawn documents' rows go by key, and with them those of a document that shares its key.
    fields
        << QStringLiteral(
               "EXISTS (SELECT 1 FROM sped_fiscal_blococ_c100 W FORCE INDEX (ix_nr_0spf) WHERE W.NR_0SPF = "
               "D.NR_0SPF AND ") +
               withdrawn("W") + QLatin1Char(')');
    const char* const entryDate[] = {"DT_E_S"};
    fields << QStringLiteral("CAST(D.IND_OPER AS BINARY) <=> '0' AND ") + anyEmpty("D", entryDate);
    // U: a row per items' key of a document (ITEMS 1, with their sums) and per analytic row (ITEMS 0).
    // A key's CK is one for all its rows, so a Null one marks its items' row odd once. K: with the
    // items' row, a key is odd unless it holds exactly one analytic row (two rows in all) whose base
    // and tax equal the items' sums; BC and IC, signed by ITEMS, then add up to 0. A range's documents
    // are read through their index, and each looked up there for a withdrawn one of its key: read
    // whole, and copied whole to look in, the documents would cost every range a pass over the
    // period's.
    return SqlText(
               "{hint}WITH U (NR_0SPF, CK, RK, ITEMS, MERC, BC, IC, ODD{names}) AS ("
               "SELECT I.NR_0SPF, I.CK, I.RK, 1, {merc}, {bc}, {ic}, I.CK IS NULL OR "
               "MAX({itemEmpty}){itemZeros} "
               "FROM {items} I "
               "GROUP BY I.NR_0SPF, I.CK, I.RK UNION ALL "
               "SELECT A.NR_0SPF, A.CK, A.RK, 0, 0, ROUND(COALESCE(A.VL_BC_ICMS, 0), 2), "
               "ROUND(COALESCE(A.VL_ICMS, "
               "0), 2), A.CK IS NULL OR {analyticEmpty}{analyticAmounts} FROM {analytic} A), "
               "K AS (SELECT U.NR_0SPF, MAX(U.ITEMS) AS HI, SUM(U.MERC) AS MERC, MAX(U.ITEMS) AND "
               "(MAX(U.ITEMS * U.ODD) OR COUNT(*) <> 2 OR SUM(U.BC * (2 * U.ITEMS - 1)) <> 0 OR "
               "SUM(U.IC * (2 * U.ITEMS - 1)) <> 0) AS IODD, COUNT(*) - SUM(U.ITEMS) AS N, "
               "MAX((1 - U.ITEMS) * U.ODD) AS AODD{keySums} FROM U GROUP BY U.NR_0SPF, U.CK, U.RK), "
               "DK AS (SELECT K.NR_0SPF, MAX(K.HI) AS HI, SUM(K.MERC) AS MERC, MAX(K.IODD) AS IODD, "
               "SUM(K.N) AS N, MAX(K.AODD) AS AODD{documentSums} FROM K GROUP BY K.NR_0SPF) "
               "SELECT D.ID_SPED, D.NR_FISCAL FROM sped_fiscal_blococ_c100 D{access} LEFT JOIN DK ON "
               "DK.NR_0SPF = D.NR_0SPF WHERE NOT ({withdrawn}){documentRange} AND (DK.NR_0SPF IS NULL "
               "OR DK.N = 0 OR DK.AODD OR DK.IODD OR ({fields}) OR (DK.HI AND "
               "DK.MERC <> ROUND(COALESCE(D.VL_MERC, 0), 2)){totals} OR (D.VL_MERC IS NOT NULL AND "
               "0{components} <> ROUND(COALESCE(D.VL_DOC, 0), 2))) ORDER BY D.NR_FISCAL, D.ID_SPED")
        .set({{"hint", ranged ? QStringLiteral("SET STATEMENT optimizer_switch = 'materialization=off' FOR ")
                              : QString()},
              {"names", names},
              {"merc", sumOf("I", "VL_ITEM")},
              {"bc", sumOf("I", "VL_BC_ICMS")},
              {"ic", sumOf("I", "VL_ICMS")},
              {"itemEmpty", anyEmpty("I", kItemFields)},
              {"itemZeros", itemZeros},
              {"items", keyed("sped_fiscal_blococ_c170", QStringLiteral(" AND T.IDpRnf IS NOT NULL"), items)},
              {"analyticEmpty", anyEmpty("A", kAnalyticFields)},
              {"analyticAmounts", analyticAmounts},
              {"analytic", keyed("sped_fiscal_blococ_c190", QString(), analytic)},
              {"keySums", keySums},
              {"documentSums", documentSums},
              {"access", ranged ? QStringLiteral(" FORCE INDEX (ix_nr_0spf)") : QString()},
              {"withdrawn", kWithdrawn},
              {"documentRange", documentRange},
              {"fields", fields.join(QStringLiteral(") OR ("))},
              {"totals", totals},
              {"components", components}})
        .text();
}

// The span of ID_SPED and the count of the items (row 0) and of the analytic rows (row 1) of a
// range of NR_0SPF, read from the index by document alone.
const QString kRangeSpans = QStringLiteral(
    "(SELECT 0 AS T, MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI, COUNT(*) AS N FROM sped_fiscal_blococ_c170 "
    "FORCE INDEX (ix_nr_0spf) WHERE NR_0SPF BETWEEN ? AND ?) UNION ALL (SELECT 1, MIN(ID_SPED), "
    "MAX(ID_SPED), COUNT(*) FROM sped_fiscal_blococ_c190 FORCE INDEX (ix_nr_0spf) WHERE NR_0SPF BETWEEN "
    "? AND ?) ORDER BY T");

// How the rows of one table of a range are read, their bound values added to `params`: rows staged
// together (or nearly so) by key; rows staged among other ranges' rows by document, since their
// span would read those too.
Read rangeRead(const db::RecordSet& spans, int row, qint64 from, qint64 to, db::Params& params) {
    params.push_back(from);
    params.push_back(to);
    const qint64 rows = spans.integer(row, QStringLiteral("N"));
    if (rows == 0) return Read::ByDocument;
    const qint64 lo = spans.integer(row, QStringLiteral("LO")), hi = spans.integer(row, QStringLiteral("HI"));
    if (hi - lo >= 2 * rows) return Read::ByDocument;
    params.push_back(lo);
    params.push_back(hi);
    return Read::ByKey;
}

// The first NR_0SPF of each range but the first, in order. A period of more than `documentsPerRange`
// documents is cut into a multiple of `sessions` ranges of at most that many documents, each the same
// share, so that the sessions end together.
std::vector<qint64> rangeStarts(db::Connection& sped, int documentsPerRange, int sessions) {
    // The keys in order, through their index alone, and every share's first taken here: numbered and
    // counted by the server's window functions, the same keys were read four times over, in line,
    // before the search could begin.
    const db::RecordSet rs = sped.query(QStringLiteral(
        "SELECT NR_0SPF FROM sped_fiscal_blococ_c100 WHERE NR_0SPF IS NOT NULL ORDER BY NR_0SPF"));
    const qint64 n = rs.size();
    const auto ceilDiv = [](qint64 a, qint64 b) { return (a + b - 1) / b; };
    const qint64 perRange = documentsPerRange, parts = sessions;
    const qint64 share = n <= perRange ? n : ceilDiv(n, ceilDiv(n, perRange * parts) * parts);
    std::vector<qint64> starts;
    for (qint64 r = share; r < n; r += share) {
        const qint64 k = rs.integer(static_cast<int>(r), QStringLiteral("NR_0SPF"));
        // Rows of one key stay in one range.
        if (starts.empty() || starts.back() != k) starts.push_back(k);
    }
    return starts;
}
}  // namespace

struct SuspectSearch::Suspect {
    std::optional<qint64> number;  // NR_FISCAL; the server puts Null first
    qint64 id = 0;
    bool operator<(const Suspect& o) const { return std::tie(number, id) < std::tie(o.number, o.id); }
};

namespace {

using Suspect = SuspectSearch::Suspect;

void collect(const db::RecordSet& rs, std::vector<Suspect>& out) {
    for (int r = 0; r < rs.size(); ++r) {
        const Field& n = rs.field(r, QStringLiteral("NR_FISCAL"));
        out.push_back({n ? std::optional<qint64>(n->toLongLong()) : std::nullopt,
                       rs.integer(r, QStringLiteral("ID_SPED"))});
    }
}

}  // namespace

SuspectSearch::SuspectSearch(Run& run, db::Connection& sped, int documentsPerRange) : sped_(sped) {
    // Beside the refunds' parts the server's processors are free (session_budget.h).
    constexpr int kSessions = kSuspectSearchSessions;
    if (sped.inTransaction()) return;
    starts_ = rangeStarts(sped, documentsPerRange, kSessions);
    if (starts_.empty()) return;
    ranges_ = static_cast<int>(starts_.size()) + 1;
    sessions_ = run.sessions().borrow(sped, std::min(kSessions, ranges_));
    if (sessions_.empty()) return;
    running_ = run.executor().start([this, &run] { found_ = search(run.executor()); });
}

SuspectSearch::~SuspectSearch() {
    running_.wait();
}

std::vector<qint64> SuspectSearch::ids() {
    std::vector<Suspect> found;
    if (running_.valid()) {
        running_.get();
        found = std::move(found_);
    } else {
        collect(sped_.query(suspectDocuments()), found);
    }
    std::vector<qint64> out;
    out.reserve(found.size());
    for (const Suspect& s : found) out.push_back(s.id);
    return out;
}

std::vector<SuspectSearch::Suspect> SuspectSearch::search(Executor& executor) {
    std::vector<std::vector<Suspect>> own(sessions_.size());
    executor.onParts(static_cast<int>(sessions_.size()), ranges_, [&](int s, int p) {
        const qint64 from = p == 0 ? std::numeric_limits<qint64>::min() : starts_[p - 1];
        const qint64 to = p == ranges_ - 1 ? std::numeric_limits<qint64>::max() : starts_[p] - 1;
        const db::RecordSet spans = sessions_[s]->query(kRangeSpans, {from, to, from, to});
        db::Params params;
        const Read items = rangeRead(spans, 0, from, to, params);
        const Read analytic = rangeRead(spans, 1, from, to, params);
        params.push_back(from);
        params.push_back(to);
        collect(sessions_[s]->query(suspectDocuments(items, analytic, p == 0), params), own[s]);
    });
    std::vector<Suspect> found;
    for (const std::vector<Suspect>& o : own) found.insert(found.end(), o.begin(), o.end());
    std::sort(found.begin(), found.end());
    return found;
}

std::shared_ptr<SuspectSearch> beginSuspectSearch(Run& run, db::Connection& sped, int documentsPerRange) {
    return std::make_shared<SuspectSearch>(run, sped, documentsPerRange);
}

}  // namespace vel::sped
