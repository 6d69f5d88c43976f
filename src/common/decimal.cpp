/*
 * Carries out exact decimal arithmetic on a 128-bit integer mantissa and a count of decimal
 * places, and turns such numbers to and from the server's text and the Brazilian one. Both readers
 * end in parseNumber(), since the Brazilian one first rewrites its input in the server's form.
 * Sums and comparisons bring their operands to the larger scale, while rounding and division share
 * divRound(). Integer steps that could outgrow the mantissa go through checked helpers or overflow
 * builtins, so an excess ends in an exception, in nullopt while parsing, or in a decided order
 * while comparing.
 */
#include "common/decimal.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vel {

namespace {

using M = Decimal::Mantissa;
using U = unsigned __int128;

constexpr int kMaxDigits = 38;  // every 38-digit number fits a signed 128-bit mantissa

// The loop cannot overflow, because the largest power let through, 10^38, is below 2^127. Callers
// pass scale differences without checking them first and rely on this throw.
M pow10(int n) {
    if (n < 0 || n > kMaxDigits) throw std::overflow_error("decimal: power of ten out of range");
    M p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Negates after the conversion to unsigned, where wrapping is defined: the lowest mantissa,
// -2^127, has no positive signed counterpart but comes out here as 2^127.
U magnitude(M v) {
    return v < 0 ? U(0) - U(v) : U(v);
}

M mul(M a, M b) {
    M r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("decimal: result out of range");
    return r;
}

M add(M a, M b) {
    M r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("decimal: result out of range");
    return r;
}

// num / den rounded as asked (den not 0).
M divRound(M num, M den, Rounding mode) {
    M q = num / den;
    M r = num % den;
    if (r == 0 || mode == Rounding::Truncate) return q;
    const U twice = magnitude(r) * 2;  // |r| < |den| <= 2^127, so this fits
    const U ud = magnitude(den);
    // Halfway cases are told exactly by comparing twice the remainder with the divisor. For 25 /
    // 10, q is 2 and twice is 20 % 10 away from doubt: 2 * 5 equals 10, so HalfEven keeps the even
    // 2 and HalfAwayFromZero goes to 3; for 35 / 10 both give 4.
    const bool up =
        mode == Rounding::HalfAwayFromZero ? twice >= ud : (twice > ud || (twice == ud && (q & 1) != 0));
    if (!up) return q;
    // The direction comes from the operands' signs, not from q, which may be 0 and carry none: -7
    // / 10 has q = 0 and must become -1.
    return ((num < 0) != (den < 0)) ? q - 1 : q + 1;
}

// The digits of a magnitude, most significant first ("0" for zero).
QString digits(U v) {
    if (v == 0) return QStringLiteral("0");
    char buf[48];
    int i = sizeof buf;
    while (v != 0) {
        buf[--i] = char('0' + int(v % 10));
        v /= 10;
    }
    return QString::fromLatin1(buf + i, int(sizeof buf) - i);
}

// Value with trailing zeros of the mantissa removed (same value, smallest scale).
Decimal normalized(const Decimal& d) {
    // Zero divides by ten at every step, so it always ends at scale 0.
    M m = d.mantissa();
    int s = d.scale();
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal::fromMantissa(m, s);
}

// Expects bare digits, as a sign would be counted as one of them. A point goes in wherever a
// multiple of three digits remains: "1234567" gets one before index 1 (six left) and one before
// index 4 (three left), giving "1.234.567".
QString groupThousands(const QString& whole) {
    QString out;
    const int n = whole.size();
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += whole[i];
    }
    return out;
}

}  // namespace

// Holds the rule that the scale stays within 0 to kMaxScale. Since kMaxScale is below kMaxDigits,
// pow10() of a scale, or of the difference of two, never throws.
Decimal Decimal::fromMantissa(Mantissa mantissa, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("decimal: scale out of range");
    Decimal d;
    d.m_ = mantissa;
    d.scale_ = scale;
    return d;
}

