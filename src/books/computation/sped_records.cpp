/*
 * Turns one document's items, book lines and totals into the rows of C170, C190, C191 and C100 and
 * into the sums of the tax summary, all in memory and without touching the database. C170 comes
 * first, one row per item, and those rows are then grouped into C190 and C191. C100 and the
 * summary are instead summed straight from the book lines. Lines and rows count only while their
 * SIT_REG is "E". The column lists and the value lists are kept in the same order, so that a name
 * and its value share a position.
 */
#include "books/computation/sped_records.h"

#include <stdexcept>

#include "common/checks.h"

namespace vel::books {

namespace {

// An amount added to a running sum that stays Null until a value comes.
void addNullable(Amount& sum, const Amount& value) {
    // A Null value leaves the sum as it is, so a sum is Null only when no row had a value: Null,
    // 10, Null, 5 gives 10 and then 15.
    if (!value) return;
    sum = sum ? *sum + *value : *value;
}

// Adds one column, chosen by member pointer, over the live lines. Null amounts are skipped, so one
// helper serves every column of C100 and of the summary.
Decimal sumOf(const std::vector<BookLine>& lines, Amount BookLine::*column) {
    // Not an Amount: with no live line or no value the answer is a plain Decimal and never Null,
    // unlike the sums of C190 built by addNullable.
    Decimal total;
    for (const BookLine& l : lines)
        if (l.SIT_REG == QStringLiteral("E") && l.*column) total += *(l.*column);
    return total;
}

// Null stays Null. The cleaned text is what C170 keeps and also what groupC190 compares, so the
// grouping follows the cleaned CFOP and not the CFOP_E of the line.
Text cfopText(const Text& cfopE) {
    if (!cfopE) return std::nullopt;
    return REMOVER_PONTUACAO(*cfopE);
}

}  // namespace

// ---- C170 ----

bool c170ModelWritten(const StoredDocument& doc) {
    // Must come before the switch, which reads the value inside IDmDF.
    if (!doc.IDmDF) return false;
    switch (*doc.IDmDF) {
        case 1:
        case 3:
        case 4:
        case 55:
            return true;
        // Model 65 depends on the document too: TLDF must be 1 and IDF_EM 0. A Null in either
        // compares unequal and gives false.
        case 65:
            return doc.TLDF == 1 && doc.IDF_EM == 0;
        default:
            return false;
    }
}

// Joins items and lines by position: row i takes its codes, quantity and description from items[i]
// and its taxes from lines[i]. The caller must therefore pass both in the same order, since only
// the sizes are checked. A model that is not written gives an empty list.
std::vector<C170Row> buildC170(const Whole& nrFiscal, const Whole& nAEF, const Text& indApur,
                               const StoredDocument& doc, const std::vector<ItemDescription>& items,
                               const std::vector<BookLine>& lines) {
    // Checked before the model, so a mismatch throws even for a document that would get no rows.
    if (items.size() != lines.size()) throw std::logic_error("every item needs its book line");
    std::vector<C170Row> rows;
    if (!c170ModelWritten(doc)) return rows;
    rows.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemDescription& it = items[i];
        const BookLine& l = lines[i];
        C170Row r;
        r.nAEF = nAEF;
        r.NR_FISCAL = nrFiscal;
        r.NUM_ITEM = it.ITEM;
        r.COD_ITEM = it.CODIGO;
        r.DESCR_COMPL = it.infAdProd;
        r.QTD = it.qTrib;
        r.UNID = it.uTrib;
        r.VL_ITEM = it.vUnTrib;  // the unit value, as the books have always kept it
        r.VL_DESC = it.vDesc;
        r.IND_MOV = l.IND_MOV;
        r.CST_ICMS = it.CST_ICMS;
        r.CFOP = cfopText(l.CFOP_E);
        // Comes from the document, so each of its rows carries the same value.
        r.COD_NAT = doc.CNOP;
        r.VL_BC_ICMS = l.VL_BC_ICMS;
        r.ALIQ_ICMS = l.AlIQ_ICMS;
        r.VL_ICMS = l.VL_ICMS;
        r.VL_BC_ICMS_ST = l.VL_BC_ICMS_ST;
        r.ALIQ_ST = l.AlIQ_ST;
        r.VL_ICMS_ST = l.VL_ICMS_ST;
        r.IND_APUR = indApur;
        r.CST_IPI = it.CST_IPI;
        r.COD_ENQ = it.cEnq;
        r.VL_BC_IPI = l.VL_BC_IPI;
        r.ALIQ_IPI = l.pIPI;
        r.VL_IPI = l.VL_IPI;
        r.CST_PIS = it.CST_PIS;
        r.VL_BC_PIS = l.VL_BC_PIS;
        // PIS has two rates that must not be swapped: pPIS goes to ALIQ_PIS_P and the line's
        // ALIQ_PIS to ALIQ_PIS, beside the quantity base. COFINS below follows the same pattern.
        r.ALIQ_PIS_P = l.pPIS;
        r.QUANT_BC_PIS = l.QTD_BC_PIS;
        r.ALIQ_PIS = l.ALIQ_PIS;
        r.VL_PIS = l.VL_PIS;
        r.CST_COFINS = it.CST_COFINS;
        r.VL_BC_COFINS = l.VL_BC_COFINS;
        r.ALIQ_COFINS_P = l.pCOFINS;
        r.QUANT_BC_COFINS = l.QTD_BC_COFINS;
        r.ALIQ_COFINS = l.ALIQ_COFINS;
        r.VL_COFINS = l.VL_COFINS;
        r.COD_CTA = l.cCAC;
        r.VL_ABAT_NT = l.VL_ABAT_NT;
        // The line's vCONTABIL, which groupC190 later adds up as the VL_OPR of the group.
        r.VL_OPR = l.vCONTABIL;
        // Without this mark groupC190 would pass over the row.
        r.SIT_REG = QStringLiteral("E");
        r.IDpRnf = l.IDpRnf;
        rows.push_back(std::move(r));
    }
    return rows;
}

