#pragma once

#include <QString>

namespace vel {

// The rules a new login name and password must pass (process step 2033, the password screen):
// true when accepted, else false after one message. The current password is recognised by
// verification against the account's hash, never by turning the hash back.
bool VALIDAR_NOVA_SENHA(int process, const QString& newPassword, const QString& newLoginName, int cus,
                        int accessLevel);

}  // namespace vel
