// The display forms written straight from the server's texts: dates as day/month/year, numbers
// padded with zeros, amounts with two places rounded half away from zero, a point between
// thousands and a comma before the places; any text not in the server's plain form is left to the
// caller's long way, with nothing written.
#include "common/display_cells.h"

#include <gtest/gtest.h>

#include <string>

using namespace vel;

namespace {

struct Case {
    const char* in;
    const char* out;  // nullptr: not the plain form
};

template <class Append>
void expectCases(const Case* cases, std::size_t n, Append append) {
    for (std::size_t i = 0; i < n; ++i) {
        std::string out = "x";  // what a cell already holds stays before the new text
        const bool plain = append(out, QByteArrayView(cases[i].in));
        if (!cases[i].out) {
            EXPECT_FALSE(plain) << cases[i].in;
            EXPECT_EQ(out, "x") << cases[i].in;
            continue;
        }
        EXPECT_TRUE(plain) << cases[i].in;
        EXPECT_EQ(out, std::string("x") + cases[i].out) << cases[i].in;
    }
}

TEST(DisplayCellsTest, DatesShowAsDayMonthYear) {
    const Case cases[] = {
        {"2026-03-05", "05/03/2026"},
        {"2024-02-29", "29/02/2024"},           // a leap day
        {"2020-11-05 13:45:00", "05/11/2020"},  // the time of a date-time is not shown
        {"0999-12-31", "31/12/0999"},
        {"2023-02-29", nullptr},  // no such day
        {"2026-13-01", nullptr},
        {"0000-01-01", nullptr},  // no year 0
        {"2026-3-05", nullptr},
        {"05/03/2026", nullptr},
        {"", nullptr},
    };
    expectCases(cases, std::size(cases), cells::appendDisplayDate);
}

TEST(DisplayCellsTest, NumbersArePaddedWithZerosToTheirWidth) {
    const Case cases[] = {
        {"1234", "000001234"},        {"0", "000000000"}, {"123456789", "123456789"},
        {"1234567890", "1234567890"}, {"-5", nullptr},    {"012", nullptr},
        {"12.0000", nullptr},         {"", nullptr},      {" 12", nullptr},
    };
    expectCases(cases, std::size(cases),
                [](std::string& out, QByteArrayView v) { return cells::appendZeroPadded(out, v, 9); });
}

TEST(DisplayCellsTest, AmountsHaveTwoPlacesRoundedHalfAwayFromZeroAndGroupedThousands) {
    const Case cases[] = {
        {"1234.5000", "1.234,50"},
        {"1500.75", "1.500,75"},
        {"0.0000", "0,00"},
        {"12", "12,00"},
        {"0.5", "0,50"},
        {"999.9950", "1.000,00"},  // the carry reaches a new thousand
        {"9.995", "10,00"},
        {"0.0049", "0,00"},
        {"0.005", "0,01"},
        {"-0.005", "-0,01"},
        {"-0.0049", "0,00"},  // rounded to nothing: no sign
        {"-1234567.891", "-1.234.567,89"},
        {"123456789012.3456", "123.456.789.012,35"},
        {"1.5E-05", nullptr},
        {"12.", nullptr},
        {".5", nullptr},
        {"-", nullptr},
        {"", nullptr},
        {" 7.5", nullptr},
        {"1,5", nullptr},
    };
    expectCases(cases, std::size(cases), cells::appendAmount);
}

}  // namespace
