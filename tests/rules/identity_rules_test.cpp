// The check digits of the identities, against the routines the Receita Federal and each state
// publish: the valid values below are the published routines' own examples where they give one, and
// otherwise worked out by hand from the routine (the sums are in the comments).
#include "rules/identity_rules.h"

#include <gtest/gtest.h>

#include <QSet>
#include <optional>

using namespace vel::identity;

namespace {

// One row of a registration table: the state, the registration, the answer expected of the state's
// rule, and the reason for it. Both tables that use it feed the same function, the first with the
// text as it stands and the second after registrationDigits has stripped it.
struct Registration {
    const char* uf;
    // Read with fromLatin1, like the state, so both must stay plain ASCII: an accented letter in
    // this UTF-8 source would turn into two characters.
    const char* ie;
    bool valid;
    // Takes no part in any comparison. It goes into the trace, where it explains a failing row, so
    // accents do no harm here.
    const char* why;
};

// Each of the 27 units: a valid registration in each of its current forms, a wrong check digit, a
// wrong length, a valid registration of another unit that its rule refuses, and, where its routine
// fixes its first digits, a number whose digits are right but whose first ones are not (a valid
// number of another state whose check digit happens to fit among them).
const Registration kRegistrations[] = {
    {"AC", "0100482300112", true, "published example 01.004.823/001-12"},
    {"AC", "0100482300113", false, "second check digit"},
    {"AC", "0100482300102", false, "first check digit"},
    {"AC", "010048230011", false, "12 digits"},
    {"AC", "0200482300194", false, "02: the routine fixes 01 (its check digits are right: 0200482300194)"},
    {"AC", "0730000100109", false, "the Federal District's example, of the same digits"},
    {"AL", "240000048", true, "published example 24000004-8: 58 mod 11 is 3, 11 - 3 = 8"},
    {"AL", "240000049", false, "check digit"},
    {"AL", "245000046", true, "kind 5, substitute: 24500004-6"},
    {"AL", "24000004", false, "8 digits"},
    {"AL", "250000040", false, "25: the routine fixes 24 (its digit is right)"},
    // The kind of company after 24 is not asked: SEFAZ-AL's routine and SINTEGRA's copy disagree on
    // it, and registrations of kind 2 are issued.
    {"AL", "241000041", true, "kind 1: 65 mod 11 is 10, 11 - 10 = 1"},
    {"AL", "241456789", true, "kind 1: 167 mod 11 is 2, 11 - 2 = 9"},
    {"AL", "242456782", true, "kind 2: 174 mod 11 is 9, 11 - 9 = 2"},
    {"AL", "246456787", true, "kind 6: 202 mod 11 is 4, 11 - 4 = 7"},
    {"AL", "249456788", true, "kind 9: 223 mod 11 is 3, 11 - 3 = 8"},
    {"AL", "250456788", false, "25 (its digit is right: 168 mod 11 is 3)"},
    {"AL", "230456782", false, "23 (its digit is right: 152 mod 11 is 9)"},
    {"AL", "689849788", false, "a number whose digit fits, not 24"},
    {"AL", "200400401", false, "Rio Grande do Norte's example, whose digit fits"},
    {"AP", "030123459", true, "published example 03.012.345-9: p 5, 79 mod 11 is 2"},
    {"AP", "030123450", false, "check digit"},
    {"AP", "030170011", true, "range 03017001-03019022, p 9"},
    {"AP", "030170071", true, "range of p 9: 79 + 9 = 88, remainder 0 gives d = 1"},
    {"AP", "030170070", false, "range of p 9: a remainder of 0 gives 1, not 0"},
    {"AP", "030190231", true, "from 03019023 on, p 0: 87 mod 11 is 10, 11 - 10 = 1"},
    {"AP", "040123459", false, "not 03"},
    {"AP", "03012345", false, "8 digits"},
    {"AP", "240000048", false, "Alagoas's example"},
    {"AM", "999999990", true, "published example 99.999.999-0: 396 mod 11 is 0"},
    {"AM", "999999991", false, "check digit"},
    {"AM", "99999999", false, "8 digits"},
    {"AM", "110042490114", false, "São Paulo's example"},
    {"BA", "12345663", true, "published example 123456-63: modulo 10"},
    {"BA", "61234557", true, "published example 612345-57: first digit 6, modulo 11"},
    {"BA", "12345636", false, "8 digits, check digits swapped"},
    {"BA", "123456748", true, "published example 1234567-48: second digit 2, modulo 10"},
    {"BA", "162345651", true, "published example 1623456-51: second digit 6, modulo 11"},
    {"BA", "162345650", false, "9 digits, second check digit"},
    {"BA", "1234567", false, "7 digits"},
    {"BA", "110042490114", false, "São Paulo's example"},
    {"CE", "060000015", true, "published example 06000001-5: 50 mod 11 is 6"},
    {"CE", "060000016", false, "check digit"},
    {"CE", "06000001", false, "8 digits"},
    {"CE", "0100482300112", false, "Acre's example"},
    {"DF", "0730000100109", true, "published example 07.300.001/001-09"},
    {"DF", "0730000100119", false, "first check digit"},
    {"DF", "0730000100108", false, "second check digit"},
    {"DF", "073000010010", false, "12 digits"},
    {"DF", "110042490114", false, "São Paulo's example"},
    // Its first digits, 07, could not be confirmed as fixed by its current routine: not asked.
    {"DF", "0100482300112", true, "Acre's example, of the same digits"},
    {"ES", "999999990", true, "published example 999.999.99-0"},
    {"ES", "999999999", false, "check digit"},
    {"ES", "9999999990", false, "10 digits"},
    {"ES", "0100482300112", false, "Acre's example"},
    {"GO", "109876547", true, "published example 10.987.654-7: 202 mod 11 is 4"},
    {"GO", "109876548", false, "check digit"},
    {"GO", "101031051", true, "remainder 1 within 10103105-10119997: 1, of the former routine"},
    {"GO", "101031050", true, "remainder 1 within 10103105-10119997: 0, of the current routine"},
    {"GO", "201234564", true, "20, of the current routine: 172 mod 11 is 7"},
    {"GO", "298765438", true, "29, of the current routine"},
    {"GO", "151234566", true, "15, of the former routine"},
    {"GO", "10987654", false, "8 digits"},
    {"GO", "127963456", false, "12: not 10, 11, 15 or 20 to 29 (its digit is right)"},
    {"GO", "301234566", false, "30 (its digit is right)"},
    {"GO", "104000040", true, "remainder 1 outside that range gives 0"},
    {"GO", "104000041", false, "remainder 1 outside that range: not 1"},
    {"GO", "110944020", true, "11094402 may end in 0"},
    {"GO", "110944021", true, "11094402 may end in 1"},
    {"MA", "120000385", true, "published example 12.000.038-5"},
    {"MA", "120000384", false, "check digit"},
    {"MA", "12000038", false, "8 digits"},
    {"MA", "130000388", false, "13: the routine fixes 12 (its digit is right)"},
    {"MA", "689849788", false, "a number whose digit fits, not 12"},
    {"MT", "00130000019", true, "published example 0013000001-9: 35 mod 11 is 2"},
    {"MT", "00130000018", false, "check digit"},
    {"MT", "130000019", true, "the same number in 9 digits, as issued today"},
    {"MT", "135024544", true, "13502454-4: 117 mod 11 is 7"},
    {"MT", "00135024544", true, "the same number in the former 11 digits"},
    {"MT", "135024545", false, "9 digits, check digit"},
    {"MT", "141234563", true, "the new series 14: 14123456-3"},
    {"MT", "0135024544", false, "10 digits"},
    {"MT", "110042490114", false, "São Paulo's example"},
    {"MS", "283115947", true, "28311594-7: 169 mod 11 is 4, 11 - 4 = 7"},
    {"MS", "283115948", false, "check digit"},
    {"MS", "28311594", false, "8 digits"},
    {"MS", "293115940", false, "29: the routine fixes 28 (its digit is right)"},
    {"MS", "240000048", false, "Alagoas's example, whose digit fits"},
    {"MG", "0623079040081", true, "published example 062.307.904/0081"},
    {"MG", "0623079040082", false, "second check digit"},
    {"MG", "0623079040071", false, "first check digit"},
    {"MG", "062307904008", false, "12 digits"},
    {"MG", "0100482300112", false, "Acre's example"},
    {"PA", "159999995", true, "published example 15-999999-5"},
    {"PA", "159999996", false, "check digit"},
    {"PA", "751234567", true, "the series 75 opened in 2024: 75123456-7"},
    {"PA", "15999999", false, "8 digits"},
    {"PA", "165554070", false, "16: not 15 or 75 (its digit is right)"},
    {"PA", "240000048", false, "Alagoas's example, whose digit fits"},
    {"PB", "060000015", true, "published example 06000001-5"},
    {"PB", "060000010", false, "check digit"},
    {"PB", "06000001", false, "8 digits"},
    {"PB", "110042490114", false, "São Paulo's example"},
    {"PR", "1234567850", true, "published example 123.45678-50: 138 mod 11 is 6, 166 mod 11 is 1"},
    {"PR", "1234567851", false, "second check digit"},
    {"PR", "1234567840", false, "first check digit"},
    {"PR", "123456785", false, "9 digits"},
    {"PR", "2243658792", false, "Rio Grande do Sul's example"},
    {"PE", "032141840", true, "published e-Fisco example 0321418-40: 73 mod 11 is 7, 100 mod 11 is 1"},
    {"PE", "032141841", false, "e-Fisco second check digit"},
    {"PE", "18100100000049", true, "published CACEPE example 18.1.001.0000004-9"},
    {"PE", "18100100000048", false, "CACEPE check digit"},
    {"PE", "0321418400", false, "10 digits"},
    {"PE", "110042490114", false, "São Paulo's example"},
    {"PI", "012345679", true, "published example 01234567-9: 112 mod 11 is 2"},
    {"PI", "012345670", false, "check digit"},
    {"PI", "01234567", false, "8 digits"},
    {"PI", "110042490114", false, "São Paulo's example"},
    {"RJ", "99999993", true, "published example 99.999.99-3"},
    {"RJ", "99999994", false, "check digit"},
    {"RJ", "999999930", false, "9 digits"},
    {"RJ", "77665544", true, "77.665.54-4: 172 mod 11 is 7"},
    {"RJ", "110042490114", false, "São Paulo's example"},
    {"RN", "200400401", true, "published example 20.040.040-1: 54 x 10 mod 11 is 1"},
    {"RN", "2000400400", true, "published example 20.0.040.040-0: 560 mod 11 is 10, giving 0"},
    {"RN", "200400402", false, "check digit"},
    {"RN", "20040040", false, "8 digits"},
    {"RN", "210400404", false, "21: the routine fixes 20 (its digit is right)"},
    {"RN", "2100400401", false, "10 digits, 21 (its digit is right)"},
    {"RN", "240000048", false, "Alagoas's example, whose digit fits"},
    {"RS", "2243658792", true, "published example 224/3658792: 207 mod 11 is 9"},
    {"RS", "2243658793", false, "check digit"},
    {"RS", "224365879", false, "9 digits"},
    {"RS", "1234567850", false, "Paraná's example"},
    {"RO", "00000000625213", true, "published example 0000000062521-3: 74 mod 11 is 8"},
    {"RO", "00000000625214", false, "check digit"},
    {"RO", "101625213", true, "former published example 101.62521-3"},
    {"RO", "101625210", false, "former form, check digit"},
    {"RO", "0000000062521", false, "13 digits"},
    {"RO", "110042490114", false, "São Paulo's example"},
    {"RR", "240066281", true, "published example 24006628-1: 154 mod 9 is 1"},
    {"RR", "240066282", false, "check digit"},
    {"RR", "24006628", false, "8 digits"},
    {"RR", "250066283", false, "25: the routine fixes 24 (its digit is right)"},
    {"RR", "240000048", false, "Alagoas's example"},
    {"SC", "251040852", true, "published example 251.040.852: 119 mod 11 is 9"},
    {"SC", "251040853", false, "check digit"},
    {"SC", "25104085", false, "8 digits"},
    {"SC", "110042490114", false, "São Paulo's example"},
    {"SP", "110042490114", true, "published example 110.042.490.114"},
    {"SP", "110042490115", false, "second check digit"},
    {"SP", "110042491114", false, "first check digit"},
    {"SP", "P011004243002", true, "published rural producer example P-01100424.3/002"},
    {"SP", "P011004244002", false, "rural producer check digit"},
    {"SP", "110.042.490.114", false, "punctuation the file would carry"},
    {"SP", "11004249011", false, "11 digits"},
    {"SP", "0623079040081", false, "Minas Gerais's example"},
    {"SE", "271234563", true, "published example 27123456-3"},
    {"SE", "271234564", false, "check digit"},
    {"SE", "27123456", false, "8 digits"},
    {"SE", "110042490114", false, "São Paulo's example"},
    {"TO", "29010227836", true, "published former example 29.01.022783-6: 170 mod 11 is 5"},
    {"TO", "29040227836", false, "former form, kind 04"},
    {"TO", "290227836", true, "9 digits: 29022783-6, 170 mod 11 is 5"},
    {"TO", "290227837", false, "9 digits, check digit"},
    {"TO", "2902278", false, "7 digits"},
    {"TO", "110042490114", false, "São Paulo's example"},
};

// Two rows worked through. Alagoas 24000004 is weighted 9 down to 2: 2x9 + 4x8 + 4x2 = 58,
// remainder 3 by 11, and 11 - 3 = 8. Acre has two digits, the second counting the first:
// 01004823001 gives 120, remainder 10, digit 1; with that 1 appended the sum is 141, remainder 9,
// digit 2. This is why a wrong first digit and a wrong second digit are separate rows.
TEST(IdentityRulesTest, EveryStateRegistrationByItsStatesRule) {
    // Gathers the states that have at least one row marked valid. It follows the table and not the
    // rule's answers, so it measures how complete the table is.
    QSet<QString> covered;
    for (const Registration& c : kRegistrations) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ie + ": " + c.why);
        const std::optional<bool> v =
            stateRegistrationValid(QString::fromLatin1(c.uf), QString::fromLatin1(c.ie));
        // An empty result means that the state has no rule, which is a different thing from an
        // invalid registration. ASSERT is needed because the next line dereferences it.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.valid);
        if (c.valid) covered.insert(QString::fromLatin1(c.uf));
    }
    // Each unit has its valid case (and, above, its wrong one).
    EXPECT_EQ(covered.size(), 27);
    // Keeps table and code in step both ways: a state added to stateCodes() without a valid row
    // here fails, and so does a row for a state that the list lacks.
    EXPECT_EQ(QSet<QString>(stateCodes().begin(), stateCodes().end()), covered);
}

