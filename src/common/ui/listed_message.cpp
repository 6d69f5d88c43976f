#include "common/ui/listed_message.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "common/ui/report_writer.h"
#include "common/ui/screen_host.h"

namespace vel {

namespace {

// The window's size where the screen gives room: well inside 800 x 600 with its frame.
constexpr QSize kWindowSize(760, 520);
// The rows whose width is measured for the list's horizontal extent: the longest by characters.
constexpr std::size_t kRowsMeasured = 24;

// The items as the list shows them: each a line of one height, so the view lays out only what it
// shows and 50,000 lines open at once.
class ItemListModel : public QAbstractListModel {
  public:
    explicit ItemListModel(const ItemList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return list_.items[std::size_t(index.row())].text;
        if (role == Qt::SizeHintRole && rowSize_.isValid()) return rowSize_;
        return {};
    }
    void setRowSize(QSize s) { rowSize_ = s; }

  private:
    const ItemList& list_;
    QSize rowSize_;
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

// The rows of the longest texts: where the widest line is, whatever its font.
std::vector<int> longestRows(const ItemList& list) {
    std::vector<int> rows(list.items.size());
    std::iota(rows.begin(), rows.end(), 0);
    const std::size_t n = std::min(kRowsMeasured, rows.size());
    std::partial_sort(rows.begin(), rows.begin() + std::ptrdiff_t(n), rows.end(), [&](int a, int b) {
        return list.items[std::size_t(a)].text.size() > list.items[std::size_t(b)].text.size();
    });
    rows.resize(n);
    return rows;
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

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A line is read whole without scrolling sideways: wrapped at the list's width (fitRows()).
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

// Every row takes the height of the longest lines wrapped at the list's width, so each line shows
// whole and the list still lays out only the rows in view.
void ListedMessage::fitRows() {
    const int width = list_->viewport()->width();
    if (width <= 0 || width == rowsWidth_) return;
    rowsWidth_ = width;
    auto* model = static_cast<ItemListModel*>(list_->model());
    QStyleOptionViewItem option;
    option.initFrom(list_);
    option.font = list_->font();
    option.features |= QStyleOptionViewItem::WrapText;
    // The style wraps at the width of a valid rectangle only.
    option.rect = QRect(0, 0, width, 1);
    // Measured by the delegate, not by the size the rows were given before.
    model->setRowSize(QSize());
    int height = 0;
    for (const int r : longestRows(items_))
        height = std::max(height, list_->itemDelegate()->sizeHint(option, model->index(r)).height());
    model->setRowSize(QSize(width, height));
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
