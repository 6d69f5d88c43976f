#include "sped/generator/data/block_c_staging.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/checks.h"
#include "common/db/side_sessions.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

using db::Param;
using Field = std::optional<QString>;

const QString kLive = QStringLiteral("A.SIT_REG = 'E' AND A.nAEF = ?");
// The kinds of document block C holds: models 1, 3, 4 and 55, and own model 65 exits with TLDF 1.
const QString kStaged =
    QStringLiteral(" AND (A.IDmDF IN (1, 3, 4, 55) OR (A.IDmDF = 65 AND A.TLDF = 1 AND A.IDF_EM = 0))");
// The kinds whose items the file lists (C170): an NFC-e gives its analytic records alone.
const QString kWithItems = QStringLiteral(" AND A.IDmDF IN (1, 3, 4, 55)");
// The totals of ST, IPI, PIS and COFINS, which an NFC-e's C100 leaves empty, as it does its
// participant.
const char* const kNotOfConsumerNote[] = {"vTotBCIST",  "vTotIST",   "vTotIPI",     "vTotPIS",
                                          "vTotCOFINS", "vTotPisST", "vTotCofinsST"};
// Documents whose items one statement reads at a time.
constexpr int kDocumentsPerRead = 5000;
// The kinds whose documents get the complements C110 to C120.
const QString kWithComplements = QStringLiteral(" AND A.IDmDF IN (1, 3, 4, 55)");

// A staging column named by the program: quoted as an identifier, a blank allowed (the C130
// IRRF amount is spelled "VL_ IRRF" on both sides).
QString column(const QString& name) {
    QString plain = name;
    plain.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!db::isPlainIdentifier(plain)) throw db::DbError(("not a column name: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

// The rows one step adds to one staging table, sent as one batched insert.
class Rows {
  public:
    Rows(QString table, QStringList columns) : table_(std::move(table)), columns_(std::move(columns)) {}
    void add(db::Params row) {
        if (row.size() != static_cast<std::size_t>(columns_.size()))
            throw std::logic_error("staged row of " + table_.toStdString() + " has a wrong column count");
        values_.insert(values_.end(), std::make_move_iterator(row.begin()),
                       std::make_move_iterator(row.end()));
        ++rows_;
    }
    qint64 size() const { return rows_; }
    void insertInto(db::Connection& sped) const {
        if (rows_ == 0) return;
        QStringList quoted;
        for (const QString& c : columns_) quoted << column(c);
        sped.insertRows(QStringLiteral("INSERT INTO %1 (%2) VALUES").arg(column(table_), quoted.join(',')),
                        static_cast<int>(columns_.size()), values_,
                        std::max(1, 8000 / static_cast<int>(columns_.size())));
    }

  private:
    QString table_;
    QStringList columns_;
    db::Params values_;
    qint64 rows_ = 0;
};

void insertAll(db::Connection& sped, std::initializer_list<const Rows*> tables) {
    db::Transaction tx(sped);
    for (const Rows* t : tables) t->insertInto(sped);
    tx.commit();
}

std::optional<qint64> number(const Field& f) {
    if (!f) return std::nullopt;
    bool ok = false;
    const qint64 v = f->toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool is(const Field& f, const char* text) {
    return f && *f == QLatin1String(text);
}

// A source date (the server's yyyy-mm-dd) as dd/mm/yyyy.
Param displayDate(const Field& f) {
    return f ? Param(FORMATAR_DATA(*f)) : Param();
}

// The first key a step may give in a staging table (the C170 step may run twice in one run).
qint64 firstFreeKey(db::Connection& sped, const QString& table, const QString& keyColumn) {
    const db::RecordSet rs = sped.query(
        QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS K FROM %2").arg(column(keyColumn), column(table)));
    return rs.integer(0, QStringLiteral("K")) + 1;
}

// What the earlier steps staged: a key by a source key (the first staged one when repeated).
QHash<qint64, qint64> stagedKeys(db::Connection& sped, const QString& table, const QString& sourceKey,
                                 const QString& stagedKey) {
    const db::RecordSet rs =
        sped.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL ORDER BY %2")
                       .arg(column(sourceKey), column(stagedKey), column(table)));
    QHash<qint64, qint64> keys;
    keys.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r) {
        const std::optional<qint64> s = number(rs.field(r, 0));
        const std::optional<qint64> k = number(rs.field(r, 1));
        if (s && k && !keys.contains(*s)) keys.insert(*s, *k);
    }
    return keys;
}

QHash<qint64, qint64> documentKeys(db::Connection& sped) {
    return stagedKeys(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_FISCAL"),
                      QStringLiteral("NR_0SPF"));
}

QHash<qint64, qint64> itemKeys(db::Connection& sped) {
    return stagedKeys(sped, QStringLiteral("sped_fiscal_blococ_c170"), QStringLiteral("IDpRnf"),
                      QStringLiteral("ID_C170"));
}

// The server's side of documentKeys(): the key of the document `document`, looked up by the staged
// documents' index rather than joined to a grouped list of every staged document, which the server
// would build again for each statement. In a derived table the server answers it once per document
// while the document repeats (it caches no answer in the select list of an INSERT ... SELECT).
QString documentKey(const QString& document) {
    return QStringLiteral(
               "(SELECT MIN(K.NR_0SPF) FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_fiscal) WHERE "
               "K.NR_FISCAL = "
               "%1)")
        .arg(document);
}

// The server's side of itemKeys(): joins I, whose ID_C170 is the key of the item `item`, looked up
// only for the items that `sourceItems` (the column `column` of the source "table alias WHERE ...")
// names.
QString itemKeyJoin(const QString& item, const QString& column, const QString& sourceItems) {
    return QStringLiteral(
               "LEFT JOIN (SELECT C.IDpRnf, MIN(C.ID_C170) AS ID_C170 FROM sped_fiscal_blococ_c170 C WHERE "
               "C.IDpRnf IN (SELECT %1 FROM %2) GROUP BY C.IDpRnf) I ON I.IDpRnf = %3 ")
        .arg(column, sourceItems, item);
}

Param lookUp(const QHash<qint64, qint64>& keys, const Field& sourceKey) {
    const std::optional<qint64> s = number(sourceKey);
    if (!s) return Param();
    const auto it = keys.constFind(*s);
    return it == keys.constEnd() ? Param() : Param(it.value());
}

// A source's rows grouped by their document (the first column, NR_FISCAL).
QHash<qint64, std::vector<int>> byDocument(const db::RecordSet& rs) {
    QHash<qint64, std::vector<int>> groups;
    for (int r = 0; r < rs.size(); ++r)
        if (const std::optional<qint64> d = number(rs.field(r, 0))) groups[*d].push_back(r);
    return groups;
}

const std::vector<int>& rowsOf(const QHash<qint64, std::vector<int>>& groups, qint64 doc) {
    static const std::vector<int> none;
    const auto it = groups.constFind(doc);
    return it == groups.constEnd() ? none : it.value();
}

// A copied column: its staging name and its source. Every value goes in as the source gives it;
// amounts as the server's exact decimal text, so no workstation format ever reaches them.
struct Copied {
    QString staged;
    QString source;
};

// The staging copy rule for the documents' SPED complements: the period's live rows of `source`,
// one staged row each, with the document's key.
void copyDocumentRows(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                      const QString& source, const QString& target, const QString& reg,
                      const std::vector<Copied>& columns) {
    QStringList select{QStringLiteral("S.NR_FISCAL"), QStringLiteral("S.IDpRnf")};
    QStringList staged{QStringLiteral("NR_0SPF"), QStringLiteral("NR_FISCAL"), QStringLiteral("IDpRnf"),
                       QStringLiteral("REG")};
    for (const Copied& c : columns) {
        select << QStringLiteral("S.") + column(c.source);
        staged << c.staged;
    }
    const QString order = QStringLiteral(
        " WHERE S.SIT_REG = 'E' AND S.nAEF = ? ORDER BY S.NR_FISCAL, "
        "S.IDpRnf, S.IDreg");
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        QStringList into;
        for (const QString& c : staged) into << column(c);
        stageOnServer(
            sped,
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3, S.NR_FISCAL, S.IDpRnf, ?, %4 FROM %5%6 S")
                    .arg(column(target), into.join(QLatin1Char(',')),
                         documentKey(QStringLiteral("S.NR_FISCAL")), select.mid(2).join(QStringLiteral(", ")),
                         businessPrefix(business), column(source)) +
                order,
            {reg, in.nAEF});
        return;
    }
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT %1 FROM %2 S").arg(select.join(QStringLiteral(", ")), column(source)) + order,
        {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> docs = documentKeys(sped);
    Rows rows(target, staged);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row{lookUp(docs, src.field(r, 0)), src.field(r, 0), src.field(r, 1), reg};
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) row.push_back(src.field(r, c + 2));
        rows.add(std::move(row));
    }
    insertAll(sped, {&rows});
}