// A registration typed with blanks, points, hyphens, slashes, commas or colons is its digits.
TEST(IdentityRulesTest, ARegistrationIsItsDigitsWhateverIsTypedBetweenThem) {
    // Minas Gerais worked through for 062345678002: a 0 is put in after 062, the digits are
    // multiplied by 1 and 2 in turn and the digits of the products added, which gives 38; the next
    // ten is 40, so the first check digit is 2. The second weights the twelve digits 3, 2, 11, 10
    // down to 2: 268, remainder 4 by 11, and 11 - 4 = 7.
    const Registration cases[] = {
        {"RJ", "70 123 45 2", true, "7, 0, 1, 2, 3, 4, 5 weighted 2, 7, 6, 5, 4, 3, 2: 64 mod 11 is 9"},
        {"RJ", "70.123.45-2", true, "the same, with points and a hyphen"},
        {"RJ", "70 123 45 3", false, "check digit"},
        {"MG", "062 345 678 0027", true, "first digit 2 (sum 38), second 7 (268 mod 11 is 4)"},
        {"MG", "062.345.678/0027", true, "the same, with points and a slash"},
        {"MG", " 0623456780027 ", true, "blanks about it"},
        {"MG", "062 345 678 0028", false, "second check digit"},
        {"SP", "110 042,490:114", true, "published example 110.042.490.114"},
        {"AL", "24 145678-9", true, "kind 1"},
    };
    for (const Registration& c : cases) {
        SCOPED_TRACE(std::string(c.uf) + " '" + c.ie + "': " + c.why);
        EXPECT_EQ(
            stateRegistrationValid(QString::fromLatin1(c.uf), registrationDigits(QString::fromLatin1(c.ie))),
            std::optional<bool>(c.valid));
    }
    EXPECT_EQ(registrationDigits(QStringLiteral("062 345 678 0027")), QStringLiteral("0623456780027"));
    // Letters survive the stripping. Were they dropped, ISENTO would become an empty text and
    // could no longer be recognised as exempt.
    EXPECT_EQ(registrationDigits(QStringLiteral("ISENTO")), QStringLiteral("ISENTO"));
}