// The order is shared with c170Values: a column added, removed or moved here needs the same change
// there, or values land under the wrong names. Built on the first call and handed out by reference
// afterwards.
const QStringList& c170Columns() {
    static const QStringList columns = {
        "nAEF",       "NR_FISCAL",  "NUM_ITEM",     "COD_ITEM",      "DESCR_COMPL",     "QTD",
        "UNID",       "VL_ITEM",    "VL_DESC",      "IND_MOV",       "CST_ICMS",        "CFOP",
        "COD_NAT",    "VL_BC_ICMS", "ALIQ_ICMS",    "VL_ICMS",       "VL_BC_ICMS_ST",   "ALIQ_ST",
        "VL_ICMS_ST", "IND_APUR",   "CST_IPI",      "COD_ENQ",       "VL_BC_IPI",       "ALIQ_IPI",
        "VL_IPI",     "CST_PIS",    "VL_BC_PIS",    "ALIQ_PIS_P",    "QUANT_BC_PIS",    "ALIQ_PIS",
        "VL_PIS",     "CST_COFINS", "VL_BC_COFINS", "ALIQ_COFINS_P", "QUANT_BC_COFINS", "ALIQ_COFINS",
        "VL_COFINS",  "COD_CTA",    "VL_ABAT_NT",   "VL_OPR",        "SIT_REG",         "IDpRnf"};
    return columns;
}

// One parameter for each name of c170Columns, in that order.
db::Params c170Values(const C170Row& r) {
    return {param(r.nAEF),          param(r.NR_FISCAL),       param(r.NUM_ITEM),
            param(r.COD_ITEM),      param(r.DESCR_COMPL),     param(r.QTD),
            param(r.UNID),          param(r.VL_ITEM),         param(r.VL_DESC),
            param(r.IND_MOV),       param(r.CST_ICMS),        param(r.CFOP),
            param(r.COD_NAT),       param(r.VL_BC_ICMS),      param(r.ALIQ_ICMS),
            param(r.VL_ICMS),       param(r.VL_BC_ICMS_ST),   param(r.ALIQ_ST),
            param(r.VL_ICMS_ST),    param(r.IND_APUR),        param(r.CST_IPI),
            param(r.COD_ENQ),       param(r.VL_BC_IPI),       param(r.ALIQ_IPI),
            param(r.VL_IPI),        param(r.CST_PIS),         param(r.VL_BC_PIS),
            param(r.ALIQ_PIS_P),    param(r.QUANT_BC_PIS),    param(r.ALIQ_PIS),
            param(r.VL_PIS),        param(r.CST_COFINS),      param(r.VL_BC_COFINS),
            param(r.ALIQ_COFINS_P), param(r.QUANT_BC_COFINS), param(r.ALIQ_COFINS),
            param(r.VL_COFINS),     param(r.COD_CTA),         param(r.VL_ABAT_NT),
            param(r.VL_OPR),        param(r.SIT_REG),         param(r.IDpRnf)};
}

