// The product consultation's reads against the real server: which products each search lists,
// the fixed-text match, the options and the orders, the look-ups and the detail.
#include "system/product_search.h"

#include "common/db/database.h"
#include "system/system_fixture.h"

using namespace vel;
using namespace vel::products;
using namespace vel::test;

namespace {

// Runs the product reads on a real connection against a small set of products loaded before each
// test body. Tests build a ProductQuery, mostly through byName, run it through keys or productList
// and compare rows and order; some first add rows of their own with exec. Expected keys such as 1,
// 2 and 3 belong to the rows loaded by loadProducts, so a change to that data changes the
// expectations here.
class ProductSearchTest : public SystemTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, then the rows, and the connection last, so a test body
        // starts with the data in place and c() usable. Calling c() before the handle is assigned
        // would reach a handle that was never connected.
        SystemTest::SetUp();
        loadProducts();
        handle = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    }
    db::Connection& c() { return handle.connection(); }
    // The keys of the rows listed, in their order.
    QList<qint64> keys(const ProductQuery& q) {
        // Duplicates are kept on purpose: a product with three client part numbers gives 1, 1, 1,
        // so one comparison checks the products, the number of rows and their order.
        const db::RecordSet rs = productList(c(), q);
        QList<qint64> out;
        for (int r = 0; r < rs.size(); ++r) out << rs.integer(r, "CODPROD");
        return out;
    }
    // Sets a fixed order because the expected keys are compared as ordered lists. The other
    // filters stay at their defaults, and a test that needs one sets it on the returned copy.
    static ProductQuery byName(const QString& text, Match match = Match::Anywhere) {
        ProductQuery q;
        q.kind = QStringLiteral("DIRETO GRID");
        q.nameText = text;
        q.match = match;
        q.order = QStringLiteral("CODIGO");
        return q;
    }
    // A row's key and one of its cells, "~" for Null: "1010 PN-1010".
    static QString keyAnd(const db::RecordSet& rs, int row, const char* column) {
        // Null is asked for before the text is read, since a Null cell read as text cannot be told
        // from an empty one.
        return rs.text(row, "CODPROD") + QLatin1Char(' ') +
               (rs.isNull(row, column) ? QStringLiteral("~") : rs.text(row, column));
    }
    db::Handle handle;
};

