#include "support/efd_content_check.h"

#include <gtest/gtest.h>

#include <QStringList>

using vel::test::checkEfdContent;

namespace {

// A small period its receiver accepts: an own sale of two items of one key with an observation,
// a third party's document received, a cancelled document, an exempt freight received, ICMS due with its
// obligation, the inventory and the stock, and the mandatory registers.
const QStringList kSound = {
    "|0000|020|0|01112026|30112026|EMPRESA TESTE LTDA|11222333000181||SP|110042490114|3550308|||A|1|",
    "|0001|0|",
    "|0150|C1|CLIENTE UM LTDA|1058|22333444000181||111222330446|3550308||RUA UM|1||CENTRO|",
    "|0150|F1|FORNECEDOR UM LTDA|1058|33444555000181||0012345670053|3106200||RUA DOIS|2||CENTRO|",
    "|0190|UN|UNIDADE|",
    "|0200|IT1|ITEM UM|||UN|00|09012100||09||18,00||",
    "|0200|IT2|ITEM DOIS|||UN|07|09012100||09||18,00||",
    "|0400|5102|VENDA|",
    "|0460|OB1|PEDIDO 1|",
    "|0990|10|",
    "|C001|0|",
    "|C100|1|0|C1|55|00|1|123|35261111222333000181550010000001231000001234|10112026|10112026|200,00|0|0,00|0,"
    "00|"
    "200,00|9|0,00|0,00|0,00|200,00|36,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|C170|1|IT1||2|UN|100,00|0,00|0|000|5102|5102|100,00|18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|0,00||||||"
    "|||||||"
    "|",
    "|C170|2|IT2||1|UN|100,00|0,00|0|000|5102|5102|100,00|18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|0,00||||||"
    "|||||||"
    "|",
    "|C190|000|5102|18,00|200,00|200,00|36,00|0,00|0,00|0,00|0,00||",
    "|C195|OB1||",
    "|C100|0|1|F1|55|00|1|877|31261133444555000181550010000008771000008778|12112026|12112026|100,00|0|0,00|0,"
    "00|"
    "100,00|9|0,00|0,00|0,00|100,00|12,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|C190|000|1102|12,00|100,00|100,00|12,00|0,00|0,00|0,00|0,00||",
    "|C100|1|0||55|02|1|124|35261111222333000181550010000001241000001240|||||||||||||||||||||",
    "|C990|10|",
    "|D001|0|",
    "|D100|0|1|F1|57|00|1||3301|31261133444555000181570010000033011000033018|12112026|12112026|0||50,00|0,"
    "00|1|50,00|0,00|0,00|50,00|||3106200|3550308|",
    "|D190|040|1353|0,00|50,00|0,00|0,00|0,00||",
    "|D990|4|",
    "|E001|0|",
    "|E100|01112026|30112026|",
    "|E110|36,00|0,00|0,00|0,00|12,00|0,00|0,00|0,00|0,00|24,00|0,00|24,00|0,00|0,00|",
    "|E116|000|24,00|10122026|046-2|||||112026|",
    "|E990|5|",
    "|H001|0|",
    "|H005|30112026|100,00|01|",
    "|H010|IT1|UN|10,000|10,000000|100,00|0|||||",
    "|H990|4|",
    "|K001|0|",
    "|K100|01112026|30112026|",
    "|K200|30112026|IT1|10,000|0||",
    "|K990|4|",
    "|1001|0|",
    "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|",
    "|1990|3|",
    "|9001|0|",
    "|9990|2|",
    "|9999|44|",
};

QByteArray file(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QStringList replaced(const QString& from, const QString& to) {
    QStringList lines = kSound;
    for (QString& l : lines)
        if (l.startsWith(from)) l = to;
    lines.removeAll(QString());
    return lines;
}

QStringList inserted(const QString& after, const QString& line) {
    QStringList lines = kSound;
    lines.insert(lines.indexOf(after) + 1, line);
    return lines;
}

// The sale's second item, IT2 (stock unit UN), in boxes, with the box's 0190 and the item's
// conversions (0220 lines after its 0200).
QStringList inBoxes(const QStringList& conversions) {
    QStringList lines = inserted("|0190|UN|UNIDADE|", "|0190|CX|CAIXA|");
    for (QString& l : lines)
        if (l.startsWith("|C170|2|")) l.replace("|IT2||1|UN|", "|IT2||1|CX|");
    const qsizetype item = lines.indexOf(kSound[6]);
    for (qsizetype i = 0; i < conversions.size(); ++i) lines.insert(item + 1 + i, conversions[i]);
    return lines;
}

}  // namespace

TEST(EfdContentCheck, ASoundPeriodHasNoProblem) {
    EXPECT_EQ(checkEfdContent(file(kSound)), QStringList());
}

// One broken file per rule: each rule fires on its own fault.
TEST(EfdContentCheck, EachRuleFindsItsFault) {
    const QString purchase = kSound[16], cancelled = kSound[18];
    struct Case {
        const char* rule;
        QStringList lines;
    };
    const Case cases[] = {
        {"COD_VER", replaced("|0000|", QString(kSound[0]).replace("|020|", "|019|"))},
        {"COD_VER", replaced("|0000|", QString(kSound[0]).replace("30112026", "31122014"))},
        {"OBRIGATORIO", replaced("|0460|", "|0460|OB1||")},
        {"OBRIGATORIO",
         replaced("|C190|000|5102|", "|C190|000|5102|18,00|200,00|200,00|36,00|||0,00|0,00||")},
        {"SITUACAO",
         replaced(cancelled, QString(cancelled).replace("|124|", "|124|x|").replace("|||||||", "||||||"))},
        {"SITUACAO", inserted(cancelled, "|C190|000|5102|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||")},
        {"REFERENCIA", replaced("|C195|", "|C195|OB9||")},
        {"REFERENCIA",
         replaced("|C190|000|5102|", "|C190|000|5102|18,00|200,00|200,00|36,00|0,00|0,00|0,00|0,00|OB9|")},
        {"REFERENCIA", replaced("|K200|", "|K200|30112026|IT1|10,000|1|F9|")},
        {"REFERENCIA", replaced("|H010|", "|H010|IT1|KG|10,000|10,000000|100,00|0|||||")},
        {"DUPLICADO", inserted("|0190|UN|UNIDADE|", "|0190|UN|UNIDADE|")},
        // An item's line in a unit other than its stock unit needs its 0220; a 0220 converts another
        // unit, once.
        {"UNIDADE", inBoxes({})},
        {"UNIDADE", inBoxes({"|0220|UN|1,000000||"})},
        {"UNIDADE", inBoxes({"|0220|CX|12,000000||", "|0220|CX|12,000000||"})},
        {"IND_EMIT", replaced(purchase, QString(purchase).replace("|C100|0|1|", "|C100|1|1|"))},
        {"CFOP",
         replaced("|C190|000|1102|", "|C190|000|5102|12,00|100,00|100,00|12,00|0,00|0,00|0,00|0,00||")},
        {"SOMA_C170", replaced("|C170|2|", QString(kSound[13]).replace("|100,00|0,00|0|", "|10,00|0,00|0|"))},
        {"C190", replaced("|C190|000|1102|", QString())},
        {"C190", inserted(kSound[14], "|C190|000|5102|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||")},
        {"C190",
         replaced("|C190|000|5102|", "|C190|000|5102|18,00|200,00|190,00|36,00|0,00|0,00|0,00|0,00||")},
        {"SOMA_C190",
         replaced("|C190|000|5102|", "|C190|000|5102|18,00|190,00|200,00|36,00|0,00|0,00|0,00|0,00||")},
        {"D190", replaced("|D190|", QString())},
        {"SOMA_D190", replaced("|D190|", "|D190|040|1353|0,00|40,00|0,00|0,00|0,00||")},
        {"SOMA_D190", replaced("|D190|", "|D190|000|1353|12,00|50,00|50,00|6,00|0,00||")},
        {"E110", replaced("|E110|",
                          "|E110|36,00|0,00|0,00|0,00|12,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")},
        {"E110",
         replaced("|E110|",
                  "|E110|40,00|0,00|0,00|0,00|12,00|0,00|0,00|0,00|0,00|28,00|0,00|28,00|0,00|0,00|")},
        {"E110",
         replaced("|E110|",
                  "|E110|36,00|0,00|5,00|0,00|12,00|0,00|0,00|0,00|0,00|29,00|0,00|29,00|0,00|0,00|")},
        {"E110", replaced("|E110|", QString())},
        // CFOP 1605 is a debit whatever its first digit.
        {"E110",
         replaced("|C190|000|1102|", "|C190|000|1605|12,00|100,00|100,00|12,00|0,00|0,00|0,00|0,00||")},
        // A C197 whose code's third character is 1 is a credit adjustment that VL_AJ_CREDITOS carries.
        {"E110", inserted("|C195|OB1||", "|C197|SP10090001||IT1|0,00|0,00|5,00|0,00|")},
        {"E116", replaced("|E116|", QString())},
        {"K200", replaced("|K200|", "|K200|31102026|IT1|10,000|0||")},
        {"K200", replaced("|K200|", "|K200|30112026|IT2|10,000|0||")},
        {"K200", inserted("|K200|30112026|IT1|10,000|0||", "|K200|30112026|IT1|5,000|0||")},
        {"DIGITO",
         replaced("|0150|C1|",
                  "|0150|C1|CLIENTE UM LTDA|1058|22333444000105||111222330446|3550308||RUA UM|1||CENTRO|")},
        {"DIGITO",
         replaced("|0150|C1|", "|0150|C1|CLIENTE UM|1058||12345678900||3550308||RUA UM|1||CENTRO|")},
        {"DIGITO",
         replaced("|0150|C1|",
                  "|0150|C1|CLIENTE UM LTDA|1058|22333444000181||111222333444|3550308||RUA UM|1||CENTRO|")},
        {"DIGITO",
         replaced(
             "|0150|F1|",
             "|0150|F1|FORNECEDOR UM LTDA|1058|33444555000181||0012345670089|3106200||RUA DOIS|2||CENTRO|")},
        {"DIGITO", replaced("|0000|", QString(kSound[0]).replace("|11222333000181|", "|11222333000180|"))},
        {"DIGITO", inserted("|0001|0|", "|0015|RJ|12345678|")},
        {"COD_MUN", replaced("|0000|", QString(kSound[0]).replace("|3550308|", "|3106200|"))},
        {"CHAVE",
         replaced("|C100|1|0|C1|", QString(kSound[11]).replace("001231000001234|", "001231000001235|"))},
        {"CHAVE", replaced("|C100|1|0|C1|", QString(kSound[11]).replace("|1|123|", "|1|125|"))},
        {"CHAVE", replaced("|C100|1|0|C1|", QString(kSound[11]).replace("|55|00|1|123|", "|55|00|2|123|"))},
        {"CHAVE", replaced("|C100|1|0|C1|", QString(kSound[11]).replace("|55|00|1|123|", "|01|00|1|123|"))},
        {"CHAVE", replaced("|C100|0|1|F1|",
                           QString(purchase).replace("3126113344455500018155", "3126111122233300018155"))},
        {"CHAVE", replaced("|D100|", QString(kSound[21]).replace("033011000033018|", "033011000033019|"))},
        // A key of a valid digit issued in another month than the document's, or in another state
        // than its issuer's (33, RJ: the 43 digits' weighted sum 342, remainder 1, digit 0).
        {"CHAVE", replaced("|C100|1|0|C1|",
                           QString(kSound[11]).replace("|10112026|10112026|", "|10102026|10102026|"))},
        {"CHAVE", replaced("|C100|1|0|C1|", QString(kSound[11])
                                                .replace("35261111222333000181550010000001231000001234",
                                                         "33261111222333000181550010000001231000001230"))},
        // An NF-e without its key; a referenced NF-e's key of a wrong digit.
        {"CHAVE",
         replaced("|C100|1|0|C1|",
                  QString(kSound[11]).replace("|35261111222333000181550010000001231000001234|", "||"))},
        {"CHAVE", inserted(kSound[11],
                           "|C113|0|0|C1|55|1||122|09112026|35261111222333000181550010000001221000001228|")},
        // A participant, a unit, an item, a nature, an information and an observation no record names.
        {"SEM_REFERENCIA",
         inserted(kSound[3],
                  "|0150|C9|CLIENTE NOVE LTDA|1058|22333444000181||111222330446|3550308||RUA UM|1||CENTRO|")},
        {"SEM_REFERENCIA", inserted("|0190|UN|UNIDADE|", "|0190|KG|QUILOGRAMA|")},
        {"SEM_REFERENCIA", inserted(kSound[6], "|0200|IT9|ITEM NOVE|||UN|00|09012100||09||18,00||")},
        {"SEM_REFERENCIA", inserted("|0400|5102|VENDA|", "|0400|5405|VENDA COM ST|")},
        {"SEM_REFERENCIA", inserted("|0400|5102|VENDA|", "|0450|INF1|INFORMACAO|")},
        {"SEM_REFERENCIA", inserted("|0460|OB1|PEDIDO 1|", "|0460|OB2|PEDIDO 2|")},
        {"H005", replaced("|H005|", "|H005|30112026|99,00|01|")},
        {"1010", replaced("|1010|", QString())},
    };
    for (const Case& c : cases) {
        const QStringList found = checkEfdContent(file(c.lines));
        const QString prefix = QLatin1String(c.rule) + QLatin1Char(':');
        bool fired = false;
        for (const QString& p : found) fired = fired || p.startsWith(prefix);
        EXPECT_TRUE(fired) << c.rule << " not found in:\n" << found.join('\n').toStdString();
    }
}

// The registration of a participant is read by the routine of the state of its town, for every state:
// a valid registration passes, the same with a wrong check digit does not.
TEST(EfdContentCheck, EachStatesRegistrationByItsOwnRoutine) {
    struct State {
        const char* town;  // a town of the state (its capital): the first two digits name the state
        const char* valid;
        const char* wrong;
    };
    const State states[] = {
        {"1100205", "00000000625213", "00000000625214"},
        {"1200401", "0100482300112", "0100482300113"},
        {"1302603", "999999990", "999999991"},
        {"1400100", "240066281", "240066282"},
        {"1501402", "159999995", "159999996"},
        {"1600303", "030123459", "030123450"},
        {"1721000", "290227836", "290227837"},
        {"2111300", "120000385", "120000384"},
        {"2211001", "012345679", "012345670"},
        {"2304400", "060000015", "060000016"},
        {"2408102", "200400401", "200400402"},
        {"2507507", "060000015", "060000010"},
        {"2611606", "032141840", "032141841"},
        {"2704302", "240000048", "240000049"},
        {"2800308", "271234563", "271234564"},
        {"2927408", "12345663", "12345636"},
        {"3106200", "0623079040081", "0623079040082"},
        {"3205309", "999999990", "999999999"},
        {"3304557", "99999993", "99999994"},
        {"3550308", "110042490114", "110042490115"},
        {"4106902", "1234567850", "1234567851"},
        {"4205407", "251040852", "251040853"},
        {"4314902", "2243658792", "2243658793"},
        {"5002704", "283115947", "283115948"},
        {"5103403", "00130000019", "00130000018"},
        {"5208707", "109876547", "109876548"},
        {"5300108", "0730000100109", "0730000100119"},
    };
    const auto participant = [](const char* ie, const char* town) {
        return QStringLiteral("|0150|C1|CLIENTE UM LTDA|1058|22333444000181||%1|%2||RUA UM|1||CENTRO|")
            .arg(QLatin1String(ie), QLatin1String(town));
    };
    const auto digit = [](const QStringList& found) {
        for (const QString& p : found)
            if (p.startsWith(QLatin1String("DIGITO:"))) return true;
        return false;
    };
    for (const State& st : states) {
        SCOPED_TRACE(st.town);
        EXPECT_FALSE(digit(checkEfdContent(file(replaced("|0150|C1|", participant(st.valid, st.town))))));
        EXPECT_TRUE(digit(checkEfdContent(file(replaced("|0150|C1|", participant(st.wrong, st.town))))));
    }
}

// The practical guide's rule for the consumer's NF-e (model 65): C100 without participant and without
// ST, IPI, PIS and COFINS amounts, followed by its analytic records (and observations, adjustments
// and ST refunds) alone.
TEST(EfdContentCheck, AnNfceCarriesItsAnalyticRecordsAlone) {
    // C100 fields 02 to 29 of a regular NFC-e sale of 50,00 without ICMS.
    QStringList head = {"C100",     "1",        "0",
                        "",         "65",       "00",
                        "1",        "125",      "35261111222333000181650010000001251000001258",
                        "10112026", "10112026", "50,00",
                        "0",        "0,00",     "0,00",
                        "50,00",    "9",        "0,00",
                        "0,00",     "0,00",     "0,00",
                        "0,00"};
    const QString c190 = QStringLiteral("|C190|040|5102|0,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00||");
    const QString c170 = QStringLiteral(
        "|C170|1|IT1||1|UN|50,00|0,00|0|040|5102|5102|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||"
        "|||"
        "|||");
    const auto nfce = [&](const QStringList& fields, const QStringList& below) {
        QStringList lines = kSound;
        const QString after = kSound[18];  // the cancelled sale, the last document
        lines.insert(lines.indexOf(after) + 1,
                     QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|'));
        for (int i = 0; i < below.size(); ++i) lines.insert(lines.indexOf(after) + 2 + i, below[i]);
        return checkEfdContent(file(lines));
    };
    QStringList empty = head;
    for (int i = 0; i < 7; ++i) empty << QString();
    EXPECT_EQ(nfce(empty, {c190, QStringLiteral("|C195|OB1||")}), QStringList());
    const auto fires = [](const QStringList& found) {
        for (const QString& p : found)
            if (p.startsWith(QLatin1String("NFCE:"))) return true;
        return false;
    };
    EXPECT_TRUE(fires(nfce(empty, {c170, c190})));
    // VL_BC_ICMS_ST to VL_COFINS_ST, each filled with 0,00 in turn, and the participant.
    for (int f = 0; f < 7; ++f) {
        QStringList filled = empty;
        filled[22 + f] = QStringLiteral("0,00");
        EXPECT_TRUE(fires(nfce(filled, {c190}))) << f;
    }
    QStringList named = empty;
    named[3] = QStringLiteral("C1");
    EXPECT_TRUE(fires(nfce(named, {c190})));
}

// What the guide does not make a fault: an item's line in another unit with its conversion, VL_DOC a
// cent off its components, the ICMS of an extemporaneous document outside the totals, a document
// adjustment that E110 carries.
TEST(EfdContentCheck, WhatNoRuleMakesAFaultPasses) {
    const QString sale = kSound[11], purchase = kSound[16];
    QStringList adjusted = inserted("|C195|OB1||", "|C197|SP10090001||IT1|0,00|0,00|5,00|0,00|");
    for (QString& l : adjusted) {
        if (l.startsWith("|E110|"))
            l = "|E110|36,00|0,00|0,00|0,00|12,00|5,00|0,00|0,00|0,00|19,00|0,00|19,00|0,00|0,00|";
        if (l.startsWith("|E116|")) l = "|E116|000|19,00|10122026|046-2|||||112026|";
    }
    QStringList extemporaneous =
        replaced(purchase, QString(purchase).replace("|55|00|1|877|", "|55|01|1|877|"));
    for (QString& l : extemporaneous) {
        if (l.startsWith("|E110|"))
            l = "|E110|36,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|36,00|0,00|36,00|0,00|0,00|";
        if (l.startsWith("|E116|")) l = "|E116|000|36,00|10122026|046-2|||||112026|";
    }
    const QStringList passing[] = {
        inBoxes({"|0220|CX|12,000000|7891000100042|"}),
        replaced(sale,
                 QString(sale).replace("|9|0,00|0,00|0,00|200,00|36,00|", "|9|0,00|0,01|0,00|200,00|36,00|")),
        adjusted,
        extemporaneous,
    };
    for (const QStringList& lines : passing) EXPECT_EQ(checkEfdContent(file(lines)), QStringList());
}

namespace {

// The sale with its first item's PIS and COFINS groups (fields 25 to 36) as `group`, the second's as
// `second`, and the document's VL_PIS and VL_COFINS as `totals`.
QByteArray withContributions(const QString& group, const QString& second = QString(),
                             const QString& totals = QStringLiteral("0,00|0,00")) {
    const auto item = [](const char* number, const char* code, const QString& g) {
        QStringList fields = g.isEmpty() ? QStringList(12, QString()) : g.split(QLatin1Char('|'));
        return QStringLiteral(
                   "|C170|%1|%2||%3|UN|100,00|0,00|0|000|5102|5102|100,00|18,00|18,00|0,00|0,00|0,00|0|||"
                   "0,00|0,00|0,00|%4|||")
            .arg(QLatin1String(number), QLatin1String(code), QLatin1String(number[0] == '1' ? "2" : "1"),
                 fields.join(QLatin1Char('|')));
    };
    QStringList lines = kSound;
    lines[11].replace(QStringLiteral("|36,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
                      QStringLiteral("|36,00|0,00|0,00|0,00|%1|0,00|0,00|").arg(totals));
    lines[12] = item("1", "IT1", group);
    lines[13] = item("2", "IT2", second);
    return file(lines);
}

}  // namespace

// The items' PIS and COFINS as the guide has them: each group empty, or its CST with a base by value
// (base, rate in percent) or by quantity (quantity, rate per unit) and the value the base times the
// rate gives; the document's totals the items' sum where every item carries a value.
TEST(EfdContentCheck, EachContributionGroupIsWholeAndTrue) {
    struct Case {
        const char* group;
        const char* second;
        const char* totals;
        const char* rule;  // the rule it breaks; none for a sound group
    };
    const Case cases[] = {
        {"01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60", "", "0,00|0,00", nullptr},
        // 1,65 % of 100,05 is 1,650825: the cent the guide rounds to.
        {"01|100,05|1,6500|||1,65|01|100,05|7,6000|||7,60", "", "0,00|0,00", nullptr},
        {"03|||10,000|0,1000|1,00|03|||10,000|0,5000|5,00", "", "0,00|0,00", nullptr},
        {"04||||||04||||||", "", "0,00|0,00", nullptr},
        {"50|100,00|0,0000|||0,00|50|100,00|0,0000|||0,00", "", "0,00|0,00", nullptr},
        {"01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60", "01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60",
         "3,30|15,20", nullptr},
        // The books' code with zeros beside the item's base and rate.
        {"01|1500,00|1,6500|0,000|0,0000|0,00|01||7,6000|0,000|0,0000|0,00", "", "0,00|0,00", "CONTRIBUICAO"},
        // The percent rate in the field of the rate per unit.
        {"01|||0,000|1,6500|0,00|01|||0,000|7,6000|0,00", "", "0,00|0,00", "CONTRIBUICAO"},
        {"01|100,00|1,6500|||1,65|01||7,6000|||7,60", "", "0,00|0,00", "CONTRIBUICAO"},
        {"01|100,00|1,6500|||0,00|01|100,00|7,6000|||7,60", "", "0,00|0,00", "CONTRIBUICAO"},
        {"01|||10,000|0,1000|2,00|01|100,00|7,6000|||7,60", "", "0,00|0,00", "CONTRIBUICAO"},
        {"|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60", "", "0,00|0,00", "CONTRIBUICAO"},
        {"01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60", "01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60",
         "0,00|0,00", "SOMA_C170"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList problems = checkEfdContent(withContributions(
            QString::fromLatin1(c.group), QString::fromLatin1(c.second), QString::fromLatin1(c.totals)));
        if (!c.rule) {
            EXPECT_EQ(problems, QStringList());
            continue;
        }
        ASSERT_FALSE(problems.isEmpty());
        for (const QString& p : problems)
            EXPECT_TRUE(p.startsWith(QLatin1String(c.rule) + ':')) << p.toStdString();
    }
}

// The alphanumeric CNPJ by its published rule, its letters in capitals and valued by their code less
// 48, in the registers and in the access keys that carry it.
TEST(EfdContentCheck, AnAlphanumericCnpjIsReadByItsRule) {
    const auto client = [](const char* cnpj) {
        return file(replaced("|0150|C1|",
                             QStringLiteral("|0150|C1|CLIENTE UM LTDA|1058|%1||111222330446|3550308||RUA "
                                            "UM|1||CENTRO|")
                                 .arg(QLatin1String(cnpj))));
    };
    EXPECT_EQ(checkEfdContent(client("12ABC34501DE35")), QStringList());
    const QStringList lower = checkEfdContent(client("12abc34501de35"));
    ASSERT_EQ(lower.size(), 1);
    EXPECT_TRUE(lower[0].startsWith(QLatin1String("DIGITO:"))) << lower[0].toStdString();
    // The company's own sale under its alphanumeric CNPJ, the key naming it.
    QStringList lines =
        replaced("|0000|", QString(kSound[0]).replace("|11222333000181|", "|12ABC34501DE35|"));
    for (QString& l : lines)
        l.replace(QLatin1String("35261111222333000181550010000001231000001234"),
                  QLatin1String("35261112ABC34501DE35550010000001231000001235"))
            .replace(QLatin1String("35261111222333000181550010000001241000001240"),
                     QLatin1String("35261112ABC34501DE35550010000001241000001240"));
    EXPECT_EQ(checkEfdContent(file(lines)), QStringList());
}
