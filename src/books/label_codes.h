#pragma once

#include <QString>
#include <optional>

#include "common/decimal.h"

namespace vel::books {

// A key or code that the book screens keep in a hidden label (or read from the login context),
// turned into its typed value at the screen's edge: none for the empty label. Those labels only
// ever hold what the program put there, so anything but a whole number is a fault of the program,
// not of the user: it throws, and the procedure's trap registers it.
std::optional<qint64> labelCode(const QString& label);
// The same for an amount the screen shows in its own form ("1.234,50").
std::optional<Decimal> labelAmount(const QString& label);

}  // namespace vel::books
