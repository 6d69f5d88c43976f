#include "rules/identity_rules.h"

#include <QHash>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/checks.h"

namespace vel::identity {

namespace {

bool digitsOnly(QStringView v) {
    for (const QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

int digit(QChar c) {
    return c.unicode() - '0';
}

// The sum of the characters' values (a character's code less 48: a digit is itself) times the
// weights, from the first character on.
int weighted(QStringView v, std::initializer_list<int> weights) {
    int sum = 0;
    qsizetype i = 0;
    for (const int w : weights) sum += digit(v[i++]) * w;
    return sum;
}

// The weights 2, 3 ... `top`, then 2 again, read from the last of `count` characters back.
std::vector<int> cyclingWeights(qsizetype count, int top = 9) {
    std::vector<int> out(static_cast<std::size_t>(count));
    int w = 2;
    for (qsizetype i = count - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = w;
        w = w == top ? 2 : w + 1;
    }
    return out;
}

int weighted(QStringView v, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += digit(v[static_cast<qsizetype>(i)]) * weights[i];
    return sum;
}

// The most common digit of the registrations and of the federal identities: eleven less the
// remainder of the sum by 11, and 0 where that leaves 10 or 11.
int elevenLess(int sum) {
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

bool is(QStringView v, qsizetype at, int expected) {
    return digit(v[at]) == expected;
}

// A registration of `size` digits whose last is elevenLess() of the ones before, weighted 9 to 2
// (or as given): the rule of most states.
bool elevenLessOf(QStringView v, qsizetype size,
                  std::initializer_list<int> weights = {9, 8, 7, 6, 5, 4, 3, 2}) {
    return v.size() == size && digitsOnly(v) && is(v, size - 1, elevenLess(weighted(v, weights)));
}

// ---------------------------------------------------------------------------------------------
// Each state's routine, as its fiscal administration publishes it through SINTEGRA: the size, the
// check digits, and the first digits where the routine fixes them. A series a state has opened under
// other first digits is accepted beside its former one (Pará's 75 beside its 15); where the routine
// fixes none (Mato Grosso's 13 and now 14), or none that could be confirmed as the current one (the
// Federal District's), none are asked: refusing a registration the state issued stops the file.

// Acre and Distrito Federal: 13 digits, two check digits.
bool twoOfThirteen(QStringView v) {
    return v.size() == 13 && digitsOnly(v) &&
           is(v, 11, elevenLess(weighted(v, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))) &&
           is(v, 12, elevenLess(weighted(v, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// Amapá: "03", and a constant added to the sum (p) and the digit of a remainder of 0 (d) by the
// range of the first eight digits.
bool amapa(QStringView v) {
    if (v.size() != 9 || !digitsOnly(v) || !v.startsWith(u"03")) return false;
    const int number = v.left(8).toInt();
    int p = 0, d = 0;
    if (number <= 3017000) {
        p = 5;
    } else if (number <= 3019022) {
        p = 9;
        d = 1;
    }
    int r = 11 - (p + weighted(v, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (r == 10) r = 0;
    if (r == 11) r = d;
    return is(v, 8, r);
}

// Bahia: 8 or 9 digits, the last two check digits; the second is found first, then the first over
// the digits and the second. The first digit (8 digits) or the second (9 digits) chooses the
// modulus: 6, 7 or 9 modulo 11, the others modulo 10.
bool bahia(QStringView v) {
    if ((v.size() != 8 && v.size() != 9) || !digitsOnly(v)) return false;
    const qsizetype base = v.size() - 2;
    const QChar chooser = v[v.size() == 8 ? 0 : 1];
    const bool eleven =
        chooser == QLatin1Char('6') || chooser == QLatin1Char('7') || chooser == QLatin1Char('9');
    auto checkDigit = [eleven](int sum) {
        if (eleven) {
            const int r = sum % 11;
            return r <= 1 ? 0 : 11 - r;
        }
        const int r = sum % 10;
        return r == 0 ? 0 : 10 - r;
    };
    std::vector<int> weights;
    for (int w = static_cast<int>(base) + 1; w >= 2; --w) weights.push_back(w);
    const int second = checkDigit(weighted(v, weights));
    weights.insert(weights.begin(), static_cast<int>(base) + 2);
    const QString withSecond = v.left(base).toString() + QString::number(second);
    const int first = checkDigit(weighted(withSecond, weights));
    return is(v, base, first) && is(v, base + 1, second);
}

// Goiás: 10, 11 or 20 to 29 first (and 15, of its former routine), a remainder of 0 or 1 giving 0.
// The former routine gave 1 for a remainder of 1 in the range 10103105 to 10119997, whose numbers
// keep the digit they were issued with: there either is accepted, as for the number 11094402.
bool goias(QStringView v) {
    if (v.size() != 9 || !digitsOnly(v)) return false;
    const int first = v.left(2).toInt();
    if (first != 10 && first != 11 && first != 15 && (first < 20 || first > 29)) return false;
    const int number = v.left(8).toInt();
    if (number == 11094402) return is(v, 8, 0) || is(v, 8, 1);
    const int r = weighted(v, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (r == 1 && number >= 10103105 && number <= 10119997) return is(v, 8, 0) || is(v, 8, 1);
    return is(v, 8, r <= 1 ? 0 : 11 - r);
}

// Minas Gerais: 13 digits. The first check digit: a zero put after the town's three digits, the
// twelve digits weighted 1 and 2 in turn from the left, the digits of the products added, and the
// distance up to the next ten; the second, modulo 11 over the first twelve.
bool minasGerais(QStringView v) {
    if (v.size() != 13 || !digitsOnly(v)) return false;
    const QString d = v.left(3).toString() + QLatin1Char('0') + v.mid(3, 8).toString();
    int sum = 0;
    for (qsizetype i = 0; i < d.size(); ++i) {
        const int p = digit(d[i]) * (i % 2 == 0 ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    const int first = (10 - sum % 10) % 10;
    return is(v, 11, first) && is(v, 12, elevenLess(weighted(v, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// Paraná: 10 digits, two check digits.
bool parana(QStringView v) {
    return v.size() == 10 && digitsOnly(v) && is(v, 8, elevenLess(weighted(v, {3, 2, 7, 6, 5, 4, 3, 2}))) &&
           is(v, 9, elevenLess(weighted(v, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

// Pernambuco: the e-Fisco registration of 9 digits with two check digits, or the former CACEPE one
// of 14 digits, whose digit is eleven less the remainder, less 10 above 9.
bool pernambuco(QStringView v) {
    if (!digitsOnly(v)) return false;
    if (v.size() == 9)
        return is(v, 7, elevenLess(weighted(v, {8, 7, 6, 5, 4, 3, 2}))) &&
               is(v, 8, elevenLess(weighted(v, {9, 8, 7, 6, 5, 4, 3, 2})));
    if (v.size() == 14) {
        int d = 11 - weighted(v, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (d > 9) d -= 10;
        return is(v, 13, d);
    }
    return false;
}

// Rio Grande do Norte: 9 or 10 digits; the digit is the remainder of ten times the sum by 11, 10
// giving 0.
bool rioGrandeDoNorte(QStringView v) {
    if ((v.size() != 9 && v.size() != 10) || !digitsOnly(v)) return false;
    const int sum =
        v.size() == 9 ? weighted(v, {9, 8, 7, 6, 5, 4, 3, 2}) : weighted(v, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d = sum * 10 % 11;
    return is(v, v.size() - 1, d == 10 ? 0 : d);
}

// Rondônia: 14 digits (the former 9, whose first three name the town and take no part), the digit
// eleven less the remainder, less 10 above 9.
bool rondonia(QStringView v) {
    if (!digitsOnly(v)) return false;
    auto checkDigit = [](int sum) {
        const int d = 11 - sum % 11;
        return d > 9 ? d - 10 : d;
    };
    if (v.size() == 14) return is(v, 13, checkDigit(weighted(v, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (v.size() == 9) return is(v, 8, checkDigit(weighted(v.mid(3), {6, 5, 4, 3, 2})));
    return false;
}

// Roraima: the digit the remainder modulo 9 of the sum weighted 1 to 8.
bool roraima(QStringView v) {
    return v.size() == 9 && digitsOnly(v) && is(v, 8, weighted(v, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

// São Paulo: industry and trade, 12 digits, each check digit the last digit of the remainder by 11;
// a rural producer, "P" and 12 digits, whose one check digit (the ninth) covers the eight before it.
bool saoPaulo(QStringView v) {
    if (v.startsWith(QLatin1Char('P'))) {
        const QStringView d = v.mid(1);
        return d.size() == 12 && digitsOnly(d) && is(d, 8, weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
    }
    return v.size() == 12 && digitsOnly(v) && is(v, 8, weighted(v, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10) &&
           is(v, 11, weighted(v, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// Tocantins: 9 digits since 2002; the former 11, whose third and fourth digits name the kind of
// company (01, 02, 03 or 99) and take no part.
bool tocantins(QStringView v) {
    if (v.size() == 11 && digitsOnly(v)) {
        const QStringView kind = v.mid(2, 2);
        if (kind != u"01" && kind != u"02" && kind != u"03" && kind != u"99") return false;
        const QString counted = v.left(2).toString() + v.mid(4, 6).toString();
        return is(v, 10, elevenLess(weighted(counted, {9, 8, 7, 6, 5, 4, 3, 2})));
    }
    return elevenLessOf(v, 9);
}

using StateRule = std::function<bool(QStringView)>;

const QHash<QString, StateRule>& stateRules() {
    const auto nineDigits = [](QStringView v) { return elevenLessOf(v, 9); };
    // A rule whose registrations begin with one of `starts`.
    const auto from = [](std::initializer_list<const char16_t*> starts, StateRule rule) -> StateRule {
        const std::vector<const char16_t*> fixed(starts);
        return [fixed, rule = std::move(rule)](QStringView v) {
            for (const char16_t* s : fixed)
                if (v.startsWith(QStringView(s))) return rule(v);
            return false;
        };
    };
    // Beside each state, the source of the first digits it asks: a prefix is asked only where the
    // state's own current routine fixes it; where the state's routine and SINTEGRA's copy disagree,
    // or none could be confirmed as current, the digits are checked and the prefix is not.
    static const QHash<QString, StateRule> rules = {
        // SEFIN-RO's routine: none (the former form's first three name the town).
        {QStringLiteral("RO"), rondonia},
        // SEFAZ-AC's routine and SINTEGRA's copy: "01".
        {QStringLiteral("AC"), from({u"01"}, twoOfThirteen)},
        // SEFAZ-AM's routine: none.
        {QStringLiteral("AM"), nineDigits},
        // SEFAZ-RR's routine and SINTEGRA's copy: "24".
        {QStringLiteral("RR"), from({u"24"}, roraima)},
        // SEFA-PA's routine: "15", and "75" since the series it opened in 2024.
        {QStringLiteral("PA"), from({u"15", u"75"}, nineDigits)},
        // SEFAZ-AP's routine: "03" (its constants go by the number's range).
        {QStringLiteral("AP"), amapa},
        // SEFAZ-TO's routine: none for the nine digits; the former eleven's kind of company.
        {QStringLiteral("TO"), tocantins},
        // SEFAZ-MA's routine and SINTEGRA's copy: "12".
        {QStringLiteral("MA"), from({u"12"}, nineDigits)},
        // SEFAZ-PI's routine: none.
        {QStringLiteral("PI"), nineDigits},
        // SEFAZ-CE's routine: none.
        {QStringLiteral("CE"), nineDigits},
        // SET-RN's routine and SINTEGRA's copy: "20".
        {QStringLiteral("RN"), from({u"20"}, rioGrandeDoNorte)},
        // SEFAZ-PB's routine: none.
        {QStringLiteral("PB"), nineDigits},
        // SEFAZ-PE's routine: none, in either form.
        {QStringLiteral("PE"), pernambuco},
        // "24": SEFAZ-AL's routine and SINTEGRA's copy agree on it. The kind of company after it they
        // do not (SINTEGRA's copy names 0, 3, 5, 7, 8; SEFAZ-AL's 0, 1, 3, 5, 6, 7, 8, 9, and
        // registrations of kind 2 are issued): it is not asked.
        {QStringLiteral("AL"), from({u"24"}, nineDigits)},
        // SEFAZ-SE's routine: none.
        {QStringLiteral("SE"), nineDigits},
        // SEFAZ-BA's routine: none (the first or second digit chooses the modulus).
        {QStringLiteral("BA"), bahia},
        // SEF-MG's routine: none (the first three name the town).
        {QStringLiteral("MG"), minasGerais},
        // SEFAZ-ES's routine: none.
        {QStringLiteral("ES"), nineDigits},
        // SEFAZ-RJ's routine: none.
        {QStringLiteral("RJ"),
         [](QStringView v) {
             return elevenLessOf(v, 8, {2, 7, 6, 5, 4, 3, 2});
         }},
        // SEFAZ-SP's routine: none ("P" is the rural producer's form, not a prefix).
        {QStringLiteral("SP"), saoPaulo},
        // SEFA-PR's routine: none.
        {QStringLiteral("PR"), parana},
        // SEF-SC's routine: none.
        {QStringLiteral("SC"), nineDigits},
        // SEFAZ-RS's routine: none (the first three name the town, and the series 800 and 900 were
        // opened beside them).
        {QStringLiteral("RS"),
         [](QStringView v) {
             return elevenLessOf(v, 10, {2, 9, 8, 7, 6, 5, 4, 3, 2});
         }},
        // SEFAZ-MS's routine and SINTEGRA's copy: "28".
        {QStringLiteral("MS"), from({u"28"}, nineDigits)},
        // SEFAZ-MT's routine: none. Nine digits, eight in sequence and the check digit; the former
        // eleven are the same number with zeros on the left.
        {QStringLiteral("MT"),
         [](QStringView v) {
             return elevenLessOf(v, 9) || elevenLessOf(v, 11, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
         }},
        // SEFAZ-GO's routine: 10, 11 and 20 to 29; 15 of its former one, whose registrations stand.
        {QStringLiteral("GO"), goias},
        // SEEC-DF's routine: none now ("07" ran out and "08" followed, the copy names only "07").
        {QStringLiteral("DF"), twoOfThirteen},
    };
    return rules;
}

// The IBGE code of each unit, the first two digits of its towns' codes.
const std::array<std::pair<const char*, const char*>, 27> kStateCodes = {{
    {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
    {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
    {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
    {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
}};

// A CNPJ's characters: digits, and from July 2026 capital letters in its first twelve.
bool cnpjCharacters(QStringView v) {
    if (v.size() != 14 || !digitsOnly(v.mid(12))) return false;
    for (const QChar c : v.left(12))
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    return true;
}

// Modulo 11 with the weights 2 to 9 from the right; a remainder of 0 or 1 gives 0.
int moduloEleven(QStringView v) {
    const int r = weighted(v, cyclingWeights(v.size())) % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool cnpjValid(const QString& cnpj) {
    if (!cnpjCharacters(cnpj) || cnpj == QLatin1String("00000000000000")) return false;
    return is(cnpj, 12, moduloEleven(QStringView(cnpj).left(12))) &&
           is(cnpj, 13, moduloEleven(QStringView(cnpj).left(13)));
}

bool cpfValid(const QString& cpf) {
    if (cpf.size() != 11 || !digitsOnly(cpf) || cpf.count(cpf.front()) == 11) return false;
    return is(cpf, 9, elevenLess(weighted(cpf, cyclingWeights(9, 10)))) &&
           is(cpf, 10, elevenLess(weighted(cpf, cyclingWeights(10, 11))));
}

bool oneRepeatedDigit(const QString& id) {
    return !id.isEmpty() && digitsOnly(id) && id.count(id.front()) == id.size();
}

QString registrationDigits(const QString& ie) {
    QString out = REMOVER_PONTUACAO(ie);
    out.remove(QLatin1Char(' '));
    return out;
}

QString federalDigits(const QString& id) {
    return registrationDigits(id).toUpper();
}

std::optional<QChar> foreignCharacter(const QString& id, bool letters) {
    for (const QChar c : id)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(letters && c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return c;
    return std::nullopt;
}

bool isExempt(const QString& ie) {
    return ie.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0;
}

std::optional<bool> stateRegistrationValid(const QString& uf, const QString& ie) {
    const auto it = stateRules().constFind(uf);
    if (it == stateRules().constEnd()) return std::nullopt;
    return (*it)(ie);
}

const QStringList& stateCodes() {
    static const QStringList codes = [] {
        QStringList out;
        for (const auto& [ibge, uf] : kStateCodes) out << QString::fromLatin1(uf);
        return out;
    }();
    return codes;
}

QString stateOfTown(const QString& townCode) {
    if (townCode.size() != 7 || !digitsOnly(townCode)) return {};
    for (const auto& [ibge, uf] : kStateCodes)
        if (townCode.startsWith(QLatin1String(ibge))) return QString::fromLatin1(uf);
    return {};
}

QString codeOfState(const QString& uf) {
    for (const auto& [ibge, unit] : kStateCodes)
        if (uf == QLatin1String(unit)) return QString::fromLatin1(ibge);
    return {};
}

std::optional<AccessKeyParts> accessKeyParts(const QString& key) {
    const QStringView k(key);
    if (k.size() != 44 || !digitsOnly(k.left(6)) || !digitsOnly(k.mid(20)) || !cnpjCharacters(k.mid(6, 14)))
        return std::nullopt;
    auto part = [&](qsizetype at, qsizetype size) { return key.mid(at, size); };
    return AccessKeyParts{part(0, 2),  part(2, 4),  part(6, 14), part(20, 2), part(22, 3),
                          part(25, 9), part(34, 1), part(35, 8), part(43, 1)};
}

bool accessKeyValid(const QString& key) {
    const std::optional<AccessKeyParts> parts = accessKeyParts(key);
    return parts && accessKeyDigitHolds(key);
}

bool accessKeyDigitHolds(const QString& key) {
    return is(key, 43, moduloEleven(QStringView(key).left(43)));
}

QStringList keyDisagreements(const QString& key, const KeyedDocument& document) {
    const std::optional<AccessKeyParts> parts = accessKeyParts(key);
    if (!parts) return {};
    return keyDisagreements(*parts, document);
}

QStringList keyDisagreements(const AccessKeyParts& parts, const KeyedDocument& document) {
    QStringList out;
    // The model as the record writes it, two digits.
    if (document.model && document.model->trimmed().rightJustified(2, QLatin1Char('0')) != parts.model)
        out << QStringLiteral("MODELO");
    // The CF-e SAT places its equipment's series and its number elsewhere in the key.
    const bool sat = parts.model == QLatin1String("59");
    if (document.series && !sat) {
        const QString series = document.series->trimmed();
        if (!(series.isEmpty()
                  ? parts.series == QLatin1String("000")
                  : digitsOnly(series) && series.size() <= 3 && series.toInt() == parts.series.toInt()))
            out << QStringLiteral("SÉRIE");
    }
    if (document.number && !sat) {
        const QString number = document.number->trimmed();
        if (!(digitsOnly(number) && !number.isEmpty() && number.size() <= 9 &&
              number.toLongLong() == parts.number.toLongLong()))
            out << QStringLiteral("NÚMERO");
    }
    if (document.issuer) {
        const QString issuer =
            document.issuer->size() == 11 ? QStringLiteral("000") + *document.issuer : *document.issuer;
        if (issuer != parts.issuer) out << QStringLiteral("EMITENTE");
    }
    if (document.state && !document.state->isEmpty() && *document.state != parts.state)
        out << QStringLiteral("UF");
    if (document.date) {
        QString date = document.date->trimmed();
        date.remove(QLatin1Char('/'));
        if (date.size() == 8 && digitsOnly(date) && date.mid(6, 2) + date.mid(2, 2) != parts.yearMonth)
            out << QStringLiteral("ANO E MÊS");
    }
    return out;
}

}  // namespace vel::identity
