#pragma once

#include <QString>

namespace vel {

// Whether a goods-receipt protocol (RMR) and its fiscal entry document may take part in a process
// step, named by its code as text (compared exactly: "107", never " 107"). Each refusal shows one
// message and answers false; the not-found refusal and the user-kind refusals also set FLAG_VER to
// "VER". It writes nothing.
bool VALIDAR_PROCESSO_RMR(const QString& action, qint64 RMR);

}  // namespace vel
