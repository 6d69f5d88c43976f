#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "books/computation/book_line.h"

// The SPED records and the tax summary of one document, built from its items and the book lines
// just computed for them. Pure code; the run writes what these answer.
namespace vel::books {

// ---- C170, one row per item ----

// What the item query reads of an item beyond the book computation's values.
struct ItemDescription {
    Whole ITEM;
    Text CODIGO;  // the product master's code
    Text infAdProd;
    Amount qTrib;
    Text uTrib;
    Amount vUnTrib;
    Amount vDesc;
    Text cEnq;
    Text CST_ICMS, CST_IPI, CST_PIS, CST_COFINS;
};

// The document's stored values the records test and copy.
struct StoredDocument {
    Whole IDmDF;
    Whole TLDF;
    Whole IDF_EM;
    Whole CNOP;
};

struct C170Row {
    Whole nAEF, NR_FISCAL, NUM_ITEM;
    Text COD_ITEM, DESCR_COMPL;
    Amount QTD;
    Text UNID;
    Amount VL_ITEM, VL_DESC;
    Whole IND_MOV;
    Text CST_ICMS, CFOP;
    Whole COD_NAT;
    Amount VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    Text IND_APUR;
    Text CST_IPI, COD_ENQ;
    Amount VL_BC_IPI, ALIQ_IPI, VL_IPI;
    Text CST_PIS;
    Amount VL_BC_PIS, ALIQ_PIS_P, QUANT_BC_PIS, ALIQ_PIS, VL_PIS;
    Text CST_COFINS;
    Amount VL_BC_COFINS, ALIQ_COFINS_P, QUANT_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    Whole COD_CTA;
    Amount VL_ABAT_NT, VL_OPR;
    Text SIT_REG;
    // Read by the C190 and C191 grouping; the item key is filled, the others stay Null.
    Whole IDpRnf;
    Amount VL_RED_BC;
    Text COD_OBS, FCP;
    Amount VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};

// Models 1, 3, 4 and 55 always; 65 only for an own exit; nothing else.
bool c170ModelWritten(const StoredDocument& doc);
// The C170 rows of a document: one per item, with the screen's period and that period's IND_APUR.
// `items` and `lines` go together, one book line per item.
std::vector<C170Row> buildC170(const Whole& nrFiscal, const Whole& nAEF, const Text& indApur,
                               const StoredDocument& doc, const std::vector<ItemDescription>& items,
                               const std::vector<BookLine>& lines);
const QStringList& c170Columns();
db::Params c170Values(const C170Row& r);

// ---- C190 and C191 ----

struct C190Row {
    Whole NR_FISCAL, nAEF;
    Text CST_ICMS, CFOP;
    Amount ALIQ_ICMS;
    Amount VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    Text COD_OBS;
    Text SIT_REG;
};

struct C191Row {
    Whole NR_FISCAL, IDpRnf;
    Text REG;
    Amount VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};

struct C190Records {
    std::vector<C190Row> c190;
    std::vector<C191Row> c191;
};

// One C190 row per (CST_ICMS, CFOP, ALIQ_ICMS) of the document, a Null part being a value of its
// own, so a group never depends on the order of its items. Each amount is the sum of the items'
// non-Null amounts, Null only when all are Null. For model "55" a group with an item marked "S"
// for FCP gets one C191 row, keyed by the first such item, with the FCP sums of those items.
C190Records groupC190(const std::vector<C170Row>& rows, const Whole& nAEF, const QString& modelLabel);
const QStringList& c190Columns();
db::Params c190Values(const C190Row& r);
const QStringList& c191Columns();
db::Params c191Values(const C191Row& r);

// ---- C100 ----

// The document's totals as the adjustment screen shows them.
struct DocumentTotals {
    Amount vTotNF;
    Amount vTotDESC;
    Amount vTotPROD;
    Amount vTotFrete;
    Amount vTotSeguro;
    Amount vTotOUTROS;
};

struct C100Row {
    Whole NR_FISCAL;
    Amount VL_DOC, VL_DESC, VL_ABAT_NT, VL_MERC, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS,
        VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
    Whole CUS;
    Text DT_EM, HR_EM;
    Text SIT_REG;
};

// Models "1", "3", "4" and "55" of the screen's label; "65" only for a stored own exit.
bool c100ModelWritten(const QString& modelLabel, const StoredDocument& doc);
C100Row buildC100(const Whole& nrFiscal, const DocumentTotals& totals, const std::vector<BookLine>& lines,
                  const Whole& cus, const QString& date, const QString& time);
const QStringList& c100Columns();
db::Params c100Values(const C100Row& r);

// ---- Tax summary ----

enum class SummaryKind { Entry, Exit, None };
// By the launch type: "0" entry, "1" exit, anything else no totals.
SummaryKind summaryKind(const QString& LBLTLDF);
// The exit kind code IDtFs from the operation type IDtOFE.
qint64 exitKindCode(const Whole& IDtOFE);
constexpr qint64 kEntryKindCode = 3;

// The eleven totals, in the order of the totals tables' columns after the kind code.
struct SummaryTotals {
    Decimal contabil, bcIcms, icms, icmsOp, icmsSn, bcIpi, ipi, bcPis, pis, bcCofins, cofins;
};
// Sums the credit columns (entry) or the debit columns (exit) of the live lines; Null adds nothing.
SummaryTotals sumTotals(const std::vector<BookLine>& lines, SummaryKind kind);
const QStringList& entryTotalsColumns();
const QStringList& exitTotalsColumns();

}  // namespace vel::books
