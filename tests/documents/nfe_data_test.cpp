// The data code of the NF-e detail screens against the test server: the header row, the party of
// a document, and the order-item grid with its mends (one row per item line, the exact quantity sum).
#include <gtest/gtest.h>

#include <map>

#include "documents/grids/document_grids.h"
#include "documents/nfe_fixture_data.h"
#include "documents/nfe_header_data.h"
#include "support/sql.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

// Runs the loaders behind the detail screens against a seeded database and compares each result
// cell by cell with literal texts. The seeding before every test lets a test alter or delete rows
// with its own statements and leave them so. The tests call a loader by document, receivable,
// protocol or billing number, assert the row count and only then index into the cells. Layouts are
// checked separately from data, through the grid tables that give headings, widths and alignments.
// A shared row checker further down compares wide rows from a short list of the filled columns.
class NfeDataTest : public ::testing::Test {
  protected:
    void SetUp() override { test::seedOutgoingNfe(); }
    // Tests hold no connection of their own; each call asks for the program's connection by name
    // again.
    static db::Connection& c() { return test::programConnection(QStringLiteral("VELDRANO")); }
};

// Covers three outcomes in turn: a row found, a number that does not exist, and a row that exists
// but is marked cancelled. The cancelling update stands last because after it document 7001 has no
// header to read.
TEST_F(NfeDataTest, HeaderReadsOneRowOfTheLiveDocumentOnly) {
    const std::optional<NfeHeader> h = readOwnNfeHeader(c(), 7001);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("NR_DF")), QStringLiteral("123"));
    EXPECT_EQ(h->value(QStringLiteral("NOME_NFe")), QStringLiteral("FISCAL1"));
    EXPECT_EQ(h->value(QStringLiteral("NOME_LNF")), QStringLiteral("GERENTE2"));
    EXPECT_EQ(h->value(QStringLiteral("DT_EM")), QStringLiteral("2024-03-05"));  // the document's own
    EXPECT_EQ(h->value(QStringLiteral("IDTransp")), QStringLiteral("77"));
    // A Null column must come back as no value. An empty string would fail here, so callers can
    // tell the two apart.
    EXPECT_EQ(h->value(QStringLiteral("refnfe")), std::nullopt);
    EXPECT_FALSE(readOwnNfeHeader(c(), 9999));
    // The row stays in the table and only its state changes, so the empty result below comes from
    // the state and not from a missing number.
    test::sql("UPDATE FISCAL_ARQLF SET SIT_REG = 'C' WHERE NR_FISCAL = 7001");
    EXPECT_FALSE(readOwnNfeHeader(c(), 7001));
}

// The header's key is its own NF-e row's: an NFC-e of the same number, stored first with a key of
// its own, lends the NF-e nothing.
TEST_F(NfeDataTest, HeaderTakesTheKeyOfItsOwnNfeRow) {
    // The seeded keys go first, so that the insert below decides which row is stored first.
    test::sql("DELETE FROM fiscal_arqlf_nfe_proprio_chave");
    // Both rows carry NR_DF 123 and differ in IDdDFe, 7099 against 7001. A lookup by number alone
    // would match both and could return the key ending in 1232; matching IDdDFe as well leaves the
    // one ending in 1230.
    test::sql(
        "INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
        "(7099, 123, '35240311222333000181650020000001231000001232'), "
        "(7001, 123, '35240311222333000181550010000001231000001230')");
    const std::optional<NfeHeader> h = readOwnNfeHeader(c(), 7001);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("CHAVE")),
              QStringLiteral("35240311222333000181550010000001231000001230"));
}

// Party code 301 exists under type 1 but is asked for again under types 2 and 3, which shows that
// the type picks the table and that a code known elsewhere is not found by accident.
TEST_F(NfeDataTest, PartyComesFromTheTableOfItsTypeOnly) {
    const struct {
        qint64 type;
        qint64 crs;
        bool found;
        // Null in the cases where no party is expected; the loop moves on before it would read
        // these two pointers.
        const char* razao;
        const char* cadastro;
    } cases[] = {
        {1, 301, true, "CLIENTE NFE LTDA", "MATRIZ"},
        {1, 302, true, "REDE SUL LTDA", "FILIAL"},
        {1, 999, false, nullptr, nullptr},
        {2, 301, false, nullptr, nullptr},  // a type with no party table
        {3, 301, false, nullptr, nullptr},
    };
    for (const auto& k : cases) {
        const std::optional<PartyRow> p = readParty(c(), k.type, k.crs);
        // An assertion and not an expectation: a mismatch ends the test here, before the optional
        // is read. The streamed type and code tell which case failed.
        ASSERT_EQ(p.has_value(), k.found) << k.type << " " << k.crs;
        if (!p) continue;
        EXPECT_EQ(p->RAZAO_SOCIAL, QString::fromUtf8(k.razao));
        EXPECT_EQ(p->CADASTRO, QString::fromUtf8(k.cadastro));
    }
    // The table lookup is checked apart from any party row. Types 1, 4, 10 and 28 have a table; 0,
    // 2, 3 and 26 have none, and readParty then gives no party.
    for (qint64 t : {1, 4, 10, 28}) EXPECT_TRUE(partyTable(t)) << t;
    for (qint64 t : {0, 2, 3, 26}) EXPECT_FALSE(partyTable(t)) << t;
}

