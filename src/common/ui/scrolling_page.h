#pragma once

class QScrollArea;
class QString;
class QTabWidget;
class QWidget;

namespace vel {

// `page` in a frameless scroll area that scrolls it when it holds more than the window gives it, so
// that a full page never makes the window grow nor has its controls squeezed.
QScrollArea* scrolling(QWidget* page);
// A tab of `set` on such a scrolling page; answers the page, laid out top to bottom.
QWidget* addScrollingTab(QTabWidget* set, const QString& caption);
// Adds the built `page` as a tab of `set`: a page holding a grid as it stands, the grid taking the
// tab's room and scrolling itself; any other page on a scrolling area.
void addPageTab(QTabWidget* set, QWidget* page, const QString& caption);

}  // namespace vel
