// The book computation as pure code: a table of documents and items with the book line, the
// records and the totals each must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "books/computation/book_line.h"
#include "books/computation/period_adjustment.h"
#include "books/computation/sped_records.h"
#include "books/computation/stock_movement.h"

using namespace vel;
using namespace vel::books;

namespace {

// For literals that are valid numbers only, since the parse result is dereferenced without a
// check.
Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// The value a line writes into a column: nullopt for Null, else its text.
std::optional<QString> column(const BookLine& line, const QString& name) {
    // The position of a name in bookLineColumns() is also used as the position of its value in
    // bookLineValues(), so the two lists must keep the same order.
    const int i = static_cast<int>(bookLineColumns().indexOf(name));
    // A misspelt column name throws here; returning nullopt instead would let it pass as an
    // expected Null.
    if (i < 0) throw std::invalid_argument(name.toStdString());
    const db::Param p = bookLineValues(line)[static_cast<std::size_t>(i)];
    if (p.isNull()) return std::nullopt;
    return p.text();
}

// Expected values: a number compares by value ("180" == "180.0000"), any other text exactly;
// nullptr is Null.
using Expect = std::vector<std::pair<const char*, const char*>>;

void expectColumns(const BookLine& line, const Expect& expect, const char* caseName) {
    for (const auto& [name, want] : expect) {
        SCOPED_TRACE(std::string(caseName) + " / " + name);
        const std::optional<QString> got = column(line, QString::fromLatin1(name));
        if (!want) {
            // The streamed text is evaluated only when the check fails, which is exactly when
            // there is a value to print.
            EXPECT_FALSE(got.has_value()) << got->toStdString();
            continue;
        }
        // Ends the helper at the first column that is unexpectedly Null. The rest of this case
        // goes unchecked, but the caller's loop carries on with the next case.
        ASSERT_TRUE(got.has_value());
        const auto wantNumber = Decimal::parse(QString::fromLatin1(want));
        const auto gotNumber = Decimal::parse(*got);
        // Codes such as 1102 parse as numbers too and are compared by value. Texts such as "N" or
        // "E" do not parse and must match exactly.
        if (wantNumber && gotNumber)
            EXPECT_EQ(*gotNumber, *wantNumber) << got->toStdString();
        else
            EXPECT_EQ(got->toStdString(), std::string(want));
    }
}

// A supplier's document coming in. The two arguments steer the entry CFOP: for an item under 5102,
// receipt type 7 books 1102 with stock type 1 and 1556 with stock type 2, while receipt type 8
// books 9999.
BookDocument entryDocument(const char* receiptType, const char* stockType) {
    BookDocument d;
    d.NR_FISCAL = 501;
    d.nAEF = 12;
    d.LBLIDF_EM = "1";
    d.IDtRS = 4;
    d.cRS = 77;
    d.LBLTLDF = "0";
    d.LBLIDtRMERC = receiptType;
    d.LBLTE = stockType;
    d.LBLCNOP = "3";
    d.LBLTIPO_RS_EMIT = "FORNECEDOR";
    return d;
}

// The counterpart of entryDocument(), with both the issuer and the direction label reversed.
// Receipt type, stock type and supplier are left at their defaults.
BookDocument ownExit() {
    BookDocument d;
    d.NR_FISCAL = 900;
    d.nAEF = 12;
    d.LBLIDF_EM = "0";
    d.LBLTLDF = "1";
    d.LBLOFE = "41";
    return d;
}

// A null cstIcms leaves the code Null, which is a case of its own in the table. The product value
// of 1000.00 lets the expected amounts be read straight off the rates; cases that need another
// value overwrite it.
BookItem item(const char* cfop, const char* cstIcms, qint64 tldf) {
    BookItem i;
    i.IDpRnf = 1;
    i.ITEM = 1;
    i.CFOP = QString::fromLatin1(cfop);
    if (cstIcms) i.CST_ICMS = QString::fromLatin1(cstIcms);
    i.TLDF = tldf;
    i.vProd = D("1000.00");
    return i;
}

// The cases use two pairs: N with 0, where IPI, PIS and COFINS come out as class 3 with zeros, and
// S with 6, where the item's own codes and amounts count.
BookSettings settings(const char* cont, qint64 ctf) {
    BookSettings s;
    s.CRT = 3;
    s.cTF = ctf;
    s.PSCM = "N";
    s.Cont_IPI = cont;
    return s;
}

// One run of computeBookLines() with a single item. Only the columns named in expect are checked,
// so a column left out of the list can change without failing the case.
struct LineCase {
    const char* name;
    BookDocument doc;
    BookSettings settings;
    // Passed on its own, apart from settings.CRT: this is the regime of the document's issuer, 1
    // in the Simples Nacional cases and 3 in the normal ones.
    qint64 regime;
    BookItem item;
    Expect expect;
    const char* lastCfop;  // LBLCFOP after the item
};

std::vector<LineCase> lineCases() {
    std::vector<LineCase> cases;

    // The worked example: a Simples Nacional supplier credits pCredSN on the product value.
    {
        // 1000 x 1.25 % = 12.5, booked as the credit, as its SN part and as VL_ICMS. The
        // normal-regime columns pICMS and vCRED_ICMS_OP stay 0, so the two kinds of credit can be
        // told apart on the line.
        BookItem i = item("5102", "101", 0);
        i.pCredSN = D("1.25");
        cases.push_back({"simples nacional entry",
                         entryDocument("7", "1"),
                         settings("N", 0),
                         1,
                         i,
                         {{"CFOP_E", "1102"},
                          {"cVF_ICMS", "1"},
                          {"vBC_CRED_ICMS", "1000"},
                          {"vCRED_ICMS", "12.5"},
                          {"pICMS", "0"},
                          {"vCRED_ICMS_OP", "0"},
                          {"pSN", "1.25"},
                          {"vCRED_ICMS_SN", "12.5"},
                          {"VL_BC_ICMS", "1000"},
                          {"AlIQ_ICMS", "1.25"},
                          {"VL_ICMS", "12.5"},
                          {"vBC_DEB_ICMS", "0"},
                          {"vDEB_ICMS", "0"},
                          {"vDEB_ICMS_SN", "0"},
                          {"vCONTABIL", "1000"}},
                         "1102"});
    }
    // The credit is held at four places, halves to the even digit: 333.33 x 1.25 % = 4.166625.
    {
        // What is left after 4.1666 is 0.000025, less than half a unit of the fourth place, so all
        // three columns go down. An exact tie is tested with the IPI amount 12.34565 further on.
        BookItem i = item("5102", "101", 0);
        i.vProd = D("333.33");
        i.pCredSN = D("1.25");
        cases.push_back({"simples nacional rounding",
                         entryDocument("7", "1"),
                         settings("N", 0),
                         1,
                         i,
                         {{"vCRED_ICMS", "4.1666"}, {"VL_ICMS", "4.1666"}, {"vCRED_ICMS_SN", "4.1666"}},
                         "1102"});
    }
    // Without pCredSN on the item, the supplier band's rate shown on the screen credits.
    {
        BookDocument d = entryDocument("7", "1");
        // 1000 x 2.50 % = 25. The columns pSN and AlIQ_ICMS still show 0, because they carry the
        // item's own rate and not the one taken from the document.
        d.pSN = D("2.50");
        cases.push_back({"simples nacional band rate",
                         d,
                         settings("N", 0),
                         1,
                         item("5102", "101", 0),
                         {{"vCRED_ICMS", "25"}, {"pSN", "0"}, {"AlIQ_ICMS", "0"}},
                         "1102"});
    }
    // A normal-regime supplier: 18 % of a base of 1,000.
    {
        // The item has no vICMS, so the 180 can only come from base times rate. It lands in
        // vCRED_ICMS_OP, and the SN columns are 0, the reverse of the Simples Nacional entry.
        BookItem i = item("5102", "00", 0);
        i.vBC_ICMS = D("1000.00");
        i.pICMS = D("18.00");
        cases.push_back({"normal regime entry",
                         entryDocument("7", "1"),
                         settings("N", 0),
                         3,
                         i,
                         {{"CFOP_E", "1102"},
                          {"cVF_ICMS", "1"},
                          {"vBC_CRED_ICMS", "1000"},
                          {"vCRED_ICMS", "180"},
                          {"pICMS", "18"},
                          {"vCRED_ICMS_OP", "180"},
                          {"pSN", "0"},
                          {"vCRED_ICMS_SN", "0"},
                          {"VL_BC_ICMS", "1000"},
                          {"AlIQ_ICMS", "18"},
                          {"VL_ICMS", "180"}},
                         "1102"});
    }
    // In the normal regime a purchase credits the reduced base times the rate.
    {
        BookItem i = item("5102", "00", 0);
        i.vBC_ICMS = D("1000.00");
        i.pICMS = D("18.00");
        // The figure is the percentage taken off the base, not the part that remains: 1000 less 10
        // % is 900, and 900 x 18 % = 162.
        i.pRedBC_ICMS = D("10.00");
        cases.push_back({"normal regime reduced base",
                         entryDocument("7", "1"),
                         settings("N", 0),
                         3,
                         i,
                         {{"vBC_CRED_ICMS", "900"}, {"vCRED_ICMS", "162"}, {"VL_BC_ICMS", "900"}},
                         "1102"});
    }
    // An own exit in the normal regime books the document's own ICMS on the debit side.
    {
        BookItem i = item("5102", "00", 1);
        // The base is half the product value on purpose: a debit base of 500 shows that the exit
        // follows vBC_ICMS and not vProd.
        i.vBC_ICMS = D("500.00");
        i.pICMS = D("18.00");
        i.vICMS = D("90.00");
        i.OFE = "41";
        cases.push_back({"own exit",
                         ownExit(),
                         settings("N", 0),
                         3,
                         i,
                         {{"CFOP_E", "5102"},
                          {"cVF_ICMS", "1"},
                          {"vBC_CRED_ICMS", "0"},
                          {"vBC_DEB_ICMS", "500"},
                          {"vCRED_ICMS", "0"},
                          {"vDEB_ICMS", "90"},
                          {"vDEB_ICMS_OP", "90"},
                          {"vCRED_ICMS_OP", "0"},
                          {"VL_BC_ICMS", "500"},
                          {"VL_ICMS", "90"},
                          {"AlIQ_ICMS", "18"},
                          {"pICMS", "18"}},
                         "5102"});
    }
    // Exempt (class 2) and other operations (class 3): only the class shows, ST included.
    {
        // Code 40 gives class 2. Base and tax are filled in so that the zeros expected below prove
        // they are dropped, not merely absent.
        BookItem i = item("5102", "40", 1);
        i.vBC_ICMS = D("500.00");
        i.vICMS = D("90.00");
        cases.push_back({"class 2 exit",
                         ownExit(),
                         settings("N", 0),
                         3,
                         i,
                         {{"cVF_ICMS", "2"}, {"vBC_DEB_ICMS", "0"}, {"vDEB_ICMS", "0"}, {"VL_ICMS", "0"}},
                         "5102"});
        // Code 60 gives class 3, and the ST amounts are dropped although OP_IST is S and all three
        // are present.
        BookItem st = item("5102", "60", 1);
        st.vICMS = D("90.00");
        st.OP_IST = "S";
        st.vBC_ISTRet = D("100.00");
        st.pIST = D("18.00");
        st.vISTRet = D("18.00");
        cases.push_back({"class 3 with ST",
                         ownExit(),
                         settings("N", 0),
                         3,
                         st,
                         {{"cVF_ICMS", "3"}, {"VL_BC_ICMS_ST", "0"}, {"AlIQ_ST", "0"}, {"VL_ICMS_ST", "0"}},
                         "5102"});
        // The same ST values under code 00, which is class 1, do reach the line. Read with the
        // case before, this shows that the class decides, not OP_IST alone.
        BookItem st1 = item("5102", "00", 1);
        st1.OP_IST = "S";
        st1.vBC_ISTRet = D("100.00");
        st1.pIST = D("18.00");
        st1.vISTRet = D("18.00");
        cases.push_back({"class 1 with ST",
                         ownExit(),
                         settings("N", 0),
                         3,
                         st1,
                         {{"VL_BC_ICMS_ST", "100"}, {"AlIQ_ST", "18"}, {"VL_ICMS_ST", "18"}},
                         "5102"});
    }
    // IPI and PIS/COFINS not booked: class 3 and zeros, whatever the item carries.
    {
        // Shared by the next three cases, so a change here moves all of them. The amounts agree
        // with their rates: 1000 x 10 % = 100 and 1000 x 1.65 % = 16.5.
        BookItem i = item("5102", "00", 1);
        i.CST_IPI = "50";
        i.vBC_IPI = D("1000");
        i.pIPI = D("10");
        i.vIPI = D("100");
        i.cEnq = "999";
        i.CST_PIS = "01";
        i.vBC_PIS = D("1000");
        i.pPIS = D("1.65");
        i.vPIS = D("16.5");
        cases.push_back({"IPI and PIS off",
                         ownExit(),
                         settings("N", 0),
                         3,
                         i,
                         {{"cVF_IPI", "3"},
                          {"vCRED_IPI", "0"},
                          {"VL_IPI", "0"},
                          {"CL_EMQ", nullptr},
                          {"cVF_PIS", "3"},
                          {"vCRED_PIS", "0"},
                          {"VL_PIS", "0"},
                          {"cVF_COFINS", "3"},
                          {"vCRED_COFINS", "0"}},
                         "5102"});
        // With booking on, the amounts are expected in the credit columns and the debit columns
        // stay 0, even though the document is an exit. The item has no COFINS code, so that class
        // is Null here, not the 3 given when booking is off.
        cases.push_back({"IPI and PIS on",
                         ownExit(),
                         settings("S", 6),
                         3,
                         i,
                         {{"cVF_IPI", "1"},
                          {"vBC_CRED_IPI", "1000"},
                          {"vCRED_IPI", "100"},
                          {"VL_IPI", "100"},
                          {"vDEB_IPI", "0"},
                          {"CL_EMQ", "999"},
                          {"cVF_PIS", "1"},
                          {"vCRED_PIS", "16.5"},
                          {"vDEB_PIS", "0"},
                          {"VL_PIS", "16.5"},
                          {"ALIQ_PIS", "1.65"},
                          {"cVF_COFINS", nullptr},
                          {"vCRED_COFINS", "0"}},
                         "5102"});
        BookItem exempt = i;
        exempt.CST_IPI = "52";
        // A tie at the fifth place: 12.34565 lies midway between 12.3456 and 12.3457, and the even
        // last digit wins in vCRED_IPI. VL_IPI keeps the amount unrounded. Unlike ICMS, class 2
        // does not clear the IPI value.
        exempt.vIPI = D("12.34565");
        cases.push_back({"IPI class 2 still booked",
                         ownExit(),
                         settings("S", 6),
                         3,
                         exempt,
                         {{"cVF_IPI", "2"}, {"vCRED_IPI", "12.3456"}, {"VL_IPI", "12.34565"}},
                         "5102"});
    }
    // Receipt type 8 books 1102 only for a supplier's 1102; anything else has no entry CFOP.
    {
        // The supplier's CFOP is 5102, so receipt type 8 finds no entry CFOP: the line books 9999
        // and credits nothing despite a full base and rate. The document's CFOP label does not
        // take over that 9999.
        BookItem i = item("5102", "00", 0);
        i.vBC_ICMS = D("1000");
        i.pICMS = D("18");
        cases.push_back({"receipt type 8",
                         entryDocument("8", "4"),
                         settings("N", 0),
                         3,
                         i,
                         {{"CFOP_E", "9999"}, {"vCRED_ICMS", "0"}, {"vBC_CRED_ICMS", "0"}},
                         ""});
        // The same item without a receipt protocol keeps the supplier's 5102 and its class 1, but
        // still earns no credit.
        cases.push_back({"no receipt protocol",
                         entryDocument("", ""),
                         settings("N", 0),
                         3,
                         i,
                         {{"CFOP_E", "5102"}, {"cVF_ICMS", "1"}, {"vCRED_ICMS", "0"}, {"vBC_CRED_ICMS", "0"}},
                         "5102"});
    }
    // A foreign supplier's item without an ICMS code goes under 1102, with no class.
    {
        BookDocument d = entryDocument("7", "1");
        // Replaces the 4 set by entryDocument(); together with regime 0 this makes the foreign
        // case. The item's vICMS of 50 must not show up in VL_ICMS.
        d.IDtRS = 28;
        BookItem i = item("7102", nullptr, 0);
        i.vICMS = D("50");
        cases.push_back({"foreign supplier",
                         d,
                         settings("N", 0),
                         0,
                         i,
                         {{"CFOP_E", "1102"}, {"cVF_ICMS", nullptr}, {"vCRED_ICMS", "0"}, {"VL_ICMS", "0"}},
                         "1102"});
    }
    // Null codes: no class for ICMS and PIS, 3 for IPI, and no amounts; a Null product value stays Null.
    {
        BookDocument d = entryDocument("7", "2");
        BookItem i = item("5102", nullptr, 0);
        // Clears the 1000.00 set by item(), so that vCONTABIL can be seen to stay Null and not
        // turn into 0.
        i.vProd = std::nullopt;
        // IPI booking is on, so this amount is credited even though the missing code puts the item
        // in class 3.
        i.vIPI = D("10");
        cases.push_back({"null codes",
                         d,
                         settings("S", 6),
                         1,
                         i,
                         {{"CFOP_E", "1556"},
                          {"cVF_ICMS", nullptr},
                          {"cVF_IPI", "3"},
                          {"vCRED_IPI", "10"},
                          {"cVF_PIS", nullptr},
                          {"cVF_COFINS", nullptr},
                          {"vCONTABIL", nullptr},
                          {"vCRED_ICMS", "0"},
                          {"VL_ABAT_NT", "0"},
                          {"FCP", "N"},
                          {"SIT_REG", "E"},
                          {"IND_MOV", "0"},
                          {"cCAC", "0"},
                          {"COD_INF_ITEM", nullptr}},
                         "1556"});
    }
    // An exit item without a CFOP books 9999, which also becomes the document's CFOP.
    cases.push_back({"exit without CFOP",
                     ownExit(),
                     settings("N", 0),
                     3,
                     item("", "00", 1),
                     {{"NR_FISCAL", "900"}, {"nAEF", "12"}, {"IDpRnf", "1"}},
                     ""});
    // These three lines patch the case pushed last, so a new case must not be added between it and
    // them. The CFOP has to be Null, which item() cannot give because it always stores a text.
    cases.back().item.CFOP = std::nullopt;
    cases.back().expect.push_back({"CFOP_E", "9999"});
    cases.back().lastCfop = "9999";
    return cases;
}

TEST(BookLineTest, ComputesEachColumnByTheRules) {
    for (const LineCase& c : lineCases()) {
        const BookComputation r = computeBookLines(c.doc, c.settings, c.regime, {c.item});
        // Guards the access to lines[0]. A failure here ends the whole test, so the cases after it
        // are not run.
        ASSERT_EQ(r.lines.size(), 1u) << c.name;
        expectColumns(r.lines[0], c.expect, c.name);
        EXPECT_EQ(r.labels.LBLCFOP.toStdString(), std::string(c.lastCfop)) << c.name;
    }
}

// The order matters because names and values are matched by position. Checking the first, the last
// and one column in the middle catches a column inserted, removed or moved across those points.
TEST(BookLineTest, WritesSixtyEightColumnsInTheirOrder) {
    ASSERT_EQ(bookLineColumns().size(), 68);
    EXPECT_EQ(bookLineColumns().first(), "NR_FISCAL");
    EXPECT_EQ(bookLineColumns()[20], "AlIQ_ICMS");
    EXPECT_EQ(bookLineColumns().last(), "SIT_REG");
    // An unfilled line still yields 68 values: a Null takes its place in the list and is not
    // skipped.
    EXPECT_EQ(bookLineValues(BookLine{}).size(), 68u);
}

TEST(BookLineTest, LeavesTheLabelsOfTheRun) {
    BookDocument d = entryDocument("8", "4");
    d.LBLCFOP = "5.102";
    BookSettings s = settings("N", 0);
    // Set to 1 while the calls below pass regime 3, so that LBLcRT and LBLcRT_Emit cannot be
    // swapped without a failure.
    s.CRT = 1;
    s.cTF = 6;
    s.PSCM = "S";
    // No items: the CFOP shown stays, the defaults of an entry are not applied.
    BookComputation none = computeBookLines(d, s, 3, {});
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.labels.LBLCFOP, "5.102");
    EXPECT_EQ(none.labels.LBLcRT, "1");
    EXPECT_EQ(none.labels.LBLcTF, "6");
    EXPECT_EQ(none.labels.LBLPSCM, "S");
    EXPECT_EQ(none.labels.LBLcRT_Emit, "3");
    // Receipt type 8 forces the stock type 1; the last item's CFOP is the one left.
    BookItem a = item("1102", "00", 0);
    BookItem b = item("5102", "00", 0);
    b.IDpRnf = 2;
    // The item with IDpRnf 2 goes in first. Its 9999 is then expected in lines[0], which shows
    // that lines follow the order given and are not sorted by IDpRnf, and the 1102 item, being
    // last, sets the label.
    BookComputation two = computeBookLines(d, s, 3, {b, a});
    EXPECT_EQ(two.labels.LBLTE, "1");
    EXPECT_EQ(two.labels.LBLCFOP, "1102");
    EXPECT_EQ(*column(two.lines[0], "CFOP_E"), "9999");
    // An empty receipt type becomes 0, an empty stock type 0.
    BookComputation zero = computeBookLines(entryDocument("", ""), s, 3, {a});
    EXPECT_EQ(zero.labels.LBLIDtRMERC, "0");
    EXPECT_EQ(zero.labels.LBLTE, "0");
    // An exit takes the document's OFE, empty when Null.
    BookItem exit = item("5102", "00", 1);
    // ownExit() starts with 41 in this label, so the check shows that a Null OFE on the item
    // clears it and does not leave the old value.
    EXPECT_EQ(computeBookLines(ownExit(), s, 3, {exit}).labels.LBLOFE, "");
}

