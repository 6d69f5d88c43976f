#include "sped/generator/data/block_c_writer.h"

#include <QHash>
#include <algorithm>
#include <future>
#include <limits>
#include <map>
#include <memory>

#include "common/db/side_sessions.h"
#include "sped/generator/data/staged_cells.h"

namespace vel::sped {

namespace {

// Documents read per range: enough to keep the statements few, small enough that a range's items
// and their complements stay a modest amount of memory.
constexpr int kDocumentsPerRange = 2000;
// The items (C170, ten rows a document of forty-odd columns) are most of what a range reads, and
// their reading is bound by the server's sending and the driver's converting, row after row, on
// one core each. Read in this many parts, each on a session of its own, side by side with the
// other tables on the main session, they take a fraction of the time.
constexpr int kItemParts = 6;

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
        return QStringLiteral("SELECT %1 FROM %2 %3")
            .arg(select.join(QStringLiteral(", ")), stagedColumn(record.stagingTable), tail);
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

QString childrenTail(const QString& parentKey) {
    return QStringLiteral("WHERE %1 BETWEEN ? AND ? ORDER BY %1, ID_SPED").arg(stagedColumn(parentKey));
}

// The rows of a child table whose parent key lies in [lo, hi], grouped by that key.
Staged children(db::Connection& sped, const QString& code, const QString& parentKey,
                const std::optional<std::pair<qint64, qint64>>& range, const QStringList& moreKeys = {}) {
    if (!range) return Staged();
    return Staged(sped, code, QStringList{parentKey} + moreKeys, childrenTail(parentKey),
                  {range->first, range->second}, parentKey);
}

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
    BlockC(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out)
        : sped_(sped), in_(in), out_(out) {}

    void write() {
        const EfdRecordTable& table = EfdRecordTable::instance();
        std::vector<const EfdRecord*> groups;
        for (const EfdRecord& r : table.records())
            if (r.block == QLatin1Char('C') && r.parent == QLatin1String("C001") &&
                r.code != QLatin1String("C100") && !r.stagingTable.isEmpty())
                groups.push_back(&r);
        bool hasRecords = any(table.record(QStringLiteral("C100")));
        for (const EfdRecord* g : groups) hasRecords = hasRecords || any(*g);

        out_.openBlock(QLatin1Char('C'), hasRecords);
        openItemSessions();
        // The next range is read on its own thread while this one is written, so the server's
        // work and the transfer overlap the formatting. One range ahead at most: memory stays two
        // ranges whatever the period.
        Range current = fetch(std::numeric_limits<qint64>::min());
        while (current.docs.size() > 0) {
            const qint64 after = *current.docs.number(current.docs.size() - 1, QStringLiteral("ID_SPED"));
            std::future<Range> next = std::async(std::launch::async, [this, after] { return fetch(after); });
            writeDocuments(current);
            current = next.get();
        }
        for (const EfdRecord* g : groups) writeGroup(*g);
        out_.closeBlock();
    }

  private:
    bool any(const EfdRecord& r) {
        return !sped_.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(stagedColumn(r.stagingTable)))
                    .empty();
    }

    void lines(const Staged& t, const std::vector<int>& rows) {
        for (int r : rows) out_.line(t.record(), t.values(r));
    }
    void firstWithData(const Staged& t, const std::vector<int>& rows) {
        for (int r : rows)
            if (t.carriesData(r)) {
                out_.line(t.record(), t.values(r));
                return;
            }
    }

    // The sessions that read the items' parts. Inside a transaction the rows it staged are seen by
    // its own session only, and a server that refuses more sessions leaves the reading to the one:
    // either way the items are read whole on the main session.
    void openItemSessions() { itemSessions_ = db::openSideSessions(sped_, kItemParts); }

    // A range of documents with the rows of every table below them.
    struct Range {
        Staged docs, c105, c110, c111, c112, c113, c114, c115, c116, c120, c130, c140, c141, c160, c165, c170,
            c171, c172, c173, c174, c175, c176, c177, c178, c179, c190, c195, c197;
    };

