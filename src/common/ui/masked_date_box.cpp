#include "common/ui/masked_date_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vel {

const QString MaskedDateBox::EMPTY = QStringLiteral("__/__/____");

namespace {

constexpr QChar kBlank = QLatin1Char('_');

}  // namespace

bool MaskedDateBox::isSlot(int i) const {
    return i >= 0 && i < length() && mask_[i] == QLatin1Char('#');
}

QString MaskedDateBox::emptyTemplate() const {
    QString t = mask_;
    return t.replace(QLatin1Char('#'), kBlank);
}

void MaskedDateBox::setMask(const QString& mask) {
    mask_ = mask;
    setMaxLength(length());
    setText(emptyTemplate());
    setCursorPosition(0);
}

MaskedDateBox::MaskedDateBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(length());
    setText(EMPTY);
    setCursorPosition(0);
    // Pasting, dragging and input methods would bypass the key rules.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &MaskedDateBox::normalise);
}

void MaskedDateBox::normalise() {
    if (text().isEmpty()) {
        setText(emptyTemplate());
        setCursorPosition(0);
    }
}

void MaskedDateBox::toFirstEmpty() {
    if (hasSelectedText()) return;
    const int empty = text().indexOf(kBlank);
    if (empty >= 0 && cursorPosition() > empty) setCursorPosition(empty);
}

void MaskedDateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Entering by Tab selects the whole date, so the first digit starts it afresh.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) toFirstEmpty();
}

void MaskedDateBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    toFirstEmpty();
}

void MaskedDateBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Backspace:
            erase(true);
            return;
        case Qt::Key_Delete:
            erase(false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
    }
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9')) {
        typeDigit(typed[0]);
        return;
    }
    // Other characters are swallowed; keys without text (Escape, function keys) go on to the form.
    if (!typed.isEmpty() && typed[0].isPrint())
        event->accept();
    else
        event->ignore();
}

bool MaskedDateBox::blankSelection(QString& t, int& pos) const {
    if (!hasSelectedText()) return false;
    pos = selectionStart();
    for (int i = pos; i < pos + selectedText().size(); ++i)
        if (isSlot(i)) t[i] = kBlank;
    return true;
}

void MaskedDateBox::typeDigit(QChar digit) {
    QString t = text().size() == length() ? text() : emptyTemplate();
    int pos = cursorPosition();
    blankSelection(t, pos);
    while (pos < length() && !isSlot(pos)) ++pos;
    if (pos < length()) {
        t[pos] = digit;
        ++pos;
        while (pos < length() && !isSlot(pos)) ++pos;
    }
    setText(t);
    setCursorPosition(pos);
}

void MaskedDateBox::erase(bool backwards) {
    QString t = text().size() == length() ? text() : emptyTemplate();
    int pos = cursorPosition();
    if (blankSelection(t, pos)) {
        // the selection's digits are gone; the cursor stands at its start
    } else if (backwards) {
        --pos;
        while (pos >= 0 && !isSlot(pos)) --pos;
        if (pos < 0) return;
        t[pos] = kBlank;
    } else {
        while (pos < length() && !isSlot(pos)) ++pos;
        if (pos >= length()) return;
        t[pos] = kBlank;
    }
    setText(t);
    setCursorPosition(pos);
}

}  // namespace vel
