// The reads of the consultation screens against the real server: the register 0200 items under
// each filter, and the weighted average of a product's lines.
#include "sped/consult/data/consult_data.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "consult_fixture.h"

using namespace vel;
using namespace vel::sped::consult;
using namespace vel::test::consult;
using vel::test::testDb;

namespace {

db::Connection& connection() {
    testDb();
    return db::CONECTAR_BANCODADOS(kVel).connection();
}

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

QStringList codes(const db::RecordSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.size(); ++r) out << (rs.isNull(r, 1) ? QStringLiteral("-") : rs.text(r, 1));
    return out;
}

class ConsultData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { seedConsult(); }
};

TEST_F(ConsultData, Register0200GroupsByItemCodeUnderEachFilter) {
    struct Case {
        const char* name;
        Register0200Filter filter;
        QStringList codes;
    };
    auto with = [](auto set) {
        Register0200Filter f;
        set(f);
        return f;
    };
    const std::vector<Case> cases = {
        // The dead document 3 never counts; lines without a code and a document without lines
        // fall into the one group without a code, which comes first.
        {"none", {}, {"-", "A1", "B2"}},
        {"period", with([](auto& f) { f.nAEF = 7; }), {"-", "A1"}},
        {"issuer", with([](auto& f) { f.IDF_EM = 1; }), {"-", "B2"}},
        {"launch type", with([](auto& f) { f.TLDF = 2; }), {"-", "B2"}},
        {"fiscal number", with([](auto& f) { f.NR_FISCAL = 2; }), {"-", "B2"}},
        {"party", with([](auto& f) { f.IDtRS = 2, f.CRS = 20; }), {"-", "B2"}},
        // The product is the item line's.
        {"product", with([](auto& f) { f.CODPROD = 3; }), {"B2"}},
        {"product sharing a code", with([](auto& f) { f.CODPROD = 1; }), {"A1"}},
        {"emission month",
         with([](auto& f) {
             f.dateKind = DateKind::DT_EM, f.from = QDate(2024, 3, 1), f.to = QDate(2024, 3, 31);
         }),
         {"-", "A1"}},
        {"own NF-e date",
         with([](auto& f) {
             f.dateKind = DateKind::DT_DF, f.IDF_EM = 0, f.from = QDate(2024, 3, 1), f.to = QDate(2024, 3, 1);
         }),
         {"A1"}},
        {"others' NF-e date outside",
         with([](auto& f) {
             f.dateKind = DateKind::DT_DF, f.IDF_EM = 1, f.from = QDate(2024, 4, 3),
             f.to = QDate(2024, 4, 30);
         }),
         {}},
        {"NF-e date without issuer",
         with([](auto& f) {
             f.dateKind = DateKind::DT_DF, f.from = QDate(2030, 1, 1), f.to = QDate(2030, 1, 1);
         }),
         {"-", "A1", "B2"}},
        {"nothing", with([](auto& f) { f.nAEF = 99; }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(register0200Items(connection(), c.filter)), c.codes);
    }
}

TEST_F(ConsultData, Register0200CellsComeFromTheGroupsLowestLine) {
    db::RecordSet rs = register0200Items(connection(), {});
    ASSERT_EQ(rs.size(), 3);
    QStringList a1, b2;
    for (int c = 0; c < 13; ++c) a1 << rs.text(1, c), b2 << rs.text(2, c);
    // TIPO_ITEM is the item type's text, not its code.
    EXPECT_EQ(a1, (QStringList{"0200", "A1", "PARAFUSO LONGO", "789000", "", "KG",
                               "00-MERCADORIA PARA REVENDA", "73181500", "", "73", "", "12.00", "0100100"}));
    EXPECT_EQ(b2, (QStringList{"0200", "B2", "OLEO", "", "", "", "07-MATERIAL DE USO E CONSUMO", "27101932",
                               "", "", "1401", "", ""}));
    EXPECT_TRUE(rs.isNull(2, 3));
    EXPECT_EQ(rs.text(0, 0), QStringLiteral("0200"));
    EXPECT_TRUE(rs.isNull(0, 1));
}

TEST(WeightedAverage, ExactQuantitiesOverLinesHoldingBoth) {
    struct Case {
        const char* name;
        std::vector<ProductLine> lines;
        std::optional<Decimal> unit, quantity;
        std::optional<const char*> average, difference, totalWeighted, totalDifference;
    };
    const std::optional<Decimal> none;
    const std::vector<Case> cases = {
        {"worked example", {{3, 10, 30}, {1, 14, 14}}, dec("12.50"), 5, "11", "1.5", "55", "7.5"},
        // Fractional quantities stay whole: 75 over 5, not 75 over a rounded 4.
        {"fractions", {{dec("2.5"), 10, 25}, {dec("2.5"), 20, 50}}, 20, 2, "15", "5", "30", "10"},
        {"no unit value", {{3, 10, 30}, {1, none, 5}}, 10, 1, "10", "0", "10", "0"},
        {"no quantity", {{none, 5, 5}, {2, 10, 20}}, none, none, "10", {}, {}, {}},
        {"nothing to weigh", {{none, 5, 5}, {1, none, 1}}, 10, 1, {}, {}, {}, {}},
        {"halves to even", {{1, dec("0.00005"), 0}}, none, none, "0", {}, {}, {}},
        {"no inventory figures", {{2, 3, 6}}, none, 4, "3", {}, {}, {}},
        // Block H keeps the unit value to six places: the total difference is the inventory's total
        // less the weighted one, not the quantity times the difference rounded.
        {"six places",
         {{100, dec("12.5"), 1250}, {125, dec("12.5"), dec("1562.5")}},
         dec("12.345678"),
         100,
         "12.5",
         "-0.1543",
         "1250",
         "-15.4322"},
    };
    auto text = [](const std::optional<Decimal>& d) {
        return d ? std::optional<QString>(d->rounded(4, Rounding::HalfEven).toString()) : std::nullopt;
    };
    auto want = [](const std::optional<const char*>& s) {
        return s ? std::optional<QString>(dec(*s).rounded(4, Rounding::HalfEven).toString()) : std::nullopt;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WeightedFigures w = weigh(c.lines, c.unit, c.quantity);
        EXPECT_EQ(w.lines, qint64(c.lines.size()));
        EXPECT_EQ(text(w.average), want(c.average));
        EXPECT_EQ(text(w.difference), want(c.difference));
        EXPECT_EQ(text(w.totalWeighted), want(c.totalWeighted));
        EXPECT_EQ(text(w.totalDifference), want(c.totalDifference));
    }
    EXPECT_EQ(weigh({{3, 10, 30}, {1, 14, dec("14.5")}}, none, none).lineTotal.toBrazilian(2),
              QStringLiteral("44,50"));
}

TEST_F(ConsultData, TheInventoryReadsOnlyAListedDecemberTable) {
    auto rows = [](const char* table, bool detailed, std::optional<qint64> product) {
        const auto rs =
            inventoryRows(connection(), QStringLiteral("23"), QString::fromLatin1(table), detailed, product);
        QStringList out;
        if (!rs) return QStringList{QStringLiteral("not listed")};
        for (int r = 0; r < rs->size(); ++r) out << rs->text(r, 2) + QLatin1Char(':') + rs->text(r, 14);
        return out;
    };
    EXPECT_EQ(rows("ivt_2023", false, std::nullopt), (QStringList{"P5:62.50", "A1:"}));
    EXPECT_EQ(rows("IVT_2023", false, std::nullopt), (QStringList{"P5:62.50", "A1:"}));
    // Report "185" counts only what is held in possession.
    EXPECT_EQ(rows("ivt_2023", true, std::nullopt), (QStringList{"P5:62.50"}));
    EXPECT_EQ(rows("ivt_2023", true, 1), QStringList{});
    for (const char* bad : {"ivt_unlisted", "ivt_2023`; DROP TABLE ivt_2023; --", "fiscal_arqsf_aef", ""})
        EXPECT_EQ(rows(bad, false, std::nullopt), QStringList{"not listed"}) << bad;
}

TEST_F(ConsultData, TheBookkeptStockListsEachStockRowOnceInEitherOrder) {
    auto codes = [](qint64 nAEF, const char* table, StockOrder order) {
        const auto rs = stockRows(connection(), nAEF, QString::fromLatin1(table), order);
        QStringList out;
        if (!rs) return QStringList{QStringLiteral("not listed")};
        for (int r = 0; r < rs->size(); ++r) out << rs->text(r, 0);
        return out;
    };
    EXPECT_EQ(codes(1, "estq_2401", StockOrder::Code), (QStringList{"A1", "X9", "Z1"}));
    EXPECT_EQ(codes(1, "estq_2401", StockOrder::Description), (QStringList{"X9", "Z1", "A1"}));
    EXPECT_EQ(codes(2, "estq_2401", StockOrder::Code), QStringList{"not listed"});
    EXPECT_EQ(codes(3, "ivt_2023", StockOrder::Code), QStringList{"not listed"});
}

TEST_F(ConsultData, ProductLinesReadEveryLiveLineOfTheProduct) {
    db::RecordSet rs = productLines(connection(), 3);
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(0, QStringLiteral("IDpRNF")), QStringLiteral("3"));
    EXPECT_EQ(rs.text(0, QStringLiteral("COD_ITEM")), QStringLiteral("B2"));
    EXPECT_EQ(productLines(connection(), 99).size(), 0);
    // A deleted line is left out; a cancelled document's lines count.
    EXPECT_EQ(productLines(connection(), 5).size(), 2);
}

}  // namespace