std::vector<Copied> same(std::initializer_list<const char*> names) {
    std::vector<Copied> out;
    for (const char* n : names) out.push_back({QString::fromLatin1(n), QString::fromLatin1(n)});
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ranges of documents the steps stage side by side.

namespace {

// The documents of one range, and the sessions that stage the ranges side by side (tests make both
// small; none leaves the ranges to the step's own session). On an eight-core server six sessions
// staged the items of a large period about 15% sooner than four, the documents a little sooner,
// and eight sooner again by about a tenth.
constexpr int kRangeSessions = kGenerationSessions;
int rangeDocuments = kDocumentsPerRead;
constexpr int kLeastRangeDocuments = 2000;
int rangeSessions = kRangeSessions;

// A range of the period's documents: its first and last document, and how many it holds.
struct DocumentRange {
    qint64 first = 0;
    qint64 last = 0;
    qint64 documents = 0;
};

// The ranges one step stages and, when they go side by side, the sessions that stage them.
struct StagingRanges {
    std::vector<DocumentRange> ranges;
    std::vector<std::unique_ptr<db::Connection>> sessions;

    bool sideBySide() const { return !sessions.empty(); }

    // Side by side, each range needs its first key before it runs, so the rows of every range are
    // counted first, side by side too: `count(session, range, p)` answers the rows of range p. A
    // query that counted the period's rows per document on one session would cost a fair part of the
    // step.
    std::vector<qint64> countRows(
        const std::function<qint64(db::Connection&, const DocumentRange&, std::size_t)>& count) {
        std::vector<qint64> rows(ranges.size(), 0);
        const std::size_t n = sessions.size();
        db::onThreads(static_cast<int>(n), [&](int s) {
            for (std::size_t p = static_cast<std::size_t>(s); p < ranges.size(); p += n)
                rows[p] = count(*sessions[static_cast<std::size_t>(s)], ranges[p], p);
        });
        return rows;
    }
    // Beside other ranges, a range's rows staged under keys counted for other rows would meet the
    // next range's keys: the period's `what` changed meanwhile, and every range is undone.
    static void expectCounted(qint64 staged, qint64 counted, const char* what) {
        if (staged != counted)
            throw db::DbError(std::string("the period's ") + what +
                              " changed while they were staged; run it again");
    }
    // Each range's first key, counted on from `next` by the ranges' `rows`; leaves `next` past the
    // last range's keys.
    static std::vector<qint64> firstKeys(const std::vector<qint64>& rows, qint64& next) {
        std::vector<qint64> keys;
        keys.reserve(rows.size());
        for (const qint64 n : rows) {
            keys.push_back(next);
            next += n;
        }
        return keys;
    }

    // Runs `work(session, range)` for every range side by side; all of them commit, or none.
    void run(const std::function<void(db::Connection&, int)>& work) {
        db::inSideTransactions(sessions, static_cast<int>(ranges.size()), work);
    }
};

// The period's `documents` (NR_FISCAL, in order) in ranges, side by side on sessions beside `sped` or,
// with none, one after another: without `sped` (the rows cross the program), inside a transaction, for
// a single range, when the server refuses sessions, and on a server that holds a table's auto-increment
// lock to the end of each INSERT ... SELECT (innodb_autoinc_lock_mode below 2; it does so even when the
// statement gives every key), where the ranges would wait for each other and take longer than one after
// another. A step whose ranges read the rows they have just staged (`readsStagedRows`) needs
// transactions that read committed data: under repeatable read such a read would lock the next range's
// first row, or the gap it goes into, until every range had ended; on a server that logs statements,
// which keeps repeatable read, its ranges go one after another. A step run ahead of its turn inside a
// transaction still stages its ranges side by side when their commits wait for its turn with its own
// (db::DeferredCommits): that transaction holds nothing they should see.
StagingRanges stagingRanges(db::Connection* sped, const db::RecordSet& documents, bool readsStagedRows) {
    auto rangesOf = [&documents](int size) {
        std::vector<DocumentRange> out;
        for (int from = 0; from < documents.size(); from += size) {
            const int last = std::min(from + size, documents.size()) - 1;
            out.push_back({documents.integer(from, QStringLiteral("NR_FISCAL")),
                           documents.integer(last, QStringLiteral("NR_FISCAL")), last - from + 1});
        }
        return out;
    };
    StagingRanges out;
    out.ranges = rangesOf(rangeDocuments);
    // A period of a few ranges is still cut for every session, down to ranges of kLeastRangeDocuments:
    // a session costs little beside its share of tens of thousands of items.
    const int ranges = std::max(static_cast<int>(out.ranges.size()),
                                std::min(rangeSessions, documents.size() / kLeastRangeDocuments));
    if (!sped || ranges < 2 || rangeSessions < 1 ||
        (sped->inTransaction() && !db::DeferredCommits::current()))
        return out;
    const db::RecordSet server = sped->query(
        QStringLiteral("SELECT @@innodb_autoinc_lock_mode AS M, @@SESSION.binlog_format = 'STATEMENT' AS S"));
    if (server.integer(0, QStringLiteral("M")) != 2) return out;
    if (readsStagedRows && server.integer(0, QStringLiteral("S")) != 0) return out;
    out.sessions = db::openSideSessions(*sped, std::min(ranges, rangeSessions));
    if (out.sessions.empty()) return out;
    // As many ranges on every session, of even size, so that no session is left with a last range
    // while the others wait.
    const int sessions = static_cast<int>(out.sessions.size());
    const int parts = (ranges + sessions - 1) / sessions * sessions;
    out.ranges = rangesOf((documents.size() + parts - 1) / parts);
    return out;
}

// The first ID_SPED the staging table would give: its auto-increment counter (past the rows the
// emptying deleted), never below a key already taken.
qint64 firstFreeStagingKey(db::Connection& sped, const QString& table) {
    return sped
        .query(
            QStringLiteral("SELECT GREATEST(COALESCE((SELECT AUTO_INCREMENT FROM information_schema.TABLES "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?), 1), "
                           "COALESCE((SELECT MAX(ID_SPED) FROM %1), 0) + 1) AS K")
                .arg(column(table)),
            {table.toLower()})
        .integer(0, QStringLiteral("K"));
}

}  // namespace