// ---- C190 and C191 ----

C190Records groupC190(const std::vector<C170Row>& rows, const Whole& nAEF, const QString& modelLabel) {
    // Groups the live rows by NR_FISCAL, CST_ICMS, CFOP and ALIQ_ICMS, in order of first
    // appearance. With the rest of the key equal, rates of 18, 12 and 18 give two groups, 18 and
    // then 12, the first holding the sums of two rows. Two Nulls compare equal, so rows without a
    // CFOP can share a group.
    C190Records out;
    // Which C191 row, if any, each group has: an index into out.c191.
    std::vector<int> fcpRow;
    // Compared once, as the label is the same for all rows; without it no C191 row is made.
    const bool nfe = modelLabel == QLatin1String("55");
    for (const C170Row& r : rows) {
        // A Null SIT_REG differs from "E" too, so such a row is skipped.
        if (r.SIT_REG != QStringLiteral("E")) continue;
        std::size_t g = 0;
        // A document has a handful of groups: a walk over them is the cheapest look-up.
        while (g < out.c190.size()) {
            const C190Row& k = out.c190[g];
            if (k.NR_FISCAL == r.NR_FISCAL && k.CST_ICMS == r.CST_ICMS && k.CFOP == r.CFOP &&
                k.ALIQ_ICMS == r.ALIQ_ICMS)
                break;
            ++g;
        }
        // The walk ended without a match, so the row opens a group. COD_OBS is not part of the
        // key: the group keeps that of its first row.
        if (g == out.c190.size()) {
            C190Row n;
            n.NR_FISCAL = r.NR_FISCAL;
            n.nAEF = nAEF;
            n.CST_ICMS = r.CST_ICMS;
            n.CFOP = r.CFOP;
            n.ALIQ_ICMS = r.ALIQ_ICMS;
            n.COD_OBS = r.COD_OBS;
            n.SIT_REG = QStringLiteral("E");
            out.c190.push_back(std::move(n));
            // Keeps fcpRow as long as out.c190, so that g indexes both; -1 means no C191 row yet.
            fcpRow.push_back(-1);
        }
        // Taken after the push_back above, which may move the elements and would leave an earlier
        // reference dangling.
        C190Row& group = out.c190[g];
        addNullable(group.VL_OPR, r.VL_OPR);
        addNullable(group.VL_BC_ICMS, r.VL_BC_ICMS);
        addNullable(group.VL_ICMS, r.VL_ICMS);
        addNullable(group.VL_BC_ICMS_ST, r.VL_BC_ICMS_ST);
        addNullable(group.VL_ICMS_ST, r.VL_ICMS_ST);
        addNullable(group.VL_RED_BC, r.VL_RED_BC);
        addNullable(group.VL_IPI, r.VL_IPI);

        // Placed after the sums, so a row without FCP still counts in its C190 group. A Null FCP
        // is not "S" and stops here as well.
        if (!nfe || r.FCP != QStringLiteral("S")) continue;
        // The first FCP row of a group creates its C191 row and gives it its IDpRnf; later ones
        // only add amounts.
        if (fcpRow[g] < 0) {
            C191Row c;
            c.NR_FISCAL = r.NR_FISCAL;
            c.IDpRnf = r.IDpRnf;
            c.REG = QStringLiteral("C191");
            // An index and not a pointer, because out.c191 may reallocate as other groups add
            // their rows.
            fcpRow[g] = static_cast<int>(out.c191.size());
            out.c191.push_back(std::move(c));
        }
        C191Row& fcp = out.c191[static_cast<std::size_t>(fcpRow[g])];
        addNullable(fcp.VL_FCP_OP, r.VL_FCP_OP);
        addNullable(fcp.VL_FCP_ST, r.VL_FCP_ST);
        addNullable(fcp.VL_FCP_RET, r.VL_FCP_RET);
    }
    return out;
}

// Same order as c190Values; the two change together.
const QStringList& c190Columns() {
    static const QStringList columns = {"NR_FISCAL", "nAEF",       "CST_ICMS", "CFOP",          "ALIQ_ICMS",
                                        "VL_OPR",    "VL_BC_ICMS", "VL_ICMS",  "VL_BC_ICMS_ST", "VL_ICMS_ST",
                                        "VL_RED_BC", "VL_IPI",     "COD_OBS",  "SIT_REG"};
    return columns;
}

