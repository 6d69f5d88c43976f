#include "common/ui/flex_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPalette>
#include <QTimer>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "common/screen_state.h"

namespace vel {

namespace {
constexpr int kDefaultColWidthTwips = 960;  // the classic grid's default, 64 pixels
constexpr int kRowHeightPx = 20;

quint64 cellKey(int row, int col) {
    return (quint64(quint32(row)) << 32) | quint32(col);
}
}  // namespace

// The cells of one grid in one row-major block of texts. Colours are sparse, since screens colour
// few cells. Text changes made through the grid are announced to the view once per turn of the
// event loop, not once per cell, so a loader writing two million cells pays for one repaint.
class FlexGridModel : public QAbstractTableModel {
  public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row(), c = index.column();
        switch (role) {
            case Qt::DisplayRole:
                return cell(r, c);
            case Qt::TextAlignmentRole: {
                Qt::Alignment a = c < int(align_.size()) ? align_[c] : Qt::Alignment();
                if (!a) a = Qt::AlignLeft | Qt::AlignVCenter;
                return int(a);
            }
            case Qt::BackgroundRole: {
                auto it = colors_.find(cellKey(r, c));
                if (it != colors_.end() && it->second.back.isValid()) return it->second.back;
                if (isFixed(r, c)) return fixedBack_;
                return {};
            }
            case Qt::ForegroundRole: {
                auto it = colors_.find(cellKey(r, c));
                if (it != colors_.end() && it->second.fore.isValid()) return it->second.fore;
                return {};
            }
            default:
                return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Fixed cells are headings: they take no selection, as on the classic grid.
        if (isFixed(index.row(), index.column())) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    bool isFixed(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }

    const QString& cell(int r, int c) const { return cells_.at(qsizetype(r) * cols_ + c); }

    void setCell(int r, int c, const QString& text) {
        cells_[qsizetype(r) * cols_ + c] = text;
        touch(r, c);
    }

    void resizeRows(int n) {
        if (n == rows_) return;
        if (n > rows_) {
            beginInsertRows({}, rows_, n - 1);
            cells_.resize(qsizetype(n) * cols_);
            rows_ = n;
            endInsertRows();
        } else {
            beginRemoveRows({}, n, rows_ - 1);
            cells_.resize(qsizetype(n) * cols_);
            rows_ = n;
            std::erase_if(colors_, [n](const auto& kv) { return int(kv.first >> 32) >= n; });
            endRemoveRows();
        }
        if (fixedRows_ > rows_) fixedRows_ = rows_;
        clampDirty();
    }

    void resizeCols(int n) {
        if (n == cols_) return;
        QList<QString> moved(qsizetype(rows_) * n);
        const int keep = std::min(n, cols_);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < keep; ++c)
                moved[qsizetype(r) * n + c] = std::move(cells_[qsizetype(r) * cols_ + c]);
        if (n > cols_) {
            beginInsertColumns({}, cols_, n - 1);
            cells_ = std::move(moved);
            cols_ = n;
            endInsertColumns();
        } else {
            beginRemoveColumns({}, n, cols_ - 1);
            cells_ = std::move(moved);
            cols_ = n;
            std::erase_if(colors_, [n](const auto& kv) { return int(kv.first & 0xffffffffu) >= n; });
            endRemoveColumns();
        }
        align_.resize(std::size_t(n));
        if (fixedCols_ > cols_) fixedCols_ = cols_;
        clampDirty();
    }

    // The row's cells are the tab-separated parts of `item`; parts beyond the last column are dropped.
    void insertRowAt(int index, QStringView item) {
        beginInsertRows({}, index, index);
        cells_.insert(qsizetype(index) * cols_, cols_, QString());
        ++rows_;
        int c = 0;
        for (QStringView part : item.tokenize(u'\t')) {
            if (c >= cols_) break;
            cells_[qsizetype(index) * cols_ + c++] = part.toString();
        }
        if (index < rows_ - 1) shiftColors(index, +1);
        endInsertRows();
        clampDirty();
    }

    void removeRowAt(int index) {
        beginRemoveRows({}, index, index);
        cells_.remove(qsizetype(index) * cols_, cols_);
        --rows_;
        std::erase_if(colors_, [index](const auto& kv) { return int(kv.first >> 32) == index; });
        shiftColors(index + 1, -1);
        if (fixedRows_ > rows_) fixedRows_ = rows_;
        endRemoveRows();
        clampDirty();
    }

