#pragma once

#include <QtGlobal>

namespace vel {

// Whether a workflow action (a process step) may be applied to a pre-invoice, the fiscal document
// NR_FISCAL of the given direction and model, expected from the issuer `IDF_EM` (0 own, 1 others).
// Each refusal shows its own message; the answer is then false. It writes nothing.
bool VALIDAR_PRENOTA(int action, qint64 nrFiscal, int IDF_EM, int tpNF, int IDmDF);

}  // namespace vel