TEST(IdentityRulesTest, ExemptIsNoRegistrationAndAForeignUnitHasNoRule) {
    EXPECT_TRUE(isExempt(QStringLiteral("ISENTO")));
    // Blanks around the word and small letters are accepted, so isExempt can be asked about the
    // text as typed.
    EXPECT_TRUE(isExempt(QStringLiteral(" isento ")));
    EXPECT_FALSE(isExempt(QStringLiteral("110042490114")));
    // Every state's rule calls ISENTO invalid instead of having no answer. A caller that accepts
    // exempt parties must therefore ask isExempt before it asks for the check digits.
    for (const QString& uf : stateCodes())
        EXPECT_EQ(stateRegistrationValid(uf, QStringLiteral("ISENTO")), std::optional<bool>(false))
            << uf.toStdString();
    EXPECT_EQ(stateRegistrationValid(QStringLiteral("EX"), QStringLiteral("123")), std::nullopt);
    // State codes are matched in capitals. A small "sp" has no rule and gives the same empty
    // result as "EX", not false, so a caller must not take the empty result as a verdict on the
    // number.
    EXPECT_EQ(stateRegistrationValid(QStringLiteral("sp"), QStringLiteral("110042490114")), std::nullopt);
}

// The first two of the seven digits name the state: 3550308 begins with 35 and gives SP. An unused
// prefix gives an empty text, and so does a code of six digits, even one that begins with 35.
TEST(IdentityRulesTest, TownCodesNameTheirStates) {
    EXPECT_EQ(stateOfTown(QStringLiteral("3550308")), QStringLiteral("SP"));
    EXPECT_EQ(stateOfTown(QStringLiteral("3106200")), QStringLiteral("MG"));
    EXPECT_EQ(stateOfTown(QStringLiteral("5300108")), QStringLiteral("DF"));
    EXPECT_EQ(stateOfTown(QStringLiteral("1100205")), QStringLiteral("RO"));
    EXPECT_EQ(stateOfTown(QStringLiteral("3450308")), QString());  // no state 34
    EXPECT_EQ(stateOfTown(QStringLiteral("355030")), QString());
}

