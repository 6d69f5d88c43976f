/*
 * Both converters give the label to the shared input parser with a refusal quoting its text; a
 * refused label becomes std::invalid_argument, and an accepted one returns its value or none.
 */
#include "books/label_codes.h"

#include <stdexcept>

#include "common/typed_input.h"

namespace vel::books {

std::optional<qint64> labelCode(const QString& label) {
    const auto k = input::key(label, Refusal{QStringLiteral("not a code: ") + label, {}, Icon::None});
    if (!k) throw std::invalid_argument(k.refusal().message.toStdString());
    return *k;
}

std::optional<Decimal> labelAmount(const QString& label) {
    const auto a = input::decimal(label, Refusal{QStringLiteral("not an amount: ") + label, {}, Icon::None});
    if (!a) throw std::invalid_argument(a.refusal().message.toStdString());
    return *a;
}

}  // namespace vel::books
