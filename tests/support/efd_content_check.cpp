/*
 * Splits the bytes of an EFD file into lines, reads their fields by the layout that the header
 * declares, and runs a fixed series of checks that gather their findings as text in one list. The
 * constructor of the checker parses and indexes the lines; run() then calls the checks in order.
 * They share pointers into the vector of lines, so it must not change once indexed, and the step
 * that groups lines under documents has to come before the checks that use those groups. A header
 * that cannot be read ends the work with that one problem, and an empty list means that no check
 * objected.
 */
#include "support/efd_content_check.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/decimal.h"
#include "support/efd_layout.h"

namespace vel::test {

namespace {

// ---------------------------------------------------------------------------------------------
// The file's lines, read by name.

struct Line {
    // Counted from 1 over the non-empty lines, so blank lines in the file do not advance it.
    int number = 0;
    QString reg;
    QStringList values;  // values[0] is REG
    // Stays null when the layout does not know the register; such a line still has its values, but
    // a read by name then gives an empty text.
    const EfdLayoutRegister* layout = nullptr;

    // The position serves for values as well, because both the layout's fields and the split
    // values start with REG at 0. A negative result means no layout or no such field.
    int indexOf(const QString& name) const { return layout ? layout->fieldIndex(name) : -1; }
    // A field by name; a field the line does not carry reads as empty.
    QString operator[](const char* name) const {
        // The upper bound matters too: a line cut short has fewer values than its layout has
        // fields, and the missing ones must read as empty rather than out of range.
        const int i = indexOf(QString::fromLatin1(name));
        return i >= 0 && i < values.size() ? values[i] : QString();
    }
    // Turns the decimal comma into a point before parsing, so "1234,56" is read as 1234.56. Empty
    // and unreadable texts both give zero, so a caller that must tell a missing amount from a zero
    // one has to test the text itself.
    Decimal amount(const char* name) const {
        const QString v = (*this)[name];
        QString text = v;
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return v.isEmpty() ? Decimal() : Decimal::parse(text).value_or(Decimal());
    }
};

// A document (C100 or D100) with the lines written below it.
struct Document {
    // Both members point into the checker's lines and own nothing.
    const Line* head = nullptr;
    std::vector<const Line*> below;
};

// Made for one use: construct it, then call run() once. A second run would append the documents
// and problems again. A copy would hold pointers into the lines of the object it was copied from.
class Checker {
  public:
    // Works in two passes: first it splits the lines, then, once the layout is known, it ties each
    // line to its register. An early return leaves layout_ null, which run() takes as the sign to
    // stop.
    explicit Checker(const QByteArray& file) {
        // Latin-1 gives one character per byte, so decoding cannot fail and positions in a field
        // match the bytes of the file.
        const QString text = QString::fromLatin1(file);
        // Only the pair CR LF ends a line; a file with bare line feeds stays one single line.
        const QStringList raw = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (int i = 0; i < raw.size(); ++i) {
            QString l = raw[i];
            // One bar is removed at either end, and no more, so that REG lands at index 0 and
            // empty last fields survive: "|C100|0||" becomes "C100", "0" and an empty value.
            if (l.startsWith(QLatin1Char('|'))) l.remove(0, 1);
            if (l.endsWith(QLatin1Char('|'))) l.chop(1);
            Line line;
            line.number = i + 1;
            line.values = l.split(QLatin1Char('|'));
            // value() gives an empty text for an index out of range, where the plain index
            // operator would not allow it.
            line.reg = line.values.value(0);
            lines_.push_back(std::move(line));
        }
        if (lines_.empty() || lines_.front().reg != QLatin1String("0000")) {
            problem("COD_VER", 1, "0000", QStringLiteral("the file does not open with 0000"));
            return;
        }
        // The file is read by the layout its own header declares, as its receiver reads it.
        try {
            // COD_VER is taken by position here, since reading by name needs the layout that this
            // very call looks up. The exception caught below covers a code without a layout.
            layout_ = &EfdLayout::forVersion(lines_.front().values.value(1));
        } catch (const std::invalid_argument&) {
            problem("COD_VER", 1, "0000",
                    QStringLiteral("no published layout %1").arg(lines_.front().values.value(1)));
            return;
        }
        // The pointers are taken only now that lines_ is complete; taken in the first loop, they
        // would dangle as soon as the vector grew and moved its elements.
        for (Line& l : lines_) {
            l.layout = layout_->find(l.reg);
            // File order is kept within a register, so front() is its first line in the file.
            byReg_[l.reg].push_back(&l);
        }
    }

    // Problems come out in the order of these calls, not by line. documents() stands before
    // mandatory(), accessKeys() and documentRules(), which read what it builds; called later, it
    // would leave them without documents and without objections.
    QStringList run() {
        // Without a layout no field can be read by name, so only the header's problem is returned.
        if (!layout_) return problems_;
        layoutCode();
        documents();
        mandatory();
        identities();
        accessKeys();
        references();
        units();
        duplicates();
        unnamed();
        documentRules();
        assessment();
        stock();
        inventory();
        if (all("1010").empty()) problem("1010", 0, "1010", QStringLiteral("the file has no 1010"));
        return problems_;
    }

  private:
    void problem(const char* rule, int line, const QString& reg, const QString& text) {
        // The last two texts go in through one call, which replaces both places in a single pass;
        // with separate calls, a "%4" inside a field's value could be taken for a place to fill.
        problems_ << QStringLiteral("%1: line %2 %3: %4").arg(QLatin1String(rule)).arg(line).arg(reg, text);
    }
    void problem(const char* rule, const Line& l, const QString& text) {
        problem(rule, l.number, l.reg, text);
    }

    // Returns a reference in either case: a register that the file lacks gives a shared empty
    // vector, so callers can loop without a test, but must test before using front().
    const std::vector<const Line*>& all(const char* reg) const {
        static const std::vector<const Line*> none;
        const auto it = byReg_.find(QString::fromLatin1(reg));
        return it == byReg_.end() ? none : it->second;
    }

    // Codes 02 to 05 only. The assessment leaves out a wider set, with 01 and 07 as well, so the
    // two are not interchangeable.
    static bool withdrawn(const Line& doc) {
        const QString s = doc["COD_SIT"];
        return s == QLatin1String("02") || s == QLatin1String("03") || s == QLatin1String("04") ||
               s == QLatin1String("05");
    }

    // COD_VER by the period's end date, as the guide's table of layout codes gives it.
    void layoutCode() {
        static const std::map<int, QString> codes = {
            {2015, "009"}, {2016, "010"}, {2017, "011"}, {2018, "012"}, {2019, "013"},
            {2020, "014"}, {2021, "015"}, {2022, "016"}, {2023, "017"}, {2024, "018"},
            {2025, "019"}, {2026, "020"}, {2027, "021"},
        };
        const Line& head = lines_.front();
        // The date is ddmmyyyy, so its last four characters are the year. A text that is no number
        // gives 0, which the table does not hold, and is reported as a period without a layout.
        const int year = head["DT_FIN"].right(4).toInt();
        const auto it = codes.find(year);
        if (it == codes.end())
            problem("COD_VER", head, QStringLiteral("no layout for a period ending in %1").arg(year));
        else if (head["COD_VER"] != it->second)
            problem("COD_VER", head,
                    QStringLiteral("COD_VER %1 for a period ending in %2 (layout %3)")
                        .arg(head["COD_VER"])
                        .arg(year)
                        .arg(it->second));
    }

