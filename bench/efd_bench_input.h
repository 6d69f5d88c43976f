#pragma once

#include <QDate>
#include <QString>

#include "sped/generator/data/generation_input.h"

namespace vel::bench {

// The screen's choices for the benchmark period: December 2026, the benchmark company, profile A.
inline sped::GenerationInput efdBenchInput(qint64 nAEF) {
    sped::GenerationInput in;
    in.nAEF = nAEF;
    in.DT_INI = QDate(2026, 12, 1);
    in.DT_FIN = QDate(2026, 12, 31);
    in.LBLFINALIDADE = QStringLiteral("0");
    in.LBLPERFIL = QStringLiteral("A");
    in.LBLATIVIDADE = QStringLiteral("1");
    in.entity.LBLRAZAOSOCIAL = QStringLiteral("EMPRESA DO BENCHMARK LTDA");
    in.entity.LBLCNPJ = QStringLiteral("11222333000181");
    in.entity.LBLUF = QStringLiteral("SP");
    in.entity.LBLCMUN = QStringLiteral("3550308");
    // The ICMS the period owes goes into E116 under the state's setting.
    in.obligations = {{QStringLiteral("SP"), QStringLiteral("000"), QStringLiteral("046-2"), 20}};
    return in;
}

}  // namespace vel::bench
