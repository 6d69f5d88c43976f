#include "common/ui/listed_message.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "common/ui/report_writer.h"
#include "common/ui/screen_host.h"

namespace vel {

namespace {

// The window's size where the screen gives room: well inside 800 x 600 with its frame.
constexpr QSize kWindowSize(760, 520);
// The items as the list shows them, a row each.
class ItemListModel : public QAbstractListModel {
  public:
    explicit ItemListModel(const ItemList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        return list_.items[std::size_t(index.row())].text;
    }

  private:
    const ItemList& list_;
};

// Each row as tall as its own text wrapped at the list's width: broken at blanks, and a word wider
// than the width where it must. The lines are measured by the advances of their characters, held
// per character, so that 50,000 rows are measured at once where laying out each text would take
// seconds; the row is drawn by the very lines measured, so the text and its row always agree.
class ItemRowDelegate : public QStyledItemDelegate {
  public:
    explicit ItemRowDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int width = view_->viewport()->width();
        if (width != measuredWidth_ || font_ != view_->font()) {
            measuredWidth_ = width;
            font_ = view_->font();
            advances_.assign(std::size_t(0x10000), -1);
            heights_.assign(std::size_t(view_->model()->rowCount()), 0);
        }
        if (std::size_t(index.row()) >= heights_.size()) heights_.resize(std::size_t(index.row()) + 1, 0);
        int& height = heights_[std::size_t(index.row())];
        if (height == 0) {
            int lines = 0;
            eachLine(index.data().toString(), [&](qsizetype, qsizetype) { ++lines; });
            height = lines * QFontMetrics(font_).lineSpacing() + 2 * kRowMargin;
        }
        return {width, height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        panel.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        const QString text = index.data().toString();
        const QFontMetrics metrics(font_);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(font_);
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                 selected ? QPalette::HighlightedText : QPalette::Text));
        const int left = option.rect.left() + textMargin();
        int baseline = option.rect.top() + kRowMargin + metrics.ascent();
        const QRect view =
            painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : view_->viewport()->rect();
        eachLine(text, [&](qsizetype from, qsizetype count) {
            // Only the lines in view are drawn: a row of thousands of characters costs its view.
            if (baseline + metrics.descent() >= view.top() && baseline - metrics.ascent() <= view.bottom())
                painter->drawText(QPoint(left, baseline), text.mid(from, count));
            baseline += metrics.lineSpacing();
        });
        painter->restore();
    }

  private:
    static constexpr int kRowMargin = 1;

    int textMargin() const {
        return view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    }

    qreal advance(const QString& text, qsizetype i) const {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            if (!c.isHighSurrogate() || i + 1 >= text.size()) return 0;
            return QFontMetricsF(font_).horizontalAdvance(text.mid(i, 2));
        }
        float& a = advances_[c.unicode()];
        if (a < 0) a = float(QFontMetricsF(font_).horizontalAdvance(c));
        return a;
    }

    // Calls `line(from, count)` for each line of `text` at the list's width, in order.
    template <class Line>
    void eachLine(const QString& text, Line&& line) const {
        const qreal width = std::max(1, measuredWidth_ - 2 * textMargin());
        const qsizetype n = text.size();
        qsizetype paragraph = 0;
        while (paragraph <= n) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), paragraph);
            if (end < 0) end = n;
            qsizetype from = paragraph;
            if (from == end) line(from, 0);
            while (from < end) {
                qreal used = 0;
                qsizetype blank = -1;
                qsizetype i = from;
                for (; i < end; ++i) {
                    const bool isBlank = text[i] == QLatin1Char(' ');
                    if (isBlank) blank = i;
                    const qreal a = advance(text, i);
                    // A blank may stand past the edge: the line breaks there.
                    if (used + a > width && !isBlank) break;
                    used += a;
                }
                if (i >= end) {
                    line(from, end - from);
                    break;
                }
                if (blank > from) {
                    line(from, blank - from);
                    from = blank + 1;
                } else {
                    // A word wider than the width: broken where it must, never inside a character.
                    qsizetype cut = std::max(i, from + 1);
                    if (cut < end && text[cut].isLowSurrogate()) ++cut;
                    line(from, cut - from);
                    from = cut;
                }
            }
            paragraph = end + 1;
        }
    }

    QListView* view_;
    mutable int measuredWidth_ = -1;
    mutable QFont font_;
    mutable std::vector<float> advances_;
    mutable std::vector<int> heights_;
};

