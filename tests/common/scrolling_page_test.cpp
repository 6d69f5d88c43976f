// A tab page of inputs scrolls inside its tab instead of squeezing its controls or making the window
// grow; a page holding a grid takes its tab's room as it stands, the grid scrolling itself.
#include "common/ui/scrolling_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "common/ui/flex_grid.h"

using namespace vel;

namespace {

// Fills `page` with more captioned boxes than a small window has room for.
std::vector<QComboBox*> fillWithBoxes(QWidget* page, int count) {
    std::vector<QComboBox*> boxes;
    for (int i = 0; i < count; ++i) {
        page->layout()->addWidget(new QLabel(QStringLiteral("FILTRO %1").arg(i), page));
        auto* box = new QComboBox(page);
        box->addItem(QStringLiteral("OPÇÃO %1").arg(i));
        page->layout()->addWidget(box);
        boxes.push_back(box);
    }
    return boxes;
}

TEST(ScrollingPage, AFullPageScrollsAndEveryControlCanBeReached) {
    QWidget window;
    auto* set = new QTabWidget(&window);
    (new QVBoxLayout(&window))->addWidget(set);
    QWidget* page = addScrollingTab(set, QStringLiteral("Pesquisa"));
    const std::vector<QComboBox*> boxes = fillWithBoxes(page, 20);
    window.resize(400, 250);
    window.show();
    QApplication::processEvents();

    // The window keeps its size: the page's controls do not raise its least size.
    EXPECT_EQ(window.size(), QSize(400, 250));
    auto* area = qobject_cast<QScrollArea*>(set->widget(0));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget(), page);
    EXPECT_GT(page->height(), area->viewport()->height());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    for (QComboBox* box : boxes) {
        SCOPED_TRACE(box->currentText().toStdString());
        // Each box keeps the height its text needs ...
        EXPECT_GE(box->height(), box->sizeHint().height());
        // ... and scrolling brings it whole into view.
        area->ensureWidgetVisible(box);
        QApplication::processEvents();
        const QRect shown(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown))
            << shown.y() << " in " << area->viewport()->height();
    }
}

TEST(ScrollingPage, APageTakesItsTabAsItsContentNeeds) {
    const struct {
        const char* caption;
        bool grid;     // the page holds a grid
        bool scrolls;  // the tab shows the page on a scrolling area
    } cases[] = {
        {"inputs", false, true},
        {"grid", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget window;
        auto* set = new QTabWidget(&window);
        (new QVBoxLayout(&window))->addWidget(set);
        auto* page = new QWidget(set);
        auto* l = new QVBoxLayout(page);
        FlexGrid* grid = nullptr;
        if (c.grid) {
            grid = new FlexGrid(page);
            grid->setRows(200);
            grid->setCols(3);
            l->addWidget(grid);
        } else {
            fillWithBoxes(page, 3);
        }
        addPageTab(set, page, QString::fromLatin1(c.caption));
        window.resize(400, 250);
        window.show();
        QApplication::processEvents();

        EXPECT_EQ(set->tabText(0), QString::fromLatin1(c.caption));
        EXPECT_EQ(qobject_cast<QScrollArea*>(set->widget(0)) != nullptr, c.scrolls);
        EXPECT_EQ(set->widget(0) == page, !c.scrolls);
        // The grid is given the tab's room and scrolls its own rows.
        if (grid) {
            EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
        }
    }
}

}  // namespace
