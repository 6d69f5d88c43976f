#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/db/record_set.h"
#include "common/decimal.h"

// Plain values of the book computation: a field that may be Null, read from a result set and
// bound to a statement without ever passing through a floating-point number.
namespace vel::books {

using Amount = std::optional<Decimal>;
using Text = std::optional<QString>;
using Whole = std::optional<qint64>;

// The classic currency: four places, halves to the even digit.
Decimal money(const Decimal& value);
inline Decimal orZero(const Amount& a) {
    return a ? *a : Decimal();
}

// Field readers; a numeric field that holds no number throws, as a numeric column never does.
Amount amountField(const db::RecordSet& rs, int row, const QString& column);
Whole wholeField(const db::RecordSet& rs, int row, const QString& column);
Text textField(const db::RecordSet& rs, int row, const QString& column);

// Bound values: Null stays Null; amounts travel as exact decimal text.
db::Param param(const Amount& a);
db::Param param(const Decimal& d);
db::Param param(const Whole& w);
db::Param param(const Text& t);

}  // namespace vel::books
