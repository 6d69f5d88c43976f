#pragma once

#include <QString>

namespace vel {

// The access rows of VELDRANO_LOG: one open row per use of the program, closed by its exits.
qint64 ABRIR_LOG(int cus, int cms, const QString& computer);
void FECHAR_LOG(const QString& tipoLog, int cus);
// The one-login rule: false (and the message shown) while the user has an open row for this
// module on this computer; true after closing every open row of the user.
bool VERIFICAR_SESSAO(const QString& tipoLog, int cus, const QString& computer, int cms);

}  // namespace vel
