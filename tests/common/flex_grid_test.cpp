#include "common/ui/flex_grid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include "common/ui/grid_columns.h"

using vel::FlexGrid;

namespace {

// A grid as the loaders leave it: a header row and `rows` data rows of "r,c" texts.
void fill(FlexGrid& g, int rows, int cols) {
    g.setCols(cols);
    g.setRows(1);
    for (int c = 0; c < cols; ++c) g.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r) {
        g.setRows(r + 1);
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
}

QString shown(const FlexGrid& g, int r, int c) {
    return g.model()->index(r, c).data().toString();
}

}  // namespace

TEST(FlexGrid, StartsLikeTheClassicGridAndAddressesCellsAsShown) {
    FlexGrid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);

    fill(g, 3, 4);
    g.setFixedCols(0);
    EXPECT_EQ(g.rows(), 4);
    // The header is row 0 of the view too: no address shifts between code and screen.
    EXPECT_EQ(g.model()->rowCount(), 4);
    EXPECT_EQ(shown(g, 0, 2), "H2");
    EXPECT_EQ(shown(g, 3, 3), "3,3");
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
    EXPECT_TRUE(g.verticalHeader()->isHidden());
    // Fixed cells are headings: shaded and not selectable; data cells are selectable.
    EXPECT_TRUE(g.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(1, 1)) & Qt::ItemIsSelectable);

    EXPECT_THROW(g.textMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 4, "x"), std::out_of_range);
    EXPECT_THROW(g.textMatrix(-1, 0), std::out_of_range);
}

TEST(FlexGrid, ResizingKeepsTheCellsThatStay) {
    FlexGrid g;
    fill(g, 3, 3);
    g.setCellBackColor(2, 2, Qt::red);
    g.setCellBackColor(3, 1, Qt::blue);

    g.setCols(5);
    EXPECT_EQ(g.textMatrix(2, 2), "2,2");
    EXPECT_EQ(g.textMatrix(2, 4), "");
    EXPECT_EQ(g.cellBackColor(2, 2), QColor(Qt::red));
    g.setCols(2);
    EXPECT_EQ(g.textMatrix(3, 1), "3,1");
    EXPECT_EQ(g.cellBackColor(3, 1), QColor(Qt::blue));
    g.setCols(3);
    EXPECT_EQ(g.textMatrix(2, 2), "") << "a column removed and added again comes back empty";
    EXPECT_FALSE(g.cellBackColor(2, 2).isValid());

    g.setRows(2);
    EXPECT_EQ(g.textMatrix(1, 1), "1,1");
    g.setRows(4);
    EXPECT_EQ(g.textMatrix(3, 1), "");
    EXPECT_FALSE(g.cellBackColor(3, 1).isValid());

    g.clear();
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(0, 0), "");
    EXPECT_EQ(g.textMatrix(1, 1), "");
}

TEST(FlexGrid, AddItemAndRemoveItem) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.addItem("a\tb\tc");
    g.addItem("x\t\ty\textra");  // an empty middle part, and more parts than columns
    g.addItem("only");
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(1, 2), "c");
    EXPECT_EQ(g.textMatrix(2, 1), "");
    EXPECT_EQ(g.textMatrix(2, 2), "y");
    EXPECT_EQ(g.textMatrix(3, 0), "only");
    EXPECT_EQ(g.textMatrix(3, 1), "");

    g.setCellForeColor(3, 0, Qt::green);
    g.addItem("first\t1\t2", 1);  // inserted before row 1: the rows below move down with their colours
    EXPECT_EQ(g.textMatrix(1, 0), "first");
    EXPECT_EQ(g.textMatrix(2, 0), "a");
    EXPECT_EQ(g.textMatrix(4, 0), "only");
    EXPECT_EQ(g.cellForeColor(4, 0), QColor(Qt::green));
    EXPECT_EQ(g.model()->index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));

    g.removeItem(2);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(2, 0), "x");
    EXPECT_EQ(g.cellForeColor(3, 0), QColor(Qt::green));
    EXPECT_THROW(g.removeItem(4), std::out_of_range);
    EXPECT_THROW(g.addItem("z", 6), std::out_of_range);
}

