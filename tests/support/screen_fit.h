#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace vel::test {

// The frame the window system draws around a top-level window: the real one once the window is
// framed, else the title bar and borders the style gives a window (the offscreen platform draws
// none, yet a user's screen does).
QMargins assumedFrameMargins(const QWidget* window);
QRect assumedFrameGeometry(const QWidget* window);

// Fails the running test, naming `state` (the screen and what was open on it), where the shown
// window does not fit a screen of `screen` pixels at its font:
// - its frame (title bar included) is larger than the screen;
// - a visible widget lies outside its window or outside the widget that holds it (scrolled
//   content excepted);
// - a label, button, check box, option button, group box title, filled text box or list box shows
//   its text cut (font metrics against the room it has; the word wrap of a label, or of a button
//   with a wordWrap property, honoured);
// - a button shows neither text nor picture;
// - a grid cell (heading or value of the loaded rows) is narrower than its text, or a grid wider
//   than its room does not scroll.
void expectFitsScreen(QWidget* window, const QString& state, QSize screen = {800, 600});

// Fails the running test where the shown window's frame, title bar included, is not inside the
// available area of its screen.
void expectPlacedOnScreen(QWidget* window, const QString& state);

}  // namespace vel::test
