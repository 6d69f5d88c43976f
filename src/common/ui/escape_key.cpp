#include "common/ui/escape_key.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace vel {

namespace {

// Sees the key once no child took it: a key a control does not use travels up to its screen.
class EscapeFilter : public QObject {
  public:
    EscapeFilter(QWidget* screen, QAbstractButton* exit) : QObject(screen), exit_(exit) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || exit_->isHidden() ||
            !exit_->isEnabled())
            return false;
        exit_->click();
        return true;
    }

  private:
    QAbstractButton* exit_;
};

}  // namespace

void exitOnEscape(QWidget* screen, QAbstractButton* exit) {
    screen->installEventFilter(new EscapeFilter(screen, exit));
}

}  // namespace vel
