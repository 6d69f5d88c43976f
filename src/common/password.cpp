#include "common/password.h"

#include <sodium.h>

#include <stdexcept>

namespace vel {

QString CODIFICAR_SENHA(const QString& text) {
    // Rotating the 94 printable ASCII characters by half their range is its own inverse, so the one
    // routine serves both directions, as the configuration files expect.
    QString s = text.trimmed();
    for (QChar& c : s) {
        ushort u = c.unicode();
        if (u >= 33 && u <= 126) c = QChar(static_cast<ushort>(33 + ((u - 33 + 47) % 94)));
    }
    return s;
}

namespace {
void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hashLoginPassword(const QString& clear) {
    initSodium();
    QByteArray pw = clear.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    return QString::fromLatin1(out);
}

bool verifyLoginPassword(const QString& clear, const QString& stored) {
    initSodium();
    QByteArray s = stored.toLatin1();
    if (!s.startsWith("$argon2")) return false;
    QByteArray pw = clear.trimmed().toUtf8();
    bool ok = crypto_pwhash_str_verify(s.constData(), pw.constData(),
                                       static_cast<unsigned long long>(pw.size())) == 0;
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    return ok;
}

}  // namespace vel
