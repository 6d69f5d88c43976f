#include "common/db/in_memory_join.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "common/db/key_slices.h"

namespace vel::db {

namespace {

// A key cell as the server compares it: a whole number, or none for Null. Read digit by digit: a
// join of a few hundred thousand rows reads a key of each look-up for every row.
std::optional<qint64> keyOf(const RecordSet& rs, int row, int column) {
    if (rs.isNull(row, column)) return std::nullopt;
    const QByteArrayView v = rs.bytes(row, column);
    qsizetype i = 0;
    const bool negative = !v.isEmpty() && v[0] == '-';
    if (negative) ++i;
    quint64 key = 0;
    bool ok = i < v.size() && v.size() - i <= 18;
    for (; ok && i < v.size(); ++i) {
        const char d = v[i];
        ok = d >= '0' && d <= '9';
        key = key * 10 + quint64(d - '0');
    }
    if (!ok)
        throw DbError("a joined key is not a whole number in column " + rs.columns()[column].toStdString() +
                      ": " + rs.text(row, column).toStdString());
    return negative ? -qint64(key) : qint64(key);
}

}  // namespace

KeyedRows::KeyedRows(RecordSet rows, bool firstOnly) : rows_(std::move(rows)) {
    if (rows_.columns().isEmpty()) return;
    std::vector<std::pair<qint64, int>> keyed;
    keyed.reserve(std::size_t(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r)
        if (const std::optional<qint64> key = keyOf(rows_, r, 0)) keyed.emplace_back(*key, r);
    // Stable: the rows of one key keep the read's order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    order_.reserve(keyed.size());
    spans_.reserve(keyed.size());
    for (std::size_t i = 0; i < keyed.size();) {
        std::size_t end = i;
        while (end < keyed.size() && keyed[end].first == keyed[i].first) ++end;
        const int begin = int(order_.size());
        for (std::size_t k = i; k < (firstOnly ? i + 1 : end); ++k) order_.push_back(keyed[k].second);
        spans_.emplace(keyed[i].first, std::make_pair(begin, int(order_.size())));
        i = end;
    }
}

std::pair<const int*, const int*> KeyedRows::matches(qint64 key) const {
    const auto it = spans_.find(key);
    if (it == spans_.end()) return {nullptr, nullptr};
    return {order_.data() + it->second.first, order_.data() + it->second.second};
}

int KeyedRows::firstRowFor(const RecordSet& rs, int row, int column) const {
    const std::optional<qint64> key = keyOf(rs, row, column);
    if (!key) return -1;
    const auto [begin, end] = matches(*key);
    return begin == end ? -1 : *begin;
}

KeyedRows readKeyedRows(Connection& c, const QString& sql, bool firstOnly) {
    return KeyedRows(c.query(sql), firstOnly);
}

KeyedRows readKeyedRowsByKeys(Connection& c, const QString& sql, const std::vector<qint64>& keys,
                              bool firstOnly, int batch) {
    const QString list = QStringLiteral("IN (?)");
    const qsizetype at = sql.indexOf(list);
    if (at < 0 || sql.indexOf(list, at + 1) >= 0)
        throw DbError("a look-up by keys must hold \"IN (?)\" once: " + sql.toStdString());
    // Without a key the columns are still wanted: a list that matches nothing gives them.
    if (keys.empty())
        return KeyedRows(c.query(QString(sql).replace(at, list.size(), QStringLiteral("IN (NULL)"))));
    if (batch <= 0) throw DbError("a look-up by keys must read at least one key at a time");
    RecordSet all = readInSlices(
        Params(keys.begin(), keys.end()),
        [&](const Params& slice) {
            const QString marks = QStringLiteral("IN (%1)").arg(placeholders(slice.size()));
            return c.query(QString(sql).replace(at, list.size(), marks), slice);
        },
        std::size_t(batch));
    return KeyedRows(std::move(all), firstOnly);
}

std::vector<qint64> distinctKeys(const RecordSet& rs, int column) {
    std::vector<qint64> out;
    std::unordered_set<qint64> seen;
    for (int r = 0; r < rs.size(); ++r)
        if (const std::optional<qint64> key = keyOf(rs, r, column); key && seen.insert(*key).second)
            out.push_back(*key);
    return out;
}

RecordSet joinInMemory(const RecordSet& main, const std::vector<LookUpJoin>& joins,
                       const QStringList& columns) {
    // Where a name is found: -1 for the main result, else the join's number; and its column there.
    struct Source {
        int from = -1;
        int column = -1;
    };
    auto find = [&](const QString& name, std::size_t before) {
        if (const int i = main.columnIndex(name); i >= 0) return Source{-1, i};
        for (std::size_t j = 0; j < before; ++j)
            if (const int i = joins[j].rows->rows().columnIndex(name); i >= 0) return Source{int(j), i};
        throw DbError("no column named " + name.toStdString() + " in the result or its look-ups");
    };
    std::vector<Source> keys, out;
    for (std::size_t j = 0; j < joins.size(); ++j) keys.push_back(find(joins[j].key, j));
    for (const QString& name : columns) out.push_back(find(name, joins.size()));

    RecordSet result(columns);
    result.reserve(std::size_t(main.size()));
    std::vector<int> at(joins.size(), -1);  // the look-up row of each join for the row being made
    // The key each join met last and its rows: neighbouring rows mostly name the same code.
    struct Last {
        std::optional<qint64> key;
        std::pair<const int*, const int*> rows{};
        bool set = false;
    };
    std::vector<Last> last(joins.size());
    int row = 0;
    auto cellOf = [&](const Source& s) -> std::pair<const RecordSet*, int> {
        if (s.from < 0) return {&main, row};
        return {&joins[std::size_t(s.from)].rows->rows(), at[std::size_t(s.from)]};
    };
    auto write = [&] {
        for (const Source& s : out) {
            const auto [rs, r] = cellOf(s);
            if (r < 0)
                result.appendNull();
            else
                result.appendCellOf(*rs, r, s.column);
        }
        result.endRow();
    };
    // The joins nest in their order, as the server's nested loops over LEFT JOINs do.
    auto step = [&](auto& self, std::size_t j) -> void {
        if (j == joins.size()) return write();
        const auto [rs, r] = cellOf(keys[j]);
        const std::optional<qint64> key = r < 0 ? std::nullopt : keyOf(*rs, r, keys[j].column);
        Last& l = last[j];
        if (!l.set || l.key != key) {
            l = {key, key ? joins[j].rows->matches(*key) : std::pair<const int*, const int*>{}, true};
        }
        const auto [begin, end] = l.rows;
        if (begin == end) {
            if (joins[j].inner) return;
            at[j] = -1;
            return self(self, j + 1);
        }
        for (const int* m = begin; m != end; ++m) {
            at[j] = *m;
            self(self, j + 1);
        }
    };
    for (; row < main.size(); ++row) step(step, 0);
    return result;
}

}  // namespace vel::db
