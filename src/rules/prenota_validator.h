#pragma once

#include <QtGlobal>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "rules/validation_context.h"

namespace vel {

// Whether a workflow action (a process step) may be applied to a pre-invoice, the fiscal document
// NR_FISCAL of the given direction and model, expected from the issuer `IDF_EM` (0 own, 1 others):
// nothing when it may, otherwise the refusal to show. It reads the document on the caller's
// "VELDRANO" connection, the day limit of the installation on "CONFVEL", and writes nothing.
Check VALIDAR_PRENOTA(db::Connection& c, const ValidationContext& context, qint64 action, qint64 nrFiscal,
                      qint64 IDF_EM, qint64 tpNF, qint64 IDmDF);

}  // namespace vel
