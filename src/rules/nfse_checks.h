#pragma once

#include <QtGlobal>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// Whether a workflow action may be applied to an own service pre-note (PR_NFSe) or to a service
// document received from another issuer (NR_LCDF), by its status: nothing when it may, otherwise
// the refusal to show. Read on the caller's "VELDRANO" connection.
Check VALIDAR_PRNFSE(db::Connection& c, qint64 action, qint64 PR_NFSe);
Check VALIDAR_NFSE_TERCEIRO(db::Connection& c, qint64 action, qint64 NR_LCDF);

}  // namespace vel
