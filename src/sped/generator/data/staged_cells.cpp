/*
 * Holds query results as raw cells and reads staging tables in ranges. StagedRanges builds one
 * statement, and each next() call runs it from the last ID_SPED seen and wraps the result in
 * StagedCells. A StagedCells may join several results; ends_ keeps the running row totals by which
 * a row number is traced to its part. The readers key(), carries() and text() all go through
 * value(), so Null is told apart before any byte is read.
 */
#include "sped/generator/data/staged_cells.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "sped/generator/data/sql_text.h"

namespace vel::sped {

StagedCells::StagedCells(db::RecordSet rows)
    : rows_(rows.size()), columns_(static_cast<int>(rows.columns().size())) {
    parts_.push_back(rows.takeCells());
    ends_.push_back(rows_);
    names_ = std::move(rows);
}

StagedCells::StagedCells(std::vector<db::RecordSet> parts) {
    if (parts.empty()) return;
    for (db::RecordSet& part : parts) {
        if (part.columns() != parts.front().columns())
            throw std::logic_error("the parts of a staged table's rows have different columns");
        // An empty part is kept only when it comes first. Parts of 3, 0 and 2 rows give ends_ {3,
        // 5}, so row 3 is the first row of the second block kept.
        if (part.empty() && parts_.size() > 0) continue;
        rows_ += part.size();
        parts_.push_back(part.takeCells());
        ends_.push_back(rows_);
    }
    columns_ = static_cast<int>(parts.front().columns().size());
    // Moved only after the loop, which compares every part's columns with the front one's.
    names_ = std::move(parts.front());
}

std::optional<qint64> StagedCells::key(int row, int column) const {
    const std::optional<QByteArrayView> v = value(row, column);
    if (!v) return std::nullopt;
    // Keys come as the server writes whole numbers; another form takes the text's own reading.
    qsizetype i = !v->isEmpty() && v->front() == '-' ? 1 : 0;
    // Eighteen digits always fit a qint64, so the loop needs no overflow check. "-42" is read
    // here; an empty text, a lone "-", " 42" or 19 digits go to the slower reading below.
    if (v->size() > i && v->size() - i <= 18) {
        qint64 k = 0;
        for (; i < v->size() && v->at(i) >= '0' && v->at(i) <= '9'; ++i) k = k * 10 + (v->at(i) - '0');
        if (i == v->size()) return v->front() == '-' ? -k : k;
    }
    bool ok = false;
    const qint64 k = QString::fromUtf8(*v).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(k) : std::nullopt;
}

bool StagedCells::carries(int row, int column) const {
    const std::optional<QByteArrayView> v = value(row, column);
    if (!v) return false;
    for (char c : *v) {
        const auto b = static_cast<unsigned char>(c);
        // Only blanks came before this byte. It may begin a non-ASCII blank, so the whole value is
        // decoded and trimmed.
        if (b >= 0x80) return !QString::fromUtf8(*v).trimmed().isEmpty();
        if (b != ' ' && (b < '\t' || b > '\r')) return true;
    }
    return false;
}

QString stagedColumn(const QString& name) {
    // The record table's names are the program's own; a few hold a blank, a hyphen or an accent
    // ("NR_ MEMO", "TP_CT-e", "VL_DEDUÇÕES_ST"). Quoted whole, so only a quote or a control
    // character could break out.
    const bool plain = !name.isEmpty() && name.size() <= 64 &&
                       std::none_of(name.begin(), name.end(),
                                    [](QChar c) { return c == QLatin1Char('`') || c.unicode() < 0x20; });
    if (!plain) throw db::DbError(("not a column name: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

StagedRanges::StagedRanges(db::Connection& sped, const QString& table, const QStringList& columns,
                           int rowsPerRange)
    : sped_(sped), idColumn_(static_cast<int>(columns.size())) {
    QStringList select;
    for (const QString& c : columns) select << stagedColumn(c);
    select << QStringLiteral("ID_SPED");
    // Resuming after a key relies on ID_SPED being unique: rows sharing one across a range's end
    // would be skipped.
    sql_ = SqlText("SELECT {columns} FROM {table} WHERE ID_SPED > ? ORDER BY ID_SPED LIMIT {rows}")
               .set({{"columns", select.join(QStringLiteral(", "))},
                     {"table", db::quoteIdentifier(table)},
                     {"rows", QString::number(rowsPerRange)}})
               .text();
    last_ = std::numeric_limits<qint64>::min();
}

StagedCells StagedRanges::next() {
    if (done_) return {};
    StagedCells rows(sped_.query(sql_, {last_}));
    if (rows.size() == 0) {
        // A short range does not end the reading: 120 rows at 50 a range take four queries, the
        // last one empty.
        done_ = true;
        return rows;
    }
    // ID_SPED cannot be Null here, since the statement's comparison drops such rows.
    first_ = *rows.key(0, idColumn_);
    last_ = *rows.key(rows.size() - 1, idColumn_);
    return rows;
}

QString StagedCells::text(int row, int column) const {
    const std::optional<QByteArrayView> v = value(row, column);
    return v ? QString::fromUtf8(*v) : QString();
}

}  // namespace vel::sped
