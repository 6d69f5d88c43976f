#pragma once

#include <QString>
#include <optional>

namespace vel::sped {

// A cancelled, denied or unused document (situations 02 to 05) keeps only its identity in the file:
// its direction, issuer, model, situation, series, number and key, no value and no record below it.
inline bool keepsIdentityOnly(std::optional<qint64> situation) {
    return situation && *situation >= 2 && *situation <= 5;
}

// The same rule as the server applies it to the situation `situation` (its number or its text, as
// "03"; Null is a live document's).
inline QString keepsIdentityOnly(const QString& situation) {
    return QStringLiteral("(COALESCE(") + situation + QStringLiteral(" + 0, 0) BETWEEN 2 AND 5)");
}

}  // namespace vel::sped
