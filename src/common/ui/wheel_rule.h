#pragma once

#include <QObject>

class QApplication;

namespace vel {

// The mouse wheel changes an option box only while the box has the focus; over any other box it
// scrolls the page beneath, so that scrolling a long page past its boxes changes no choice. One
// filter on the application covers every screen, including those made later.
class WheelRule : public QObject {
    Q_OBJECT
  public:
    // Installs the rule once; a second call is no second filter.
    static void install(QApplication& app);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WheelRule(QObject* parent) : QObject(parent) {}
};

}  // namespace vel
