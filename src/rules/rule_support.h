#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "common/db/record_set.h"
#include "common/refusal.h"

// Small pieces shared by the validators: the forms of their refusals, and comparisons that, like
// the installation's other applications, are never met when the column value is Null.
namespace vel::rules {

// The title of the numbered refusals; the error number follows it.
inline const QString kValidationTitle = QStringLiteral("Erro de Validação - Anote o Erro .: ");

// A refusal as the screen shows it (OK button).
inline Refusal refusal(const QString& text, const QString& title = {}, Icon icon = Icon::None) {
    return Refusal{text, title, icon};
}
// The numbered form: information icon, the validation title followed by the number.
inline Refusal numbered(const QString& number, const QString& text) {
    return refusal(text, kValidationTitle + number, Icon::Information);
}

// A whole-number column; nullopt for Null.
using Num = std::optional<qint64>;
Num num(const db::RecordSet& rs, int row, const QString& column);
// Each answers false when the value is Null.
bool isOneOf(Num v, std::initializer_list<qint64> values);
bool isNoneOf(Num v, std::initializer_list<qint64> values);
inline bool above(Num v, qint64 bound) {
    return v && *v > bound;
}
inline bool below(Num v, qint64 bound) {
    return v && *v < bound;
}
// The text of a number for a message: "" for Null.
QString text(Num v);
// An NF-e number as the messages write it ("000001234"; "" for Null).
QString nfeNumber(Num v);

// The date of a column written as the screens write it ("" for Null).
QString dateText(const db::RecordSet& rs, int row, const QString& column);

}  // namespace vel::rules
