#pragma once

#include <initializer_list>
#include <vector>

#include "documents/grids/document_grids.h"

// What the grid tables are written with: short names for the two common alignments and the column
// runs that more than one grid shows. Only the files that define grid tables include it.
namespace vel::documents::grids::parts {

inline constexpr Align L = Align::Left;
inline constexpr Align C = Align::Centre;

// The texts shown when a grid's statement finds no row.
inline constexpr const char* NO_ITEMS_TO_RELEASE = "NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL";
inline constexpr const char* NO_RECORD_FOUND = "NÃO FOI LOCALIZADO NENHUM REGISTRO COM OS DADOS INFORMADOS !";

// A product's customer part number as one cell: its first by key. Joined, the part numbers would
// repeat the line that names the product once per number, and every count, total and printout
// built on the rows with it.
#define VEL_FIRST_PN_CLIENTE(product)                                                    \
    "(SELECT PN1.PN_CLIENTE FROM sis_produto_pncliente PN1 WHERE PN1.CODPROD = " product \
    " ORDER BY PN1.cPNCLIENTE LIMIT 1)"

// The columns of several runs, one after the other.
inline std::vector<Column> join(std::initializer_list<std::vector<Column>> runs) {
    std::vector<Column> out;
    for (const std::vector<Column>& run : runs) out.insert(out.end(), run.begin(), run.end());
    return out;
}

// The nineteen item-line columns from "QTDE" to "Origem" (quantities and units, NCM, amounts, the
// additional text, product code, classification and origin), by the item line's own field names.
const std::vector<Column>& itemLineColumns();

// The ten instalment columns from "VENCIMENTO" to "cAut" (due date, amount, collection, card
// payment), by the receivable instalment's and its card payment's field names. The amount shows
// grouped as the other amounts do, "0,00" when Null, never in the statement's point form.
const std::vector<Column>& instalmentColumns();

}  // namespace vel::documents::grids::parts
