/*
 * Computes the ICMS credit and credit base of an incoming item, picks the book column class of
 * each tax, and reads a party's tax regime from its fiscal table. Both credit functions branch on
 * the receipt type first and, for purchases, on the entry type and the issuer's regime, taking any
 * reduced base from reduzirBaseIcms. Classification walks constant tables from top to bottom, with
 * the CFOP brought to four digits once beforehand. A missing value travels through the arithmetic
 * as nullopt, which stays distinct from a credit that is really zero.
 */
#include "rules/tax_rules.h"

#include <algorithm>
#include <vector>

#include "common/db/database.h"

namespace vel {

namespace {

// ---- The tables a tax user reads. Conditions left empty match anything; the first row that
// matches gives the class. CFOPs are written as the tables hold them; both stored forms match. ----

enum class Regime { Any, Is1, Not1, Is3, Not3 };

struct IcmsClassRow {
    std::vector<const char*> cfops;
    Regime regime;
    std::vector<const char*> csts;
    qint64 columnClass;
};

const std::vector<IcmsClassRow>& icmsClasses() {
    // Row order is part of the rule. With CFOP 1102 and cRT 1, CST 101 stops at the third row with
    // class 1, while CST 102 falls to the fourth and gets 3; swapped, both would get 3. The CFOP
    // rows precede the CST rows, so 1556 gives 3 whatever the CST. The Is3 and Not3 rows without
    // CSTs catch what is left, so a row added after the last one is never reached.
    static const std::vector<IcmsClassRow> rows = {
        {{"1915", "1.915", "1916", "1.916", "2915", "2.915", "1901", "1.901"}, Regime::Any, {}, 3},
        {{"1101", "1.101", "1.102", "1.202", "1102", "2102"}, Regime::Not1, {}, 1},
        {{"1101", "1.101", "1.102", "1.202", "1102", "2102"}, Regime::Is1, {"101", "201"}, 1},
        {{"1101", "1.101", "1.102", "1.202", "1102", "2102"}, Regime::Is1, {}, 3},
        {{"2556", "1556", "1407", "2407", "1.411", "2.411", "3556"}, Regime::Any, {}, 3},
        {{}, Regime::Is3, {"40", "41"}, 2},
        {{}, Regime::Is3, {"50", "51"}, 3},
        {{}, Regime::Is3, {"00"}, 1},
        {{}, Regime::Is3, {"60"}, 3},
        {{}, Regime::Is3, {}, 0},
        {{}, Regime::Not3, {"102", "41"}, 2},
        {{}, Regime::Not3, {"400", "500", "202", "203"}, 3},
        {{}, Regime::Not3, {"00"}, 1},
        {{}, Regime::Not3, {}, 0},
    };
    return rows;
}

struct CstClassRow {
    std::vector<const char*> csts;
    qint64 columnClass;
};

const std::vector<CstClassRow>& ipiClasses() {
    static const std::vector<CstClassRow> rows = {
        {{"02", "03", "52", "53"}, 2},
        {{"55", "99"}, 3},
        {{"00", "50"}, 1},
    };
    return rows;
}
constexpr qint64 kIpiOtherClass = 0;

const std::vector<CstClassRow>& pisCofinsClasses() {
    static const std::vector<CstClassRow> rows = {
        {{"01", "02", "03", "04", "05", "06"}, 1},
    };
    return rows;
}
// An unlisted CST means something different per tax: 3 here, 0 for IPI.
constexpr qint64 kPisCofinsOtherClass = 3;

// The CFOPs whose goods, received under a protocol of types 3, 4, 18 or 22, give ICMS credit.
constexpr std::initializer_list<const char*> kCfops5949 = {"5949", "5.949", "6949", "6.949"};

// ---- The receipt types as the credit rules group them. ----
bool isOneOf(qint64 v, std::initializer_list<qint64> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}
constexpr std::initializer_list<qint64> kNoCredit = {1, 2, 6};
constexpr std::initializer_list<qint64> kByCfop5949 = {3, 4, 18, 22};
constexpr std::initializer_list<qint64> kFullBase = {5, 99};
constexpr qint64 kPurchase = 7;

bool textIn(const QString& text, const std::vector<const char*>& set) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return text == QLatin1String(s); });
}

