#include "sped/generator/data/efd_line_writer.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "common/decimal.h"
#include "sped/generator/data/document_situation.h"

namespace vel::sped {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 0x7F) return false;
    return true;
}

QString withoutPunctuation(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('/') &&
            c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char(' ') &&
            c != QLatin1Char('(') && c != QLatin1Char(')'))
            out += c;
    return out;
}

QString asDate(const QString& text) {
    const QString t = text.trimmed();
    QDate d;
    if (t.size() == 8 && allDigits(t)) return t;  // already ddmmyyyy
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-'))
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    else if (t.size() >= 10 && t.at(2) == QLatin1Char('/'))
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : text;
}

QString asNumber(const EfdField& field, const QString& text) {
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d) return text;
    QString s = d->rounded(field.decimals, Rounding::HalfAwayFromZero).toString();
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString asWholeNumber(const QString& text) {
    if (text.contains(QLatin1Char('.'))) {
        // A whole number kept in a decimal column ("12.0000").
        if (const std::optional<Decimal> d = Decimal::parse(text)) {
            if (d->rounded(0, Rounding::Truncate) == *d) return d->toString(0);
        }
    }
    const QString stripped = withoutPunctuation(text);
    return allDigits(stripped) ? stripped : text;
}

// The values as the staging gives them, formatted from their bytes: plain dates, numbers in the
// server's form, codes and texts. A value in any other form goes through formatEfdValue(), which
// decides every case; this only spares the common ones a string per value.

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool digitsOnly(QByteArrayView v) {
    if (v.isEmpty()) return false;
    for (char c : v)
        if (!isDigit(c)) return false;
    return true;
}

// Neither leads nor ends with a blank or a character beyond ASCII: trimming leaves it as it is.
bool untrimmable(QByteArrayView v) {
    const auto first = static_cast<unsigned char>(v.front());
    const auto last = static_cast<unsigned char>(v.back());
    return first > 0x20 && first < 0x7F && last > 0x20 && last < 0x7F;
}

// A number as the server writes one: a sign, digits, a point and digits, nothing else, of at most
// 18 digits (a longer one takes the exact path). Its digits are worked on as they stand.
struct PlainNumber {
    bool negative = false;
    QByteArrayView whole;     // without its leading zeros
    QByteArrayView fraction;  // the digits after the point
};

constexpr int kPlainDigits = 18;

std::optional<PlainNumber> plainNumber(QByteArrayView v) {
    PlainNumber n;
    qsizetype i = 0;
    if (v.size() > 0 && (v[0] == '-' || v[0] == '+')) n.negative = v[i++] == '-';
    const qsizetype wholeAt = i;
    while (i < v.size() && isDigit(v[i])) ++i;
    n.whole = v.sliced(wholeAt, i - wholeAt);
    if (i < v.size()) {
        if (v[i] != '.') return std::nullopt;
        const qsizetype fractionAt = ++i;
        while (i < v.size() && isDigit(v[i])) ++i;
        if (i < v.size()) return std::nullopt;
        n.fraction = v.sliced(fractionAt);
    }
    const qsizetype digits = n.whole.size() + n.fraction.size();
    if (digits == 0 || digits > kPlainDigits) return std::nullopt;
    while (!n.whole.isEmpty() && n.whole.front() == '0') n.whole = n.whole.sliced(1);
    return n;
}

// The number rounded half away from zero to `places`, in the server's form with `point` for the
// decimal point: "-3,46", "7,00", "12".
qsizetype writeNumber(char* out, const PlainNumber& n, int places, char point) {
    // The digits kept, a whole "0" first when the number has none, so that a carry has a place.
    char digits[kPlainDigits + 24];
    qsizetype count = 0;
    if (n.whole.isEmpty()) digits[count++] = '0';
    for (char c : n.whole) digits[count++] = c;
    const qsizetype wholeDigits = count;
    for (qsizetype i = 0; i < places; ++i) digits[count++] = i < n.fraction.size() ? n.fraction[i] : '0';
    // Half away from zero: the first digit dropped decides.
    bool carry = false;
    if (places < n.fraction.size() && n.fraction[places] >= '5') {
        qsizetype i = count - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            carry = true;  // 99.995 is 100.00: one more whole digit
    }
    bool zero = !carry;
    for (qsizetype d = 0; d < count && zero; ++d) zero = digits[d] == '0';
    qsizetype size = 0;
    if (n.negative && !zero) out[size++] = '-';
    if (carry) out[size++] = '1';
    for (qsizetype d = 0; d < count; ++d) {
        if (d == wholeDigits) out[size++] = point;
        out[size++] = digits[d];
    }
    return size;
}

