#include "common/display_cells.h"

#include <QDate>
#include <algorithm>
#include <string_view>

namespace vel::cells {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int number(QByteArrayView text, qsizetype from, qsizetype count) {
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
    return n;
}

}  // namespace

bool appendDisplayDate(std::string& out, QByteArrayView d) {
    if (d.size() < 10 || d[4] != '-' || d[7] != '-') return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(d[i])) return false;
    if (!QDate::isValid(number(d, 0, 4), number(d, 5, 2), number(d, 8, 2))) return false;
    const char shown[10] = {d[8], d[9], '/', d[5], d[6], '/', d[0], d[1], d[2], d[3]};
    out.append(shown, sizeof shown);
    return true;
}

bool appendZeroPadded(std::string& out, QByteArrayView n, int width) {
    // Leading zeros are no form the server sends for a number, and the long way drops them.
    if (n.isEmpty() || (n.size() > 1 && n[0] == '0') || n.size() > 18) return false;
    for (char c : n)
        if (!isDigit(c)) return false;
    if (n.size() < width) out.append(std::size_t(width - n.size()), '0');
    out.append(n.data(), std::size_t(n.size()));
    return true;
}

bool appendAmount(std::string& out, QByteArrayView text) {
    const bool negative = !text.isEmpty() && text[0] == '-';
    const QByteArrayView v = negative ? text.sliced(1) : text;
    const qsizetype point = v.indexOf('.');
    const QByteArrayView whole = point < 0 ? v : v.first(point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : v.sliced(point + 1);
    if (whole.isEmpty() || whole.size() > 30 || (point >= 0 && fraction.isEmpty())) return false;
    for (char c : whole)
        if (!isDigit(c)) return false;
    for (char c : fraction)
        if (!isDigit(c)) return false;

    // The digits of the value in hundredths, rounded half away from zero on the magnitude.
    std::string digits(whole.data(), std::size_t(whole.size()));
    for (qsizetype i = 0; i < 2; ++i) digits += i < fraction.size() ? fraction[i] : '0';
    if (fraction.size() > 2 && fraction[2] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 3);
    const std::string_view wholeDigits(digits.data() + first, digits.size() - 2 - first);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out += '-';
    for (std::size_t i = 0; i < wholeDigits.size(); ++i) {
        if (i > 0 && (wholeDigits.size() - i) % 3 == 0) out += '.';
        out += wholeDigits[i];
    }
    out += ',';
    out.append(digits, digits.size() - 2, 2);
    return true;
}

}  // namespace vel::cells