    void clearAll() {
        for (auto& s : cells_) s.clear();
        colors_.clear();
        touchAll();
    }

    void setFixed(int rows, int cols) {
        fixedRows_ = rows;
        fixedCols_ = cols;
        touchAll();
    }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedBack(const QColor& c) { fixedBack_ = c; }

    Qt::Alignment alignment(int c) const { return align_[c]; }
    void setAlignment(int c, Qt::Alignment a) {
        align_[c] = a;
        touchAll();
    }

    QColor back(int r, int c) const {
        auto it = colors_.find(cellKey(r, c));
        return it == colors_.end() ? QColor() : it->second.back;
    }
    QColor fore(int r, int c) const {
        auto it = colors_.find(cellKey(r, c));
        return it == colors_.end() ? QColor() : it->second.fore;
    }
    void setBack(int r, int c, const QColor& color) {
        colors_[cellKey(r, c)].back = color;
        touch(r, c);
    }
    void setFore(int r, int c, const QColor& color) {
        colors_[cellKey(r, c)].fore = color;
        touch(r, c);
    }

  private:
    struct Colors {
        QColor back;
        QColor fore;
    };

    void shiftColors(int fromRow, int by) {
        if (colors_.empty()) return;
        std::unordered_map<quint64, Colors> shifted;
        for (auto& [key, value] : colors_) {
            int r = int(key >> 32), c = int(key & 0xffffffffu);
            shifted[cellKey(r >= fromRow ? r + by : r, c)] = value;
        }
        colors_ = std::move(shifted);
    }

    void touchAll() {
        if (rows_ > 0 && cols_ > 0) {
            touch(0, 0);
            touch(rows_ - 1, cols_ - 1);
        }
    }

    void touch(int r, int c) {
        if (!dirty_) {
            dirty_ = true;
            top_ = bottom_ = r;
            left_ = right_ = c;
            QTimer::singleShot(0, this, [this] { flush(); });
            return;
        }
        top_ = std::min(top_, r);
        bottom_ = std::max(bottom_, r);
        left_ = std::min(left_, c);
        right_ = std::max(right_, c);
    }

    void clampDirty() {
        bottom_ = std::min(bottom_, rows_ - 1);
        right_ = std::min(right_, cols_ - 1);
    }

    void flush() {
        if (!dirty_) return;
        dirty_ = false;
        if (top_ <= bottom_ && left_ <= right_) emit dataChanged(index(top_, left_), index(bottom_, right_));
    }

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    QList<QString> cells_;  // relocatable: growing it moves memory, not strings
    std::vector<Qt::Alignment> align_;
    std::unordered_map<quint64, Colors> colors_;
    QColor fixedBack_;
    bool dirty_ = false;
    int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    model_->setFixedBack(palette().color(QPalette::Button));
    setModel(model_);
    // The fixed rows and columns are the headings; Qt's own headers would shift every address.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeightPx);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(twips(kDefaultColWidthTwips));
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(SelectionMode::Free);
    // The classic grid starts with two rows and two columns, the first of each fixed.
    setCols(2);
    setRows(2);
    model_->setFixed(1, 1);
    currentRow_ = currentCol_ = 1;

    // A column the user widens keeps its new width, as the classic grid reports it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (c >= int(widths_.size()) || size <= 0 || widths_[std::size_t(c)] == 0) return;
        if (twips(colWidth(c)) != size) widths_[std::size_t(c)] = size * 15;
    });

    // A click on a heading leaves the current cell where it was, as on the classic grid.
    auto follow = [this](const QModelIndex& i) {
        if (model_->isFixed(i.row(), i.column())) return;
        currentRow_ = i.row();
        currentCol_ = i.column();
    };
    connect(this, &QAbstractItemView::clicked, this, [this, follow](const QModelIndex& i) {
        follow(i);
        emit cellClicked(i.row(), i.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this, follow](const QModelIndex& i) {
        follow(i);
        emit cellDoubleClicked(i.row(), i.column());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid() || model_->isFixed(i.row(), i.column()) ||
            (i.row() == currentRow_ && i.column() == currentCol_))
            return;
        currentRow_ = i.row();
        currentCol_ = i.column();
        emit rowColChanged(currentRow_, currentCol_);
    });
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const {
    return model_->rowCount();
}