// A sign, a point and kPlainDigits digits at most: a plain number is never longer.
constexpr qsizetype kPlainSize = kPlainDigits + 2;

// The digits of a plain number (after its sign, at `p` up to `end`) written at `first` as the
// rounding to `places` starts from: the whole digits without their leading zeros ("0" for none),
// a comma and `places` digits of the fraction, zeros where it has fewer. Gives the end of what
// it wrote and the first digit dropped (`dropped`), or nullptr when the number is not plain.
char* copyDigits(char* first, const char* p, const char* end, int places, char& dropped) {
    const char* const wholeAt = p;
    while (p < end && *p == '0') ++p;
    char* q = first;
    while (p < end && isDigit(*p)) *q++ = *p++;
    qsizetype digits = p - wholeAt;
    if (q == first) *q++ = '0';
    if (places > 0) *q++ = ',';
    char* const fractionOut = q;
    dropped = '0';
    if (p < end) {
        if (*p++ != '.') return nullptr;
        const char* const fractionAt = p;
        const char* const kept = p + std::min<qsizetype>(places, end - p);
        while (p < kept && isDigit(*p)) *q++ = *p++;
        if (p < kept) return nullptr;
        if (p < end) dropped = *p;
        while (p < end && isDigit(*p)) ++p;
        if (p < end) return nullptr;
        digits += p - fractionAt;
    }
    if (digits == 0 || digits > kPlainDigits) return nullptr;
    while (q - fractionOut < places) *q++ = '0';
    return q;
}

// The same for the common case, without a loop or a branch per character: a number of at most
// kWordBytes characters after its sign, rounded to fewer than 8 places, read 8 bytes at a time
// from `p`, where 2 * kWordBytes bytes can be read (those after the number are read and left as
// they are). `first` has room for kWordBytes + 9 bytes.
constexpr qsizetype kWordBytes = 16;
constexpr std::uint64_t kZeroChars = 0x3030303030303030u;  // "00000000"

