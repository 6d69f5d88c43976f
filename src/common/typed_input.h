#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/refusal.h"

// The one place where a screen's label and box texts become typed inputs for data code. One
// policy for every kind: an empty text (blanks only, or the empty date mask) gives "none"; a
// malformed text gives the refusal the caller names, never a silent 0; a number that does not
// fit gives the same refusal, never a cut value.
namespace vel::input {

// Keys, codes and counters: an optional sign and decimal digits that fit in 64 bits.
Outcome<std::optional<qint64>> key(const QString& text, const Refusal& whenMalformed);
// Dates as the screens write them: dd/mm/yyyy, or yyyy-mm-dd as some labels hold them; the empty
// mask "__/__/____" is empty.
Outcome<std::optional<QDate>> date(const QString& text, const Refusal& whenMalformed);
// Money, quantities and rates in the screens' form ("1.200,50"), or the plain "1200.50".
Outcome<std::optional<Decimal>> decimal(const QString& text, const Refusal& whenMalformed);

// The same, for values that must be present: an empty text gives `whenMissing`.
Outcome<qint64> requiredKey(const QString& text, const Refusal& whenMissing, const Refusal& whenMalformed);
Outcome<QDate> requiredDate(const QString& text, const Refusal& whenMissing, const Refusal& whenMalformed);

// The text a label shows for a key ("" for none): the inverse of key().
QString keyText(const std::optional<qint64>& value);

}  // namespace vel::input
