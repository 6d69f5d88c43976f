#include "common/db/record_set.h"

namespace vel::db {

RecordSet::RecordSet(QStringList columns) : columns_(std::move(columns)) {
    for (int i = 0; i < columns_.size(); ++i) index_.emplace(columns_[i].toUpper(), i);
}

int RecordSet::columnIndex(const QString& name) const {
    auto it = index_.find(name.toUpper());
    return it == index_.end() ? -1 : it->second;
}

const RecordSet::Field& RecordSet::field(int row, int column) const {
    if (row < 0 || row >= size()) throw DbError("no current row (end of data)");
    if (column < 0 || column >= columns_.size()) throw DbError("column index out of range");
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const RecordSet::Field& RecordSet::field(int row, const QString& column) const {
    int c = columnIndex(column);
    if (c < 0) throw DbError(("no column named " + column).toStdString());
    return field(row, c);
}

QString RecordSet::text(int row, const QString& column) const {
    return field(row, column).value_or(QString());
}

qint64 RecordSet::integer(int row, const QString& column) const {
    const Field& f = field(row, column);
    if (!f || f->trimmed().isEmpty()) return 0;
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
    const Field& f = field(row, column);
    if (!f) return {};
    return QDate::fromString(f->left(10), QStringLiteral("yyyy-MM-dd"));
}

void RecordSet::appendRow(std::vector<Field> row) {
    rows_.push_back(std::move(row));
}

}  // namespace vel::db