// Bit 7 of each byte that is no digit.
std::uint64_t nonDigits(std::uint64_t w) {
    const std::uint64_t t = w ^ kZeroChars;  // a digit's byte is its value: below 10
    return (((t & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | t) & 0x8080808080808080u;
}

// The low `bytes` bytes of a word (0 to 8).
std::uint64_t lowBytes(std::uint64_t w, qsizetype bytes) {
    return bytes >= 8 ? w : w & ((std::uint64_t(1) << (8 * bytes)) - 1);
}

char* copyDigitWords(char* first, const char* p, qsizetype n, int places, char& dropped) {
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, p, 8);
    std::memcpy(&high, p + 8, 8);
    // The bytes after the number read as digits.
    low = lowBytes(low, n) | (kZeroChars & ~lowBytes(~std::uint64_t(0), n));
    high = n > 8 ? lowBytes(high, n - 8) | (kZeroChars & ~lowBytes(~std::uint64_t(0), n - 8)) : kZeroChars;
    std::uint64_t otherLow = nonDigits(low), otherHigh = nonDigits(high);
    qsizetype point = n;
    if (otherLow | otherHigh) {
        point = otherLow ? std::countr_zero(otherLow) >> 3 : 8 + (std::countr_zero(otherHigh) >> 3);
        if (p[point] != '.') return nullptr;
        if (otherLow)
            otherLow &= otherLow - 1;
        else
            otherHigh &= otherHigh - 1;
        if (otherLow | otherHigh) return nullptr;
    }
    const qsizetype fraction = point < n ? n - point - 1 : 0;
    if (point + fraction == 0) return nullptr;
    char* q = first;
    if (point == 0) {
        *q++ = '0';
    } else {
        // Leading zeros skipped, the last whole digit kept: a whole part of zeros is "0".
        const std::uint64_t significantLow = low ^ kZeroChars;
        const qsizetype zeros =
            significantLow ? std::countr_zero(significantLow) >> 3
                           : 8 + (std::countr_zero((high ^ kZeroChars) | std::uint64_t(1) << 63) >> 3);
        const qsizetype from = std::min(zeros, point - 1);
        std::memcpy(q, p + from, kWordBytes);
        q += point - from;
    }
    // The fraction's digits, zeros after its last.
    std::uint64_t f = 0;
    std::memcpy(&f, p + point + 1, 8);
    f = lowBytes(f, fraction) | (kZeroChars & ~lowBytes(~std::uint64_t(0), fraction));
    if (places > 0) {
        *q++ = ',';
        std::memcpy(q, &f, 8);
        q += places;
    }
    dropped = char(f >> (8 * places));
    return q;
}

// The same read, checked and rounded, written straight into `out`: a number with decimals, as
// the staging gives most of them. Bytes from `v` up to `readable` may be read. -1 when `v` is not
// a plain number (what was written then is left to be overwritten).
qsizetype writeRounded(char* out, QByteArrayView v, int places, const char* readable) {
    if (v.size() > kPlainSize) return -1;
    const char* p = v.data();
    const char* const end = p + v.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';

    // Written after the sign; a number that rounds to zero loses it at the end.
    if (negative) out[0] = '-';
    char* const first = out + (negative ? 1 : 0);
    char dropped = '0';
    const qsizetype n = end - p;
    char* q = n > 0 && n <= kWordBytes && places < 8 && readable - p >= 2 * kWordBytes
                  ? copyDigitWords(first, p, n, places, dropped)
                  : copyDigits(first, p, end, places, dropped);
    if (!q) return -1;
    char* const last = q;
    // Half away from zero.
    if (dropped >= '5') {
        char* d = last - 1;
        for (; d >= first; --d) {
            if (*d == ',') continue;
            if (*d != '9') break;
            *d = '0';
        }
        if (d >= first) {
            ++*d;
        } else {  // 99.995 is 100.00: one more whole digit
            std::memmove(first + 1, first, std::size_t(last - first));
            *first = '1';
            ++q;
        }
    }
    if (negative) {
        bool zero = true;
        for (const char* d = first; d < q && zero; ++d) zero = *d == '0' || *d == ',';
        if (zero) {
            std::memmove(out, first, std::size_t(q - first));
            return q - first;
        }
    }
    return q - out;
}

// A whole number of a decimal column ("12.0000"), or nothing when it has a fraction.
std::optional<PlainNumber> wholeOf(const PlainNumber& n) {
    for (char c : n.fraction)
        if (c != '0') return std::nullopt;
    return PlainNumber{n.negative, n.whole, QByteArrayView()};
}

constexpr qsizetype kFormatted = 64;  // room for any value formatted here

// Two digits as a number.
int twoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

qsizetype writeDate(char* out, QByteArrayView v) {
    if (!untrimmable(v)) return -1;
    if (v.size() == 8 && digitsOnly(v)) {
        std::copy(v.begin(), v.end(), out);
        return 8;
    }
    if (v.size() < 10) return -1;
    const char* p = v.data();
    if (p[4] == '-' && p[7] == '-' && digitsOnly(v.first(4)) && digitsOnly(v.sliced(5, 2)) &&
        digitsOnly(v.sliced(8, 2))) {
        if (!QDate::isValid(twoDigits(p) * 100 + twoDigits(p + 2), twoDigits(p + 5), twoDigits(p + 8)))
            return -1;
        std::copy(p + 8, p + 10, out);
        std::copy(p + 5, p + 7, out + 2);
        std::copy(p, p + 4, out + 4);
        return 8;
    }
    if (p[2] == '/' && p[5] == '/' && digitsOnly(v.first(2)) && digitsOnly(v.sliced(3, 2)) &&
        digitsOnly(v.sliced(6, 4))) {
        if (!QDate::isValid(twoDigits(p + 6) * 100 + twoDigits(p + 8), twoDigits(p + 3), twoDigits(p)))
            return -1;
        std::copy(p, p + 2, out);
        std::copy(p + 3, p + 5, out + 2);
        std::copy(p + 6, p + 10, out + 4);
        return 8;
    }
    return -1;
}

// A whole number without its punctuation ("01001-000" is 01001000), when only digits remain.
qsizetype writeDigits(char* out, QByteArrayView v) {
    qsizetype size = 0;
    for (char c : v)
        if (c != '.' && c != ',' && c != '/' && c != '-' && c != ':' && c != ' ' && c != '(' && c != ')') {
            if (!isDigit(c)) return -2;  // written as it stands
            out[size++] = c;
        }
    return size == 0 ? -2 : size;
}

// The same for a value with a point: a whole number kept in a decimal column ("12.0000") first.
qsizetype writeWholeWithPoint(char* out, QByteArrayView v) {
    const std::optional<PlainNumber> n = plainNumber(v);
    if (!n) return -1;
    if (const std::optional<PlainNumber> whole = wholeOf(*n)) return writeNumber(out, *whole, 0, '.');
    return writeDigits(out, v);
}

qsizetype writeWhole(char* out, QByteArrayView v) {
    if (v.size() >= kFormatted) return -1;
    // Most are digits alone, copied as they are checked.
    qsizetype size = 0;
    for (const char* c = v.begin(); c != v.end(); ++c) {
        if (isDigit(*c)) {
            out[size++] = *c;
        } else if (*c == '.' || std::find(c, v.end(), '.') != v.end()) {
            return writeWholeWithPoint(out, v);
        } else {
            return writeDigits(out, v);
        }
    }
    return size;
}

// Zeros before the `size` digits at `out` up to `width`; what is not all digits stays.
qsizetype padded(char* out, qsizetype size, int width) {
    if (size >= width || !digitsOnly(QByteArrayView(out, size))) return size;
    std::copy_backward(out, out + size, out + width);
    std::fill(out, out + (width - size), '0');
    return width;
}

// The published form of `v` (neither Null nor empty) written into `out`: its size; -1 when the
// value is in none of the plain forms, and formatEfdValue() decides; -2 when it is written as it
// stands.
inline qsizetype formatAs(const EfdFieldForm& form, QByteArrayView v, char* out, const char* readable) {
    // Tested by likelihood rather than switched on: a table jump per value mispredicts more often.
    if (form.form == EfdForm::Rounded) return writeRounded(out, v, form.places, readable);
    if (form.form == EfdForm::Text) return -2;
    if (form.form == EfdForm::Whole) {
        const qsizetype size = writeWhole(out, v);
        return size >= 0 && form.width > 0 ? padded(out, size, form.width) : size;
    }
    if (form.form == EfdForm::Code) {
        if (v.size() >= form.width || !digitsOnly(v)) return -2;
        std::copy(v.begin(), v.end(), out);
        return padded(out, v.size(), form.width);
    }
    if (form.form == EfdForm::Date) return writeDate(out, v);
    return -1;
}

// A value's bytes, Null given as empty: both are written as an empty field.
void writeBytes(TextFileWriter& file, const EfdField& field, QByteArrayView v) {
    if (v.isEmpty()) {
        file.addField(QByteArrayView());
        return;
    }
    // Formatted where the file's bytes go: a plain form is ASCII without separators.
    const qsizetype size = formatAs(efdFieldForm(field), v, file.fieldRoom(kFormatted), v.data() + v.size());
    if (size >= 0)
        file.fieldWritten(size);
    else if (size == -2)
        file.addField(v);
    else
        file.addField(formatEfdValue(field, QString::fromUtf8(v)));
}

// The situation code of a document's row as a number (0 when it has none).
int situationOf(const std::optional<QByteArrayView>& v) {
    if (!v) return 0;
    if (!v->isEmpty() && v->size() < 9 && digitsOnly(*v)) {
        int code = 0;
        for (char c : *v) code = code * 10 + (c - '0');
        return code;
    }
    return QString::fromUtf8(*v).trimmed().toInt();
}

// Values given as strings, as a row of bytes: in the order of all the record's fields or of the
// program's own list, whose missing fields are Null.
class ValuesRow {
  public:
    ValuesRow(const EfdRecord& record, const EfdValues& values) {
        const std::vector<int>& own = record.printed(0);
        const bool all = values.size() == record.fields.size();
        if (!all && values.size() != own.size())
            throw std::logic_error(QStringLiteral("record %1 takes %2 fields, not %3")
                                       .arg(record.code)
                                       .arg(record.fields.size())
                                       .arg(values.size())
                                       .toStdString());
        for (const EfdValue& v : values) {
            if (!v) {
                cells_.appendNull();
                continue;
            }
            const QByteArray utf8 = v->toUtf8();
            cells_.append(utf8.constData(), std::size_t(utf8.size()));
        }
        columns_.assign(record.fields.size(), -1);
        for (std::size_t i = 0; i < values.size(); ++i) columns_[all ? i : std::size_t(own[i])] = int(i);
    }
    EfdRow row() const { return {&cells_, 0, columns_.data()}; }

  private:
    db::CellBlock cells_;
    std::vector<int> columns_;
};

}  // namespace