TEST(FlexGrid, ColumnWidthsInTwipsAndHiddenColumns) {
    FlexGrid g;
    fill(g, 2, 4);
    EXPECT_GT(g.colWidth(0), 0) << "a column never sized answers the default width";

    g.setColWidth(1, 1500);
    g.setColWidth(2, 0);
    EXPECT_EQ(g.colWidth(1), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);  // 15 twips a pixel
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_TRUE(g.isColumnHidden(2));
    // A hidden column keeps its cells; the code still reads and writes them.
    g.setTextMatrix(1, 2, "key");
    EXPECT_EQ(g.textMatrix(1, 2), "key");

    g.setColWidth(2, 600);
    EXPECT_FALSE(g.isColumnHidden(2));
    EXPECT_EQ(g.columnWidth(2), 40);

    g.setColWidth(3, 0);
    g.setCols(6);  // columns added later are visible at the default width; the hidden one stays hidden
    EXPECT_TRUE(g.isColumnHidden(3));
    EXPECT_FALSE(g.isColumnHidden(5));
    EXPECT_EQ(g.colWidth(5), g.colWidth(0));

    g.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(g.colAlignment(1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(g.model()->index(1, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST(FlexGrid, CurrentCellAndItsColours) {
    FlexGrid g;
    fill(g, 3, 3);
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.text(), "2,1");
    g.setText("changed");
    EXPECT_EQ(g.textMatrix(2, 1), "changed");
    g.setCellBackColor(QColor(Qt::yellow));
    EXPECT_EQ(g.cellBackColor(2, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    g.setCellBackColor(2, 1, QColor());  // back to the grid's own colour
    EXPECT_FALSE(g.model()->index(2, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_THROW(g.setRow(4), std::out_of_range);
}

TEST(FlexGrid, ClicksMoveTheCurrentCellAndSignal) {
    FlexGrid g;
    fill(g, 5, 3);
    g.setSelectionMode(FlexGrid::SelectionMode::ByRow);
    g.resize(600, 400);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

    QSignalSpy clicked(&g, &FlexGrid::cellClicked);
    QSignalSpy doubled(&g, &FlexGrid::cellDoubleClicked);
    QSignalSpy moved(&g, &FlexGrid::rowColChanged);
    const QRect cell = g.visualRect(g.model()->index(3, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_GE(moved.count(), 1);
    // Row selection: the whole row but its fixed cell.
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 2);

    // A double click arrives after the first click of the pair.
    const QPoint at = g.visualRect(g.model()->index(4, 1)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 4);
    EXPECT_EQ(g.row(), 4);

    // A click on a heading is reported but leaves the current cell.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 2)).center());
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked.at(2).at(0).toInt(), 0);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 1);
}

// The first click of a double click hides a label above the grid, as a screen hides its hint to
// show the chosen row elsewhere: the rows move up under the pointer before the second press. The
// double click names the row pressed first, and the second press chooses no other row.
TEST(FlexGrid, ADoubleClickNamesTheRowPressedFirstWhenTheRowsMoveUnderThePointer) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* hint = new QLabel(QStringLiteral("hint"), &page);
    hint->setFixedHeight(20);
    auto* g = new FlexGrid(&page);
    column->addWidget(hint);
    column->addWidget(g, 1);
    fill(*g, 5, 3);
    page.resize(600, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QObject::connect(g, &FlexGrid::cellClicked, hint, &QWidget::hide);

    QSignalSpy clicked(g, &FlexGrid::cellClicked);
    QSignalSpy doubled(g, &FlexGrid::cellDoubleClicked);
    // The pointer stays where it is on the window; the grid's rows move under it.
    const QPoint pointer = g->viewport()->mapTo(&page, g->visualRect(g->model()->index(1, 1)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(&page, pointer));
    QCoreApplication::processEvents();  // the user's pause between the two presses
    const QPoint at = g->viewport()->mapFrom(&page, pointer);
    ASSERT_EQ(g->indexAt(at).row(), 2);  // the row below now lies under the pointer
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(g->row(), 1);

    // A pointer that moved to another row between the presses double-clicks the row it is on.
    const QPoint other = g->visualRect(g->model()->index(4, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(3, 1)).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, other);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, other);
    EXPECT_EQ(doubled.count(), 1);  // a press on a new row starts a new click
    EXPECT_EQ(clicked.last().at(0).toInt(), 4);
    EXPECT_EQ(g->row(), 4);
}

TEST(FlexGrid, TextChangesReachTheViewAfterTheEventLoopTurns) {
    FlexGrid g;
    fill(g, 2, 2);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 100; ++i) g.setTextMatrix(1, 1, QString::number(i));
    g.setTextMatrix(2, 0, "z");
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1) << "one announcement for many writes";
    const auto tl = changed.at(0).at(0).toModelIndex(), br = changed.at(0).at(1).toModelIndex();
    EXPECT_LE(tl.row(), 1);
    EXPECT_GE(br.row(), 2);
    EXPECT_EQ(shown(g, 1, 1), "99");
}

TEST(FlexGrid, ALoadedResultBecomesTheRowsAfterTheHeadings) {
    using vel::db::RecordSet;
    struct Case {
        const char* name;
        int gridCols;
    } cases[] = {{"as many columns", 3}, {"fewer columns: the rest dropped", 2}, {"more: the rest empty", 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        fill(g, 5, k.gridCols);
        g.setCellBackColor(2, 1, Qt::red);
        g.setCellBackColor(0, 1, Qt::blue);
        RecordSet rs(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const QString wide = QStringLiteral("AÇÃO € ") + QChar(0x1F4C4) + QString(3000, QLatin1Char('x'));
        rs.appendRow({QStringLiteral("1"), std::nullopt, wide});
        rs.appendRow({QString(), QStringLiteral("dois"), QStringLiteral("três")});
        g.loadRows(std::move(rs));
        EXPECT_TRUE(rs.empty()) << "the result handed its cells over";
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("H0")) << "headings stay";
        EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("H1"));
        EXPECT_EQ(g.cellBackColor(0, 1), QColor(Qt::blue));
        EXPECT_EQ(g.cellBackColor(2, 1), QColor()) << "colours of the old rows go with them";
        EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("1"));
        EXPECT_EQ(g.textMatrix(1, 1), QString()) << "Null shows as the empty text";
        EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("dois"));
        if (k.gridCols >= 3) {
            EXPECT_EQ(g.textMatrix(1, 2), wide);
            EXPECT_EQ(shown(g, 2, 2), QStringLiteral("três"));
        }
        if (k.gridCols == 4) {
            EXPECT_EQ(g.textMatrix(2, 3), QString());
        }
        // The loaded grid goes on as any other.
        g.addItem(QStringLiteral("x\ty"), 1);
        g.setTextMatrix(3, 0, QStringLiteral("mudado"));
        g.removeItem(2);
        EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("y"));
        EXPECT_EQ(g.textMatrix(2, 0), QStringLiteral("mudado"));
        EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("dois"));
    }
}

TEST(FlexGrid, CellsWrittenOverAndOverKeepEveryOtherText) {
    FlexGrid g;
    fill(g, 200, 5);
    // Long and short texts, ASCII and not, written many times over the same cells: the space of
    // replaced texts is reclaimed along the way without touching the cells that stay.
    for (int round = 0; round < 60; ++round)
        for (int r = 1; r <= 200; r += 2) {
            const QString t = round % 2
                                  ? QString(400 + r, QLatin1Char('a' + round % 26)) + QStringLiteral("ç")
                                  : QStringLiteral("%1").arg(round);
            g.setTextMatrix(r, 2, t);
        }
    for (int r = 1; r <= 200; ++r) {
        for (int c : {0, 1, 3, 4}) ASSERT_EQ(g.textMatrix(r, c), QStringLiteral("%1,%2").arg(r).arg(c));
        const QString expected = r % 2 ? QString(400 + r, QLatin1Char('a' + 59 % 26)) + QStringLiteral("ç")
                                       : QStringLiteral("%1,2").arg(r);
        ASSERT_EQ(g.textMatrix(r, 2), expected) << r;
    }
    g.setCols(3);
    g.setCols(5);
    EXPECT_EQ(g.textMatrix(7, 1), QStringLiteral("7,1"));
    EXPECT_EQ(g.textMatrix(7, 3), QString()) << "a column removed and added again starts empty";
}

TEST(FlexGrid, ColumnsWidenToTheirLongestHeadingOrValueWithinTheScreen) {
    const QString longValue = QStringLiteral("AÇÃO DE TESTE COM TEXTO LONGO €");
    struct Case {
        const char* name;
        int laidTwips;
        QString heading;
        QString value;
        int expectedPx;  // 0: as wide as the longest text needs
    } cases[] = {
        {"short texts keep the width laid out", 1500, QStringLiteral("COD"), QStringLiteral("12"), 100},
        {"a long heading", 600, QStringLiteral("PROTOCOLO COLETA"), QStringLiteral("1"), 0},
        {"a long value", 600, QStringLiteral("DATA"), QStringLiteral("20/11/2024"), 0},
        {"digits", 600, QStringLiteral("NR"), QStringLiteral("000000012345"), 0},
        {"a value beyond the basic Latin letters", 600, QStringLiteral("H"), longValue, 0},
        {"a value wider than the screen stops at its width", 600, QStringLiteral("H"), QString(400, u'W'),
         800},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        g.setCols(3);
        g.setRows(1);
        g.setTextMatrix(0, 1, k.heading);
        g.setColWidth(1, k.laidTwips);
        g.setColWidth(2, 0);
        vel::db::RecordSet rs(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        rs.appendRow({QStringLiteral("x"), k.value, QString(50, u'W')});
        g.loadRows(std::move(rs));
        QCoreApplication::processEvents();
        EXPECT_TRUE(g.isColumnHidden(2)) << "a hidden column stays hidden";
        EXPECT_EQ(g.colWidth(1), k.laidTwips) << "the width laid out is still the column's width";
        if (k.expectedPx > 0) {
            EXPECT_EQ(g.columnWidth(1), k.expectedPx);
            continue;
        }
        const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        for (const QString& text : {k.heading, k.value})
            EXPECT_GE(g.columnWidth(1), g.fontMetrics().horizontalAdvance(text) + margins)
                << qPrintable(text);
        EXPECT_LE(g.columnWidth(1), 800);
    }
}

TEST(GridColumns, ALayoutEmptiesTheGridAndWritesItsColumnsAsTheShapeSays) {
    using vel::Column;
    using vel::GridShape;
    static const Column columns[] = {
        {"CODE", 1000, vel::kCentre}, {"NAME ", 5000, vel::kLeft}, {"KEPT", 900, vel::kKeep}};
    const struct {
        const char* name;
        GridShape shape;
        bool shown;
        int fixedCols, currentCol, headed;
    } cases[] = {
        {"as a new grid", {}, false, 1, 0, 3},
        {"shown, no fixed column, current cell left",
         {.shown = true, .fixedColumn = false, .currentFirst = false},
         true,
         0,
         2,
         3},
        {"first two headed", {.headed = 2}, false, 1, 0, 2},
    };
    for (const auto& k : cases) {
        FlexGrid g;
        g.setVisible(false);
        fill(g, 4, 5);
        g.setCellBackColor(2, 1, Qt::red);
        g.setColAlignment(2, Qt::AlignRight);
        g.setRow(3);
        g.setCol(4);
        vel::layOut(g, columns, k.shape);
        EXPECT_EQ(g.isVisible(), k.shown) << k.name;
        EXPECT_EQ(g.rows(), 1) << k.name;
        EXPECT_EQ(g.cols(), 3) << k.name;
        EXPECT_EQ(g.fixedRows(), 1) << k.name;
        EXPECT_EQ(g.fixedCols(), k.fixedCols) << k.name;
        EXPECT_EQ(g.row(), 0) << k.name;
        EXPECT_EQ(g.col(), k.currentCol) << k.name;
        const char* headings[] = {"CODE", "NAME ", "KEPT"};
        const int widths[] = {1000, 5000, 900};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(g.textMatrix(0, c), c < k.headed ? QString::fromUtf8(headings[c]) : QString())
                << k.name;
            if (c < k.headed) {
                EXPECT_EQ(g.colWidth(c), widths[c]) << k.name;
            }
        }
        EXPECT_EQ(g.colAlignment(0), Qt::Alignment(Qt::AlignCenter)) << k.name;
        EXPECT_EQ(g.colAlignment(1), Qt::AlignLeft | Qt::AlignVCenter) << k.name;
        // An empty alignment leaves the column the one it had.
        EXPECT_EQ(g.colAlignment(2), Qt::Alignment(Qt::AlignRight)) << k.name;
        g.setRows(3);
        EXPECT_FALSE(g.cellBackColor(2, 1).isValid()) << k.name;
    }
}
