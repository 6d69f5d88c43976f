#include "sped/generator/data/staged_block_writer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_cells.h"

namespace vel::sped {

namespace {

// Key rows read per statement, and lines whose fields are read together.
constexpr int kKeysPerRange = 50000;
constexpr std::size_t kLinesPerChunk = 5000;

// A staging table's keys: where a row goes depends on every row of its parent's table, so the
// keys are held whole (three numbers a row), while the rows' printed fields are read only for a
// chunk of lines about to be written.
struct LoadedRecord {
    const StagedRecord* how = nullptr;
    const EfdRecord* record = nullptr;
    std::vector<qint64> ids;                   // ID_SPED per row, in the order the staging wrote them
    std::vector<std::optional<qint64>> keys;   // ID_REG per row
    std::vector<std::optional<qint64>> above;  // ID_PAI per row
    int parent = -1;  // index of the parent record in the list, -1 at the block's first level
    std::vector<int> children;
    std::unordered_map<qint64, std::vector<int>> byParent;  // parent key -> rows, in order
    std::vector<int> topLevel;                              // rows written at the first level
};

// Reads a table's keys a range at a time. A table without ID_REG (or ID_PAI) has no key of that kind.
void readKeys(db::Connection& sped, LoadedRecord& r, const QString& table) {
    const db::RecordSet shape =
        sped.query(SqlText("SELECT * FROM {table} LIMIT 0").set("table", db::quoteIdentifier(table)).text());
    for (const EfdField& f : r.record->fields)
        // A staging table without a printed column is a fault of the installation, not an empty field.
        if (!shape.hasColumn(f.name))
            throw db::DbError(
                QStringLiteral("the staging table %1 has no column %2").arg(table, f.name).toStdString());
    const bool hasKey = shape.hasColumn(QStringLiteral("ID_REG"));
    const bool hasParent = shape.hasColumn(QStringLiteral("ID_PAI"));
    QStringList columns;
    if (hasKey) columns << QStringLiteral("ID_REG");
    if (hasParent) columns << QStringLiteral("ID_PAI");
    StagedRanges ranges(sped, table, columns, kKeysPerRange);
    const int id = static_cast<int>(columns.size());
    for (;;) {
        const StagedCells rows = ranges.next();
        if (rows.size() == 0) break;
        for (int row = 0; row < rows.size(); ++row) {
            r.ids.push_back(*rows.key(row, id));
            r.keys.push_back(hasKey ? rows.key(row, 0) : std::nullopt);
            r.above.push_back(hasParent ? rows.key(row, hasKey ? 1 : 0) : std::nullopt);
        }
    }
}

// Writes the lines a chunk at a time: the tree walk names the rows in the file's order, and each
// chunk's fields are read with one statement per table it touches.
class ChunkWriter {
  public:
    ChunkWriter(db::Connection& sped, EfdLineWriter& out, const std::vector<LoadedRecord>& records)
        : sped_(sped), out_(out), records_(records) {}

    void add(int index, int row) {
        pending_.emplace_back(index, row);
        if (pending_.size() >= kLinesPerChunk) flush();
    }

    void flush() {
        if (pending_.empty()) return;
        // Per table: the rows of the chunk by ID_SPED, and their fields in that order.
        std::unordered_map<int, std::vector<qint64>> wanted;
        for (const auto& [index, row] : pending_)
            wanted[index].push_back(
                records_[static_cast<std::size_t>(index)].ids[static_cast<std::size_t>(row)]);
        std::unordered_map<int, StagedCells> cells;
        for (auto& [index, ids] : wanted) {
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            cells.emplace(index, fields(records_[static_cast<std::size_t>(index)], ids));
        }
        for (const auto& [index, row] : pending_) {
            const LoadedRecord& r = records_[static_cast<std::size_t>(index)];
            const std::vector<qint64>& ids = wanted.at(index);
            const auto at = std::lower_bound(ids.begin(), ids.end(), r.ids[static_cast<std::size_t>(row)]);
            out_.line(*r.record, cells.at(index).line(static_cast<int>(at - ids.begin()), columns(r)));
        }
        pending_.clear();
    }

  private:
    StagedCells fields(const LoadedRecord& r, const std::vector<qint64>& ids) {
        QStringList select;
        for (const EfdField& f : r.record->fields) select << stagedColumn(f.name);
        db::Params params(ids.begin(), ids.end());
        StagedCells rows(
            sped_.query(SqlText("SELECT {columns} FROM {table} WHERE ID_SPED IN ({ids}) ORDER BY ID_SPED")
                            .set({{"columns", select.join(QStringLiteral(", "))},
                                  {"table", db::quoteIdentifier(r.how->table)},
                                  {"ids", QStringList(static_cast<qsizetype>(ids.size()), QStringLiteral("?"))
                                              .join(QLatin1Char(','))}})
                            .text(),
                        params));
        // The staging tables do not change while the file is written (the generation holds its lock).
        if (rows.size() != static_cast<int>(ids.size()))
            throw db::DbError(
                QStringLiteral("rows of the staging table %1 vanished while the file was written")
                    .arg(r.how->table)
                    .toStdString());
        return rows;
    }
    const std::vector<int>& columns(const LoadedRecord& r) {
        std::vector<int>& c = columns_[r.record];
        if (c.empty())
            for (int i = 0; i < static_cast<int>(r.record->fields.size()); ++i) c.push_back(i);
        return c;
    }

