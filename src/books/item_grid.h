#pragma once

#include <QString>
#include <array>

#include "common/db/connection.h"
#include "common/decimal.h"

namespace vel {
class FlexGrid;
}

namespace vel::books {

// How one column of the item grid shows its field. A Null field always gives an empty cell, but
// for the two GTIN columns.
enum class ItemCell {
    Text,    // the value's own text, unformatted
    Number,  // a stored number as the workstation writes it, without trailing zeros (250,5)
    Dec2,    // rounded to 2 decimals, in the statements' form (1000.50)
    Dec4,    // rounded to 4 decimals, in the statements' form (1000.5000)
    Gtin,    // as read; Null shows "SEM GTIN"
    Nothing  // the import columns: the item query reads no value for them
};

struct ItemGridColumn {
    const char* heading;  // written exactly, trailing blanks included
    int widthTwips;
    bool leftAligned;    // left and vertically centred; the others are centred both ways
    const char* source;  // the item query's column, "" for none
    ItemCell cell;
};

constexpr int kItemGridColumnCount = 136;
extern const std::array<ItemGridColumn, kItemGridColumnCount> kItemGridColumns;

// AJUSTAR_GRIDRELNOTA: the grid holds the heading row alone, with its 136 columns.
void layOutItemGrid(FlexGrid& grid);

struct ItemGridLoad {
    int count = 0;     // records listed
    Decimal quantity;  // sum of the non-Null qCom
};

// Lists, below the heading row of a grid just laid out, every item row of the document (any row state), in
// item order, in one query. The quantity counts each item's fractions too.
ItemGridLoad loadItemGrid(FlexGrid& grid, db::Connection& c, qint64 nrFiscal);

// The text of one cell by its column's rule.
QString itemCellText(ItemCell cell, const std::optional<QString>& field);

}  // namespace vel::books
