/*
 * Pins the ICMS credit base and credit amount, the column class of each tax, and the conversion of
 * a supplier's CFOP into an entry CFOP. Fixed tables state the expected answers, and a failing row
 * prints its inputs or its name. Loops then compare the dotted and undotted forms of many CFOPs
 * with each other, which shows that they agree but not that the answer is right, so the tables
 * stay necessary. Amounts are written as Decimal texts, and a null pointer stands for a missing
 * value, which the rules keep apart from zero. The tests share no state and can run in any order.
 */
#include "rules/tax_rules.h"

#include <gtest/gtest.h>

#include "rules/entry_cfop.h"

using namespace vel;

namespace {

// Turns a null pointer into an empty optional and parses anything else, so a row can tell Null
// from "0". Callers that dereference the result directly must pass a text that parses.
std::optional<Decimal> opt(const char* text) {
    if (!text) return std::nullopt;
    return Decimal::parse(QString::fromLatin1(text));
}

// Makes an absent value readable in a failure message, where dereferencing the empty optional
// would be undefined.
QString show(const std::optional<Decimal>& d) {
    return d ? d->toString() : QStringLiteral("none");
}

// One item as the book computation passes it; Decimal texts, nullptr for Null.
struct CreditCase {
    const char* name;
    // Copied in this order to cRT, IDtRMERC and TE. All three are plain ints, so a row with two of
    // them swapped still compiles and tests another case.
    int cRT, rt, te;
    // Rows give vPROD and vBC different amounts where it matters which one a rule takes: with 1200
    // and 1000 at 18%, a credit of 216 comes from vPROD and one of 180 from vBC.
    const char* vPROD;
    const char* vBC;
    const char* pICMS;
    // A percentage taken off the base: 10 on 1000 leaves 900. Null leaves the base whole, as zero
    // does.
    const char* pRed;
    // A percentage too. For receipt 7 in regime 1 it replaces pICMS: 2.5 on a vPROD of 1000 gives
    // 25, though the row also carries a rate of 18. Receipt 22 in the same regime still credits by
    // pICMS, 12% of 1000 being 120.
    const char* pCredSN;
    const char* cfop;
    // Helps decide whether a purchase takes credit: with entry type 3, "S" gives 180 and "N" gives
    // 0.
    const char* pscm;
    // "0" and nullptr are different answers: receipt 6 yields a value of zero, receipt 8 yields no
    // value at all.
    const char* base;    // nullptr: no value
    const char* credit;  // nullptr: no value
};

// Base and credit are checked separately because they need not rest on the same amount. In regime
// 2 with PSCM "S", the base is vPROD, 1200, while the credit is 18% of the unreduced vBC, 1000,
// hence 180. The two rows that halve 1.0001 and 1.0003 reach the exact ties 0.50005 and 0.50015,
// which go to the even neighbours 0.5000 and 0.5002. Rounding half up would give 0.5001 for the
// first, and cutting would give 0.5001 for the second.
TEST(TaxRulesTest, CreditBaseAndCreditForEveryReceiptTypeAndRegime) {
    const CreditCase cases[] = {
        {"receipt 1 gives nothing", 3, 1, 1, "1000", "1000", "18", "0", "0", "5102", "S", "0", "0"},
        {"receipt 2 gives nothing", 3, 2, 1, "1000", "1000", "18", "0", "0", "5102", "S", "0", "0"},
        {"receipt 3, dotted 6.949 is in the 5949 set", 3, 3, 0, "1000", "1000", "12", "0", "0", "6.949", "N",
         "1000", "120"},
        {"receipt 4, CFOP outside the set", 3, 4, 0, "1000", "1000", "12", "0", "0", "5102", "N", "0", "0"},
        {"receipt 18 reduces the base", 3, 18, 0, "1000", "1000", "12", "10", "0", "5949", "N", "900", "108"},
        {"receipt 22, 5.949", 1, 22, 0, "1000", "1000", "12", "0", "0", "5.949", "N", "1000", "120"},
        {"receipt 5, full base", 3, 5, 0, "1000", "1000", "18", "0", "0", "", "N", "1000", "180"},
        {"receipt 99, reduced", 2, 99, 0, "1000", "1000", "18", "20", "0", "", "N", "800", "144"},
        {"receipt 6 gives nothing", 3, 6, 1, "1000", "1000", "18", "0", "0", "5102", "N", "0", "0"},
        {"purchase, PSCM S, entry 3 takes credit", 3, 7, 3, "1000", "1000", "18", "0", "0", "5102", "S",
         "1000", "180"},
        {"purchase, PSCM N, entry 3 takes none", 3, 7, 3, "1000", "1000", "18", "0", "0", "5102", "N", "0",
         "0"},
        {"purchase, PSCM S, entry 2 takes none", 3, 7, 2, "1000", "1000", "18", "0", "0", "5102", "S", "0",
         "0"},
        {"purchase, PSCM N, entry 4 takes none", 3, 7, 4, "1000", "1000", "18", "0", "0", "5102", "N", "0",
         "0"},
        {"normal regime reduces in both rules", 3, 7, 1, "1200", "1000", "18", "10", "0", "5102", "N", "900",
         "162"},
        {"normal regime, PSCM S, entry 5", 3, 7, 5, "1200", "1000", "18", "0", "0", "5102", "S", "1000",
         "180"},
        {"regime 2, PSCM S: base vPROD, credit on vBC unreduced", 2, 7, 1, "1200", "1000", "18", "10", "0",
         "5102", "S", "1200", "180"},
        {"regime 2, PSCM N: credit on vPROD", 2, 7, 1, "1200", "1000", "18", "10", "0", "5102", "N", "1200",
         "216"},
        {"Simples Nacional credits pCredSN of vPROD", 1, 7, 1, "1000", "0", "18", "0", "2.5", "5102", "N",
         "1000", "25"},
        {"Simples Nacional, PSCM S, entry 3", 1, 7, 3, "1000", "0", "18", "0", "3.1", "5102", "S", "1000",
         "31"},
        {"regime not found (0) is not normal", 0, 7, 1, "500", "500", "12", "0", "0", "5102", "N", "500",
         "60"},
        {"receipt 0 gives no value", 3, 0, 0, "1000", "1000", "18", "0", "0", "5102", "N", nullptr, nullptr},
        {"receipt 8 gives no value", 3, 8, 1, "1000", "1000", "18", "0", "0", "1102", "N", nullptr, nullptr},
        {"Null rate: base only", 3, 5, 0, "1000", "1000", nullptr, "0", "0", "", "N", "1000", nullptr},
        {"Null reduction leaves the base", 3, 5, 0, "1000", "1000", "18", nullptr, "0", "", "N", "1000",
         "180"},
        {"Null vPROD", 2, 7, 1, nullptr, "1000", "18", "0", "0", "5102", "N", nullptr, nullptr},
        {"reduction rounds to four places, ties to even", 3, 5, 0, "0", "1.0001", "10", "50", "0", "", "N",
         "0.5000", "0.05000"},
        {"reduction rounds up past the tie", 3, 5, 0, "0", "1.0003", "10", "50", "0", "", "N", "0.5002",
         "0.05002"},
        {"credit is exact, not rounded", 3, 5, 0, "0", "100.0001", "17.5", "0", "0", "", "N", "100.0001",
         "17.50001750"},  // 4 places would give 17.5000
    };
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run reports every
    // wrong row.
    for (const auto& c : cases) {
        IcmsCreditArgs a;
        a.cRT = c.cRT;
        a.IDtRMERC = c.rt;
        a.TE = c.te;
        a.vPROD = opt(c.vPROD);
        // Dereferenced without a check, as is pCredSN below, so these two columns must hold a
        // number in every row; only vPROD, pICMS and pRed may be nullptr.
        a.vBC_ICMS = *opt(c.vBC);
        a.pICMS = opt(c.pICMS);
        a.pRedBC_ICMS = opt(c.pRed);
        a.pCredSN = *opt(c.pCredSN);
        a.CFOP = QString::fromLatin1(c.cfop);
        a.PSCM = QString::fromLatin1(c.pscm);
        const auto base = CALCULAR_BASE_CREDITO_ICMS(a);
        const auto credit = CALCULAR_CREDITO_ICMS(a);
        // Presence is compared first and on its own, so a value where none is expected fails, and
        // so does the reverse.
        EXPECT_EQ(base.has_value(), c.base != nullptr) << c.name;
        EXPECT_EQ(credit.has_value(), c.credit != nullptr) << c.name;
        // The expectation above does not stop the test, so both sides must be known to exist
        // before they are dereferenced.
        if (base && c.base) {
            EXPECT_EQ(*base, *opt(c.base)) << c.name << ": base " << qPrintable(show(base));
        }
        if (credit && c.credit) {
            EXPECT_EQ(*credit, *opt(c.credit)) << c.name << ": credit " << qPrintable(show(credit));
        }
    }
}

// The class depends on the tax, CST, CFOP and regime together. For ICMS in regime 3, CST "40"
// gives 1 with CFOP 1102 but 2 with 5102; in regime 1, "101" gives 1 with 1102 and 0 with 5102.
TEST(TaxRulesTest, ColumnClassOfEachTax) {
    struct Case {
        const char* tax;
        // Compared as text, not as a number: for ICMS with 5102 in regime 3, "00" gives 1 while
        // "0" gives 0.
        const char* cst;
        const char* cfop;
        int cRT;
        int cls;
    } cases[] = {
        {"ICMS", "00", "1.915", 3, 3}, {"ICMS", "00", "1916", 3, 3},  {"ICMS", "00", "1901", 1, 3},
        {"ICMS", "40", "1102", 3, 1},  {"ICMS", "90", "1.102", 2, 1}, {"ICMS", "101", "1102", 1, 1},
        {"ICMS", "201", "2102", 1, 1}, {"ICMS", "102", "1102", 1, 3}, {"ICMS", "900", "1.101", 1, 3},
        {"ICMS", "00", "2556", 3, 3},  {"ICMS", "00", "1407", 1, 3},  {"ICMS", "00", "3556", 2, 3},
        {"ICMS", "40", "5102", 3, 2},  {"ICMS", "41", "5102", 3, 2},  {"ICMS", "50", "5102", 3, 3},
        {"ICMS", "51", "5102", 3, 3},  {"ICMS", "00", "5102", 3, 1},  {"ICMS", "60", "5102", 3, 3},
        {"ICMS", "10", "5102", 3, 0},  {"ICMS", "102", "5102", 1, 2}, {"ICMS", "41", "5102", 2, 2},
        {"ICMS", "400", "5102", 1, 3}, {"ICMS", "500", "5102", 1, 3}, {"ICMS", "202", "6102", 2, 3},
        {"ICMS", "203", "5102", 0, 3}, {"ICMS", "00", "5102", 1, 1},  {"ICMS", "101", "5102", 1, 0},
        {"ICMS", "0", "5102", 3, 0},   {"IPI", "02", "", 3, 2},       {"IPI", "03", "", 3, 2},
        {"IPI", "52", "", 3, 2},       {"IPI", "53", "", 1, 2},       {"IPI", "55", "", 3, 3},
        {"IPI", "99", "", 3, 3},       {"IPI", "00", "", 3, 1},       {"IPI", "50", "", 3, 1},
        {"IPI", "49", "", 3, 0},       {"PIS", "01", "", 3, 1},       {"PIS", "06", "", 3, 1},
        {"PIS", "07", "", 3, 3},       {"PIS", "49", "", 1, 3},       {"COFINS", "04", "", 3, 1},
        {"COFINS", "99", "", 3, 3},    {"ISS", "01", "", 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLASSIFICAR_COLUNA_LIVRO(QLatin1String(c.tax), QLatin1String(c.cst), QLatin1String(c.cfop),
                                           c.cRT),
                  c.cls)
            << c.tax << " " << c.cst << " " << c.cfop << " regime " << c.cRT;
}

// Both stored forms of a CFOP give one answer in every comparison of the tax rules, also where a
// list names only one of the forms ("1.202", "1.411", "2.411", "2556", "1556").
TEST(TaxRulesTest, BothCfopFormsGiveTheSameAnswer) {
    // Digits only, since the dotted form is built from them below; a dotted entry here would end
    // up with two dots.
    const char* cfops[] = {"1915", "1916", "2915", "1901", "1101", "1102", "1202", "2102", "2556", "1556",
                           "1407", "2407", "1411", "2411", "3556", "5102", "5949", "6949", "1949"};
    const char* csts[] = {"00", "40", "60", "101", "201", "102", "400"};
    for (const char* d : cfops) {
        const QString digits = QLatin1String(d);
        // "1915" becomes "1.915".
        const QString dotted = digits.left(1) + QLatin1Char('.') + digits.mid(1);
        for (int regime : {0, 1, 2, 3})
            for (const char* cst : csts)
                EXPECT_EQ(
                    CLASSIFICAR_COLUNA_LIVRO(QStringLiteral("ICMS"), QLatin1String(cst), digits, regime),
                    CLASSIFICAR_COLUNA_LIVRO(QStringLiteral("ICMS"), QLatin1String(cst), dotted, regime))
                    << d << " " << cst << " regime " << regime;
        // Receipt types whose base hangs on the CFOP: in the credit table, type 3 with 6.949 has a
        // base of 1000 and type 4 with 5102 has 0.
        for (int rt : {3, 4, 18, 22}) {
            IcmsCreditArgs a;
            a.cRT = 3;
            a.IDtRMERC = rt;
            a.vBC_ICMS = Decimal(1000);
            a.pICMS = Decimal(12);
            a.CFOP = digits;
            // Copied before the CFOP is changed, so the form of the CFOP is the only difference
            // between the two calls.
            IcmsCreditArgs b = a;
            b.CFOP = dotted;
            EXPECT_EQ(CALCULAR_BASE_CREDITO_ICMS(a), CALCULAR_BASE_CREDITO_ICMS(b)) << d;
            EXPECT_EQ(CALCULAR_CREDITO_ICMS(a), CALCULAR_CREDITO_ICMS(b)) << d;
        }
    }
    // The loops above would also pass if both forms were equally wrong, so this and the next check
    // fix the actual class for two undotted codes.
    EXPECT_EQ(
        CLASSIFICAR_COLUNA_LIVRO(QStringLiteral("ICMS"), QStringLiteral("41"), QStringLiteral("1202"), 3), 1);
    EXPECT_EQ(
        CLASSIFICAR_COLUNA_LIVRO(QStringLiteral("ICMS"), QStringLiteral("00"), QStringLiteral("2411"), 3), 3);
}

// Expected codes are compared as text, so "1.102" and "1102" are different answers, and tidying
// the converter's output to one form would break rows. The leading digit often follows the
// supplier's, as in 5949 to 1949 and 6.949 to 2949, but not by rule: a purchase of entry type 1
// turns 6949 into 1102.
TEST(EntryCfopTest, ConversionTables) {
    struct Case {
        // The entry type can outweigh the supplier's CFOP: receipt 8 with entry 5 answers 1102
        // even for "9999".
        int rt, te;
        const char* cfop;
        // Matters for purchases of entry type 2: 5102 becomes 1407 with "60" or "10", but 1556
        // with "00".
        const char* cst;
        const char* pscm;
        // An empty text means that no entry CFOP is found, which differs from receipt types such
        // as 99, where the supplier's code comes back unchanged, dot included.
        const char* entry;
    } cases[] = {
        // Receipt types 1, 2, 3, 4, 18, 22 and 6.
        {1, 0, "5949", "00", "S", "1949"},
        {2, 1, "6.949", "00", "S", "2949"},
        {3, 0, "5.901", "00", "S", "1901"},
        {4, 0, "6901", "00", "S", "2901"},
        {18, 0, "6.915", "00", "S", "2915"},
        {22, 0, "5915", "00", "S", "1915"},
        {3, 0, "5102", "00", "S", ""},
        {6, 0, "6916", "00", "S", "2916"},
        {6, 0, "5.916", "00", "S", "1916"},
        {6, 0, "5949", "00", "S", ""},
        // Purchases, entry type 1.
        {7, 1, "5101", "00", "S", "1101"},
        {7, 1, "5102", "00", "S", "1102"},
        {7, 1, "5.102", "00", "S", "1102"},
        {7, 1, "6.101", "00", "N", "2102"},
        {7, 1, "6404", "00", "N", "2403"},
        {7, 1, "5.403", "00", "N", "1403"},
        {7, 1, "6949", "00", "N", "1102"},
        {7, 1, "5929", "00", "N", ""},
        // Entry type 2, without a CST and by CST.
        {7, 2, "5102", "CSON", "S", "1556"},
        {7, 2, "6.929", "CSON", "S", "2556"},
        {7, 2, "7100", "CSON", "S", "3556"},
        {7, 2, "5405", "CSON", "S", "1407"},
        {7, 2, "6.405", "CSON", "S", "2407"},
        {7, 2, "6403", "CSON", "S", ""},
        {7, 2, "5102", "60", "S", "1407"},
        {7, 2, "5102", "10", "S", "1407"},
        {7, 2, "5102", "00", "S", "1556"},
        {7, 2, "6.100", "60", "N", "2407"},
        {7, 2, "6100", "41", "N", "2556"},
        {7, 2, "7.100", "10", "N", "3407"},
        {7, 2, "7100", "00", "N", "3556"},
        {7, 2, "5403", "00", "N", "1407"},
        {7, 2, "6403", "00", "N", "2407"},
        {7, 2, "6403", "60", "N", "2407"},
        // Entry type 3 by PSCM; the dotted answers stay dotted.
        {7, 3, "5102", "00", "N", "1128"},
        {7, 3, "6.405", "00", "N", "1128"},
        {7, 3, "6102", "00", "N", "2128"},
        {7, 3, "5.403", "00", "N", "1128"},
        {7, 3, "5102", "00", "S", "1.102"},
        {7, 3, "5101", "00", "S", "1101"},
        {7, 3, "6.101", "00", "", "1.102"},
        {7, 3, "5405", "00", "S", "1.403"},
        {7, 3, "5949", "00", "S", ""},
        // Entry types 4 and 5, and the others.
        {7, 4, "5.102", "00", "S", "1551"},
        {7, 4, "6101", "00", "S", "2551"},
        {7, 4, "6.102", "00", "S", "2551"},
        {7, 4, "5401", "00", "S", "1406"},
        {7, 4, "6405", "00", "S", "2406"},
        {7, 4, "5.405", "00", "S", "1406"},
        {7, 5, "5101", "00", "S", "1551"},
        {7, 5, "6.102", "00", "S", "2551"},
        {7, 5, "5401", "00", "S", "1403"},
        {7, 5, "6401", "00", "S", "2403"},
        {7, 5, "5405", "00", "S", ""},
        {7, 0, "5102", "00", "S", ""},
        {7, 6, "5102", "00", "S", ""},
        // Receipt type 8 by entry type.
        {8, 1, "1102", "00", "S", "1102"},
        {8, 1, "1.102", "00", "S", "1102"},
        {8, 1, "5102", "00", "S", ""},
        {8, 2, "5102", "00", "S", ""},
        {8, 3, "5102", "00", "N", "1128"},
        {8, 3, "5102", "00", "S", "1102"},
        {8, 4, "5102", "00", "S", "1406"},
        {8, 5, "9999", "00", "S", "1102"},
        {8, 6, "5102", "00", "S", ""},
        // Any other receipt type keeps the supplier's CFOP as it came.
        {0, 0, "5102", "00", "S", "5102"},
        {99, 0, "6.102", "00", "S", "6.102"},
        {5, 1, "5.949", "CSON", "N", "5.949"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CONVERTER_CFOP_ENTRADA(c.rt, c.te, QLatin1String(c.cfop), QLatin1String(c.cst),
                                         QLatin1String(c.pscm)),
                  QLatin1String(c.entry))
            << "receipt " << c.rt << " entry " << c.te << " " << c.cfop << " " << c.cst << " PSCM " << c.pscm;
}

// Receipt types, entry types and regimes are whole numbers of 64 bits: one beyond 32 bits is a code
// of its own, never the small code it would be cut to.
TEST(TaxRulesTest, WideCodesAreNeverCut) {
    // The shift is done on a 64-bit one, as shifting a 32-bit int by 32 is undefined. The low 32
    // bits of the result are zero, so wide + 7 cut to 32 bits would be exactly 7.
    const qint64 wide = qint64{1} << 32;
    // Cut to receipt type 7, this would answer 1102; as an unknown type it returns the CFOP as it
    // came.
    EXPECT_EQ(CONVERTER_CFOP_ENTRADA(wide + 7, 1, QStringLiteral("5102"), QStringLiteral("00"),
                                     QStringLiteral("S")),
              QStringLiteral("5102"));
    // Here the receipt type is known and the entry type is not, so the answer is empty, as for
    // entry types 0 and 6.
    EXPECT_EQ(CONVERTER_CFOP_ENTRADA(7, wide + 1, QStringLiteral("5102"), QStringLiteral("00"),
                                     QStringLiteral("S")),
              QString());
    // Cut to regime 3, this would be class 2, as the column table has it.
    EXPECT_EQ(CLASSIFICAR_COLUNA_LIVRO(QStringLiteral("ICMS"), QStringLiteral("40"), QStringLiteral("5102"),
                                       wide + 3),
              0);
    IcmsCreditArgs a;
    a.cRT = 3;
    a.IDtRMERC = wide + 5;
    a.vBC_ICMS = Decimal(1000);
    a.pICMS = Decimal(18);
    EXPECT_EQ(CALCULAR_BASE_CREDITO_ICMS(a), std::nullopt);
    EXPECT_EQ(CALCULAR_CREDITO_ICMS(a), std::nullopt);
    // The same arguments with the plain code 5 give 18% of 1000, so the empty results above come
    // from the wide code and not from an input left unset.
    a.IDtRMERC = 5;
    EXPECT_EQ(CALCULAR_CREDITO_ICMS(a), Decimal(180));
}

TEST(EntryCfopTest, BothCfopFormsGiveTheSameEntry) {
    const char* cfops[] = {"5101", "5102", "5401", "5403", "5405", "5901", "5915", "5916",
                           "5929", "5949", "6100", "6101", "6102", "6401", "6403", "6404",
                           "6405", "6901", "6915", "6916", "6929", "6949", "7100", "1102"};
    for (const char* d : cfops) {
        const QString digits = QLatin1String(d);
        const QString dotted = digits.left(1) + QLatin1Char('.') + digits.mid(1);
        // Receipt types that hand back the supplier's CFOP, such as 0, 5 and 99, must stay out of
        // this list: their answer keeps the dot, so the two forms would rightly differ.
        for (int rt : {1, 3, 6, 7, 8, 22})
            for (int te : {0, 1, 2, 3, 4, 5})
                for (const char* cst : {"CSON", "60", "00"})
                    for (const char* pscm : {"S", "N"})
                        EXPECT_EQ(
                            CONVERTER_CFOP_ENTRADA(rt, te, digits, QLatin1String(cst), QLatin1String(pscm)),
                            CONVERTER_CFOP_ENTRADA(rt, te, dotted, QLatin1String(cst), QLatin1String(pscm)))
                            << d << " receipt " << rt << " entry " << te << " " << cst << " " << pscm;
    }
}

}  // namespace
