/*
 * Reads nullable columns into optionals and compares or formats them, so that a Null never meets a
 * condition and prints as empty text.
 */
#include "rules/rule_support.h"

#include <algorithm>

#include "common/checks.h"

namespace vel::rules {

Num num(const db::RecordSet& rs, int row, const QString& column) {
    if (rs.isNull(row, column)) return std::nullopt;
    return rs.integer(row, column);
}

bool isOneOf(Num v, std::initializer_list<qint64> values) {
    return v && std::find(values.begin(), values.end(), *v) != values.end();
}

// Not the negation of isOneOf: for Null both are false, so swapping one for the other's negation
// changes which rows get refused.
bool isNoneOf(Num v, std::initializer_list<qint64> values) {
    return v && std::find(values.begin(), values.end(), *v) == values.end();
}

QString text(Num v) {
    return v ? QString::number(*v) : QString();
}

QString nfeNumber(Num v) {
    // Pads to nine digits; a longer number is kept whole.
    return v ? QStringLiteral("%1").arg(*v, 9, 10, QLatin1Char('0')) : QString();
}

QString dateText(const db::RecordSet& rs, int row, const QString& column) {
    return toDisplayDate(rs.date(row, column));
}

}  // namespace vel::rules