// ---- C170, C190 and C191 ----

C170Row c170(const char* cst, const char* cfop, const char* rate, const char* icms, qint64 item) {
    // Null pointers leave their fields Null. IDpRnf is 100 plus the item number, so item 2 can be
    // recognised as 102 in a result, and VL_OPR is 100 on each row, so a group's sum tells how
    // many rows went into it.
    C170Row r;
    r.NR_FISCAL = 900;
    r.nAEF = 12;
    r.NUM_ITEM = item;
    r.IDpRnf = 100 + item;
    if (cst) r.CST_ICMS = QString::fromLatin1(cst);
    if (cfop) r.CFOP = QString::fromLatin1(cfop);
    if (rate) r.ALIQ_ICMS = D(rate);
    if (icms) r.VL_ICMS = D(icms);
    r.VL_OPR = D("100");
    r.SIT_REG = "E";
    return r;
}

// Finds a group by its full key. Null matches only Null, and rates compare as decimals, so "18"
// finds a group built from "18.00". The result points into g and is nullptr when no group fits, so
// g must outlive it.
const C190Row* groupOf(const C190Records& g, const char* cst, const char* cfop, const char* rate) {
    for (const C190Row& r : g.c190) {
        const Text wantCst = cst ? Text(QString::fromLatin1(cst)) : std::nullopt;
        const Text wantCfop = cfop ? Text(QString::fromLatin1(cfop)) : std::nullopt;
        const Amount wantRate = rate ? Amount(D(rate)) : std::nullopt;
        if (r.CST_ICMS == wantCst && r.CFOP == wantCfop && r.ALIQ_ICMS == wantRate) return &r;
    }
    return nullptr;
}

