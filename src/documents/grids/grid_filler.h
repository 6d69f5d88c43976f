#pragma once

#include "documents/grids/document_grids.h"

namespace vel {
class FlexGrid;
}

namespace vel::documents::grids {

// Lays a grid out by its column table (headings in row 0, widths, alignments; column 0 keeps its
// own alignment where the table says so) and writes the rows after the headings.
void layOut(FlexGrid& grid, const GridTable& table);
void fillGrid(FlexGrid& grid, const GridTable& table, GridRows&& rows);
// The rows alone, on a grid already laid out by the table (a screen lays out under its own trap).
void writeRows(FlexGrid& grid, const GridTable& table, GridRows&& rows);

// The shared payment grid of a receivable: lays the four columns out and, for a receivable other
// than 0, fills one row per live instalment. It traps nothing: a failure reaches the caller's trap.
void CARREGAR_GRID_PAGAMENTO(FlexGrid& grid, qint64 NR_RECEITA);

}  // namespace vel::documents::grids

class QLabel;

namespace vel::documents::grids {

struct OrderGridRows;

// CARREGAR_GRIDPEDIDO's screen side: lays GRIDPEDIDO out, writes its rows and, when there is at
// least one, the counters "TOTAL DE ITEMS" and "QTDE ITEMS" (plain number text); without rows the
// counters keep their text.
void showOrderGrid(FlexGrid& grid, OrderGridRows&& rows, QLabel& LBLITEM, QLabel& LBLQTDEITEM);

}  // namespace vel::documents::grids
