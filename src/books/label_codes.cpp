#include "books/label_codes.h"

#include <stdexcept>

#include "common/typed_input.h"

namespace vel::books {

std::optional<qint64> labelCode(const QString& label) {
    const auto k = input::key(label, Refusal{QStringLiteral("not a code: ") + label, {}, Icon::None});
    if (!k) throw std::invalid_argument(k.refusal().message.toStdString());
    return *k;
}

}  // namespace vel::books
