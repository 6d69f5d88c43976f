#pragma once

class QAbstractButton;
class QWidget;

namespace vel {

// Esc anywhere on `screen` (a key no control of it takes) presses `exit`, so the screen leaves
// through its own exit procedure, as its "Sair" would, and not around it. A hidden or disabled
// exit leaves Esc to do nothing.
void exitOnEscape(QWidget* screen, QAbstractButton* exit);

}  // namespace vel
