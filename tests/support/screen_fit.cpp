#include "support/screen_fit.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

#include "common/ui/screen_host.h"

namespace vel::test {

namespace {

constexpr int kReportedAtMost = 40;
// Rows of a grid measured: enough to meet every kind of value the screens load.
constexpr int kGridRowsMeasured = 2000;

QString where(const QWidget* w, const QWidget* window) {
    QStringList path;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                               : p->objectName());
    return path.join(u'/');
}

QString size(QSize s) {
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// Widgets the toolkit places itself: the parts of a scroll area, a tab bar's arrows, a grid's corner.
bool toolkitPart(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    if (p && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
        static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
        return true;  // scrolled content
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    static const QStringList ours = {QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
                                     QStringLiteral("QCheckBox"),   QStringLiteral("QRadioButton"),
                                     QStringLiteral("QLabel"),      QStringLiteral("QLineEdit")};
    if (qobject_cast<const QAbstractButton*>(w) && cls.startsWith(u'Q') && !ours.contains(cls)) return true;
    for (const QWidget* a = p; a; a = a->parentWidget())
        if (a->inherits("QTabBar") || a->inherits("QComboBox") || a->inherits("QAbstractSpinBox"))
            return true;
    return false;
}

class Findings {
  public:
    Findings(QWidget* window) : window_(window) {}
    void add(const QWidget* w, const QString& what) {
        lines_ << where(w, window_) + QStringLiteral(": ") + what;
    }
    void report(const QString& state) const {
        if (lines_.isEmpty()) return;
        QStringList shown = lines_.mid(0, kReportedAtMost);
        if (lines_.size() > kReportedAtMost)
            shown << QStringLiteral("... and %1 more").arg(lines_.size() - kReportedAtMost);
        ADD_FAILURE() << qPrintable(state) << " does not fit:\n  "
                      << qPrintable(shown.join(QStringLiteral("\n  ")));
    }

  private:
    QWidget* window_;
    QStringList lines_;
};

void checkPlace(const QWidget* w, Findings& f) {
    const QWidget* p = w->parentWidget();
    if (!p || w->isWindow() || toolkitPart(w)) return;
    // A widget with no area shows nothing (a tab set whose tabs are all hidden has such a bar).
    if (w->size().isEmpty()) return;
    if (!p->rect().contains(w->geometry()))
        f.add(w, QStringLiteral("lies at (%1, %2) %3 outside its holder's %4")
                     .arg(w->x())
                     .arg(w->y())
                     .arg(size(w->size()), size(p->size())));
}

void checkLabel(const QLabel* l, Findings& f) {
    QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull()) return;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    const QFontMetrics fm = l->fontMetrics();
    QRect room = l->contentsRect();
    const int m = l->margin();
    room.adjust(m, m, -m, -m);
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(u'x') / 2;
    if (indent > 0) room.setWidth(room.width() - indent);
    const int flags = l->buddy() ? Qt::TextShowMnemonic : 0;
    const QSize need =
        l->wordWrap()
            ? fm.boundingRect(QRect(0, 0, room.width(), 100000), flags | Qt::TextWordWrap, text).size()
            : fm.size(flags, text);
    if (need.width() > room.width() || need.height() > room.height() + 1)
        f.add(l, QStringLiteral("\"%1\" needs %2, has %3").arg(text, size(need), size(room.size())));
}

void checkButton(const QAbstractButton* b, Findings& f) {
    bool textShown = !b->text().isEmpty();
    bool iconShown = !b->icon().isNull();
    if (auto* tb = qobject_cast<const QToolButton*>(b)) {
        if (tb->arrowType() != Qt::NoArrow) return;
        if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly) textShown = false;
        if (tb->toolButtonStyle() == Qt::ToolButtonTextOnly) iconShown = false;
    }
    if (!textShown && !iconShown) {
        f.add(b, QStringLiteral("shows neither text nor picture"));
        return;
    }
    if (!textShown) return;
    const QFontMetrics fm = b->fontMetrics();
    const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
    const int icon = iconShown ? b->iconSize().width() + 4 : 0;
    QRect room = b->rect();
    if (auto* pb = qobject_cast<const QPushButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(pb);
        opt.text = pb->text();
        opt.icon = pb->icon();
        opt.iconSize = pb->iconSize();
        if (pb->isFlat()) opt.features |= QStyleOptionButton::Flat;
        room = pb->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, pb);
    } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        // Their least size is the indicator, its spacing and the text, exactly.
        if (b->sizeHint().width() > b->width() || text.height() > b->height() + 1)
            f.add(b, QStringLiteral("\"%1\" needs %2, has %3")
                         .arg(b->text(), size(b->sizeHint()), size(b->size())));
        return;
    } else {
        room.adjust(2, 2, -2, -2);
    }
    // A button that wraps its caption (its wordWrap property) breaks it into lines of its width.
    const QSize need = b->property("wordWrap").toBool()
                           ? fm.boundingRect(QRect(0, 0, room.width() - icon, 100000),
                                             Qt::TextWordWrap | Qt::TextShowMnemonic, b->text())
                                     .size() +
                                 QSize(icon, 0)
                           : QSize(text.width() + icon, text.height());
    if (need.width() > room.width() || need.height() > room.height() + 1)
        f.add(b, QStringLiteral("\"%1\" needs %2, has %3").arg(b->text(), size(need), size(room.size())));
}