// A product with several part numbers, a missing product, a Null quantity and a cancelled line all
// occur in document 7001, so one load shows that none of them adds or drops a row.
TEST_F(NfeDataTest, ProductGridListsEachItemLineOnceAndSumsExactQuantities) {
    const grids::GridRows rows = grids::loadProductGrid(c(), 7001);
    // Product 11 has two customer part numbers; its line stays one row. The cancelled line 906 is
    // listed and counted as the others.
    ASSERT_EQ(rows.cells.size(), 4u);
    EXPECT_EQ(rows.total.toBrazilianPlain(), QStringLiteral("15,25"));
    EXPECT_EQ(rows.cells[3][1], QStringLiteral("906"));
    EXPECT_EQ(rows.cells[3][5], QStringLiteral("9"));
    const auto& r1 = rows.cells[0];
    // Asserted before the cells are read, since the checks below index as far as column 35.
    ASSERT_EQ(r1.size(), 37u);
    EXPECT_EQ(r1[0], QStringLiteral("1"));
    EXPECT_EQ(r1[1], QStringLiteral("901"));
    EXPECT_EQ(r1[2], QStringLiteral("P-011"));
    EXPECT_EQ(r1[3], QStringLiteral("PARAFUSO"));
    EXPECT_EQ(r1[5], QStringLiteral("2,5"));
    // Columns differ in their number of decimals: this one shows four, the next one two. Both use
    // the point for thousands and the comma for decimals.
    EXPECT_EQ(r1[10], QStringLiteral("4.800,2000"));
    EXPECT_EQ(r1[11], QStringLiteral("12.000,50"));
    EXPECT_EQ(r1[25], QStringLiteral("00"));
    EXPECT_EQ(r1[30], QString());
    const auto& r2 = rows.cells[1];
    EXPECT_EQ(r2[2], QStringLiteral("01.002"));  // codes come out as stored
    // Here the point belongs to the stored code. Formatting the cell as a number would change it.
    EXPECT_EQ(r2[35], QStringLiteral("5.102"));
    EXPECT_EQ(r2[5], QStringLiteral("3,75"));
    // A stored zero is written out as 0,00, while the Null in column 18 of the same row stays
    // empty. The two must not be merged, or a missing amount would look like a real one.
    EXPECT_EQ(r2[11], QStringLiteral("0,00"));
    EXPECT_EQ(r2[18], QString());  // Null amount: empty, not zero
    EXPECT_EQ(r2[30], QStringLiteral("7891234567890"));
    const auto& r3 = rows.cells[2];  // its product is missing from the register
    EXPECT_EQ(r3[2], QString());
    EXPECT_EQ(r3[3], QString());
    EXPECT_EQ(r3[5], QString());
    // The line keeps its own product code 99 even though code and name from the register are
    // empty. The register may therefore add to a line but must not decide whether the line is
    // listed.
    EXPECT_EQ(r3[21], QStringLiteral("99"));

    // A document without item lines gives an empty grid and a zero total, not a failure.
    const grids::GridRows none = grids::loadProductGrid(c(), 7002);
    EXPECT_TRUE(none.cells.empty());
    EXPECT_TRUE(none.total.isZero());
}