    // The documents with the lines below them, up to the next record of their own level or above.
    void documents() {
        // Points to the document that still takes lines, or null between documents.
        Document* open = nullptr;
        for (const Line& l : lines_) {
            const bool head = l.reg == QLatin1String("C100") || l.reg == QLatin1String("D100");
            if (head) {
                docs_.push_back({&l, {}});
                // Taken again after every push, because growing docs_ may move the documents and
                // leave an older pointer dangling.
                open = &docs_.back();
                continue;
            }
            // A line belongs to the open document while its block letter and the first digit after
            // it agree: below a C100, C170 and C190 stay inside, while C300 or D100 do not.
            const bool inside = open && l.reg.front() == open->head->reg.front() &&
                                l.reg.mid(1) != QLatin1String("990") &&
                                l.reg.mid(1, 1) == open->head->reg.mid(1, 1);
            if (inside)
                open->below.push_back(&l);
            else
                open = nullptr;
        }
        for (const Document& d : docs_) {
            // The key is the address of the line, so a lookup has to pass the element of lines_
            // itself; a copy of the line would not be found.
            for (const Line* l : d.below) documentOf_[l] = d.head;
        }
    }

    // Takes the direction from the document above the line, or from the line itself when it lies
    // in none. A register without IND_OPER reads as empty there and so counts as an exit.
    bool entry(const Line& l) const {
        const auto it = documentOf_.find(&l);
        const Line& doc = it == documentOf_.end() ? l : *it->second;
        return doc["IND_OPER"] == QLatin1String("0");
    }

