#include "sped/generator/data/staged_cells.h"

namespace vel::sped {

StagedCells::StagedCells(db::RecordSet rows)
    : rows_(rows.size()), columns_(static_cast<int>(rows.columns().size())) {
    cells_ = rows.takeCells();
    names_ = std::move(rows);
}

std::optional<qint64> StagedCells::key(int row, int column) const {
    const std::optional<QByteArrayView> v = value(row, column);
    if (!v) return std::nullopt;
    // Keys come as the server writes whole numbers; another form takes the text's own reading.
    qsizetype i = !v->isEmpty() && v->front() == '-' ? 1 : 0;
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
        if (b >= 0x80) return !QString::fromUtf8(*v).trimmed().isEmpty();
        if (b != ' ' && (b < '\t' || b > '\r')) return true;
    }
    return false;
}

QString StagedCells::text(int row, int column) const {
    const std::optional<QByteArrayView> v = value(row, column);
    return v ? QString::fromUtf8(*v) : QString();
}

}  // namespace vel::sped
