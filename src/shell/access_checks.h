#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/db/database.h"
#include "common/refusal.h"

namespace vel {

// Who may log in, and from where. Each check runs on the "VELDRANO" connection its caller opened
// and answers a value or the refusal for the screen to show; a failing statement reaches the
// caller's trap. Codes are 64-bit: a user, sector or workstation code is never cut.

// The refusal of a step whose connection to "VELDRANO" could not be opened.
Refusal noConnectionRefusal();

// The user code of the live account with that login name and password, or the refusal. Passwords
// are checked against the account's salted hash, never turned back into text. Module 12 also asks
// the account's permission for this program (P_SPED); a module code without a permission column
// (2033, the password screen) checks the name and password alone.
Outcome<qint64> VALIDAR_ACESSO(db::Connection& c, const QString& loginName, const QString& typedPassword,
                               qint64 module);

// The user's sector (employees only) and its department, as the login's workstation step needs
// them; 0 when there is none (the department is 0 when the sector is).
struct SectorAndDepartment {
    qint64 sector = 0;
    qint64 department = 0;
};

// The same check, answering with the account's row what the login needs of it later, so the row is
// read once: the user code, the date of the last password change (none when the account has none,
// which counts as the working date), and the user's sector and department.
struct AccessAccount {
    qint64 cus = 0;
    std::optional<QDate> passwordChanged;
    SectorAndDepartment place;
};
Outcome<AccessAccount> validateAccess(db::Connection& c, const QString& loginName,
                                      const QString& typedPassword, qint64 module);

// Both checks on the handle the caller was given for "VELDRANO": a connection that did not open,
// or whose server could not be reached again when its session was found lost, gives the
// connection refusal, as the login and the password screen show it.
Outcome<AccessAccount> validateAccess(const db::Handle& veldrano, const QString& loginName,
                                      const QString& typedPassword, qint64 module);
Outcome<qint64> VALIDAR_ACESSO(const db::Handle& veldrano, const QString& loginName,
                               const QString& typedPassword, qint64 module);

// The workstation rules of its use type (IDtCUVEL): 1 admits one user, 2 one department, 3 one
// sector; any other type admits everyone. A refusal with an empty message refuses without a word
// (the rule's column is empty on the workstation's row).
Check VALIDAR_ACESSO_COMPUTADOR(db::Connection& c, qint64 cus, qint64 cCUVEL, qint64 sector,
                                qint64 department);

// The login and the password screen ask for both entries before any check: the refusal for the
// first one missing.
Check credentialsTyped(const QString& user, const QString& password);

// The user's sector (employees only) and a sector's department; 0 when there is none.
qint64 OBTER_SETOR_USUARIO(db::Connection& c, qint64 cus);
qint64 OBTER_DEPARTAMENTO(db::Connection& c, qint64 sector);

// The date of the user's last password change: the working date when the account has none, none
// when there is no live account.
std::optional<QDate> OBTER_DATA_SENHA(db::Connection& c, qint64 cus, const QDate& workingDate);

// The access level NA_SHA of the user's live account; 0 when there is none.
qint64 OBTER_NIVEL_ACESSO(db::Connection& c, qint64 cus);

}  // namespace vel
