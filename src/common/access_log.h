#pragma once

#include <QString>

#include "common/db/connection.h"

namespace vel {

// The access rows of VELDRANO_LOG: one open row per use of the program, closed by its exits.
qint64 ABRIR_LOG(qint64 cus, qint64 cms, const QString& computer);
void FECHAR_LOG(const QString& tipoLog, qint64 cus);
// The same on a connection the caller gives (the error logger's own, when the kept one is busy).
void FECHAR_LOG(db::Connection& c, const QString& tipoLog, qint64 cus);
// The one-login rule: false (and the message shown) while the user has an open row for this
// module on this computer; true after closing every open row of the user.
bool VERIFICAR_SESSAO(const QString& tipoLog, qint64 cus, const QString& computer, qint64 cms);

}  // namespace vel
