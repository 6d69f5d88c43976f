#include "sped/generator/data/block_c_common.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/checks.h"
#include "common/db/side_sessions.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped::blockc {

namespace {
constexpr int kRangeSessions = kGenerationSessions;
constexpr int kLeastRangeDocuments = 2000;
}  // namespace

int rangeDocuments = kDocumentsPerRead;
int rangeSessions = kRangeSessions;
std::function<void()> documentsReadForTest;
std::function<void()> itemsToReadForTest;

QString column(const QString& name) {
    QString plain = name;
    plain.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!db::isPlainIdentifier(plain)) throw db::DbError(("not a column name: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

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
static QHash<qint64, qint64> stagedKeys(db::Connection& sped, const QString& table, const QString& sourceKey,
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

QString documentKey(const QString& document) {
    return QStringLiteral(
               "(SELECT MIN(K.NR_0SPF) FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_fiscal) WHERE "
               "K.NR_FISCAL = "
               "%1)")
        .arg(document);
}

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

std::vector<Copied> same(std::initializer_list<const char*> names) {
    std::vector<Copied> out;
    for (const char* n : names) out.push_back({QString::fromLatin1(n), QString::fromLatin1(n)});
    return out;
}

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

}  // namespace vel::sped::blockc

namespace vel::sped::detail {
void setItemRangesForTest(int documentsPerRange, int sessions) {
    blockc::rangeDocuments = documentsPerRange > 0 ? documentsPerRange : blockc::kDocumentsPerRead;
    blockc::rangeSessions = sessions >= 0 ? sessions : blockc::kRangeSessions;
}
void setDocumentReadHooksForTest(std::function<void()> documentsRead, std::function<void()> itemsToRead) {
    blockc::documentsReadForTest = std::move(documentsRead);
    blockc::itemsToReadForTest = std::move(itemsToRead);
}
}  // namespace vel::sped::detail
