#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"

// The parties of a type as the party pickers offer and read them, on the caller's connection with
// every value bound.
namespace vel {

// The live parties of a type, as a party name list offers them: the code and the shown name,
// ordered by name; branches of clients, suppliers and warehouses left out, companies by trade name.
struct PartyEntry {
    qint64 CRS = 0;
    QString name;
};
std::vector<PartyEntry> partiesOfType(db::Connection& c, qint64 IDtRS);

// One party of a type by its code: its type, kind (IDcRS), head office (CMZ) and name.
struct Party {
    qint64 CRS = 0;
    qint64 IDtRS = 0;
    qint64 IDcRS = 0;
    std::optional<qint64> CMZ;
    QString RAZAO_SOCIAL;
};
std::optional<Party> partyOfType(db::Connection& c, qint64 IDtRS, qint64 CRS);

}  // namespace vel