// A cRT of 0, as the regime look-up gives when it finds none, satisfies both Not1 and Not3, so
// such a party is classed by the same rows as regime 2.
bool regimeMatches(Regime r, qint64 cRT) {
    switch (r) {
        case Regime::Any:
            return true;
        case Regime::Is1:
            return cRT == 1;
        case Regime::Not1:
            return cRT != 1;
        case Regime::Is3:
            return cRT == 3;
        case Regime::Not3:
            return cRT != 3;
    }
    return false;
}

qint64 classByCst(const std::vector<CstClassRow>& rows, const QString& cst, qint64 other) {
    for (const auto& row : rows)
        if (textIn(cst, row.csts)) return row.columnClass;
    return other;
}

// Null in either factor makes the product Null, as in SQL, so the credit formulas need no checks
// of their own.
std::optional<Decimal> times(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
    if (!a || !b) return std::nullopt;
    return *a * *b;
}

// x / 100, exact.
std::optional<Decimal> percent(const std::optional<Decimal>& x) {
    if (!x) return std::nullopt;
    // Dividing by 100 moves the point two places, so two more decimals hold the whole quotient:
    // 12.50 becomes 0.1250. Truncation can drop digits only when the scale is capped at kMaxScale.
    return x->divided(Decimal(100), std::min(x->scale() + 2, Decimal::kMaxScale), Rounding::Truncate);
}

// Entry types whose purchases take credit under receipt type 7.
bool purchaseCredits(const IcmsCreditArgs& a) {
    // The setting "S" adds entry type 3 to types 1 and 5. A TE of 0, no entry type, takes no
    // credit under either setting.
    return a.PSCM == QLatin1String("S") ? isOneOf(a.TE, {1, 3, 5}) : isOneOf(a.TE, {1, 5});
}

// The party's fiscal table by party type; "" for foreign suppliers and the other party types,
// which have no regime.
QString regimeTable(qint64 IDtRS) {
    switch (IDtRS) {
        case 1:
            return QStringLiteral("sis_rs_cliente_fiscal");
        case 4:
            return QStringLiteral("SIS_RS_FORNECEDOR_FISCAL");
        case 10:
            return QStringLiteral("sis_rs_empresa_fiscal");
        default:
            return QString();
    }
}

}  // namespace

QString cfopDigits(const QString& cfop) {
    // Only a five-character text with the point in second place is changed, so the function can be
    // applied twice without harm.
    if (cfop.size() == 5 && cfop[1] == QLatin1Char('.')) return cfop.left(1) + cfop.mid(2);
    return cfop;
}

namespace {

// Whether a code of the tables, in either stored form, is the CFOP of these digits; the book run
// asks this for every item and tax, so the code is compared where it lies.
bool sameCfop(QStringView digits, const char* code) {
    const QLatin1StringView c(code);
    if (c.size() == 5 && c[1] == QLatin1Char('.'))
        return digits.size() == 4 && digits[0] == c[0] && digits.mid(1) == c.mid(2);
    return digits == c;
}

}  // namespace

bool cfopIn(const QString& cfop, std::initializer_list<const char*> codes) {
    const QString digits = cfopDigits(cfop);
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return sameCfop(digits, c); });
}

Decimal reduzirBaseIcms(const Decimal& vBC_ICMS, const std::optional<Decimal>& pRedBC_ICMS) {
    if (!pRedBC_ICMS || pRedBC_ICMS->isZero()) return vBC_ICMS;
    const Decimal kept = vBC_ICMS * (Decimal(100) - *pRedBC_ICMS);
    // Rounding comes once, after the division. A base of 1000 reduced by 33.33 keeps 1000 x 66.67
    // = 66670, then 666.7000.
    return percent(kept)->rounded(4, Rounding::HalfEven);
}

