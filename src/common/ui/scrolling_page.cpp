#include "common/ui/scrolling_page.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ui/flex_grid.h"

namespace vel {

QScrollArea* scrolling(QWidget* page) {
    auto* area = new QScrollArea(page->parentWidget());
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The page keeps the size its controls ask for and scrolls, rather than squeezing them.
    page->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    area->setWidget(page);
    return area;
}

QWidget* addScrollingTab(QTabWidget* set, const QString& caption) {
    auto* page = new QWidget(set);
    new QVBoxLayout(page);
    set->addTab(scrolling(page), caption);
    return page;
}

void addPageTab(QTabWidget* set, QWidget* page, const QString& caption) {
    set->addTab(page->findChild<FlexGrid*>() ? page : scrolling(page), caption);
}

}  // namespace vel