    // Works in two parts: the fields that the layout demands of lines in general, then the reverse
    // rule for withdrawn documents, whose fields must be mostly empty.
    void mandatory() {
        for (const Line& l : lines_) {
            if (!l.layout) continue;
            const bool isDoc = l.reg == QLatin1String("C100") || l.reg == QLatin1String("D100");
            if (isDoc && withdrawn(l)) continue;  // the situation rule decides its fields
            const bool in = entry(l);
            // Starts at 1 to pass over REG and stops at the shorter of the two lists, so fields
            // missing at the end of a short line are not reported here.
            for (qsizetype i = 1; i < l.layout->fields.size() && i < l.values.size(); ++i) {
                const EfdLayoutField& f = l.layout->fields[i];
                const QString& flag = in ? f.obligationEntry : f.obligationExit;
                // Only the plain flag "O" makes a field mandatory; a field with any other flag may
                // be empty. The flag depends on the direction, so the same field can be demanded
                // on an entry and not on an exit.
                if (flag != QLatin1String("O") || !l.values[i].isEmpty()) continue;
                // The consumer's NF-e names no participant.
                if (l.reg == QLatin1String("C100") && f.name == QLatin1String("COD_PART") &&
                    l["COD_MOD"] == QLatin1String("65"))
                    continue;
                problem("OBRIGATORIO", l, QStringLiteral("%1 is empty").arg(f.name));
            }
        }
        // A withdrawn document keeps its identity only, and nothing below it.
        static const QSet<QString> allowedC = {"REG",     "IND_OPER", "IND_EMIT", "COD_MOD",
                                               "COD_SIT", "SER",      "NUM_DOC",  "CHV_NFE"};
        static const QSet<QString> allowedD = {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT",
                                               "SER", "SUB",      "NUM_DOC",  "CHV_CTE"};
        for (const Document& d : docs_) {
            const Line& l = *d.head;
            if (!withdrawn(l)) continue;
            const QSet<QString>& allowed = l.reg == QLatin1String("C100") ? allowedC : allowedD;
            // The layout needs no test here: COD_SIT can only have been read through one, so a
            // withdrawn document has it.
            for (qsizetype i = 1; i < l.layout->fields.size() && i < l.values.size(); ++i)
                if (!allowed.contains(l.layout->fields[i].name) && !l.values[i].isEmpty())
                    problem("SITUACAO", l,
                            QStringLiteral("%1 filled for COD_SIT %2")
                                .arg(l.layout->fields[i].name, l["COD_SIT"]));
            // One problem at the first line below is enough; the other lines are not listed.
            if (!d.below.empty())
                problem("SITUACAO", *d.below.front(),
                        QStringLiteral("below a document of COD_SIT %1").arg(l["COD_SIT"]));
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Identities: the receiver computes the check digits of every CNPJ, CPF, state registration and
    // access key, and reads the key's parts against the document that carries it.

    // A character counts as its code less 48: a digit as itself, a letter of an alphanumeric CNPJ
    // (and of the keys that carry one) as the published rule values it.
    static int mod11(const QString& digits, const std::vector<int>& weights) {
        int sum = 0;
        for (qsizetype i = 0; i < digits.size(); ++i) sum += (digits[i].unicode() - 48) * weights[i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    }
    // Testing the size as well lets callers index the text up to that size after a true result.
    static bool onlyDigits(const QString& v, qsizetype size) {
        if (v.size() != size) return false;
        for (const QChar c : v)
            if (!c.isDigit()) return false;
        return true;
    }
    // The first twelve characters digits or capital letters (the alphanumeric CNPJ), the two check
    // digits digits.
    static bool alphanumeric(const QString& v) {
        for (const QChar c : v)
            if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return false;
        return true;
    }
    static bool cnpjValid(const QString& v) {
        // The size is tested first, since the indexes 12 and 13 used below rely on it.
        if (v.size() != 14 || !alphanumeric(v.left(12)) || !onlyDigits(v.mid(12), 2)) return false;
        const std::vector<int> w1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        std::vector<int> w2 = w1;
        // The second digit covers thirteen characters, the first check digit among them, so its
        // weights are the same twelve with a 6 in front. For 112223330001 the first sum is 102,
        // remainder 3, digit 8; with that 8 the second is 120, remainder 10, digit 1.
        w2.insert(w2.begin(), 6);
        return mod11(v.left(12), w1) == v[12].digitValue() && mod11(v.left(13), w2) == v[13].digitValue();
    }
    static bool cpfValid(const QString& v) {
        // Eleven equal digits are refused apart because they can pass the arithmetic: nine ones
        // sum to 54, remainder 10, digit 1, and the second digit comes out as 1 too. onlyDigits()
        // goes first so that front() never meets an empty text.
        if (!onlyDigits(v, 11) || v.count(v.front()) == 11) return false;
        return mod11(v.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2}) == v[9].digitValue() &&
               mod11(v.left(10), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == v[10].digitValue();
    }
    // The state registration by the routine its state publishes (SINTEGRA's table of all states): its
    // size and check digits (the first digits a routine names are asked only where its digit depends
    // on them, in Amapá); nullopt for a code that is no state, which no routine covers.
    static std::optional<bool> ieValid(const QString& uf, const QString& v) {
        // The digits times their weights, from the first digit on.
        auto sum = [](const QString& d, const std::vector<int>& w) {
            // The loop follows the weights, not the digits. A rule can therefore pass the whole
            // number, and the check digits beyond the last weight take no part; the text must have
            // at least as many digits as there are weights.
            int s = 0;
            for (std::size_t i = 0; i < w.size(); ++i) s += d[qsizetype(i)].digitValue() * w[i];
            return s;
        };
        // Eleven less the remainder, 10 and 11 giving 0.
        auto elevenLess = [](int s) { return 11 - s % 11 >= 10 ? 0 : 11 - s % 11; };
        // Does no range check, so the rules test the size before they call it.
        auto at = [&v](qsizetype i) { return v[i].digitValue(); };
        // Eight weights, for numbers of nine digits whose last one is the check digit.
        const std::vector<int> w9 = {9, 8, 7, 6, 5, 4, 3, 2};
        // One check digit at the end, eleven less the remainder of the weighted sum.
        auto single = [&](qsizetype size, const std::vector<int>& w) {
            // The order of the two tests counts: the size has to hold before the digits are
            // indexed.
            return onlyDigits(v, size) && at(size - 1) == elevenLess(sum(v, w));
        };
        // Acre and the Federal District: thirteen digits, the last two each eleven less a remainder.
        auto twoDigitsOfThirteen = [&] {
            // The first list has eleven weights and stops before both check digits; the second has
            // twelve and so takes in the first check digit.
            return onlyDigits(v, 13) && at(11) == elevenLess(sum(v, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
                   at(12) == elevenLess(sum(v, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
        };
        using Rule = std::function<bool()>;
        // Built anew on each call and not static, because the rules hold references to this call's
        // number and to the local helpers above.
        const std::map<QString, Rule> rules = {
            {"AC", twoDigitsOfThirteen},
            {"AL", [&] { return single(9, w9); }},
            {"AP",
             [&] {
                 if (!onlyDigits(v, 9) || !v.startsWith(QLatin1String("03"))) return false;
                 // The range of the first eight digits adds p to the sum; a remainder of 0 gives d.
                 const int n = v.left(8).toInt();
                 // A start of 03017001 reads as 3017001, just past the first bound, so p is 9 and
                 // d is 1. Its weighted sum is 67, with p it is 76, the remainder is 10 and the
                 // check digit 1.
                 const int p = n <= 3017000 ? 5 : n <= 3019022 ? 9 : 0;
                 const int d = n > 3017000 && n <= 3019022 ? 1 : 0;
                 const int r = (p + sum(v, w9)) % 11;
                 return at(8) == (r == 0 ? d : r == 1 ? 0 : 11 - r);
             }},
            {"AM", [&] { return single(9, w9); }},
            {"BA",
             [&] {
                 if (!onlyDigits(v, 8) && !onlyDigits(v, 9)) return false;
                 const int n = int(v.size());
                 // The digit that picks the modulus is the first of eight but the second of nine:
                 // 6, 7 and 9 take modulus 11, the others 10.
                 const int chooser = n == 8 ? at(0) : at(1);
                 const int m = chooser == 6 || chooser == 7 || chooser == 9 ? 11 : 10;
                 auto dv = [m](int s) {
                     // Under modulus 10 only a remainder of 0 needs care, as 10 - 0 is no digit;
                     // under modulus 11 both 0 and 1 do.
                     const int r = s % m;
                     return m == 10 ? (r == 0 ? 0 : 10 - r) : (r <= 1 ? 0 : 11 - r);
                 };
                 // The last digit first, over the digits before the two; then the one before it, over
                 // those and the last.
                 std::vector<int> w;
                 // For eight digits this gives weights 7 to 2 over six digits. With 123456 the sum
                 // is 77, remainder 7 by modulus 10, and the last digit is 3. The second pass,
                 // weights 8 to 2 over 1234563, gives 104 and the digit 6, so 12345663 passes.
                 for (int k = n - 1; k >= 2; --k) w.push_back(k);
                 const int last = dv(sum(v, w));
                 std::vector<int> w2;
                 // One weight more than before, for the last digit that is appended to the digits.
                 for (int k = n; k >= 2; --k) w2.push_back(k);
                 const int first = dv(sum(v.left(n - 2) + QString::number(last), w2));
                 return at(n - 2) == first && at(n - 1) == last;
             }},
            {"CE", [&] { return single(9, w9); }},
            {"DF", twoDigitsOfThirteen},
            {"ES", [&] { return single(9, w9); }},
            {"GO",
             [&] {
                 if (!onlyDigits(v, 9)) return false;
                 const int n = v.left(8).toInt();
                 // This one number is accepted with either digit, before the general rule is
                 // asked.
                 if (n == 11094402) return at(8) == 0 || at(8) == 1;
                 const int r = sum(v, w9) % 11;
                 // A remainder of 1 gives 0; in 10103105 to 10119997 the former routine gave 1.
                 if (r == 1 && n >= 10103105 && n <= 10119997) return at(8) == 0 || at(8) == 1;
                 return at(8) == (r <= 1 ? 0 : 11 - r);
             }},
            {"MA", [&] { return single(9, w9); }},
            // Nine digits as issued today, or the same number in the former eleven.
            {"MT",
             [&] {
                 // The two forms differ in length, so at most one of them can match.
                 return single(9, w9) || single(11, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
             }},
            {"MS", [&] { return single(9, w9); }},
            {"MG",
             [&] {
                 if (!onlyDigits(v, 13)) return false;
                 // The first digit: a zero after the town's three, weights 1 and 2 in turn, the digits
                 // of each product summed, up to the next ten.
                 const QString d = v.left(3) + QLatin1Char('0') + v.mid(3, 8);
                 int s = 0;
                 for (qsizetype i = 0; i < d.size(); ++i) {
                     const int p = d[i].digitValue() * (i % 2 == 0 ? 1 : 2);
                     // Adds the digits of the product: 9 times 2 is 18 and counts as 1 + 8 = 9.
                     s += p / 10 + p % 10;
                 }
                 // A sum of 32 gives 8. The outer remainder is for sums that already end in 0,
                 // where 10 - 0 would be no digit. The second check digit below then covers twelve
                 // digits, the first one included.
                 return at(11) == (10 - s % 10) % 10 &&
                        at(12) == elevenLess(sum(v, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
             }},
            {"PA", [&] { return single(9, w9); }},
            {"PB", [&] { return single(9, w9); }},
            {"PR",
             [&] {
                 // Eight weights for the first check digit, then nine for the second, which covers
                 // the first.
                 return onlyDigits(v, 10) && at(8) == elevenLess(sum(v, {3, 2, 7, 6, 5, 4, 3, 2})) &&
                        at(9) == elevenLess(sum(v, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
             }},
            {"PE",
             [&] {
                 // The length tells the two forms apart: nine digits end in two check digits,
                 // fourteen in one with its own weights.
                 if (onlyDigits(v, 9))
                     return at(7) == elevenLess(sum(v, {8, 7, 6, 5, 4, 3, 2})) &&
                            at(8) == elevenLess(sum(v, w9));
                 if (!onlyDigits(v, 14)) return false;
                 const int d = 11 - sum(v, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
                 // Here 10 becomes 0 and 11 becomes 1, unlike the helper above, which turns both
                 // into 0.
                 return at(13) == (d > 9 ? d - 10 : d);
             }},
            {"PI", [&] { return single(9, w9); }},
            {"RJ",
             [&] {
                 return single(8, {2, 7, 6, 5, 4, 3, 2});
             }},
            {"RN",
             [&] {
                 if (!onlyDigits(v, 9) && !onlyDigits(v, 10)) return false;
                 const int s = v.size() == 9 ? sum(v, w9) : sum(v, {10, 9, 8, 7, 6, 5, 4, 3, 2});
                 // Ten times the sum leaves the same as eleven less the remainder: a sum of 24
                 // gives 240, remainder 9, and 11 - 2 is 9 too. A result of 10 becomes 0 by the
                 // last step.
                 return at(v.size() - 1) == s * 10 % 11 % 10;
             }},
            {"RS",
             [&] {
                 return single(10, {2, 9, 8, 7, 6, 5, 4, 3, 2});
             }},
            {"RO",
             [&] {
                 // Results of 10 and 11 become 0 and 1: a sum of 22 leaves 0, gives 11 and so the
                 // digit 1.
                 auto dv = [](int s) { return 11 - s % 11 > 9 ? 11 - s % 11 - 10 : 11 - s % 11; };
                 if (onlyDigits(v, 14)) return at(13) == dv(sum(v, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
                 // In the nine-digit form the first three digits do not enter the sum; only the
                 // five before the check digit do.
                 return onlyDigits(v, 9) && at(8) == dv(sum(v.mid(3), {6, 5, 4, 3, 2}));
             }},
            {"RR",
             [&] {
                 // The remainder by 9 is the digit itself, with no subtraction, and is never above
                 // 8.
                 return onlyDigits(v, 9) && at(8) == sum(v, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
             }},
            {"SC", [&] { return single(9, w9); }},
            {"SP",
             [&] {
                 // The form that opens with P has its check digit at the ninth of the twelve
                 // digits after the letter; the three that follow only have to be digits.
                 if (v.startsWith(QLatin1Char('P'))) {
                     const QString d = v.mid(1);
                     return onlyDigits(d, 12) &&
                            d[8].digitValue() == sum(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
                 }
                 // The remainder is used directly, with 10 becoming 0. The ninth digit is checked
                 // over the eight before it, the twelfth over the eleven before it, the ninth
                 // included.
                 return onlyDigits(v, 12) && at(8) == sum(v, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 &&
                        at(11) == sum(v, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
             }},
            {"SE", [&] { return single(9, w9); }},
            {"TO",
             [&] {
                 if (onlyDigits(v, 11)) {
                     static const QSet<QString> kinds = {"01", "02", "03", "99"};
                     // The third and fourth digits name the kind and are left out of the sum: two
                     // digits before them and six after make the eight that the weights need.
                     return kinds.contains(v.mid(2, 2)) &&
                            at(10) == elevenLess(sum(v.left(2) + v.mid(4, 6), w9));
                 }
                 return single(9, w9);
             }},
        };
        const auto it = rules.find(uf);
        // Callers compare the result with false, so a number under an unknown state raises no
        // problem.
        if (it == rules.end()) return std::nullopt;
        return it->second();
    }
    // The IBGE code of each state, the first two digits of its towns' codes.
    static QString stateOfTown(const QString& town) {
        // Only the first two characters are looked up, so a town number is not itself checked; a
        // start that is no state gives an empty text.
        static const std::map<QString, QString> states = {
            {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
            {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
            {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
            {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
        const auto it = states.find(town.left(2));
        return it == states.end() ? QString() : it->second;
    }

    // Searches the table above backwards, so the pairs are written down once. The five zeros fill
    // the code up to a town's length, and SP is found at 35.
    static QString codeOfState(const QString& uf) {
        for (int code = 11; code <= 53; ++code) {
            const QString c = QString::number(code);
            if (stateOfTown(c + QStringLiteral("00000")) == uf) return c;
        }
        return {};
    }

    // Tests only what is filled in; whether a field may be empty is decided in mandatory().
    void identities() {
        for (const char* reg : {"0000", "0100", "0150"})
            for (const Line* l : all(reg)) {
                const QString cnpj = (*l)["CNPJ"];
                const QString cpf = (*l)["CPF"];
                if (!cnpj.isEmpty() && !cnpjValid(cnpj))
                    problem("DIGITO", *l, QStringLiteral("CNPJ %1 fails its check digits").arg(cnpj));
                if (!cpf.isEmpty() && !cpfValid(cpf))
                    problem("DIGITO", *l, QStringLiteral("CPF %1 fails its check digits").arg(cpf));
            }
        for (const char* reg : {"0000", "0150"})
            for (const Line* l : all(reg)) {
                const QString town = (*l)["COD_MUN"];
                // The header states its own UF, while a participant's state has to be derived from
                // its town. Where the town names no state, the text is empty and the registration
                // goes unchecked.
                const QString uf = l->reg == QLatin1String("0000") ? (*l)["UF"] : stateOfTown(town);
                if (l->reg == QLatin1String("0000") && !town.isEmpty() && stateOfTown(town) != uf)
                    problem("COD_MUN", *l, QStringLiteral("COD_MUN %1 is not a town of %2").arg(town, uf));
                const QString ie = (*l)["IE"];
                if (ie.isEmpty()) continue;
                // Compared with an explicit false: a plain negation would also be true for nullopt
                // and report numbers that no rule covers.
                if (ieValid(uf, ie) == std::optional<bool>(false))
                    problem("DIGITO", *l, QStringLiteral("IE %1 fails the rule of %2").arg(ie, uf));
            }
        // The company's registrations as substitute taxpayer in other states.
        for (const Line* l : all("0015"))
            if (ieValid((*l)["UF_ST"], (*l)["IE_ST"]) == std::optional<bool>(false))
                problem("DIGITO", *l,
                        QStringLiteral("IE_ST %1 fails the rule of %2").arg((*l)["IE_ST"], (*l)["UF_ST"]));
    }

    // An access key: state, year and month, the issuer's CNPJ (or CPF), model, series, number, form
    // of issue, code and its check digit. The issuer is the company for its own documents and the
    // participant for a third party's.
    void accessKeys() {
        std::map<QString, const Line*> participants;
        // If a code stands twice, the later record replaces the earlier one; duplicates() reports
        // the repetition.
        for (const Line* p : all("0150")) participants[(*p)["COD_PART"]] = p;
        const Line* company = all("0000").empty() ? nullptr : all("0000").front();
        // A key and the record that carries it: the document's own (C100, D100) or the one a document
        // refers to (C113), each with its model, series, number and issuer.
        auto check = [&](const Line& l, const char* field) {
            const QString key = l[field];
            auto wrong = [&](const QString& what) {
                problem("CHAVE", l, QStringLiteral("%1 %2: %3").arg(QLatin1String(field), key, what));
            };
            if (key.isEmpty()) {
                // The electronic models carry their key, but for an unused number.
                static const QSet<QString> keyed = {"55", "65", "57", "63", "67"};
                // A C113 may leave the field empty without objection; a document's own key may be
                // missing only for models outside the list or for COD_SIT 05.
                if (l.reg != QLatin1String("C113") && keyed.contains(l["COD_MOD"]) &&
                    l["COD_SIT"] != QLatin1String("05"))
                    wrong(QStringLiteral("missing for COD_MOD %1").arg(l["COD_MOD"]));
                return;
            }
            // Digits but the issuer's fourteen, which may hold an alphanumeric CNPJ.
            if (key.size() != 44 || !onlyDigits(key.left(6) + key.mid(20), 30) ||
                !alphanumeric(key.mid(6, 14))) {
                wrong(QStringLiteral("not 44 digits"));
                return;
            }
            std::vector<int> w;
            // Runs 4, 3, 2 and then 9 down to 2 five times, which is 43 weights ending in 2 at the
            // last character before the check digit.
            for (int i = 0, k = 4; i < 43; ++i, k = k == 2 ? 9 : k - 1) w.push_back(k);
            if (mod11(key.left(43), w) != key[43].digitValue()) wrong(QStringLiteral("check digit"));
            if (key.mid(20, 2) != l["COD_MOD"])
                wrong(QStringLiteral("model against COD_MOD %1").arg(l["COD_MOD"]));
            // Compared as numbers, so that the padded 001 agrees with a SER of 1, and an empty SER
            // with 000. The document number below is treated the same way.
            if (key.mid(22, 3).toInt() != l["SER"].toInt())
                wrong(QStringLiteral("series against SER %1").arg(l["SER"]));
            if (key.mid(25, 9).toLongLong() != l["NUM_DOC"].toLongLong())
                wrong(QStringLiteral("number against NUM_DOC %1").arg(l["NUM_DOC"]));
            // The key's year and month are those of the document's issue (DT_DOC, ddmmyyyy).
            const QString date = l["DT_DOC"];
            // A date of 15032024 gives 24 and 03, so the key must carry 2403. A date of another
            // shape is passed over.
            if (onlyDigits(date, 8) && key.mid(2, 4) != date.mid(6, 2) + date.mid(2, 2))
                wrong(QStringLiteral("year and month against DT_DOC %1").arg(date));
            const Line* issuer = company;
            if (l["IND_EMIT"] == QLatin1String("1")) {
                const auto it = participants.find(l["COD_PART"]);
                issuer = it == participants.end() ? nullptr : it->second;
            }
            // A participant without a 0150 leaves nothing to compare with; references() reports
            // the missing record.
            if (!issuer) return;
            // A CPF has eleven digits, so three zeros in front fill the fourteen places of the
            // issuer.
            const QString id =
                !(*issuer)["CNPJ"].isEmpty() ? (*issuer)["CNPJ"] : QStringLiteral("000") + (*issuer)["CPF"];
            if (key.mid(6, 14) != id) wrong(QStringLiteral("issuer against %1 %2").arg(issuer->reg, id));
            // The key's state is its issuer's: the company's UF, or the state of the participant's
            // town (a foreign party's town names none).
            const QString state = issuer->reg == QLatin1String("0000") ? codeOfState((*issuer)["UF"])
                                                                       : (*issuer)["COD_MUN"].left(2);
            // The state is compared only when the two digits name one; an unknown code would
            // otherwise be reported against each key of that issuer.
            if (!stateOfTown(state + QStringLiteral("00000")).isEmpty() && key.left(2) != state)
                wrong(QStringLiteral("state against %1 %2").arg(issuer->reg, state));
        };
        // Withdrawn documents are checked as well, since they keep their key.
        for (const Document& d : docs_)
            check(*d.head, d.head->reg == QLatin1String("C100") ? "CHV_NFE" : "CHV_CTE");
        for (const Line* l : all("C113")) check(*l, "CHV_DOCe");
    }

    // An empty field goes into the set like any other value; the caller passes over empty
    // references before it looks here.
    QSet<QString> keys(const char* reg, const char* field) const {
        QSet<QString> out;
        for (const Line* l : all(reg)) out.insert((*l)[field]);
        return out;
    }

    // Every register that names an observation (COD_OBS) other than 0460 itself.
    std::vector<std::pair<const char*, const char*>> observers() {
        std::vector<std::pair<const char*, const char*>> out;
        observerCodes_.clear();
        for (const QString& code : layout_->codes()) {
            const EfdLayoutRegister* r = layout_->find(code);
            if (code == QLatin1String("0460") || !r || r->fieldIndex(QStringLiteral("COD_OBS")) < 0) continue;
            observerCodes_.push_back(code.toLatin1());
        }
        // A second loop, after the list of codes is complete, so that no pointer is taken while
        // the list can still grow.
        for (const QByteArray& c : observerCodes_) out.emplace_back(c.constData(), "COD_OBS");
        return out;
    }

    void references() {
        struct Ref {
            const char* target;
            const char* targetField;
            std::vector<std::pair<const char*, const char*>> users;  // register, field
        };
        // Not static, unlike the fixed tables elsewhere, because the users of 0460 come from the
        // layout of this file.
        const Ref refs[] = {
            {"0150",
             "COD_PART",
             {{"C100", "COD_PART"},
              {"C113", "COD_PART"},
              {"C160", "COD_PART"},
              {"D100", "COD_PART"},
              {"H010", "COD_PART"},
              {"K200", "COD_PART"},
              {"G130", "COD_PART"},
              {"0175", "COD_PART"}}},
            {"0190",
             "UNID",
             {{"0200", "UNID_INV"}, {"C170", "UNID"}, {"H010", "UNID"}, {"0220", "UNID_CONV"}}},
            {"0200",
             "COD_ITEM",
             {{"C170", "COD_ITEM"},
              {"H010", "COD_ITEM"},
              {"K200", "COD_ITEM"},
              {"C197", "COD_ITEM"},
              {"0210", "COD_ITEM_COMP"},
              {"G140", "COD_ITEM"}}},
            {"0400", "COD_NAT", {{"C170", "COD_NAT"}}},
            {"0450", "COD_INF", {{"C110", "COD_INF"}, {"D100", "COD_INF"}}},
            {"0460", "COD_OBS", observers()},
            {"0500", "COD_CTA", {{"C170", "COD_CTA"}, {"H010", "COD_CTA"}, {"D100", "COD_CTA"}}},
        };
        for (const Ref& r : refs) {
            const QSet<QString> known = keys(r.target, r.targetField);
            for (const auto& [reg, field] : r.users)
                for (const Line* l : all(reg)) {
                    const QString v = (*l)[field];
                    // An empty field refers to nothing and passes.
                    if (!v.isEmpty() && !known.contains(v))
                        problem("REFERENCIA", *l,
                                QStringLiteral("%1 %2 has no %3")
                                    .arg(QLatin1String(field), v, QLatin1String(r.target)));
                }
        }
    }

    // An item's stock unit is its 0200 UNID_INV; its lines in any other unit (C170 UNID) need that
    // unit's conversion factor under the item (0220), whose UNID_CONV is not the stock unit itself
    // and stands once.
    void units() {
        struct Item {
            QString stock;
            QSet<QString> converted;
        };
        std::map<QString, Item> items;
        // A 0220 does not name its item, so it is taken to belong to the last 0200 above it; the
        // loop has to follow the file's order.
        const Line* item = nullptr;
        for (const Line& l : lines_) {
            if (l.reg == QLatin1String("0200")) {
                item = &l;
                // Set as soon as the item opens, because the 0220 lines below it are compared with
                // this unit.
                items[l["COD_ITEM"]].stock = l["UNID_INV"];
            } else if (l.reg == QLatin1String("0220") && item) {
                Item& it = items[(*item)["COD_ITEM"]];
                const QString unit = l["UNID_CONV"];
                if (unit == it.stock)
                    problem("UNIDADE", l,
                            QStringLiteral("UNID_CONV %1 is the UNID_INV of item %2")
                                .arg(unit, (*item)["COD_ITEM"]));
                if (it.converted.contains(unit))
                    problem("UNIDADE", l,
                            QStringLiteral("UNID_CONV %1 twice for item %2").arg(unit, (*item)["COD_ITEM"]));
                it.converted.insert(unit);
            }
        }
        for (const Line* l : all("C170")) {
            const QString unit = (*l)["UNID"];
            const auto it = items.find((*l)["COD_ITEM"]);
            // An item without a 0200 is passed over, as references() reports it. With a stock unit
            // KG, a line in CX passes only if a 0220 of that item names CX.
            if (unit.isEmpty() || it == items.end() || unit == it->second.stock ||
                it->second.converted.contains(unit))
                continue;
            problem("UNIDADE", *l,
                    QStringLiteral("UNID %1 of item %2 is not its UNID_INV %3 and has no 0220")
                        .arg(unit, (*l)["COD_ITEM"], it->second.stock));
        }
    }

    // The first record with a code passes and each later one is reported. Two empty codes count as
    // equal.
    void duplicates() {
        const std::pair<const char*, const char*> unique[] = {
            {"0150", "COD_PART"}, {"0190", "UNID"},    {"0200", "COD_ITEM"}, {"0400", "COD_NAT"},
            {"0450", "COD_INF"},  {"0460", "COD_OBS"}, {"0500", "COD_CTA"}};
        for (const auto& [reg, field] : unique) {
            QSet<QString> seen;
            for (const Line* l : all(reg)) {
                const QString v = (*l)[field];
                if (seen.contains(v))
                    problem("DUPLICADO", *l, QStringLiteral("%1 %2 twice").arg(QLatin1String(field), v));
                seen.insert(v);
            }
        }
    }

    // Each code of 0150, 0190, 0200, 0400, 0450 and 0460 is named by another record of the file: the
    // fields of the published layout that refer to each register, by their names (1400's
    // COD_ITEM_IPM is a state's table code).
    void unnamed() {
        // The test is a plain function pointer, so the lambdas in the table must capture nothing.
        struct Target {
            const char* reg;
            const char* field;
            bool (*refers)(const QString& field);
        };
        const Target targets[] = {
            {"0150", "COD_PART",
             [](const QString& f) {
                 return f == QLatin1String("COD_PART") || f.startsWith(QLatin1String("COD_PART_"));
             }},
            {"0190", "UNID",
             [](const QString& f) {
                 return f == QLatin1String("UNID") || f == QLatin1String("UNID_INV") ||
                        f == QLatin1String("UNID_CONV");
             }},
            {"0200", "COD_ITEM",
             [](const QString& f) {
                 static const QSet<QString> names = {"COD_ITEM",      "COD_ITEM_COMP", "COD_ITEM_ORI",
                                                     "COD_ITEM_DEST", "COD_ITEM_DES",  "COD_ITEM_ATOMICO"};
                 return names.contains(f);
             }},
            {"0400", "COD_NAT", [](const QString& f) { return f == QLatin1String("COD_NAT"); }},
            {"0450", "COD_INF", [](const QString& f) { return f == QLatin1String("COD_INF"); }},
            {"0460", "COD_OBS", [](const QString& f) { return f == QLatin1String("COD_OBS"); }},
        };
        for (const Target& t : targets) {
            const QString reg = QLatin1String(t.reg);
            QSet<QString> named;
            for (const Line& l : lines_) {
                // A register's own lines do not count, or each code would be named by the record
                // that defines it.
                if (!l.layout || l.reg == reg) continue;
                // Walks the fields of the layout rather than a fixed list of registers, so a
                // reference from a register that references() does not list also counts.
                for (qsizetype i = 1; i < l.layout->fields.size() && i < l.values.size(); ++i)
                    if (!l.values[i].isEmpty() && t.refers(l.layout->fields[i].name))
                        named.insert(l.values[i]);
            }
            for (const Line* l : all(t.reg))
                if (!named.contains((*l)[t.field]))
                    problem("SEM_REFERENCIA", *l,
                            QStringLiteral("%1 %2 is named by no record")
                                .arg(QLatin1String(t.field), (*l)[t.field]));
        }
    }

    void cfop(const Line& l, bool entry) {
        const QString c = l["CFOP"];
        if (c.isEmpty()) return;
        const QChar first = c.front();
        // The first digit tells the direction: 1 to 3 for entries, 5 to 7 for exits. So 5102 below
        // an entry is reported and 1102 is not.
        const bool ok = entry ? QStringLiteral("123").contains(first) : QStringLiteral("567").contains(first);
        if (!ok)
            problem("CFOP", l,
                    QStringLiteral("CFOP %1 on an %2")
                        .arg(c, entry ? QStringLiteral("entry") : QStringLiteral("exit")));
    }

    void documentRules() {
        for (const Document& d : docs_) {
            const Line& doc = *d.head;
            // Stands before the test for withdrawn documents, so it holds for those too.
            if (doc["IND_EMIT"] == QLatin1String("1") && doc["IND_OPER"] == QLatin1String("1"))
                problem("IND_EMIT", doc, QStringLiteral("a third party's document written as an exit"));
            // A withdrawn document has no lines and amounts to add up, and would fail the checks
            // below for lack of analytic records.
            if (withdrawn(doc)) continue;
            const bool in = doc["IND_OPER"] == QLatin1String("0");
            for (const Line* l : d.below)
                if (l->reg == QLatin1String("C170") || l->reg == QLatin1String("C190") ||
                    l->reg == QLatin1String("D190"))
                    cfop(*l, in);
            if (doc.reg == QLatin1String("C100")) c100(d);
            // A document of model 65 goes through the general C100 rules first and then through
            // its own.
            if (doc.reg == QLatin1String("C100") && doc["COD_MOD"] == QLatin1String("65")) nfce(d);
            if (doc.reg == QLatin1String("D100")) d100(d);
        }
    }

    // The analytic records' amounts (own) against their document's (total): one problem per pair
    // that disagrees.
    void analyticTotals(const char* rule, const Line& doc, const std::vector<const Line*>& analytic,
                        std::initializer_list<std::pair<const char*, const char*>> totals) {
        for (const auto& [own, total] : totals) {
            Decimal sum;
            for (const Line* a : analytic) sum += a->amount(own);
            if (sum != doc.amount(total))
                problem(rule, doc,
                        QStringLiteral("%1 %2 add up to %3, %4 %5 %6")
                            .arg(analytic.front()->reg, QLatin1String(own), sum.toBrazilianPlain(), doc.reg,
                                 QLatin1String(total), doc[total]));
        }
    }

    // A regular transport document is described by its D190, whose operation, base and ICMS add up
    // to the document's.
    void d100(const Document& d) {
        std::vector<const Line*> analytic;
        for (const Line* l : d.below)
            if (l->reg == QLatin1String("D190")) analytic.push_back(l);
        if (analytic.empty()) {
            problem("D190", *d.head, QStringLiteral("a regular document without D190"));
            return;
        }
        analyticTotals("SOMA_D190", *d.head, analytic,
                       {{"VL_OPR", "VL_DOC"}, {"VL_BC_ICMS", "VL_BC_ICMS"}, {"VL_ICMS", "VL_ICMS"}});
    }

    // The consumer's NF-e names no participant and carries no ST, IPI, PIS or COFINS amounts; below
    // it come only its analytic records (with their FCP), observations and adjustments, and the
    // ST refunds of its items.
    void nfce(const Document& d) {
        const Line& doc = *d.head;
        for (const char* f : {"COD_PART", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_PIS", "VL_COFINS",
                              "VL_PIS_ST", "VL_COFINS_ST"})
            if (!doc[f].isEmpty())
                problem("NFCE", doc, QStringLiteral("%1 %2 on an NFC-e").arg(QLatin1String(f), doc[f]));
        static const QSet<QString> allowed = {"C185", "C190", "C191", "C195", "C197"};
        for (const Line* l : d.below)
            if (!allowed.contains(l->reg)) problem("NFCE", *l, QStringLiteral("below an NFC-e"));
    }

    static QString key(const Line& l) {
        // Joined as written, for example 000/5102/18,00. A rate written as 18 makes another key
        // than 18,00, so items and analytic records have to be written alike.
        return l["CST_ICMS"] + QLatin1Char('/') + l["CFOP"] + QLatin1Char('/') + l["ALIQ_ICMS"];
    }

    // Each item's PIS and COFINS group (C170 fields 25 to 30, 31 to 36): a group the company does not
    // fill is empty; a filled one has its CST, and a base by value (base, rate in percent) or by
    // quantity (quantity, rate in money per unit), never both and never a rate without its base, whose
    // value is the base times the rate, to the cent. Where every item of a document carries the
    // contribution's value, the document's is their sum.
    void contributions(const Line& doc, const std::vector<const Line*>& items) {
        struct Group {
            const char *tax, *cst, *base, *rate, *quantity, *perUnit, *value, *total;
        };
        static const Group groups[] = {
            {"PIS", "CST_PIS", "VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_PIS", "VL_PIS"},
            {"COFINS", "CST_COFINS", "VL_BC_COFINS", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT",
             "VL_COFINS", "VL_COFINS"},
        };
        // The largest difference allowed between a stated value and the computed one.
        const Decimal cent = Decimal::fromMantissa(1, 2);
        for (const Group& g : groups) {
            // False from the start for a document without items, so that its total is not compared
            // with an empty sum.
            bool everyItem = !items.empty();
            Decimal sum;
            for (const Line* i : items) {
                const Line& l = *i;
                const auto wrong = [&](const QString& what) {
                    problem("CONTRIBUICAO", l, QLatin1String(g.tax) + QLatin1Char(' ') + what);
                };
                // Judged by text, so a field with 0,00 counts as filled, and a zero base by value
                // beside a base by quantity is reported.
                const bool byValue = !l[g.base].isEmpty() || !l[g.rate].isEmpty();
                const bool byQuantity = !l[g.quantity].isEmpty() || !l[g.perUnit].isEmpty();
                // This line and the next come before the early exits below, so that an item with a
                // problem still counts in the document's total.
                everyItem = everyItem && !l[g.value].isEmpty();
                sum += l.amount(g.value);
                if (l[g.cst].isEmpty()) {
                    if (byValue || byQuantity || !l[g.value].isEmpty())
                        wrong(QStringLiteral("filled without %1").arg(QLatin1String(g.cst)));
                    continue;
                }
                if (byValue && byQuantity) {
                    wrong(QStringLiteral("%1 %2 and %3 %4 beside %5 and %6: a base by value and by quantity")
                              .arg(QLatin1String(g.base), l[g.base], QLatin1String(g.rate), l[g.rate],
                                   QLatin1String(g.quantity) + QLatin1Char(' ') + l[g.quantity],
                                   QLatin1String(g.perUnit) + QLatin1Char(' ') + l[g.perUnit]));
                    continue;
                }
                // The rate of each kind of base, and the base it is applied to.
                const std::pair<const char*, const char*> kinds[] = {{g.rate, g.base},
                                                                     {g.perUnit, g.quantity}};
                // The flag is needed because a continue inside the inner loop would only go on to
                // the other kind of base, not to the next item. A rate of zero needs no base.
                bool without = false;
                for (const auto& [rate, base] : kinds)
                    if (!l.amount(rate).isZero() && l.amount(base).isZero()) {
                        wrong(QStringLiteral("%1 %2 without its base %3 %4")
                                  .arg(QLatin1String(rate), l[rate], QLatin1String(base), l[base]));
                        without = true;
                    }
                if (without) continue;
                // A base of 100,00 at 1,65 percent gives 165 / 100 = 1,65; a quantity of 10 at
                // 0,1234 gives 1,234, rounded to 1,23. With neither kind filled the result is
                // zero, so the value must be zero within a cent.
                const Decimal expected =
                    byQuantity
                        ? (l.amount(g.quantity) * l.amount(g.perUnit)).rounded(2, Rounding::HalfAwayFromZero)
                        : (l.amount(g.base) * l.amount(g.rate))
                              .divided(Decimal(100), 2, Rounding::HalfAwayFromZero);
                if ((l.amount(g.value) - expected).abs() > cent)
                    wrong(QStringLiteral("%1 %2, its base times its rate %3")
                              .arg(QLatin1String(g.value), l[g.value], expected.toBrazilianPlain()));
            }
            // Unlike the item's value above, the total has no tolerance: it has to match the sum
            // of the stated values exactly.
            if (everyItem && sum != doc.amount(g.total))
                problem("SOMA_C170", doc,
                        QStringLiteral("C170 %1 add up to %2, %3 %4")
                            .arg(QLatin1String(g.value), sum.toBrazilianPlain(), QLatin1String(g.total),
                                 doc[g.total]));
        }
    }

    void c100(const Document& d) {
        const Line& doc = *d.head;
        // VL_DOC against the sum of its components is no validation of the guide: a real NF-e's total
        // may carry amounts the formula does not name.
        std::vector<const Line*> items, analytic;
        for (const Line* l : d.below) {
            if (l->reg == QLatin1String("C170")) items.push_back(l);
            if (l->reg == QLatin1String("C190")) analytic.push_back(l);
        }
        // A document may come without items; then there is nothing to hold against VL_MERC.
        if (!items.empty()) {
            Decimal sum;
            for (const Line* i : items) sum += i->amount("VL_ITEM");
            if (sum != doc.amount("VL_MERC"))
                problem("SOMA_C170", doc,
                        QStringLiteral("C170 VL_ITEM add up to %1, VL_MERC %2")
                            .arg(sum.toBrazilianPlain(), doc["VL_MERC"]));
        }
        // Called before the return for missing analytic records, so the items are checked in that
        // case too.
        contributions(doc, items);
        if (analytic.empty()) {
            problem("C190", doc, QStringLiteral("a regular document without C190"));
            return;
        }
        std::map<QString, const Line*> byKey;
        for (const Line* a : analytic) {
            if (byKey.count(key(*a)))
                problem("C190", *a, QStringLiteral("key %1 twice in one document").arg(key(*a)));
            // When a key stands twice, the later record replaces the earlier one, and the
            // comparison with the items below uses only the later.
            byKey[key(*a)] = a;
        }
        analyticTotals("SOMA_C190", doc, analytic,
                       {{"VL_OPR", "VL_DOC"},
                        {"VL_BC_ICMS", "VL_BC_ICMS"},
                        {"VL_ICMS", "VL_ICMS"},
                        {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST"},
                        {"VL_ICMS_ST", "VL_ICMS_ST"},
                        {"VL_IPI", "VL_IPI"}});
        // Every item's key has its analytic record, which carries the items' bases and ICMS.
        std::map<QString, std::pair<Decimal, Decimal>> ofItems;
        // The items are summed by key first, since several can share one analytic record: two of
        // 000/5102/18,00 with bases 100 and 50 need a C190 with a base of 150.
        for (const Line* i : items) {
            auto& s = ofItems[key(*i)];
            s.first += i->amount("VL_BC_ICMS");
            s.second += i->amount("VL_ICMS");
        }
        // Goes from the items to the analytic records only, so a C190 without items is not
        // reported, and a document without any C170 passes.
        for (const auto& [k, sums] : ofItems) {
            const auto it = byKey.find(k);
            if (it == byKey.end()) {
                problem("C190", doc, QStringLiteral("C170 key %1 has no C190").arg(k));
                continue;
            }
            if (it->second->amount("VL_BC_ICMS") != sums.first ||
                it->second->amount("VL_ICMS") != sums.second)
                problem("C190", *it->second, QStringLiteral("key %1 disagrees with its C170").arg(k));
        }
    }

    void assessment() {
        const auto& e100 = all("E100");
        const auto& e110 = all("E110");
        if (e100.empty() || e110.empty()) {
            problem("E110", 0, "E110", QStringLiteral("the file has no E110"));
            return;
        }
        // Only the first E110 is compared with the amounts of the file.
        const Line& e = *e110.front();
        // Debits and credits: the ICMS of every analytic record by its CFOP's direction (1605 a
        // debit, 5605 a credit), those of a cancelled, denied, unused or extemporaneous document
        // (COD_SIT 01 to 05 and 07) left out.
        static const QSet<QString> analytic = {"C190", "C320", "C390", "C490", "C590", "C690",
                                               "C790", "C850", "C890", "D190", "D300", "D390",
                                               "D410", "D590", "D690", "D696"};
        static const QSet<QString> leftOut = {"01", "02", "03", "04", "05", "07"};
        Decimal debits, credits;
        // The last line seen of each register. Since a parent stands above its children, the entry
        // for a register's parent is the record that the current line belongs to.
        std::map<QString, const Line*> lastOf;
        for (const Line& l : lines_) {
            lastOf[l.reg] = &l;
            if (!analytic.contains(l.reg) || !l.layout) continue;
            const auto parent = lastOf.find(l.layout->parent);
            // An analytic record whose parent has no COD_SIT, or was not seen, stays in the sums.
            if (parent != lastOf.end() && parent->second->indexOf(QStringLiteral("COD_SIT")) >= 0 &&
                leftOut.contains((*parent->second)["COD_SIT"]))
                continue;
            const QString cfop = l["CFOP"];
            // An empty CFOP gives the null character, which is in neither list, so the line counts
            // on neither side.
            const QChar first = cfop.isEmpty() ? QChar() : cfop.front();
            if ((QStringLiteral("567").contains(first) && cfop != QLatin1String("5605")) ||
                cfop == QLatin1String("1605"))
                debits += l.amount("VL_ICMS");
            else if ((QStringLiteral("123").contains(first) && cfop != QLatin1String("1605")) ||
                     cfop == QLatin1String("5605"))
                credits += l.amount("VL_ICMS");
        }
        if (e.amount("VL_TOT_DEBITOS") != debits)
            problem("E110", e,
                    QStringLiteral("VL_TOT_DEBITOS %1, the exits' ICMS %2")
                        .arg(e["VL_TOT_DEBITOS"], debits.toBrazilianPlain()));
        if (e.amount("VL_TOT_CREDITOS") != credits)
            problem("E110", e,
                    QStringLiteral("VL_TOT_CREDITOS %1, the entries' ICMS %2")
                        .arg(e["VL_TOT_CREDITOS"], credits.toBrazilianPlain()));
        // The adjustments: E111 by the fourth character of its code, the documents' own (C197, D197)
        // by the third: 3 to 5 debits, 0 to 2 credits.
        const char* byKind[] = {"VL_TOT_AJ_DEBITOS", "VL_ESTORNOS_CRED", "VL_TOT_AJ_CREDITOS",
                                "VL_ESTORNOS_DEB", "VL_TOT_DED"};
        Decimal kinds[5];
        for (const Line* a : all("E111")) {
            const QString code = (*a)["COD_AJ_APUR"];
            // In a code such as SP020001 the fourth character is 2, so the amount goes to
            // VL_TOT_AJ_CREDITOS. A short code or a character that is no digit gives -1 and is
            // left out.
            const int kind = code.size() > 3 ? code.at(3).digitValue() : -1;
            // A third character other than 0 keeps the adjustment out of these five sums.
            if (code.size() > 2 && code.at(2) == QLatin1Char('0') && kind >= 0 && kind < 5)
                kinds[kind] += a->amount("VL_AJ_APUR");
        }
        for (int k = 0; k < 5; ++k)
            if (e.amount(byKind[k]) != kinds[k])
                problem("E110", e,
                        QStringLiteral("%1 %2, its E111 %3")
                            .arg(QLatin1String(byKind[k]), e[byKind[k]], kinds[k].toBrazilianPlain()));
        Decimal documentDebits, documentCredits;
        for (const char* reg : {"C197", "D197"})
            for (const Line* a : all(reg)) {
                // A short code or a letter gives -1, and digits from 6 on fit neither range, so
                // such adjustments reach neither sum.
                const int third = (*a)["COD_AJ"].size() > 2 ? (*a)["COD_AJ"].at(2).digitValue() : -1;
                if (third >= 3 && third <= 5) documentDebits += a->amount("VL_ICMS");
                if (third >= 0 && third <= 2) documentCredits += a->amount("VL_ICMS");
            }
        const std::pair<const char*, Decimal> documentAdjustments[] = {{"VL_AJ_DEBITOS", documentDebits},
                                                                       {"VL_AJ_CREDITOS", documentCredits}};
        for (const auto& [f, v] : documentAdjustments)
            if (e.amount(f) != v)
                problem("E110", e,
                        QStringLiteral("%1 %2, its C197 and D197 %3")
                            .arg(QLatin1String(f), e[f], v.toBrazilianPlain()));
        // The derived amounts.
        const Decimal debit = e.amount("VL_TOT_DEBITOS") + e.amount("VL_AJ_DEBITOS") +
                              e.amount("VL_TOT_AJ_DEBITOS") + e.amount("VL_ESTORNOS_CRED");
        const Decimal credit = e.amount("VL_TOT_CREDITOS") + e.amount("VL_AJ_CREDITOS") +
                               e.amount("VL_TOT_AJ_CREDITOS") + e.amount("VL_ESTORNOS_DEB") +
                               e.amount("VL_SLD_CREDOR_ANT");
        const Decimal balance = debit - credit;
        // With debits of 180 and credits of 100 the balance is 80, all of it assessed and nothing
        // carried over; with credits of 250 nothing is assessed and 70 is carried over.
        const Decimal apurado = balance.sign() > 0 ? balance : Decimal();
        // Not held at zero, so deductions above the assessed balance give a negative amount to
        // compare with.
        const Decimal recolher = apurado - e.amount("VL_TOT_DED");
        const Decimal transportar = balance.sign() < 0 ? -balance : Decimal();
        const std::pair<const char*, Decimal> derived[] = {{"VL_SLD_APURADO", apurado},
                                                           {"VL_ICMS_RECOLHER", recolher},
                                                           {"VL_SLD_CREDOR_TRANSPORTAR", transportar}};
        for (const auto& [f, v] : derived)
            if (e.amount(f) != v)
                problem("E110", e,
                        QStringLiteral("%1 %2, by its formula %3")
                            .arg(QLatin1String(f), e[f], v.toBrazilianPlain()));
        // What is due is what E116 lists.
        Decimal obligations;
        for (const Line* o : all("E116")) obligations += o->amount("VL_OR");
        // Taken from the stated VL_ICMS_RECOLHER, for the same reason as the balance above.
        const Decimal due = e.amount("VL_ICMS_RECOLHER") + e.amount("DEB_ESP");
        if (obligations != due)
            problem("E116", e,
                    QStringLiteral("E116 add up to %1, ICMS due %2")
                        .arg(obligations.toBrazilianPlain(), due.toBrazilianPlain()));
    }

    void stock() {
        const auto& k100 = all("K100");
        QHash<QString, QString> types;
        // If an item stands twice, the later type replaces the earlier one.
        for (const Line* i : all("0200")) types.insert((*i)["COD_ITEM"], (*i)["TIPO_ITEM"]);
        static const QSet<QString> stocked = {"00", "01", "02", "03", "04", "05", "06", "10"};
        // Without a K100 this is empty, and each K200 that has a date is then reported against it.
        const QString end = k100.empty() ? QString() : (*k100.front())["DT_FIN"];
        QSet<QString> keys;
        for (const Line* k : all("K200")) {
            // Its key is the date, the item, the holder and the participant.
            const QString key =
                QStringList{(*k)["DT_EST"], (*k)["COD_ITEM"], (*k)["IND_EST"], (*k)["COD_PART"]}.join(
                    QLatin1Char('|'));
            if (keys.contains(key)) problem("K200", *k, QStringLiteral("key %1 twice").arg(key));
            keys.insert(key);
            if ((*k)["DT_EST"] != end)
                problem("K200", *k,
                        QStringLiteral("DT_EST %1, the K100 period ends %2").arg((*k)["DT_EST"], end));
            const auto t = types.constFind((*k)["COD_ITEM"]);
            // An item without a 0200 is passed over here; references() reports it.
            if (t != types.constEnd() && !stocked.contains(t.value()))
                problem("K200", *k, QStringLiteral("item %1 of type %2").arg((*k)["COD_ITEM"], t.value()));
        }
    }

    // Adds the items below each H005 in one pass over the file. The sum is compared when the next
    // H005 or the closing H990 is reached.
    void inventory() {
        const Line* open = nullptr;
        Decimal sum;
        // Holds open and sum by reference, so it judges their values at the moment of the call and
        // does nothing while no inventory is open.
        auto close = [&] {
            if (open && open->amount("VL_INV") != sum)
                problem("H005", *open,
                        QStringLiteral("VL_INV %1, its H010 add up to %2")
                            .arg((*open)["VL_INV"], sum.toBrazilianPlain()));
        };
        for (const Line& l : lines_) {
            if (l.reg == QLatin1String("H005")) {
                // Has to come before the two lines below, which overwrite the inventory that it
                // judges.
                close();
                open = &l;
                sum = Decimal();
            } else if (l.reg == QLatin1String("H010")) {
                sum += l.amount("VL_ITEM");
            } else if (l.reg == QLatin1String("H990")) {
                close();
                // Makes a later call do nothing, so the same inventory is not reported twice.
                open = nullptr;
            }
        }
    }

    // Keeps alive the register names that the pairs from observers() point to.
    std::vector<QByteArray> observerCodes_;
    // Holds the lines that byReg_, docs_ and documentOf_ point into; adding or removing one after
    // the constructor would leave those pointers dangling.
    std::vector<Line> lines_;
    // Null marks a header that could not be used. The object does not own the layout.
    const EfdLayout* layout_ = nullptr;
    std::map<QString, std::vector<const Line*>> byReg_;
    std::vector<Document> docs_;
    // From a line below a document to that document's head; the heads themselves and lines outside
    // documents are not in it.
    std::map<const Line*, const Line*> documentOf_;
    QStringList problems_;
};

}  // namespace

// The checker lives only for this call, so nothing carries over from one file to the next, and the
// returned texts do not depend on it.
QStringList checkEfdContent(const QByteArray& file) {
    return Checker(file).run();
}

}  // namespace vel::test