namespace {

// The two overloads let the one parser below read both UTF-16 and Latin-1 views, whose elements
// have different types.
char16_t unit(QChar c) {
    return c.unicode();
}
char16_t unit(QLatin1Char c) {
    return c.unicode();
}

// The server's number text, in whichever form the caller holds it.
template <class View>
std::optional<Decimal> parseNumber(View text) {
    text = text.trimmed();
    const int n = int(text.size());
    int i = 0;
    bool negative = false;
    if (i < n && (unit(text[i]) == u'-' || unit(text[i]) == u'+')) negative = unit(text[i++]) == u'-';
    M m = 0;
    int scale = 0;
    int digitCount = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = unit(text[i]);
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        // The mantissa is gathered without its sign, which is applied at the end. Digits beyond
        // its range refuse the whole text rather than being dropped.
        if (__builtin_mul_overflow(m, M(10), &m) || __builtin_add_overflow(m, M(c - u'0'), &m))
            return std::nullopt;
        ++digitCount;
        if (point) ++scale;
    }
    if (digitCount == 0) return std::nullopt;
    int exponent = 0;
    if (i < n && (unit(text[i]) == u'e' || unit(text[i]) == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (unit(text[i]) == u'-' || unit(text[i]) == u'+')) expNegative = unit(text[i++]) == u'-';
        int expDigits = 0;
        for (; i < n && unit(text[i]) >= u'0' && unit(text[i]) <= u'9'; ++i, ++expDigits) {
            exponent = exponent * 10 + (unit(text[i]) - u'0');
            // Checked after each digit, so a long run of exponent digits cannot overflow the int.
            if (exponent > 1000) return std::nullopt;
        }
        if (expDigits == 0) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    // The exponent only moves the point: "1.5E-05" is read as 15 with scale 1, and 1 + 5 gives
    // scale 6, or 0.000015. "12e3" gives scale -3, so the mantissa is multiplied up to 12000 at
    // scale 0.
    scale -= exponent;
    try {
        if (scale < 0) {
            m = mul(m, pow10(-scale));
            scale = 0;
        }
        // Places beyond the limit are given up only while they are zeros. A text that needs more,
        // such as "1e-31", is refused, not rounded.
        while (scale > Decimal::kMaxScale && m % 10 == 0) {
            m /= 10;
            --scale;
        }
        if (scale > Decimal::kMaxScale) return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return Decimal::fromMantissa(negative ? -m : m, scale);
}

}  // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    return parseNumber(text);
}

std::optional<Decimal> Decimal::parse(QLatin1StringView text) {
    return parseNumber(text);
}

std::optional<Decimal> Decimal::parseBrazilian(QStringView text) {
    text = text.trimmed();
    QString plain;
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) plain += text[i++];
    // Whole part: digits, with points only between groups of three.
    int groupLength = 0;
    bool grouped = false;
    int wholeDigits = 0;
    for (; i < n && text[i] != QLatin1Char(','); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            // A point needs one to three digits before it if it is the first, and exactly three
            // after that. So "1234.567" and "1.23.456" are refused here, and "1.5" by the same
            // test after the loop, instead of being read as 15.
            if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        plain += c;
        ++groupLength;
        ++wholeDigits;
    }
    if (grouped && groupLength != 3) return std::nullopt;
    if (i < n) {  // the comma
        ++i;
        // A comma must be followed by a digit, but need not follow one: "12," is refused, while
        // ",5" is passed on as ".5" and read as 0.5.
        if (i == n) return std::nullopt;
        plain += QLatin1Char('.');
        for (; i < n; ++i) {
            if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
            plain += text[i];
        }
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    return parse(plain);
}

std::optional<Decimal> Decimal::fromField(const std::optional<QString>& field) {
    if (!field) return std::nullopt;
    std::optional<Decimal> d = parse(*field);
    // An empty string is not Null: it holds no digits, so it throws too.
    if (!d) throw std::invalid_argument("decimal: not a number: " + field->toStdString());
    return d;
}

