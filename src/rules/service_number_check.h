#pragma once

#include <QString>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// Checks a document number typed for a blocking, cancelling or informing action: an NF-e model is
// found by its NF-e number and tested by status; the NFS-e model 99 is found by its NFS-e number.
// True when the number may take the action; false at once, with nothing to show, for an empty
// direction; otherwise the refusal to show. Read on the caller's "VELDRANO" connection. An issuer
// text outside the known ones throws std::invalid_argument (there is no table to read).
Outcome<bool> VERIFICAR_NFSE(db::Connection& c, const QString& issuer, qint64 model, const QString& direction,
                             qint64 number, qint64 action);

}  // namespace vel