// This grid has its own number form: 12.000,50 of the product grid appears here as 12000.50. A
// line is repeated for each import row it has, but not for each part number of its product.
TEST_F(NfeDataTest, ItemGridPointFormAndRowsPerImportRowOnly) {
    const grids::GridTable& g = grids::itemGrid();
    ASSERT_EQ(g.columns.size(), 139u);
    // The headings are compared to the last character, so the blank that ends "OP_IPI " and
    // "vICMSUFRem " is part of the layout.
    const struct {
        int col;
        const char* heading;
        int twips;
    } headings[] = {{2, "cProd", 3500},        {21, "CODPROD", 1000},           {86, "OP_IPI ", 800},
                    {82, "vICMSUFRem ", 1800}, {138, "STATUS VELDRANO", 10000}, {64, "pRedBCICMSEfet", 1800}};
    for (const auto& k : headings) {
        EXPECT_STREQ(g.columns[static_cast<std::size_t>(k.col)].heading, k.heading) << k.col;
        EXPECT_EQ(g.columns[static_cast<std::size_t>(k.col)].widthTwips, k.twips) << k.col;
    }
    EXPECT_EQ(g.columns[0].align, kKeep);

    const grids::GridRows rows = grids::loadItemGrid(c(), 7001);
    // Item 901 once (its two part numbers add nothing), 902 once per import row, 903 once, the
    // cancelled 906 once.
    ASSERT_EQ(rows.cells.size(), 5u);
    EXPECT_EQ(rows.cells[4][1], QStringLiteral("906"));
    // Rows 1 and 2 are both item 902 and differ in their import values: column 137 holds 1.50 in
    // one and -3.46 in the other. The quantity in column 5 keeps its comma even in this grid, and
    // Null amounts stay empty.
    const struct {
        int row;
        int col;
        const char* cell;
    } cells[] = {
        {0, 1, "901"},
        {0, 11, "12000.50"},
        {0, 10, "4800.2000"},
        {0, 18, "12000.5000"},
        {0, 30, "SEM GTIN"},
        {0, 5, "2,5"},
        {0, 134, ""},
        {1, 1, "902"},
        {1, 2, "01.002"},
        {1, 35, "5.102"},
        {1, 11, "0.00"},
        {1, 18, ""},
        {1, 30, "7891234567890"},
        {1, 134, "100.00"},
        {1, 137, "1.50"},
        {2, 1, "902"},
        {2, 137, "-3.46"},
        {3, 1, "903"},
        {3, 11, ""},
    };
    // Expectations, not assertions, so one run reports every wrong cell with its row and column.
    for (const auto& k : cells)
        EXPECT_EQ(rows.cells[static_cast<std::size_t>(k.row)][static_cast<std::size_t>(k.col)],
                  QString::fromUtf8(k.cell))
            << k.row << "," << k.col;
}

TEST_F(NfeDataTest, VolumeGridBySealsOrByProtocolItems) {
    // The packing type chooses the layout: type 2 lists volumes with their seals, while 0, 1 and 3
    // share the protocol layout.
    EXPECT_STREQ(grids::volumeGrid(2).columns[0].heading, "ITEM");
    for (qint64 packing : {0, 1, 3}) EXPECT_STREQ(grids::volumeGrid(packing).columns[0].heading, "OS UTIL");

    // Volume 1 has two live seals and a cancelled one: one row, with its first seal row's values and
    // the live seals' numbers in one cell. Volume 2 has no seal: it is listed all the same, with
    // its own quantity.
    const grids::GridRows seals = grids::loadVolumeGrid(c(), 2, 77, std::nullopt, false);
    ASSERT_EQ(seals.cells.size(), 2u);
    // Volume 1 shows "L-1, L-2" in column 8: several seals are joined into one cell instead of
    // repeating the volume. Volume 2 has empty seal cells but keeps its quantity 1.
    const struct {
        int row;
        int col;
        const char* cell;
    } volumes[] = {{0, 0, "1"}, {0, 1, "4"}, {0, 2, "ACME"}, {0, 6, "007"}, {0, 7, "012"}, {0, 8, "L-1, L-2"},
                   {1, 0, "2"}, {1, 1, "1"}, {1, 2, ""},     {1, 6, ""},    {1, 8, ""}};
    for (const auto& k : volumes)
        EXPECT_EQ(seals.cells[static_cast<std::size_t>(k.row)][static_cast<std::size_t>(k.col)],
                  QString::fromUtf8(k.cell))
            << k.row << "," << k.col;

    // Under packing type 0 the rows come from protocol 55 and the transport is passed as 0.
    const grids::GridRows sale = grids::loadVolumeGrid(c(), 0, 0, 55, true);
    ASSERT_EQ(sale.cells.size(), 1u);  // the cancelled item is left out
    EXPECT_EQ(sale.cells[0][0], QStringLiteral("9001"));
    EXPECT_EQ(sale.cells[0][1], QStringLiteral("3"));
    EXPECT_EQ(sale.cells[0][6], QString());
    // The last argument governs the first cell of a protocol row: 9001 when true, empty when
    // false. The row itself is listed either way.
    EXPECT_EQ(grids::loadVolumeGrid(c(), 0, 0, 55, false).cells[0][0], QString());
    // Without a protocol this layout has nothing to list, and the result is empty.
    EXPECT_TRUE(grids::loadVolumeGrid(c(), 1, 0, std::nullopt, true).cells.empty());
}

