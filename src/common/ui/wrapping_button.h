#pragma once

#include <QPushButton>

namespace vel {

// A command button whose caption breaks onto as many lines as its width needs, as the classic
// command button's does; its text stays the caption as given.
class WrappingButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap CONSTANT)
  public:
    using QPushButton::QPushButton;
    bool wordWrap() const { return true; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vel