// Needs no connection, so it is a plain TEST outside the fixture: only the building of the pattern
// is checked.
TEST(LikePattern, TypedTextIsFixedText) {
    struct Case {
        const char* text;
        Match match;
        const char* pattern;
    };
    // The unescaped percent signs come from the match option, the escaped ones from the typed
    // text. "10%" with Anywhere becomes "%10!%%": the first and last % are wildcards and "!%" is
    // the typed one. The escape character itself is doubled, so "x!y" holds "!!". A backslash
    // passes unchanged, which is right only while the query declares ! as its escape character.
    const Case cases[] = {
        {"AB", Match::Anywhere, "%AB%"},    {"AB", Match::Begins, "AB%"},    {"AB", Match::Ends, "%AB"},
        {"10%", Match::Anywhere, "%10!%%"}, {"a_b", Match::Begins, "a!_b%"}, {"x!y", Match::Ends, "%x!!y"},
        {"\\", Match::Anywhere, "%\\%"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(likePattern(QString::fromUtf8(k.text), k.match), QString::fromUtf8(k.pattern)) << k.text;
}

TEST_F(ProductSearchTest, ListsLiveCommerceItemsOfTheStockTypeOneRowPerClientPartNumber) {
    // Product 1 has three client part numbers (one closed: the list does not look at their state);
    // the service, the closed product, the one without stock record and the one outside the stock
    // type are never listed.
    EXPECT_EQ(keys(byName(QStringLiteral("Paraf"))), (QList<qint64>{1, 1, 1}));
    const db::RecordSet rs = productList(c(), byName(QStringLiteral("Prego")));
    // An assertion that stops the test, because the lines below read row 0.
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.columns(), (QStringList{"CODPROD", "CODIGO", "PN_CLIENTE", "NOME_PRODUTO", "CATEGORIA",
                                         "FABRICANTE", "MARCA"}));
    EXPECT_EQ(rs.text(0, "PN_CLIENTE"), QStringLiteral("ABC-1"));
    EXPECT_EQ(rs.text(0, "CATEGORIA"), QStringLiteral("IMPORTADO"));
    EXPECT_EQ(rs.text(0, "FABRICANTE"), QStringLiteral("FABRICA SUL"));
    EXPECT_EQ(rs.text(0, "MARCA"), QStringLiteral("MARCA LEVE"));
    // A product without maker, category or part number still comes, with those fields Null.
    const db::RecordSet fio = productList(c(), byName(QStringLiteral("Fio")));
    ASSERT_EQ(fio.size(), 1);
    EXPECT_TRUE(fio.isNull(0, "FABRICANTE"));
    EXPECT_TRUE(fio.isNull(0, "PN_CLIENTE"));
}

TEST_F(ProductSearchTest, NamesMatchAsFixedTextByTheMatchOption) {
    struct Case {
        const char* text;
        Match match;
        QList<qint64> keys;
    };
    // Characters that are wildcards in LIKE show whether the escaping works: unescaped, "%" or "_"
    // would list products 2 and 3 as well, and "1_%" would match the "10%" in the name of product
    // 1. "20" is found Anywhere but not with Begins, so the position counts too.
    const Case cases[] = {
        {"pr", Match::Begins, {2}},          {"mm", Match::Ends, {2, 3}},
        {"20", Match::Anywhere, {2}},        {"20", Match::Begins, {}},
        {"%", Match::Anywhere, {1, 1, 1}},   {"_", Match::Anywhere, {1, 1, 1}},
        {"10%", Match::Anywhere, {1, 1, 1}}, {"1_%", Match::Anywhere, {}},
        {"\\", Match::Anywhere, {}},         {"!", Match::Anywhere, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(keys(byName(QString::fromUtf8(k.text), k.match)), k.keys) << k.text;
    // A backslash is an ordinary character too.
    exec(QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, NOME_PRODUTO, TC) VALUES (8, ?, 'E')"),
         {QStringLiteral("Chave 1\\2 pol")});
    // Without a stock record marked 'S' the new product would not be listed, and the searches
    // below would find nothing for the wrong reason.
    exec(QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV) VALUES (8, 'S')"));
    EXPECT_EQ(keys(byName(QStringLiteral("1\\2"))), QList<qint64>{8});
    EXPECT_EQ(keys(byName(QStringLiteral("\\"))), QList<qint64>{8});
    // The typed text is a backslash followed by a percent sign. Were the backslash an escape,
    // product 1 would be found by its percent sign; were the percent a wildcard, product 8 would
    // be found by its backslash.
    EXPECT_EQ(keys(byName(QStringLiteral("\\%"))), QList<qint64>{});
    // A text longer than any name finds nothing, and the server takes it.
    EXPECT_TRUE(keys(byName(QString(300, QLatin1Char('P')))).isEmpty());
}

TEST_F(ProductSearchTest, EachKindAddsItsCondition) {
    struct Case {
        const char* kind;
        std::optional<qint64> listCode;
        const char* codeText;
        std::optional<qint64> typedKey;
        QList<qint64> keys;
    };
    // A kind and its DG- form take the same sort of code, as with MARCA and DG-MARCA. GRUPO
    // without a code sets no condition and gives all five rows, as does PN CLIENTE with an empty
    // text. CODIGO compares the whole code: "PRG-20" finds product 2, "PRG" nothing.
    const Case cases[] = {
        {"GRUPO", 1, "", {}, {1, 1, 1, 2}},
        {"DG-GRUPO", 2, "", {}, {3}},
        {"CATEGORIA", 2, "", {}, {2}},
        {"FABRICANTE", 2, "", {}, {2}},
        {"DG-FABRICANTE", 1, "", {}, {1, 1, 1}},
        {"MARCA", 1, "", {}, {1, 1, 1, 3}},
        {"DG-MARCA", 2, "", {}, {2}},
        {"MODELO", 1, "", {}, {2}},
        {"DG-MODELO", 1, "", {}, {2}},
        {"TITULO", 1, "", {}, {1, 1, 1}},
        {"GRUPO", {}, "", {}, {1, 1, 1, 2, 3}},
        {"CODIGO", {}, "PRG-20", {}, {2}},
        {"CODIGO", {}, "PRG", {}, {}},
        {"PARTNUMBER", {}, "PN-PAR", {}, {1, 1, 1}},
        {"CODPROD", {}, "3", 3, {3}},
        {"PN CLIENTE", {}, "", {}, {1, 1, 1, 2, 3}},
    };
    for (const Case& k : cases) {
        // A new query for each case, so no condition carries over from the one before.
        ProductQuery q;
        q.kind = QString::fromUtf8(k.kind);
        q.listCode = k.listCode;
        q.codeText = QString::fromUtf8(k.codeText);
        q.typedKey = k.typedKey;
        q.order = QStringLiteral("CODIGO");
        EXPECT_EQ(keys(q), k.keys) << k.kind;
    }
}

TEST_F(ProductSearchTest, StockOnHandProductionLineAndOneProductNarrowTheList) {
    ProductQuery q = byName(QStringLiteral("o"));
    EXPECT_EQ(keys(q), (QList<qint64>{1, 1, 1, 2, 3}));
    q.onHandOnly = true;
    EXPECT_EQ(keys(q), (QList<qint64>{1, 1, 1}));
    q.onHandOnly = false;
    q.productionLine = 1;
    EXPECT_EQ(keys(q), (QList<qint64>{1, 1, 1, 3}));
    // Zero is a line code like another and matches no product here. Only an empty optional lifts
    // the condition, hence the reset before the next filter is tried; otherwise the list would
    // stay empty.
    q.productionLine = 0;
    EXPECT_TRUE(keys(q).isEmpty());
    q.productionLine.reset();
    q.product = 3;
    EXPECT_EQ(keys(q), (QList<qint64>{3}));
}

TEST_F(ProductSearchTest, TheOrderBoxChoosesTheOrder) {
    struct Case {
        const char* order;
        QList<qint64> keys;
    };
    const Case cases[] = {
        {"CODIGO", {1, 1, 1, 2, 3}},
        {"PREÇO", {1, 1, 1, 2, 3}},
        {"DESCRIÇÃO", {3, 1, 1, 1, 2}},
        {"NOME PRODUTO", {3, 1, 1, 1, 2}},
    };
    for (const Case& k : cases) {
        ProductQuery q = byName(QStringLiteral("o"));
        q.order = QString::fromUtf8(k.order);
        EXPECT_EQ(keys(q), k.keys) << k.order;
    }
    ProductQuery q = byName(QStringLiteral("o"));
    q.order = QStringLiteral("PARTNUMBER");
    const db::RecordSet rs = productList(c(), q);
    // Part numbers are compared instead of keys because products 1 and 2 share ABC-1, and the
    // order between those two rows is not what is tested. The leading empty text is the Null of
    // product 3, which has no part number and sorts first.
    QStringList pns;
    for (int r = 0; r < rs.size(); ++r) pns << rs.text(r, "PN_CLIENTE");
    EXPECT_EQ(pns, (QStringList{"", "ABC-1", "ABC-1", "OLD-1", "XYZ-9"}));
}

TEST_F(ProductSearchTest, AListOfManyProductsKeepsEveryPartNumberRowWithItsNames) {
    // 1,200 products "LOTE n" (1001 to 2200): each even one has a customer part number, each tenth
    // a second one of a higher key; all of maker 1, brand 2 and category 1.
    exec(QStringLiteral(
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, TC, cFABR, cMAR) "
        "SELECT seq, CONCAT('L-', seq), CONCAT('LOTE ', seq), 'E', 1, 2 FROM seq_1001_to_2200"));
    exec(
        QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV, cCATEG) "
                       "SELECT seq, 'S', 1 FROM seq_1001_to_2200"));
    // These second part numbers are inserted before the first ones but have higher keys: product
    // 1010 gets 901010 here and 101010 below. The expected order therefore cannot come from the
    // order of insertion.
    exec(QStringLiteral(
        "INSERT INTO SIS_PRODUTO_PNCLIENTE (cPNCLIENTE, CODPROD, PN_CLIENTE) "
        "SELECT 900000 + seq, seq, CONCAT('PN-', seq, '-B') FROM seq_1001_to_2200 WHERE seq % 10 = 0"));
    exec(QStringLiteral(
        "INSERT INTO SIS_PRODUTO_PNCLIENTE (cPNCLIENTE, CODPROD, PN_CLIENTE) "
        "SELECT 100000 + seq, seq, CONCAT('PN-', seq) FROM seq_1001_to_2200 WHERE seq % 2 = 0"));
    const db::RecordSet rs = productList(c(), byName(QStringLiteral("LOTE")));
    // 1,200 products give one row each, with or without a part number, and the 120 multiples of
    // ten give one more: 1,320.
    ASSERT_EQ(rs.size(), 1320);
    QStringList first;
    // Eleven rows cover products 1001 to 1010, the last of them twice, so they show both the Null
    // rows and the doubled one.
    for (int r = 0; r < 11; ++r) first << keyAnd(rs, r, "PN_CLIENTE");
    EXPECT_EQ(first,
              (QStringList{"1001 ~", "1002 PN-1002", "1003 ~", "1004 PN-1004", "1005 ~", "1006 PN-1006",
                           "1007 ~", "1008 PN-1008", "1009 ~", "1010 PN-1010", "1010 PN-1010-B"}));
    EXPECT_EQ(rs.text(1319, "PN_CLIENTE"), QStringLiteral("PN-2200-B"));
    EXPECT_EQ(rs.text(1319, "NOME_PRODUTO"), QStringLiteral("LOTE 2200"));
    EXPECT_EQ(rs.text(1319, "CATEGORIA"), QStringLiteral("NACIONAL"));
    EXPECT_EQ(rs.text(1319, "FABRICANTE"), QStringLiteral("FABRICA NORTE"));
    EXPECT_EQ(rs.text(1319, "MARCA"), QStringLiteral("MARCA LEVE"));
}

