#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/db/connection.h"
#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/document_kinds.h"
#include "sped/generator/data/generation_input.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_tables.h"

// What the block C staging steps share: the kinds of document the block holds, the staged keys the
// later steps look up, the rows a step adds, and the ranges of documents staged side by side. The
// steps themselves are in files of one record group each (block_c_documents.cpp, C100 to C120;
// block_c_document_copies.cpp, C101 to C165; block_c_items.cpp, C170 to C179;
// block_c_analytics.cpp, C190 to C197).
namespace vel::sped::blockc {

using db::Param;
using Field = std::optional<QString>;

// Where a block C step reads the business tables. Its statements name them "{b}table" and run on the
// staging connection: with both databases on one server under the same user
// (sourcesOnStagingServer()) that is the business database itself; with the business database on
// another server, each table a statement names is first brought to a temporary table of the staging
// session under the same name (the rows the period's statements can reach, by ranges of documents),
// so that one statement text stages the same rows either way. The temporary tables are the step's
// session's alone: the step's ranges go side by side on one server only (rangesBase()).
class BlockCSources {
  public:
    BlockCSources(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
    ~BlockCSources();
    BlockCSources(const BlockCSources&) = delete;
    BlockCSources& operator=(const BlockCSources&) = delete;

    // The run whose threads and side sessions the step's ranges take.
    Run& run() const { return run_; }
    // Where the ranges' transactions wait for the step's turn, the step run ahead of it inside a
    // transaction (GenerationInput::commitsAtTurn); none: they commit when the ranges are done.
    db::DeferredCommits* commitsAtTurn() const { return commitsAtTurn_; }
    bool onStagingServer() const { return business_.has_value(); }
    // The staging connection, which the ranges' side sessions are opened beside; none where they may
    // not be.
    db::Connection* rangesBase() const { return business_ ? &sped_ : nullptr; }
    // The statement as the staging connection runs it (the tables it names brought first). On one
    // server it calls no connection, so the ranges beside the step's session take their statements
    // from it too.
    QString statement(SqlText sql);
    db::RecordSet query(SqlText sql, const db::Params& params = {});
    qint64 execute(SqlText sql, const db::Params& params = {});

  private:
    void bring(const QString& table);
    std::vector<std::pair<qint64, qint64>> documentRanges();

    Run& run_;
    db::Connection& veldrano_;
    db::Connection& sped_;
    qint64 nAEF_;
    db::DeferredCommits* commitsAtTurn_;
    std::optional<QString> business_;
    QStringList brought_;
    std::optional<std::vector<std::pair<qint64, qint64>>> ranges_;
};

// The kinds of document block C holds: models 1, 3, 4 and 55, and own model 65 exits with TLDF 1.
const QString kStaged = QStringLiteral(" AND (A.IDmDF IN ") + kModelsWithItems +
                        QStringLiteral(" OR (A.IDmDF = 65 AND A.TLDF = 1 AND A.IDF_EM = 0))");
// The kinds whose items the file lists (C170): an NFC-e gives its analytic records alone.
const QString kWithItems = QStringLiteral(" AND A.IDmDF IN ") + kModelsWithItems;
// The totals of ST, IPI, PIS and COFINS, which an NFC-e's C100 leaves empty, as it does its
// participant.
const char* const kNotOfConsumerNote[] = {"vTotBCIST",  "vTotIST",   "vTotIPI",     "vTotPIS",
                                          "vTotCOFINS", "vTotPisST", "vTotCofinsST"};
// Documents whose items one statement reads at a time.
constexpr int kDocumentsPerRead = 5000;
// The kinds whose documents get the complements C110 to C120.
const QString kWithComplements = QStringLiteral(" AND A.IDmDF IN ") + kModelsWithItems;

// A staging column named by the program (stagingColumn()).
inline QString column(const QString& name) {
    return stagingColumn(name);
}

std::optional<qint64> number(const Field& f);

// The first key a step may give in a staging table (the C170 step may run twice in one run).
qint64 firstFreeKey(db::Connection& sped, const QString& table, const QString& keyColumn);

// The server's side of documentKeys(): the key of the document `document`, looked up by the staged
// documents' index rather than joined to a grouped list of every staged document, which the server
// would build again for each statement. In a derived table the server answers it once per document
// while the document repeats (it caches no answer in the select list of an INSERT ... SELECT).
QString documentKey(const QString& document);

// The server's side of itemKeys(): joins I, whose ID_C170 is the key of the item `item`, looked up
// only for the items that `sourceItems` (the column `column` of the source "table alias WHERE ...")
// names.
QString itemKeyJoin(const QString& item, const QString& column, const QString& sourceItems);

// A copied column: its staging name and its source. Every value goes in as the source gives it;
// amounts as the server's exact decimal text, so no workstation format ever reaches them.
struct Copied {
    QString staged;
    QString source;
};
std::vector<Copied> same(std::initializer_list<const char*> names);

// The documents of one range, and the sessions that stage the ranges side by side (tests make both
// small; none leaves the ranges to the step's own session). On an eight-core server six sessions
// staged the items of a large period about 15% sooner than four, the documents a little sooner,
// and eight sooner again by about a tenth.
extern int rangeDocuments;
extern int rangeSessions;

// The test hooks of detail::setDocumentReadHooksForTest().
extern std::function<void()> documentsReadForTest;
extern std::function<void()> itemsToReadForTest;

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
    Run* sessionsRun = nullptr;  // the run whose pool lent `sessions`
    // Where their transactions go once every range has succeeded (BlockCSources::commitsAtTurn()).
    db::DeferredCommits* commitsAtTurn = nullptr;

