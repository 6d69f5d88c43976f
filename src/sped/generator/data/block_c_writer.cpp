#include "sped/generator/data/block_c_writer.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/block_c_readers.h"
#include "sped/generator/data/document_situation.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_cells.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

// Documents read per range: enough to keep the statements few, small enough that a range's items
// and their complements stay a modest amount of memory.
constexpr int kDocumentsPerRange = 1000;
// Reading is bound by the server's sending and the driver's converting, row after row, on one
// core per session: as many sessions as the staging's. Every statement of a range goes to
// whichever of these sessions is free, and the items (C170, ten rows a document of forty-odd
// columns, most of what a range reads) are read in as many parts.
constexpr int kReadSessions = kGenerationSessions;
// Ranges read at once: the reading of a range waits on its documents, then on its items for their
// complements, so several keep every session busy.
constexpr int kRangesRead = 4;
// Ranges held at most, being read or formatted or waiting to be written, while the one before is
// written: memory stays this many ranges whatever the period. The reading begins with block 0's
// writing, which takes a large period's first tenth or so of the file's time: with half as many
// held, the sessions stood idle for most of it.
constexpr int kRangesHeld = 12;

using block_c::Readers;
using block_c::ReadOn;
using block_c::readOn;
using block_c::readOnOwner;

// One staging table's rows of a range: the record's printed fields first, then the named keys.
class Staged {
  public:
    Staged() = default;
    // `tail`: the statement's condition and order, after the table.
    Staged(db::Connection& sped, const QString& code, const QStringList& keys, const QString& tail,
           const db::Params& params, const QString& groupBy = QString())
        : Staged(code, keys, {sped.query(statement(code, keys, tail), params)}, groupBy) {}
    // The rows that `statement` read in parts, one part after another.
    Staged(const QString& code, const QStringList& keys, std::vector<db::RecordSet> parts,
           const QString& groupBy = QString())
        : record_(&EfdRecordTable::instance().record(code)) {
        rows_ = StagedCells(std::move(parts));
        const int printed = static_cast<int>(record_->fields.size());
        for (int i = 0; i < printed; ++i) fields_.push_back(i);
        for (int k = 0; k < keys.size(); ++k) keyAt_.insert(keys[k], printed + k);
        if (!groupBy.isEmpty()) {
            const int g = keyAt_.value(groupBy);
            for (int r = 0; r < rows_.size(); ++r)
                if (const std::optional<qint64> parent = rows_.key(r, g)) byParent_[*parent].push_back(r);
        }
    }

    // The record's printed fields, then the keys, of the rows that `tail` selects.
    static QString statement(const QString& code, const QStringList& keys, const QString& tail) {
        const EfdRecord& record = EfdRecordTable::instance().record(code);
        QStringList select;
        for (const EfdField& f : record.fields) select << stagedColumn(f.name);
        for (const QString& k : keys) select << stagedColumn(k);
        return SqlText("SELECT {columns} FROM {table} {tail}")
            .set({{"columns", select.join(QStringLiteral(", "))},
                  {"table", stagedColumn(record.stagingTable)},
                  {"tail", tail}})
            .text();
    }

    const EfdRecord& record() const { return *record_; }
    int size() const { return rows_.size(); }
    std::optional<qint64> number(int row, const QString& name) const {
        return rows_.key(row, keyAt_.value(name));
    }
    bool isNull(int row, const QString& name) const { return rows_.isNull(row, keyAt_.value(name)); }
    bool is(int row, const QString& name, QByteArrayView text) const {
        return rows_.is(row, keyAt_.value(name), text);
    }
    std::optional<qint64> printedNumber(int row, const QString& name) const {
        for (int i = 0; i < static_cast<int>(record_->fields.size()); ++i)
            if (record_->fields[i].name == name) return rows_.key(row, i);
        throw std::logic_error("no field " + name.toStdString());
    }
    const std::vector<int>& of(const std::optional<qint64>& parent) const {
        static const std::vector<int> none;
        if (!parent) return none;
        const auto it = byParent_.constFind(*parent);
        return it == byParent_.constEnd() ? none : it.value();
    }
    EfdRow values(int row) const { return rows_.line(row, fields_); }
    bool carriesData(int row) const {
        for (int i : fields_)
            if (rows_.carries(row, i)) return true;
        return false;
    }
    // The key range of a key column over all rows (nullopt when none has one).
    std::optional<std::pair<qint64, qint64>> range(const QString& name) const {
        std::optional<std::pair<qint64, qint64>> out;
        for (int r = 0; r < rows_.size(); ++r)
            if (const std::optional<qint64> k = number(r, name))
                out = out ? std::make_pair(std::min(out->first, *k), std::max(out->second, *k))
                          : std::make_pair(*k, *k);
        return out;
    }