namespace detail {
void setItemRangesForTest(int documentsPerRange, int sessions) {
    rangeDocuments = documentsPerRange > 0 ? documentsPerRange : kDocumentsPerRead;
    rangeSessions = sessions >= 0 ? sessions : kRangeSessions;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// C100 and its complements.

namespace {

// The documents, each with its NF-e number, date and key, its book amounts and its transport. A
// key belongs to its NF-e's row (IDdDFe), own or received: an NF-e and an NFC-e may share a number,
// each with a key of its own. A companion with several rows repeats the document; its first row in
// the order kFirstDocumentRow decides, a row with its key before one without.
const QString kDocumentColumns = QStringLiteral(
    "A.NR_FISCAL, A.IDmDF, A.IDsitdf, A.IDF_EM, A.TLDF, A.tpNf, A.cPART, A.Serie, A.dSaiEnt, A.indPag, "
    "A.refnfe, A.vTotNF, A.vTotDesc, A.vTotProd, A.vTotFrete, A.vTotSeguro, A.vTotOutros, A.vTotBCICMS, "
    "A.vTotICMS, A.vTotBCIST, A.vTotIST, A.vTotIPI, A.vTotPIS, A.vTotCOFINS, A.vTotPisST, A.vTotCofinsST, "
    "NFP.NR_DF AS NFP_NR_DF, NFP.DT_DF AS NFP_DT_DF, KCP.CHAVE AS KCP_CHAVE, NFT.NR_DF AS NFT_NR_DF, "
    "NFT.DT_DF AS NFT_DT_DF, KCT.CHAVE AS KCT_CHAVE, B.VL_ABAT_NT, T.ModFrete, T.IDLColEntr");
const QString kFirstDocumentRow = QStringLiteral(
    "NFP.NR_DF, KCP.IDchave IS NULL, KCP.IDchave, NFT.NR_DF, KCT.CHAVE IS NULL, NFT.IDdDFe, T.IDTransp");

QString documentSources(const QString& prefix) {
    return QStringLiteral(
               "%1FISCAL_ARQLF A "
               "LEFT JOIN %1fiscal_arqlf_nfe_proprio NFP ON NFP.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_nfe_proprio_chave KCP ON KCP.IDdDFe = NFP.IDdDFe "
               "LEFT JOIN %1fiscal_arqlf_nfe_terceiro NFT ON NFT.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_nfe_terceiro_chave KCT ON KCT.IDdDFe = NFT.IDdDFe "
               "LEFT JOIN %1fiscal_arqsf_spedf_c100 B ON B.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL ")
        .arg(prefix);
}

// What one run of the C100 statements stages: the documents of `range` (the whole period, or one
// range of it), under the keys counted on from `nextDocument` and `nextC110` up to `lastC110`.
struct DocumentKeys {
    DocumentRange range;
    qint64 nextDocument = 0;
    qint64 nextC110 = 0;
    qint64 lastC110 = std::numeric_limits<qint64>::max();
};

// A range beside others stages its rows under the ID_SPED one session would give them, as the items
// do: the C100 and C110 rows from the keys counted for the range before it ran (`c100` the first
// C100 row's, `c110` added to an ID_C110 gives its row's). The few rows of C111 to C120 are not
// counted beforehand: `inTurn` runs their statements after those of every range before this one
// have ended, each table's next key in `next` as they left it.
struct GivenKeys {
    qint64 c100 = 0;
    qint64 c110 = 0;
    std::function<void(const std::function<void()>&)> inTurn;
    QHash<QString, qint64>* next = nullptr;
};

// Side by side, a range in which a companion repeats a document: the narrow statement gave it more
// rows than documents. The step then stages the period on one session, which takes them back.
struct RepeatedDocument {};

// The C100 step on one server, as the program's side below stages it: every statement an
// INSERT ... SELECT of the documents of `keys`, inserted on the caller's transaction (`given`: side
// by side, see GivenKeys). The processes and collection documents go in before C110, so that its
// flags say which of them it has; the references after it, then flag it.
void stageDocumentsOnServer(db::Connection& sped, const QString& prefix, const GenerationInput& in,
                            const DocumentKeys& keys, const GivenKeys* given) {
    const qint64 nextDocument = keys.nextDocument, nextC110 = keys.nextC110;
    const qint64 lastDocument = nextDocument + keys.range.documents - 1;
    // A cancelled, denied or unused document (situations 02 to 05) keeps its identity only.
    const QString emptied = QStringLiteral("D.IDsitdf BETWEEN 2 AND 5");
    QStringList values;
    for (const char* c : {"dSaiEnt", "vTotNF", "indPag", "vTotDesc", "VL_ABAT_NT", "vTotProd", "ModFrete",
                          "vTotFrete", "vTotSeguro", "vTotOutros", "vTotBCICMS", "vTotICMS"})
        values << QStringLiteral("IF(%1, NULL, D.%2)").arg(emptied, QLatin1String(c));
    for (const char* c : kNotOfConsumerNote)
        values << QStringLiteral("IF(%1 OR D.IDmDF = 65, NULL, D.%2)").arg(emptied, QLatin1String(c));
    const QString ofIssuer = QStringLiteral("CASE D.IDF_EM WHEN 0 THEN D.NFP_%1 WHEN 1 THEN D.NFT_%1 END");
    const QString staged = kLive + kStaged + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    const QString sources = documentSources(prefix);
    // D: each document's first row, numbered n in document order. Where no document has a companion
    // of several rows (the common case), the documents are numbered on their narrow list and their
    // rows joined to it; else the rows are numbered within their document first, which sorts the
    // wide rows. The narrow way is tried first: it stages more rows than there are documents only
    // when a companion repeats one, and those rows are taken back.
    const QString narrowFirstRows =
        QStringLiteral(
            "SELECT %1, N.n FROM (SELECT A.NR_FISCAL AS doc, ROW_NUMBER() OVER (ORDER "
            "BY A.NR_FISCAL) AS n FROM %2FISCAL_ARQLF A WHERE %3) N STRAIGHT_JOIN %4WHERE "
            "A.NR_FISCAL = N.doc")
            .arg(kDocumentColumns, prefix, staged, sources);
    const QString repeatedFirstRows =
        QStringLiteral(
            "SELECT R.*, ROW_NUMBER() OVER (ORDER BY R.NR_FISCAL) AS n FROM (SELECT %1, "
            "ROW_NUMBER() OVER (PARTITION BY A.NR_FISCAL ORDER BY %2) AS copy FROM %3WHERE "
            "%4) R WHERE R.copy = 1")
            .arg(kDocumentColumns, kFirstDocumentRow, sources, staged);
    const auto stageDocuments = [&](const QString& firstRows) {
        db::Params params{nextDocument, in.nAEF == 0 ? Param() : Param(in.nAEF), in.nAEF, keys.range.first,
                          keys.range.last};
        if (given) params.insert(params.begin(), given->c100);
        return sped.execute(
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c100 (%6REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
                "SER, NUM_DOC, CHV_NFE, DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, "
                "IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, "
                "VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST, NR_0SPF, NR_FISCAL, nAEF) "
                "SELECT %7'C100', IF(D.IDF_EM = 1, '0', D.tpNf), D.IDF_EM, IF(%1 OR D.IDmDF = 65, NULL, "
                "D.cPART), D.IDmDF, "
                "D.IDsitdf, D.Serie, %2, CASE WHEN D.IDsitdf = 5 THEN NULL WHEN D.IDF_EM = 0 THEN "
                "D.KCP_CHAVE WHEN D.IDF_EM = 1 THEN D.KCT_CHAVE END, IF(%1, NULL, DATE_FORMAT(%3, "
                "'%d/%m/%Y')), %4, ? - 1 + D.n, D.NR_FISCAL, ? FROM (%5) D ORDER BY D.n")
                .arg(emptied, ofIssuer.arg(QStringLiteral("NR_DF")), ofIssuer.arg(QStringLiteral("DT_DF")),
                     values.join(QStringLiteral(", ")), firstRows,
                     given ? QStringLiteral("ID_SPED, ") : QString(),
                     given ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY D.n), ") : QString()),
            params);
    };
    const qint64 documents = stageDocuments(narrowFirstRows);
    if (documents != keys.range.documents) {
        // Beside other ranges, keys counted for other rows than those staged would meet the next
        // range's keys.
        if (given && documents > keys.range.documents) throw RepeatedDocument();
        if (given) StagingRanges::expectCounted(documents, keys.range.documents, "documents");
        sped.execute(QStringLiteral("DELETE FROM sped_fiscal_blococ_c100 WHERE NR_0SPF >= ?"),
                     {nextDocument});
        stageDocuments(repeatedFirstRows);
    }

    // Side by side, a statement gives its rows' ID_SPED, numbered in the order they go in; `execute`
    // runs it and keeps the table's next key.
    const auto givenId = [&](const QString& order) {
        return given ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY %1), ").arg(order) : QString();
    };
    const QString idColumn = given ? QStringLiteral("ID_SPED, ") : QString();
    const auto execute = [&](const QString& table, const QString& statement, db::Params params) {
        if (!given) return sped.execute(statement, params);
        qint64& next = (*given->next)[table];
        params.insert(params.begin(), next);
        const qint64 rows = sped.execute(statement, params);
        next += rows;
        return rows;
    };

    // The staged documents that get complements (models 1, 3, 4 and 55, not emptied), K with its
    // source row A; `joins` may add to them, `condition` may name A.
    const auto fromNotedDocuments = [&](const QString& joins, const QString& condition) {
        return QStringLiteral(
                   "FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_0spf) JOIN %1FISCAL_ARQLF A ON "
                   "A.NR_FISCAL = "
                   "K.NR_FISCAL %2WHERE K.NR_0SPF BETWEEN ? AND ? AND A.IDmDF IN (1, 3, 4, 55) AND "
                   "(A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) AND %3 ")
            .arg(prefix, joins, condition);
    };
    // C110: one row per additional-data row of those documents, or one without values, numbered in
    // the program's order. The period's additional data is numbered here alone: the processes and
    // collection documents below take their row's key from what this staged.
    db::Params notesParams{nextC110, nextDocument, lastDocument};
    if (given) notesParams.insert(notesParams.begin(), given->c110);
    const qint64 notes = sped.execute(
        QStringLiteral(
            "INSERT INTO sped_fiscal_blococ_c110 (%3REG, COD_INF, TXT_COMPL, NR_0SPF, ID_C110) SELECT "
            "%4'C110', D.cDAF, D.infAdFisco, N.NR_0SPF, N.ID_C110 FROM (SELECT K.NR_0SPF, D.IDdad, ? - 1 + "
            "ROW_NUMBER() OVER (ORDER BY K.NR_0SPF, D.IDdad) AS ID_C110 %1) N LEFT JOIN "
            "%2fiscal_arqlf_dadosad D ON D.IDdad = N.IDdad ORDER BY N.ID_C110")
            .arg(fromNotedDocuments(
                     QStringLiteral("LEFT JOIN %1fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL ")
                         .arg(prefix),
                     QStringLiteral("TRUE")),
                 prefix, idColumn, given ? QStringLiteral("? + N.ID_C110, ") : QString()),
        notesParams);
    if (given) StagingRanges::expectCounted(notes, keys.lastC110 - nextC110 + 1, "documents");
    // A document's C110 rows took consecutive keys in the order of its additional data, so the row
    // of its additional-data row D is its first plus the rows before D: only the documents with a
    // process or a collection document are read again, not the whole period numbered once more.
    const QString firstNote = QStringLiteral(
        "(SELECT MIN(C.ID_C110) FROM sped_fiscal_blococ_c110 C FORCE INDEX (ix_nr_0spf) WHERE "
        "C.NR_0SPF = K.NR_0SPF)");
    const QString noteOfRow =
        firstNote + QStringLiteral(
                        " + (SELECT COUNT(*) FROM %1fiscal_arqlf_dadosad E WHERE E.NR_FISCAL = "
                        "D.NR_FISCAL AND E.IDdad < D.IDdad)")
                        .arg(prefix);
    // Side by side, after the ranges before this one (GivenKeys).
    const auto complements = [&] {
        // Processes and collection documents: each once per document, under the row it first comes from.
        auto onceUnder = [&](const QString& table, const QString& columns, const QString& source,
                             const QString& condition, const QString& id, const QString& values) {
            const QString order = QStringLiteral("X.NR_0SPF, X.IDdad, X.%1").arg(id);
            execute(table,
                    QStringLiteral(
                        "INSERT INTO %1 (%7REG, %2, NR_0SPF, ID_C110) SELECT %8?, %3, X.NR_0SPF, X.ID_C110 "
                        "FROM (SELECT K.NR_0SPF, D.IDdad, %4 AS ID_C110, S.*, ROW_NUMBER() OVER "
                        "(PARTITION BY K.NR_0SPF, S.%5 ORDER BY D.IDdad) AS copy %6) X WHERE X.copy = 1 "
                        "ORDER BY %9")
                        .arg(table, columns, values, noteOfRow, id,
                             fromNotedDocuments(
                                 QStringLiteral("JOIN %1fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL ")
                                         .arg(prefix) +
                                     source,
                                 condition),
                             idColumn, givenId(order), order),
                    {table.right(4).toUpper(), nextDocument, lastDocument});
        };
        onceUnder(QStringLiteral("sped_fiscal_blococ_c111"), QStringLiteral("NUM_PROC, IND_PROC"),
                  QStringLiteral("JOIN %1fiscal_rf_dadosad_fisco F ON F.cDAF = D.cDAF JOIN "
                                 "%1fiscal_rf_dadosad_fisco_ref_prc S ON S.nPRC_FISCAL = F.nPRC_FISCAL ")
                      .arg(prefix),
                  QStringLiteral("F.nPRC_FISCAL <> 0"), QStringLiteral("IDprc"),
                  QStringLiteral("X.NUM_PRC, X.IND_PRC"));
        onceUnder(QStringLiteral("sped_fiscal_blococ_c112"),
                  QStringLiteral("COD_DA, UF, NUM_DA, COD_AUT, VL_DA, DT_VCTO, DT_PGTO"),
                  QStringLiteral("JOIN %1fiscal_arqlf_dadosad_doc_arrecadacao S ON S.nDarRef = D.nDarRef ")
                      .arg(prefix),
                  QStringLiteral("D.nDarRef <> 0"), QStringLiteral("IDda"),
                  QStringLiteral("X.COD_DA, X.UF, X.NUM_DA, X.COD_AUT, X.VL_DA, DATE_FORMAT(X.DT_VCTO, "
                                 "'%d/%m/%Y'), DATE_FORMAT(X.DT_PGTO, '%d/%m/%Y')"));

        // The rest hang on a document's first C110 row alone, so they join their few source rows to the
        // staged documents and take that row's key from the staged C110 rows. References and places: the
        // kinds compared as exact text.
        auto underFirst = [&](const QString& table, const QString& columns, const QString& values,
                              const QString& joins, const QString& condition, const QString& order) {
            const QString sorted = QStringLiteral("K.NR_0SPF, ") + order;
            execute(
                table,
                QStringLiteral("INSERT INTO %1 (%6REG, %2, NR_0SPF, ID_C110) SELECT %7?, %3, K.NR_0SPF, %4 "
                               "%5ORDER BY %8")
                    .arg(table, columns, values, firstNote, fromNotedDocuments(joins, condition), idColumn,
                         givenId(sorted), sorted),
                {table.right(4).toUpper(), nextDocument, lastDocument});
        };
        const QString references =
            QStringLiteral("JOIN %1fiscal_arqlf_referencia R ON R.NR_FISCAL = A.NR_FISCAL ").arg(prefix);
        const QString referenceKind = QStringLiteral("A.refnfe = 'S' AND CAST(R.Tipo_RefDF AS BINARY) ");
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c113"),
            QStringLiteral("IND_OPER, IND_EMIT, COD_PART, COD_MOD, SER, SUB, NUM_DOC, DT_DOC, CHV_DOCe"),
            QStringLiteral("R.IDoper, R.IDF_EM, R.cPART, R.mDF, R.serie, R.SubSerie, R.NUM_DOC, "
                           "DATE_FORMAT(R.DT_DOC, '%d/%m/%Y'), R.CHAVE"),
            references, referenceKind + QStringLiteral("IN ('refNFe', 'refNF', 'refNFP', 'refCTe')"),
            QStringLiteral("R.IDref"));
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c114"),
            QStringLiteral("COD_MOD, ECF_FAB, ECF_CX, NUM_DOC, DT_DOC"),
            QStringLiteral("R.mDF, R.ECF_FAB, R.nECF, R.%1, DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')")
                .arg(in.block0.c114Number == Block0Options::C114Number::NUM_DOC ? QStringLiteral("NUM_DOC")
                                                                                : QStringLiteral("nCOO")),
            references, referenceKind + QStringLiteral("= 'refECF' AND A.IDF_EM = 0"),
            QStringLiteral("R.IDref"));
        underFirst(QStringLiteral("sped_fiscal_blococ_c116"),
                   QStringLiteral("COD_MOD, NR_SAT, CHV_CFE, NUM_CFE, DT_DOC"),
                   QStringLiteral("R.mDF, R.NR_SAT, R.CHAVE, R.nCFe, DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')"),
                   references, referenceKind + QStringLiteral("= 'refSat' AND A.IDF_EM = 0 AND A.TLDF = 1"),
                   QStringLiteral("R.IDref"));
        // The places of a model 1, 3 or 4 document whose first transport row says it has them.
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c115"),
            QStringLiteral("IND_CARGA, CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, "
                           "COD_MUN_ENTG"),
            QStringLiteral("L.cMTransp, L.CNPJ_COL, L.IE_COL, L.CPF_COL, L.cMUN_COL, L.CNPJ_ENTG, L.IE_ENTG, "
                           "L.CPF_ENTG, L.cMUN_ENTG"),
            QStringLiteral("JOIN %1fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL JOIN "
                           "%1fiscal_arqlf_transp_outroslocais L ON L.IDTransp = T.IDTransp ")
                .arg(prefix),
            QStringLiteral("A.IDmDF IN (1, 3, 4) AND (SELECT F.IDLColEntr FROM %1fiscal_arqlf_transp F WHERE "
                           "F.NR_FISCAL = A.NR_FISCAL ORDER BY F.IDTransp LIMIT 1) = 1")
                .arg(prefix),
            QStringLiteral("T.IDTransp, L.IDlocal"));
        // The imports of own entries, read from their few rows in the range's documents, each then
        // looked up in the books and the staged documents, rather than every staged document joined
        // to its imports.
        const QString imports = QStringLiteral("K.NR_0SPF, I.IDimport");
        execute(
            QStringLiteral("sped_fiscal_blococ_c120"),
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c120 (%2REG, COD_DOC_IMP, NUM_DOC_IMP, PIS_IMP, COFINS_IMP, "
                "NUM_ACDRAW, NR_0SPF) SELECT %3'C120', I.cDImport, I.nDimport, I.vPis_Import, "
                "I.vCofins_Import, I.nDraw, K.NR_0SPF FROM %1fiscal_arqlf_import I STRAIGHT_JOIN "
                "%1FISCAL_ARQLF A ON A.NR_FISCAL = I.NR_FISCAL STRAIGHT_JOIN sped_fiscal_blococ_c100 K "
                "FORCE INDEX (ix_nr_fiscal) ON K.NR_FISCAL = A.NR_FISCAL WHERE I.NR_FISCAL BETWEEN ? AND "
                "? AND K.NR_0SPF BETWEEN ? AND ? AND A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN (1, 55) "
                "AND (A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) ORDER BY %4")
                .arg(prefix, idColumn, givenId(imports), imports),
            {keys.range.first, keys.range.last, nextDocument, lastDocument});
    };
    if (given)
        given->inTurn(complements);
    else
        complements();

    // The flags of the C110 rows that got processes, collection documents or references.
    for (const auto& [child, column] : {std::pair{"c111", "PROC_REF"}, std::pair{"c112", "DOCAR_REF"},
                                        std::pair{"c113", "DOCF_REF"}, std::pair{"c114", "CF_REF"}}) {
        if (!given) {
            sped.execute(
                QStringLiteral("UPDATE sped_fiscal_blococ_c110 C JOIN (SELECT DISTINCT X.ID_C110 FROM "
                               "sped_fiscal_blococ_%1 X WHERE X.ID_C110 BETWEEN ? AND ?) X ON X.ID_C110 = "
                               "C.ID_C110 SET C.%2 = 'S'")
                    .arg(QLatin1String(child), QLatin1String(column)),
                {nextC110, keys.lastC110});
            continue;
        }
        // Beside other ranges, the rows are named by their ID_SPED: an update that found them through
        // another index, or joined them, would lock rows of the ranges beside, which hold their locks
        // until every range has ended.
        const db::RecordSet flagged = sped.query(
            QStringLiteral("SELECT DISTINCT ID_C110 FROM sped_fiscal_blococ_%1 WHERE ID_C110 BETWEEN ? AND ? "
                           "ORDER BY ID_C110")
                .arg(QLatin1String(child)),
            {nextC110, keys.lastC110});
        constexpr int kPerUpdate = 500;
        for (int from = 0; from < flagged.size(); from += kPerUpdate) {
            const int to = std::min(from + kPerUpdate, flagged.size());
            db::Params ids;
            for (int r = from; r < to; ++r)
                ids.push_back(given->c110 + flagged.integer(r, QStringLiteral("ID_C110")));
            sped.execute(QStringLiteral("UPDATE sped_fiscal_blococ_c110 SET %1 = 'S' WHERE ID_SPED IN (%2)")
                             .arg(QLatin1String(column), db::placeholders(ids.size())),
                         ids);
        }
    }
}

