#pragma once

#include "common/db/connection.h"
#include "common/refusal.h"
#include "sped/generator/data/generation_input.h"

// The block E staging steps of "&Salvar", in the shape and with the transactions of the block 0
// steps (block0_staging.h).
namespace vel::sped {

// The key of the run's E100 row, which its E110 rows carry as their parent's key.
constexpr qint64 kAssessmentPeriodKey = 1;
// The revenue code of the obligation E116 lists: the ICMS of commerce.
inline const QString kRevenueCode = QStringLiteral("046-2");

// One E100 row: the period's dates as dd/mm/yyyy (Null when no period is chosen).
void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The period's E110 (one, also for a period without documents) and, when ICMS is due, its E116.
// Runs after block C: VL_TOT_DEBITOS and VL_TOT_CREDITOS are the ICMS of the staged analytic
// records of the regular documents (exits and entries by their CFOP), the adjustment totals those
// of the staged adjustment records, and the derived amounts follow the published formulas
// (VL_SLD_APURADO, VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR). The books' assessment row of the
// period (fiscal_arqlf_sped_e110), where there is one, must agree: an amount that differs from
// what the file's records add up to stages nothing and answers the refusal that names it.
// E116: COD_OR "000", VL_OR the ICMS due, DT_VCTO the last day of the month after the period,
// COD_REC kRevenueCode, MES_REF the period's month.
Check GRAVAR_SPED_FISCAL_BLOCOE_E110(db::Connection& veldrano, db::Connection& sped,
                                     const GenerationInput& in);
// The block E step: E100, then E110.
Check GERAR_BLOCOE(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);

}  // namespace vel::sped