TEST(C190Test, GroupsByCodeCfopAndRateWhateverTheOrder) {
    // Eight rows make five groups: items 1, 2 and 3 share 000/5102/18, items 4 and 7 share
    // 000/5102/12, and items 5, 6 and 8 each stand alone. Item 2 writes its rate as 18.00 to show
    // that the key is the number, not its text.
    std::vector<C170Row> rows = {
        c170("000", "5102", "18", "18.00", 1), c170("000", "5102", "18.00", "36.00", 2),
        c170("000", "5102", "18", "9.00", 3),  c170("000", "5102", "12", "12.00", 4),
        c170("000", nullptr, "18", "5.00", 5), c170(nullptr, "5102", "18", "7.00", 6),
        c170("000", "5102", "12", nullptr, 7), c170("010", "5405", "18", nullptr, 8)};
    // Every order of the items gives the same groups and sums.
    for (unsigned seed = 0; seed < 24; ++seed) {
        std::vector<C170Row> shuffled = rows;
        // Seed 0 keeps the listed order, seed 1 reverses it, and seeds 2 to 23 shuffle with the
        // seed itself, so a failing order can be produced again.
        if (seed == 1) std::reverse(shuffled.begin(), shuffled.end());
        if (seed > 1) std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
        const C190Records g = groupC190(shuffled, 12, "55");
        ASSERT_EQ(g.c190.size(), 5u);
        // 18.00 + 36.00 + 9.00 = 63.00 from items 1, 2 and 3.
        EXPECT_EQ(groupOf(g, "000", "5102", "18")->VL_ICMS, D("63.00"));
        EXPECT_EQ(groupOf(g, "000", "5102", "18")->VL_OPR, D("300"));
        // A Null amount adds nothing; a group whose amounts are all Null keeps Null.
        EXPECT_EQ(groupOf(g, "000", "5102", "12")->VL_ICMS, D("12.00"));
        EXPECT_FALSE(groupOf(g, "010", "5405", "18")->VL_ICMS.has_value());
        // A Null key part is a value of its own, never merged into another group.
        EXPECT_EQ(groupOf(g, "000", nullptr, "18")->VL_ICMS, D("5.00"));
        EXPECT_EQ(groupOf(g, nullptr, "5102", "18")->VL_ICMS, D("7.00"));
        EXPECT_FALSE(groupOf(g, "000", "5102", "18")->VL_RED_BC.has_value());
        EXPECT_EQ(g.c190[0].nAEF, 12);
        // No row has FCP set to S, so there are no C191 records even though the model is 55.
        EXPECT_TRUE(g.c191.empty());
    }
}

