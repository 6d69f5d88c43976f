#pragma once

#include <QLabel>

namespace vel {

// A caption label that answers a click, as the filter captions of the search screens do.
class CaptionLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        emit clicked();
    }
};

}  // namespace vel
