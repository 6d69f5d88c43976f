#pragma once

#include <QStringList>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"
#include "sped/generator/data/generation_input.h"

// The block E staging steps of "&Salvar", in the shape and with the transactions of the block 0
// steps (block0_staging.h).
namespace vel::sped {

// The key of the run's E100 row, which its E110 rows carry as their parent's key.
constexpr qint64 kAssessmentPeriodKey = 1;
// The obligation E116 lists for what E110 finds due: the ICMS of the own operations.
inline const QString kOwnOperationsObligation = QStringLiteral("000");

// One E100 row: the period's dates as dd/mm/yyyy (Null when no period is chosen).
void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The period's E110 (one, also for a period without documents) and, when ICMS is due, its E116.
// Runs after block C and the content check, by the published rules of each amount, on the amounts
// as the file writes them (two places):
// - VL_TOT_DEBITOS and VL_TOT_CREDITOS: the ICMS of every analytic record the file carries (C190,
//   C320, C390, C490, C850, C890, D190, D410, D590, and the segment's D300, D390, D690, D696) by its
//   CFOP's direction, CFOP 1605 a debit and 5605 a credit, the records of a cancelled, denied,
//   unused or extemporaneous document (COD_SIT 01 to 05 and 07) left out;
// - VL_AJ_DEBITOS and VL_AJ_CREDITOS: the ICMS of the C197 and D197 adjustments whose code has 3 to
//   5 (debits) or 0 to 2 (credits) as its third character;
// - the E111 totals by the kind their code names; VL_SLD_CREDOR_ANT the credit the previous
//   period's file carried forward (previousAssessment()), 0 when the program wrote none, which
//   `notes` then says; the derived amounts by their formulas.
// The books' assessment row of the period (fiscal_arqlf_sped_e110), where there is one, must agree:
// an amount that differs stages nothing and answers the refusal that names it, both amounts and the
// rule. E116: COD_OR "000", VL_OR the ICMS due, the revenue code and due day of the installation's
// setting for the company's state (GenerationInput::obligations), MES_REF the period's month; ICMS
// due without that setting is refused, naming it.
Check GRAVAR_SPED_FISCAL_BLOCOE_E110(Run& run, db::Connection& veldrano, db::Connection& sped,
                                     const GenerationInput& in, QStringList* notes = nullptr);
namespace detail {
// Tests only: the fewest C190 keys of a range that E110 sums on a session of its own (0: the run's
// own).
void setLeastAnalyticRangeForTest(qint64 rows);
}  // namespace detail

// The block E step: E100, then E110.
Check GERAR_BLOCOE(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                   QStringList* notes = nullptr);

// Keeps the staged E110 as the period's assessment last written into a file (fiscal_sped_e110), for
// the next period's VL_SLD_CREDOR_ANT. Called once "Gerar TXT" has written the file.
void recordWrittenAssessment(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                             const QString& timeOfIssue);

}  // namespace vel::sped
