/*
 * Checks three pure rules of the book screens: how an item's stored field is shown in a cell, how
 * the item grid is laid out, and which code an issuer and direction pair is booked under. The
 * tests share no data, but the first changes the default locale of the process and has to set it
 * again before it ends. Expected values sit in tables beside the inputs, so a new rule is mostly a
 * new row.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "books/book_writers.h"
#include "books/item_grid.h"
#include "common/ui/flex_grid.h"

using namespace vel;
using namespace vel::books;

namespace {

std::optional<QString> v(const char* text) {
    return QString::fromLatin1(text);
}

TEST(ItemGrid, CellRulesAreBrazilianFreeAndLocaleFree) {
    // The statements' form whatever the workstation writes numbers like.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        ItemCell cell;
        std::optional<QString> field;
        const char* shown;
    };
    const Case cases[] = {
        {ItemCell::Dec2, v("0.0000"), "0.00"},
        {ItemCell::Dec2, v("0.5000"), "0.50"},
        {ItemCell::Dec2, v("1000.5000"), "1000.50"},
        {ItemCell::Dec2, v("-12.5000"), "-12.50"},
        {ItemCell::Dec2, v("18"), "18.00"},
        {ItemCell::Dec2, v("2.345"), "2.35"},
        {ItemCell::Dec2, std::nullopt, ""},
        {ItemCell::Dec4, v("2.5"), "2.5000"},
        {ItemCell::Dec4, v("1000.5"), "1000.5000"},
        // Quantities as the workstation writes a stored number: no trailing zeros, as the item
        // count's total beside the grid shows them.
        {ItemCell::Number, v("10.5000"), "10,5"},
        {ItemCell::Number, v("2.0000"), "2"},
        {ItemCell::Number, v("1000.2500"), "1000,25"},
        {ItemCell::Number, std::nullopt, ""},
        {ItemCell::Text, v("P-1"), "P-1"},
        {ItemCell::Text, std::nullopt, ""},
        {ItemCell::Gtin, std::nullopt, "SEM GTIN"},
        {ItemCell::Gtin, v(""), ""},
        {ItemCell::Gtin, v("7891000100103"), "7891000100103"},
        {ItemCell::Nothing, v("5"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemCellText(c.cell, c.field), QString::fromLatin1(c.shown)) << c.shown;
    // Later tests in the same process would otherwise run under German. Only EXPECT checks come
    // before this line, so a failed case does not skip it.
    QLocale::setDefault(QLocale::c());
}

TEST(ItemGrid, LayoutIsTheHeadingRowOfTheColumnTable) {
    FlexGrid grid;
    // Starts from a used grid of the wrong size: the layout has to cut the rows to 1, widen the
    // columns to 136 and cope with the stale cell in row 3.
    grid.setRows(5);
    grid.setCols(3);
    grid.setTextMatrix(3, 1, QStringLiteral("left over"));
    for (int pass = 0; pass < 2; ++pass) {  // laying out twice gives the same grid
        layOutItemGrid(grid);
        ASSERT_EQ(grid.rows(), 1);
        ASSERT_EQ(grid.cols(), 136);
        EXPECT_EQ(grid.fixedRows(), 1);
        EXPECT_EQ(grid.fixedCols(), 1);
        EXPECT_EQ(grid.row(), 0);
        EXPECT_EQ(grid.col(), 135);
    }
    for (int c = 0; c < 136; ++c) {
        EXPECT_GT(grid.colWidth(c), 0) << "every column is shown: " << c;
        const Qt::Alignment horizontal = grid.colAlignment(c) & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(horizontal, c >= 1 && c <= 3 ? Qt::AlignLeft : Qt::AlignHCenter) << c;
        EXPECT_TRUE(grid.colAlignment(c) & Qt::AlignVCenter) << c;
    }
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("ITEM"));
    EXPECT_EQ(grid.textMatrix(0, 79), QStringLiteral("vICMSUFRem "));
    EXPECT_EQ(grid.textMatrix(0, 87), QStringLiteral("pBC_IPI"));
    EXPECT_EQ(grid.textMatrix(0, 127), QStringLiteral("vAliqProd_CofinsST"));
    EXPECT_EQ(grid.textMatrix(0, 135), QStringLiteral("vIOF"));
}

TEST(BookHeader, BookedAsEntryOrExit) {
    const std::optional<qint64> none;
    struct Case {
        std::optional<qint64> issuer;
        std::optional<qint64> direction;
        std::optional<qint64> afi;
    };
    // Each row is issuer, direction, expected code. Issuer 1 gives 1 whatever the direction.
    // Issuer 0 gives 1 for direction 0, 2 for another number (5 included) and Null for a Null
    // direction. A Null issuer or issuer 2 gives Null.
    const Case cases[] = {
        {1, 0, 1}, {1, 1, 1},       {1, none, 1},    {0, 0, 1},    {0, 1, 2},
        {0, 5, 2}, {0, none, none}, {none, 0, none}, {2, 1, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bookDirection(c.issuer, c.direction), c.afi)
            << c.issuer.value_or(-1) << "/" << c.direction.value_or(-1);
}

}  // namespace
