#pragma once

#include "sped/generator/data/generation_input.h"
#include "support/small_company.h"

namespace vel::test {

// The company of the identities' tests (SP, CNPJ 11.222.333/0001-81) and its accountant, for
// November 2026.
inline sped::GenerationInput identityInput() {
    sped::GenerationInput in;
    in.DT_INI = QDate(2026, 11, 1);
    in.DT_FIN = QDate(2026, 11, 30);
    in.entity.LBLCNPJ = SmallCompany::cnpj;
    in.entity.LBLUF = QStringLiteral("SP");
    in.entity.LBLIE = SmallCompany::ie;
    in.accountant.LBLCPF_CONTADOR = QStringLiteral("529.982.247-25");
    in.accountant.LBLCNPJ_CONTABILIDADE = QStringLiteral("55.666.777/0001-81");
    return in;
}

}  // namespace vel::test
