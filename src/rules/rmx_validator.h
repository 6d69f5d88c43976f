#pragma once

#include <QtGlobal>

namespace vel {

// Whether a shipping protocol (RMX) may take part in a process step, named by its action code.
// Each refusal shows one message (information icon) and answers false. It writes nothing.
bool VALIDAR_PROCESSO_RMX(int action, qint64 RMX);

}  // namespace vel