  private:
    const EfdRecord* record_ = nullptr;
    StagedCells rows_;
    std::vector<int> fields_;  // the printed fields' columns: the first ones
    QHash<QString, int> keyAt_;
    QHash<qint64, std::vector<int>> byParent_;
};

// Where a range's items lie in the staged C170's own key, and how many they are.
const QString kItemSpan = QStringLiteral(
    "SELECT COUNT(*) AS N, MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI FROM sped_fiscal_blococ_c170 "
    "FORCE INDEX (ix_nr_0spf) WHERE NR_0SPF BETWEEN ? AND ?");
// The items of a range's documents within a span of the table's key, in the table's order: each
// document's items come in their order, as the read by document gives them.
const QString kItemsBySpan = QStringLiteral(
    "FORCE INDEX (PRIMARY) WHERE ID_SPED BETWEEN ? AND ? AND NR_0SPF BETWEEN ? AND ? ORDER BY ID_SPED");

QString childrenTail(const QString& parentKey) {
    return SqlText("WHERE {parent} BETWEEN ? AND ? ORDER BY {parent}, ID_SPED")
        .set("parent", stagedColumn(parentKey))
        .text();
}

// The children of a record whose rows count only when a printed field carries data: those with
// at least one field not Null (the writer still skips the blank ones).
QString childrenWithDataTail(const QString& code, const QString& parentKey) {
    QStringList anyField;
    for (const EfdField& f : EfdRecordTable::instance().record(code).fields)
        anyField << stagedColumn(f.name) + QStringLiteral(" IS NOT NULL");
    return SqlText("WHERE {parent} BETWEEN ? AND ? AND ({anyField}) ORDER BY {parent}, ID_SPED")
        .set({{"parent", stagedColumn(parentKey)}, {"anyField", anyField.join(QStringLiteral(" OR "))}})
        .text();
}

// A child table's rows being read: the statement's result to come, and how its rows are taken.
struct Pending {
    QString code;
    QStringList keys;
    QString groupBy;
    std::future<db::RecordSet> rows;  // not valid when nothing is read

    Staged take() {
        if (!rows.valid()) return Staged();
        return Staged(code, keys, {rows.get()}, groupBy);
    }
};

// [lo, hi] cut into at most `parts` consecutive key ranges holding about as many of `keys` each
// (the keys lie in [lo, hi]); read in that order, the parts give the rows in the order of the whole.
std::vector<std::pair<qint64, qint64>> cut(const std::pair<qint64, qint64>& range, std::vector<qint64> keys,
                                           int parts) {
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<qint64, qint64>> out;
    qint64 from = range.first;
    for (int p = 1; p < parts; ++p) {
        const qint64 next = keys[keys.size() * std::size_t(p) / std::size_t(parts)];
        if (next <= from) continue;
        out.emplace_back(from, next - 1);
        from = next;
    }
    out.emplace_back(from, range.second);
    return out;
}

class BlockC {
  public:
    // `like` is only read, for the parts the ranges are formatted into.
    BlockC(Run& run, db::Connection& sped, const GenerationInput& in, const EfdLineWriter& like)
        : sped_(sped), run_(run), in_(in), like_(like) {}
    BlockC(const BlockC&) = delete;
    BlockC& operator=(const BlockC&) = delete;
    ~BlockC() { settle(); }

