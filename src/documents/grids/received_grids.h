#pragma once

#include "documents/grids/document_grids.h"

namespace vel::documents::grids {

// GRIDPAGAMENTO of the received and own-incoming NF-e: the payable duplicates of an expense.
const GridTable& payableGrid();

// At most this many duplicates are listed; more leaves `more` set and the message shown.
constexpr int PAYABLE_LIMIT = 2000;
inline constexpr const char* PAYABLE_LIMIT_MESSAGE =
    "LIMITE DE PESQUISA POR USUARIO 2000 ITEMS ,EXISTEM MAIS ITEMS PENDENTES ,UTILIZE OUTRAS FORMAS DE "
    "CONSULTA PARA ESTES ITEM";

struct PayableRows {
    GridRows rows;
    bool more = false;  // a further duplicate exists past the limit
};

// CARREGAR_GRIDPAGAMENTO: the duplicates of a live expense in duplicate order, the party's name
// taken from the party table of the expense's type (the fixed list of types only), first
// `PAYABLE_LIMIT` rows.
PayableRows loadPayableGrid(db::Connection& c, qint64 NR_DESPESA);

// AJUSTAR_GRID_ITENS_TERCEIRO: the 14 columns of the receipt-protocol items; column 3 is headed
// "IDPROD" for protocol type 12 and "OS" otherwise.
const GridTable& receiptItemGrid(qint64 IDtRMR);

// CARREGAR_GRIDRELRMR: the live items of a goods-receipt protocol by service order (types 8 and 12:
// by their stock-sale line), one row per customer part number of the product.
GridRows loadReceiptItemGrid(db::Connection& c, qint64 IDtRMR, qint64 RMR);

// GRIDOCF: the purchase orders behind the goods receipt's ordered items, one row per item and
// supplier-order link, in order-number order.
const GridTable& orderFinanceGrid();
GridRows loadOrderFinanceGrid(db::Connection& c, qint64 RMR);

// GRIDRELPCFOR: the supplier orders linked to the receipt's purchase orders.
const GridTable& supplierOrderGrid();
GridRows loadSupplierOrderGrid(db::Connection& c, qint64 RMR);

// GRIDRMERC: the live ordered items of the goods receipt with their product.
const GridTable& receiptOrderGrid();
GridRows loadReceiptOrderGrid(db::Connection& c, qint64 RMR);

// The acquisition receipt items' layout (receipt types 7 and 8): eight headings, no row.
const GridTable& acquisitionGrid();

}  // namespace vel::documents::grids
