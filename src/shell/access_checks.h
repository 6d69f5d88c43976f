#pragma once

#include <QString>

namespace vel {

// Who may log in, and from where. Each routine opens "VELDRANO" itself, shows its own refusal and
// answers; a failing statement reaches the caller's trap.

// The user code of the live account with that login name and password, 0 when refused (message
// shown). Passwords are checked against the account's salted hash, never turned back into text.
// Module 12 also asks the account's permission for this program (P_SPED); a module code without a
// permission column (2033, the password screen) checks the name and password alone.
int VALIDAR_ACESSO(const QString& loginName, const QString& typedPassword, int module);

// The workstation rules of its use type (IDtCUVEL): 1 admits one user, 2 one department, 3 one
// sector; any other type admits everyone. False when refused (message shown where there is one).
bool VALIDAR_ACESSO_COMPUTADOR(int cus, int cCUVEL, int sector, int department);

// The login and the password screen ask for both entries before any check: false (and the
// message for the first one missing) when the user or the password is empty.
bool credentialsTyped(const QString& user, const QString& password);

// The user's sector (employees only) and a sector's department; 0 when there is none.
int OBTER_SETOR_USUARIO(int cus);
int OBTER_DEPARTAMENTO(int sector);

// The date of the user's last password change as dd/mm/yyyy: the working date DATA_SISTEMA when
// the account has none, the empty text when there is no live account or no connection.
QString OBTER_DATA_SENHA(int cus);

// The access level NA_SHA of the user's live account; 0 when there is none.
int OBTER_NIVEL_ACESSO(int cus);

}  // namespace vel
