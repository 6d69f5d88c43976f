#include "common/ui/grid_columns.h"

#include <QString>
#include <algorithm>

#include "common/ui/flex_grid.h"

namespace vel {

void layOut(FlexGrid& grid, std::span<const Column> columns, const GridShape& shape) {
    const int count = static_cast<int>(columns.size());
    if (shape.shown) grid.setVisible(true);
    grid.clear();
    grid.setCols(count);
    grid.setRows(1);
    grid.setFixedRows(1);
    if (!shape.fixedColumn) grid.setFixedCols(0);
    if (shape.currentFirst) {
        grid.setRow(0);
        grid.setCol(0);
    }
    const int headed = shape.headed < 0 ? count : std::min(shape.headed, count);
    for (int c = 0; c < headed; ++c) {
        const Column& col = columns[static_cast<std::size_t>(c)];
        grid.setTextMatrix(0, c, QString::fromUtf8(col.heading));
        grid.setColWidth(c, col.widthTwips);
        if (col.align != kKeep) grid.setColAlignment(c, col.align);
    }
}

}  // namespace vel