    // The documents after the key `after`, and their children. Runs on the reading thread while
    // the previous range is written; uses the connection alone, since the writing never reads.
    Range fetch(qint64 after) const {
        Range g;
        g.docs = Staged(sped_, QStringLiteral("C100"), {QStringLiteral("ID_SPED"), QStringLiteral("NR_0SPF")},
                        QStringLiteral("WHERE ID_SPED > ? ORDER BY ID_SPED LIMIT %1").arg(kDocumentsPerRange),
                        {after});
        if (g.docs.size() == 0) return g;
        const QString doc = QStringLiteral("NR_0SPF");
        const auto range = g.docs.range(doc);
        const QStringList itemKeys{doc, QStringLiteral("ID_C170"), QStringLiteral("IDpRnf")};
        // The items' parts are read on their own sessions while the main one reads the other tables.
        std::vector<std::future<db::RecordSet>> itemParts;
        if (range && !itemSessions_.empty()) {
            std::vector<qint64> keys;
            for (int d = 0; d < g.docs.size(); ++d)
                if (const std::optional<qint64> k = g.docs.number(d, doc)) keys.push_back(*k);
            const QString sql = Staged::statement(QStringLiteral("C170"), itemKeys, childrenTail(doc));
            const auto parts = cut(*range, std::move(keys), static_cast<int>(itemSessions_.size()));
            for (std::size_t p = 0; p < parts.size(); ++p)
                itemParts.push_back(
                    std::async(std::launch::async, [session = itemSessions_[p].get(), sql, part = parts[p]] {
                        return session->query(sql, {part.first, part.second});
                    }));
        }
        g.c105 = children(sped_, QStringLiteral("C105"), doc, range);
        g.c110 = children(sped_, QStringLiteral("C110"), doc, range,
                          {"ID_C110", "PROC_REF", "DOCAR_REF", "DOCF_REF", "CF_REF"});
        // C111 to C116 are read by their document's range and grouped by their C110 row.
        auto underNote = [&](const char* code) {
            if (!range) return Staged();
            return Staged(sped_, QString::fromLatin1(code), {doc, QStringLiteral("ID_C110")},
                          QStringLiteral("WHERE NR_0SPF BETWEEN ? AND ? ORDER BY ID_C110, ID_SPED"),
                          {range->first, range->second}, QStringLiteral("ID_C110"));
        };
        g.c111 = underNote("C111");
        g.c112 = underNote("C112");
        g.c113 = underNote("C113");
        g.c114 = underNote("C114");
        g.c115 = underNote("C115");
        g.c116 = underNote("C116");
        g.c120 = children(sped_, QStringLiteral("C120"), doc, range);
        g.c130 = children(sped_, QStringLiteral("C130"), doc, range);
        g.c140 = children(sped_, QStringLiteral("C140"), doc, range);
        g.c141 = children(sped_, QStringLiteral("C141"), doc, range);
        g.c160 = children(sped_, QStringLiteral("C160"), doc, range);
        g.c165 = children(sped_, QStringLiteral("C165"), doc, range);
        g.c190 = children(sped_, QStringLiteral("C190"), doc, range);
        g.c195 = children(sped_, QStringLiteral("C195"), doc, range, {"ID_C195"});
        if (itemParts.empty()) {
            g.c170 = children(sped_, QStringLiteral("C170"), doc, range, itemKeys.mid(1));
        } else {
            std::vector<db::RecordSet> parts;
            for (std::future<db::RecordSet>& p : itemParts) parts.push_back(p.get());
            g.c170 = Staged(QStringLiteral("C170"), itemKeys, std::move(parts), doc);
        }

        const QString item = QStringLiteral("ID_C170");
        const auto items = g.c170.size() ? g.c170.range(item) : std::nullopt;
        const QString segment = in_.SEGMENTO_CONTRIBUINTE;
        auto segmentTable = [&](const char* code, const char* wanted) {
            return segment == QLatin1String(wanted) ? children(sped_, QString::fromLatin1(code), item, items)
                                                    : Staged();
        };
        g.c171 = segmentTable("C171", "CMB");
        g.c172 = children(sped_, QStringLiteral("C172"), item, items);
        g.c173 = segmentTable("C173", "MED");
        g.c174 = segmentTable("C174", "ARM");
        g.c175 = segmentTable("C175", "CAR");
        g.c176 = children(sped_, QStringLiteral("C176"), item, items);
        g.c177 = children(sped_, QStringLiteral("C177"), item, items);
        g.c178 = children(sped_, QStringLiteral("C178"), item, items);
        g.c179 = children(sped_, QStringLiteral("C179"), item, items);
        g.c197 = children(sped_, QStringLiteral("C197"), QStringLiteral("ID_C195"),
                          g.c195.size() ? g.c195.range(QStringLiteral("ID_C195")) : std::nullopt);
        return g;
    }