    // Abandoned (an earlier block failed, or the run's error path settles its work) or failed: no
    // range starts, the statements not yet sent are given up, and the work under way ends before
    // the sessions it reads on close.
    void settle() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            abandoned_ = true;
            if (readers_) readers_->cancel();
        }
        prepared_.wait();
        // Each task ends before what it writes its range into goes.
        for (Held& h : held_) h.task.wait();
        if (readers_) readers_->stop();
    }

    // Starts the block's reading on sessions of its own, on threads, before its turn; nothing
    // (the block is read in its turn) inside a transaction, whose rows only `sped` sees.
    void startAhead() {
        if (sped_.inTransaction()) return;
        prepared_ = run_.executor().start([this] {
            if (!openSessions(false)) return;
            prepare();
        });
    }

    void write(EfdLineWriter& out) {
        out_ = &out;
        bool read = prepared_.valid();
        if (read) {
            prepared_.get();
            read = readers_ != nullptr;
        }
        if (!read) {
            openSessions(true);
            prepare();
        }
        out.openBlock(QLatin1Char('C'), hasRecords_);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            while (next_ < ranges_.size() || !held_.empty()) {
                // None held with ranges left: the run's stop gave the reading up before they started.
                if (held_.empty()) throw RunStopped();
                changed_.wait(lock, [this] { return held_.front().done; });
                Held first = std::move(held_.front());
                held_.pop_front();
                startReading();
                lock.unlock();
                if (first.task.valid()) first.task.wait();
                if (first.failure) std::rethrow_exception(first.failure);
                out.append(*first.lines);
                lock.lock();
            }
        }
        readers_.reset();
        direct_.clear();
        side_.clear();
        for (const EfdRecord* g : groups_) writeGroup(*g);
        out.closeBlock();
    }

  private:
    // The reading goes through the client library's text protocol where the server lets it open
    // the sessions, through ODBC side sessions where it does not. Inside a transaction the rows it
    // staged are seen by its own session only, and a server that refuses more sessions leaves the
    // reading to the one: either way every statement then runs on the main session (in the
    // block's turn: `onMain`), on its reading thread, while the writing never reads.
    bool openSessions(bool onMain) {
        direct_ = run_.sessions().borrowReaders(sped_, kReadSessions);
        if (direct_.empty()) side_ = run_.sessions().borrow(sped_, kReadSessions);
        std::vector<ReadOn> sessions;
        for (const auto& d : direct_) sessions.push_back(readOn(d.get()));
        for (const auto& c : side_) sessions.push_back(readOn(c.get()));
        if (sessions.empty()) {
            if (!onMain) return false;
            sessions.push_back(readOnOwner(&sped_));
        }
        auto readers = std::make_unique<Readers>(run_.executor(), std::move(sessions));
        const std::lock_guard<std::mutex> lock(mutex_);
        readers_ = std::move(readers);
        if (abandoned_) readers_->cancel();
        return true;
    }

    // What the block holds, and its documents cut into ranges; then the first ranges start. The
    // questions are asked of the readers all at once: one after another, their round trips would
    // hold the first range back.
    void prepare() {
        const EfdRecordTable& table = EfdRecordTable::instance();
        // The ranges are cut from the documents' keys up front, so that no range waits for the
        // one before it to learn where it starts.
        std::future<db::RecordSet> keys = readers_->query(
            QStringLiteral("SELECT ID_SPED, NR_0SPF FROM sped_fiscal_blococ_c100 ORDER BY ID_SPED"), {});
        for (const EfdRecord& r : table.records())
            if (r.block == QLatin1Char('C') && r.parent == QLatin1String("C001") &&
                r.code != QLatin1String("C100") && !r.stagingTable.isEmpty())
                groups_.push_back(&r);
        std::vector<std::future<db::RecordSet>> filled;
        filled.push_back(any(table.record(QStringLiteral("C100"))));
        for (const EfdRecord* g : groups_) filled.push_back(any(*g));
        // The documents' tables that hold no row are not read range after range.
        std::vector<std::pair<QString, std::future<db::RecordSet>>> children;
        for (const EfdRecord& r : table.records())
            if (r.block == QLatin1Char('C') && !r.stagingTable.isEmpty() && r.code != QLatin1String("C100") &&
                r.code.at(1) == QLatin1Char('1'))
                children.emplace_back(r.code, any(r));
        for (std::future<db::RecordSet>& f : filled) hasRecords_ = !f.get().empty() || hasRecords_;
        for (auto& [code, f] : children)
            if (f.get().empty()) empty_.insert(code);
        ranges_ = documentRanges(keys.get());
        const std::lock_guard<std::mutex> lock(mutex_);
        startReading();
    }

    // The ranges are read and formatted on threads of their own while the one before is written,
    // so the server's work, the transfer and the formatting of several ranges overlap; the lines
    // of each go to the file in the ranges' order. A range starts as soon as another's reading
    // ends, not when the first is written: the formatting of the ranges read together would
    // otherwise leave the sessions idle between them. Called with `mutex_` held.
    void startReading() {
        while (!abandoned_ && !run_.stopped() && next_ < ranges_.size() && reading_ < kRangesRead &&
               static_cast<int>(held_.size()) < kRangesHeld) {
            ++reading_;
            Held& h = held_.emplace_back();
            try {
                h.task =
                    run_.executor().start([this, &h, &range = ranges_[next_++]] { readRange(range, h); });
            } catch (...) {
                // No thread for the range (the system's limit reached): its failure is raised at
                // its turn, as a reading's is, and no range starts after it; the turn would
                // otherwise wait for a range that never ends.
                --reading_;
                h.failure = std::current_exception();
                h.done = true;
                abandoned_ = true;
                changed_.notify_all();
            }
        }
    }

    // Whether the record's table holds a row: one row or none.
    std::future<db::RecordSet> any(const EfdRecord& r) {
        return readers_->query(
            SqlText("SELECT 1 FROM {table} LIMIT 1").set("table", stagedColumn(r.stagingTable)).text(), {});
    }

    static void lines(EfdLineWriter& out, const Staged& t, const std::vector<int>& rows) {
        for (int r : rows) out.line(t.record(), t.values(r));
    }
    static void firstWithData(EfdLineWriter& out, const Staged& t, const std::vector<int>& rows) {
        for (int r : rows)
            if (t.carriesData(r)) {
                out.line(t.record(), t.values(r));
                return;
            }
    }

    // A range of documents with the rows of every table below them.
    struct Range {
        Staged docs, c105, c110, c111, c112, c113, c114, c115, c116, c120, c130, c140, c141, c160, c165, c170,
            c171, c172, c173, c174, c175, c176, c177, c178, c179, c190, c195, c197;
    };

    // The rows of a child table whose parent key lies in `range`, grouped by that key, asked of
    // the readers; nothing is asked of a table without rows.
    Pending children(Readers& readers, const QString& code, const QString& parentKey,
                     const std::optional<std::pair<qint64, qint64>>& range, const QStringList& moreKeys = {},
                     const QString& tail = QString()) const {
        Pending p{code, QStringList{parentKey} + moreKeys, parentKey, {}};
        if (!range || empty_.contains(code)) return p;
        p.rows =
            readers.query(Staged::statement(code, p.keys, tail.isEmpty() ? childrenTail(parentKey) : tail),
                          {range->first, range->second});
        return p;
    }

    // A range of staged documents: their first and last key, and their documents' keys (which
    // their children carry) with the least and the greatest.
    struct DocumentRange {
        qint64 first = 0, last = 0;
        std::vector<qint64> docs;
        std::optional<std::pair<qint64, qint64>> span;
    };

    // The staged documents (their ID_SPED and NR_0SPF in ID_SPED's order) cut into ranges of
    // kDocumentsPerRange documents.
    static std::vector<DocumentRange> documentRanges(const db::RecordSet& keys) {
        std::vector<DocumentRange> out;
        for (int row = 0; row < keys.size(); ++row) {
            if (row % kDocumentsPerRange == 0)
                out.emplace_back().first = keys.integer(row, QStringLiteral("ID_SPED"));
            DocumentRange& r = out.back();
            r.last = keys.integer(row, QStringLiteral("ID_SPED"));
            if (keys.isNull(row, 1)) continue;
            const qint64 doc = keys.integer(row, QStringLiteral("NR_0SPF"));
            r.docs.push_back(doc);
            r.span = r.span ? std::make_pair(std::min(r.span->first, doc), std::max(r.span->second, doc))
                            : std::make_pair(doc, doc);
        }
        return out;
    }

    // The documents of a range and their children, read on the readers while the ranges before
    // are written. Every statement that needs only the range is asked at once.
    Range fetch(Readers& readers, const DocumentRange& docs) const {
        Range g;
        std::future<db::RecordSet> docRows = readers.query(
            Staged::statement(QStringLiteral("C100"), {QStringLiteral("ID_SPED"), QStringLiteral("NR_0SPF")},
                              QStringLiteral("WHERE ID_SPED BETWEEN ? AND ? ORDER BY ID_SPED")),
            {docs.first, docs.last});
        const QString doc = QStringLiteral("NR_0SPF");
        const auto& range = docs.span;
        const QStringList itemKeys{doc, QStringLiteral("ID_C170"), QStringLiteral("IDpRnf")};
        // Where the items lie, asked first: they are most of the range. The staging numbers a
        // range's items in their documents' order, so they mostly lie in one span of the table's
        // own key: read through it, the server follows the table in its order instead of looking
        // each item up from the index by document (half its work). Items staged apart (a second
        // pass) or keys far apart keep the read by document.
        std::future<db::RecordSet> itemSpan;
        if (range && !empty_.contains(QStringLiteral("C170")))
            itemSpan = readers.query(kItemSpan, {range->first, range->second});
        // C111 to C116 are read by their document's range and grouped by their C110 row.
        const QString underNote = QStringLiteral("WHERE NR_0SPF BETWEEN ? AND ? ORDER BY ID_C110, ID_SPED");
        auto noteChild = [&](const char* code) {
            Pending p = children(readers, QString::fromLatin1(code), doc, range, {QStringLiteral("ID_C110")},
                                 underNote);
            p.groupBy = QStringLiteral("ID_C110");
            return p;
        };
        Pending c105 = children(readers, QStringLiteral("C105"), doc, range);
        Pending c110 = children(readers, QStringLiteral("C110"), doc, range,
                                {"ID_C110", "PROC_REF", "DOCAR_REF", "DOCF_REF", "CF_REF"});
        Pending c111 = noteChild("C111"), c112 = noteChild("C112"), c113 = noteChild("C113"),
                c114 = noteChild("C114"), c115 = noteChild("C115"), c116 = noteChild("C116");
        Pending c120 = children(readers, QStringLiteral("C120"), doc, range);
        Pending c130 = children(readers, QStringLiteral("C130"), doc, range);
        Pending c140 = children(readers, QStringLiteral("C140"), doc, range);
        Pending c141 = children(readers, QStringLiteral("C141"), doc, range);
        Pending c160 = children(readers, QStringLiteral("C160"), doc, range);
        Pending c165 = children(readers, QStringLiteral("C165"), doc, range);
        Pending c190 = children(readers, QStringLiteral("C190"), doc, range);
        // An observation or an adjustment whose every field is Null is never written: where every
        // document stages one, such rows are most of these tables, and are left on the server.
        Pending c195 = children(readers, QStringLiteral("C195"), doc, range, {"ID_C195"},
                                childrenWithDataTail(QStringLiteral("C195"), doc));

        // The items in parts, one per session.
        std::vector<std::future<db::RecordSet>> itemParts;
        if (itemSpan.valid()) {
            const db::RecordSet span = itemSpan.get();
            const qint64 count = span.integer(0, QStringLiteral("N"));
            const qint64 lo = span.integer(0, QStringLiteral("LO")),
                         hi = span.integer(0, QStringLiteral("HI"));
            const int parts = readers.sessions();
            if (count > 0 && hi - lo + 1 <= 2 * count + kDocumentsPerRange) {
                const QString sql = Staged::statement(QStringLiteral("C170"), itemKeys, kItemsBySpan);
                for (int p = 0; p < parts; ++p) {
                    const qint64 from = lo + (hi - lo + 1) * p / parts,
                                 to = lo + (hi - lo + 1) * (p + 1) / parts - 1;
                    if (from <= to)
                        itemParts.push_back(readers.query(sql, {from, to, range->first, range->second}));
                }
            } else if (count > 0) {
                const QString sql = Staged::statement(QStringLiteral("C170"), itemKeys, childrenTail(doc));
                for (const auto& part : cut(*range, docs.docs, parts))
                    itemParts.push_back(readers.query(sql, {part.first, part.second}));
            }
        }
        g.docs = Staged(QStringLiteral("C100"), {QStringLiteral("ID_SPED"), QStringLiteral("NR_0SPF")},
                        {docRows.get()});
        std::vector<db::RecordSet> parts;
        for (std::future<db::RecordSet>& p : itemParts) parts.push_back(p.get());
        if (!parts.empty()) g.c170 = Staged(QStringLiteral("C170"), itemKeys, std::move(parts), doc);
        g.c195 = c195.take();
        // The items' and adjustments' complements, by the keys just read.
        const QString item = QStringLiteral("ID_C170");
        const auto items = g.c170.size() ? g.c170.range(item) : std::nullopt;
        const QString segment = in_.SEGMENTO_CONTRIBUINTE;
        auto itemChild = [&](const char* code, const char* wantedSegment = nullptr) {
            if (wantedSegment && segment != QLatin1String(wantedSegment))
                return Pending{QString::fromLatin1(code), {}, {}, {}};
            return children(readers, QString::fromLatin1(code), item, items);
        };
        Pending c171 = itemChild("C171", "CMB"), c172 = itemChild("C172"), c173 = itemChild("C173", "MED"),
                c174 = itemChild("C174", "ARM"), c175 = itemChild("C175", "CAR"), c176 = itemChild("C176"),
                c177 = itemChild("C177"), c178 = itemChild("C178"), c179 = itemChild("C179");
        Pending c197 = children(readers, QStringLiteral("C197"), QStringLiteral("ID_C195"),
                                g.c195.size() ? g.c195.range(QStringLiteral("ID_C195")) : std::nullopt, {},
                                childrenWithDataTail(QStringLiteral("C197"), QStringLiteral("ID_C195")));

        g.c105 = c105.take();
        g.c110 = c110.take();
        g.c111 = c111.take();
        g.c112 = c112.take();
        g.c113 = c113.take();
        g.c114 = c114.take();
        g.c115 = c115.take();
        g.c116 = c116.take();
        g.c120 = c120.take();
        g.c130 = c130.take();
        g.c140 = c140.take();
        g.c141 = c141.take();
        g.c160 = c160.take();
        g.c165 = c165.take();
        g.c190 = c190.take();
        g.c171 = c171.take();
        g.c172 = c172.take();
        g.c173 = c173.take();
        g.c174 = c174.take();
        g.c175 = c175.take();
        g.c176 = c176.take();
        g.c177 = c177.take();
        g.c178 = c178.take();
        g.c179 = c179.take();
        g.c197 = c197.take();
        return g;
    }

    void writeDocuments(const Range& g, EfdLineWriter& out) const {
        const QString doc = QStringLiteral("NR_0SPF");
        const QString item = QStringLiteral("ID_C170");
        const Staged &docs = g.docs, &c105 = g.c105, &c110 = g.c110, &c111 = g.c111, &c112 = g.c112,
                     &c113 = g.c113, &c114 = g.c114, &c115 = g.c115, &c116 = g.c116, &c120 = g.c120,
                     &c130 = g.c130, &c140 = g.c140, &c141 = g.c141, &c160 = g.c160, &c165 = g.c165,
                     &c170 = g.c170, &c171 = g.c171, &c172 = g.c172, &c173 = g.c173, &c174 = g.c174,
                     &c175 = g.c175, &c176 = g.c176, &c177 = g.c177, &c178 = g.c178, &c179 = g.c179,
                     &c190 = g.c190, &c195 = g.c195, &c197 = g.c197;
        const EfdRecord& c100 = docs.record();
        const QString flags[4] = {"PROC_REF", "DOCAR_REF", "DOCF_REF", "CF_REF"};
        const Staged* flagged[4] = {&c111, &c112, &c113, &c114};
        for (int d = 0; d < docs.size(); ++d) {
            out.line(c100, docs.values(d));
            const std::optional<qint64> situation = docs.printedNumber(d, QStringLiteral("COD_SIT"));
            if (keepsIdentityOnly(situation)) continue;
            const std::optional<qint64> key = docs.number(d, doc);
            if (!key) continue;

            lines(out, c105, c105.of(key));
            for (int n : c110.of(key)) {
                const std::optional<qint64> note = c110.number(n, QStringLiteral("ID_C110"));
                std::vector<std::pair<const Staged*, const std::vector<int>*>> below;
                for (int f = 0; f < 4; ++f)
                    if (c110.is(n, flags[f], "S")) below.emplace_back(flagged[f], &flagged[f]->of(note));
                below.emplace_back(&c115, &c115.of(note));
                below.emplace_back(&c116, &c116.of(note));
                // A C110 without code or text carries nothing: it stands only as the parent of lines.
                bool children = false;
                for (const auto& [t, rows] : below) children = children || !rows->empty();
                if (!children && !c110.carriesData(n)) continue;
                out.line(c110.record(), c110.values(n));
                for (const auto& [t, rows] : below) lines(out, *t, *rows);
            }
            lines(out, c120, c120.of(key));
            const std::vector<int>& services = c130.of(key);
            if (!services.empty()) out.line(c130.record(), c130.values(services.front()));
            const std::vector<int>& bills = c140.of(key);
            if (!bills.empty()) {
                out.line(c140.record(), c140.values(bills.front()));
                lines(out, c141, c141.of(key));
            }
            lines(out, c160, c160.of(key));
            lines(out, c165, c165.of(key));

            for (int i : c170.of(key)) {
                if (c170.isNull(i, QStringLiteral("IDpRnf"))) continue;  // a document without items
                out.line(c170.record(), c170.values(i));
                const std::optional<qint64> id = c170.number(i, item);
                lines(out, c171, c171.of(id));
                lines(out, c172, c172.of(id));
                lines(out, c173, c173.of(id));
                lines(out, c174, c174.of(id));
                lines(out, c175, c175.of(id));
                lines(out, c176, c176.of(id));
                firstWithData(out, c177, c177.of(id));
                firstWithData(out, c178, c178.of(id));
                lines(out, c179, c179.of(id));
            }
            lines(out, c190, c190.of(key));
            for (int o : c195.of(key)) {
                if (!c195.carriesData(o)) continue;
                out.line(c195.record(), c195.values(o));
                for (int a : c197.of(c195.number(o, QStringLiteral("ID_C195"))))
                    if (c197.carriesData(a)) out.line(c197.record(), c197.values(a));
            }
        }
    }

    // A group of records below C001 (C300 ... C890): each row with its children, which carry their
    // parent row's ID_SPED in ID_PAI. Nothing stages these tables; their rows are written as they stand.
    void writeGroup(const EfdRecord& root) {
        std::map<QString, Staged> tables;
        loadTree(root, true, tables);
        const Staged& top = tables.at(root.code);
        std::vector<int> all(top.size());
        for (int r = 0; r < top.size(); ++r) all[r] = r;
        writeTree(root, all, tables);
    }
    std::vector<const EfdRecord*> childrenOf(const EfdRecord& parent) const {
        std::vector<const EfdRecord*> out;
        for (const EfdRecord& r : EfdRecordTable::instance().records())
            if (r.parent == parent.code && !r.stagingTable.isEmpty()) out.push_back(&r);
        return out;
    }
    void loadTree(const EfdRecord& r, bool root, std::map<QString, Staged>& tables) {
        const QString id = QStringLiteral("ID_SPED");
        if (root)
            tables.emplace(r.code, Staged(sped_, r.code, {id}, QStringLiteral("ORDER BY ID_SPED"), {}));
        else
            tables.emplace(r.code,
                           Staged(sped_, r.code, {id, QStringLiteral("ID_PAI")},
                                  QStringLiteral("ORDER BY ID_PAI, ID_SPED"), {}, QStringLiteral("ID_PAI")));
        for (const EfdRecord* c : childrenOf(r)) loadTree(*c, false, tables);
    }
    void writeTree(const EfdRecord& r, const std::vector<int>& rows,
                   const std::map<QString, Staged>& tables) {
        const Staged& t = tables.at(r.code);
        const std::vector<const EfdRecord*> kids = childrenOf(r);
        for (int row : rows) {
            out_->line(t.record(), t.values(row));
            const std::optional<qint64> id = t.number(row, QStringLiteral("ID_SPED"));
            for (const EfdRecord* k : kids) {
                const Staged& kt = tables.at(k->code);
                writeTree(*k, kt.of(id), tables);
            }
        }
    }

    // A range read, or being read and formatted, until it is written.
    struct Held {
        Task task;
        std::unique_ptr<EfdLinePart> lines;
        std::exception_ptr failure;
        bool done = false;
    };

    // A range read, then formatted into its part, on its own thread.
    void readRange(const DocumentRange& range, Held& h) {
        std::exception_ptr failure;
        Range read;
        try {
            read = fetch(*readers_, range);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            --reading_;
            startReading();
        }
        std::unique_ptr<EfdLinePart> part;
        if (!failure) try {
                part = std::make_unique<EfdLinePart>(like_, QLatin1Char('C'));
                writeDocuments(read, part->lines());
            } catch (...) {
                failure = std::current_exception();
            }
        const std::lock_guard<std::mutex> lock(mutex_);
        h.lines = std::move(part);
        h.failure = failure;
        h.done = true;
        changed_.notify_all();
    }

    db::Connection& sped_;
    Run& run_;
    const GenerationInput& in_;
    const EfdLineWriter& like_;
    EfdLineWriter* out_ = nullptr;  // in the block's turn
    std::vector<const EfdRecord*> groups_;
    bool hasRecords_ = false;
    QSet<QString> empty_;  // the codes of the documents' tables that hold no row
    std::vector<std::unique_ptr<db::Connection>> direct_;
    std::vector<std::unique_ptr<db::Connection>> side_;
    std::unique_ptr<Readers> readers_;
    std::vector<DocumentRange> ranges_;
    Task prepared_;     // the reading started ahead
    std::mutex mutex_;  // guards what follows
    std::condition_variable changed_;
    std::deque<Held> held_;
    std::size_t next_ = 0;  // the next range to start
    int reading_ = 0;
    bool abandoned_ = false;
    // Last: the run's stop gives the reading up while the block lives (its join waits for it).
    Run::Piece piece_{run_, [this] {
                          const std::lock_guard<std::mutex> lock(mutex_);
                          abandoned_ = true;
                          if (readers_) readers_->cancel();
                      }};
};

}  // namespace

void writeBlockC(Run& run, db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    BlockC(run, sped, in, out).write(out);
}

struct BlockCAhead::Reading : BlockC {
    using BlockC::BlockC;
};

BlockCAhead::BlockCAhead(Run& run, db::Connection& sped, const GenerationInput& in, const EfdLineWriter& like)
    : reading_(std::make_unique<Reading>(run, sped, in, like)) {
    reading_->startAhead();
}

BlockCAhead::~BlockCAhead() = default;

void BlockCAhead::write(EfdLineWriter& out) {
    reading_->write(out);
}

}  // namespace vel::sped
