#pragma once

#include <QLineEdit>
#include <QString>

namespace vel {

// A date box with the mask "##/##/####", or one of its partial forms "####", "##/##" and
// "##/####". Its text always holds the mask's positions, so an empty box reads its empty template
// ("__/__/____", "____" ...), as the screens compare it, and a partly typed one "1_/02/2024". Only
// digits, Backspace and Enter are typed (Delete blanks the digit under the cursor; the arrows,
// Home and End move it). Emptying it from code (clear(), setText("")) gives the empty mask again.
class MaskedDateBox : public QLineEdit {
    Q_OBJECT
  public:
    static const QString EMPTY;  // "__/__/____"

    explicit MaskedDateBox(QWidget* parent = nullptr);

    // Changes the mask ('#' a digit, any other character a fixed one) and empties the box.
    void setMask(const QString& mask);
    const QString& mask() const { return mask_; }
    // The text of the box with nothing typed: the mask with '_' in every digit place.
    QString emptyTemplate() const;
    bool isEmptyTemplate() const { return text() == emptyTemplate(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Entering the box by a click, or a click inside it, puts the cursor on the first empty
    // position when the click lands past it, so that the digits typed next are not lost.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool isSlot(int i) const;
    int length() const { return static_cast<int>(mask_.size()); }
    void normalise();
    void toFirstEmpty();
    void typeDigit(QChar digit);
    void erase(bool backwards);
    // Blanks the digits of a selection in `t`; true (and `pos` at its start) when there was one.
    bool blankSelection(QString& t, int& pos) const;

    QString mask_ = QStringLiteral("##/##/####");
};

}  // namespace vel