TEST_F(ProductSearchTest, AListOfMostProductsLeavesOutThoseWithoutAStockRecordOfTheStockType) {
    // 1,200 products AMPLO\1001 to AMPLO\2200, most of the products: every hundredth has no stock
    // record and the fiftieth of each hundred one outside the stock type; the category is 2 for the
    // odd ones, 1 for the even ones, none for each seventh. The backslash is matched as it is.
    exec(QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, TC) "
                        "SELECT seq, CONCAT('A-', seq), CONCAT(?, seq), 'E' FROM seq_1001_to_2200"),
         {QStringLiteral("AMPLO\\")});
    exec(
        QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV, cCATEG) "
                       "SELECT seq, IF(seq % 100 = 50, 'N', 'S'), IF(seq % 7 = 0, NULL, 1 + seq % 2) "
                       "FROM seq_1001_to_2200 WHERE seq % 100 <> 0"));
    // Refreshes the table statistics after the bulk insert, so the server plans the query for the
    // present sizes.
    exec(QStringLiteral("ANALYZE TABLE SIS_PRODUTO, SIS_PRODUTO_ESTOQUE"));
    // The C++ literal holds two backslashes while the names hold one, so nothing may match.
    EXPECT_TRUE(keys(byName(QStringLiteral("AMPLO\\\\"))).isEmpty());
    const db::RecordSet rs = productList(c(), byName(QStringLiteral("AMPLO\\")));
    // Of 1,200 products, 12 have no stock record (1100 to 2200 by hundreds) and 12 are marked 'N'
    // (1050 to 2150), which leaves 1,176.
    ASSERT_EQ(rs.size(), 1176);
    QStringList around;
    // Row 45 is product 1046, and the window spans the gap at 1050. Categories follow 1 + seq % 2:
    // 1047 gets 2, IMPORTADO, and 1048 gets 1, NACIONAL.
    for (int r = 45; r < 51; ++r) around << keyAnd(rs, r, "CATEGORIA");
    EXPECT_EQ(around, (QStringList{"1046 NACIONAL", "1047 IMPORTADO", "1048 NACIONAL", "1049 IMPORTADO",
                                   "1051 IMPORTADO", "1052 NACIONAL"}));
    // Row 0 is product 1001, a multiple of seven, so it has no category yet is still listed.
    EXPECT_TRUE(rs.isNull(0, "CATEGORIA"));
    EXPECT_EQ(rs.text(1175, "CODPROD"), QStringLiteral("2199"));
}

