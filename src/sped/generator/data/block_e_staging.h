#pragma once

#include "common/db/connection.h"
#include "sped/generator/data/generation_input.h"

// The block E staging steps of "&Salvar", in the shape and with the transactions of the block 0
// steps (block0_staging.h).
namespace vel::sped {

// The key of the run's E100 row, which its E110 rows carry as their parent's key.
constexpr qint64 kAssessmentPeriodKey = 1;

// One E100 row: the period's dates as dd/mm/yyyy (Null when no period is chosen).
void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// One E110 row per live row of fiscal_arqlf_sped_e110 of the period, in the order of its key: the
// seven amounts the source keeps (Null stays Null), 0 in the seven the source does not keep.
void GRAVAR_SPED_FISCAL_BLOCOE_E110(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The block E step: E100, then E110.
void GERAR_BLOCOE(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);

}  // namespace vel::sped