// Hands the ranges side by side their turns in order: range p runs its work once range p - 1's has
// ended. After a failure no range runs it any more, and every range waiting for its turn throws that
// failure, so that the step reports the failure, whichever range is waited for first.
class Turns {
  public:
    void run(int part, const std::function<void()>& work) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return failure_ || next_ == part; });
            if (failure_) std::rethrow_exception(failure_);
        }
        work();
        std::lock_guard<std::mutex> lock(mutex_);
        ++next_;
        changed_.notify_all();
    }
    void fail(std::exception_ptr failure) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;
    std::exception_ptr failure_;
};

// The C100 step on one server by ranges side by side, each range's rows under the keys one session
// would give them: the C100 rows one per document, the C110 rows counted per range beforehand.
void stageDocumentsSideBySide(db::Connection& sped, const QString& prefix, const GenerationInput& in,
                              StagingRanges& ranges, qint64 nextDocument, qint64 nextC110) {
    // One C110 row per additional-data row of a document that gets complements, or one without.
    const QString countNotes =
        QStringLiteral(
            "SELECT COUNT(*) AS N FROM %1FISCAL_ARQLF A LEFT JOIN %1fiscal_arqlf_dadosad D ON "
            "D.NR_FISCAL = A.NR_FISCAL WHERE ")
            .arg(prefix) +
        kLive + kStaged + kWithComplements +
        QStringLiteral(
            " AND (A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) AND A.NR_FISCAL BETWEEN ? AND ?");
    const std::vector<qint64> notes =
        ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
            return s.query(countNotes, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
        });
    std::vector<qint64> documents;
    for (const DocumentRange& r : ranges.ranges) documents.push_back(r.documents);
    qint64 next = nextDocument;
    const std::vector<qint64> documentKeys = StagingRanges::firstKeys(documents, next);
    next = nextC110;
    const std::vector<qint64> noteKeys = StagingRanges::firstKeys(notes, next);

    const qint64 firstDocumentId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c100"));
    const qint64 noteIds = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c110")) - nextC110;
    QHash<QString, qint64> nextIds;
    for (const char* table : {"c111", "c112", "c113", "c114", "c115", "c116", "c120"}) {
        const QString name = QStringLiteral("sped_fiscal_blococ_") + QLatin1String(table);
        nextIds.insert(name, firstFreeStagingKey(sped, name));
    }
    Turns turns;
    ranges.run([&](db::Connection& s, int p) {
        try {
            const std::size_t at = static_cast<std::size_t>(p);
            const DocumentKeys keys{ranges.ranges[at], documentKeys[at], noteKeys[at],
                                    noteKeys[at] + notes[at] - 1};
            const GivenKeys given{firstDocumentId + (documentKeys[at] - nextDocument), noteIds,
                                  [&](const std::function<void()>& work) { turns.run(p, work); }, &nextIds};
            stageDocumentsOnServer(s, prefix, in, keys, &given);
        } catch (...) {
            turns.fail(std::current_exception());
            throw;
        }
    });
}

