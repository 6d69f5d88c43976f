#pragma once

#include <QLineEdit>
#include <QString>

namespace vel {

// A date box with the mask "##/##/####". Its text always holds the mask's positions, so an empty
// box reads "__/__/____", as the screens compare it, and a partly typed one "1_/02/2024". Only
// digits, Backspace and Enter are typed (Delete blanks the digit under the cursor; the arrows,
// Home and End move it). Emptying it from code (clear(), setText("")) gives the empty mask again.
class MaskedDateBox : public QLineEdit {
    Q_OBJECT
  public:
    static const QString EMPTY;  // "__/__/____"

    explicit MaskedDateBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Entering the box by a click, or a click inside it, puts the cursor on the first empty
    // position when the click lands past it, so that the digits typed next are not lost.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void normalise();
    void toFirstEmpty();
    void typeDigit(QChar digit);
    void erase(bool backwards);
    // Blanks the digits of a selection in `t`; true (and `pos` at its start) when there was one.
    bool blankSelection(QString& t, int& pos) const;
};

}  // namespace vel
