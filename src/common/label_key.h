#pragma once

#include <QString>
#include <optional>

#include "common/decimal.h"

namespace vel {

// A code held in a label that the program itself wrote (a hand-over label, the main window's login
// context): empty gives none. A text that is no 64-bit whole number is a fault of the program, not a
// user's typing, so it throws to the caller's trap; it is never read as 0 or cut.
std::optional<qint64> labelKey(const QString& text, const char* labelName = "");
// The same, for a label that must hold a code.
qint64 requiredLabelKey(const QString& text, const char* labelName = "");
// The same for an amount the screen shows in its own form ("1.234,50").
std::optional<Decimal> labelAmount(const QString& text, const char* labelName = "");

}  // namespace vel
