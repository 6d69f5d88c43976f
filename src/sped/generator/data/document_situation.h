#pragma once

#include <QString>
#include <optional>

namespace vel::sped {

// A cancelled, denied or unused document (situations 02 to 05) keeps only its identity in the file:
// its direction, issuer, model, situation, series, number and key, no value and no record below it.
// Every spelling of the rule, the program's and the server's, is built here from these two.
inline constexpr qint64 kFirstIdentityOnly = 2;
inline constexpr qint64 kLastIdentityOnly = 5;

inline bool keepsIdentityOnly(std::optional<qint64> situation) {
    return situation && *situation >= kFirstIdentityOnly && *situation <= kLastIdentityOnly;
}

// The same rule as the server applies it to the situation `situation` (its number or its text, as
// "03"; Null is a live document's).
inline QString keepsIdentityOnly(const QString& situation) {
    return QStringLiteral("(COALESCE(") + situation +
           QStringLiteral(" + 0, 0) BETWEEN %1 AND %2)").arg(kFirstIdentityOnly).arg(kLastIdentityOnly);
}

// Its opposite, a document that keeps its values and records, as the server applies it to the
// situation number `situation` of the books (Null is a live document's).
inline QString keepsMoreThanIdentity(const QString& situation) {
    return QStringLiteral("COALESCE(") + situation +
           QStringLiteral(", 0) NOT BETWEEN %1 AND %2").arg(kFirstIdentityOnly).arg(kLastIdentityOnly);
}

}  // namespace vel::sped