Decimal Decimal::fromFieldOrZero(const std::optional<QString>& field) {
    return fromField(field).value_or(Decimal());
}

Decimal Decimal::rounded(int scale, Rounding mode) const {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("decimal: scale out of range");
    // Adding places multiplies the mantissa, so even a widening can throw when the value is large.
    if (scale >= scale_) return fromMantissa(mul(m_, pow10(scale - scale_)), scale);
    return fromMantissa(divRound(m_, pow10(scale_ - scale), mode), scale);
}

Decimal Decimal::divided(const Decimal& divisor, int scale, Rounding mode) const {
    if (divisor.m_ == 0) throw std::domain_error("decimal: division by zero");
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("decimal: scale out of range");
    // (a / 10^sa) / (b / 10^sb) at scale S  =  a * 10^(S + sb - sa) / b
    const int e = scale + divisor.scale_ - scale_;
    M num = m_;
    M den = divisor.m_;
    if (e >= 0)
        num = mul(num, pow10(e));
    else
        den = mul(den, pow10(-e));
    return fromMantissa(divRound(num, den, mode), scale);
}

qint64 Decimal::toInt64() const {
    const M whole = m_ / pow10(scale_);
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        throw std::overflow_error("decimal: whole part beyond 64 bits");
    return qint64(whole);
}

int Decimal::toChars(char* out) const {
    // Written from the last digit back: the books and the staging write millions of amounts, and
    // a mantissa that fits 64 bits is divided by the processor's own instruction.
    static_assert(kMaxChars >= kMaxDigits + 1 + kMaxScale + 2, "room for the digits, point and sign");
    char buf[kMaxChars];
    int i = kMaxChars;
    int written = 0;
    const auto put = [&](unsigned digit) {
        // The point is written just before the first whole digit, once all the places are out. For
        // -0.05 (mantissa -5, scale 2) the digits come as 5, 0, point, 0, and then the sign.
        if (scale_ > 0 && written == scale_) buf[--i] = '.';
        buf[--i] = char('0' + digit);
        ++written;
    };
    U v = magnitude(m_);
    while (v > std::numeric_limits<quint64>::max()) {
        put(unsigned(v % 10));
        v /= 10;
    }
    // At least one whole digit, and every decimal place.
    for (quint64 w = quint64(v); w != 0 || written <= scale_; w /= 10) put(unsigned(w % 10));
    if (m_ < 0) buf[--i] = '-';
    std::copy(buf + i, buf + kMaxChars, out);
    // No terminating zero is written; the count is the only mark of the end.
    return kMaxChars - i;
}

QString Decimal::toString() const {
    char buf[kMaxChars];
    return QString::fromLatin1(buf, toChars(buf));
}

QString Decimal::toString(int places) const {
    return rounded(places, Rounding::HalfAwayFromZero).toString();
}

