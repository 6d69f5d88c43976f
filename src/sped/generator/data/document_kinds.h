#pragma once

#include <QString>

#include "sped/generator/data/document_situation.h"

// Which of the books' documents (FISCAL_ARQLF) the blocks that stage them take: block 0 (the
// registers their items name) and block C (the documents themselves).
namespace vel::sped {

// A live row of the period in the table of alias `alias`: one the books keep (SIT_REG "E") of the
// period bound (nAEF).
inline QString liveRow(const char* alias) {
    const QLatin1String a(alias);
    return a + QStringLiteral(".SIT_REG = 'E' AND ") + a + QStringLiteral(".nAEF = ?");
}
// The documents' own, A.
inline const QString kLive = liveRow("A");

// The models (IDmDF) of the documents whose items the file lists (C170): 1, 3, 4 and 55. They get
// the complements C110 to C120, and their items name block 0's natures (0400) and units'
// conversions (0220); an NFC-e (65) lists no item.
inline const QString kModelsWithItems = QStringLiteral("(1, 3, 4, 55)");
// Of those, the models whose documents give their places of collection and delivery (C115): all but
// the NF-e.
inline const QString kModelsWithPlaces = QStringLiteral("(1, 3, 4)");
// The models of the own entry documents (TLDF 0, IDF_EM 0) that give their imports (C120) and
// whose items give their complements C177 and C178: 1 and 55.
inline const QString kOwnEntryModels = QStringLiteral("(1, 55)");

}  // namespace vel::sped
