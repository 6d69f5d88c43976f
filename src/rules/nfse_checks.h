#pragma once

#include <QtGlobal>

namespace vel {

// Whether a workflow action may be applied to an own service pre-note (PR_NFSe) or to a service
// document received from another issuer (NR_LCDF), by its status. Each refusal shows its own
// message and answers false.
bool VALIDAR_PRNFSE(int action, qint64 PR_NFSe);
bool VALIDAR_NFSE_TERCEIRO(int action, qint64 NR_LCDF);

}  // namespace vel