    db::Connection& sped_;
    EfdLineWriter& out_;
    const std::vector<LoadedRecord>& records_;
    std::vector<std::pair<int, int>> pending_;  // (record, row) in the file's order
    std::unordered_map<const EfdRecord*, std::vector<int>> columns_;
};

class TreeWriter {
  public:
    TreeWriter(ChunkWriter& out, std::vector<LoadedRecord>& records) : out_(out), records_(records) {}

    // Whether a row would print a line of a child record.
    bool hasChildren(const LoadedRecord& r, int row) const {
        const std::optional<qint64> key = r.keys[static_cast<std::size_t>(row)];
        for (int c : r.children) {
            const LoadedRecord& child = records_[static_cast<std::size_t>(c)];
            if (key && child.byParent.count(*key)) return true;
        }
        return false;
    }

    void rows(int index, const std::vector<int>& list) {
        LoadedRecord& r = records_[static_cast<std::size_t>(index)];
        for (int row : list) {
            if (r.how->onlyWithChildren && !hasChildren(r, row)) continue;
            line(index, row);
            if (r.how->firstOnly) break;
        }
    }

  private:
    void line(int index, int row) {
        out_.add(index, row);
        const LoadedRecord& r = records_[static_cast<std::size_t>(index)];
        const std::optional<qint64> key = r.keys[static_cast<std::size_t>(row)];
        if (!key) return;
        for (int c : r.children) {
            // Taken out when written: parents sharing a key do not replay each other's children.
            auto& by = records_[static_cast<std::size_t>(c)].byParent;
            const auto it = by.find(*key);
            if (it == by.end()) continue;
            const std::vector<int> list = std::move(it->second);
            by.erase(it);
            rows(c, list);
        }
    }

    ChunkWriter& out_;
    std::vector<LoadedRecord>& records_;
};

}  // namespace

void writeStagedBlock(db::Connection& sped, EfdLineWriter& out, QChar block,
                      const std::vector<StagedRecord>& wanted, bool orphansWithoutParent) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    std::vector<LoadedRecord> records(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        LoadedRecord& r = records[i];
        r.how = &wanted[i];
        r.record = &table.record(wanted[i].code);
        if (r.record->block != block) throw std::logic_error("record outside its block");
        readKeys(sped, r, wanted[i].table);
        for (std::size_t p = 0; p < i; ++p)
            if (wanted[p].code == r.record->parent) r.parent = static_cast<int>(p);
        if (r.parent >= 0)
            records[static_cast<std::size_t>(r.parent)].children.push_back(static_cast<int>(i));
    }

    // Children by their parent's key; a child without a known parent goes under the last parent
    // row that is written, or stands on its own when there is none. Parents come before their
    // children in the list, so a parent's own placement is known when its children are placed.
    std::vector<std::vector<int>> placedParents(records.size());  // rows that get a line, per record
    for (std::size_t i = 0; i < records.size(); ++i) {
        LoadedRecord& r = records[i];
        const int size = static_cast<int>(r.ids.size());
        if (r.parent < 0) {
            for (int row = 0; row < size; ++row) r.topLevel.push_back(row);
            placedParents[i] = r.topLevel;
            continue;
        }
        const LoadedRecord& p = records[static_cast<std::size_t>(r.parent)];
        std::unordered_map<qint64, bool> parentKeys;
        for (int row : placedParents[static_cast<std::size_t>(r.parent)])
            if (const std::optional<qint64> k = p.keys[static_cast<std::size_t>(row)]) parentKeys[*k] = true;
        const std::vector<int>& parents = placedParents[static_cast<std::size_t>(r.parent)];
        std::optional<qint64> lastKey;
        for (auto it = parents.rbegin(); it != parents.rend() && !lastKey; ++it)
            lastKey = p.keys[static_cast<std::size_t>(*it)];
        std::vector<int> orphans;
        for (int row = 0; row < size; ++row) {
            const std::optional<qint64> k = r.above[static_cast<std::size_t>(row)];
            if (k && parentKeys.count(*k))
                r.byParent[*k].push_back(row);
            else
                orphans.push_back(row);
        }
        if (!orphans.empty() && lastKey) {
            std::vector<int>& last = r.byParent[*lastKey];
            last.insert(last.end(), orphans.begin(), orphans.end());
        } else if (orphansWithoutParent) {
            r.topLevel = orphans;
        }
        for (const auto& [key, list] : r.byParent)
            placedParents[i].insert(placedParents[i].end(), list.begin(), list.end());
        placedParents[i].insert(placedParents[i].end(), r.topLevel.begin(), r.topLevel.end());
        std::sort(placedParents[i].begin(), placedParents[i].end());
    }

    out.openBlock(block);
    ChunkWriter lines(sped, out, records);
    TreeWriter writer(lines, records);
    for (std::size_t i = 0; i < records.size(); ++i) writer.rows(static_cast<int>(i), records[i].topLevel);
    lines.flush();
    out.closeBlock();
}

}  // namespace vel::sped