TEST(IdentityRulesTest, StatesByTheirIbgeCodes) {
    EXPECT_EQ(codeOfState(QStringLiteral("SP")), QStringLiteral("35"));
    EXPECT_EQ(codeOfState(QStringLiteral("MG")), QStringLiteral("31"));
    EXPECT_EQ(codeOfState(QStringLiteral("RO")), QStringLiteral("11"));
    EXPECT_EQ(codeOfState(QStringLiteral("DF")), QStringLiteral("53"));
    // The way back has no code for the foreign unit and answers with an empty text, the same sign
    // of failure that stateOfTown uses.
    EXPECT_EQ(codeOfState(QStringLiteral("EX")), QString());
}

TEST(IdentityRulesTest, CnpjAndCpfByTheirCheckDigits) {
    // The first row worked through: 112223330001 weighted 5, 4, 3, 2, 9 down to 2 gives 102,
    // remainder 3 by 11, digit 8. With the 8 appended and the weights starting at 6 the sum is
    // 120, remainder 10, digit 1. Text with punctuation or small letters is refused, so the value
    // has to pass through federalDigits before it comes here.
    const std::pair<const char*, bool> cnpjs[] = {
        {"11222333000181", true},   // 11.222.333/0001-81
        {"11222333000182", false},  // second digit
        {"11222333000191", false},  // first digit
        {"12ABC34501DE35", true},   // the Receita Federal's alphanumeric example 12.ABC.345/01DE-35
        {"12ABC34501DE36", false}, {"12abc34501DE35", false},  // capitals only
        {"00000000000000", false}, {"11.222.333/0001-81", false}, {"1122233300018", false},
    };
    for (const auto& [v, valid] : cnpjs) EXPECT_EQ(cnpjValid(QString::fromLatin1(v)), valid) << v;
    // The first row worked through: 529982247 weighted 10 down to 2 gives 295, remainder 9 by 11,
    // digit 2. With the 2 appended and weights 11 down to 2 the sum is 347, remainder 6, digit 5.
    const std::pair<const char*, bool> cpfs[] = {
        {"52998224725", true},   // 529.982.247-25
        {"52998224726", false},  // second digit
        {"52998224715", false},  // first digit
        {"11111111111", false},  // equal digits pass the sums, and are no CPF
        {"529.982.247-25", false}, {"5299822472", false},
    };
    for (const auto& [v, valid] : cpfs) EXPECT_EQ(cpfValid(QString::fromLatin1(v)), valid) << v;
}

