#pragma once

#include <QtGlobal>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "rules/validation_context.h"

namespace vel {

// Whether a shipping protocol (RMX) may take part in a process step, named by its action code:
// nothing when it may, otherwise the one refusal to show (information icon). It reads the protocol
// on the caller's "VELDRANO" connection, the day limit of the installation on "CONFVEL", and writes
// nothing.
Check VALIDAR_PROCESSO_RMX(db::Connection& c, const ValidationContext& context, qint64 action, qint64 RMX);

}  // namespace vel