TEST_F(ProductSearchTest, LookUpsOfListsPartnersPartNumbersAndLines) {
    // The category's code comes from the category table itself.
    EXPECT_EQ(listEntryCode(c(), *listKind(QStringLiteral("CATEGORIA")), QStringLiteral("IMPORTADO")), 2);
    EXPECT_EQ(listEntryCode(c(), *listKind(QStringLiteral("MODELO")), QStringLiteral("MODELO X")), 1);
    EXPECT_EQ(listEntryCode(c(), *listKind(QStringLiteral("GRUPO")), QStringLiteral("NENHUM")), std::nullopt);
    // A kind that is no list gives a null pointer, so the result may be dereferenced only for
    // kinds known to be lists, as above.
    EXPECT_EQ(listKind(QStringLiteral("DIRETO GRID")), nullptr);

    EXPECT_EQ(partnerCode(c(), QStringLiteral("CLIENTE DOIS"), 1), 2);
    EXPECT_EQ(partnerCode(c(), QStringLiteral("CLIENTE DOIS"), 4), std::nullopt);
    const auto customer = PartNumberKind::Customer;
    // ABC-1 belongs to two products, and the last argument decides between them. With XYZ-9 the
    // code 1 finds nothing, while nullopt drops that condition and finds product 1.
    EXPECT_EQ(productByPartNumber(c(), customer, QStringLiteral("ABC-1"), 2), 2);
    EXPECT_EQ(productByPartNumber(c(), customer, QStringLiteral("ABC-1"), 1), 1);
    EXPECT_EQ(productByPartNumber(c(), customer, QStringLiteral("XYZ-9"), 1), std::nullopt);
    EXPECT_EQ(productByPartNumber(c(), customer, QStringLiteral("XYZ-9"), std::nullopt), 1);
    EXPECT_EQ(productByPartNumber(c(), PartNumberKind::Supplier, QStringLiteral("F-777"), 1), 3);
    EXPECT_EQ(productionLineCode(c(), QStringLiteral("LINHA B")), 2);
    EXPECT_EQ(productionLineCode(c(), QStringLiteral("TODOS")), std::nullopt);
    EXPECT_TRUE(productCodeExists(c(), QStringLiteral("PAR-OLD")));
    EXPECT_FALSE(productCodeExists(c(), QStringLiteral("PAR")));

    const std::vector<ListEntry> brands =
        listEntries(c(), *gridListKind(QStringLiteral("DG-MARCA")), QStringLiteral("fort"), Match::Anywhere);
    ASSERT_EQ(brands.size(), 2u);
    EXPECT_EQ(gridListKind(QStringLiteral("DG-FABRICANTE"))->word, std::string("FABRICANTE"));
}