// The list read as a text: scrolled by pixel, so that a row taller than the view is read through
// with the wheel, the bar and the keys; a page is the view's height, and the arrows read on
// within a row that goes on past the view before they move to the next.
class ItemListView : public QListView {
  public:
    using QListView::QListView;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        // A row taller than the view is in view while any of it is: the reader stays where he is.
        const QRect row = visualRect(index);
        if (hint == EnsureVisible && row.height() > viewport()->height() &&
            row.intersects(viewport()->rect()))
            return;
        QListView::scrollTo(index, hint);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        QScrollBar* bar = verticalScrollBar();
        const QRect current = visualRect(currentIndex());
        const bool plain = event->modifiers() == Qt::NoModifier;
        const auto step = [&](QAbstractSlider::SliderAction action) {
            bar->triggerAction(action);
            // The current row follows the view: the one at its top.
            const QModelIndex top = indexAt(QPoint(1, 1));
            if (top.isValid() && top != currentIndex()) {
                // Without bringing it whole into view, which would undo the step.
                const bool scrolls = hasAutoScroll();
                setAutoScroll(false);
                selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
                setAutoScroll(scrolls);
            }
            event->accept();
        };
        switch (event->key()) {
            case Qt::Key_PageDown:
                if (plain && bar->value() < bar->maximum()) return step(QAbstractSlider::SliderPageStepAdd);
                break;
            case Qt::Key_PageUp:
                if (plain && bar->value() > bar->minimum()) return step(QAbstractSlider::SliderPageStepSub);
                break;
            case Qt::Key_Down:
                if (plain && current.isValid() && current.bottom() >= viewport()->height())
                    return step(QAbstractSlider::SliderSingleStepAdd);
                break;
            case Qt::Key_Up:
                if (plain && current.isValid() && current.top() < 0)
                    return step(QAbstractSlider::SliderSingleStepSub);
                break;
            case Qt::Key_End:
                // The end of the list is the end of its last row, however tall.
                QListView::keyPressEvent(event);
                if (event->modifiers() & Qt::ControlModifier) bar->setValue(bar->maximum());
                return;
            default:
                break;
        }
        QListView::keyPressEvent(event);
    }
};

