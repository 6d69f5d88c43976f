/*
 * Lays out and fills the item grid of one document, driven by a single column table. The position
 * in that table ties everything together: entry n gives the heading of grid column n, the n-th
 * column of the SELECT and the rule that turns the field into text. layOutItemGrid has to run
 * first, to create the heading row and the columns; loadItemGrid then queries, writes the cells,
 * adds up the quantity and finally widens the columns. Moving an entry therefore moves heading,
 * query and cell together, but the two positions written as numbers, 132 and 4, must be adjusted
 * by hand.
 */
#include "books/item_grid.h"

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <algorithm>

#include "common/db/database.h"
#include "common/screen_state.h"
#include "common/ui/flex_grid.h"

namespace vel::books {

// The columns of GRIDRELNOTA, left to right: heading, width in twips, alignment, the item query's
// source and how the cell shows it.
const std::array<ItemGridColumn, kItemGridColumnCount> kItemGridColumns = {{
    {"ITEM", 900, false, "A.ITEM", ItemCell::Text},
    {"CODIGO", 1900, true, "A.cProd", ItemCell::Text},
    {"NOME DO PRODUTO", 5000, true, "A.xProd", ItemCell::Text},
    {"PN CLIENTE", 1400, true, "A.PN_CLIENTE", ItemCell::Text},
    {"QTDE", 900, false, "A.qCom", ItemCell::Number},
    {"uCOM", 900, false, "A.uCOM", ItemCell::Text},
    {"QTDE_TRIB", 1400, false, "A.qTrib", ItemCell::Number},
    {"uTRIB", 900, false, "A.uTRIB", ItemCell::Text},
    {"NCM", 1800, false, "A.NCM", ItemCell::Text},
    {"VL.UNITARIO", 1800, false, "A.vUnCom", ItemCell::Dec4},
    {"VL.UNITRIB", 1800, false, "A.vUnTrib", ItemCell::Dec4},
    {"VL.TOTAL", 1800, false, "A.vProd", ItemCell::Dec2},
    {"INFO ADICIONAL", 6000, false, "A.infAdProd", ItemCell::Text},
    {"CODPROD", 1000, false, "A.CODPROD", ItemCell::Text},
    {"VL.FRETE", 1800, false, "A.vFRETE", ItemCell::Dec2},
    {"VL.SEGURO", 1800, false, "A.vSeguro", ItemCell::Dec2},
    {"VL.DESC", 1800, false, "A.vDESC", ItemCell::Dec2},
    {"VL.OUTROS", 1800, false, "A.vOUTROS", ItemCell::Dec2},
    {"EXTIPI", 800, false, "A.EXTIPI", ItemCell::Text},
    {"CEST", 1000, false, "A.CEST", ItemCell::Text},
    {"GENERO", 1000, false, "A.GENERO", ItemCell::Text},
    {"Titem", 700, false, "P2.TITEN", ItemCell::Text},
    {"Origem", 700, false, "A.orig", ItemCell::Text},
    {"indTot", 700, false, "A.INDTOT", ItemCell::Text},
    {"XPED", 1200, false, "A.XPED", ItemCell::Text},
    {"nItenPed", 900, false, "A.NitemPed", ItemCell::Text},
    {"cEan", 1200, false, "A.cEAN", ItemCell::Gtin},
    {"cEanTrib", 1200, false, "A.cEANTrib", ItemCell::Gtin},
    {"indEscala", 900, false, "A.indEscala", ItemCell::Text},
    {"CNPJFab", 1200, false, "A.CNPJFab", ItemCell::Text},
    {"cBenef", 1200, false, "A.cBenef", ItemCell::Text},
    {"Rastro", 800, false, "A.Rastro", ItemCell::Text},
    {"CFOP", 800, false, "A.CFOP", ItemCell::Text},
    {"NVE", 1200, false, "A.NVE", ItemCell::Text},
    {"OP_ICMS", 800, false, "A.OP_ICMS", ItemCell::Text},
    {"CST_ICMS", 1000, false, "B.CST_ICMS", ItemCell::Text},
    {"IDcstICMS", 1200, false, "A.IDcstICMS", ItemCell::Text},
    {"modBC_ICMS", 1200, false, "A.modBC_ICMS", ItemCell::Text},
    {"pRedBC_ICMS", 1200, false, "A.pRedBC_ICMS", ItemCell::Dec2},
    {"vBC_ICMS", 1800, false, "A.vBC_ICMS", ItemCell::Dec2},
    {"pICMS", 800, false, "A.pICMS", ItemCell::Dec2},
    {"vICMS", 1800, false, "A.vICMS", ItemCell::Dec2},
    {"vBC_FCP", 1800, false, "A.vBC_FCP", ItemCell::Dec2},
    {"pFCP", 800, false, "A.pFCP", ItemCell::Dec2},
    {"vFCP", 1800, false, "A.vFCP", ItemCell::Dec2},
    {"OP_IST", 800, false, "A.OP_IST", ItemCell::Text},
    {"pMVAST", 800, false, "A.pMVAST", ItemCell::Dec2},
    {"modBC_IST", 1800, false, "A.modBC_IST", ItemCell::Text},
    {"pRedBC_IST", 1800, false, "A.pRedBC_IST", ItemCell::Dec2},
    {"vBC_IST", 1800, false, "A.vBC_IST", ItemCell::Dec2},
    {"pIST", 800, false, "A.pIST", ItemCell::Dec2},
    {"vIST", 1800, false, "A.vIST", ItemCell::Dec2},
    {"UF_ST", 800, false, "A.UF_ST", ItemCell::Text},
    {"vBC_FCPST", 1800, false, "A.vBC_FCPST", ItemCell::Dec2},
    {"pFCPST", 800, false, "A.pFCPST", ItemCell::Dec2},
    {"vFCPST", 1800, false, "A.vFCPST", ItemCell::Dec2},
    {"vBC_ISTRet", 1800, false, "A.vBC_ISTRet", ItemCell::Dec2},
    {"vISTRet", 1800, false, "A.vISTRet", ItemCell::Dec2},
    {"vBC_FCPSTRet", 1800, false, "A.vBC_FCPSTRet", ItemCell::Dec2},
    {"pFCPSTRet", 1800, false, "A.pFCPSTRet", ItemCell::Dec2},
    {"vFCPSTRet", 1800, false, "A.vFCPSTRet", ItemCell::Dec2},
    {"pRedBCICMSEfet", 1800, false, "A.pRedBC_IcmsEfet", ItemCell::Dec2},
    {"vBCICMSEfet", 1800, false, "A.vBC_ICMSEfet", ItemCell::Dec2},
    {"pICMSEfet", 1800, false, "A.pICMSEfet", ItemCell::Dec2},
    {"vICMSEfet", 1800, false, "A.vICMSEfet", ItemCell::Dec2},
    {"motDesonICMS", 1800, false, "A.motDesonICMS", ItemCell::Text},
    {"vDesonICMS", 1800, false, "A.vDesonICMS", ItemCell::Dec2},
    {"vICMSDif", 1800, false, "A.vICMSDif", ItemCell::Dec2},
    {"pICMSDif", 800, false, "A.pICMSDIF", ItemCell::Dec2},
    {"vICMSOp", 1800, false, "A.vICMSOp", ItemCell::Dec2},
    {"pBCOp", 800, false, "A.pBCop", ItemCell::Dec2},
    {"vBC_UFDest", 1800, false, "A.vBC_UFDest", ItemCell::Dec2},
    {"pICMSUFDest", 1800, false, "A.pICMSUFDest", ItemCell::Dec2},
    {"vICMSUFDest", 1800, false, "A.vICMSUFDest", ItemCell::Dec2},
    {"vBC_FCPUFDest", 1800, false, "A.vBC_FCPUFDest", ItemCell::Dec2},
    {"pFCPUFDest", 1800, false, "A.pFCPUFDest", ItemCell::Dec2},
    {"vFCPUFDest", 1800, false, "A.vFCPUFDest", ItemCell::Dec2},
    {"pICMSinter", 1000, false, "A.pICMSinter", ItemCell::Dec2},
    {"pICMSinterPart", 1200, false, "A.pICMSinterPart", ItemCell::Dec2},
    {"vICMSUFRem ", 1800, false, "A.vICMSUFRem", ItemCell::Dec2},
    {"pCredSN ", 800, false, "A.pCredSN", ItemCell::Dec2},
    {"vCredicmsSN", 1800, false, "A.vCredIcmsSN", ItemCell::Dec2},
    {"pST", 800, false, "A.pST", ItemCell::Dec2},
    {"OP_IPI ", 800, false, "A.OP_IPI", ItemCell::Text},
    {"CST_IPI ", 800, false, "B1.CST_IPI", ItemCell::Text},
    {"IDcstIPI", 800, false, "A.IDcstIPI", ItemCell::Text},
    {"vBC_IPI", 1800, false, "A.vBC_IPI", ItemCell::Dec2},
    {"pBC_IPI", 800, false, "A.pIPI", ItemCell::Dec2},
    {"vIPI", 1800, false, "A.vIPI", ItemCell::Dec2},
    {"clEnq", 1800, false, "A.clEnq", ItemCell::Text},
    {"CNPJprod ", 1800, false, "A.CNPJprod", ItemCell::Text},
    {"cSELO", 800, false, "A.cSelo", ItemCell::Text},
    {"qSELO", 800, false, "A.qSelo", ItemCell::Text},
    {"cEnq", 1800, false, "A.cEnq", ItemCell::Text},
    {"vUnid ", 1800, false, "A.vUnid", ItemCell::Dec2},
    {"qUnid ", 800, false, "A.qUnid", ItemCell::Dec2},
    {"vIPIdev", 1800, false, "A.vIPIDev", ItemCell::Dec2},
    {"pIPIdev", 1800, false, "A.pIPIDev", ItemCell::Dec2},
    {"CALC_IPI ", 1800, false, "A.CALC_IPI", ItemCell::Text},
    {"Tipo_IPI ", 1800, false, "A.Tipo_IPI", ItemCell::Text},
    {"OP_PIS", 800, false, "A.OP_PIS", ItemCell::Text},
    {"CST_PIS", 800, false, "B2.CST_PIS", ItemCell::Text},
    {"IDcstPIS", 800, false, "A.IDcstPIS", ItemCell::Text},
    {"vBC_PIS", 1800, false, "A.vBC_PIS", ItemCell::Dec2},
    {"pPIS", 1800, false, "A.pPIS", ItemCell::Dec2},
    {"vPIS", 1800, false, "A.vPIS", ItemCell::Dec2},
    {"qBCProd_PIS", 1800, false, "A.qBCProd_PIS", ItemCell::Number},
    {"vAliqProd_Pis", 1800, false, "A.VAliqProd_PIS", ItemCell::Dec2},
    {"CALC_PIS", 1800, false, "A.CALC_PIS", ItemCell::Text},
    {"vBC_PisST", 1800, false, "A.vBC_PISST", ItemCell::Dec2},
    {"pPisST", 1800, false, "A.pPISST", ItemCell::Dec2},
    {"vPisST", 1800, false, "A.vPISST", ItemCell::Dec2},
    {"qBCProd_PisST", 1800, false, "A.qBCProd_PISST", ItemCell::Number},
    {"vAliqProd_PisST", 1800, false, "A.VAliqProd_PISST", ItemCell::Dec2},
    {"OP_Cofins", 900, false, "A.OP_COFINS", ItemCell::Text},
    {"CST_Cofins", 900, false, "B3.CST_COFINS", ItemCell::Text},
    {"IDcstCofins", 900, false, "A.IDcstCOFINS", ItemCell::Text},
    {"vBC_Cofins", 1800, false, "A.vBC_COFINS", ItemCell::Dec2},
    {"pCofins", 1800, false, "A.pCOFINS", ItemCell::Dec2},
    {"vCofins", 1800, false, "A.vCOFINS", ItemCell::Dec2},
    {"qBCProd_Cofins", 1900, false, "A.qBCProd_COFINS", ItemCell::Number},
    {"vAliqProd_Cofins", 1900, false, "A.VAliqProd_COFINS", ItemCell::Dec2},
    {"CALC_Cofins", 1800, false, "A.CALC_Cofins", ItemCell::Text},
    {"vBC_CofinsST", 1900, false, "A.vBC_COFINSST", ItemCell::Dec2},
    {"pCofinsST", 1800, false, "A.pCOFINSST", ItemCell::Dec2},
    {"vCofinsST", 1800, false, "A.vCOFINSST", ItemCell::Dec2},
    {"qBCProd_CofinsST", 1900, false, "A.qBCProd_COFINSST", ItemCell::Number},
    {"vAliqProd_CofinsST", 1900, false, "A.VAliqProd_COFINSST", ItemCell::Dec2},
    {"vAbtTrib", 1800, false, "A.vAbtTrib", ItemCell::Dec2},
    {"vTrib", 1800, false, "A.vTrib", ItemCell::Dec2},
    {"IDpRnf", 800, false, "A.IDpRnf", ItemCell::Text},
    {"OP_CTRL", 2500, false, "A.OP_CTRL", ItemCell::Text},
    {"vBC_IImport", 2000, false, "", ItemCell::Nothing},
    {"vDespAdu", 1800, false, "", ItemCell::Nothing},
    {"vIimport", 1800, false, "", ItemCell::Nothing},
    {"vIOF", 1800, false, "", ItemCell::Nothing},
}};

namespace {

// The table has 136 entries and the last four have no source, so 136 - 4 = 132 is the first of
// them. It must follow the table: counted too high, an empty source would enter the SELECT list
// and break the statement; too low, the last real columns would stay empty.
constexpr int kFirstEmptyColumn = 132;  // the import columns receive nothing

// Builds the SELECT list in table order, so field c of a record belongs to grid column c without
// any lookup by name. The only parameter is the document number.
QString itemQuery() {
    QStringList select;
    for (int c = 0; c < kFirstEmptyColumn; ++c) select << QString::fromLatin1(kItemGridColumns[c].source);
    // Left joins keep an item whose tax code or product has no match; its joined cells are just
    // empty. Inner joins would drop such an item from the list, the count and the quantity. The
    // item type takes two steps, from the item to its product and from there to the type.
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM FISCAL_ARQLF_RELNOTA A"
               " LEFT JOIN fiscalztr_cst_icms B ON B.IDcstICMS = A.IDcstICMS"
               " LEFT JOIN fiscalztr_cst_ipi B1 ON B1.IDcstIPI = A.IDcstIPI"
               " LEFT JOIN fiscalztr_cst_pis B2 ON B2.IDcstPIS = A.IDcstPIS"
               " LEFT JOIN fiscalztr_cst_cofins B3 ON B3.IDcstCOFINS = A.IDcstCOFINS"
               " LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD"
               " LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN"
               " WHERE A.NR_FISCAL = ? ORDER BY A.ITEM");
}

// A column never cuts what its cells hold: it grows to its widest cell, never below the width it
// was given. A view keeps a margin on each side of a cell's text.
void fitColumnsToCells(FlexGrid& grid) {
    const QFontMetrics metrics = grid.fontMetrics();
    // The style's margin plus one pixel, on both sides: a style margin of 2 gives 2 * (2 + 1) = 6
    // pixels.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (int c = 0; c < grid.cols(); ++c) {
        // Width 0 marks a hidden column; without this test its margins alone would make it visible
        // again.
        if (grid.colWidth(c) == 0) continue;  // a hidden column stays hidden
        // Measures only the rows below the headings, so a long heading does not widen its column.
        // With no items the need is just the margins.
        int widest = 0;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(grid.textMatrix(r, c)));
        const int needed = widest + margins;
        // Text is measured in pixels but column widths are kept in twips, 15 to the pixel. A
        // column of 900 twips is 60 pixels wide; if its widest cell needs 72, it becomes 72 * 15 =
        // 1080 twips. A column that is wide enough is not touched, so nothing shrinks.
        if (needed > twips(grid.colWidth(c))) grid.setColWidth(c, needed * 15);
    }
}

}  // namespace