void FlexGrid::setRows(int rows) {
    if (rows < 0) throw std::out_of_range("grid rows below zero");
    model_->resizeRows(rows);
    if (currentRow_ >= rows) currentRow_ = std::max(0, rows - 1);
}

int FlexGrid::cols() const {
    return model_->columnCount();
}

void FlexGrid::setCols(int cols) {
    if (cols < 0) throw std::out_of_range("grid columns below zero");
    const int before = model_->columnCount();
    model_->resizeCols(cols);
    widths_.resize(std::size_t(cols), -1);
    for (int c = before; c < cols; ++c) applyColumnWidth(c);
    if (currentCol_ >= cols) currentCol_ = std::max(0, cols - 1);
}

int FlexGrid::fixedRows() const {
    return model_->fixedRows();
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > rows()) throw std::out_of_range("grid fixed rows out of range");
    model_->setFixed(n, model_->fixedCols());
}

int FlexGrid::fixedCols() const {
    return model_->fixedCols();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > cols()) throw std::out_of_range("grid fixed columns out of range");
    model_->setFixed(model_->fixedRows(), n);
}

void FlexGrid::checkCell(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw std::out_of_range("grid cell out of range");
}

QString FlexGrid::textMatrix(int row, int col) const {
    checkCell(row, col);
    return model_->cell(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    model_->setCell(row, col, text);
}

int FlexGrid::colWidth(int col) const {
    checkCell(0, col);
    const int w = widths_[std::size_t(col)];
    return w < 0 ? kDefaultColWidthTwips : w;
}

void FlexGrid::setColWidth(int col, int twipsWidth) {
    checkCell(0, col);
    widths_[std::size_t(col)] = twipsWidth < 0 ? -1 : twipsWidth;
    applyColumnWidth(col);
}

void FlexGrid::applyColumnWidth(int col) {
    const int w = widths_[std::size_t(col)];
    setColumnHidden(col, w == 0);
    if (w != 0) setColumnWidth(col, twips(w < 0 ? kDefaultColWidthTwips : w));
}

Qt::Alignment FlexGrid::colAlignment(int col) const {
    checkCell(0, col);
    return model_->alignment(col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) {
    checkCell(0, col);
    model_->setAlignment(col, alignment);
}

int FlexGrid::row() const {
    return currentRow_;
}

void FlexGrid::setRow(int row) {
    checkCell(row, 0);
    currentRow_ = row;
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(currentRow_, currentCol_), QItemSelectionModel::NoUpdate);
    setAutoScroll(scroll);
}

int FlexGrid::col() const {
    return currentCol_;
}

void FlexGrid::setCol(int col) {
    checkCell(0, col);
    currentCol_ = col;
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(currentRow_, currentCol_), QItemSelectionModel::NoUpdate);
    setAutoScroll(scroll);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    checkCell(row, col);
    return model_->back(row, col);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    checkCell(row, col);
    model_->setBack(row, col, color);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    checkCell(row, col);
    return model_->fore(row, col);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    checkCell(row, col);
    model_->setFore(row, col, color);
}

void FlexGrid::clear() {
    model_->clearAll();
}

void FlexGrid::addItem(const QString& item, int index) {
    if (index < 0) index = rows();
    if (index > rows()) throw std::out_of_range("grid row out of range");
    model_->insertRowAt(index, item);
}

void FlexGrid::removeItem(int index) {
    checkCell(index, 0);
    model_->removeRowAt(index);
    if (currentRow_ >= rows()) currentRow_ = std::max(0, rows() - 1);
}

void FlexGrid::setSelectionMode(SelectionMode mode) {
    switch (mode) {
        case SelectionMode::Free:
            setSelectionBehavior(QAbstractItemView::SelectItems);
            break;
        case SelectionMode::ByRow:
            setSelectionBehavior(QAbstractItemView::SelectRows);
            break;
        case SelectionMode::ByColumn:
            setSelectionBehavior(QAbstractItemView::SelectColumns);
            break;
    }
    QAbstractItemView::setSelectionMode(QAbstractItemView::SingleSelection);
}

}  // namespace vel
