#include "documents/grids/grid_filler.h"

#include <QColor>
#include <QLabel>
#include <utility>

#include "common/db/database.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "documents/grids/order_grid.h"

namespace vel::documents::grids {

void layOut(FlexGrid& grid, const GridTable& table) {
    const std::vector<Column> columns(table.columns.begin(), table.columns.end());
    vel::layOut(grid, columns, {.shown = true});
    grid.setCol(static_cast<int>(columns.size()) - 1);
}

void fillGrid(FlexGrid& grid, const GridTable& table, GridRows&& rows) {
    layOut(grid, table);
    writeRows(grid, table, std::move(rows));
}

void writeRows(FlexGrid& grid, const GridTable& table, GridRows&& rows) {
    // With a step of two the lines stand on rows 1, 3, 5 ... and the grid ends with the last line.
    const qint64 n = static_cast<qint64>(rows.cells.size());
    const qint64 step = table.rowStep;
    grid.setRows(static_cast<int>(n == 0 ? 1 : 2 + (n - 1) * step));
    for (qint64 r = 0; r < n; ++r) {
        const std::vector<QString>& row = rows.cells[static_cast<std::size_t>(r)];
        const int at = static_cast<int>(1 + r * step);
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty()) grid.setTextMatrix(at, static_cast<int>(c), row[c]);
    }
    if (table.blue)
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) grid.setCellForeColor(r, c, QColor(0, 0, 255));
}

void CARREGAR_GRID_PAGAMENTO(FlexGrid& grid, qint64 NR_RECEITA) {
    GridRows rows;
    if (NR_RECEITA != 0) {
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        rows = loadPaymentGrid(veldrano.connection(), NR_RECEITA);
    }
    fillGrid(grid, paymentGrid(), std::move(rows));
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