QString formatEfdValue(const EfdField& field, const EfdValue& value) {
    if (!value || value->isEmpty()) return QString();
    QString out;
    switch (field.type) {
        case FieldType::Date:
            return asDate(*value);
        case FieldType::Number:
            out = field.decimals >= 0 ? asNumber(field, *value) : asWholeNumber(*value);
            break;
        case FieldType::Text:
            out = *value;
            break;
    }
    if (field.fixed && field.decimals < 0 && out.size() < field.size && allDigits(out))
        out = QString(field.size - out.size(), QLatin1Char('0')) + out;
    return out;
}

EfdFieldForm efdFieldForm(const EfdField& field) {
    // Fields of kFormatted bytes or more and numbers of more decimals than a plain number holds are
    // left to formatEfdValue() whole.
    if (field.fixed && field.size >= kFormatted) return {};
    switch (field.type) {
        case FieldType::Date:
            return {EfdForm::Date};
        case FieldType::Number:
            if (field.decimals > kPlainDigits) return {};
            if (field.decimals >= 0) return {EfdForm::Rounded, field.decimals};
            return {EfdForm::Whole, 0, field.fixed ? field.size : 0};
        case FieldType::Text:
            if (!field.fixed || field.decimals >= 0) return {EfdForm::Text};
            return {EfdForm::Code, 0, field.size};
    }
    return {};
}

