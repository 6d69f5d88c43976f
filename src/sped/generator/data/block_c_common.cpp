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

std::optional<qint64> number(const Field& f) {
    if (!f) return std::nullopt;
    bool ok = false;
    const qint64 v = f->toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The first key a step may give in a staging table (the C170 step may run twice in one run).
qint64 firstFreeKey(db::Connection& sped, const QString& table, const QString& keyColumn) {
    const db::RecordSet rs = sped.query(SqlText("SELECT COALESCE(MAX({key}), 0) AS K FROM {table}")
                                            .set({{"key", column(keyColumn)}, {"table", column(table)}})
                                            .text());
    return rs.integer(0, QStringLiteral("K")) + 1;
}

QString documentKey(const QString& document) {
    return SqlText(
               "(SELECT MIN(K.NR_0SPF) FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_fiscal) "
               "WHERE K.NR_FISCAL = {document})")
        .set("document", document)
        .raw();
}

QString itemKeyJoin(const QString& item, const QString& column, const QString& sourceItems) {
    return SqlText(R"(
        LEFT JOIN (SELECT C.IDpRnf, MIN(C.ID_C170) AS ID_C170 FROM sped_fiscal_blococ_c170 C
                   WHERE C.IDpRnf IN (SELECT {column} FROM {sourceItems}) GROUP BY C.IDpRnf) I
            ON I.IDpRnf = {item} )")
        .set({{"column", column}, {"sourceItems", sourceItems}, {"item", item}})
        .raw();
}

std::vector<Copied> same(std::initializer_list<const char*> names) {
    std::vector<Copied> out;
    for (const char* n : names) out.push_back({QString::fromLatin1(n), QString::fromLatin1(n)});
    return out;
}

StagingRanges stagingRanges(const BlockCSources& sources, const db::RecordSet& documents,
                            bool readsStagedRows) {
    Run& run = sources.run();
    db::Connection* sped = sources.rangesBase();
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
    if (!sped || ranges < 2 || rangeSessions < 1 || (sped->inTransaction() && !sources.commitsAtTurn()))
        return out;
    const db::RecordSet server = sped->query(
        QStringLiteral("SELECT @@innodb_autoinc_lock_mode AS M, @@SESSION.binlog_format = 'STATEMENT' AS S"));
    if (server.integer(0, QStringLiteral("M")) != 2) return out;
    if (readsStagedRows && server.integer(0, QStringLiteral("S")) != 0) return out;
    out.sessions =
        run.sessions().borrow(*sped, std::min(ranges, rangeSessions), false, sources.commitsAtTurn());
    out.sessionsRun = &run;
    out.commitsAtTurn = sources.commitsAtTurn();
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
        .query(SqlText(R"(
                SELECT GREATEST(COALESCE((SELECT AUTO_INCREMENT FROM information_schema.TABLES
                                          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?), 1),
                                COALESCE((SELECT MAX(ID_SPED) FROM {table}), 0) + 1) AS K)")
                   .set("table", column(table))
                   .text(),
               {table.toLower()})
        .integer(0, QStringLiteral("K"));
}

namespace {

// What of a business table a block C statement can reach, to be brought beside the staging: the
// rows of the period's documents read by ranges of documents (`byRange`: "?" the period, the range's
// first and last document), the rows of the period at once (every "?" the period), or, for a table
// this list does not name, the whole table. "{t}" is the table.
struct Reach {
    const char* table;
    const char* rows;
    bool byRange;
};
const char* const kOfDocuments =
    "SELECT X.* FROM {t} X JOIN FISCAL_ARQLF A ON A.NR_FISCAL = X.NR_FISCAL WHERE A.nAEF = ? AND "
    "A.NR_FISCAL BETWEEN ? AND ?";
const char* const kOfPeriod = "SELECT X.* FROM {t} X WHERE X.nAEF = ?";
const Reach kReach[] = {
    {"FISCAL_ARQLF", "SELECT X.* FROM {t} X WHERE X.nAEF = ? AND X.NR_FISCAL BETWEEN ? AND ?", true},
    {"fiscal_arqlf_nfe_proprio", kOfDocuments, true},
    {"fiscal_arqlf_nfe_terceiro", kOfDocuments, true},
    {"fiscal_arqsf_spedf_c100", kOfDocuments, true},
    {"fiscal_arqlf_transp", kOfDocuments, true},
    {"fiscal_arqlf_dadosad", kOfDocuments, true},
    {"fiscal_arqlf_referencia", kOfDocuments, true},
    {"fiscal_arqlf_import", kOfDocuments, true},
    {"fiscal_arqlf_relnota", kOfDocuments, true},
    {"fiscal_arqsf_relnota_spedf_c170", kOfDocuments, true},
    {"fiscal_arqsf_relnota", kOfDocuments, true},
    {"fiscal_arqlf_sped_c195", kOfDocuments, true},
    {"fiscal_arqlf_sped_c197", kOfDocuments, true},
    // A row of these belongs to one row of the document's own.
    {"fiscal_arqlf_transp_outroslocais",
     "SELECT X.* FROM {t} X WHERE X.IDTransp IN (SELECT T.IDTransp FROM fiscal_arqlf_transp T JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = T.NR_FISCAL WHERE A.nAEF = ? AND A.NR_FISCAL BETWEEN ? AND ?)",
     true},
    {"fiscal_arqlf_relnota_sped_itens",
     "SELECT X.* FROM {t} X WHERE X.IDpRnf IN (SELECT R.IDpRnf FROM fiscal_arqlf_relnota R JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = R.NR_FISCAL WHERE A.nAEF = ? AND A.NR_FISCAL BETWEEN ? AND ?)",
     true},
    // Rows that several documents may share: the period's, at once. A key row is reached by its
    // NF-e's row (IDdDFe) or by its number (NR_DF), as the documents' statement joins it.
    {"fiscal_arqlf_nfe_proprio_chave",
     "SELECT X.* FROM {t} X WHERE X.IDdDFe IN (SELECT P.IDdDFe FROM fiscal_arqlf_nfe_proprio P JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = P.NR_FISCAL WHERE A.nAEF = ?) OR X.NR_DF IN (SELECT P.NR_DF FROM "
     "fiscal_arqlf_nfe_proprio P JOIN FISCAL_ARQLF A ON A.NR_FISCAL = P.NR_FISCAL WHERE A.nAEF = ?)",
     false},
    {"fiscal_arqlf_nfe_terceiro_chave",
     "SELECT X.* FROM {t} X WHERE X.IDdDFe IN (SELECT T.IDdDFe FROM fiscal_arqlf_nfe_terceiro T JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = T.NR_FISCAL WHERE A.nAEF = ?)",
     false},
    {"fiscal_arqlf_dadosad_doc_arrecadacao",
     "SELECT X.* FROM {t} X WHERE X.nDarRef IN (SELECT D.nDarRef FROM fiscal_arqlf_dadosad D JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = D.NR_FISCAL WHERE A.nAEF = ?)",
     false},
    {"SIS_PRODUTO",
     "SELECT X.* FROM {t} X WHERE X.CODPROD IN (SELECT R.CODPROD FROM fiscal_arqlf_relnota R JOIN "
     "FISCAL_ARQLF A ON A.NR_FISCAL = R.NR_FISCAL WHERE A.nAEF = ?)",
     false},
    {"fiscal_arqlf_relnota_sped_c101", kOfPeriod, false},
    {"fiscal_arqlf_relnota_sped_c105", kOfPeriod, false},
    {"fiscal_arqlf_relnota_sped_c130", kOfPeriod, false},
    {"fiscal_arqlf_relnota_sped_c140", kOfPeriod, false},
    {"fiscal_arqlf_relnota_sped_c141", kOfPeriod, false},
    {"fiscal_arqlf_sped_c160", kOfPeriod, false},
    {"fiscal_arqlf_sped_c165", kOfPeriod, false},
    {"fiscal_arqlf_relnota_sped_c176", kOfPeriod, false},
    {"fiscal_arqlf_sped_c179", kOfPeriod, false},
    {"fiscal_arqscritafiscal_relnota_sped_c170", kOfPeriod, false},
};

const Reach* reachOf(const QString& table) {
    for (const Reach& r : kReach)
        if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// The business tables a statement names ("{b}table"), each once.
QStringList businessTables(const QString& sql) {
    static const QString kMark = QStringLiteral("{b}");
    QStringList out;
    for (qsizetype at = sql.indexOf(kMark); at >= 0; at = sql.indexOf(kMark, at + 1)) {
        qsizetype end = at + kMark.size();
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_'))) ++end;
        const QString table = sql.mid(at + kMark.size(), end - at - kMark.size());
        if (!out.contains(table, Qt::CaseInsensitive)) out << table;
    }
    return out;
}

// The business table's definition as a temporary table of the same name: its columns and keys,
// without the references to other tables, which a temporary table cannot hold.
QString temporaryDefinition(const QString& table, const QString& definition) {
    static const QString kCreate = QStringLiteral("CREATE TABLE ");
    if (!definition.startsWith(kCreate))
        throw db::DbError("the definition of the business table " + table.toStdString() + " cannot be read");
    QStringList lines;
    for (const QString& line : definition.mid(kCreate.size()).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("CONSTRAINT"))) lines << line;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].startsWith(QLatin1Char(')')) && lines[i].endsWith(QLatin1Char(',')))
            lines[i].chop(1);
    return QStringLiteral("CREATE TEMPORARY TABLE ") + lines.join(QLatin1Char('\n'));
}

}  // namespace

