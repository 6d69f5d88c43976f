/*
 * Pins down the observable behaviour of Decimal: reading text, exact arithmetic, comparison,
 * rounding, division and the Brazilian output forms. Most tests walk a table of input and expected
 * text, and print the input on failure so the broken row can be found. Results are often checked
 * through toString(), because operator== ignores scale and would not notice a lost or added
 * trailing zero. Operands mostly come from the D() helper, so a fault in Decimal::parse can show
 * up as failures in nearly every test.
 */
#include "common/decimal.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <stdexcept>

using vel::Decimal;
using vel::Rounding;

namespace {

// Throws on refused text, so a mistyped literal fails its test with the text as message instead of
// dereferencing an empty optional.
Decimal D(const char* text) {
    std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(text));
    if (!d) throw std::invalid_argument(text);
    return *d;
}

// The scale of the input survives: "1234.5600" keeps its four places. An exponent is folded into
// plain digits, so "1.5E-05" becomes 0.000015 and "2e3" becomes 2000. Outer spaces are dropped,
// but an inner one, as in "1 000", refuses the whole text. The limit is 38 digits.
TEST(DecimalTest, ParsesTheServerFormExactly) {
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    } cases[] = {
        {"1234.5600", "1234.5600"},
        {"-0.01", "-0.01"},
        {"0.0000", "0.0000"},
        {"12", "12"},
        {"  7.5 ", "7.5"},
        {"+3.10", "3.10"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.5E-05", "0.000015"},
        {"2e3", "2000"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
        {"-12345678901234567890.123456789012345678", "-12345678901234567890.123456789012345678"},
        {"-0.000000000000000000000000000001", "-0.000000000000000000000000000001"},
        {"999999999999999999999999999999999999999", nullptr},  // 39 digits
        {"", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"1,5", nullptr},
        {"1.2.3", nullptr},
        {"12abc", nullptr},
        {"1e", nullptr},
        {"1 000", nullptr},
    };
    for (const auto& c : cases) {
        std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(c.in));
        // The same text read from the bytes as the server sends them.
        std::optional<Decimal> fromBytes = Decimal::parse(QLatin1StringView(c.in));
        if (!c.out) {
            EXPECT_FALSE(d.has_value()) << c.in;
            EXPECT_FALSE(fromBytes.has_value()) << c.in;
            continue;
        }
        // ASSERT, not EXPECT: the lines below dereference both optionals, so the test must stop
        // here if either is empty.
        ASSERT_TRUE(d.has_value()) << c.in;
        ASSERT_TRUE(fromBytes.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QLatin1String(c.out)) << c.in;
        EXPECT_EQ(fromBytes->toString(), QLatin1String(c.out)) << c.in;
    }
}

// Dots are accepted only as separators of complete groups of three. "12.345" therefore reads as
// 12345, while "12.5", "1.23,4" and "1234.567,8" are refused rather than guessed at. A comma may
// lead (",5") but needs digits after it, unlike the server form, which takes "5.".
TEST(DecimalTest, ParsesBrazilianTypedNumbers) {
    struct Case {
        const char* in;
        const char* value;  // server form; nullptr: refused
    } cases[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"-1.234.567,5", "-1234567.5"},
        {"0,01", "0.01"},        {"1234", "1234"},       {"12.345", "12345"},
        {",5", "0.5"},           {"1.23,4", nullptr},    {"12.5", nullptr},
        {"1234.567,8", nullptr}, {"1,2,3", nullptr},     {"1,", nullptr},
        {"", nullptr},           {"R$ 1,00", nullptr},   {".123", nullptr},
    };
    for (const auto& c : cases) {
        std::optional<Decimal> d = Decimal::parseBrazilian(QString::fromUtf8(c.in));
        if (!c.value) {
            EXPECT_FALSE(d.has_value()) << c.in;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QLatin1String(c.value)) << c.in;
    }
}

TEST(DecimalTest, ArithmeticIsExact) {
    // 0.1 + 0.2 is the classic floating-point failure.
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("1000.00") - D("0.0001")).toString(), QStringLiteral("999.9999"));
    // A product carries the places of both factors: 4 + 2 gives the six places here.
    EXPECT_EQ((D("1000.0000") * D("18.00")).toString(), QStringLiteral("18000.000000"));
    EXPECT_EQ((D("-2.5") * D("4")).toString(), QStringLiteral("-10.0"));
    EXPECT_EQ(-D("0"), D("0"));
    // Relies on a default-constructed Decimal being zero. Ten additions of a binary double 0.1
    // would end just below 1.
    Decimal sum;
    for (int i = 0; i < 10; ++i) sum += D("0.1");
    EXPECT_EQ(sum, Decimal(1));
    // Large money amounts keep every cent.
    EXPECT_EQ((D("922337203685477.5807") + D("0.0001")).toString(), QStringLiteral("922337203685477.5808"));
    // The sum needs 39 digits, so it must throw rather than wrap or lose digits.
    EXPECT_THROW(D("99999999999999999999999999999999999999") + D("99999999999999999999999999999999999999"),
                 std::overflow_error);
    // Products that would need more places than the type holds lose only trailing zeros.
    EXPECT_EQ(D("1.000000000000000000000000000000") * D("2.000000000000000000000000000000"), Decimal(2));
}

TEST(DecimalTest, ComparesByValueWhateverTheScale) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("1.4999"), D("1.5"));
    EXPECT_GT(D("-1.4999"), D("-1.5"));
    EXPECT_LT(D("-0.01"), Decimal(0));
    EXPECT_NE(D("100.40"), D("100.50"));
    // Bringing these two to a common scale would take far more than 38 digits, so comparison must
    // cope with operands it cannot simply rescale.
    EXPECT_GT(D("99999999999999999999999999999999999999"), D("0.0000000000000000000000000001"));
    EXPECT_LT(D("-99999999999999999999999999999999999999"), D("-0.0000000000000000000000000001"));
}

