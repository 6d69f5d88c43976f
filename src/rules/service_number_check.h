#pragma once

#include <QString>

namespace vel {

// Checks a document number typed for a blocking, cancelling or informing action: an NF-e model is
// found by its NF-e number and tested by status; the NFS-e model 99 is found by its NFS-e number.
// An empty direction answers false at once. An issuer text outside the known ones throws
// std::invalid_argument (there is no table to read).
bool VERIFICAR_NFSE(const QString& issuer, int model, const QString& direction, qint64 number, int action);

}  // namespace vel