void writeEfdValue(TextFileWriter& file, const EfdField& field, std::optional<QByteArrayView> v) {
    writeBytes(file, field, v ? *v : QByteArrayView());
}

EfdLineWriter::EfdLineWriter(TextFileWriter& out, const EfdRecordTable& table) : out_(out), table_(table) {}

EfdLineWriter::EfdLineWriter(TextFileWriter& out, const QString& codVer, const EfdRecordTable& table)
    : out_(out), table_(table), codVer_(codVer), version_(vel::sped::layoutVersion(codVer)) {}

EfdLineWriter::RecordBytes& EfdLineWriter::bytesOf(const EfdRecord& record) {
    // The writer's own table's records by their place in it; another record (a test's) by address.
    const std::vector<EfdRecord>& all = table_.records();
    const std::uintptr_t at =
        reinterpret_cast<std::uintptr_t>(&record) - reinterpret_cast<std::uintptr_t>(all.data());
    RecordBytes* bytes = nullptr;
    if (at < all.size() * sizeof(EfdRecord)) {
        if (ownRecords_.empty()) ownRecords_.resize(all.size());
        bytes = &ownRecords_[at / sizeof(EfdRecord)];
    } else {
        bytes = &otherRecords_[&record];
    }
    if (bytes->code.isEmpty()) {
        bytes->code = record.code.toUtf8();
        for (const EfdField& f : record.fields) {
            bytes->neutrals.push_back(f.neutral.toUtf8());
            bytes->neutralBytes += bytes->neutrals.back().size();
        }
        for (int i : record.printed(version_)) {
            const auto at = static_cast<std::size_t>(i);
            bytes->printed.push_back({i, efdFieldForm(record.fields[at]), bytes->neutrals[at]});
        }
    }
    return *bytes;
}

