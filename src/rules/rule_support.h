#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

#include "common/db/record_set.h"
#include "common/interaction.h"

// Small pieces shared by the validators: how a refusal is shown, and comparisons that, like the
// installation's other applications, are never met when the column value is Null.
namespace vel::rules {

// The title of the numbered refusals; the error number follows it.
inline const QString kValidationTitle = QStringLiteral("Erro de Validação - Anote o Erro .: ");

// Shows one refusal and answers false, so that a rule can end with `return refuse(...)`.
bool refuse(const QString& text, const QString& title = {}, Icon icon = Icon::None);
// The numbered form: information icon, the validation title followed by the number.
bool refuseNumbered(const QString& number, const QString& text);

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

// The installation code of the login context; throws when it is no whole number.
int installationCode();
// The working date DATA_SISTEMA; today when it was never set.
QDate workingDate();
// The date of a column written as the screens write it ("" for Null).
QString dateText(const db::RecordSet& rs, int row, const QString& column);

}  // namespace vel::rules