// The last argument chooses the side of the book line: true gives the debit values and false the
// credit values of the same rows.
TEST_F(NfeDataTest, BookLinesOfOneDocumentBySide) {
    // A missing key must be answered with no rows. Treating it as "no condition" would list the
    // lines of every document.
    EXPECT_TRUE(grids::loadBookLineGrid(c(), std::nullopt, true).cells.empty());  // no key: no line at all
    EXPECT_TRUE(grids::loadBookLineGrid(c(), 7001, true).cells.empty());
    const grids::GridRows out = grids::loadBookLineGrid(c(), 7002, true);
    ASSERT_EQ(out.cells.size(), 2u);  // the cancelled line is left out
    const auto& r = out.cells[0];
    EXPECT_EQ(r[0], QStringLiteral("1"));
    EXPECT_EQ(r[1], QStringLiteral("901"));
    EXPECT_EQ(r[3], QStringLiteral("IT-11"));
    EXPECT_EQ(r[4], QStringLiteral("PARAFUSO"));
    EXPECT_EQ(r[5], QStringLiteral("1.234,50"));
    EXPECT_EQ(r[6], QStringLiteral("1.000,00"));
    EXPECT_EQ(r[7], QStringLiteral("18,00"));
    EXPECT_EQ(r[8], QStringLiteral("180,00"));
    // Column 15 is empty on the debit side although the credit side of the same line holds 5,00. A
    // Null must not fall back to the other side.
    EXPECT_EQ(r[15], QString());  // a Null debit: empty
    EXPECT_EQ(r[18], QStringLiteral("76,00"));
    EXPECT_EQ(out.cells[1][0], QStringLiteral("2"));
    EXPECT_EQ(out.cells[1][3], QString());
    // The blank at the end is part of the text. It stands in for the name of a line whose product
    // cannot be found, and the code in column 3 stays empty.
    EXPECT_EQ(out.cells[1][4], QStringLiteral("NÃO LOCALIZADO "));
    EXPECT_EQ(out.cells[1][5], QStringLiteral("0,00"));
    // Any other direction shows the credit side of all four taxes.
    const grids::GridRows in = grids::loadBookLineGrid(c(), 7002, false);
    // With the other side chosen, columns 6, 8 and 18 go from 1.000,00, 180,00 and 76,00 to 10,00,
    // 1,80 and 7,60, while column 7 stays at 18,00 on both.
    EXPECT_EQ(in.cells[0][6], QStringLiteral("10,00"));
    EXPECT_EQ(in.cells[0][8], QStringLiteral("1,80"));
    EXPECT_EQ(in.cells[0][15], QStringLiteral("5,00"));
    EXPECT_EQ(in.cells[0][18], QStringLiteral("7,60"));
    EXPECT_EQ(in.cells[0][7], QStringLiteral("18,00"));
}

TEST_F(NfeDataTest, ProtocolItemsOncePerItemANullItemAnEmptyCell) {
    const grids::GridTable& g = grids::rmxItemGrid();
    ASSERT_EQ(g.columns.size(), 19u);
    EXPECT_STREQ(g.columns[1].heading, "SubItem");
    const grids::GridRows rows = grids::loadRmxItemGrid(c(), 55);
    // The item with a Null number comes first and item 2 follows it, so the rows are checked by
    // position.
    ASSERT_EQ(rows.cells.size(), 2u);   // every item, whatever its state
    const auto& nulls = rows.cells[0];  // a Null item and sub-item give empty cells
    EXPECT_EQ(nulls[0], QString());
    EXPECT_EQ(nulls[1], QString());
    EXPECT_EQ(nulls[2], QStringLiteral("01.002"));  // a code, not a number
    const auto& r = rows.cells[1];
    EXPECT_EQ(r[0], QStringLiteral("2"));
    EXPECT_EQ(r[3], QStringLiteral("PARAFUSO"));
    EXPECT_EQ(r[8], QStringLiteral("S-1"));
    EXPECT_EQ(r[9], QStringLiteral("CI-9"));
    // Columns 9 and 12 show the same CI-9; the repeat is expected in this layout.
    EXPECT_EQ(r[12], QStringLiteral("CI-9"));
    EXPECT_EQ(r[15], QStringLiteral("05/11/2020"));
    EXPECT_EQ(r[16], QStringLiteral("1.234,50"));
    EXPECT_EQ(r[17], QStringLiteral("CC1"));
    // Protocol 56 has no items. The detail screen meets the same case with a message to the user.
    EXPECT_TRUE(grids::loadRmxItemGrid(c(), 56).cells.empty());
}

