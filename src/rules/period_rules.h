#pragma once

#include <QDate>
#include <QString>

// The assessment periods of the fiscal books (fiscal_arqsf_aef): at most one is open (SPS 806).
namespace vel {

// The process steps that open and close a period; any other step dates a range in the open period.
inline constexpr int kAbrirApuracao = 260;
inline constexpr int kEncerrarApuracao = 261;

// True when the step may go on; false after one message (OK, no icon, no title). Opening needs no
// open period; closing needs the final date on or after the end of the most recent period; any
// other step needs the initial date (as typed, dd/mm/yyyy) and the final date inside the open
// period. Without the period a rule needs, everything passes. A typed initial date that is no
// date throws std::invalid_argument when it has to be compared.
bool VALIDAR_PERIODO_APURACAO(int action, const QString& initialDate, const QDate& finalDate);

// nAEF of the first live period in that state (806: the open one), by period number; 0 when none.
qint64 OBTER_NR_APURACAO(int sps);

}  // namespace vel
