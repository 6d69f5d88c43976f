#include "common/ui/flex_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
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

// The texts of a grid's cells, row by row: one block of UTF-8 bytes and, per cell, where its text
// lies in it. A grid of 100,000 rows holds its texts once, without a string object per cell; a
// result set's block is taken over as it is. A text written over a longer one takes its place;
// other replaced texts are reclaimed once they make up half the block.
class CellTexts {
  public:
    std::size_t size() const { return refs_.size(); }

    // The cell's UTF-8 bytes, valid until the texts change.
    std::string_view raw(std::size_t i) const {
        const Ref r = refs_.at(i);
        return r.length == 0 ? std::string_view() : std::string_view(text_.data() + r.begin, r.length);
    }

    QString get(std::size_t i) const {
        const Ref r = refs_.at(i);
        return r.length == 0 ? QString() : QString::fromUtf8(text_.data() + r.begin, qsizetype(r.length));
    }

    void set(std::size_t i, const QString& value) {
        Ref& r = refs_.at(i);
        const qsizetype n = value.size();
        const QChar* p = value.constData();
        qsizetype ascii = 0;
        while (ascii < n && p[ascii].unicode() < 0x80) ++ascii;
        if (ascii == n) {
            place(r, n, [&](char* to) {
                for (qsizetype k = 0; k < n; ++k) to[k] = char(p[k].unicode());
            });
        } else {
            const QByteArray utf8 = value.toUtf8();
            place(r, utf8.size(),
                  [&](char* to) { std::memcpy(to, utf8.constData(), std::size_t(utf8.size())); });
        }
    }

    void clearAll() {
        std::fill(refs_.begin(), refs_.end(), Ref{});
        text_.clear();
        text_.shrink_to_fit();
        garbage_ = 0;
    }

