#pragma once

#include <QString>

#include "common/refusal.h"

// How "&Salvar" refuses a period whose file its receiver would refuse: what the file cannot
// describe, then the published rule it would break (the layout's obligation of a field, or the
// practical guide's validation of a record), so that the user knows what to mend and why.
namespace vel::sped {

inline Refusal validationRefusal(const QString& what, const QString& rule) {
    return {QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: %1. REGRA DE VALIDAÇÃO: %2").arg(what, rule),
            QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Exclamation};
}

// How "Gerar TXT" refuses to write the file of a staging that its receiver would refuse.
inline Refusal fileRefusal(const QString& what, const QString& rule) {
    return {QStringLiteral("O ARQUIVO TXT DO SPED FISCAL NÃO FOI GERADO: %1. REGRA DE VALIDAÇÃO: %2")
                .arg(what, rule),
            QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Exclamation};
}

// A document as its user knows it: "MODELO 55, SÉRIE 1, NÚMERO 877" (no series where it has none).
inline QString documentName(const QString& model, const QString& series, const QString& number) {
    QString out = QStringLiteral("MODELO %1").arg(model);
    if (!series.isEmpty()) out += QStringLiteral(", SÉRIE ") + series;
    return out + QStringLiteral(", NÚMERO ") + number;
}

// The layout's rule for a field it marks mandatory ("O").
inline QString mandatoryRule(const QString& record, const QString& field) {
    return QStringLiteral("LEIAUTE DO REGISTRO %1, CAMPO %2 DE PREENCHIMENTO OBRIGATÓRIO (O)")
        .arg(record, field);
}

}  // namespace vel::sped
