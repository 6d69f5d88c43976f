#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vel::db {

// Any failure of the database layer: a refused connection, a failing statement, a missing
// column. Screens let it reach their trap, which records it and ends the program.
class DbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The cells of a result in one block: the UTF-8 texts one after another, and for each cell where
// its text ends and whether it is Null. A grid takes this block over as it is (by move).
struct CellBlock {
    std::vector<char> text;
    std::vector<std::uint64_t> ends;  // per cell, row by row: end offset << 1 | 1 when Null
    int columns = 0;

    std::size_t cells() const { return ends.size(); }
    std::size_t begin(std::size_t cell) const { return cell == 0 ? 0 : std::size_t(ends[cell - 1] >> 1); }
    bool isNull(std::size_t cell) const { return ends[cell] & 1u; }
    QByteArrayView bytes(std::size_t cell) const {
        const std::size_t b = begin(cell);
        return QByteArrayView(text.data() + b, qsizetype(std::size_t(ends[cell] >> 1) - b));
    }
    void append(const char* utf8, std::size_t length) {
        text.insert(text.end(), utf8, utf8 + length);
        ends.push_back(std::uint64_t(text.size()) << 1);
    }
    void appendNull() { ends.push_back((std::uint64_t(text.size()) << 1) | 1u); }
};

// A fully read result: every row is held in memory once the statement has run, so it stays
// readable whatever happens to the connection afterwards. A Null field is std::nullopt and
// stays distinct from the empty text. Numbers come as the server's exact decimal text. The cells
// are kept as one block of UTF-8 texts (see CellBlock), a fraction of the memory of a string per cell.
class RecordSet {
  public:
    using Field = std::optional<QString>;

    RecordSet() = default;
    explicit RecordSet(QStringList columns);

    int size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    bool eof(int row) const { return row >= size(); }
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive as the server is
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // A reference that stays valid as long as the result set: the value is decoded once and kept.
    // Prefer text() and isNull() where many cells are read, since they keep nothing.
    const Field& field(int row, const QString& column) const;
    const Field& field(int row, int column) const;
    bool isNull(int row, const QString& column) const;
    bool isNull(int row, int column) const { return cells_.isNull(cell(row, column)); }
    // Null reads as the empty text; use field() or isNull() where the two must differ.
    QString text(int row, const QString& column) const;
    QString text(int row, int column) const;
    // The cell's UTF-8 bytes as the server sent them (none for Null), valid as long as the result.
    QByteArrayView bytes(int row, int column) const { return cells_.bytes(cell(row, column)); }
    // Null or empty text reads as 0; text that is no whole number throws.
    qint64 integer(int row, const QString& column) const;
    // Null reads as an invalid date; accepts the server's yyyy-mm-dd.
    QDate date(int row, const QString& column) const;

    void appendRow(std::vector<Field> row);
    void reserve(std::size_t rows);

    // The reader's way in: the cells of a row, column by column, then endRow().
    void appendCell(const char* utf8, std::size_t length) { cells_.append(utf8, length); }
    void appendNull() { cells_.appendNull(); }
    // A cell of another result as it stands, Null or its bytes (a join made in the program).
    void appendCellOf(const RecordSet& from, int row, int column) {
        if (from.isNull(row, column)) return appendNull();
        const QByteArrayView v = from.bytes(row, column);
        appendCell(v.data(), std::size_t(v.size()));
    }
    void endRow();

    // Hands the cells over (to a grid) and leaves the result empty.
    CellBlock takeCells();

  private:
    // The fields handed out by reference, decoded on first use, in pages of neighbouring cells so
    // that a loop over every field costs no search. Copies of a result set start with none.
    struct FieldPage {
        std::array<Field, 256> fields;
        std::bitset<256> decoded;
    };
    struct FieldMemo {
        std::mutex lock;
        std::vector<std::unique_ptr<FieldPage>> pages;
        FieldMemo() = default;
        FieldMemo(const FieldMemo&) {}
        FieldMemo(FieldMemo&&) noexcept {}
        FieldMemo& operator=(const FieldMemo&) {
            pages.clear();
            return *this;
        }
        FieldMemo& operator=(FieldMemo&&) noexcept {
            pages.clear();
            return *this;
        }
    };
    std::size_t cell(int row, int column) const;
    mutable FieldMemo memo_;
    QStringList columns_;
    std::unordered_map<QString, int> index_;  // the names as given and upper-cased
    CellBlock cells_;
    int rows_ = 0;
};

}  // namespace vel::db