    // Cells added at the end are empty; cells dropped leave their texts to be reclaimed.
    void resize(std::size_t n) {
        for (std::size_t i = n; i < refs_.size(); ++i) garbage_ += refs_[i].length;
        refs_.resize(n);
        compactIfWasteful();
    }
    void insertEmpty(std::size_t at, std::size_t n) {
        refs_.insert(refs_.begin() + std::ptrdiff_t(at), n, Ref{});
    }
    void erase(std::size_t at, std::size_t n) {
        for (std::size_t i = at; i < at + n; ++i) garbage_ += refs_[i].length;
        refs_.erase(refs_.begin() + std::ptrdiff_t(at), refs_.begin() + std::ptrdiff_t(at + n));
        compactIfWasteful();
    }
    // The same cells laid out with another number of columns; the columns that stay keep their texts.
    void reshape(std::size_t rows, std::size_t oldCols, std::size_t newCols) {
        std::vector<Ref> moved(rows * newCols);
        const std::size_t keep = std::min(oldCols, newCols);
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < keep; ++c) moved[r * newCols + c] = refs_[r * oldCols + c];
            for (std::size_t c = keep; c < oldCols; ++c) garbage_ += refs_[r * oldCols + c].length;
        }
        refs_ = std::move(moved);
        compactIfWasteful();
    }

    // Keeps the first `keep` cells and puts the block's cells after them, laid out in `cols`
    // columns; the block's bytes become this grid's own. A Null cell reads as the empty text.
    void adopt(std::size_t keep, db::CellBlock&& block, std::size_t cols) {
        std::vector<Ref> kept(refs_.begin(), refs_.begin() + std::ptrdiff_t(std::min(keep, refs_.size())));
        kept.resize(keep);
        std::vector<char> text = std::move(block.text);
        if (text.size() + liveBytes(kept) > kMaxBytes) throw std::length_error("grid texts beyond 4 GB");
        // The kept cells' texts go after the block's, so its bytes need not move.
        for (Ref& r : kept) {
            const std::size_t at = text.size();
            text.insert(text.end(), text_.begin() + r.begin, text_.begin() + r.begin + r.length);
            r.begin = quint32(at);
        }
        text_ = std::move(text);
        garbage_ = 0;
        const std::size_t from = std::size_t(std::max(block.columns, 0));
        const std::size_t rows = from == 0 ? 0 : block.cells() / from;
        kept.resize(keep + rows * cols);
        const std::size_t width = std::min(from, cols);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < width; ++c) {
                const std::size_t i = r * from + c;
                if (block.isNull(i)) continue;
                const std::size_t b = block.begin(i);
                kept[keep + r * cols + c] = Ref{quint32(b), quint32(std::size_t(block.ends[i] >> 1) - b)};
            }
        // Bytes of columns beyond the grid's stay unreferenced until the next reclaiming.
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = width; c < from; ++c) garbage_ += block.bytes(r * from + c).size();
        refs_ = std::move(kept);
        block = db::CellBlock{};
    }

  private:
    struct Ref {
        quint32 begin = 0;
        quint32 length = 0;
    };
    static constexpr std::size_t kMaxBytes = 0xffffffffu;

    static std::size_t liveBytes(const std::vector<Ref>& refs) {
        std::size_t n = 0;
        for (const Ref& r : refs) n += r.length;
        return n;
    }

    template <class Write>
    void place(Ref& r, qsizetype length, Write write) {
        const std::size_t n = std::size_t(length);
        if (n <= r.length) {
            // Over the old text: nothing grows.
            write(text_.data() + r.begin);
            garbage_ += r.length - n;
            r.length = quint32(n);
            if (n == 0) r.begin = 0;
            return;
        }
        garbage_ += r.length;
        if (text_.size() + n > kMaxBytes) compact();
        if (text_.size() + n > kMaxBytes) throw std::length_error("grid texts beyond 4 GB");
        const std::size_t at = text_.size();
        text_.resize(at + n);
        write(text_.data() + at);
        r = Ref{quint32(at), quint32(n)};
        compactIfWasteful();
    }

    void compactIfWasteful() {
        if (garbage_ > (std::size_t(1) << 20) && garbage_ * 2 > text_.size()) compact();
    }
    void compact() {
        std::vector<char> text;
        text.reserve(text_.size() - std::min(garbage_, text_.size()));
        for (Ref& r : refs_) {
            if (r.length == 0) continue;
            const std::size_t at = text.size();
            text.insert(text.end(), text_.begin() + r.begin, text_.begin() + r.begin + r.length);
            r.begin = quint32(at);
        }
        text_ = std::move(text);
        garbage_ = 0;
    }

    std::vector<char> text_;
    std::vector<Ref> refs_;
    std::size_t garbage_ = 0;
};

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
                if (cellBack_.isValid()) return cellBack_;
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

    QString cell(int r, int c) const {
        return cells_.get(std::size_t(r) * std::size_t(cols_) + std::size_t(c));
    }

    std::string_view rawCell(int r, int c) const {
        return cells_.raw(std::size_t(r) * std::size_t(cols_) + std::size_t(c));
    }

    void setCell(int r, int c, const QString& text) {
        cells_.set(std::size_t(r) * std::size_t(cols_) + std::size_t(c), text);
        touch(r, c);
    }

    // The rows after the fixed ones become the block's rows; the fixed rows stay as they are.
    void loadRows(db::CellBlock&& block) {
        beginResetModel();
        const std::size_t keep = std::size_t(fixedRows_) * std::size_t(cols_);
        const int added = block.columns > 0 ? int(block.cells() / std::size_t(block.columns)) : 0;
        cells_.adopt(keep, std::move(block), std::size_t(cols_));
        rows_ = fixedRows_ + added;
        std::erase_if(colors_, [this](const auto& kv) { return int(kv.first >> 32) >= fixedRows_; });
        dirty_ = false;
        endResetModel();
    }

    void resizeRows(int n) {
        if (n == rows_) return;
        if (n > rows_) {
            beginInsertRows({}, rows_, n - 1);
            cells_.resize(std::size_t(n) * std::size_t(cols_));
            rows_ = n;
            endInsertRows();
        } else {
            beginRemoveRows({}, n, rows_ - 1);
            cells_.resize(std::size_t(n) * std::size_t(cols_));
            rows_ = n;
            std::erase_if(colors_, [n](const auto& kv) { return int(kv.first >> 32) >= n; });
            endRemoveRows();
        }
        if (fixedRows_ > rows_) fixedRows_ = rows_;
        clampDirty();
    }

    void resizeCols(int n) {
        if (n == cols_) return;
        if (n > cols_) {
            beginInsertColumns({}, cols_, n - 1);
            cells_.reshape(std::size_t(rows_), std::size_t(cols_), std::size_t(n));
            cols_ = n;
            endInsertColumns();
        } else {
            beginRemoveColumns({}, n, cols_ - 1);
            cells_.reshape(std::size_t(rows_), std::size_t(cols_), std::size_t(n));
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
        cells_.insertEmpty(std::size_t(index) * std::size_t(cols_), std::size_t(cols_));
        ++rows_;
        int c = 0;
        for (QStringView part : item.tokenize(u'\t')) {
            if (c >= cols_) break;
            cells_.set(std::size_t(index) * std::size_t(cols_) + std::size_t(c++), part.toString());
        }
        if (index < rows_ - 1) shiftColors(index, +1);
        endInsertRows();
        clampDirty();
    }

    void removeRowAt(int index) {
        beginRemoveRows({}, index, index);
        cells_.erase(std::size_t(index) * std::size_t(cols_), std::size_t(cols_));
        --rows_;
        std::erase_if(colors_, [index](const auto& kv) { return int(kv.first >> 32) == index; });
        shiftColors(index + 1, -1);
        if (fixedRows_ > rows_) fixedRows_ = rows_;
        endRemoveRows();
        clampDirty();
    }

    void clearAll() {
        cells_.clearAll();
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
    void setCellBack(const QColor& c) {
        cellBack_ = c;
        touchAll();
    }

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
    CellTexts cells_;
    std::vector<Qt::Alignment> align_;
    std::unordered_map<quint64, Colors> colors_;
    QColor fixedBack_;
    QColor cellBack_;  // the data cells' own colour once the area outside them has another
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

    // Columns widen to the texts they are given, once the event loop runs.
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::scheduleFit);
    connect(model_, &QAbstractItemModel::dataChanged, this, &FlexGrid::scheduleFit);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::scheduleFit);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &FlexGrid::scheduleFit);

    // A column the user widens keeps its new width, as the classic grid reports it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (fitting_ || c >= int(widths_.size()) || size <= 0 || widths_[std::size_t(c)] == 0) return;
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

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    pressed_ = indexAt(event->position().toPoint());
    pressedAt_ = event->globalPosition();
    QTableView::mousePressEvent(event);
}