TEST(C190Test, KeepsTheFcpOfNfeGroups) {
    // Rows a and b fall into one group and c into another. Only b and c carry FCP S, so the first
    // record is expected under b's IDpRnf, 102, and not under that of a, the first row of the
    // group.
    C170Row a = c170("000", "5102", "18", "18", 1);
    C170Row b = c170("000", "5102", "18", "18", 2);
    C170Row c = c170("000", "6102", "12", "12", 3);
    b.FCP = "S";
    b.VL_FCP_OP = D("2");
    b.VL_FCP_ST = D("1");
    a.FCP = "N";
    c.FCP = "S";
    c.VL_FCP_RET = D("3");
    const C190Records nfe = groupC190({a, b, c}, 12, "55");
    ASSERT_EQ(nfe.c191.size(), 2u);
    EXPECT_EQ(nfe.c191[0].IDpRnf, 102);
    EXPECT_EQ(nfe.c191[0].REG, "C191");
    EXPECT_EQ(nfe.c191[0].VL_FCP_OP, D("2"));
    EXPECT_FALSE(nfe.c191[0].VL_FCP_RET.has_value());
    EXPECT_EQ(nfe.c191[1].VL_FCP_RET, D("3"));
    // The same rows under model 65 give no C191 records, so the model alone switches them off.
    EXPECT_TRUE(groupC190({a, b, c}, 12, "65").c191.empty());
}