// The C100 step for the documents of one range (`range`: the period, the first and the last
// document number), its keys counted on from `nextDocument` and `nextC110`; inserted on the caller's
// transaction.
void stageDocumentRange(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                        const db::Params& range, qint64& nextDocument, qint64& nextC110) {
    const QString inRange = QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    const db::RecordSet docs = veldrano.query(
        QStringLiteral("SELECT %1 FROM %2WHERE ").arg(kDocumentColumns, documentSources(QString())) + kLive +
            kStaged + inRange + QStringLiteral(" ORDER BY A.NR_FISCAL, ") + kFirstDocumentRow,
        range);
    if (docs.empty()) return;

    // The companions, one statement each, merged by document in memory.
    const QString fromDocs = QStringLiteral(" FROM FISCAL_ARQLF A ");
    const QString whereDocs = QStringLiteral(" WHERE ") + kLive + kWithComplements + inRange;
    const db::RecordSet additional =
        veldrano.query(QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, D.cDAF, D.infAdFisco") + fromDocs +
                           QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL") +
                           whereDocs + QStringLiteral(" ORDER BY D.NR_FISCAL, D.IDdad"),
                       range);
    const db::RecordSet processes = veldrano.query(
        QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, P.IDprc, P.NUM_PRC, P.IND_PRC") + fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_rf_dadosad_fisco F ON F.cDAF = D.cDAF "
                           "JOIN fiscal_rf_dadosad_fisco_ref_prc P ON P.nPRC_FISCAL = F.nPRC_FISCAL") +
            whereDocs + QStringLiteral(" AND F.nPRC_FISCAL <> 0 ORDER BY D.NR_FISCAL, D.IDdad, P.IDprc"),
        range);
    const db::RecordSet collections = veldrano.query(
        QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, G.IDda, G.COD_DA, G.UF, G.NUM_DA, G.COD_AUT, G.VL_DA, "
                       "G.DT_VCTO, G.DT_PGTO") +
            fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_arqlf_dadosad_doc_arrecadacao G ON G.nDarRef = D.nDarRef") +
            whereDocs + QStringLiteral(" AND D.nDarRef <> 0 ORDER BY D.NR_FISCAL, D.IDdad, G.IDda"),
        range);
    const db::RecordSet references = veldrano.query(
        QStringLiteral(
            "SELECT R.NR_FISCAL, R.Tipo_RefDF, R.IDoper, R.IDF_EM, R.cPART, R.mDF, R.serie, "
            "R.SubSerie, R.NUM_DOC, R.DT_DOC, R.CHAVE, R.ECF_FAB, R.nECF, R.nCOO, R.NR_SAT, R.nCFe") +
            fromDocs + QStringLiteral("JOIN fiscal_arqlf_referencia R ON R.NR_FISCAL = A.NR_FISCAL") +
            whereDocs + QStringLiteral(" AND A.refnfe = 'S' ORDER BY R.NR_FISCAL, R.IDref"),
        range);
    const db::RecordSet places = veldrano.query(
        QStringLiteral("SELECT T.NR_FISCAL, L.cMTransp, L.CNPJ_COL, L.IE_COL, L.CPF_COL, L.cMUN_COL, "
                       "L.CNPJ_ENTG, L.IE_ENTG, L.CPF_ENTG, L.cMUN_ENTG") +
            fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_arqlf_transp_outroslocais L ON L.IDTransp = T.IDTransp WHERE ") +
            kLive + inRange +
            QStringLiteral(" AND A.IDmDF IN (1, 3, 4) ORDER BY T.NR_FISCAL, T.IDTransp, L.IDlocal"),
        range);
    const db::RecordSet imports = veldrano.query(
        QStringLiteral(
            "SELECT I.NR_FISCAL, I.cDImport, I.nDimport, I.vPis_Import, I.vCofins_Import, I.nDraw") +
            fromDocs + QStringLiteral("JOIN fiscal_arqlf_import I ON I.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive + inRange +
            QStringLiteral(" AND A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN (1, 55) ORDER BY I.NR_FISCAL, "
                           "I.IDimport"),
        range);
    const auto additionalOf = byDocument(additional);
    const auto processesOf = byDocument(processes);
    const auto collectionsOf = byDocument(collections);
    const auto referencesOf = byDocument(references);
    const auto placesOf = byDocument(places);
    const auto importsOf = byDocument(imports);

    Rows c100(
        QStringLiteral("sped_fiscal_blococ_c100"),
        {"REG",          "IND_OPER",      "IND_EMIT",   "COD_PART", "COD_MOD", "COD_SIT",   "SER",
         "NUM_DOC",      "CHV_NFE",       "DT_DOC",     "DT_E_S",   "VL_DOC",  "IND_PGTO",  "VL_DESC",
         "VL_ABAT_NT",   "VL_MERC",       "IND_FRT",    "VL_FRT",   "VL_SEG",  "VL_OUT_DA", "VL_BC_ICMS",
         "VL_ICMS",      "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI",   "VL_PIS",  "VL_COFINS", "VL_PIS_ST",
         "VL_COFINS_ST", "NR_0SPF",       "NR_FISCAL",  "nAEF"});
    Rows c110(QStringLiteral("sped_fiscal_blococ_c110"), {"REG", "COD_INF", "TXT_COMPL", "NR_0SPF", "ID_C110",
                                                          "PROC_REF", "DOCAR_REF", "DOCF_REF", "CF_REF"});
    Rows c111(QStringLiteral("sped_fiscal_blococ_c111"),
              {"REG", "NUM_PROC", "IND_PROC", "NR_0SPF", "ID_C110"});
    Rows c112(QStringLiteral("sped_fiscal_blococ_c112"), {"REG", "COD_DA", "UF", "NUM_DA", "COD_AUT", "VL_DA",
                                                          "DT_VCTO", "DT_PGTO", "NR_0SPF", "ID_C110"});
    Rows c113(QStringLiteral("sped_fiscal_blococ_c113"),
              {"REG", "IND_OPER", "IND_EMIT", "COD_PART", "COD_MOD", "SER", "SUB", "NUM_DOC", "DT_DOC",
               "CHV_DOCe", "NR_0SPF", "ID_C110"});
    Rows c114(QStringLiteral("sped_fiscal_blococ_c114"),
              {"REG", "COD_MOD", "ECF_FAB", "ECF_CX", "NUM_DOC", "DT_DOC", "NR_0SPF", "ID_C110"});
    Rows c115(QStringLiteral("sped_fiscal_blococ_c115"),
              {"REG", "IND_CARGA", "CNPJ_COL", "IE_COL", "CPF_COL", "COD_MUN_COL", "CNPJ_ENTG", "IE_ENTG",
               "CPF_ENTG", "COD_MUN_ENTG", "NR_0SPF", "ID_C110"});
    Rows c116(QStringLiteral("sped_fiscal_blococ_c116"),
              {"REG", "COD_MOD", "NR_SAT", "CHV_CFE", "NUM_CFE", "DT_DOC", "NR_0SPF", "ID_C110"});
    Rows c120(QStringLiteral("sped_fiscal_blococ_c120"),
              {"REG", "COD_DOC_IMP", "NUM_DOC_IMP", "PIS_IMP", "COFINS_IMP", "NUM_ACDRAW", "NR_0SPF"});

    const Param period = in.nAEF == 0 ? Param() : Param(in.nAEF);
    const int col = 0;  // documents and companions carry NR_FISCAL first
    std::optional<qint64> previous;
    for (int r = 0; r < docs.size(); ++r) {
        auto f = [&](const char* name) -> const Field& { return docs.field(r, QString::fromLatin1(name)); };
        const std::optional<qint64> doc = number(docs.field(r, col));
        if (!doc || doc == previous) continue;  // the document's first row decides
        previous = doc;
        const qint64 key = nextDocument++;
        const Field& issuer = f("IDF_EM");
        const bool own = is(issuer, "0");
        const bool others = is(issuer, "1");
        const std::optional<qint64> situation = number(f("IDsitdf"));
        // A cancelled, denied or unused document (situations 02 to 05) keeps its identity only:
        // its direction, issuer, model, situation, series, number and key, and nothing below it.
        const bool emptied = situation && *situation >= 2 && *situation <= 5;
        const Field none;
        auto value = [&](const Field& v) -> Param { return emptied ? Param() : Param(v); };
        const std::optional<qint64> model = number(f("IDmDF"));
        auto unlessNfce = [&](const Field& v) -> Param { return model == 65 ? Param() : value(v); };
        const Field& number_ = own ? f("NFP_NR_DF") : others ? f("NFT_NR_DF") : none;
        // An unused number (05) has no access key.
        const Field& keyText = situation == 5 ? none : own ? f("KCP_CHAVE") : others ? f("KCT_CHAVE") : none;
        const Field& date = own ? f("NFP_DT_DF") : others ? f("NFT_DT_DF") : none;
        // A third party's document in our books is an entry, whatever its own direction.
        c100.add({"C100",
                  others ? Param(QStringLiteral("0")) : Param(f("tpNf")),
                  issuer,
                  unlessNfce(f("cPART")),
                  f("IDmDF"),
                  f("IDsitdf"),
                  f("Serie"),
                  number_,
                  keyText,
                  emptied ? Param() : displayDate(date),
                  value(f("dSaiEnt")),
                  value(f("vTotNF")),
                  value(f("indPag")),
                  value(f("vTotDesc")),
                  value(f("VL_ABAT_NT")),
                  value(f("vTotProd")),
                  value(f("ModFrete")),
                  value(f("vTotFrete")),
                  value(f("vTotSeguro")),
                  value(f("vTotOutros")),
                  value(f("vTotBCICMS")),
                  value(f("vTotICMS")),
                  unlessNfce(f("vTotBCIST")),
                  unlessNfce(f("vTotIST")),
                  unlessNfce(f("vTotIPI")),
                  unlessNfce(f("vTotPIS")),
                  unlessNfce(f("vTotCOFINS")),
                  unlessNfce(f("vTotPisST")),
                  unlessNfce(f("vTotCofinsST")),
                  key,
                  *doc,
                  period});

        if (model == 65 || emptied) continue;  // an own NFC-e gets no complement

        // C110: one per additional-data row, or one without values; processes and collection
        // documents under the row they come from, each once per document.
        struct C110Row {
            qint64 id;
            Field code, text;
            bool process = false, collection = false, references = false, registers = false;
        };
        std::vector<C110Row> notes;
        QHash<qint64, std::size_t> noteOfRow;  // IDdad -> position in notes
        for (int a : rowsOf(additionalOf, *doc)) {
            noteOfRow.insert(additional.integer(a, QStringLiteral("IDdad")), notes.size());
            notes.push_back({nextC110++, additional.field(a, QStringLiteral("cDAF")),
                             additional.field(a, QStringLiteral("infAdFisco"))});
        }
        if (notes.empty()) notes.push_back({nextC110++, Field(), Field()});
        QSet<qint64> seen;
        for (int p : rowsOf(processesOf, *doc)) {
            const qint64 id = processes.integer(p, QStringLiteral("IDprc"));
            if (seen.contains(id)) continue;
            seen.insert(id);
            C110Row& note = notes[noteOfRow.value(processes.integer(p, QStringLiteral("IDdad")))];
            note.process = true;
            c111.add({"C111", processes.field(p, QStringLiteral("NUM_PRC")),
                      processes.field(p, QStringLiteral("IND_PRC")), key, note.id});
        }
        seen.clear();
        for (int g : rowsOf(collectionsOf, *doc)) {
            const qint64 id = collections.integer(g, QStringLiteral("IDda"));
            if (seen.contains(id)) continue;
            seen.insert(id);
            C110Row& note = notes[noteOfRow.value(collections.integer(g, QStringLiteral("IDdad")))];
            note.collection = true;
            auto v = [&](const char* n) -> const Field& {
                return collections.field(g, QString::fromLatin1(n));
            };
            c112.add({"C112", v("COD_DA"), v("UF"), v("NUM_DA"), v("COD_AUT"), v("VL_DA"),
                      displayDate(v("DT_VCTO")), displayDate(v("DT_PGTO")), key, note.id});
        }
        // References, places: under the document's first C110 row. The register's document number
        // of C114 as this generator reads it.
        const char* c114Number =
            in.block0.c114Number == Block0Options::C114Number::NUM_DOC ? "NUM_DOC" : "nCOO";
        C110Row& first = notes.front();
        for (int x : rowsOf(referencesOf, *doc)) {
            auto v = [&](const char* n) -> const Field& {
                return references.field(x, QString::fromLatin1(n));
            };
            const QString kind = v("Tipo_RefDF").value_or(QString());
            if (kind == QLatin1String("refNFe") || kind == QLatin1String("refNF") ||
                kind == QLatin1String("refNFP") || kind == QLatin1String("refCTe")) {
                c113.add({"C113", v("IDoper"), v("IDF_EM"), v("cPART"), v("mDF"), v("serie"), v("SubSerie"),
                          v("NUM_DOC"), displayDate(v("DT_DOC")), v("CHAVE"), key, first.id});
                first.references = true;
            } else if (kind == QLatin1String("refECF") && own) {
                c114.add({"C114", v("mDF"), v("ECF_FAB"), v("nECF"), v(c114Number), displayDate(v("DT_DOC")),
                          key, first.id});
                first.registers = true;
            } else if (kind == QLatin1String("refSat") && own && is(f("TLDF"), "1")) {
                c116.add({"C116", v("mDF"), v("NR_SAT"), v("CHAVE"), v("nCFe"), displayDate(v("DT_DOC")), key,
                          first.id});
            }
        }
        if (is(f("IDLColEntr"), "1")) {
            for (int l : rowsOf(placesOf, *doc)) {
                db::Params row{"C115"};
                for (int c = 1; c < places.columns().size(); ++c) row.push_back(places.field(l, c));
                row.push_back(key);
                row.push_back(first.id);
                c115.add(std::move(row));
            }
        }
        for (int i : rowsOf(importsOf, *doc)) {
            db::Params row{"C120"};
            for (int c = 1; c < imports.columns().size(); ++c) row.push_back(imports.field(i, c));
            row.push_back(key);
            c120.add(std::move(row));
        }
        const Param yes(QStringLiteral("S"));
        for (const C110Row& n : notes)
            c110.add({"C110", n.code, n.text, key, n.id, n.process ? yes : Param(),
                      n.collection ? yes : Param(), n.references ? yes : Param(),
                      n.registers ? yes : Param()});
    }
    for (const Rows* t : {&c100, &c110, &c111, &c112, &c113, &c114, &c115, &c116, &c120}) t->insertInto(sped);
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        const QString prefix = businessPrefix(business);
        const db::RecordSet documents =
            sped.query(QStringLiteral("SELECT A.NR_FISCAL FROM %1FISCAL_ARQLF A WHERE ").arg(prefix) + kLive +
                           kStaged + QStringLiteral(" ORDER BY A.NR_FISCAL"),
                       {in.nAEF});
        if (documents.empty()) return;
        const qint64 nextDocument =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_0SPF"));
        const qint64 nextC110 =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c110"), QStringLiteral("ID_C110"));
        // Its later statements read the documents the range has just staged.
        StagingRanges ranges = stagingRanges(&sped, documents, true);
        if (ranges.sideBySide()) {
            try {
                stageDocumentsSideBySide(sped, prefix, in, ranges, nextDocument, nextC110);
                return;
            } catch (const RepeatedDocument&) {
                // Every range was undone; the period goes on one session.
            }
        }
        const DocumentKeys whole{
            {documents.integer(0, QStringLiteral("NR_FISCAL")),
             documents.integer(documents.size() - 1, QStringLiteral("NR_FISCAL")), documents.size()},
            nextDocument,
            nextC110};
        StepTransaction tx(sped);
        stageDocumentsOnServer(sped, prefix, in, whole, nullptr);
        tx.commit();
        return;
    }
    // The period's documents are staged in ranges, so that a large period's documents never stand
    // in memory all at once; all ranges go into the staging tables in one transaction.
    const db::RecordSet numbers =
        veldrano.query(QStringLiteral("SELECT A.NR_FISCAL FROM FISCAL_ARQLF A WHERE ") + kLive + kStaged +
                           QStringLiteral(" ORDER BY A.NR_FISCAL"),
                       {in.nAEF});
    if (numbers.empty()) return;
    qint64 nextDocument =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_0SPF"));
    qint64 nextC110 =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c110"), QStringLiteral("ID_C110"));
    db::Transaction tx(sped);
    for (int from = 0; from < numbers.size(); from += kDocumentsPerRead) {
        const int last = std::min(from + kDocumentsPerRead, numbers.size()) - 1;
        stageDocumentRange(veldrano, sped, in,
                           {in.nAEF, numbers.integer(from, QStringLiteral("NR_FISCAL")),
                            numbers.integer(last, QStringLiteral("NR_FISCAL"))},
                           nextDocument, nextC110);
    }
    tx.commit();
}