    bool sideBySide() const { return !sessions.empty(); }

    // Side by side, each range needs its first key before it runs, so the rows of every range are
    // counted first, side by side too: `count(session, range, p)` answers the rows of range p. A
    // query that counted the period's rows per document on one session would cost a fair part of the
    // step.
    std::vector<qint64> countRows(
        const std::function<qint64(db::Connection&, const DocumentRange&, std::size_t)>& count) {
        std::vector<qint64> rows(ranges.size(), 0);
        sessionsRun->executor().onParts(
            static_cast<int>(sessions.size()), static_cast<int>(ranges.size()), [&](int s, int part) {
                const std::size_t p = static_cast<std::size_t>(part);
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
        db::inSideTransactions(sessionsRun->executor(), sessions, static_cast<int>(ranges.size()), work,
                               commitsAtTurn);
    }
    // The same, what each range runs through its `inTurn` in the ranges' order.
    void runInTurns(const std::function<void(db::Connection&, int, const InTurn&)>& work) {
        db::inOrderedSideTransactions(sessionsRun->executor(), sessions, static_cast<int>(ranges.size()),
                                      work, commitsAtTurn);
    }
};

// The period's `documents` (NR_FISCAL, in order) in ranges, side by side on sessions beside `sped` or,
// with none, one after another: without `sped` (the business tables brought to the step's own session),
// inside a transaction, for a single range, when the server refuses sessions, and on a server that holds a
// table's auto-increment lock to the end of each INSERT ... SELECT (innodb_autoinc_lock_mode below 2; it does
// so even when the statement gives every key), where the ranges would wait for each other and take longer
// than one after another. A step whose ranges read the rows they have just staged (`readsStagedRows`) needs
// transactions that read committed data: under repeatable read such a read would lock the next range's
// first row, or the gap it goes into, until every range had ended; on a server that logs statements,
// which keeps repeatable read, its ranges go one after another. A step run ahead of its turn inside a
// transaction still stages its ranges side by side when their commits wait for its turn with its own
// (BlockCSources::commitsAtTurn()): that transaction holds nothing they should see. The sessions
// are borrowed beside the sources' staging connection (BlockCSources::rangesBase()), from their run.
StagingRanges stagingRanges(const BlockCSources& sources, const db::RecordSet& documents,
                            bool readsStagedRows);

// The first ID_SPED the staging table would give: its auto-increment counter (past the rows the
// emptying deleted), never below a key already taken.
qint64 firstFreeStagingKey(db::Connection& sped, const QString& table);

}  // namespace vel::sped::blockc