TEST(C170Test, WritesModelsByTheRuleAndTakesTheBookLineValues) {
    struct Case {
        // Models 1, 3, 4 and 55 are written for issuer flag 1. Model 65 is written only when tldf
        // is 1 and idfEm is 0; changing either one stops it. Model 57 and a Null model are not
        // written.
        Whole model, tldf, idfEm;
        bool written;
    } cases[] = {{1, 0, 1, true},   {3, 0, 1, true},   {4, 1, 1, true},
                 {55, 0, 1, true},  {65, 1, 0, true},  {65, 0, 0, false},
                 {65, 1, 1, false}, {57, 1, 0, false}, {std::nullopt, 1, 0, false}};
    for (const Case& c : cases) {
        StoredDocument doc{c.model, c.tldf, c.idfEm, 3};
        EXPECT_EQ(c170ModelWritten(doc), c.written) << c.model.value_or(-1);
    }
    BookLine line;
    // The dot is there to be removed: the record is expected to hold 5102.
    line.CFOP_E = "5.102";
    line.IDpRnf = 7;
    // A Null amount and, on the next line, a zero rate: the record must keep them apart, Null
    // staying Null and 0 staying 0.
    line.VL_ICMS = std::nullopt;
    line.AlIQ_ICMS = D("0");
    line.vCONTABIL = D("31.5");
    ItemDescription item;
    item.ITEM = 3;
    item.qTrib = D("3");
    item.vUnTrib = D("10.5");
    // The apostrophe and the accented letter must come through unchanged, as the record holds
    // plain text with no SQL quoting in it.
    item.infAdProd = "D'ÁGUA";
    const std::vector<C170Row> rows =
        buildC170(900, 12, QStringLiteral("0"), StoredDocument{55, 1, 0, 3}, {item}, {line});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CFOP, "5102");
    // The record takes the unit value 10.5, not quantity times unit value, which would be the 31.5
    // held in vCONTABIL.
    EXPECT_EQ(rows[0].VL_ITEM, D("10.5"));
    EXPECT_EQ(rows[0].QTD, D("3"));
    EXPECT_EQ(rows[0].NUM_ITEM, 3);
    EXPECT_FALSE(rows[0].VL_ICMS.has_value());
    EXPECT_EQ(rows[0].ALIQ_ICMS, D("0"));
    EXPECT_EQ(rows[0].DESCR_COMPL, "D'ÁGUA");
    EXPECT_EQ(rows[0].COD_NAT, 3);
    EXPECT_EQ(rows[0].IND_APUR, "0");
    EXPECT_EQ(rows[0].IDpRnf, 7);
    EXPECT_FALSE(rows[0].FCP.has_value());
    // Values and columns are separate lists matched by position, so a field added to one must be
    // added to the other. The C100 test makes the same check.
    EXPECT_EQ(c170Values(rows[0]).size(), static_cast<std::size_t>(c170Columns().size()));
}