TEST_F(ProductSearchTest, TheDetailOfOneLiveCommerceProduct) {
    const std::optional<ProductDetail> d = productDetail(c(), 1);
    // Stops the test on an empty result, since the lines below dereference it.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codigo, QStringLiteral("PAR-10"));
    EXPECT_EQ(d->uCom, QStringLiteral("UN"));
    EXPECT_EQ(d->uTrib, QStringLiteral("KG"));
    EXPECT_EQ(d->quantity, QStringLiteral("12.5000"));
    EXPECT_EQ(d->status, QStringLiteral("1"));
    EXPECT_EQ(d->statusText, QStringLiteral("ATIVO"));
    const std::optional<ProductDetail> fio = productDetail(c(), 3);
    ASSERT_TRUE(fio);
    // Quantities are compared as text: product 1 shows four decimals, product 3 a bare "0". Its
    // missing status is an empty optional, not an empty text.
    EXPECT_EQ(fio->quantity, QStringLiteral("0"));
    EXPECT_EQ(fio->status, std::nullopt);
    EXPECT_FALSE(productDetail(c(), 4));             // a service
    EXPECT_FALSE(productDetail(c(), 5));             // closed
    // Two here against three rows for the same product in productList, which also shows closed
    // part numbers.
    EXPECT_EQ(clientPartNumbers(c(), 1).size(), 2);  // the closed one is not listed
}

}  // namespace
