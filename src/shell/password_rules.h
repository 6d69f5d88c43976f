#pragma once

#include <QString>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// The rules a new login name and password must pass (process step 2033, the password screen):
// nothing when accepted, else the refusal to show. The current password is recognised by
// verification against the account's hash, never by turning the hash back.
Check VALIDAR_NOVA_SENHA(db::Connection& c, qint64 process, const QString& newPassword,
                         const QString& newLoginName, qint64 cus, qint64 accessLevel);

}  // namespace vel