db::Params c190Values(const C190Row& r) {
    return {param(r.NR_FISCAL),     param(r.nAEF),       param(r.CST_ICMS),   param(r.CFOP),
            param(r.ALIQ_ICMS),     param(r.VL_OPR),     param(r.VL_BC_ICMS), param(r.VL_ICMS),
            param(r.VL_BC_ICMS_ST), param(r.VL_ICMS_ST), param(r.VL_RED_BC),  param(r.VL_IPI),
            param(r.COD_OBS),       param(r.SIT_REG)};
}

// Same order as c191Values; the two change together.
const QStringList& c191Columns() {
    static const QStringList columns = {"NR_FISCAL", "IDpRnf", "REG", "VL_FCP_OP", "VL_FCP_ST", "VL_FCP_RET"};
    return columns;
}

db::Params c191Values(const C191Row& r) {
    return {param(r.NR_FISCAL), param(r.IDpRnf),    param(r.REG),
            param(r.VL_FCP_OP), param(r.VL_FCP_ST), param(r.VL_FCP_RET)};
}

// ---- C100 ----

bool c100ModelWritten(const QString& modelLabel, const StoredDocument& doc) {
    const QString m = modelLabel;
    if (m == QLatin1String("1") || m == QLatin1String("3") || m == QLatin1String("4") ||
        m == QLatin1String("55"))
        return true;
    if (m == QLatin1String("65")) return doc.TLDF == 1 && doc.IDF_EM == 0;
    return false;
}

// Mixes two sources: the document's own totals for value, discount, goods, freight, insurance and
// other costs, and sums over the live book lines for the allowance and the taxes. With no live
// line the summed columns are still not Null.
C100Row buildC100(const Whole& nrFiscal, const DocumentTotals& totals, const std::vector<BookLine>& lines,
                  const Whole& cus, const QString& date, const QString& time) {
    C100Row r;
    r.NR_FISCAL = nrFiscal;
    r.VL_DOC = totals.vTotNF;
    r.VL_DESC = totals.vTotDESC;
    r.VL_ABAT_NT = sumOf(lines, &BookLine::VL_ABAT_NT);
    r.VL_MERC = totals.vTotPROD;
    r.VL_FRT = totals.vTotFrete;
    r.VL_SEG = totals.vTotSeguro;
    r.VL_OUT_DA = totals.vTotOUTROS;
    r.VL_BC_ICMS = sumOf(lines, &BookLine::VL_BC_ICMS);
    r.VL_ICMS = sumOf(lines, &BookLine::VL_ICMS);
    r.VL_BC_ICMS_ST = sumOf(lines, &BookLine::VL_BC_ICMS_ST);
    r.VL_ICMS_ST = sumOf(lines, &BookLine::VL_ICMS_ST);
    r.VL_IPI = sumOf(lines, &BookLine::VL_IPI);
    r.VL_PIS = sumOf(lines, &BookLine::VL_PIS);
    r.VL_COFINS = sumOf(lines, &BookLine::VL_COFINS);
    r.VL_PIS_ST = sumOf(lines, &BookLine::VL_PIS_ST);
    r.VL_COFINS_ST = sumOf(lines, &BookLine::VL_COFINS_ST);
    r.CUS = cus;
    // An empty date is stored as Null, not as an empty text; the time is passed on as it comes.
    r.DT_EM = date.isEmpty() ? Text() : Text(date);
    r.HR_EM = time;
    r.SIT_REG = QStringLiteral("E");
    return r;
}

// Same order as c100Values; the two change together.
const QStringList& c100Columns() {
    static const QStringList columns = {
        "NR_FISCAL", "VL_DOC",     "VL_DESC",      "VL_ABAT_NT",    "VL_MERC",    "VL_FRT", "VL_SEG",
        "VL_OUT_DA", "VL_BC_ICMS", "VL_ICMS",      "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_PIS",
        "VL_COFINS", "VL_PIS_ST",  "VL_COFINS_ST", "CUS",           "DT_EM",      "HR_EM",  "SIT_REG"};
    return columns;
}

db::Params c100Values(const C100Row& r) {
    return {param(r.NR_FISCAL),    param(r.VL_DOC),  param(r.VL_DESC),       param(r.VL_ABAT_NT),
            param(r.VL_MERC),      param(r.VL_FRT),  param(r.VL_SEG),        param(r.VL_OUT_DA),
            param(r.VL_BC_ICMS),   param(r.VL_ICMS), param(r.VL_BC_ICMS_ST), param(r.VL_ICMS_ST),
            param(r.VL_IPI),       param(r.VL_PIS),  param(r.VL_COFINS),     param(r.VL_PIS_ST),
            param(r.VL_COFINS_ST), param(r.CUS),     param(r.DT_EM),         param(r.HR_EM),
            param(r.SIT_REG)};
}