// ---------------------------------------------------------------------------------------------
// The copies of the documents' complements.

void GRAVAR_SPED_FISCAL_BLOCOC_C101(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c101"),
                     QStringLiteral("sped_fiscal_blococ_c101"), QStringLiteral("C101"),
                     {{"VL_FCP_UF_DEST", "vTotFCPUF_Dest"},
                      {"VL_ICMS_UF_DEST", "vTotICMSUF_Dest"},
                      {"VL_ICMS_UF_REM", "vTotICMSUF_Rem"}});
}

void GRAVAR_SPED_FISCAL_BLOCOC_C105(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c105"),
                     QStringLiteral("sped_fiscal_blococ_c105"), QStringLiteral("C105"), same({"OPER", "UF"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF(db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(
        veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c130"),
        QStringLiteral("sped_fiscal_blococ_c130"), QStringLiteral("C130"),
        same({"VL_SERV_NT", "VL_BC_ISSQN", "VL_ISSQN", "VL_BC_IRRF", "VL_ IRRF", "VL_BC_PREV", "VL_PREV"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C140(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c140"),
                     QStringLiteral("sped_fiscal_blococ_c140"), QStringLiteral("C140"),
                     same({"IND_EMIT", "IND_TIT", "DESC_TIT", "NUM_TIT", "QTD_PARC", "VL_TIT"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO(db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c141"),
                     QStringLiteral("sped_fiscal_blococ_c141"), QStringLiteral("C141"),
                     same({"NUM_PARC", "DT_VCTO", "VL_PARC"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP(db::Connection& veldrano, db::Connection& sped,
                                              const GenerationInput& in) {
    // QTD_VOL has no source here: it stays Null and its field empty.
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_sped_c160"),
                     QStringLiteral("sped_fiscal_blococ_c160"), QStringLiteral("C160"),
                     same({"COD_PART", "VEIC_ID", "PESO_BRT", "PESO_LIQ", "UF_ID"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL(db::Connection& veldrano, db::Connection& sped,
                                                          const GenerationInput& in) {
    std::vector<Copied> columns = same({"COD_PART", "VEIC_ID", "COD_AUT", "NR_PASSE", "HORA", "TEMPER",
                                        "QTD_VOL", "PESO_BRT", "PESO_LIQ", "NOM_MOT"});
    columns.push_back({QStringLiteral("CPF"), QStringLiteral("CPF_MOT")});
    columns.push_back({QStringLiteral("UF_ID"), QStringLiteral("UF_ID")});
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_sped_c165"),
                     QStringLiteral("sped_fiscal_blococ_c165"), QStringLiteral("C165"), columns);
}

// ---------------------------------------------------------------------------------------------
// The items.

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

// ---------------------------------------------------------------------------------------------
// Analytic records, observations and adjustments.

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

// ---------------------------------------------------------------------------------------------

namespace {
// The segment step: the first segment shown chooses it.
bool fuelSegment(const GenerationInput& in) {
    return in.segments.combustivel;
}
bool medicineSegment(const GenerationInput& in) {
    return !in.segments.combustivel && in.segments.medicamento;
}
bool firearmSegment(const GenerationInput& in) {
    const SegmentFlags& s = in.segments;
    return !s.combustivel && !s.medicamento && s.armas;
}
bool vehicleSegment(const GenerationInput& in) {
    const SegmentFlags& s = in.segments;
    return !s.combustivel && !s.medicamento && !s.armas && s.veiculo;
}
bool model02Booked(const GenerationInput& in) {
    const auto model02 = in.FLAG_MODELO.find(QStringLiteral("02"));
    return model02 != in.FLAG_MODELO.end() && model02->second;
}
}  // namespace

const std::vector<StagingStep>& blockCStagingSteps() {
#define STEP(routine, ...)               \
    StagingStep {                        \
#routine, routine, ##__VA_ARGS__ \
    }
    static const std::vector<StagingStep> steps = {
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C100),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C101),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C105),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C140),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C170),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL, fuelSegment),
        STEP(GRAVAR_SPED_FISCAL_blococ_c173, medicineSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c174, firearmSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c175, vehicleSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c176),
        STEP(GRAVAR_sped_fiscal_blococ_c177),
        STEP(GRAVAR_sped_fiscal_blococ_c178),
        STEP(GRAVAR_sped_fiscal_blococ_c179),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C190),
        STEP(GRAVAR_sped_fiscal_blococ_c195),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C197),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_c300, model02Booked),
    };
#undef STEP
    return steps;
}

void GERAR_BLOCOC(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    for (const StagingStep& s : blockCStagingSteps())
        if (!s.applies || s.applies(in)) s.stage(veldrano, sped, in);
}

}  // namespace vel::sped