void EfdLineWriter::write(const EfdRecord& record, const RecordBytes& bytes, const EfdRow& row, bool opened) {
    // A cancelled, denied or unused document (COD_SIT 02 to 05) keeps its key fields only: it
    // gets no neutral values.
    bool neutrals = true;
    if (record.situationField >= 0) {
        const int code = situationOf(row.value(record.situationField));
        neutrals = !keepsIdentityOnly(code);
    }
    // The line is written at once into room for its longest form: each field formatted or
    // encoded (never longer than its bytes), or its neutral value, and a separator.
    const db::CellBlock& cells = *row.cells;
    const std::size_t rowBegin = cells.begin(row.first);
    const std::size_t rowBytes = cells.columns > 0
                                     ? cells.begin(row.first + std::size_t(cells.columns)) - rowBegin
                                     : cells.text.size();
    const qsizetype bound = bytes.code.size() + 4 + qsizetype(bytes.printed.size()) * (kFormatted + 1) +
                            qsizetype(rowBytes) + bytes.neutralBytes;
    char* q = out_.lineRoom(bound);
    const char* const limit = q + bound;
    qint64 separators = 0;
    if (opened && !extract_) *q++ = '|';
    std::memcpy(q, bytes.code.constData(), std::size_t(bytes.code.size()));
    q += bytes.code.size();
    *q++ = '|';
    // The row's cells found from their ends alone: a cell starts where the one before it ends,
    // so a row read column after column (as the staged rows are) costs one end per cell.
    const std::uint64_t* const ends = cells.ends.data() + row.first;
    const char* const text = cells.text.data();
    const char* const textEnd = text + cells.text.size();
    int previous = -1;
    std::size_t previousEnd = rowBegin;
    for (const PrintedField& p : bytes.printed) {
        const int c = row.columns[p.field];
        QByteArrayView v;
        if (c >= 0) {
            const std::size_t begin = c == previous + 1 ? previousEnd
                                      : c == 0          ? rowBegin
                                                        : std::size_t(ends[c - 1] >> 1);
            previous = c;
            previousEnd = std::size_t(ends[c] >> 1);
            v = QByteArrayView(text + begin, qsizetype(previousEnd - begin));
        }
        const char* readable = textEnd;
        if (neutrals && v.isEmpty()) {
            v = p.neutral;
            readable = v.data() + v.size();
        }
        if (limit - q < kFormatted + v.size() + 3) {  // a row whose bytes the bound missed
            writeByFields(record, bytes, row, neutrals, opened);
            return;
        }
        if (!v.isEmpty()) {
            const qsizetype size = formatAs(p.form, v, q, readable);
            if (size >= 0) {
                q += size;
            } else if (size == -2 && (q = out_.encodeSimple(v, q, separators))) {
            } else {
                writeByFields(record, bytes, row, neutrals, opened);
                return;
            }
        }
        *q++ = '|';
    }
    *q++ = '\r';
    *q++ = '\n';
    out_.lineWritten(q, separators);
}

