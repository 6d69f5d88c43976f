#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QString>
#include <QTableView>
#include <vector>

#include "common/db/record_set.h"

namespace vel {

class FlexGridModel;

// The grid of every screen, with the cell API the screens are written against: a number of rows
// and columns, fixed (header) rows and columns shown as part of the grid so that cell addresses
// are the same on screen and in code, cell texts by row and column, column widths in twips
// (0 hides the column; a shown column widens to its longest text), per-cell colours and the current cell.
// Cells live in one contiguous block, so large result sets load quickly; repaints are coalesced until the
// event loop runs.
class FlexGrid : public QTableView {
    Q_OBJECT
  public:
    enum class SelectionMode { Free, ByRow, ByColumn };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int rows() const;
    void setRows(int rows);  // keeps the texts of the rows that stay
    int cols() const;
    void setCols(int cols);  // keeps the texts of the columns that stay
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Width in twips; a column that was never sized answers the default width.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // The current cell. Setting it does not scroll, as with the classic grid.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    QString text() const { return textMatrix(row(), col()); }
    void setText(const QString& t) { setTextMatrix(row(), col(), t); }

    // Colours of one cell; an invalid colour restores the grid's own.
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    // The same for the current cell.
    void setCellBackColor(const QColor& color) { setCellBackColor(row(), col(), color); }
    void setCellForeColor(const QColor& color) { setCellForeColor(row(), col(), color); }

    // The colour of the grid's area outside its cells; the data cells keep the grid's own colour.
    QColor backColorBkg() const;
    void setBackColorBkg(const QColor& color);

    // Empties every cell (fixed ones too) and forgets cell colours; rows and columns stay.
    void clear();
    // Makes the rows after the fixed ones the rows of a result, its columns in their order (the
    // grid keeps its columns: a result's columns beyond them are dropped, missing ones stay empty;
    // Null shows as the empty text). The result's cells move into the grid, so its texts are held
    // once, and `rs` is left empty.
    void loadRows(db::RecordSet&& rs);
    // Adds a row whose cells are the tab-separated parts of `item`, at `index` or at the end.
    void addItem(const QString& item, int index = -1);
    // Removes one row.
    void removeItem(int index);

    void setSelectionMode(SelectionMode mode);

  signals:
    // The cell clicked; unless it is a heading, it is already the current cell when these arrive.
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void rowColChanged(int row, int col);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void checkCell(int row, int col) const;
    void applyColumnWidth(int col);
    void scheduleFit();
    void fitColumns();
    FlexGridModel* model_;
    std::vector<int> widths_;  // twips, -1 = default
    int currentRow_ = 0;
    int currentCol_ = 0;
    bool fitPending_ = false;
    bool fitting_ = false;  // the grid itself resizes a column: no user's width to keep
    // Where the last press fell, on the screen, and the cell under it then.
    QPersistentModelIndex pressed_;
    QPointF pressedAt_;
};

// Writes a grid's heading row from a table of columns, as every screen lays its grids out: each
// column's `heading` and `widthTwips`, and the alignment `alignOf(column, index)` answers. The grid
// must already have the columns.
template <class Column, class AlignOf>
void writeHeadings(FlexGrid& grid, const Column* columns, int count, AlignOf alignOf) {
    for (int c = 0; c < count; ++c) {
        grid.setTextMatrix(0, c, QString::fromUtf8(columns[c].heading));
        grid.setColWidth(c, columns[c].widthTwips);
        grid.setColAlignment(c, alignOf(columns[c], c));
    }
}

}  // namespace vel