// Checks the layout alone and loads no rows. The column numbers matter beyond the look, since the
// data tests read cells by the same positions.
TEST_F(NfeDataTest, ProductLayoutHeadings) {
    const grids::GridTable& g = grids::productGrid();
    ASSERT_EQ(g.columns.size(), 37u);
    const struct {
        int col;
        const char* heading;
        int twips;
    } cases[] = {{0, "ITEM", 600},      {2, "CODIGO", 900},       {3, "NOME DO PRODUTO", 3500},
                 {21, "CODPROD", 1000}, {25, "Titem", 700},       {29, "nItenPed", 900},
                 {30, "cEan", 1200},    {19, "VL.UNITRIB", 1800}, {36, "NVE", 1200}};
    for (const auto& k : cases) {
        EXPECT_STREQ(g.columns[static_cast<std::size_t>(k.col)].heading, k.heading) << k.col;
        EXPECT_EQ(g.columns[static_cast<std::size_t>(k.col)].widthTwips, k.twips) << k.col;
    }
    EXPECT_EQ(g.columns[0].align, kKeep);
    // Inside these loops c is a column number and hides the fixture's connection function of the
    // same name, so no loader can be called from them.
    for (int c : {2, 3, 4}) EXPECT_EQ(g.columns[static_cast<std::size_t>(c)].align, kLeft);
    for (int c = 5; c < 37; ++c) EXPECT_EQ(g.columns[static_cast<std::size_t>(c)].align, kCentre);
}

