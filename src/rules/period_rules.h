#pragma once

#include <QDate>
#include <QString>

#include "common/db/connection.h"
#include "common/refusal.h"

// The assessment periods of the fiscal books (fiscal_arqsf_aef): at most one is open (SPS 806).
// Read on the caller's "VELDRANO" connection, so that a check made inside a caller's transaction
// sees what that transaction sees.
namespace vel {

// The process steps that open and close a period; any other step dates a range in the open period.
inline constexpr qint64 kAbrirApuracao = 260;
inline constexpr qint64 kEncerrarApuracao = 261;

// Nothing when the step may go on; otherwise the one refusal to show (OK, no icon, no title).
// Opening needs no open period; closing needs the final date on or after the end of the most
// recent period; any other step needs the initial and final dates inside the open period. Without
// the period a rule needs, everything passes. A date that is no date throws std::invalid_argument
// when it has to be compared.
Check VALIDAR_PERIODO_APURACAO(db::Connection& c, qint64 action, const QDate& initialDate,
                               const QDate& finalDate);

// nAEF of the first live period in that state (806: the open one), by period number; 0 when none.
qint64 OBTER_NR_APURACAO(db::Connection& c, qint64 sps);

}  // namespace vel
