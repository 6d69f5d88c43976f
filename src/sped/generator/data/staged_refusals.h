#pragma once

#include <QString>

#include "sped/generator/data/validation_refusal.h"

// The refusals the checks of the staged content share.
namespace vel::sped {

inline Refusal documentRefusal(const QString& document, const QString& what, const QString& rule) {
    return validationRefusal(QStringLiteral("O DOCUMENTO FISCAL %1 %2").arg(document, what), rule);
}

inline QString referenceRule(const QString& record, const QString& field, const QString& target) {
    return QStringLiteral("REGISTRO %1, CAMPO %2: O CÓDIGO DEVE EXISTIR NO REGISTRO %3")
        .arg(record, field, target);
}

}  // namespace vel::sped