// The GTIN rule comes before the Null test because it is the one rule that shows a text for Null.
// A stored empty GTIN is not Null and stays empty.
QString itemCellText(ItemCell cell, const std::optional<QString>& field) {
    if (cell == ItemCell::Gtin) return field ? *field : QStringLiteral("SEM GTIN");
    // From here on the field has a value, which the conversions below rely on when they
    // dereference their result.
    if (!field || cell == ItemCell::Nothing) return {};
    switch (cell) {
        case ItemCell::Dec2:
            return Decimal::fromField(field)->toString(2);
        case ItemCell::Dec4:
            return Decimal::fromField(field)->toString(4);
        case ItemCell::Number:
            return Decimal::fromField(field)->toBrazilianPlain();
        // Only Text gets here: Gtin and Nothing have already returned above.
        default:
            return *field;
    }
}

// Leaves the grid with one row, the headings, and puts the current cell on it. It has to run again
// before each load, since loadItemGrid neither writes headings nor sets the number of columns.
void layOutItemGrid(FlexGrid& grid) {
    grid.clear();
    // Shrinking to a single cell before growing to 136 columns discards the rows of an earlier
    // document.
    grid.setCols(1);
    grid.setRows(1);
    grid.setCols(kItemGridColumnCount);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // Passes the whole table, so the headings follow its order; the function supplies only the
    // alignment, which is vertically centred in both cases.
    writeHeadings(grid, kItemGridColumns.data(), kItemGridColumnCount, [](const ItemGridColumn& col, int) {
        return (col.leftAligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    });
    grid.setRow(0);
    grid.setCol(kItemGridColumnCount - 1);
}

// Works on a grid that layOutItemGrid has prepared. A document without items leaves the heading
// row alone and returns a count and a quantity of zero.
ItemGridLoad loadItemGrid(FlexGrid& grid, db::Connection& c, qint64 nrFiscal) {
    // Built on the first call and reused: the table is constant and the document number is bound
    // as a parameter, so the text does not change.
    static const QString sql = itemQuery();
    const db::RecordSet rs = c.query(sql, {nrFiscal});
    ItemGridLoad load;
    // One row more than the records, for the headings: three items make four rows, and none leaves
    // one.
    grid.setRows(rs.size() + 1);
    for (int r = 0; r < rs.size(); ++r) {
        // Record r goes to grid row r + 1, below the headings. This c is the column and hides the
        // connection of the same name, which is no longer needed here. The last four columns are
        // not written.
        for (int c = 0; c < kFirstEmptyColumn; ++c)
            grid.setTextMatrix(r + 1, c, itemCellText(kItemGridColumns[c].cell, rs.field(r, c)));
        // Field 4 is A.qCom, the fifth entry of the table; inserting a column before it would add
        // up another field. A Null adds nothing, yet its item is counted: quantities 2, Null and
        // 0.5 give a count of 3 and a quantity of 2.5.
        const auto& qCom = rs.field(r, 4);
        if (qCom) load.quantity += *Decimal::fromField(qCom);
    }
    load.count = rs.size();
    // Comes last because it measures the text already in the cells.
    fitColumnsToCells(grid);
    return load;
}

}  // namespace vel::books
