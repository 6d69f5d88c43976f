#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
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

// A fully read result: every row is held in memory once the statement has run, so it stays
// readable whatever happens to the connection afterwards. A Null field is std::nullopt and
// stays distinct from the empty text. Numbers come as the server's exact decimal text.
class RecordSet {
  public:
    using Field = std::optional<QString>;

    RecordSet() = default;
    explicit RecordSet(QStringList columns);

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    bool eof(int row) const { return row >= size(); }
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive as the server is
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    const Field& field(int row, const QString& column) const;
    const Field& field(int row, int column) const;
    bool isNull(int row, const QString& column) const { return !field(row, column).has_value(); }
    // Null reads as the empty text; use field() or isNull() where the two must differ.
    QString text(int row, const QString& column) const;
    // Null or empty text reads as 0; text that is no whole number throws.
    qint64 integer(int row, const QString& column) const;
    // Null reads as an invalid date; accepts the server's yyyy-mm-dd.
    QDate date(int row, const QString& column) const;

    void appendRow(std::vector<Field> row);
    std::vector<Field>& lastRow() { return rows_.back(); }
    void reserve(std::size_t n) { rows_.reserve(n); }

  private:
    QStringList columns_;
    std::unordered_map<QString, int> index_;  // upper-cased column name
    std::vector<std::vector<Field>> rows_;
};

}  // namespace vel::db
