#include "common/ui/wheel_rule.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace vel {

void WheelRule::install(QApplication& app) {
    if (app.findChild<WheelRule*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new WheelRule(&app));
}

bool WheelRule::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::Polish) {
        // A box that took the focus from the wheel would then change by it: the wheel gives none.
        if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || box->hasFocus()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area) continue;
        QWidget* view = area->viewport();
        const QPointF at = view->mapFromGlobal(wheel->globalPosition());
        QWheelEvent scroll(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(view, &scroll);
        break;
    }
    return true;
}

}  // namespace vel
