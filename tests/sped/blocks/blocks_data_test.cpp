// The data code of the block screens against the real server: the listed-table check, the K200
// rebuild, the registers of block 0, the stock-movement search, the inventory staging (and what
// the generator's own block H writer then writes), and the partial text files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string_view>

#include "blocks_fixture.h"
#include "common/db/database.h"
#include "common/file_name_rule.h"
#include "common/text_file_writer.h"
#include "sped/blocks/data/block0_registers.h"
#include "sped/blocks/data/inventory.h"
#include "sped/blocks/data/k200_rebuild.h"
#include "sped/blocks/data/listed_table.h"
#include "sped/blocks/data/movement_search.h"
#include "sped/blocks/data/partial_text_file.h"
#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/generation_lock.h"
#include "support/golden.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::blocks;
using namespace vel::test::blocks;
using vel::test::testDb;

namespace {

// testDb() is called for its effect alone, before the program's own CONECTAR_BANCODADOS is asked
// for the logical name. The tests therefore run their functions on a connection obtained through
// that call, and read the results back through testDb().
db::Connection& connection(const QString& logical) {
    testDb();
    return db::CONECTAR_BANCODADOS(logical).connection();
}

// A file that cannot be opened reads as empty, so a missing extract fails as a difference in
// content. An absent file and an empty one look the same to the caller.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares a written file with its golden file (VELDRANO_WRITE_GOLDEN rewrites it).
void expectGolden(const QString& path, const char* goldenName) {
    // The full qualification picks the helper in vel::test, which takes bytes, and not this
    // function of the same name.
    vel::test::expectGolden(readAll(path), QString::fromLatin1(goldenName));
}

// Each test starts from a new seed and a temporary directory of its own, which QTemporaryDir
// deletes when the fixture object ends. Tests may therefore change rows and reuse file names
// without regard to one another.
class BlocksData : public ::testing::Test {
  protected:
    void SetUp() override {
        seedBlocks();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test writes to an
        // invalid directory.
        ASSERT_TRUE(dir.isValid());
    }
    // Writing and reading both build their path here, so a test finds its file whatever full name
    // namedFilePath makes from the short one.
    QString path(const char* name) const { return namedFilePath(dir.path(), QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// A typed table name becomes part of a statement, where it cannot be bound as a value. The check
// therefore answers with the spelling of the list row, already in backquotes, and "ESTQ_2401"
// comes back as `estq_2401`. The same name is refused for period 99, which does not list it.
TEST_F(BlocksData, ATableIsReadOnlyWhenThePeriodsLiveListRowsNameIt) {
    struct Case {
        const char* name;
        qint64 nAEF;
        const char* quoted;  // nullptr: refused
    } cases[] = {
        {"estq_2401", 1, "`estq_2401`"},
        {"ESTQ_2401", 1, "`estq_2401`"},  // the server's comparison, the list row's spelling
        {"estq_2402", 1, nullptr},        // another period's table
        {"estq_dead", 1, nullptr},        // a dead list row
        {"estq_2401`; DROP TABLE x; --", 1, nullptr},
        {"fiscal_arqlf", 1, nullptr},
        {"", 1, nullptr},
        {"estq_2401", 99, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome<QString> got = listedTable(connection(kVel), stockTableList(), {c.nAEF},
                                                 QString::fromUtf8(c.name), escrituracaoRefusal());
        if (c.quoted) {
            ASSERT_TRUE(got.ok());
            EXPECT_EQ(*got, QString::fromLatin1(c.quoted));
        } else {
            ASSERT_FALSE(got.ok());
            // Each refused case gives the same message, whether the name is empty, dead, listed
            // elsewhere or holds SQL text. The caller supplies that message through
            // escrituracaoRefusal().
            EXPECT_EQ(got.refusal().message, QStringLiteral("FAVOR INFORMAR A ESCRITURAÇÃO"));
        }
    }
    // estq_boom belongs to the live list of period 1, which the failed-copy test depends on, while
    // estq_dead is left out. The outer parentheses are needed because the preprocessor would split
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(listedTables(connection(kVel), stockTableList(), {qint64(1)}),
              (QStringList{"estq_2401", "estq_boom"}));
    EXPECT_EQ(inventoryTablesOf(connection(kVel), yearKey(QStringLiteral("2023"))), QStringList{"ivt_2023"});
    // A year without a listed inventory gives an empty list, not an error.
    EXPECT_TRUE(inventoryTablesOf(connection(kVel), yearKey(QStringLiteral("2022"))).isEmpty());
}

TEST_F(BlocksData, K200CopiesTheLiveRowsDatedWithThePeriodsEnd) {
    // This row stands for what an earlier rebuild left in the table. The count of three further
    // down proves that the rebuild replaces the whole content instead of adding to it.
    run(kVel, "INSERT INTO spedf_blocok_k200 (REG, COD_ITEM) VALUES ('K200', 'OTHER WORKSTATION')");
    const Outcome<db::RecordSet> rows =
        ESCRITURAR_ESTOQUE_K200(connection(kVel), 1, QStringLiteral("estq_2401"), {periodEndDtEst});
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3);
    // The table is read again through the test's own database helper, so the check covers what was
    // stored and not just the record set that the call returned.
    const db::RecordSet all =
        testDb().query(kVel, QStringLiteral("SELECT * FROM spedf_blocok_k200 ORDER BY idK200"));
    ASSERT_EQ(all.size(), 3);
    const QStringList items{"A1", "B2", "C3"};
    // Quantities are stored as text with a decimal comma, four places and no thousands separator,
    // so 1234.25 becomes "1234,2500".
    const QStringList quantities{"10,5000", "3,0000", "1234,2500"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(all.text(r, "REG"), "K200");
        // The date is the period's end as ddmmyyyy: 31 January 2024 gives 31012024.
        EXPECT_EQ(all.text(r, "DT_EST"), "31012024");
        EXPECT_EQ(all.text(r, "COD_ITEM"), items[r]);
        EXPECT_EQ(all.text(r, "QTD"), quantities[r]);
        EXPECT_EQ(all.text(r, "SIT_REG"), "E");
    }
    // A stock row without a participant keeps its Null; it does not become an empty text.
    EXPECT_TRUE(all.isNull(0, "COD_PART"));
    EXPECT_EQ(all.text(1, "COD_PART"), "F9");
    // A period without an end date writes no date.
    run(kVel, "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR) VALUES (3, 'estq_2402')");
    // The new list row does not set SIT_REG, so the call succeeds on the column's default. Without
    // this row the name estq_2402 would be refused for period 3.
    ASSERT_TRUE(
        ESCRITURAR_ESTOQUE_K200(connection(kVel), 3, QStringLiteral("estq_2402"), {periodEndDtEst}).ok());
    // The source row does have a date, 15022024, as the next step shows. Under the period rule it
    // is not used as a substitute for the missing end date.
    EXPECT_TRUE(
        testDb().query(kVel, QStringLiteral("SELECT DT_EST FROM spedf_blocok_k200")).isNull(0, "DT_EST"));
    // A member whose rule takes each source row's own date.
    ASSERT_TRUE(
        ESCRITURAR_ESTOQUE_K200(connection(kVel), 3, QStringLiteral("estq_2402"), {periodEndDtEst, true})
            .ok());
    // With the second member of the rule set to true, the same period and table now give the row's
    // own date.
    EXPECT_EQ(testDb().query(kVel, QStringLiteral("SELECT DT_EST FROM spedf_blocok_k200")).text(0, "DT_EST"),
              QStringLiteral("15022024"));
}

TEST_F(BlocksData, AnUnlistedNameOrAFailedCopyLeavesThePreviousRows) {
    // A good rebuild first puts three known rows in place, so the failures below have something to
    // lose.
    ASSERT_TRUE(
        ESCRITURAR_ESTOQUE_K200(connection(kVel), 1, QStringLiteral("estq_2401"), {periodEndDtEst}).ok());
    // The three names are a table listed for another period, a real table that is no stock table,
    // and a listed name followed by more SQL. Each gives a refusal and no exception.
    for (const char* typed : {"estq_2402", "fiscal_arqlf", "estq_2401 WHERE 1=0; DELETE FROM x"}) {
        const Outcome<db::RecordSet> r =
            ESCRITURAR_ESTOQUE_K200(connection(kVel), 1, QString::fromLatin1(typed), {periodEndDtEst});
        ASSERT_FALSE(r.ok()) << typed;
    }
    // estq_boom is listed, so it passes the name check and the failure comes from the server
    // during the rebuild. That is reported as a DbError, unlike a name that is refused.
    EXPECT_THROW(ESCRITURAR_ESTOQUE_K200(connection(kVel), 1, QStringLiteral("estq_boom"), {periodEndDtEst}),
                 db::DbError);
    const db::RecordSet left =
        testDb().query(kVel, QStringLiteral("SELECT COD_ITEM FROM spedf_blocok_k200 ORDER BY idK200"));
    // The rows of the first rebuild are still there, so clearing the table and filling it must
    // take effect together. If the clearing were kept after a failed copy, this would find an
    // empty table.
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left.text(0, "COD_ITEM"), "A1");
}

TEST_F(BlocksData, TheSourceRowsOwnDateIsReadByItsColumnsType) {
    // The period's end stays in the rule, but the flag makes the rows' own dates count. A row
    // without one gives Null, shown as "-" below, and does not fall back to the period's end.
    const K200DateRule fromSource{periodEndDtEst, true};
    struct Case {
        const char* table;
        QStringList items;
        QStringList dates;  // "-" for Null
    } cases[] = {
        {"estq_e2404", {"A1", "B2"}, {"31012024", "-"}},  // a date column
        {"estq_t2404", {"T1", "T2"}, {"31012024", "-"}},  // a dd/mm/yyyy text column
        {"estq_2402", {"Z9"}, {"15022024"}},              // already ddmmyyyy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The period must be the one that lists the table, or the call is refused: 2 for estq_2402
        // and 4 for the other two. The string_view makes this a comparison of text; two const char
        // pointers would be compared by address.
        const qint64 period = c.table == std::string_view("estq_2402") ? 2 : 4;
        ASSERT_TRUE(
            ESCRITURAR_ESTOQUE_K200(connection(kVel), period, QString::fromLatin1(c.table), fromSource).ok());
        const db::RecordSet all = testDb().query(
            kVel, QStringLiteral("SELECT COD_ITEM, DT_EST FROM spedf_blocok_k200 ORDER BY idK200"));
        QStringList items, dates;
        for (int r = 0; r < all.size(); ++r) {
            items << all.text(r, "COD_ITEM");
            // The "-" keeps a Null date apart from an empty text, which would otherwise look the
            // same in the list.
            dates << (all.isNull(r, "DT_EST") ? QStringLiteral("-") : all.text(r, "DT_EST"));
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(dates, c.dates);
    }
    // The expression serves a statement of its own, such as a copy to another database.
    EXPECT_EQ(sourceDtEst(connection(kVel), QStringLiteral("`estq_e2404`")),
              QStringLiteral("DATE_FORMAT(DT_EST, '%d%m%Y')"));
    // A listed table that the server does not hold fails, and the previous rows stay.
    EXPECT_THROW(ESCRITURAR_ESTOQUE_K200(connection(kVel), 4, QStringLiteral("estq_gone"), fromSource),
                 db::DbError);
    // The last successful pass of the loop copied estq_2402, which has the single row Z9, so one
    // row must remain.
    EXPECT_EQ(
        testDb().query(kVel, QStringLiteral("SELECT COUNT(*) AS n FROM spedf_blocok_k200")).integer(0, "n"),
        1);
}

// The rebuild copies every live row of the table, whatever type its item's product has (00 goods
// for resale, 07 use and consumption, 99 others); rows of another state stay out.
TEST_F(BlocksData, TheRebuiltStockTakesEveryLiveRowWhateverItsItemsType) {
    // These types and the two products below give the stock table items of types 07 and 99. A
    // rebuild that filtered by type would lose USO or OUT.
    run(kVel, "INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (7, '07'), (99, '99')");
    run(kVel,
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, IdTITEN, SIT_REG) VALUES "
        "(71, 'USO', 'LUVA', 7, 'E'), (991, 'OUT', 'OUTROS', 99, 'E')");
    // A fatal assertion returns before the DROP at the end of the test, so a table left by such a
    // run is removed first.
    run(kVel, "DROP TABLE IF EXISTS estq_tipos");
    run(kVel, "CREATE TABLE estq_tipos LIKE estq_2401");
    // The rows in states X and F reuse the codes P1 and USO with quantities of their own, 4 and 5.
    // If one were copied or added to a live row, the quantities would show it.
    run(kVel,
        "INSERT INTO estq_tipos (COD_ITEM, QTD, IND_EST, SIT_REG) VALUES ('P1', 1, '0', 'E'), "
        "('USO', 2, '0', 'E'), ('OUT', 3, '0', 'E'), ('P1', 4, '0', 'X'), ('USO', 5, '0', 'F')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES (1, 'estq_tipos', "
        "'E')");
    const Outcome<db::RecordSet> rows =
        ESCRITURAR_ESTOQUE_K200(connection(kVel), 1, QStringLiteral("estq_tipos"), {periodEndDtEst});
    ASSERT_TRUE(rows.ok());
    QStringList items;
    for (int r = 0; r < rows->size(); ++r) items << rows->text(r, "COD_ITEM") + "|" + rows->text(r, "QTD");
    EXPECT_EQ(items, (QStringList{"P1|1,0000", "USO|2,0000", "OUT|3,0000"}));
    EXPECT_EQ(
        testDb().query(kVel, QStringLiteral("SELECT COUNT(*) AS n FROM spedf_blocok_k200")).integer(0, "n"),
        3);
    // This test made the table itself, so it also removes it.
    run(kVel, "DROP TABLE estq_tipos");
}

TEST_F(BlocksData, AStockMethodKeepsItsNullsAndOnlyLiveRowsAnswer) {
    // The outer optional says whether a live row has this description, and the optional members
    // say whether its columns hold a value.
    const std::optional<StockMethod> copy = stockMethod(connection(kVel), QStringLiteral("COPIAR TABELA"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pOEScrit, QStringLiteral("1"));
    EXPECT_EQ(copy->DETALHE_PSE, QStringLiteral("COPIA A TABELA DO PERIODO"));
    // The row exists with both columns Null: the method is found, and its two members are empty. A
    // caller must check both levels.
    const std::optional<StockMethod> none = stockMethod(connection(kVel), QStringLiteral("SEM CODIGO"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->pOEScrit);
    EXPECT_FALSE(none->DETALHE_PSE);
    EXPECT_FALSE(stockMethod(connection(kVel), QStringLiteral("MORTO")));
    // Pasted into the statement as it is, this text would close the quote and add a condition that
    // is true for all rows. The empty answer shows that it is compared as one plain value.
    EXPECT_FALSE(stockMethod(connection(kVel), QStringLiteral("COPIAR TABELA' OR '1'='1")));
}

TEST_F(BlocksData, Registers0200And0400GroupByCodeInAFixedOrder) {
    // Rows are grouped by item code and ordered by it, with the Null code first. Both products
    // with code P1 therefore share one row, and the indexes below rely on that order.
    const db::RecordSet r0200 = register0200(connection(kVel), 1);
    ASSERT_EQ(r0200.size(), 3);  // the document without items, P1 (two products), P2
    EXPECT_TRUE(r0200.isNull(0, "COD_ITEM"));
    EXPECT_TRUE(r0200.isNull(0, "cEANTrib"));
    EXPECT_EQ(r0200.text(1, "COD_ITEM"), "P1");
    EXPECT_EQ(r0200.text(1, "NOME_PRODUTO"), "PARAFUSO");  // the first document's line
    EXPECT_TRUE(r0200.isNull(1, "cEANTrib"));
    EXPECT_EQ(r0200.text(1, "CEST"), "0100100");
    EXPECT_EQ(r0200.text(2, "COD_ITEM"), "P2");
    // P2 has two previous codes, and a plain join to them would give the item twice.
    EXPECT_EQ(r0200.text(2, "COD_ANT_ITEM"), "OLD1");  // one row for two previous codes
    EXPECT_EQ(r0200.text(2, "uTRIB"), "UN");
    EXPECT_EQ(r0200.text(2, "TITEN"), "00");
    // The operations follow the same pattern: the group with a Null code comes first and has no
    // code to show, then 5102 with its description.
    const db::RecordSet r0400 = register0400(connection(kVel), 1);
    ASSERT_EQ(r0400.size(), 2);
    EXPECT_TRUE(r0400.isNull(0, "CNOP"));
    EXPECT_EQ(r0400.text(1, "CNOP"), "5102");
    EXPECT_EQ(r0400.text(1, "NATUREZA_OPERACAO"), "VENDA");
}

TEST_F(BlocksData, TheMovementSearchFiltersByPeriodTypeDatesAndOrders) {
    using O = MovementFilter::Order;
    struct Case {
        const char* what;
        // An empty optional sets no condition. The type narrows both searches, while the kind
        // narrows the item rows alone: kind 1 leaves all five movements in the list but keeps 3 +
        // 1 = 4 item rows, those of movements 1 and 4.
        std::optional<qint64> nAEF, type, kind;
        // The label chooses the date column, so 15/01/2024 finds movement 1 by document day and
        // movement 2 by entry day. An untouched box sets no condition, but a day that is no date,
        // such as 31/02/2024, or one typed in part matches nothing.
        std::optional<DateCondition> date;
        // Movement 6 has no document, so its sort value is Null and it comes first by fiscal
        // number and by party. By party code the rest follow as 10, 20 and 30, which gives
        // movements 3, 2 and 1.
        O order;
        QStringList movements;  // nMvEstq of the list, in order
        // The item search gives one row per item and also one row for a movement without items.
        // Over everything that is 1 for movement 6, 3 for movement 1, and 1 each for 2, 3 and 4,
        // so 7.
        int itemRows;
    } cases[] = {
        {"everything", {}, {}, {}, {}, O::NrFiscal, {"6", "1", "2", "3", "4"}, 7},
        {"one period", 1, {}, {}, {}, O::NrFiscal, {"6", "1", "2", "3"}, 6},
        {"a type", {}, 11, {}, {}, O::NrFiscal, {"1", "4"}, 4},
        {"a kind (items only)", {}, {}, 1, {}, O::NrFiscal, {"6", "1", "2", "3", "4"}, 4},
        {"party code order", 1, {}, {}, {}, O::RazaoSocial, {"6", "3", "2", "1"}, 6},
        {"document number order", 1, {}, {}, {}, O::NrNotaFiscal, {"3", "6", "2", "1"}, 6},
        {"document day",
         {},
         {},
         {},
         dateCondition("Data DF", "DIA/MES/ANO", "15/01/2024", {}, {}),
         O::NrFiscal,
         {"1"},
         3},
        {"entry day",
         {},
         {},
         {},
         dateCondition("Data LDF", "DIA/MES/ANO", "15/01/2024", {}, {}),
         O::NrFiscal,
         {"2"},
         1},
        {"month", {}, {}, {}, dateCondition("Data DF", "MES/ANO", "02/2024", {}, {}), O::NrFiscal, {"4"}, 1},
        {"period, both ends in",
         {},
         {},
         {},
         dateCondition("Data DF", "PERIODO", {}, "15/01/2024", "31/01/2024"),
         O::NrFiscal,
         {"1", "2", "3"},
         5},
        {"open start",
         {},
         {},
         {},
         dateCondition("Data DF", "PERIODO", {}, "__/__/____", "15/01/2024"),
         O::NrFiscal,
         {"6", "1"},
         4},
        {"impossible day",
         {},
         {},
         {},
         dateCondition("Data DF", "DIA/MES/ANO", "31/02/2024", {}, {}),
         O::NrFiscal,
         {},
         0},
        {"day typed in part",
         {},
         {},
         {},
         dateCondition("Data DF", "DIA/MES/ANO", "15/0_/____", {}, {}),
         O::NrFiscal,
         {},
         0},
        {"empty day box",
         {},
         {},
         {},
         dateCondition("Data DF", "DIA/MES/ANO", "__/__/____", {}, {}),
         O::NrFiscal,
         {"6", "1", "2", "3", "4"},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovementFilter f;
        f.nAEF = c.nAEF;
        f.IDtMvEstq = c.type;
        f.MvEstq = c.kind;
        f.date = c.date;
        f.order = c.order;
        // One filter object serves both searches, as the two results must describe the same
        // choice.
        const db::RecordSet list = searchMovements(connection(kVel), f);
        QStringList got;
        for (int r = 0; r < list.size(); ++r) got << list.text(r, "nMvEstq");
        EXPECT_EQ(got, c.movements);
        EXPECT_EQ(searchMovementItems(connection(kVel), f).size(), c.itemRows);
    }
}

// The document's launch kind, issuer, NF type and entry type, the fiscal number and the product
// each narrow the movements; the items of a product search are that product's.
TEST_F(BlocksData, TheDocumentNumberAndProductFiltersNarrowTheMovements) {
    // Fiscal numbers 10 and 11 are the documents of movements 1 and 2. Giving them opposite values
    // lets each filter below pick exactly one of the two.
    run(kVel, "UPDATE FISCAL_ARQLF SET TLDF = 1, IDF_EM = 0, tpNf = 0, IDtTLF = 5 WHERE NR_FISCAL = 10");
    run(kVel, "UPDATE FISCAL_ARQLF SET TLDF = 2, IDF_EM = 1, tpNf = 1, IDtTLF = 6 WHERE NR_FISCAL = 11");
    struct Case {
        const char* what;
        void (*set)(MovementFilter&);
        QStringList movements;
        // A product filter also narrows the items inside a movement. Product 2 finds movements 1
        // and 2 but gives two rows, since the other two items of movement 1 are left out.
        int itemRows;
    } cases[] = {
        {"launch kind", [](MovementFilter& f) { f.TLDF = 2; }, {"2"}, 1},
        {"issuer", [](MovementFilter& f) { f.IDF_EM = 0; }, {"1"}, 3},
        {"NF type", [](MovementFilter& f) { f.tpNF = 1; }, {"2"}, 1},
        {"entry type", [](MovementFilter& f) { f.IDtTLF = 5; }, {"1"}, 3},
        {"fiscal number", [](MovementFilter& f) { f.NR_FISCAL = 12; }, {"3"}, 1},
        {"product", [](MovementFilter& f) { f.CODPROD = 2; }, {"1", "2"}, 2},
        {"product of no movement", [](MovementFilter& f) { f.CODPROD = 99; }, {}, 0},
        {"issuer and period", [](MovementFilter& f) { f.IDF_EM = 1, f.nAEF = 2; }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovementFilter f;
        // Each case changes a new filter, so no condition carries over. Conditions add up: issuer
        // 1 alone would find movement 2, but that movement is in period 1, so together with period
        // 2 nothing is left.
        c.set(f);
        const db::RecordSet list = searchMovements(connection(kVel), f);
        QStringList got;
        for (int r = 0; r < list.size(); ++r) got << list.text(r, "nMvEstq");
        EXPECT_EQ(got, c.movements);
        EXPECT_EQ(searchMovementItems(connection(kVel), f).size(), c.itemRows);
    }
}

// Each item row carries the accounting value of its item's live book lines, summed where the item
// has several, Null where none has one; the rows stay one per item whatever the book lines, each
// movement's items by their key.
TEST_F(BlocksData, AnItemRowCarriesTheSumOfItsLiveBookLines) {
    testDb().truncate(kVel, {"fiscal_arqsf_relnota"});
    // An item finds its book lines by fiscal number together with this key. Setting it to the
    // product code makes the links easy to follow: the item with product 1 in document 10 takes
    // the lines (10, 1).
    run(kVel, "UPDATE fiscal_arqsf_mvestq_arqpedido SET IDpRNF = CODPROD");
    run(kVel,
        "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, vCONTABIL, SIT_REG) VALUES (10, 1, 10.50, "
        "'E'), "
        "(10, 1, 2.25, 'E'), (10, 1, 100, 'X'), (11, 2, 3, 'E'), (12, 77, NULL, 'E'), (12, 77, NULL, 'E')");
    MovementFilter f;
    f.nAEF = 1;
    const db::RecordSet items = searchMovementItems(connection(kVel), f);
    // Movement 6 (no items), movement 1's three items, movement 2's one, movement 3 (no items); the
    // amounts as the server writes a sum of its four-place column.
    const QStringList products{"", "1", "2", "77", "2", ""};
    const std::optional<QString> none;
    // Product 1 of movement 1 gets 10.50 + 2.25 = 12.75, without the 100 of the line in state X.
    // Product 2 of the same movement stays Null although a line (11, 2) exists, because that line
    // belongs to another document.
    const std::optional<QString> values[] = {none, QStringLiteral("12.7500"), QStringLiteral("3.0000"),
                                             none, QStringLiteral("3.0000"),  none};
    ASSERT_EQ(items.size(), products.size());
    for (int r = 0; r < items.size(); ++r) {
        EXPECT_EQ(items.text(r, "CODPROD"), products[r]) << r;
        // field() returns an optional, so a Null amount cannot pass for an empty text or a zero.
        EXPECT_EQ(items.field(r, "vCONTABIL"), values[r]) << r;
        if (r > 0 && items.text(r, "nMvEstq") == items.text(r - 1, "nMvEstq")) {
            EXPECT_LT(items.integer(r - 1, "IDpMvEstq"), items.integer(r, "IDpMvEstq")) << r;
        }
    }
}

// Movements and items whose keys lie far apart (read by their keys, not by the span between them)
// give the rows and values that neighbouring keys give.
TEST_F(BlocksData, MovementsAndItemsFarApartInTheirKeysGiveTheSameRows) {
    testDb().truncate(kVel, {"fiscal_arqsf_relnota"});
    // Movement 2 becomes 1000, and its items' book lines lie thousands apart.
    for (const char* sql : {"UPDATE fiscal_arqsf_mvestq SET nMvEstq = 1000 WHERE nMvEstq = 2",
                            "UPDATE fiscal_arqsf_mvestq_arqpedido SET nMvEstq = 1000 WHERE nMvEstq = 2",
                            "UPDATE fiscal_arqsf_mvestq_arqpedido SET IDpRNF = CODPROD * 1000 + nMvEstq",
                            "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, vCONTABIL, SIT_REG) VALUES "
                            "(10, 1001, 10.50, 'E'), (10, 1001, 2.25, 'E'), (11, 3000, 3, 'E'), "
                            "(11, 3000, 100, 'X')"})
        run(kVel, sql);
    MovementFilter f;
    f.nAEF = 1;
    const db::RecordSet items = searchMovementItems(connection(kVel), f);
    // Each row's movement, product and book lines' value, Null written as "-".
    const QStringList expected{"6 - -", "1 1 12.7500", "1 2 -", "1 77 -", "1000 2 3.0000", "3 - -"};
    QStringList got;
    for (int r = 0; r < items.size(); ++r) {
        QStringList cells;
        for (const char* column : {"nMvEstq", "CODPROD", "vCONTABIL"})
            cells << items.field(r, QLatin1String(column)).value_or(QStringLiteral("-"));
        got << cells.join(QLatin1Char(' '));
    }
    EXPECT_EQ(got, expected);
}

// The movement's type, period and document, and the item's product, each as of the search: Null
// where the movement names a type, document or product that has no row, its kind then its own.
TEST_F(BlocksData, ASearchsRowsCarryTheirTypesPeriodsAndProductsAsTheyStandNow) {
    struct Row {
        const char* movement;
        // typeKind is the kind read from the type's row, and kind is the one the search settles
        // on. Movement 6 has no type row, so typeKind is Null while kind is still 9.
        const char *type, *typeKind, *kind, *period, *party, *product, *code;
    };
    const Row rows[] = {
        {"6", nullptr, nullptr, "9", "2401", nullptr, nullptr, nullptr},
        {"1", "COMPRA NOVA", "1", "1", "2401", "30", "PARAFUSO", "P1"},
        {"1", "COMPRA NOVA", "1", "1", "2401", "30", "PORCA", "P2"},
        {"1", "COMPRA NOVA", "1", "1", "2401", "30", nullptr, nullptr},
        {"2", "VENDA", "2", "2", "2401", "20", "PORCA", "P2"},
        {"3", "TRANSF FILIAL", "3", "3", "2401", "10", nullptr, nullptr},
    };
    // A nullptr in the table of expectations stands for a database Null.
    const auto field = [](const char* v) {
        return v ? std::optional<QString>(QString::fromUtf8(v)) : std::nullopt;
    };
    MovementFilter f;
    f.nAEF = 1;
    // Read as the search runs: a type renamed by another application shows at once.
    ASSERT_EQ(searchMovements(connection(kVel), f).text(1, "TIPO_MOVE"), "COMPRA");
    // The rename falls between two searches with the same filter. A type name remembered from the
    // first search would still read COMPRA and fail below.
    run(kVel, "UPDATE fiscal_arqsf_mvestq_idtipo SET TIPO_MOVE = 'COMPRA NOVA' WHERE IDtMvEstq = 11");
    const db::RecordSet list = searchMovements(connection(kVel), f);
    const db::RecordSet items = searchMovementItems(connection(kVel), f);
    // This must be fatal, because the loop indexes the expected rows by the number of rows
    // received.
    ASSERT_EQ(items.size(), int(std::size(rows)));
    for (int r = 0; r < items.size(); ++r) {
        SCOPED_TRACE(r);
        const Row& e = rows[r];
        EXPECT_EQ(items.text(r, "nMvEstq"), e.movement);
        EXPECT_EQ(items.field(r, "TIPO_MOVE"), field(e.type));
        EXPECT_EQ(items.field(r, "MvEstq"), field(e.typeKind));
        EXPECT_EQ(items.field(r, "KIND"), field(e.kind));
        EXPECT_EQ(items.field(r, "AAMM"), field(e.period));
        EXPECT_EQ(items.field(r, "CRS"), field(e.party));
        EXPECT_EQ(items.field(r, "NOME_PRODUTO"), field(e.product));
        EXPECT_EQ(items.field(r, "CODIGO"), field(e.code));
    }
    ASSERT_EQ(list.size(), 4);
    // The expectations hold one entry per item row, but the list has one row per movement. These
    // are the entries where movements 6, 1, 2 and 3 begin; entries 2 and 3 are further items of
    // movement 1.
    const int listRow[] = {0, 1, 4, 5};
    for (int r = 0; r < list.size(); ++r) {
        SCOPED_TRACE(r);
        const Row& e = rows[listRow[r]];
        EXPECT_EQ(list.text(r, "nMvEstq"), e.movement);
        EXPECT_EQ(list.field(r, "TIPO_MOVE"), field(e.type));
        EXPECT_EQ(list.field(r, "AAMM"), field(e.period));
        EXPECT_EQ(list.field(r, "CRS"), field(e.party));
    }
}

TEST_F(BlocksData, TheInventoryStagesExactValuesThatTheGeneratorsBlockHWriterPrints) {
    // stageInventory needs a generation lock as an argument. The one taken here stays in scope for
    // the whole test, so both stagings run under it.
    auto lock = GenerationLock::take(connection(kSped).settings());
    ASSERT_TRUE(lock.ok());
    const Outcome<Inventory> inv = stageInventory(connection(kVel), connection(kSped), *lock.value(), "23",
                                                  "ivt_2023", {QDate(2023, 12, 31), "01"});
    ASSERT_TRUE(inv.ok());
    EXPECT_EQ(inv->rows.size(), 2);
    // 12.5 x 1.234567 = 15.4320875, which rounds to 15.43, and 2 x 3.5 = 7.00; together they make
    // 22.43.
    EXPECT_EQ(inv->total.toString(2), "22.43");
    const db::RecordSet h010 =
        testDb().query(kSped, QStringLiteral("SELECT * FROM sped_fiscal_blocoh_h010 ORDER BY ID_SPED"));
    ASSERT_EQ(h010.size(), 2);
    // The unit value keeps its six places in the staging table. Had it been cut to two, the
    // generator could not print 1,234567 below.
    EXPECT_EQ(Decimal::fromField(h010.field(0, "VL_UNIT"))->toString(6), "1.234567");
    EXPECT_TRUE(h010.isNull(0, "COD_PART"));

    // The generator's "Gerar TXT" writes what the inventory staged, under its H005.
    const QString file = path("GERADOR");
    {
        TextFileWriter out(file);
        EfdLineWriter lines(out);
        writeBlockOf<'H'>(connection(kSped), GenerationInput{}, lines);
        out.commit();
    }
    // Lines end in CR LF and are split at the LF, so each expected line still carries its CR.
    const QList<QByteArray> got = readAll(file).split('\n');
    ASSERT_GE(got.size(), 5);
    // The H005 line carries the inventory date, the total and the motive that were passed to
    // stageInventory. The generator's lines open with a bar, while those of the extract below
    // begin with the record code.
    EXPECT_EQ(got[1], QByteArray("|H005|31122023|22,43|01|\r"));
    EXPECT_EQ(got[2], QByteArray("|H010|A1|UN|12,500|1,234567|15,43|0||X   Y|||\r"));
    EXPECT_EQ(got[3], QByteArray("|H010|B2|KG|2,000|3,500000|7,00|1|P1||1.01|7,00|\r"));

    // The block H extract: H990 counts the two items and three more lines. A complementary H020
    // staged by another application is left out under motive 01...
    run(kSped,
        "INSERT INTO sped_fiscal_blocoh_h020 (REG, CST_ICMS, BC_ICMS, VL_ICMS) VALUES ('H020', '060', 10, "
        "1.8)");
    // The extract is read from the staging tables and not from the generator's file. Its H990 of 5
    // stands for H001, H005, two H010 and the H990 line itself.
    writeBlockHFile(connection(kSped), path("BLOCOH_IVTARIO"));
    expectGolden(path("BLOCOH_IVTARIO"), "blocks_h.txt");
    EXPECT_TRUE(readAll(path("BLOCOH_IVTARIO")).endsWith("\r\nH990|5|\r\n"));
    // ... and written under its item for the motives 02 to 05.
    for (const char* motive : {"02", "05"}) {
        SCOPED_TRACE(motive);
        // The motive is changed directly in the staged H005 row, so the writer must read it from
        // there on each call. 02 and 05 are the two ends of the range that admits H020.
        testDb().exec(
            kSped,
            QStringLiteral("UPDATE sped_fiscal_blocoh_h005 SET MOT_INV = '%1'").arg(QLatin1String(motive)));
        writeBlockHFile(connection(kSped), path("BLOCOH_MOTIVO"));
        const QByteArray withH020 = readAll(path("BLOCOH_MOTIVO"));
        EXPECT_TRUE(withH020.contains(
            "\r\nH010|B2|KG|2,000|3,500000|7,00|1|P1||1.01|7,00|\r\nH020|060|10,00|1,80|\r\n"))
            << withH020.toStdString();
        // The H020 line counts too, which takes the total from 5 to 6.
        EXPECT_TRUE(withH020.endsWith("\r\nH990|6|\r\n"));
    }
    // The H020 row did not come from the staging, so the test removes it itself before the empty
    // case.
    run(kSped, "DELETE FROM sped_fiscal_blocoh_h020");

    // An empty inventory totals 0 and stages H001 and H005 only.
    run(kVel, "UPDATE ivt_2023 SET SIT_REG = 'C'");
    const Outcome<Inventory> empty = stageInventory(connection(kVel), connection(kSped), *lock.value(), "23",
                                                    "ivt_2023", {QDate(2023, 12, 31), "02"});
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->total.isZero());
    writeBlockHFile(connection(kSped), path("VAZIO"));
    // The whole file is compared, so no H010 can slip in. The zero total is still written, as
    // 0,00, and H990 counts H001, H005 and itself.
    EXPECT_EQ(readAll(path("VAZIO")), QByteArray("H001|0|\r\nH005|31122023|0,00|02|\r\nH990|3|\r\n"));
}

TEST_F(BlocksData, AnUnlistedInventoryTouchesNothing) {
    // A row already staged acts as a marker: a refused call that had cleared the table first would
    // remove it.
    run(kSped, "INSERT INTO sped_fiscal_blocoh_h005 (REG, MOT_INV) VALUES ('H005', '01')");
    auto lock = GenerationLock::take(connection(kSped).settings());
    ASSERT_TRUE(lock.ok());
    // The names are an inventory not listed for year 23, a stock table, and the right name with a
    // semicolon added.
    for (const char* name : {"ivt_2022", "estq_2401", "ivt_2023;"}) {
        const Outcome<Inventory> r = stageInventory(connection(kVel), connection(kSped), *lock.value(), "23",
                                                    QString::fromLatin1(name), {QDate(2023, 12, 31), "01"});
        EXPECT_FALSE(r.ok()) << name;
    }
    EXPECT_EQ(testDb()
                  .query(kSped, QStringLiteral("SELECT COUNT(*) AS n FROM sped_fiscal_blocoh_h005"))
                  .integer(0, "n"),
              1);
}

TEST_F(BlocksData, ExtractsHaveTheFilesFieldsAndBeginWithTheRecordCode) {
    {
        PartialTextFile k(path("BLOCOK_K200"));
        k.gridLine("K200", {"31012024", "A1", "10,5000", "0", ""});
        // The item code holds a bar, which is also the field separator, so the golden file fixes
        // how such a text is written. The quantity has two places here and four in the row above,
        // which covers both lengths.
        k.gridLine("K200", {"31012024", "B|2", "1234,25", "1", "F9"});
        k.commit();
    }
    expectGolden(path("BLOCOK_K200"), "blocks_k200.txt");
    {
        PartialTextFile b0(path("BLOCO0_0200"));
        b0.gridLine("0200", {"P1", "PARAFUSO", "SEM GTIN", "", "UN", "00", "73181500", "", "73", "", "18"});
        // This row differs from the one above in the type "0" instead of "00" and in a rate with a
        // decimal comma. The golden file holds the expected form of each.
        b0.gridLine("0200",
                    {"P2", "PORCA", "7891234567895", "OLD1", "UN", "0", "73181600", "01", "", "", "12,5"});
        b0.commit();
        PartialTextFile b4(path("BLOCO0_0400"));
        b4.gridLine("0400", {"5102", "VENDA"});
        // Two empty cells are still handed over as a row, matching the Null group that
        // register0400 returns first.
        b4.gridLine("0400", {"", ""});
        b4.commit();
    }
    expectGolden(path("BLOCO0_0200"), "blocks_0200.txt");
    expectGolden(path("BLOCO0_0400"), "blocks_0400.txt");
}

TEST_F(BlocksData, AnExtractOfFortyThousandRowsIsWhole) {
    {
        PartialTextFile k(path("GRANDE"));
        for (int i = 0; i < 40000; ++i) k.gridLine("K200", {"31012024", QString::number(i), "1", "0", ""});
        // lines() is checked before commit() and counts the rows handed over, while the checks
        // after the block count what reached the file.
        EXPECT_EQ(k.lines(), 40000);
        k.commit();
    }
    const QByteArray all = readAll(path("GRANDE"));
    // The number of line ends equals the number of rows, so the extract has no heading, no closing
    // count and no blank line.
    EXPECT_EQ(all.count('\n'), 40000);
    // The last row is i = 39999, so the end of the file was written out as well. Its quantity "1"
    // comes out with three places as 1,000, and the empty last cell still gets its closing bar.
    EXPECT_TRUE(all.endsWith("K200|31012024|39999|1,000|0||\r\n"));
}

}  // namespace
