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

// CARREGAR_GRIDPEDIDO: every item line of one document in item order, whatever its state (a line
// marked 'X' too), each listed and counted. The caller runs nothing for an empty document key.
OrderGridRows loadOrderGrid(db::Connection& c, qint64 NR_FISCAL);

}  // namespace vel::documents::grids