TEST(DecimalTest, RoundsWithEachMode) {
    struct Case {
        const char* in;
        int places;
        const char* away;
        const char* even;
        const char* trunc;
    } cases[] = {
        {"2.5", 0, "3", "2", "2"},
        {"3.5", 0, "4", "4", "3"},
        {"-2.5", 0, "-3", "-2", "-2"},
        {"1.00005", 4, "1.0001", "1.0000", "1.0000"},
        {"1.00015", 4, "1.0002", "1.0002", "1.0001"},
        {"1.000051", 4, "1.0001", "1.0001", "1.0000"},
        {"-0.00005", 4, "-0.0001", "0.0000", "0.0000"},
        {"12.3", 4, "12.3000", "12.3000", "12.3000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.in).rounded(c.places, Rounding::HalfAwayFromZero).toString(), QLatin1String(c.away))
            << c.in;
        EXPECT_EQ(D(c.in).rounded(c.places, Rounding::HalfEven).toString(), QLatin1String(c.even)) << c.in;
        EXPECT_EQ(D(c.in).rounded(c.places, Rounding::Truncate).toString(), QLatin1String(c.trunc)) << c.in;
    }
}

TEST(DecimalTest, DividesToTheAskedScale) {
    EXPECT_EQ(Decimal(1).divided(Decimal(3), 4, Rounding::HalfAwayFromZero).toString(),
              QStringLiteral("0.3333"));
    EXPECT_EQ(Decimal(2).divided(Decimal(3), 4, Rounding::HalfAwayFromZero).toString(),
              QStringLiteral("0.6667"));
    EXPECT_EQ(Decimal(-2).divided(Decimal(3), 4, Rounding::Truncate).toString(), QStringLiteral("-0.6666"));
    EXPECT_EQ(D("0.125").divided(Decimal(1), 2, Rounding::HalfEven).toString(), QStringLiteral("0.12"));
    EXPECT_EQ(D("180.00").divided(D("0.18"), 2, Rounding::HalfEven).toString(), QStringLiteral("1000.00"));
    // The exact quotient is -0.125, a tie, which moves away from zero to -0.13.
    EXPECT_EQ(D("1").divided(D("-8"), 2, Rounding::HalfAwayFromZero).toString(), QStringLiteral("-0.13"));
    EXPECT_THROW(Decimal(1).divided(Decimal(0), 2, Rounding::HalfEven), std::domain_error);
}

// Masks are written with comma grouping and a dot for decimals, yet the output swaps them. Ties go
// away from zero: -1234.005 gives -1.234,01, where half-even would give -1.234,00. "#0.00" has no
// comma, so 999.995 carries into 1000,00 without a separator.
TEST(DecimalTest, FormatsTheScreensMasksWhateverTheLocale) {
    // The workstation's locale must play no part.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* value;
        const char* mask;
        const char* out;
    } cases[] = {
        {"1234.56", "##,###,##0.00", "1.234,56"},
        {"1234567.891", "##,###,##0.00", "1.234.567,89"},
        {"0.5", "##,###,##0.00", "0,50"},
        {"-1234.005", "##,###,##0.00", "-1.234,01"},
        {"-0.001", "##,###,##0.00", "0,00"},
        {"12.3", "##,###,##0.0000", "12,3000"},
        {"100", "##,###,##0.0000", "100,0000"},
        {"999.995", "#0.00", "1000,00"},
        {"42.7", "0", "43"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.value).format(QString::fromLatin1(c.mask)), QLatin1String(c.out))
            << c.value << " " << c.mask;
    EXPECT_EQ(D("1234.5").toBrazilian(2), QStringLiteral("1.234,50"));
    // Passing false leaves out the thousands dots but keeps the decimal comma.
    EXPECT_EQ(D("1234.5").toBrazilian(2, false), QStringLiteral("1234,50"));
    EXPECT_EQ(D("1234.5").toString(2), QStringLiteral("1234.50"));
    // The default locale is process-wide, so it is set to C for whatever runs next. The checks
    // above use EXPECT, so a mismatch does not return before this line.
    QLocale::setDefault(QLocale::c());
}

// Trailing zeros go, and the comma with them when no fraction is left; thousands are not grouped.
TEST(DecimalTest, WritesThePlainBrazilianFormOfMessages) {
    struct Case {
        const char* value;
        const char* out;
    } cases[] = {
        {"180.0000", "180"}, {"100.4000", "100,4"},        {"-0.0100", "-0,01"},
        {"0.0000", "0"},     {"1234567.89", "1234567,89"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).toBrazilianPlain(), QLatin1String(c.out)) << c.value;
}

// A null field stays distinguishable from zero unless the caller picks fromFieldOrZero. Malformed
// text throws here, whereas parse reports it with an empty optional.
TEST(DecimalTest, ReadsDatabaseFields) {
    EXPECT_FALSE(Decimal::fromField(std::nullopt).has_value());
    EXPECT_EQ(Decimal::fromFieldOrZero(std::nullopt), Decimal(0));
    EXPECT_EQ(*Decimal::fromField(QStringLiteral("15.2500")), D("15.25"));
    EXPECT_THROW(Decimal::fromField(QStringLiteral("abc")), std::invalid_argument);
    // Conversion cuts toward zero; flooring would give -13.
    EXPECT_EQ(D("-12.99").toInt64(), -12);
    EXPECT_THROW(D("99999999999999999999999").toInt64(), std::overflow_error);
}

}  // namespace
