/*
 * Carries nullable column values from a result set into bound parameters, with std::nullopt
 * standing for Null on both sides.
 */
#include "books/computation/book_values.h"

namespace vel::books {

// A tie goes to the even neighbour: 0.00005 becomes 0.0000 and 0.00015 becomes 0.0002, so ties do
// not all push sums upwards.
Decimal money(const Decimal& value) {
    return value.rounded(4, Rounding::HalfEven);
}

Amount amountField(const db::RecordSet& rs, int row, const QString& column) {
    return Decimal::fromField(rs.field(row, column));
}

Whole wholeField(const db::RecordSet& rs, int row, const QString& column) {
    if (rs.isNull(row, column)) return std::nullopt;
    return rs.integer(row, column);
}

Text textField(const db::RecordSet& rs, int row, const QString& column) {
    return rs.field(row, column);
}

db::Param param(const Amount& a) {
    return a ? db::Param::decimal(*a) : db::Param();
}
db::Param param(const Decimal& d) {
    return db::Param::decimal(d);
}
db::Param param(const Whole& w) {
    return w ? db::Param(*w) : db::Param();
}
db::Param param(const Text& t) {
    return t ? db::Param(*t) : db::Param();
}

}  // namespace vel::books