// ---- Tax summary ----

SummaryKind summaryKind(const QString& LBLTLDF) {
    if (LBLTLDF == QLatin1String("0")) return SummaryKind::Entry;
    if (LBLTLDF == QLatin1String("1")) return SummaryKind::Exit;
    return SummaryKind::None;
}

// Examples: 1 gives 1, 2 and 3 both give 2, 5 gives 3. Anything else, 4 and Null included, gives
// 0.
qint64 exitKindCode(const Whole& IDtOFE) {
    if (IDtOFE == 1) return 1;
    if (IDtOFE == 2 || IDtOFE == 3) return 2;
    if (IDtOFE == 5) return 3;
    return 0;
}

// The same fields hold debits for an exit and credits otherwise, so the totals mean nothing
// without the kind they were summed for. None takes the credit branch, like Entry.
SummaryTotals sumTotals(const std::vector<BookLine>& lines, SummaryKind kind) {
    SummaryTotals t;
    t.contabil = sumOf(lines, &BookLine::vCONTABIL);
    if (kind == SummaryKind::Exit) {
        t.bcIcms = sumOf(lines, &BookLine::vBC_DEB_ICMS);
        t.icms = sumOf(lines, &BookLine::vDEB_ICMS);
        t.icmsOp = sumOf(lines, &BookLine::vDEB_ICMS_OP);
        t.icmsSn = sumOf(lines, &BookLine::vDEB_ICMS_SN);
        t.bcIpi = sumOf(lines, &BookLine::vBC_DEB_IPI);
        t.ipi = sumOf(lines, &BookLine::vDEB_IPI);
        t.bcPis = sumOf(lines, &BookLine::vBC_DEB_PIS);
        t.pis = sumOf(lines, &BookLine::vDEB_PIS);
        t.bcCofins = sumOf(lines, &BookLine::vBC_DEB_COFINS);
        t.cofins = sumOf(lines, &BookLine::vDEB_COFINS);
    } else {
        t.bcIcms = sumOf(lines, &BookLine::vBC_CRED_ICMS);
        t.icms = sumOf(lines, &BookLine::vCRED_ICMS);
        t.icmsOp = sumOf(lines, &BookLine::vCRED_ICMS_OP);
        t.icmsSn = sumOf(lines, &BookLine::vCRED_ICMS_SN);
        t.bcIpi = sumOf(lines, &BookLine::vBC_CRED_IPI);
        t.ipi = sumOf(lines, &BookLine::vCRED_IPI);
        t.bcPis = sumOf(lines, &BookLine::vBC_CRED_PIS);
        t.pis = sumOf(lines, &BookLine::vCRED_PIS);
        t.bcCofins = sumOf(lines, &BookLine::vBC_CRED_COFINS);
        t.cofins = sumOf(lines, &BookLine::vCRED_COFINS);
    }
    return t;
}

// Position by position the counterpart of exitTotalsColumns, with the amounts in the order in
// which sumTotals fills them.
const QStringList& entryTotalsColumns() {
    static const QStringList columns = {"nLFI",
                                        "IDtFE",
                                        "vTotContabil",
                                        "vTotBC_CRED_ICMS",
                                        "vTotCRED_ICMS",
                                        "vTotCRED_ICMS_OP",
                                        "vTotCRED_ICMS_SN",
                                        "vTotBC_CRED_IPI",
                                        "vTotCRED_IPI",
                                        "vTotBC_CRED_PIS",
                                        "vTotCRED_PIS",
                                        "vTotBC_CRED_COFINS",
                                        "vTotCRED_COFINS",
                                        "SIT_REG"};
    return columns;
}

// Differs from the entry list in its second column, IDtFs for IDtFE, and in DEB for CRED; a change
// of order in one needs the same in the other to keep them parallel.
const QStringList& exitTotalsColumns() {
    static const QStringList columns = {
        "nLFI",           "IDtFs",           "vTotContabil",    "vTotBC_DEB_ICMS",
        "vTotDEB_ICMS",   "vTotDEB_ICMS_OP", "vTotDEB_ICMS_SN", "vTotBC_DEB_IPI",
        "vTotDEB_IPI",    "vTotBC_DEB_PIS",  "vTotDEB_PIS",     "vTotBC_DEB_COFINS",
        "vTotDEB_COFINS", "SIT_REG"};
    return columns;
}

}  // namespace vel::books
