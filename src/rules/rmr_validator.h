#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "rules/validation_context.h"

namespace vel {

// A refusal of the goods-receipt check, and whether it also stops the calling procedure: the
// not-found refusal and the refusals addressed to the user (exclamation icon) do, as FLAG_VER "VER"
// told the caller; the caller sets the flag where its procedure reads it.
struct RmrRefusal {
    Refusal refusal;
    bool stopsCaller = false;
    bool operator==(const RmrRefusal&) const = default;
};

// Whether a goods-receipt protocol (RMR) and its fiscal entry document may take part in a process
// step, named by its code as text (compared exactly: "107", never " 107"): nothing when it may,
// otherwise the one refusal to show. It reads the protocol on the caller's "VELDRANO" connection,
// the day limit of the installation on "CONFVEL", and writes nothing.
std::optional<RmrRefusal> VALIDAR_PROCESSO_RMR(db::Connection& c, const ValidationContext& context,
                                               const QString& action, qint64 RMR);

}  // namespace vel
