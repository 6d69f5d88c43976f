#pragma once

#include "documents/grids/document_grids.h"

namespace vel::documents::grids {

// GRIDPEDIDO of the received and own-incoming NF-e screens (and of the correction-letter and
// received CT-e screens): 25 columns, the item key in column 24, read by the row click.
const GridTable& orderGrid();

// The rows of GRIDPEDIDO with its two counters: a row per item line (its product's first customer
// part number under "PN CLIENTE"), `items` the rows and `rows.total` their exact quantity.
struct OrderGridRows {
    GridRows rows;
    qint64 items = 0;
};

// Whether the lines marked 'X' (cancelled) are listed and counted: the CT-e and NFC-e screens list
// every line of their document, the NF-e screens none that is cancelled.
enum class CancelledLines { Hidden, Listed };

// CARREGAR_GRIDPEDIDO: the item lines of one document in item order. The caller runs nothing for
// an empty document key.
OrderGridRows loadOrderGrid(db::Connection& c, qint64 NR_FISCAL, CancelledLines cancelled);

}  // namespace vel::documents::grids
