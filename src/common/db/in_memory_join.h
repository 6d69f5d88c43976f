#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/db/connection.h"

// Look-up tables joined in the program: a read of many rows that would otherwise make the server
// look each row's code or party up in another table, one index read per row, reads the look-up
// table once into memory (whole when it is a small code table, or only the rows of the keys the
// result names) and joins it while the result is put together. The result keeps the rows, Nulls,
// repetitions and order that the same chain of LEFT JOINs gives.
namespace vel::db {

// The rows of a look-up read, held by their whole-number key: the read's first column. A row with
// a Null key never matches, as in a join.
class KeyedRows {
  public:
    KeyedRows() = default;
    // `firstOnly`: each key keeps only its first row in the read's order (a "first by key" look-up
    // such as a product's first customer part number).
    explicit KeyedRows(RecordSet rows, bool firstOnly = false);

    const RecordSet& rows() const { return rows_; }
    // The rows of `key`, in the read's order, as a range of row numbers of rows().
    std::pair<const int*, const int*> matches(qint64 key) const;
    // The first row of the key that a cell holds; -1 where the cell is Null or no row has its key.
    int firstRowFor(const RecordSet& rs, int row, int column) const;

  private:
    RecordSet rows_;
    std::vector<int> order_;                                 // row numbers grouped by key
    std::unordered_map<qint64, std::pair<int, int>> spans_;  // key -> [begin, end) in order_
};

// A small table read whole.
KeyedRows readKeyedRows(Connection& c, const QString& sql, bool firstOnly = false);

// Only the rows of `keys`: `sql` holds the text "IN (?)" once, which takes the keys of each batch
// of at most `batch` keys, so that the statements read only the look-up rows the result names.
// Without a key, one statement for the columns reads no row.
KeyedRows readKeyedRowsByKeys(Connection& c, const QString& sql, const std::vector<qint64>& keys,
                              bool firstOnly = false, int batch = 1000);

// The distinct whole-number values of a column, Nulls left out, in the order first met.
std::vector<qint64> distinctKeys(const RecordSet& rs, int column);

// One look-up joined: `key` names the column holding the key, in the main result or in the rows of
// a join before it; `rows` the look-up's rows. `inner`: a row whose key matches no look-up row is
// left out, as an inner JOIN leaves it out.
struct LookUpJoin {
    QString key;
    const KeyedRows* rows = nullptr;
    bool inner = false;
};

// `main`'s rows joined with each look-up in order, as LEFT JOINs on `key` = the look-up's first
// column (or JOINs, for an inner one): a row comes once for every combination of the look-up rows
// its keys match, in their read's order, and with Nulls for a look-up whose key is Null or matches
// no row. `columns` names
// the result's columns, each taken from `main` when it has it, else from the first look-up whose
// rows do. Throws DbError for a name found nowhere and for a key that is not a whole number.
RecordSet joinInMemory(const RecordSet& main, const std::vector<LookUpJoin>& joins,
                       const QStringList& columns);

}  // namespace vel::db