std::optional<Decimal> CALCULAR_BASE_CREDITO_ICMS(const IcmsCreditArgs& a) {
    const qint64 t = a.IDtRMERC;
    if (isOneOf(t, kNoCredit)) return Decimal(0);
    if (isOneOf(t, kByCfop5949))
        return cfopIn(a.CFOP, kCfops5949) ? reduzirBaseIcms(a.vBC_ICMS, a.pRedBC_ICMS) : Decimal(0);
    if (isOneOf(t, kFullBase)) return reduzirBaseIcms(a.vBC_ICMS, a.pRedBC_ICMS);
    if (t == kPurchase) {
        if (!purchaseCredits(a)) return Decimal(0);
        if (a.cRT == 3) return reduzirBaseIcms(a.vBC_ICMS, a.pRedBC_ICMS);
        // Outside regime 3 the base is the product value, without reduction; a Null vPROD goes out
        // as nullopt.
        return a.vPROD;
    }
    return std::nullopt;
}

std::optional<Decimal> CALCULAR_CREDITO_ICMS(const IcmsCreditArgs& a) {
    const qint64 t = a.IDtRMERC;
    // The reduced base is already rounded to four places before the rate applies: base 1000,
    // reduction 10 and rate 18 give 900 x 18 / 100 = 162. A Null pICMS gives nullopt.
    auto reducedCredit = [&] { return percent(times(reduzirBaseIcms(a.vBC_ICMS, a.pRedBC_ICMS), a.pICMS)); };
    if (isOneOf(t, kNoCredit)) return Decimal(0);
    if (isOneOf(t, kByCfop5949)) return cfopIn(a.CFOP, kCfops5949) ? reducedCredit() : Decimal(0);
    if (isOneOf(t, kFullBase)) return reducedCredit();
    if (t == kPurchase) {
        if (!purchaseCredits(a)) return Decimal(0);
        // This regime uses its own rate on the product value: pCredSN 2.5 and vPROD 200 give 0.025
        // x 200 = 5.
        if (a.cRT == 1) return times(percent(a.pCredSN), a.vPROD);
        if (a.cRT == 3) return reducedCredit();
        if (a.PSCM == QLatin1String("S")) return percent(times(a.vBC_ICMS, a.pICMS));
        return times(percent(a.pICMS), a.vPROD);
    }
    // Receipt type 0, no protocol, ends here as an unknown type, unlike types 1, 2 and 6, whose
    // credit is a known zero.
    return std::nullopt;
}

qint64 CLASSIFICAR_COLUNA_LIVRO(const QString& tax, const QString& cst, const QString& cfop, qint64 cRT) {
    if (tax == QLatin1String("ICMS")) {
        const QString digits = cfopDigits(cfop);
        // The first row that passes all three tests decides; a failed test moves on to the next
        // row. CFOP 5102 with cRT 3 and CST 40 passes over the CFOP rows and gets class 2.
        for (const auto& row : icmsClasses()) {
            if (!row.cfops.empty() && !std::any_of(row.cfops.begin(), row.cfops.end(),
                                                   [&](const char* c) { return sameCfop(digits, c); }))
                continue;
            if (!regimeMatches(row.regime, cRT)) continue;
            if (!row.csts.empty() && !textIn(cst, row.csts)) continue;
            return row.columnClass;
        }
        return 0;
    }
    if (tax == QLatin1String("IPI")) return classByCst(ipiClasses(), cst, kIpiOtherClass);
    if (tax == QLatin1String("PIS") || tax == QLatin1String("COFINS"))
        return classByCst(pisCofinsClasses(), cst, kPisCofinsOtherClass);
    return 0;
}

QString partyRegimeTable(qint64 IDtRS) {
    return regimeTable(IDtRS);
}

qint64 OBTER_REGIME_TRIBUTARIO(db::Connection& c, qint64 IDtRS, qint64 cRS) {
    const QString table = regimeTable(IDtRS);
    // A type without a table must stop here, or the statement would name no table.
    if (table.isEmpty()) return 0;
    // A table name cannot be a bound parameter, so it is inserted from the fixed names in
    // regimeTable; the party code stays bound.
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT cRT FROM %1 WHERE SIT_REG = 'E' AND cRS = ? LIMIT 1").arg(table), {cRS});
    if (rs.empty() || rs.isNull(0, QStringLiteral("cRT"))) return 0;
    return rs.integer(0, QStringLiteral("cRT"));
}

}  // namespace vel
