#pragma once

#include <optional>

#include "documents/nfe_header_data.h"

namespace vel::documents {

// The header of a live NF-e issued by others, by its model and its fiscal number, in one statement
// and one row; none when the keys name no live document. `NR_DF`, when it names one of the received
// NF-e rows of that fiscal number, picks that row; otherwise the first stored is shown.
std::optional<NfeHeader> readReceivedNfeHeader(db::Connection& c, qint64 IDmDF, qint64 NR_FISCAL,
                                               std::optional<qint64> NR_DF = std::nullopt);

// The header of a live own incoming NF-e, by the fiscal number the search resolved (its NF-e
// number alone may name documents of other series), in one statement and one row.
std::optional<NfeHeader> readOwnIncomingNfeHeader(db::Connection& c, qint64 NR_FISCAL);

// The company of the installation (SIS_RS_EMPRESA) by its code; none when the code names no row.
std::optional<PartyRow> readCompany(db::Connection& c, qint64 CRS);

}  // namespace vel::documents