void EfdLineWriter::writeByFields(const EfdRecord& record, const RecordBytes& bytes, const EfdRow& row,
                                  bool neutrals, bool opened) {
    out_.beginRecord(opened && !extract_);
    out_.addField(QByteArrayView(bytes.code));
    for (int i : record.printed(version_)) {
        const EfdField& f = record.fields[static_cast<std::size_t>(i)];
        QByteArrayView v = row.bytes(i);
        if (neutrals && v.isEmpty() && !f.neutral.isEmpty()) v = bytes.neutrals[static_cast<std::size_t>(i)];
        writeBytes(out_, f, v);
    }
    out_.endRecord();
}

void EfdLineWriter::write(const EfdRecord& record, const EfdValues& values, bool opened) {
    const ValuesRow row(record, values);
    write(record, bytesOf(record), row.row(), opened);
}

void EfdLineWriter::count(const EfdRecord& record, RecordBytes& bytes, qint64 lines) {
    if (!lastBlockLines_ || lastBlock_ != record.block) {
        lastBlock_ = record.block;
        lastBlockLines_ = &blockLines_[record.block];
    }
    *lastBlockLines_ += lines;
    total_ += lines;
    if (bytes.countAt == std::size_t(-1)) {
        bytes.countAt = recordLines_.size();
        recordLines_.emplace_back(record.code, 0);
    }
    recordLines_[bytes.countAt].second += lines;
}

void EfdLineWriter::put(const EfdRecord& record, const EfdValues& values) {
    write(record, values);
    count(record);
}

void EfdLineWriter::line(const QString& code, const EfdValues& values) {
    line(table_.record(code), values);
}

void EfdLineWriter::line(const EfdRecord& record, const EfdValues& values) {
    const ValuesRow row(record, values);
    line(record, row.row());
}

void EfdLineWriter::line(const EfdRecord& record, const EfdRow& row) {
    const QString& code = record.code;
    if (!record.inLayout(version_))
        throw std::logic_error("record " + code.toStdString() + " is not in the file's layout");
    if (record.level == 0) {
        if (!codVer_.isEmpty() && record.code == QLatin1String("0000")) {
            const int first = record.printed(version_).front();
            const EfdField& f = record.fields[static_cast<std::size_t>(first)];
            const std::optional<QByteArrayView> v = row.value(first);
            EfdValue declared = v ? EfdValue(QString::fromUtf8(*v)) : EfdValue();
            if ((!declared || declared->isEmpty()) && !f.neutral.isEmpty()) declared = f.neutral;
            if (formatEfdValue(f, declared) != codVer_)
                throw std::logic_error("the 0000 line declares a layout other than the file's");
        }
        RecordBytes& bytes = bytesOf(record);
        write(record, bytes, row);
        count(record, bytes);
        return;
    }
    if (!open_ || *open_ != record.block)
        throw std::logic_error("record " + code.toStdString() + " written outside its block");
    if (announced_) {
        if (!*announced_)
            throw std::logic_error("record " + code.toStdString() + " in a block announced empty");
        RecordBytes& bytes = bytesOf(record);
        write(record, bytes, row);
        count(record, bytes);
        ++streamed_;
        return;
    }
    write(record, bytesOf(record), row);
    if (!held_.empty() && held_.back().first == &record)
        ++held_.back().second;
    else
        held_.emplace_back(&record, 1);
}

void EfdLineWriter::looseLine(const EfdRecord& record, const EfdValues& values) {
    write(record, values, false);
    ++total_;
}

void EfdLineWriter::openBlock(QChar block) {
    if (open_) throw std::logic_error("a block is already open");
    open_ = block;
    announced_.reset();
    held_.clear();
    out_.hold();
}

void EfdLineWriter::openBlock(QChar block, bool hasRecords) {
    if (open_) throw std::logic_error("a block is already open");
    open_ = block;
    announced_ = hasRecords;
    streamed_ = 0;
    const EfdRecord& open = table_.record(QString(block) + QStringLiteral("001"));
    put(open, {hasRecords ? QStringLiteral("0") : QStringLiteral("1")});
}

