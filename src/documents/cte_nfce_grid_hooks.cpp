#include "documents/cte_nfce_grid_hooks.h"

namespace vel::documents {

// Not wired yet: until the NF-e family's grids are in place these show no column and no row.
const grids::GridTable& orderItemGridHook() {
    static const grids::GridTable g{"GRIDPEDIDO", {}, ""};
    return g;
}

grids::GridRows loadOrderItemsHook(db::Connection&, qint64) {
    return {};
}

const grids::GridTable& commerceReleaseGridHook() {
    static const grids::GridTable g{"GRIDRELDADOS", {}, "", "NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"};
    return g;
}

grids::GridRows loadCommerceReleaseHook(db::Connection&, qint64) {
    return {};
}

}  // namespace vel::documents
