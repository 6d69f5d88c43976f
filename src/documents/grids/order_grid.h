#pragma once

#include "documents/grids/document_grids.h"

namespace vel::documents::grids {

// GRIDPEDIDO of the received and own-incoming NF-e screens (and of the correction-letter and
// received CT-e screens): 25 columns, the item key in column 24, read by the row click.
const GridTable& orderGrid();

// The rows of GRIDPEDIDO with its two counters. A product with several customer part numbers keeps
// a row per part number (the row shows the number), but the item line counts once in `items` and
// its quantity enters `rows.total` once, exactly.
struct OrderGridRows {
    GridRows rows;
    qint64 items = 0;
};

// CARREGAR_GRIDPEDIDO: the item lines of one document, whatever their row state, in item order.
// The caller runs nothing for an empty document key.
OrderGridRows loadOrderGrid(db::Connection& c, qint64 NR_FISCAL);

}  // namespace vel::documents::grids
