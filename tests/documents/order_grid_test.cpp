// The order grid GRIDPEDIDO of the NF-e, CT-e and NFC-e screens against the test server: its 25
// headings, its cells, a row per item line whatever its product's customer part numbers or its
// state, and counters that count the rows with their exact quantity.
#include "documents/grids/order_grid.h"

#include <gtest/gtest.h>

#include "documents/received_nfe_fixture_data.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

class OrderGridTest : public ::testing::Test {
  protected:
    void SetUp() override { test::seedOrderGridItems(); }
    static db::Connection& c() { return test::programConnection(QStringLiteral("VELDRANO")); }
};

TEST_F(OrderGridTest, LayoutHasTheTwentyFiveColumnsInTheirOrder) {
    const grids::GridTable& g = grids::orderGrid();
    ASSERT_EQ(g.columns.size(), 25u);
    const struct {
        int col;
        const char* heading;
        int twips;
        Qt::Alignment align;
    } cases[] = {
        {0, "ITEM", 900, kCentre},
        {1, "CODIGO", 900, kLeft},
        {2, "NOME DO PRODUTO", 3500, kLeft},
        {3, "PN CLIENTE", 1400, kLeft},
        {5, "uCOM", 900, kCentre},
        {10, "VL.UNITRIB", 1800, kCentre},
        {12, "INFO ADICIONAL", 6000, kCentre},
        {21, "Titem", 700, kCentre},
        {23, "CST", 800, kCentre},
        {24, "IDpRNF", 800, kCentre},
    };
    for (const auto& k : cases) {
        const grids::DataColumn& col = g.columns[static_cast<std::size_t>(k.col)];
        EXPECT_STREQ(col.heading, k.heading) << k.col;
        EXPECT_EQ(col.widthTwips, k.twips) << k.col;
        EXPECT_EQ(col.align, k.align) << k.col;
    }
    int width = 0;
    for (const grids::DataColumn& col : g.columns) width += col.widthTwips;
    EXPECT_EQ(width, 38000);
}

TEST_F(OrderGridTest, EachItemLineOnceWithItsFirstPartNumberAndItsExactQuantity) {
    const grids::OrderGridRows got = grids::loadOrderGrid(c(), 8101);
    // Item 1's product has three part numbers: one row, with the first. Item 2 in state 'C', item 3
    // without a product, item 4 cancelled ('X', 9 units): every line shows and counts, whatever its
    // state.
    ASSERT_EQ(got.rows.cells.size(), 4u);
    EXPECT_EQ(got.items, 4);
    // 12,5 plus 2,25 plus 9; the Null quantity adds nothing.
    EXPECT_EQ(got.rows.total.toBrazilianPlain(), QStringLiteral("23,75"));
    const struct {
        int row;
        int col;
        const char* cell;
    } cells[] = {
        {0, 0, "1"},     {0, 1, "OC123"},    {0, 2, "ROLAMENTO"},  {0, 3, "PN-1"},
        {0, 24, "1101"}, {0, 4, "12,5"},     {0, 5, "UN"},         {0, 6, "12,5"},
        {0, 7, "KG"},    {0, 8, "84821010"}, {0, 9, "1.234,5000"}, {0, 10, "0,5000"},
        {0, 11, ""},     {0, 12, "LOTE 7"},  {0, 13, "21"},        {0, 14, "10,00"},
        {0, 15, ""},     {0, 18, "01"},      {0, 19, "0100100"},   {0, 20, "84"},
        {0, 21, "04"},   {0, 22, "1"},       {0, 23, "000"},       {1, 0, "2"},
        {1, 3, ""},      {1, 4, ""},         {1, 11, "0,00"},      {1, 21, ""},
        {1, 23, "060"},  {1, 24, "1102"},    {2, 1, ""},           {2, 2, ""},
        {2, 13, "99"},   {2, 18, ""},        {2, 22, ""},          {2, 23, ""},
        {2, 4, "2,25"},  {3, 0, "4"},        {3, 3, "PN-1"},       {3, 12, "CANCELADO"},
        {3, 24, "1104"},
    };
    for (const auto& k : cells)
        EXPECT_EQ(got.rows.cells[static_cast<std::size_t>(k.row)][static_cast<std::size_t>(k.col)],
                  QString::fromUtf8(k.cell))
            << k.row << "," << k.col;
}

TEST_F(OrderGridTest, DocumentWithoutItemLinesGivesNoRowAndZeroCounters) {
    const grids::OrderGridRows got = grids::loadOrderGrid(c(), 8102);
    EXPECT_TRUE(got.rows.cells.empty());
    EXPECT_EQ(got.items, 0);
    EXPECT_TRUE(got.rows.total.isZero());
}

}  // namespace
