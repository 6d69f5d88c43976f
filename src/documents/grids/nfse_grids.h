#pragma once

#include "documents/grids/document_grids.h"

namespace vel::documents::grids {

// The fiscal billings of an NFS-e's billing, numbered from 1 in column 0.
const GridTable& billingGrid();

// CARREGAR_GRIDFAT: one row per live relation row of the billing `nFat` and per shipping link and
// shipping control of its document.
GridRows loadBillingGrid(db::Connection& c, qint64 nFat);

// The items billed under an NFS-e's billing, with their labour lines and return lines.
const GridTable& billedItemGrid();

// CARREGAR_GRIDARQRELFAT: one row per live billing item of each fiscal billing that the live
// relation rows of the billing `nFat` name, and per labour line, return line, shipping control and
// shipping link it reaches.
GridRows loadBilledItemGrid(db::Connection& c, qint64 nFat);

// The instalments of a receivable, numbered "001", "002" ... in column 0.
const GridTable& receivableInstalmentGrid();

// CARREGAR_GRIDFATURA_NFe: the live instalments of the receivable in instalment order, one row per
// card payment where an instalment has several (the card columns show each).
GridRows loadReceivableInstalmentGrid(db::Connection& c, qint64 NR_RECEITA);

// The payments of an expense's instalments, in the shared payment grid's four columns.
const GridTable& expensePaymentGrid();

// CARREGAR_GRIDINFOPag_DESPESA: the live instalments of the expense in duplicate order, one row
// each.
GridRows loadExpensePaymentGrid(db::Connection& c, qint64 NR_DESPESA);

}  // namespace vel::documents::grids