void EfdLineWriter::closeBlock() {
    if (!open_) throw std::logic_error("no block is open");
    const QChar block = *open_;
    const QString opening = QString(block) + QStringLiteral("001");
    const QString closing = QString(block) + QStringLiteral("990");
    open_.reset();
    if (announced_) {
        const bool announced = *announced_;
        announced_.reset();
        if (announced && streamed_ == 0)
            throw std::logic_error("block " + QString(block).toStdString() +
                                   " announced records and wrote none");
    } else {
        const EfdRecord& open = table_.record(opening);
        out_.endHold();
        put(open, {held_.empty() ? QStringLiteral("1") : QStringLiteral("0")});
        out_.writeHeld();
        for (const auto& [record, lines] : held_) count(*record, lines);
        held_.clear();
    }
    const EfdRecord& close = table_.record(closing);
    put(close, {QString::number(blockLines(block) + 1)});
}

void EfdLineWriter::append(EfdLinePart& part) {
    EfdLineWriter& from = part.lines_;
    if (!open_ || !announced_ || from.open_ != open_)
        throw std::logic_error("lines of a part appended outside their block");
    if (!*announced_ && from.total_ > 0)
        throw std::logic_error("lines of a part appended to a block announced empty");
    out_.append(part.text_);
    streamed_ += from.total_;
    takeCounts(from);
}

void EfdLineWriter::appendBlocks(EfdLinePart& part) {
    EfdLineWriter& from = part.lines_;
    if (open_ || from.open_) throw std::logic_error("whole blocks appended inside a block");
    out_.append(part.text_);
    takeCounts(from);
}

void EfdLineWriter::takeCounts(EfdLineWriter& from) {
    for (const auto& [code, lines] : from.recordLines_) count(table_.record(code), lines);
    from.recordLines_.clear();
    from.blockLines_.clear();
    from.lastBlockLines_ = nullptr;
    for (RecordBytes& r : from.ownRecords_) r.countAt = std::size_t(-1);
    for (auto& [record, r] : from.otherRecords_) r.countAt = std::size_t(-1);
    from.total_ = 0;
}

EfdLinePart::EfdLinePart(const EfdLineWriter& like)
    : text_(like.out_.encoding()),
      lines_(like.codVer_.isEmpty() ? EfdLineWriter(text_, like.table_)
                                    : EfdLineWriter(text_, like.codVer_, like.table_)) {
    lines_.extract_ = like.extract_;
}

EfdLinePart::EfdLinePart(const EfdLineWriter& like, QChar block) : EfdLinePart(like) {
    lines_.open_ = block;
    lines_.announced_ = true;
}

void EfdLineWriter::writeBlock9() {
    if (open_) throw std::logic_error("a block is still open");
    const EfdRecord& opening = table_.record(QStringLiteral("9001"));
    const EfdRecord& counts = table_.record(QStringLiteral("9900"));
    const EfdRecord& closing = table_.record(QStringLiteral("9990"));
    const EfdRecord& last = table_.record(QStringLiteral("9999"));
    put(opening, {QStringLiteral("0")});

    // One 9900 per record code of the file: those written so far, then the four of block 9's own
    // lines still to come (9900 itself counting every 9900 line).
    std::vector<std::pair<QString, qint64>> lines = recordLines_;
    const qint64 countLines = static_cast<qint64>(lines.size()) + 3;  // + 9900, 9990, 9999
    lines.emplace_back(counts.code, countLines);
    lines.emplace_back(closing.code, 1);
    lines.emplace_back(last.code, 1);
    for (const auto& [code, n] : lines) put(counts, {code, QString::number(n)});
    // Block 9 holds the file's last line too: 9990 counts it with itself.
    put(closing, {QString::number(blockLines(QLatin1Char('9')) + 2)});
    put(last, {QString::number(total_ + 1)});
}

qint64 EfdLineWriter::blockLines(QChar block) const {
    const auto it = blockLines_.find(block);
    return it == blockLines_.end() ? 0 : it->second;
}

qint64 EfdLineWriter::recordLines(const QString& code) const {
    for (const auto& [c, n] : recordLines_)
        if (c == code) return n;
    return 0;
}

}  // namespace vel::sped