// ---- C100 and the tax summary ----

TEST(C100Test, TakesTheScreenTotalsAndSumsTheLines) {
    BookLine a, b, c;
    // Marks the three lines as live; the tax summary test shows that a line with SIT_REG C is left
    // out of its sums.
    for (BookLine* l : {&a, &b, &c}) l->SIT_REG = "E";
    a.VL_ICMS = D("10.00");
    c.VL_ICMS = D("2.50");
    a.VL_ABAT_NT = D("1");
    DocumentTotals t;
    t.vTotNF = D("1234.57");
    t.vTotPROD = D("1234.5678");
    t.vTotFrete = D("0.00");
    const C100Row r = buildC100(900, t, {a, b, c}, std::nullopt, "2026-12-15", "10:11:12");
    // 10.00 + 2.50, with line b adding nothing because its amount is not set.
    EXPECT_EQ(r.VL_ICMS, D("12.50"));
    // No line sets an IPI amount, and the document total is 0. This differs from groupC190(),
    // where a group without amounts keeps Null.
    EXPECT_EQ(r.VL_IPI, D("0"));
    EXPECT_EQ(r.VL_ABAT_NT, D("1"));
    EXPECT_EQ(r.VL_DOC, D("1234.57"));
    // Taken over with all four decimals and not rounded to cents, while VL_DOC has the two it was
    // given.
    EXPECT_EQ(r.VL_MERC, D("1234.5678"));
    EXPECT_EQ(r.VL_FRT, D("0"));
    // A total missing from the screen stays Null, whereas the freight entered as 0.00 is written
    // as 0.
    EXPECT_FALSE(r.VL_SEG.has_value());
    EXPECT_FALSE(r.CUS.has_value());
    EXPECT_EQ(c100Values(r).size(), static_cast<std::size_t>(c100Columns().size()));

    struct Case {
        const char* model;
        Whole tldf, idfEm;
        bool written;
    } cases[] = {{"55", 0, 1, true},  {"1", 0, 1, true},   {"65", 1, 0, true},
                 {"65", 0, 0, false}, {"57", 1, 0, false}, {"", 1, 0, false}};
    // The model is passed as text and the stored document's own model is Null, so the answer has
    // to come from the first argument.
    for (const Case& m : cases)
        EXPECT_EQ(c100ModelWritten(m.model, StoredDocument{std::nullopt, m.tldf, m.idfEm, 0}), m.written)
            << m.model;
}

