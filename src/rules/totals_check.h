#pragma once

#include <QtGlobal>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// Holds the header totals of a document (FISCAL_ARQLF) against the sums of its live items
// (fiscal_arqlf_relnota), eighteen pairs in a fixed order, as exact amounts at four places, read on
// the caller's "VELDRANO" connection. Nothing when all agree; otherwise the numbered refusal of the
// first pair that differs. The action code (the caller's step) takes no part.
Check VALIDAR_TOTAIS_NOTA(db::Connection& c, qint64 action, qint64 nrFiscal);

}  // namespace vel
