#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace vel {

// How a value is cut to fewer decimal places.
enum class Rounding {
    HalfAwayFromZero,  // 2.5 -> 3, -2.5 -> -3: the screens' display and the classic currency
    HalfEven,          // 2.5 -> 2, 3.5 -> 4: "banker's" rounding, where a rule asks for it
    Truncate,          // toward zero
};

// An exact fixed-point number for money, quantities and rates: a 128-bit mantissa and a count of
// decimal places (value = mantissa / 10^scale). Sums, differences and products are exact; only
// division and rounding lose digits, and only as the caller says. A result that does not fit
// throws std::overflow_error rather than giving a wrong amount.
class Decimal {
  public:
    using Mantissa = __int128;
    static constexpr int kMaxScale = 30;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v) {}  // NOLINT: whole numbers convert freely
    constexpr Decimal(long v) : m_(v) {}
    constexpr Decimal(long long v) : m_(v) {}
    // mantissa / 10^scale; scale from 0 to kMaxScale.
    static Decimal fromMantissa(Mantissa mantissa, int scale);

    // The server's exact text: "1234.5600", "-0.01", "12", also "1.5E-05" as some drivers write
    // floating columns. Leading and trailing blanks are ignored; anything else gives nullopt.
    static std::optional<Decimal> parse(QStringView text);
    // The same read from the server's bytes as they came (its numbers are plain ASCII).
    static std::optional<Decimal> parse(QLatin1StringView text);
    // A number as a Brazilian user types it: "1.234,56", "1234,56", "-0,5", "1234". The point is
    // only accepted as the thousands separator between groups of three digits.
    static std::optional<Decimal> parseBrazilian(QStringView text);
    // A database field: Null (nullopt) stays nullopt; text that is no number throws
    // std::invalid_argument, since a numeric column never holds one.
    static std::optional<Decimal> fromField(const std::optional<QString>& field);
    // As fromField, Null read as 0.
    static Decimal fromFieldOrZero(const std::optional<QString>& field);

    Mantissa mantissa() const { return m_; }
    int scale() const { return scale_; }
    int sign() const { return m_ > 0 ? 1 : (m_ < 0 ? -1 : 0); }
    bool isZero() const { return m_ == 0; }
    Decimal abs() const { return m_ < 0 ? -*this : *this; }

    // The value with exactly `scale` places: more places are added exactly, fewer are rounded.
    Decimal rounded(int scale, Rounding mode) const;
    // this / divisor with `scale` places, rounded as asked. Throws std::domain_error on 0.
    Decimal divided(const Decimal& divisor, int scale, Rounding mode) const;
    // The whole part toward zero; throws std::overflow_error beyond 64 bits.
    qint64 toInt64() const;

    // The server's form: a point, no grouping, every place of the scale ("1234.5600", "-0.01").
    QString toString() const;
    // The same text as Latin-1 bytes written into `out`, which holds at least kMaxChars; answers
    // their count. For writers that send many numbers without a string each.
    static constexpr int kMaxChars = 72;
    int toChars(char* out) const;
    // The server's form rounded (half away from zero) to `places`.
    QString toString(int places) const;
    // The Brazilian display form with `places` decimals, rounded half away from zero: comma
    // decimal, point grouping when asked ("1.234,56").
    QString toBrazilian(int places, bool grouping = true) const;
    // A display mask of the screens: "##,###,##0.00" -> "1.234,56", "##,###,##0.0000",
    // "#0.00" (no grouping), "0" (a whole number). The decimals are the places after the mask's
    // point; a comma before it asks for grouping; the zeros before it are the fewest whole digits.
    QString format(QStringView mask) const;
    // The shortest Brazilian form with no grouping and no trailing zeros ("180", "100,4",
    // "-0,01"): how a workstation set to Brazil writes a number in a message.
    QString toBrazilianPlain() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }

    // By value: 1.50 == 1.5.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

  private:
    Mantissa m_ = 0;
    int scale_ = 0;
};

}  // namespace vel