// A CPF or CNPJ as typed becomes what the file carries: punctuation and blanks removed, the letters
// of an alphanumeric CNPJ in capitals, on which its check digits are computed; a character that no
// rule names is found as the first of them.
TEST(IdentityRulesTest, FederalIdentitiesAsTypedAndTheirForeignCharacters) {
    struct Case {
        const char* typed;
        const char* digits;
        // Chooses the rule for both the validity check and the search for a foreign character,
        // because the two identities allow different characters: the A of 12ABC34501DE35 belongs
        // in a CNPJ, while the A at the end of the last row is foreign to a CPF.
        bool cnpj;
        bool valid;
        // One Latin-1 code, where '\xc1' is Á. The typed text is read as UTF-8, in which Á takes
        // two bytes but becomes a single QChar, and the comparison below converts this code to the
        // same QChar.
        std::optional<char> foreign;
    };
    const Case cases[] = {
        {"17 345 678 0001 09", "17345678000109", true, true, std::nullopt},
        {"17.345.678/0001-09", "17345678000109", true, true, std::nullopt},
        {"12.abc.345/01de-35", "12ABC34501DE35", true, true, std::nullopt},
        {"12abc34501de35", "12ABC34501DE35", true, true, std::nullopt},
        {" 12ABC34501DE35 ", "12ABC34501DE35", true, true, std::nullopt},
        {"12*BC34501DE35", "12*BC34501DE35", true, false, '*'},
        {"12ÁBC34501DE35", "12ÁBC34501DE35", true, false, '\xc1'},
        {"529 982 247 25", "52998224725", false, true, std::nullopt},
        {"529.982.247-25", "52998224725", false, true, std::nullopt},
        {"5299822472a", "5299822472A", false, false, 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Just punctuation and blanks go. A character such as * or Á stays in its place, so the
        // result is refused and the character can still be named to the user, where dropping it
        // would leave a text that is merely too short.
        const QString digits = federalDigits(QString::fromUtf8(c.typed));
        EXPECT_EQ(digits, QString::fromUtf8(c.digits));
        EXPECT_EQ(c.cnpj ? cnpjValid(digits) : cpfValid(digits), c.valid);
        const std::optional<QChar> foreign = foreignCharacter(digits, c.cnpj);
        EXPECT_EQ(foreign.has_value(), c.foreign.has_value());
        // The line above has already compared presence. This guard keeps the dereferences away
        // from an empty value when the two disagree, since EXPECT lets the loop go on.
        if (foreign && c.foreign) {
            EXPECT_EQ(*foreign, QChar::fromLatin1(*c.foreign));
        }
    }
}

// One digit repeated is no CPF or CNPJ, though some of them pass the check digits' sums.
TEST(IdentityRulesTest, OneRepeatedDigitIsToldApart) {
    // The test is for digits: fourteen times A is not a repeated digit, an empty text is not one
    // either, and a single different last digit is enough for false.
    const std::pair<const char*, bool> cases[] = {
        {"11111111111", true},     {"00000000000", true},     {"99999999999999", true},
        {"00000000000000", true},  {"52998224725", false},    {"11111111112", false},
        {"11222333000181", false}, {"AAAAAAAAAAAAAA", false}, {"", false},
    };
    for (const auto& [v, repeated] : cases)
        EXPECT_EQ(oneRepeatedDigit(QString::fromLatin1(v)), repeated) << v;
    // The sums alone would let both of these through. For 11111111111 they are 54 and 65, each
    // with remainder 10 and so digit 1; for fourteen zeros they are 0, which gives digit 0. The
    // repeated digit has to be ruled out separately.
    EXPECT_FALSE(cpfValid(QStringLiteral("11111111111")));
    EXPECT_FALSE(cnpjValid(QStringLiteral("00000000000000")));
}

// The demo's own sale 1234: SP (35), November 2026, CNPJ 11222333000181, model 55, series 001,
// number 000001234, form 1, code 00001234, digit 5.
const QString kKey = QStringLiteral("35261111222333000181550010000012341000012345");

TEST(IdentityRulesTest, AccessKeysByTheirCheckDigitAndParts) {
    // The 43 digits before the last are weighted from the right with 2 to 9, over and over. For
    // this key the sum is 380, remainder 6 by 11, and 11 - 6 = 5, its last digit.
    EXPECT_TRUE(accessKeyValid(kKey));
    EXPECT_FALSE(accessKeyValid(QStringLiteral("35261111222333000181550010000012341000012346")));
    // A key has exactly 44 characters: 43 and 45 are both refused, and the letter in the last
    // place below is refused too, since the check digit itself is a digit even where the issuer
    // may hold letters.
    EXPECT_FALSE(accessKeyValid(kKey.left(43)));
    EXPECT_FALSE(accessKeyValid(kKey + QLatin1Char('0')));
    EXPECT_FALSE(accessKeyValid(QStringLiteral("3526111122233300018155001000001234100001234X")));
    // An alphanumeric issuer counts as its characters' codes less 48: the key of the Receita's
    // example CNPJ 12ABC34501DE35, whose sum of the 43 is 720, remainder 5, digit 6.
    EXPECT_TRUE(
        accessKeyValid(QStringLiteral("352611"
                                      "12ABC34501DE35"
                                      "550010000012341000012346")));
    EXPECT_FALSE(
        accessKeyValid(QStringLiteral("352611"
                                      "12ABC34501DE35"
                                      "550010000012341000012341")));
    // The parts are cut at fixed widths: 2 for the state, 4 for year and month, 14 for the issuer,
    // 2, 3 and 9 for model, series and number, and the last character for the digit. They keep
    // their leading zeros, so 001 and 000001234 are expected and not 1 and 1234.
    const std::optional<AccessKeyParts> p = accessKeyParts(kKey);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->state, QStringLiteral("35"));
    EXPECT_EQ(p->yearMonth, QStringLiteral("2611"));
    EXPECT_EQ(p->issuer, QStringLiteral("11222333000181"));
    EXPECT_EQ(p->model, QStringLiteral("55"));
    EXPECT_EQ(p->series, QStringLiteral("001"));
    EXPECT_EQ(p->number, QStringLiteral("000001234"));
    EXPECT_EQ(p->digit, QStringLiteral("5"));
}

