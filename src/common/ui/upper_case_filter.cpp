#include "common/ui/upper_case_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vel {

UpperCaseFilter::UpperCaseFilter(QWidget* form, const QString& dropped)
    : QObject(form), form_(form), dropped_(dropped) {}

UpperCaseFilter* UpperCaseFilter::install(QWidget* form, const QString& dropped) {
    auto* filter = new UpperCaseFilter(form, dropped);
    // Key events go to the focused control, not to the form, so the filter watches the
    // application and keeps to this form's own controls. Deleting the filter with the form
    // removes it from the application.
    qApp->installEventFilter(filter);
    return filter;
}

bool UpperCaseFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != form_ && !form_->isAncestorOf(widget))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (dropped_.contains(c)) return true;
    const QString upper = text.toUpper();
    if (upper == text) return false;
    // The control receives the same key with the upper-case text; that event passes here untouched.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), upper, key->isAutoRepeat(),
                    key->count());
    QCoreApplication::sendEvent(watched, &typed);
    return true;
}

}  // namespace vel