TEST(TaxSummaryTest, SumsTheCreditOrDebitColumnsOfLiveLines) {
    BookLine a, b, c, dead;
    a.vCONTABIL = D("100");
    b.vCONTABIL = D("200");
    c.vCONTABIL = D("300");
    // Large enough to be noticed: if the line with SIT_REG C were counted, the total would be 1600
    // and not 100 + 200 + 300 = 600.
    dead.vCONTABIL = D("1000");
    a.vCRED_ICMS = D("18");
    b.vCRED_ICMS = std::nullopt;
    a.vBC_CRED_IPI = D("100");
    a.vCRED_IPI = D("10");
    // The only debit among the lines. The entry summary reads the credit columns and gives 18 for
    // ICMS; the exit summary reads the debit columns and gives 54.
    c.vDEB_ICMS = D("54");
    for (BookLine* l : {&a, &b, &c}) l->SIT_REG = "E";
    dead.SIT_REG = "C";
    const SummaryTotals in = sumTotals({a, b, c, dead}, SummaryKind::Entry);
    EXPECT_EQ(in.contabil, D("600"));
    EXPECT_EQ(in.icms, D("18"));
    EXPECT_EQ(in.bcIpi, D("100"));
    EXPECT_EQ(in.ipi, D("10"));
    const SummaryTotals out = sumTotals({a, b, c}, SummaryKind::Exit);
    EXPECT_EQ(out.icms, D("54"));
    EXPECT_EQ(out.ipi, D("0"));

    EXPECT_EQ(summaryKind("0"), SummaryKind::Entry);
    EXPECT_EQ(summaryKind("1"), SummaryKind::Exit);
    EXPECT_EQ(summaryKind(""), SummaryKind::None);
    EXPECT_EQ(summaryKind("2"), SummaryKind::None);
    // Pairs of type and expected code: 2 and 3 share code 2, while 4 and Null both give 0.
    const std::pair<Whole, qint64> kinds[] = {{1, 1}, {2, 2}, {3, 2}, {4, 0}, {5, 3}, {std::nullopt, 0}};
    for (const auto& [type, code] : kinds) EXPECT_EQ(exitKindCode(type), code) << type.value_or(-1);
}