QStyle::StandardPixmap pixmapOf(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QStyle::SP_MessageBoxCritical;
        case Icon::Exclamation:
            return QStyle::SP_MessageBoxWarning;
        case Icon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case Icon::Information:
        case Icon::None:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// `text` in lines no wider than the writer's page, broken at blanks where it can, else inside a word.
QStringList printedLines(const ReportWriter& w, const QString& text) {
    QStringList out;
    const qreal width = w.pageWidth();
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Most lines fit whole: one measure each.
        if (w.textWidth(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (w.textWidth(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) out << line;
            line = word;
            while (w.textWidth(line) > width && line.size() > 1) {
                qsizetype fits = line.size() - 1;
                while (fits > 1 && w.textWidth(line.left(fits)) > width) fits = fits * 3 / 4;
                out << line.left(fits);
                line = line.mid(fits);
            }
        }
        out << line;
    }
    return out;
}

}  // namespace

ListedMessage::ListedMessage(const QString& message, ItemList list, const QString& title, Icon icon)
    : message_(message), items_(std::move(list)) {
    setObjectName(QStringLiteral("ListedMessage"));
    setWindowTitle(title);
    setSizeGripEnabled(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(pixmapOf(icon), nullptr, this).pixmap(side, side));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setVisible(icon != Icon::None);

    head_ = new QLabel(listHead(message_, items_));
    head_->setObjectName(QStringLiteral("Head"));
    head_->setTextFormat(Qt::PlainText);
    head_->setWordWrap(true);
    head_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    head_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long message scrolls in its own area; the list keeps the rest of the window.
    headArea_ = new QScrollArea(this);
    headArea_->setObjectName(QStringLiteral("HeadArea"));
    headArea_->setWidgetResizable(true);
    headArea_->setFrameShape(QFrame::NoFrame);
    headArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headArea_->setWidget(head_);

    auto* caption =
        new QLabel(items_.caption.isEmpty() ? QString() : items_.caption + QLatin1Char(':'), this);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);
    caption->setVisible(!items_.caption.isEmpty());

    list_ = new ItemListView(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A line is read whole without scrolling sideways: wrapped at the list's width (fitRows()).
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without kerning a line is as wide as its characters' advances, as the rows are measured.
    QFont font = list_->font();
    font.setKerning(false);
    list_->setFont(font);
    list_->verticalScrollBar()->setSingleStep(list_->fontMetrics().lineSpacing());
    list_->setItemDelegate(new ItemRowDelegate(list_));
    list_->setModel(new ItemListModel(items_, list_));

    copy_ = new QPushButton(QStringLiteral("&Copiar"), this);
    copy_->setObjectName(QStringLiteral("BtCopiar"));
    save_ = new QPushButton(QStringLiteral("&Salvar..."), this);
    save_->setObjectName(QStringLiteral("BtSalvar"));
    print_ = new QPushButton(QStringLiteral("&Imprimir..."), this);
    print_->setObjectName(QStringLiteral("BtImprimir"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressoImpressao"));
    progress_->setFormat(QStringLiteral("IMPRIMINDO %p%"));
    progress_->setVisible(false);
    cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("BtCancelar"));
    cancel_->setVisible(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    close_ = new QPushButton(QStringLiteral("&Fechar"), this);
    close_->setObjectName(QStringLiteral("BtFechar"));
    close_->setDefault(true);
    connect(copy_, &QPushButton::clicked, this, &ListedMessage::copyAll);
    connect(save_, &QPushButton::clicked, this, &ListedMessage::saveAll);
    connect(print_, &QPushButton::clicked, this, &ListedMessage::printAll);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(headArea_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addWidget(print_);
    buttons->addWidget(progress_, 1);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(caption);
    all->addWidget(list_, 1);
    all->addLayout(buttons);

    // As large as the screen gives room for, its frame included.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins frame = frameMargins(this);
    QSize room = kWindowSize;
    if (s) room = room.boundedTo(s->availableGeometry().size().shrunkBy(frame));
    resize(room);
    close_->setFocus();
}

ListedMessage::~ListedMessage() = default;

QString ListedMessage::wholeText() const {
    return listText(message_, items_);
}

void ListedMessage::copyAll() {
    QApplication::clipboard()->setText(wholeText());
}

void ListedMessage::saveAll() {
    const QString path = ui().chooseSaveFile(QStringLiteral("SALVAR A LISTA"), QStringLiteral("LISTA.TXT"),
                                             QStringLiteral("TEXTO (*.txt)"));
    if (path.isEmpty()) return;
    QSaveFile file(path);
    QString text = wholeText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        ui().message(QStringLiteral("A LISTA NÃO FOI SALVA EM %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()),
                     windowTitle(), Icon::Critical);
}

void ListedMessage::printAll() {
    if (printing_) return;
    QPrinter& printer = programPrinter();
    // The dialog opens on no file: one the user chose for an earlier printout is not offered again.
    printer.setOutputFileName(QString());
    if (!ui().printerDialog(&printer)) return;
    const QStringList paragraphs = (windowTitle() + QLatin1Char('\n') + wholeText()).split(QLatin1Char('\n'));
    setPrinting(true);
    progress_->setRange(0, static_cast<int>(paragraphs.size()));
    progress_->setValue(0);
    // A list of tens of thousands of lines takes its time: the window shows how far the printout
    // has come, and hears its cancel, between a few lines.
    constexpr int kLinesBetweenEvents = 200;
    {
        ReportWriter w(printer, ReportWriter::Paper::Printers);
        w.setFont(QStringLiteral("Arial"), 9);
        for (qsizetype i = 0; i < paragraphs.size() && !cancelled_; ++i) {
            for (const QString& line : printedLines(w, paragraphs[i])) {
                w.print(line);
                w.endLine();
            }
            if (i % kLinesBetweenEvents == 0) {
                progress_->setValue(static_cast<int>(i));
                QApplication::processEvents();
            }
        }
        // A cancelled printout is dropped where the printer can, and what was begun ended quietly.
        if (cancelled_)
            printer.abort();
        else
            w.endJob();
    }
    // A cancelled printout into a file leaves none of it.
    if (cancelled_ && !printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
    setPrinting(false);
}

void ListedMessage::reject() {
    if (printing_) {
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}

// While printing, the other buttons wait: the list is printed as it stood when asked.
void ListedMessage::setPrinting(bool printing) {
    printing_ = printing;
    cancelled_ = false;
    for (QPushButton* b : {copy_, save_, print_, close_}) b->setEnabled(!printing);
    progress_->setVisible(printing);
    cancel_->setVisible(printing);
    if (printing)
        cancel_->setFocus();
    else
        close_->setFocus();
}

void ListedMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    fitHead();
    fitRows();
}

void ListedMessage::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitHead();
    fitRows();
}

// The rows are measured anew at the list's width, each as tall as its own text.
void ListedMessage::fitRows() {
    const int width = list_->viewport()->width();
    if (width <= 0 || width == rowsWidth_) return;
    rowsWidth_ = width;
    list_->doItemsLayout();
}

// The head as tall as its text, up to two fifths of the window; beyond that it scrolls.
void ListedMessage::fitHead() {
    const int width = headArea_->viewport()->width();
    if (width <= 0) return;
    const int most = std::max(head_->fontMetrics().height() * 3, height() * 2 / 5);
    int need = head_->heightForWidth(width);
    if (need > most) need = head_->heightForWidth(width - headArea_->verticalScrollBar()->sizeHint().width());
    headArea_->setFixedHeight(std::min(need, most));
}

}  // namespace vel