BlockCSources::BlockCSources(Run& run, db::Connection& veldrano, db::Connection& sped,
                             const GenerationInput& in)
    : run_(run),
      veldrano_(veldrano),
      sped_(sped),
      nAEF_(in.nAEF),
      commitsAtTurn_(in.commitsAtTurn),
      business_(sourcesOnStagingServer(veldrano, sped)) {}

BlockCSources::~BlockCSources() {
    for (const QString& table : brought_) {
        try {
            sped_.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + db::quoteIdentifier(table));
        } catch (const std::exception&) {
            // A session that lost its server lost its temporary tables with it.
        }
    }
}

QString BlockCSources::statement(SqlText sql) {
    if (!business_)
        for (const QString& table : businessTables(sql.raw()))
            if (!brought_.contains(table, Qt::CaseInsensitive)) bring(table);
    return sql.set("b", businessPrefix(business_)).text();
}

db::RecordSet BlockCSources::query(SqlText sql, const db::Params& params) {
    return sped_.query(statement(std::move(sql)), params);
}

qint64 BlockCSources::execute(SqlText sql, const db::Params& params) {
    return sped_.execute(statement(std::move(sql)), params);
}

std::vector<std::pair<qint64, qint64>> BlockCSources::documentRanges() {
    if (!ranges_) {
        const db::RecordSet documents = veldrano_.query(
            QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE nAEF = ? ORDER BY NR_FISCAL"), {nAEF_});
        ranges_.emplace();
        for (int from = 0; from < documents.size(); from += kDocumentsPerRead) {
            const int last = std::min(from + kDocumentsPerRead, documents.size()) - 1;
            ranges_->emplace_back(documents.integer(from, QStringLiteral("NR_FISCAL")),
                                  documents.integer(last, QStringLiteral("NR_FISCAL")));
        }
    }
    return *ranges_;
}

void BlockCSources::bring(const QString& table) {
    if (!db::isPlainIdentifier(table)) throw db::DbError(("not a table name: " + table).toStdString());
    const db::RecordSet definition =
        veldrano_.query(QStringLiteral("SHOW CREATE TABLE ") + db::quoteIdentifier(table));
    sped_.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + db::quoteIdentifier(table));
    sped_.execute(temporaryDefinition(table, definition.text(0, 1)));
    brought_ << table;
    const auto copy = [&](const db::RecordSet& rows) {
        StagedRows out(table, rows.columns());
        for (int r = 0; r < rows.size(); ++r) {
            db::Params row;
            row.reserve(static_cast<std::size_t>(rows.columns().size()));
            for (int c = 0; c < rows.columns().size(); ++c) row.push_back(rows.field(r, c));
            out.add(std::move(row));
        }
        // About 8,000 values a statement, however wide the table.
        out.insertInto(sped_, std::max(1, 8000 / static_cast<int>(rows.columns().size())));
    };
    const Reach* reach = reachOf(table);
    if (!reach) {
        copy(veldrano_.query(SqlText("SELECT X.* FROM {t} X").set("t", db::quoteIdentifier(table)).text()));
        return;
    }
    const QString rows = SqlText(reach->rows).set("t", db::quoteIdentifier(table)).text();
    if (!reach->byRange) {
        copy(
            veldrano_.query(rows, db::Params(static_cast<std::size_t>(rows.count(QLatin1Char('?'))), nAEF_)));
        return;
    }
    for (const auto& [first, last] : documentRanges()) copy(veldrano_.query(rows, {nAEF_, first, last}));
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