void checkGroupTitle(const QGroupBox* g, Findings& f) {
    if (g->title().isEmpty()) return;
    const int need = g->fontMetrics().size(Qt::TextShowMnemonic, g->title()).width() + 8;
    if (need > g->width())
        f.add(g,
              QStringLiteral("title \"%1\" needs %2 px, has %3").arg(g->title()).arg(need).arg(g->width()));
}

void checkTextBox(const QLineEdit* e, Findings& f) {
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins tm = e->textMargins();
    const int width = room.width() - tm.left() - tm.right() - 4;  // the box's own margin of 2 each side
    const int need = e->fontMetrics().horizontalAdvance(e->text());
    if (need > width)
        f.add(e, QStringLiteral("value \"%1\" needs %2 px, has %3").arg(e->text()).arg(need).arg(width));
}

void checkComboBox(const QComboBox* c, Findings& f) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    if (c->height() < c->fontMetrics().height() + 2)
        f.add(c, QStringLiteral("squeezed to %1 px, its text needs %2")
                     .arg(c->height())
                     .arg(c->fontMetrics().height() + 2));
    const int need = c->fontMetrics().horizontalAdvance(c->currentText()) + 4;
    if (!c->currentText().isEmpty() && need > room.width())
        f.add(c, QStringLiteral("value \"%1\" needs %2 px, has %3")
                     .arg(c->currentText())
                     .arg(need)
                     .arg(room.width()));
}

void checkGrid(const QTableView* v, Findings& f) {
    const QAbstractItemModel* m = v->model();
    if (!m) return;
    const int margin =
        2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) + (v->showGrid() ? 1 : 0);
    const int rows = std::min(m->rowCount(), kGridRowsMeasured);
    int total = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) == 0) continue;
        const int width = v->columnWidth(c);
        total += width;
        for (int r = 0; r < rows; ++r) {
            if (v->isRowHidden(r)) continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics fm = font.isValid() ? QFontMetrics(font.value<QFont>()) : v->fontMetrics();
            const int need = fm.horizontalAdvance(text) + margin;
            if (need > width) {
                f.add(v, QStringLiteral("cell (%1, %2) \"%3\" needs %4 px, its column has %5")
                             .arg(r)
                             .arg(c)
                             .arg(text)
                             .arg(need)
                             .arg(width));
                break;
            }
        }
    }
    if (total > v->viewport()->width() && v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        f.add(
            v,
            QStringLiteral("columns of %1 px in %2 px do not scroll").arg(total).arg(v->viewport()->width()));
}

}  // namespace

QMargins assumedFrameMargins(const QWidget* window) {
    // Framed without a title bar (the offscreen platform) or not yet framed: the frame the program
    // places its screens by, a user's title bar and border. It is the larger: a plain window
    // manager draws a 20 px title bar, 1 px sides and a 5 px bottom edge, so the window keeps the
    // size measured here and its frame fits there too.
    return frameMargins(window);
}

QRect assumedFrameGeometry(const QWidget* window) {
    return window->geometry().marginsAdded(assumedFrameMargins(window));
}

void expectFitsScreen(QWidget* window, const QString& state, QSize screen) {
    Findings found(window);
    const QRect frame = assumedFrameGeometry(window);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        found.add(window, QStringLiteral("its frame of %1 is larger than the screen's %2")
                              .arg(size(frame.size()), size(screen)));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        checkPlace(w, found);
        if (toolkitPart(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(l, found);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            checkButton(b, found);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkGroupTitle(g, found);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            checkTextBox(e, found);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            checkComboBox(c, found);
        else if (auto* v = qobject_cast<QTableView*>(w))
            checkGrid(v, found);
    }
    found.report(state);
}

void expectPlacedOnScreen(QWidget* window, const QString& state) {
    const QRect frame = assumedFrameGeometry(window);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame))
        << qPrintable(state) << ": its frame at (" << frame.x() << ", " << frame.y() << ") "
        << qPrintable(size(frame.size())) << " leaves the screen's area at (" << area.x() << ", " << area.y()
        << ") " << qPrintable(size(area.size()));
}

}  // namespace vel::test
