#include "sped/generator/data/staged_block_writer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/staged_cells.h"

namespace vel::sped {

namespace {

// A staging table read whole, with the columns of its record's printed fields found once.
struct LoadedRecord {
    const StagedRecord* how = nullptr;
    const EfdRecord* record = nullptr;
    StagedCells rows;
    std::vector<int> fieldColumns;
    int idColumn = -1;
    int parentColumn = -1;
    int parent = -1;  // index of the parent record in the list, -1 at the block's first level
    std::vector<int> children;
    std::unordered_map<qint64, std::vector<int>> byParent;  // parent key -> rows, in order
    std::vector<int> topLevel;                              // rows written at the first level
};

std::optional<qint64> keyOf(const StagedCells& rows, int row, int column) {
    if (column < 0) return std::nullopt;
    return rows.key(row, column);
}

class TreeWriter {
  public:
    TreeWriter(EfdLineWriter& out, std::vector<LoadedRecord>& records) : out_(out), records_(records) {}

    // Whether a row would print a line of a child record.
    bool hasChildren(const LoadedRecord& r, int row) const {
        const std::optional<qint64> key = keyOf(r.rows, row, r.idColumn);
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
            line(r, row);
            if (r.how->firstOnly) break;
        }
    }

  private:
    void line(LoadedRecord& r, int row) {
        out_.line(*r.record, r.rows.line(row, r.fieldColumns));
        const std::optional<qint64> key = keyOf(r.rows, row, r.idColumn);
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

    EfdLineWriter& out_;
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
        r.rows = StagedCells(sped.query(
            QStringLiteral("SELECT * FROM %1 ORDER BY ID_SPED").arg(db::quoteIdentifier(wanted[i].table))));
        for (const EfdField& f : r.record->fields) {
            // A staging table without a printed column is a fault of the installation, not an empty field.
            const int column = r.rows.columnIndex(f.name);
            if (column < 0)
                throw db::DbError(QStringLiteral("the staging table %1 has no column %2")
                                      .arg(wanted[i].table, f.name)
                                      .toStdString());
            r.fieldColumns.push_back(column);
        }
        r.idColumn = r.rows.columnIndex(QStringLiteral("ID_REG"));
        r.parentColumn = r.rows.columnIndex(QStringLiteral("ID_PAI"));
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
        if (r.parent < 0) {
            for (int row = 0; row < r.rows.size(); ++row) r.topLevel.push_back(row);
            placedParents[i] = r.topLevel;
            continue;
        }
        const LoadedRecord& p = records[static_cast<std::size_t>(r.parent)];
        std::unordered_map<qint64, bool> parentKeys;
        for (int row : placedParents[static_cast<std::size_t>(r.parent)])
            if (const std::optional<qint64> k = keyOf(p.rows, row, p.idColumn)) parentKeys[*k] = true;
        const std::vector<int>& parents = placedParents[static_cast<std::size_t>(r.parent)];
        std::optional<qint64> lastKey;
        for (auto it = parents.rbegin(); it != parents.rend() && !lastKey; ++it)
            lastKey = keyOf(p.rows, *it, p.idColumn);
        std::vector<int> orphans;
        for (int row = 0; row < r.rows.size(); ++row) {
            const std::optional<qint64> k = keyOf(r.rows, row, r.parentColumn);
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
    TreeWriter writer(out, records);
    for (std::size_t i = 0; i < records.size(); ++i) writer.rows(static_cast<int>(i), records[i].topLevel);
    out.closeBlock();
}

}  // namespace vel::sped