// ---- The stock movement's kind and type ----

TEST(MovementTest, KindAndTypeFollowTheOperation) {
    const Whole none;
    // Kind is 1 for most rows with TLDF 0 and 2 for those with TLDF 1, but IDtOFE 5 gives kind 2
    // with TLDF 0. For IDtOFE 8 and 9 the type also depends on OFE: 8 with TLDF 1 gives 16 for OFE
    // 52 or 66 and Null for 70. IDtOFE 7 with a Null TLDF is treated as an exit, kind 2 and type
    // 16.
    struct Case {
        Whole idtOfe;
        Whole tldf;
        Whole ofe;
        qint64 kind;
        Whole type;
    } cases[] = {
        {none, 0, none, 1, none}, {1, 1, none, 2, 10}, {5, 0, none, 2, 99},    {6, 0, none, 1, 2},
        {6, 1, none, 2, 12},      {7, 0, none, 1, 6},  {7, none, none, 2, 16}, {8, 0, 65, 1, 15},
        {8, 0, 62, 1, 15},        {8, 1, 52, 2, 16},   {8, 1, 66, 2, 16},      {8, 1, 70, 2, none},
        {9, 0, 53, 1, 15},        {9, 0, 54, 1, none}, {10, 0, none, 1, 1},    {10, 1, none, 2, none},
        {3, 0, none, 1, none},
    };
    for (const Case& c : cases) {
        MovementInput l;
        l.IDtOFE = c.idtOfe;
        l.TLDF = c.tldf;
        l.OFE = c.ofe;
        const std::string at = std::to_string(c.idtOfe.value_or(-1)) + "/" +
                               std::to_string(c.tldf.value_or(-1)) + "/" + std::to_string(c.ofe.value_or(-1));
        EXPECT_EQ(movementKind(l), c.kind) << at;
        EXPECT_EQ(movementType(l), c.type) << at;
    }
    // A Null direction counts as an entry here, although movementKind() gives the exit kind for
    // IDtOFE 7 with a Null TLDF. The two functions cannot stand in for each other.
    EXPECT_TRUE(bookedAsEntry(none));
    EXPECT_TRUE(bookedAsEntry(0));
    EXPECT_FALSE(bookedAsEntry(1));
}

TEST(PeriodListTest, ColoursAndHandsOverARow) {
    // Each check reads one colour channel only: green for the exact entry label, red for the same
    // label with a trailing space and for an empty one. The label therefore has to match to the
    // last character.
    EXPECT_EQ(periodRowColour("0-DOCUMENTO DE ENTRADA").g, 255);
    EXPECT_EQ(periodRowColour("0-DOCUMENTO DE ENTRADA ").r, 255);
    EXPECT_EQ(periodRowColour("").r, 255);
    PeriodListRow row;
    row.document.NR_FISCAL = 901;
    row.document.TLDF = 1;
    row.document.cPART = "P-9";
    row.document.nAEF = 11;  // the row's own period never reaches the writers
    PeriodBatchInput in;
    in.nAEF = 12;
    in.CUS = 7;
    in.workingDate = QDate(2026, 12, 15);
    // What identifies the document comes from the row, and what belongs to the run (period, user
    // code, working date) comes from the batch input. The row's period 11 against the batch's 12
    // shows which one wins.
    const MovementInput l = handOver(row, in);
    EXPECT_EQ(l.TLDF, 1);
    EXPECT_EQ(l.NR_FISCAL, 901);
    EXPECT_EQ(l.cPART, "P-9");
    EXPECT_EQ(l.nAEF, 12);
    EXPECT_EQ(l.CUS, 7);
    EXPECT_EQ(l.workingDate, QDate(2026, 12, 15));
    // Even with nothing checked and nothing updated the full sentence is built, and its spacing
    // and punctuation are compared exactly.
    EXPECT_EQ(supplierDefaultsMessage(0, 0),
              "Foram Verificados >> 0 Fornecedores , Items, Destes Foram Atualizados - 0");
}

}  // namespace
