#pragma once

#include <optional>

#include "common/db/connection.h"
#include "documents/nfe_header_data.h"

namespace vel::documents {

// The record of an own NFS-e in one statement: the live pre-note `PR_NFSe` with its NFS-e, RPS,
// service nature, billing, first fiscal billing, receivable with its payment, currency and terms,
// customer, issuing user and status. None when no live pre-note has that number.
std::optional<NfeHeader> readOwnNfseHeader(db::Connection& c, qint64 PR_NFSe);

// The record of a received NFS-e in one statement: the live launch `NR_LCDF` with its RPS, service
// nature, the expense of its expense entry with payment, currency, terms, account and supplier, its
// first purchase order, the entering user and status. None when no live launch has that number.
std::optional<NfeHeader> readReceivedNfseHeader(db::Connection& c, qint64 NR_LCDF);

}  // namespace vel::documents