// A field without a value is not compared, which is different from an empty one: an empty number
// or series is reported as a disagreement, while an empty state or an unreadable date is passed
// over. Series and number are compared as numbers, so 1 agrees with 001 and 1234 with 000001234,
// and a series A agrees with nothing.
TEST(IdentityRulesTest, AKeyDisagreesWithTheDocumentThatCarriesIt) {
    struct Case {
        // Filled by position in the cases: model, series, number, issuer, state code and date of
        // issue. Fields left out at the end hold no value and are not compared, so a change in
        // their order would silently alter what the rows test.
        KeyedDocument document;
        QStringList disagreements;
    };
    // The date counts by month and year alone, written with or without slashes: 10112026 and
    // 30/11/2026 both agree with the key's 2611, while 01122026 gives 2612 and 10112025 gives
    // 2511. The names come back in a fixed order, model before UF before ANO E MÊS, and
    // QStringList compares in order, so the expected lists must keep it.
    const Case cases[] = {
        {{"55", "1", "1234", "11222333000181"}, {}},
        {{"55", "001", "000001234", "11222333000181"}, {}},
        {{"65", "2", "1234", "11222333000181"}, {"MODELO", "SÉRIE"}},
        {{"55", "1", "1235", "11222333000181"}, {"NÚMERO"}},
        {{"55", "1", "", std::nullopt}, {"NÚMERO"}},
        {{"55", "1", "1234", "33444555000181"}, {"EMITENTE"}},
        {{"55", "", "1234", std::nullopt}, {"SÉRIE"}},
        {{"55", "A", "1234", std::nullopt}, {"SÉRIE"}},
        {{std::nullopt, "1", std::nullopt, std::nullopt}, {}},
        // The issuer's state (SP, 35) and the year and month of issue (November 2026) stand first.
        {{"55", "1", "1234", "11222333000181", "35", "10112026"}, {}},
        {{"55", "1", "1234", "11222333000181", "35", "30/11/2026"}, {}},
        {{"55", "1", "1234", "11222333000181", "33", "10112026"}, {"UF"}},
        {{"55", "1", "1234", "11222333000181", "35", "01122026"}, {"ANO E MÊS"}},
        {{"55", "1", "1234", std::nullopt, std::nullopt, "10112025"}, {"ANO E MÊS"}},
        {{"65", "1", "1234", std::nullopt, "31", "10102026"}, {"MODELO", "UF", "ANO E MÊS"}},
        {{"55", "1", "1234", std::nullopt, "", "no date"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(keyDisagreements(kKey, c.document), c.disagreements);
    // An issuer with a CPF stands in the key as 000 and its eleven digits.
    const QString ofPerson = QStringLiteral("3526110005299822472555001000000077100000007");
    // The added 0 just fills the 44th place. The weighted sum of these 43 digits is 580, remainder
    // 8, which would call for a 3, so the comparison does not depend on the check digit; that is
    // accessKeyValid's question.
    EXPECT_TRUE(keyDisagreements(ofPerson + QLatin1Char('0'), {"55", "1", "77", "52998224725"}).isEmpty());
    // The CF-e SAT's series and number stand elsewhere: only its model and issuer are read.
    const QString sat = QStringLiteral("3526111122233300018159000123456000123000123");
    // Series 9 and number 9 occur nowhere as such in this key and still raise nothing, because
    // model 59 switches those two comparisons off. The model itself is still compared, as the next
    // expectation shows with 65.
    EXPECT_TRUE(keyDisagreements(sat + QLatin1Char('0'), {"59", "9", "9", "11222333000181"}).isEmpty());
    EXPECT_EQ(keyDisagreements(sat + QLatin1Char('0'), {"65", std::nullopt, std::nullopt, std::nullopt}),
              QStringList{"MODELO"});
}

}  // namespace