// The first click of a double click may show or hide something beside the grid and move its rows
// under a pointer that stays where it was: the second press then lies on another row. A double click
// names the cell the user pressed first, as long as the pointer has not moved from it.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex under = indexAt(event->position().toPoint());
    const bool still =
        (event->globalPosition() - pressedAt_).manhattanLength() <= QApplication::startDragDistance();
    if (event->button() != Qt::LeftButton || !pressed_.isValid() || under == pressed_ || !still) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // Nothing of the second press reaches the view: it would choose the row now under the pointer.
    const QPersistentModelIndex first = pressed_;
    event->accept();
    emit doubleClicked(first);
}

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
    if (w == 0) return;
    fitting_ = true;
    setColumnWidth(col, twips(w < 0 ? kDefaultColWidthTwips : w));
    fitting_ = false;
    scheduleFit();
}

void FlexGrid::scheduleFit() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fitColumns(); });
}

// Each shown column is as wide as its longest heading or value, never narrower than it was laid
// out and never wider than a full screen: no value is cut mid-way, and a grid wider than its room
// scrolls. Texts are measured character by character from one table of advances, so a grid of
// 100,000 rows fits in milliseconds.
void FlexGrid::fitColumns() {
    fitPending_ = false;
    const QFontMetricsF fm(font());
    qreal advance[128];
    for (int ch = 0; ch < 128; ++ch) advance[ch] = fm.horizontalAdvance(QChar(ch));
    // The item's text margin each side, the grid line, and a pixel for the kerning summed advances miss.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int widest = twips(12000);
    const int rowCount = rows();
    for (int c = 0; c < cols(); ++c) {
        const int laid = widths_[std::size_t(c)];
        if (laid == 0) continue;
        int need = 0;
        for (int r = 0; r < rowCount; ++r) {
            const std::string_view text = model_->rawCell(r, c);
            qreal w = 0;
            for (char ch : text) {
                if (uchar(ch) >= 0x80) {
                    w = fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
                    break;
                }
                w += advance[int(ch)];
            }
            need = std::max(need, int(std::ceil(w)));
        }
        const int target = std::min(
            widest, std::max(twips(laid < 0 ? kDefaultColWidthTwips : laid), need > 0 ? need + padding : 0));
        if (columnWidth(c) == target) continue;
        fitting_ = true;
        setColumnWidth(c, target);
        fitting_ = false;
    }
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

QColor FlexGrid::backColorBkg() const {
    return viewport()->palette().color(QPalette::Base);
}

void FlexGrid::setBackColorBkg(const QColor& color) {
    // The view paints the area outside the cells with the viewport's base colour, and the data cells
    // without a colour of their own show the same: they keep the colour they had.
    QPalette pal = viewport()->palette();
    model_->setCellBack(pal.color(QPalette::Base));
    pal.setColor(QPalette::Base, color);
    viewport()->setPalette(pal);
}

void FlexGrid::clear() {
    model_->clearAll();
}

void FlexGrid::loadRows(db::RecordSet&& rs) {
    model_->loadRows(rs.takeCells());
    rs = db::RecordSet();
    if (currentRow_ >= rows()) currentRow_ = std::max(0, rows() - 1);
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
