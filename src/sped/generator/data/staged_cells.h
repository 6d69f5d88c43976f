#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/db/record_set.h"
#include "sped/generator/data/efd_line_writer.h"

namespace vel::sped {

// A staging table's rows as the database layer read them: the result's UTF-8 cells in one block
// per part read, Null apart, and its column names. The writers format their lines straight from
// these bytes (EfdRow) and read their keys and flags from them, with no string per value.
class StagedCells {
  public:
    StagedCells() = default;
    explicit StagedCells(db::RecordSet rows);
    // The rows of several results of one statement (read in parts), one part after another; each
    // part's cells stay where they were read, never copied into one block. Throws std::logic_error
    // when the parts' columns differ.
    explicit StagedCells(std::vector<db::RecordSet> parts);

    int size() const { return rows_; }
    // -1 when absent; case-insensitive as the server is.
    int columnIndex(const QString& name) const { return names_.columnIndex(name); }
    // The value's bytes; std::nullopt for Null.
    std::optional<QByteArrayView> value(int row, int column) const {
        const Cell c = cell(row, column);
        if (c.block->isNull(c.at)) return std::nullopt;
        return c.block->bytes(c.at);
    }
    bool isNull(int row, int column) const {
        const Cell c = cell(row, column);
        return c.block->isNull(c.at);
    }
    // Whether the value is exactly `text` (a flag "S", an item type "01").
    bool is(int row, int column, QByteArrayView text) const {
        const std::optional<QByteArrayView> v = value(row, column);
        return v && *v == text;
    }
    // A whole number as the text reads (blanks around it allowed); std::nullopt for Null or
    // another text.
    std::optional<qint64> key(int row, int column) const;
    // Whether the value holds anything besides blanks.
    bool carries(int row, int column) const;
    QString text(int row, int column) const;
    // The row as a record's line: `columns` gives, per field of the record, its column.
    EfdRow line(int row, const std::vector<int>& columns) const {
        const Cell c = cell(row, 0);
        return {c.block, c.at, columns.data()};
    }

  private:
    struct Cell {
        const db::CellBlock* block;
        std::size_t at;
    };
    Cell cell(int row, int column) const {
        std::size_t part = 0;
        // A few parts at most: the first whose rows reach past `row`.
        while (part + 1 < ends_.size() && row >= ends_[part]) ++part;
        const int first = part == 0 ? 0 : ends_[part - 1];
        return {&parts_[part], std::size_t(row - first) * std::size_t(columns_) + std::size_t(column)};
    }

    db::RecordSet names_;  // the result without its rows: the column names
    std::vector<db::CellBlock> parts_;
    std::vector<int> ends_;  // per part, the number of rows up to its end
    int rows_ = 0;
    int columns_ = 0;
};

// A column of a staging table quoted for a statement, spelt as the record table spells it. Throws
// on a name that a quote could not hold.
QString stagedColumn(const QString& name);

// A staging table read a range of rows at a time, in the order the staging wrote it (ID_SPED),
// so what is held never grows with the table. Each range holds `columns` and then ID_SPED.
class StagedRanges {
  public:
    StagedRanges(db::Connection& sped, const QString& table, const QStringList& columns, int rowsPerRange);
    // The next range; an empty one at the end.
    StagedCells next();
    // The ID_SPED of the first and the last row of the range last read (a range is never empty
    // when these are asked).
    qint64 first() const { return first_; }
    qint64 last() const { return last_; }

  private:
    db::Connection& sped_;
    QString sql_;
    int idColumn_ = 0;
    qint64 first_ = 0;
    qint64 last_ = 0;
    bool done_ = false;
};

}  // namespace vel::sped