// The rows are found by receivable number, 501 here, and not by fiscal document. Several card
// payments on one instalment must not multiply its row in this grid, unlike in the instalment
// grid.
TEST_F(NfeDataTest, PaymentGridOneRowPerLiveInstalmentInInstalmentOrder) {
    const grids::GridTable& g = grids::paymentGrid();
    ASSERT_EQ(g.columns.size(), 4u);
    for (const grids::DataColumn& col : g.columns) EXPECT_EQ(col.align, kCentre) << col.heading;
    const grids::GridRows rows = grids::loadPaymentGrid(c(), 501);
    // 11, 12 and 14 by instalment number; 13 is cancelled; 14's two card payments add no row.
    const std::vector<std::vector<QString>> expected{
        {"", "", "", ""},  // no operation or form row, Null amounts: empty cells
        {"01", "12.000,50", "0", "0,00"},
        {"03", "50,00", "1", "2,50"},
    };
    // The sizes must agree first, because the loop below indexes both lists with the same number.
    ASSERT_EQ(rows.cells.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(rows.cells[r], expected[r]) << r;
    EXPECT_TRUE(grids::loadPaymentGrid(c(), 502).cells.empty());
}

// Protocol items and stock lines are paired through the sale they share. Items 1 and 2 belong to
// sale 8001 with three lines and item 3 to sale 8002 with one, so 2 x 3 + 1 = 7 rows come out.
TEST_F(NfeDataTest, CommerceReleaseGridPairsEachProtocolItemWithTheStockLinesOfItsSale) {
    const grids::GridTable& g = grids::commerceReleaseGrid();
    ASSERT_EQ(g.columns.size(), 8u);
    EXPECT_STREQ(g.columns[1].heading, "IDpVDA");
    EXPECT_STREQ(g.columns[7].heading, "CTRLE INTERNO");
    const grids::GridRows rows = grids::loadCommerceReleaseGrid(c(), 57);
    // Items 1 and 2 each with the three lines of sale 8001, item 3 with the one of 8002; the two
    // documents of the protocol repeat nothing.
    const std::vector<std::vector<QString>> expected{
        {"1", "601", "11", "PARAFUSO", "PN-X", "8001", "S-A", "C-1"},
        {"1", "602", "11", "PARAFUSO", "PN-X", "8001", "S-B", "C-2"},
        {"1", "603", "11", "PARAFUSO", "PN-X", "8001", "S-C", "C-3"},
        {"2", "601", "12", "PORCA", "", "8001", "S-A", "C-1"},
        {"2", "602", "12", "PORCA", "", "8001", "S-B", "C-2"},
        {"2", "603", "12", "PORCA", "", "8001", "S-C", "C-3"},
        {"3", "604", "99", "", "PN-Z", "8002", "", ""},
    };
    ASSERT_EQ(rows.cells.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(rows.cells[r], expected[r]) << r;
    // Protocol 55 does have items, as the protocol grid shows, but no stock lines to pair them
    // with; an item without a partner gives no row.
    EXPECT_TRUE(grids::loadCommerceReleaseGrid(c(), 55).cells.empty());  // its sales took no stock
}

// Expected cells by column; columns not named are expected empty.
using Cells = std::map<int, const char*>;

// Compares the full width of a row, so a value that slips into a column the caller did not name
// fails too. A wrong width leaves this function but not the calling test, which goes on to its
// next row.
void expectRow(const std::vector<QString>& row, std::size_t columns, const Cells& cells, const char* what) {
    ASSERT_EQ(row.size(), columns) << what;
    for (std::size_t c = 0; c < columns; ++c) {
        // The columns are looked up with find because the map is const and a column that is absent
        // has a meaning here: its cell must be empty.
        const auto it = cells.find(static_cast<int>(c));
        EXPECT_EQ(row[c], QString::fromUtf8(it == cells.end() ? "" : it->second)) << what << " column " << c;
    }
}

TEST_F(NfeDataTest, InstalmentGridOneLinePerInstalmentAndCardPayment) {
    const grids::GridTable& g = grids::instalmentGrid();
    ASSERT_EQ(g.columns.size(), 15u);
    // The loader returns its lines without gaps. The step of 2 tells the filler to place them on
    // every second grid row, which the screen test sees as rows 1, 3, 5 and 7.
    EXPECT_EQ(g.rowStep, 2);
    EXPECT_STREQ(g.columns[5].heading, "COBRANÇA");
    EXPECT_EQ(g.columns[14].align, kLeft);
    const grids::GridRows rows = grids::loadInstalmentGrid(c(), 501);
    ASSERT_EQ(rows.cells.size(), 4u);  // 11, 12 and 14 twice (two card payments); 13 is cancelled
    expectRow(rows.cells[0], 15, {{0, "001"}, {1, "3"}, {4, "0,00"}, {6, "11"}, {13, "000001234-2020-11-05"}},
              "instalment 11");
    expectRow(rows.cells[1], 15,
              {{0, "002"},
               {1, "1"},
               {2, "D-12"},
               {3, "2020-11-30"},
               {4, "1.234,50"},
               {5, "DINHEIRO"},
               {6, "12"},
               {7, "0"},
               {8, "01"},
               {13, "000001234-2020-11-05"},
               {14, "NF LIBERADA"}},
              "instalment 12");
    expectRow(rows.cells[2], 15,
              {{0, "003"},
               {1, "2"},
               {2, "D-14"},
               {3, "2020-12-30"},
               {4, "50,00"},
               {5, "CARTAO CREDITO"},
               {6, "14"},
               {7, "1"},
               {8, "03"},
               {9, "1"},
               {10, "11222333000181"},
               {11, "01"},
               {12, "AUT-1"},
               {13, "000001234-2020-11-05"}},
              "instalment 14, first card");
    EXPECT_EQ(rows.cells[3][0], QStringLiteral("004"));
    EXPECT_EQ(rows.cells[3][12], QStringLiteral("AUT-2"));

    // The billing note: without a date the nine digits and the dash; without a number nothing.
    test::sql("UPDATE fatlog_faturamento SET DT_NFFat = NULL");
    EXPECT_EQ(grids::loadInstalmentGrid(c(), 501).cells[0][13], QStringLiteral("000001234-"));
    // The date is put back in the same statement, so the missing number alone empties the cell.
    // Number 1234 would otherwise show as 000001234 with the date after a dash.
    test::sql("UPDATE fatlog_faturamento SET NR_NFFat = NULL, DT_NFFat = '2020-11-05'");
    EXPECT_EQ(grids::loadInstalmentGrid(c(), 501).cells[0][13], QString());
}

TEST_F(NfeDataTest, BillingRelationGridOneRowPerCombinationOfALiveRecord) {
    const grids::GridTable& g = grids::billingRelationGrid();
    ASSERT_EQ(g.columns.size(), 27u);
    EXPECT_EQ(g.columns[6].align, kLeftBottom);
    EXPECT_STREQ(g.columns[26].heading, "STATUS DO PROCESSO");
    const grids::GridRows rows = grids::loadBillingRelationGrid(c(), 70);
    // Record 801 only: order 4001 once with its product's first part number (of two), order 4002
    // once.
    ASSERT_EQ(rows.cells.size(), 2u);
    // Number and date are joined in two ways in one row: column 9 puts blanks around the dash and
    // column 20 does not. Both fill the number up to nine digits, so 123 becomes 000000123.
    const Cells first{{0, "801"},
                      {1, "4001"},
                      {2, "P-011"},
                      {3, "PARAFUSO"},
                      {4, "PN-A"},
                      {5, "1.234,50"},
                      {6, "S-1"},
                      {7, "CI-9"},
                      {8, "31"},
                      {9, "000001234 - 05/11/2020"},
                      {10, "CLIENTE NFE LTDA"},
                      {11, "CC1"},
                      {12, "02/01/2024"},
                      {13, "OK"},
                      {14, "OC-77"},
                      {15, "USINAGEM"},
                      {16, "70"},
                      {17, "05/03/2024"},
                      {18, "RMX -> 55"},
                      {19, "7001"},
                      {20, "000000123-05/03/2024"},
                      {21, "SAIDA"},
                      {22, "91"},
                      {23, "92"},
                      {24, "06/03/2024"},
                      {25, "D"},
                      {26, "NF LIBERADA"}};
    expectRow(rows.cells[0], 27, first, "order 4001, PN-A");
    // An entry date without a note number; no shipping protocol; an NF-e of seven digits.
    expectRow(rows.cells[1], 27,
              {{0, "801"},
               {1, "4002"},
               {2, "01.002"},
               {3, "PORCA"},
               {5, "1.234,50"},
               {9, " - 06/11/2020"},
               {16, "70"},
               {17, "05/03/2024"},
               {19, "7002"},
               {20, "001234567-06/03/2024"},
               {26, "NF LIBERADA"}},
              "order 4002");
    EXPECT_TRUE(grids::loadBillingRelationGrid(c(), 71).cells.empty());
}

// Column 8 takes its number from a source that depends on the kind in column 1. For "refECF" it
// repeats the ECF number of column 12; for the other kinds it has a number of its own.
TEST_F(NfeDataTest, ReferencedDocumentsByItemWithNumberByKind) {
    const grids::GridTable& g = grids::referencedDocumentGrid();
    ASSERT_EQ(g.columns.size(), 13u);
    EXPECT_STREQ(g.columns[4].heading, "EMISSÃO");
    const grids::GridRows rows = grids::loadReferencedDocumentGrid(c(), 7002);
    ASSERT_EQ(rows.cells.size(), 7u);  // every state, by item
    // The kind is matched exactly. "refECF" with ECF 12 shows 12 in column 8, whereas "refecf"
    // with ECF 5 shows 77 and "refECF " with a blank at the end and ECF 14 shows 78. Trimming or
    // ignoring case would change both rows.
    const struct {
        const char* kind;
        const char* numero;
        const char* nCOO;
        const char* nECF;
    } byKind[] = {
        {"NFe", "555", "", ""},         {"refecf", "77", "", "5"},
        {"refECF", "12", "3456", "12"}, {"", "", "", ""},
        {"refECF", "13", "", "13"},     {"NFe", "", "", ""},
        {"refECF ", "78", "", "14"},
    };
    for (std::size_t r = 0; r < rows.cells.size(); ++r) {
        const auto& row = rows.cells[r];
        // The rows come in item order, so row 0 must be item 1 and row 6 item 7.
        EXPECT_EQ(row[0], QString::number(static_cast<qint64>(r) + 1));
        EXPECT_EQ(row[1], QString::fromUtf8(byKind[r].kind)) << r;
        EXPECT_EQ(row[8], QString::fromUtf8(byKind[r].numero)) << r;
        EXPECT_EQ(row[9], QString::fromUtf8(byKind[r].nCOO)) << r;
        EXPECT_EQ(row[12], QString::fromUtf8(byKind[r].nECF)) << r;
    }
    expectRow(rows.cells[0], 13,
              {{0, "1"},
               {1, "NFe"},
               {2, "35240311222333000181550010000001231000001230"},
               {3, "35"},
               {4, "2403"},
               {5, "11222333000181"},
               {6, "55"},
               {7, "1"},
               {8, "555"},
               {10, "123456"}},
              "the NF-e reference");
    // The fourth row has no kind and no number, yet its other values are still shown.
    EXPECT_EQ(rows.cells[3][11], QStringLiteral("12345678901"));
}

TEST_F(NfeDataTest, InputsGridByLineItemAcrossRecords) {
    const grids::GridTable& g = grids::inputsGrid();
    ASSERT_EQ(g.columns.size(), 43u);
    EXPECT_STREQ(g.columns[0].heading, "NR_INS");
    const grids::GridRows rows = grids::loadInputsGrid(c(), 7002);
    ASSERT_EQ(rows.cells.size(), 4u);
    expectRow(rows.cells[0], 43, {{0, "43"}}, "a record without lines");
    // Product 99 is missing from the register: the line stays, its name reads SEM CADASTRO and its
    // code cell is empty.
    expectRow(rows.cells[1], 43,
              {{0, "42"}, {2, "SEM CADASTRO"}, {4, "1"}, {5, "KG"}, {13, "99"}, {25, "18,00"}},
              "a line whose product and item type are missing, in any state");
    expectRow(rows.cells[2], 43,
              {{0, "41"},
               {1, "P-011"},
               {2, "PARAFUSO M8"},
               {4, "2,5"},
               {5, "UN"},
               {9, "2,5000"},
               {11, "1.234,50"},
               {13, "11"},
               {21, "00"},
               {39, "5101"},
               {42, "1.234,50"}},
              "line 2 of record 41");
    EXPECT_EQ(rows.cells[3][2], QStringLiteral("PORCA M8"));
    EXPECT_TRUE(grids::loadInputsGrid(c(), 7999).cells.empty());
}

TEST_F(NfeDataTest, LabourGridRepeatsTheCommercialValuesAndWritesTheFixedTexts) {
    const grids::GridTable& g = grids::labourGrid();
    ASSERT_EQ(g.columns.size(), 43u);
    EXPECT_STREQ(g.columns[0].heading, "NR_IMO");
    // Starts at 1 because the first heading is the one that differs, NR_IMO against NR_INS. From
    // there on the two layouts must stay equal.
    for (std::size_t k = 1; k < 43; ++k)
        EXPECT_STREQ(g.columns[k].heading, grids::inputsGrid().columns[k].heading);
    const grids::GridRows rows = grids::loadLabourGrid(c(), 7002);
    ASSERT_EQ(rows.cells.size(), 3u);
    // These cells are the same in all three rows, whether or not the order and its product exist,
    // so each expected row starts from a copy of them.
    const Cells fixed{{14, "0,00"}, {15, "0,00"}, {17, "0,00"}, {22, "0"}, {23, "1"}, {39, "5.124"}};
    Cells first = fixed;
    // Insert leaves a key that is already present unchanged, so the columns added here must not
    // overlap the fixed ones. The repeats show in pairs: column 6 equals 4, 7 equals 5, 10 equals
    // 9 and 42 equals 11.
    first.insert({{0, "51"},      {1, "P-011"},     {2, "PARAFUSO"}, {3, "PN-OP"},    {4, "2,5"},
                  {5, "H"},       {6, "2,5"},       {7, "H"},        {8, "73181500"}, {9, "2,5000"},
                  {10, "2,5000"}, {11, "1.234,57"}, {13, "11"},      {21, "00"},      {24, "1.000,00"},
                  {25, "18,00"},  {26, "180,00"},   {27, "53"},      {40, "789100"},  {42, "1.234,57"}});
    expectRow(rows.cells[0], 43, first, "labour with its order and product");
    Cells noProduct = fixed;
    noProduct.insert({{0, "52"},
                      {3, "PN-62"},
                      {4, "1"},
                      {5, "H"},
                      {6, "1"},
                      {7, "H"},
                      {9, "10,0000"},
                      {10, "10,0000"},
                      {11, "10,00"},
                      {13, "99"},
                      {16, "1,00"},
                      {42, "10,00"}});
    expectRow(rows.cells[1], 43, noProduct, "an order whose product is missing");
    // Without the order the part number and the product code are lost as well, but the labour
    // record keeps its row with its own quantity and value.
    Cells noOrder = fixed;
    noOrder.insert({{0, "53"},
                    {4, "1"},
                    {5, "H"},
                    {6, "1"},
                    {7, "H"},
                    {9, "1,0000"},
                    {10, "1,0000"},
                    {11, "1,00"},
                    {42, "1,00"}});
    expectRow(rows.cells[2], 43, noOrder, "a missing order, in any state");
}

}  // namespace
