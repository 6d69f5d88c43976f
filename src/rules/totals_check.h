#pragma once

#include <QtGlobal>

namespace vel {

// Holds the header totals of a document (FISCAL_ARQLF) against the sums of its live items
// (fiscal_arqlf_relnota), eighteen pairs in a fixed order, as exact amounts at four places. True
// when all agree; otherwise the numbered message of the first pair that differs, then false. The
// action code (the caller's step) takes no part.
bool VALIDAR_TOTAIS_NOTA(int action, qint64 nrFiscal);

}  // namespace vel