    void writeDocuments(const Range& g) {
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
            out_.line(c100, docs.values(d));
            const std::optional<qint64> situation = docs.printedNumber(d, QStringLiteral("COD_SIT"));
            // A cancelled, denied or unused document (02 to 05) keeps its key only.
            if (situation && *situation >= 2 && *situation <= 5) continue;
            const std::optional<qint64> key = docs.number(d, doc);
            if (!key) continue;

            lines(c105, c105.of(key));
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
                out_.line(c110.record(), c110.values(n));
                for (const auto& [t, rows] : below) lines(*t, *rows);
            }
            lines(c120, c120.of(key));
            const std::vector<int>& services = c130.of(key);
            if (!services.empty()) out_.line(c130.record(), c130.values(services.front()));
            const std::vector<int>& bills = c140.of(key);
            if (!bills.empty()) {
                out_.line(c140.record(), c140.values(bills.front()));
                lines(c141, c141.of(key));
            }
            lines(c160, c160.of(key));
            lines(c165, c165.of(key));

            for (int i : c170.of(key)) {
                if (c170.isNull(i, QStringLiteral("IDpRnf"))) continue;  // a document without items
                out_.line(c170.record(), c170.values(i));
                const std::optional<qint64> id = c170.number(i, item);
                lines(c171, c171.of(id));
                lines(c172, c172.of(id));
                lines(c173, c173.of(id));
                lines(c174, c174.of(id));
                lines(c175, c175.of(id));
                lines(c176, c176.of(id));
                firstWithData(c177, c177.of(id));
                firstWithData(c178, c178.of(id));
                lines(c179, c179.of(id));
            }
            lines(c190, c190.of(key));
            for (int o : c195.of(key)) {
                if (!c195.carriesData(o)) continue;
                out_.line(c195.record(), c195.values(o));
                for (int a : c197.of(c195.number(o, QStringLiteral("ID_C195"))))
                    if (c197.carriesData(a)) out_.line(c197.record(), c197.values(a));
            }
        }
    }

    // A group of records below C001 (C300 ... C890): each row with its children, which carry
    // their parent row's ID_SPED in ID_PAI. Nothing stages these tables; their rows are written
    // as they stand.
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
            out_.line(t.record(), t.values(row));
            const std::optional<qint64> id = t.number(row, QStringLiteral("ID_SPED"));
            for (const EfdRecord* k : kids) {
                const Staged& kt = tables.at(k->code);
                writeTree(*k, kt.of(id), tables);
            }
        }
    }

    db::Connection& sped_;
    const GenerationInput& in_;
    EfdLineWriter& out_;
    std::vector<std::unique_ptr<db::Connection>> itemSessions_;
};

}  // namespace

void writeBlockC(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    BlockC(sped, in, out).write();
}

}  // namespace vel::sped
