#pragma once

#include "common/db/connection.h"
#include "documents/grids/document_grids.h"

namespace vel::documents {

// The grids this family shows that the NF-e family defines: the order-item grid of the received and
// own-incoming NF-e screens and the commerce material-release grid of the own outgoing NF-e. The
// family uses them through these four calls only.
const grids::GridTable& orderItemGridHook();
// The document's item rows; `total` is the exact sum of their quantities.
grids::GridRows loadOrderItemsHook(db::Connection& c, qint64 NR_FISCAL);
const grids::GridTable& commerceReleaseGridHook();
grids::GridRows loadCommerceReleaseHook(db::Connection& c, qint64 RMX);

}  // namespace vel::documents
