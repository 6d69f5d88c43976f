#include "documents/grids/grid_filler.h"

#include <QColor>
#include <QLabel>

#include "common/ui/flex_grid.h"
#include "documents/grids/order_grid.h"

namespace vel::documents::grids {

void layOut(FlexGrid& grid, const GridTable& table) {
    grid.clear();
    grid.setVisible(true);
    grid.setCols(static_cast<int>(table.columns.size()));
    grid.setRows(1);
    grid.setRow(0);
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
        const Column& col = table.columns[static_cast<std::size_t>(c)];
        grid.setTextMatrix(0, c, QString::fromUtf8(col.heading));
        grid.setColWidth(c, col.twips);
        if (col.align == Align::Left)
            grid.setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        else if (col.align == Align::Centre)
            grid.setColAlignment(c, Qt::AlignCenter);
    }
    grid.setCol(static_cast<int>(table.columns.size()) - 1);
}

void fillGrid(FlexGrid& grid, const GridTable& table, GridRows&& rows) {
    layOut(grid, table);
    grid.setRows(1 + static_cast<int>(rows.cells.size()));
    for (std::size_t r = 0; r < rows.cells.size(); ++r) {
        const std::vector<QString>& row = rows.cells[r];
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty()) grid.setTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c), row[c]);
    }
    if (table.blue)
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) grid.setCellForeColor(r, c, QColor(0, 0, 255));
}

void showOrderGrid(FlexGrid& grid, OrderGridRows&& rows, QLabel& LBLITEM, QLabel& LBLQTDEITEM) {
    const bool any = !rows.rows.cells.empty();
    const QString total = rows.rows.total.toBrazilianPlain();
    fillGrid(grid, orderGrid(), std::move(rows.rows));
    if (!any) return;
    LBLQTDEITEM.setText(total);
    LBLITEM.setText(QString::number(rows.items));
}

}  // namespace vel::documents::grids