QString Decimal::toBrazilian(int places, bool grouping) const {
    // Two places with grouping make the mask "#,##0.00", and no places leave out the point.
    return format(QString(grouping ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                  (places > 0 ? QLatin1Char('.') + QString(places, QLatin1Char('0')) : QString()));
}

QString Decimal::format(QStringView mask) const {
    const int point = int(mask.indexOf(QLatin1Char('.')));
    const QStringView wholeMask = point < 0 ? mask : mask.left(point);
    const QStringView fractionMask = point < 0 ? QStringView() : mask.mid(point + 1);
    // Both kinds of place count for rounding, but "#" ones lose their trailing zeros below: 1.5
    // under "0.0#" is rounded to 1.50 and written "1,5".
    const int places = int(fractionMask.count(QLatin1Char('0')) + fractionMask.count(QLatin1Char('#')));
    const int fixedPlaces = int(fractionMask.count(QLatin1Char('0')));
    const int minWhole = int(wholeMask.count(QLatin1Char('0')));
    const bool grouping = wholeMask.contains(QLatin1Char(','));

    Decimal r = rounded(places, Rounding::HalfAwayFromZero);
    QString d = digits(magnitude(r.m_));
    // Pads so that at least one digit is left for the whole part: 0.05 at two places has the
    // digits "5", which become "005" and split into "0" and "05".
    if (d.size() <= places) d = QString(places + 1 - d.size(), QLatin1Char('0')) + d;
    QString whole = d.left(d.size() - places);
    QString fraction = d.right(places);
    while (fraction.size() > fixedPlaces && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    // "#" places drop a whole 0 ("#.00" writes 0,5 as ",50"); "0" places keep at least that many.
    while (whole.size() > minWhole && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    // Done before grouping, so that the added zeros are grouped with the rest.
    if (whole.size() < minWhole) whole = QString(minWhole - whole.size(), QLatin1Char('0')) + whole;
    if (grouping) whole = groupThousands(whole);
    // The sign is taken from the rounded value, so -0.004 at two places shows "0,00" with no
    // minus.
    QString out = r.m_ < 0 ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty()) out += QLatin1Char(',') + fraction;
    return out;
}

QString Decimal::toBrazilianPlain() const {
    const Decimal n = normalized(*this);
    // The mask has exactly the places left after normalizing, so format() rounds nothing away:
    // 100.40 becomes 100.4, gets the mask "0.0" and is written "100,4".
    return n.format(n.scale_ > 0 ? QStringLiteral("0.") + QString(n.scale_, QLatin1Char('0'))
                                 : QStringLiteral("0"));
}

Decimal Decimal::operator-() const {
    // Goes through mul() because the lowest mantissa has no negation that fits; it throws instead.
    return fromMantissa(mul(m_, M(-1)), scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.scale_, b.scale_);
    // 1.5 + 0.25 is 150 + 25 at scale 2. The scaling can overflow as well as the sum, and both
    // throw.
    return Decimal::fromMantissa(add(mul(a.m_, pow10(s - a.scale_)), mul(b.m_, pow10(s - b.scale_))), s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    M r;
    // The usual path keeps every place of both operands, trailing zeros included: 1.50 * 2.0 is
    // 3.000.
    if (a.scale_ + b.scale_ <= Decimal::kMaxScale && !__builtin_mul_overflow(a.m_, b.m_, &r))
        return Decimal::fromMantissa(r, a.scale_ + b.scale_);
    // Trailing zeros of the operands cost range but carry no value.
    const Decimal na = normalized(a);
    const Decimal nb = normalized(b);
    // Starts at scale 0 because the true scale may still be above what fromMantissa() accepts; it
    // is set once the product's own zeros are gone. 1024 and 9765625, each at scale 20, multiply
    // to 10^10 at scale 40, which comes down to 1 at scale 30.
    Decimal p = Decimal::fromMantissa(mul(na.m_, nb.m_), 0);
    int s = na.scale_ + nb.scale_;
    while (s > Decimal::kMaxScale && p.m_ % 10 == 0) {
        p.m_ /= 10;
        --s;
    }
    if (s > Decimal::kMaxScale) throw std::overflow_error("decimal: product needs too many places");
    p.scale_ = s;
    return p;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Settling differing signs first means that an overflow below can be decided from the sign
    // alone, without a throw.
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    const Decimal& lo = a.scale_ <= b.scale_ ? a : b;  // fewer places: scaled up to meet the other
    const Decimal& hi = a.scale_ <= b.scale_ ? b : a;
    M scaled;
    const bool overflow = __builtin_mul_overflow(lo.m_, pow10(hi.scale_ - lo.scale_), &scaled);
    std::strong_ordering loVsHi = std::strong_ordering::equal;
    if (overflow)
        loVsHi = lo.sign() > 0 ? std::strong_ordering::greater
                               : std::strong_ordering::less;  // beyond any mantissa
    else
        loVsHi = scaled <=> hi.m_;
    if (&lo == &a) return loVsHi;
    // The comparison was made from b's side, so it is turned round: for 1.5 against 2, lo is b, 20
    // against 15 says greater, and the answer is less.
    return 0 <=> loVsHi;
}

}  // namespace vel
