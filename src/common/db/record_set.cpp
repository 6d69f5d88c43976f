#include "common/db/record_set.h"

namespace vel::db {

RecordSet::RecordSet(QStringList columns) : columns_(std::move(columns)) {
    cells_.columns = int(columns_.size());
    for (int i = 0; i < columns_.size(); ++i) {
        // Names that differ only in case answer the first of them, as the server does.
        const int first = index_.emplace(columns_[i].toUpper(), i).first->second;
        index_.emplace(columns_[i], first);
    }
}

int RecordSet::columnIndex(const QString& name) const {
    // Callers mostly spell a column as the statement does: found without building an upper-cased copy.
    auto it = index_.find(name);
    if (it == index_.end()) it = index_.find(name.toUpper());
    return it == index_.end() ? -1 : it->second;
}

std::size_t RecordSet::cell(int row, int column) const {
    if (row < 0 || row >= rows_) throw DbError("no current row (end of data)");
    if (column < 0 || column >= columns_.size()) throw DbError("column index out of range");
    return std::size_t(row) * std::size_t(columns_.size()) + std::size_t(column);
}

const RecordSet::Field& RecordSet::field(int row, int column) const {
    const std::size_t i = cell(row, column);
    std::lock_guard<std::mutex> guard(memo_.lock);
    const std::size_t page = i / 256, slot = i % 256;
    if (memo_.pages.size() <= page) memo_.pages.resize(page + 1);
    if (!memo_.pages[page]) memo_.pages[page] = std::make_unique<FieldPage>();
    FieldPage& p = *memo_.pages[page];
    if (!p.decoded[slot]) {
        if (!cells_.isNull(i)) p.fields[slot] = QString::fromUtf8(cells_.bytes(i));
        p.decoded[slot] = true;
    }
    return p.fields[slot];
}

const RecordSet::Field& RecordSet::field(int row, const QString& column) const {
    int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    return field(row, c);
}

bool RecordSet::isNull(int row, const QString& column) const {
    int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    return isNull(row, c);
}

QString RecordSet::text(int row, int column) const {
    return QString::fromUtf8(cells_.bytes(cell(row, column)));
}

QString RecordSet::text(int row, const QString& column) const {
    int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    return text(row, c);
}

qint64 RecordSet::integer(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    if (isNull(row, c)) return 0;
    const Field f = text(row, c);
    if (f->trimmed().isEmpty()) return 0;
    bool ok = false;
    qint64 v = f->trimmed().toLongLong(&ok);
    if (!ok) {
        // DECIMAL columns holding whole numbers come as "12.0000".
        QString t = f->trimmed();
        int dot = t.indexOf('.');
        if (dot > 0 && QStringView(t).mid(dot + 1).toString().count('0') == t.size() - dot - 1)
            v = t.left(dot).toLongLong(&ok);
    }
    if (!ok) throw DbError(("value is not a whole number in column " + column + ": " + *f).toStdString());
    return v;
}

QDate RecordSet::date(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    if (isNull(row, c)) return {};
    return QDate::fromString(text(row, c).left(10), QStringLiteral("yyyy-MM-dd"));
}

void RecordSet::appendRow(std::vector<Field> row) {
    if (row.size() != std::size_t(columns_.size())) throw DbError("a row must have a value for every column");
    for (const Field& f : row) {
        if (!f) {
            cells_.appendNull();
            continue;
        }
        const QByteArray utf8 = f->toUtf8();
        cells_.append(utf8.constData(), std::size_t(utf8.size()));
    }
    ++rows_;
}

void RecordSet::endRow() {
    ++rows_;
    if (cells_.cells() != std::size_t(rows_) * std::size_t(columns_.size()))
        throw DbError("a row must have a value for every column");
}

void RecordSet::reserve(std::size_t rows) {
    cells_.ends.reserve(rows * std::size_t(columns_.size()));
}

CellBlock RecordSet::takeCells() {
    CellBlock out = std::move(cells_);
    cells_ = CellBlock{};
    memo_.pages.clear();
    cells_.columns = int(columns_.size());
    rows_ = 0;
    return out;
}

}  // namespace vel::db
