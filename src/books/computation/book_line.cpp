/*
 * Turns the items of one document into book lines, one after another. computeBookLines seeds the
 * labels from the document; computeLine then settles the item's CFOP and fills the ICMS, IPI, PIS
 * and COFINS columns. The CFOP has to come first, because the column class of a tax is looked up
 * with it. The labels are shared by the whole run, so what one item leaves there is what the next
 * one starts from. Two parallel lists, names and values, then present a finished line for its
 * insert.
 */
#include "books/computation/book_line.h"

#include "rules/entry_cfop.h"
#include "rules/tax_rules.h"

namespace vel::books {

namespace {

// Compared with the issuer's regime. Regime 3 takes the normal branch of the ICMS columns and any
// other value the second one; only regime 1 gets a rate from simplesRate.
constexpr qint64 kNormalRegime = 3;
constexpr qint64 kSimplesNacional = 1;
// Class 1 is the one that lets ICMS, PIS and COFINS amounts into the line. Class 3 marks a tax
// that the settings leave unbooked, and an IPI without a class.
constexpr qint64 kClassWithTax = 1;
constexpr qint64 kClassOther = 3;
constexpr qint64 kTaxFrameworkPisCofins = 6;
const QString kNoCfop = QStringLiteral("9999");
constexpr qint64 kForeignSupplier = 28;
const QString kForeignEntryCfop = QStringLiteral("1102");
const QString kNoCst = QStringLiteral("CSON");

// A default-built Decimal, written wherever a tax does not apply, so that those amount columns
// hold 0 and not Null.
const Decimal kZero;

// A code label that the computation itself keeps ("" and no number read as 0, as the rules take them).
qint64 labelNumber(const QString& label) {
    bool ok = false;
    const qint64 v = label.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The column class of one tax of the item: Null when the item has no code for that tax.
Whole columnClass(const char* tax, const Text& cst, const QString& bookCfop, qint64 regime) {
    if (!cst) return std::nullopt;
    return CLASSIFICAR_COLUNA_LIVRO(QString::fromLatin1(tax), *cst, bookCfop, regime);
}

// State of one run. The references point at the arguments of computeBookLines and at the labels
// inside its result, so a Context must not outlive that call. The labels are the part that changes
// from item to item.
struct Context {
    const BookDocument& doc;
    const BookSettings& settings;
    // The issuer's regime, not the company's own CRT from the settings.
    qint64 regime;
    bool entryLabel;  // LBLTLDF "0": the CFOP of an entry
    BookLabels& labels;
};

// The book CFOP of an item, left in LBLCFOP as the screen keeps it.
void bookCfop(Context& c, const BookItem& item) {
    BookLabels& l = c.labels;
    // An exit is booked under the item's own CFOP without conversion. LBLOFE is overwritten too,
    // and becomes empty when the item has no OFE; LBLIDtRMERC and LBLTE are left as they were.
    if (!c.entryLabel) {
        l.LBLOFE = item.OFE.value_or(QString());
        l.LBLCFOP = item.CFOP.value_or(kNoCfop);
        return;
    }
    // Code "8" forces LBLTE to "1" even over a value from the screen; otherwise a value already
    // there stays and only an empty one becomes "0". These defaults are written into the labels
    // themselves, so later items and the screen see them.
    if (l.LBLIDtRMERC == QLatin1String("8"))
        l.LBLTE = QStringLiteral("1");
    else if (l.LBLTE.isEmpty())
        l.LBLTE = QStringLiteral("0");
    if (l.LBLIDtRMERC.isEmpty()) l.LBLIDtRMERC = QStringLiteral("0");
    // An entry item without a CFOP converts the empty text: no table answers it, so it books 9999.
    const QString supplierCfop = item.CFOP.value_or(QString());
    // The item's CST decides first. Without one, the conversion runs with kNoCst, unless the
    // document's IDtRS is 28, which books 1102 with no conversion. A Null IDtRS differs from 28
    // and is therefore converted. An item that has a CST is converted even when IDtRS is 28.
    if (item.CST_ICMS)
        l.LBLCFOP = CONVERTER_CFOP_ENTRADA(labelNumber(l.LBLIDtRMERC), labelNumber(l.LBLTE), supplierCfop,
                                           *item.CST_ICMS, c.settings.PSCM);
    else if (c.doc.IDtRS != kForeignSupplier)
        l.LBLCFOP = CONVERTER_CFOP_ENTRADA(labelNumber(l.LBLIDtRMERC), labelNumber(l.LBLTE), supplierCfop,
                                           kNoCst, c.settings.PSCM);
    else
        l.LBLCFOP = kForeignEntryCfop;
}

// The Simples Nacional credit rate handed to the ICMS rules.
Decimal simplesRate(const Context& c, const BookItem& item) {
    // The item's own pCredSN wins over the document's pSN. A stored pCredSN of 0 is a value and
    // stops the fallback; only Null lets the document's rate through.
    if (c.regime != kSimplesNacional) return kZero;
    if (item.pCredSN) return *item.pCredSN;
    return c.doc.pSN.value_or(kZero);
}

void icmsColumns(const Context& c, const BookItem& item, BookLine& line) {
    // Reads the CFOP that bookCfop has just left in the labels for this item.
    const Whole cls = columnClass("ICMS", item.CST_ICMS, c.labels.LBLCFOP, c.regime);
    line.cVF_ICMS = cls;
    const bool classOne = cls == kClassWithTax;
    // A Null TLDF is not equal to 0, so such an item goes to the debit side.
    const bool entry = item.TLDF == 0;
    const bool normal = c.regime == kNormalRegime;

    Decimal base;
    Decimal amount;
    // Three outcomes: class 1 on an entry asks the credit rules for base and amount, class 1 on an
    // exit takes the base and tax stored with the item, and any other class, Null included, leaves
    // both at zero.
    if (classOne && entry) {
        const Decimal pSN = simplesRate(c, item);
        IcmsCreditArgs a;
        a.cRT = c.regime;
        a.IDtRMERC = labelNumber(c.labels.LBLIDtRMERC);
        a.TE = labelNumber(c.labels.LBLTE);
        a.vPROD = item.vProd;
        // orZero hides the difference between a missing base and a base of 0, which is why the
        // rate override below tests the item's field and not this one. With regime 1, a Null base
        // and a document pSN of 2.5, the rules receive a base of 0 and a pICMS of 2.5, whatever
        // rate the item has.
        a.vBC_ICMS = money(orZero(item.vBC_ICMS));
        a.pICMS = item.pICMS;
        a.pRedBC_ICMS = item.pRedBC_ICMS;
        a.pCredSN = pSN;
        a.CFOP = item.CFOP.value_or(QString());
        a.PSCM = c.settings.PSCM;
        // Without a base of its own the item is credited at its rate (normal regime) or at the
        // supplier band's rate shown on the screen.
        if (!item.vBC_ICMS && !normal) a.pICMS = c.doc.pSN.value_or(kZero);
        // A number a rule needs but the item lacks (a Null rate or product value) credits nothing.
        base = CALCULAR_BASE_CREDITO_ICMS(a).value_or(kZero);
        amount = money(CALCULAR_CREDITO_ICMS(a).value_or(kZero));
    } else if (classOne) {
        base = orZero(item.vBC_ICMS);
        amount = money(orZero(item.vICMS));
    }

    // Credit and debit exclude each other: the side that does not apply is set to 0.
    line.vBC_CRED_ICMS = entry ? base : kZero;
    line.vBC_DEB_ICMS = entry ? kZero : base;
    line.vCRED_ICMS = entry ? amount : kZero;
    line.vDEB_ICMS = entry ? kZero : amount;

    // Repeats the amount by regime. An entry of class 1 with an amount of 18.00 under regime 3
    // gives 18.00 in vCRED_ICMS and vCRED_ICMS_OP and 0 in vCRED_ICMS_SN; under regime 1 the last
    // two change places.
    const bool normalOne = classOne && normal;
    const bool otherOne = classOne && !normal;
    line.pICMS = normalOne ? orZero(item.pICMS) : kZero;
    line.vCRED_ICMS_OP = normalOne && entry ? amount : kZero;
    line.vDEB_ICMS_OP = normalOne && !entry ? amount : kZero;
    line.pSN = otherOne ? orZero(item.pCredSN) : kZero;
    line.vCRED_ICMS_SN = otherOne && entry ? amount : kZero;
    line.vDEB_ICMS_SN = otherOne && !entry ? amount : kZero;

    // Unlike the credit and debit pairs, these columns take the base and amount for entries and
    // exits alike.
    line.VL_BC_ICMS = classOne ? base : kZero;
    line.AlIQ_ICMS = classOne ? (normal ? orZero(item.pICMS) : orZero(item.pCredSN)) : kZero;
    line.VL_ICMS = classOne ? amount : kZero;

    // Needs class 1 as well as an OP_IST of exactly "S"; a Null OP_IST fails the comparison and
    // leaves the three columns at 0.
    const bool st = classOne && item.OP_IST == QStringLiteral("S");
    line.VL_BC_ICMS_ST = st ? orZero(item.vBC_ISTRet) : kZero;
    line.AlIQ_ST = st ? orZero(item.pIST) : kZero;
    line.VL_ICMS_ST = st ? orZero(item.vISTRet) : kZero;
}

void ipiColumns(const Context& c, const BookItem& item, BookLine& line) {
    // The debit columns stay 0 on both paths below; booked IPI goes to the credit columns whatever
    // the direction.
    line.vBC_DEB_IPI = kZero;
    line.vDEB_IPI = kZero;
    // Any text but "S" switches IPI off. All the IPI columns must be set before this return, since
    // nothing after it runs: class 3, a Null CL_EMQ and zeros.
    if (c.settings.Cont_IPI != QLatin1String("S")) {
        line.cVF_IPI = kClassOther;
        line.CL_EMQ = std::nullopt;
        line.vBC_CRED_IPI = line.pIPI = line.vCRED_IPI = kZero;
        line.VL_BC_IPI = line.ALIQ_IPI = line.VL_IPI = line.VL_UNID = line.QUANT_PAD = kZero;
        return;
    }
    // IPI is booked whatever its class, on entries and exits alike.
    line.cVF_IPI = columnClass("IPI", item.CST_IPI, c.labels.LBLCFOP, c.regime).value_or(kClassOther);
    // The class does not filter the amounts here: an item without an IPI code gets class 3 and
    // still keeps its base, rate and value.
    line.vBC_CRED_IPI = orZero(item.vBC_IPI);
    line.pIPI = orZero(item.pIPI);
    // Passes through money, while VL_IPI below takes the item's value as it is, so the two columns
    // need not be equal.
    line.vCRED_IPI = money(orZero(item.vIPI));
    line.VL_BC_IPI = orZero(item.vBC_IPI);
    line.ALIQ_IPI = orZero(item.pIPI);
    line.VL_IPI = orZero(item.vIPI);
    line.CL_EMQ = item.cEnq;
    line.VL_UNID = orZero(item.vUnid);
    line.QUANT_PAD = orZero(item.qUnid);
}

// PIS and COFINS share their rule; only the item's fields and the line's columns differ.
struct ContributionIn {
    // The callers fill these members by position. The six amounts share one type, so two of them
    // swapped would still compile and book the wrong figures.
    const Text& cst;
    const Amount &base, &rate, &value, &quantity, &stBase, &stValue;
};
// References into the BookLine being filled, also given by position. The struct is passed as
// const, but that does not extend to what its references point at, so assigning through it changes
// the line.
struct ContributionOut {
    Whole& cls;
    Amount &credBase, &debBase, &rate, &cred, &deb, &vlBase, &aliq, &vl, &qtd, &vlStBase, &vlSt;
};

void contributionColumns(const Context& c, const char* tax, const ContributionIn& in,
                         const ContributionOut& out) {
    // With any framework but 6 the class is 3 and no lookup takes place. With 6 the class can
    // still be Null, when the item has no code for the tax; Null is not class 1, so the amounts
    // are then zero too.
    const bool booked = c.settings.cTF == kTaxFrameworkPisCofins;
    out.cls = booked ? columnClass(tax, in.cst, c.labels.LBLCFOP, c.regime) : Whole(kClassOther);
    const bool one = booked && out.cls == kClassWithTax;
    // There is no test of direction: the debit side is 0 on entries and exits, and a booked
    // contribution goes to the credit columns.
    out.debBase = out.deb = kZero;
    out.credBase = one ? orZero(in.base) : kZero;
    out.rate = one ? orZero(in.rate) : kZero;
    out.cred = one ? orZero(in.value) : kZero;
    out.vlBase = one ? orZero(in.base) : kZero;
    out.aliq = one ? orZero(in.rate) : kZero;
    out.vl = one ? orZero(in.value) : kZero;
    out.qtd = one ? orZero(in.quantity) : kZero;
    out.vlStBase = one ? orZero(in.stBase) : kZero;
    out.vlSt = one ? orZero(in.stValue) : kZero;
}

BookLine computeLine(Context& c, const BookItem& item) {
    // Must precede the tax columns; otherwise they would be classed by the CFOP of the previous
    // item, or by the document's for the first one.
    bookCfop(c, item);
    BookLine line;
    line.NR_FISCAL = c.doc.NR_FISCAL;
    line.nAEF = c.doc.nAEF;
    line.IDpRnf = item.IDpRnf;
    line.COD_INF_ITEM = std::nullopt;
    line.IND_MOV = 0;
    // Covers an empty CFOP text, which value_or lets through because it replaces only Null. The
    // label itself stays empty, so the tax classes are looked up with the empty text while the
    // line stores 9999.
    line.CFOP_E = c.labels.LBLCFOP.isEmpty() ? kNoCfop : c.labels.LBLCFOP;
    line.cCAC = c.settings.cCAC;
    line.vCONTABIL = item.vProd;

    icmsColumns(c, item, line);
    ipiColumns(c, item, line);
    contributionColumns(
        c, "PIS",
        {item.CST_PIS, item.vBC_PIS, item.pPIS, item.vPIS, item.qBCProd_PIS, item.vBC_PISST, item.vPISST},
        {line.cVF_PIS, line.vBC_CRED_PIS, line.vBC_DEB_PIS, line.pPIS, line.vCRED_PIS, line.vDEB_PIS,
         line.VL_BC_PIS, line.ALIQ_PIS, line.VL_PIS, line.QTD_BC_PIS, line.VL_BC_PIS_ST, line.VL_PIS_ST});
    // Same order as for PIS: base, rate, value, quantity, ST base and ST value going in; class
    // first, then the eleven amounts coming out.
    contributionColumns(c, "COFINS",
                        {item.CST_COFINS, item.vBC_COFINS, item.pCOFINS, item.vCOFINS, item.qBCProd_COFINS,
                         item.vBC_COFINSST, item.vCOFINSST},
                        {line.cVF_COFINS, line.vBC_CRED_COFINS, line.vBC_DEB_COFINS, line.pCOFINS,
                         line.vCRED_COFINS, line.vDEB_COFINS, line.VL_BC_COFINS, line.ALIQ_COFINS,
                         line.VL_COFINS, line.QTD_BC_COFINS, line.VL_BC_COFINS_ST, line.VL_COFINS_ST});

    // FCP and the three amounts after it are the same on every line; VL_ABAT_NT is the one taken
    // from the item, with Null read as 0.
    line.FCP = QStringLiteral("N");
    line.VL_FCP_UF_DEST = line.VL_ICMS_UF_DEST = line.VL_ICMS_UF_REM = kZero;
    line.VL_ABAT_NT = orZero(item.vAbtNTrib);
    line.OBSERVACAO = std::nullopt;
    line.SIT_REG = QStringLiteral("E");
    return line;
}

}  // namespace

const QStringList& bookLineColumns() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList columns = {"NR_FISCAL",
                                        "nAEF",
                                        "IDpRnf",
                                        "COD_INF_ITEM",
                                        "IND_MOV",
                                        "CFOP_E",
                                        "cCAC",
                                        "vCONTABIL",
                                        "cVF_ICMS",
                                        "vBC_CRED_ICMS",
                                        "vBC_DEB_ICMS",
                                        "vCRED_ICMS",
                                        "vDEB_ICMS",
                                        "pICMS",
                                        "vCRED_ICMS_OP",
                                        "vDEB_ICMS_OP",
                                        "pSN",
                                        "vCRED_ICMS_SN",
                                        "vDEB_ICMS_SN",
                                        "VL_BC_ICMS",
                                        "AlIQ_ICMS",
                                        "VL_ICMS",
                                        "VL_BC_ICMS_ST",
                                        "AlIQ_ST",
                                        "VL_ICMS_ST",
                                        "cVF_IPI",
                                        "vBC_CRED_IPI",
                                        "vBC_DEB_IPI",
                                        "pIPI",
                                        "vCRED_IPI",
                                        "vDEB_IPI",
                                        "VL_BC_IPI",
                                        "ALIQ_IPI",
                                        "VL_IPI",
                                        "CL_EMQ",
                                        "VL_UNID",
                                        "QUANT_PAD",
                                        "cVF_PIS",
                                        "vBC_CRED_PIS",
                                        "vBC_DEB_PIS",
                                        "pPIS",
                                        "vCRED_PIS",
                                        "vDEB_PIS",
                                        "VL_BC_PIS",
                                        "ALIQ_PIS",
                                        "VL_PIS",
                                        "QTD_BC_PIS",
                                        "VL_BC_PIS_ST",
                                        "VL_PIS_ST",
                                        "cVF_COFINS",
                                        "vBC_CRED_COFINS",
                                        "vBC_DEB_COFINS",
                                        "pCOFINS",
                                        "vCRED_COFINS",
                                        "vDEB_COFINS",
                                        "VL_BC_COFINS",
                                        "ALIQ_COFINS",
                                        "VL_COFINS",
                                        "QTD_BC_COFINS",
                                        "VL_BC_COFINS_ST",
                                        "VL_COFINS_ST",
                                        "FCP",
                                        "VL_FCP_UF_DEST",
                                        "VL_ICMS_UF_DEST",
                                        "VL_ICMS_UF_REM",
                                        "VL_ABAT_NT",
                                        "OBSERVACAO",
                                        "SIT_REG"};
    return columns;
}

db::Params bookLineValues(const BookLine& l) {
    // Must match bookLineColumns position by position, because the values carry no names: the
    // fourth value here belongs to the fourth name there, COD_INF_ITEM. A column added to or moved
    // in one list needs the same change in the other, or later values land under the wrong names.
    return {param(l.NR_FISCAL),
            param(l.nAEF),
            param(l.IDpRnf),
            param(l.COD_INF_ITEM),
            param(l.IND_MOV),
            param(l.CFOP_E),
            param(l.cCAC),
            param(l.vCONTABIL),
            param(l.cVF_ICMS),
            param(l.vBC_CRED_ICMS),
            param(l.vBC_DEB_ICMS),
            param(l.vCRED_ICMS),
            param(l.vDEB_ICMS),
            param(l.pICMS),
            param(l.vCRED_ICMS_OP),
            param(l.vDEB_ICMS_OP),
            param(l.pSN),
            param(l.vCRED_ICMS_SN),
            param(l.vDEB_ICMS_SN),
            param(l.VL_BC_ICMS),
            param(l.AlIQ_ICMS),
            param(l.VL_ICMS),
            param(l.VL_BC_ICMS_ST),
            param(l.AlIQ_ST),
            param(l.VL_ICMS_ST),
            param(l.cVF_IPI),
            param(l.vBC_CRED_IPI),
            param(l.vBC_DEB_IPI),
            param(l.pIPI),
            param(l.vCRED_IPI),
            param(l.vDEB_IPI),
            param(l.VL_BC_IPI),
            param(l.ALIQ_IPI),
            param(l.VL_IPI),
            param(l.CL_EMQ),
            param(l.VL_UNID),
            param(l.QUANT_PAD),
            param(l.cVF_PIS),
            param(l.vBC_CRED_PIS),
            param(l.vBC_DEB_PIS),
            param(l.pPIS),
            param(l.vCRED_PIS),
            param(l.vDEB_PIS),
            param(l.VL_BC_PIS),
            param(l.ALIQ_PIS),
            param(l.VL_PIS),
            param(l.QTD_BC_PIS),
            param(l.VL_BC_PIS_ST),
            param(l.VL_PIS_ST),
            param(l.cVF_COFINS),
            param(l.vBC_CRED_COFINS),
            param(l.vBC_DEB_COFINS),
            param(l.pCOFINS),
            param(l.vCRED_COFINS),
            param(l.vDEB_COFINS),
            param(l.VL_BC_COFINS),
            param(l.ALIQ_COFINS),
            param(l.VL_COFINS),
            param(l.QTD_BC_COFINS),
            param(l.VL_BC_COFINS_ST),
            param(l.VL_COFINS_ST),
            param(l.FCP),
            param(l.VL_FCP_UF_DEST),
            param(l.VL_ICMS_UF_DEST),
            param(l.VL_ICMS_UF_REM),
            param(l.VL_ABAT_NT),
            param(l.OBSERVACAO),
            param(l.SIT_REG)};
}

BookComputation computeBookLines(const BookDocument& document, const BookSettings& settings,
                                 qint64 issuerRegime, const std::vector<BookItem>& items) {
    BookComputation out;
    BookLabels& l = out.labels;
    // The company's own regime is only handed back as a label; the tax rules work with
    // issuerRegime.
    l.LBLcRT = QString::number(settings.CRT);
    l.LBLcTF = QString::number(settings.cTF);
    l.LBLPSCM = settings.PSCM;
    l.LBLcRT_Emit = QString::number(issuerRegime);
    // Starting values that bookCfop may replace. Without items they come back exactly as the
    // document brought them.
    l.LBLIDtRMERC = document.LBLIDtRMERC;
    l.LBLTE = document.LBLTE;
    l.LBLOFE = document.LBLOFE;
    l.LBLCFOP = document.LBLCFOP;
    // Takes the labels by reference, so what the items change is already in the result. Any
    // LBLTLDF other than "0", an empty one included, is treated as an exit when the CFOP is
    // chosen.
    Context c{document, settings, issuerRegime, document.LBLTLDF == QLatin1String("0"), l};
    out.lines.reserve(items.size());
    // Runs strictly in the items' order because of the shared labels. Two exit items with CFOP
    // 5102 and Null give lines under 5102 and 9999, and LBLCFOP ends as 9999.
    for (const BookItem& item : items) out.lines.push_back(computeLine(c, item));
    return out;
}

}  // namespace vel::books
