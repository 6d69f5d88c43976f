#pragma once

#include <QString>

namespace vel {

// The one reversible transformation between a configuration file's database password and its
// stored form: applied to either form it answers the other. Blanks around the argument are dropped
// first. It hides the password from a casual look only; the file's owner-only permissions protect it.
QString CODIFICAR_SENHA(const QString& text);

// Login passwords are never turned back into text: they are kept as salted Argon2id hashes and
// checked by verification.
QString hashLoginPassword(const QString& clear);
bool verifyLoginPassword(const QString& clear, const QString& stored);

}  // namespace vel
