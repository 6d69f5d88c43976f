#include "books/book_line_grid.h"

#include <QStringList>
#include <algorithm>

#include "books/computation/period_adjustment.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/ui/flex_grid.h"

namespace vel::books {

namespace {

using C = BookLineCell;

}  // namespace

// The columns of GRIDDADOS, left to right: heading, width in twips, the statement's source and
// how the cell shows it. The document, party and book-header columns repeat on every item row.
const std::array<BookLineGridColumn, kBookLineDetailedColumns> kBookLineGridColumns{{
    {"NR FISCAL", 1000, "d.NR_FISCAL", C::Text},
    {"IDpRNF", 1000, "b.IDpRnf", C::Text},
    {"CODIGO", 1000, "p.CODIGO", C::Text},
    {"NOME DO PRODUTO", 5000, "p.NOME_PRODUTO", C::Text},
    {"qTrib", 1000, "i.qTrib", C::Number},
    {"vUnTrib", 1400, "i.vUnTrib", C::Money},
    {"uTrib", 1000, "i.uTrib", C::Text},
    {"vProd", 1400, "i.vProd", C::Money},
    {"vFrete", 1400, "i.vFrete", C::Money},
    {"vSeguro", 1400, "i.vSeguro", C::Money2},
    {"vOutros", 1400, "i.vOUTROS", C::Money2},
    {"vDesc", 1400, "i.vDesc", C::Money2},
    {"vTotProduto", 1400, "i.vProd", C::Money2},
    {"vTotNF", 1400, "d.vTotNF", C::Money},
    {"RAZAO SOCIAL", 5000, "", C::Text},  // the party name, from the party table of its type
    {"CFOP", 800, "b.CFOP_E", C::Text},
    {"COD_INF_ITEM", 2000, "b.COD_INF_ITEM", C::Text},
    {"IND MOV", 900, "b.IND_MOV", C::Text},
    {"COD_CTA", 1200, "b.cCAC", C::Text},
    {"VL.CONTABIL", 1400, "b.vCONTABIL", C::Money},
    {"cVF_ICMS", 900, "b.cVF_ICMS", C::Text},
    {"VL_BC_ICMS", 1400, "b.VL_BC_ICMS", C::Money},
    {"ALQ_ICMS", 1200, "b.AlIQ_ICMS", C::Money},
    {"VL_ICMS", 1400, "b.VL_ICMS", C::Money},
    {"VL_BC_ICMS_ST", 1500, "b.VL_BC_ICMS_ST", C::Money},
    {"ALIQ_ST", 1000, "b.AlIQ_ST", C::Money},
    {"VL_ICMS_ST", 1400, "b.VL_ICMS_ST", C::Money},
    {"cVF_IPI", 900, "b.cVF_IPI", C::Text},
    {"VL_BC_IPI", 1400, "b.VL_BC_IPI", C::Money},
    {"ALQ_IPI", 1400, "b.ALIQ_IPI", C::Money},
    {"VL_IPI", 1400, "b.VL_IPI", C::Money},
    {"cVF_PIS", 900, "b.cVF_PIS", C::Text},
    {"VL_BC_PIS", 1400, "b.VL_BC_PIS", C::Money},
    {"ALIQ_PIS", 1000, "b.ALIQ_PIS", C::Money},
    {"VL_PIS", 1400, "b.VL_PIS", C::Money},
    {"QTD_BC_PIS", 1400, "b.QTD_BC_PIS", C::Money},
    {"VL_BC_PIS_ST", 1500, "b.VL_BC_PIS_ST", C::Money},
    {"VL_PIS_ST", 1200, "b.VL_PIS_ST", C::Money},
    {"cVF_COFINS", 1200, "b.cVF_COFINS", C::Text},
    {"VL_BC_COFINS", 1500, "b.VL_BC_COFINS", C::Money},
    {"ALIQ_COFINS", 1200, "b.ALIQ_COFINS", C::Money},
    {"VL_COFINS", 1400, "b.VL_COFINS", C::Money},
    {"QTD_BC_COFINS", 1500, "b.QTD_BC_COFINS", C::Money},
    {"VL_BC_COFINS_ST", 1600, "b.VL_BC_COFINS_ST", C::Money},
    {"VL_COFINS_ST", 1500, "b.VL_COFINS_ST", C::Money},
    {"FCP", 600, "b.FCP", C::Text},
    {"VL_FCP_UF_DEST", 1600, "b.VL_FCP_UF_DEST", C::Money},
    {"VL_ICMS_UF_DEST", 1600, "b.VL_ICMS_UF_DEST", C::Money},
    {"VL_ICMS_UF_REM", 1600, "b.VL_ICMS_UF_REM", C::Money},
    {"VL_ABAT_NT", 1400, "b.VL_ABAT_NT", C::Money},
    {"NOTA FISCAL", 1800, "h.NUM_DOC", C::NineZero},
    {"DATA NF", 1800, "h.DT_DOC", C::DocDate},
    {"TLDF", 1500, "t.LDF", C::Text},
    {"IDF_EM", 1800, "ie.IDENTIFICAO_EMISSOR", C::Text},
    {"tpNF", 1200, "tp.TIPO_NF", C::Text},
    {"IDtTLF", 5000, "tt.TIPO_TLF", C::Text},
    {"OBSERVACAO", 5000, "b.OBSERVACAO", C::Text},
    // The "Detalhada" view.
    {"vBC_CRED_ICMS", 1600, "b.vBC_CRED_ICMS", C::Money},
    {"vBC_DEB_ICMS", 1600, "b.vBC_DEB_ICMS", C::Money},
    {"vCRED_ICMS", 1600, "b.vCRED_ICMS", C::Money},
    {"vDEB_ICMS", 1600, "b.vDEB_ICMS", C::Money},
    {"pICMS", 900, "b.pICMS", C::Money},
    {"vCRED_ICMS_OP", 1600, "b.vCRED_ICMS_OP", C::Money},
    {"vDEB_ICMS_OP", 1600, "b.vDEB_ICMS_OP", C::Money},
    {"pSN", 800, "b.pSN", C::Money},
    {"vCRED_ICMS_SN", 1600, "b.vCRED_ICMS_SN", C::Money},
    {"vDEB_ICMS_SN", 1600, "b.vDEB_ICMS_SN", C::Money},
    {"vBC_CRED_IPI", 1600, "b.vBC_CRED_IPI", C::Money},
    {"vBC_DEB_IPI", 1600, "b.vBC_DEB_IPI", C::Money},
    {"vCRED_IPI", 1400, "b.vCRED_IPI", C::Money},
    {"vDEB_IPI", 1400, "b.vDEB_IPI", C::Money},
    {"pIPI", 900, "b.pIPI", C::Money},
    {"VL_UNID", 1400, "b.VL_UNID", C::Money},
    {"QUANT_PAD", 1400, "b.QUANT_PAD", C::Money},
    {"VBC_CRED_PIS", 1600, "b.vBC_CRED_PIS", C::Money},
    {"VBC_DEB_PIS", 1500, "b.vBC_DEB_PIS", C::Money},
    {"pPIS", 900, "b.pPIS", C::Money},
    {"vCRED_PIS", 1400, "b.vCRED_PIS", C::Money},
    {"vDEB_PIS", 1400, "b.vDEB_PIS", C::Money},
    {"VBC_CRED_COFINS", 1600, "b.vBC_CRED_COFINS", C::Money},
    {"VBC_DEB_COFINS", 1600, "b.vBC_DEB_COFINS", C::Money},
    {"pCOFINS", 1000, "b.pCOFINS", C::Money},
    {"vCRED_COFINS", 1600, "b.vCRED_COFINS", C::Money},
    {"vDEB_COFINS", 1400, "b.vDEB_COFINS", C::Money},
}};

namespace {

constexpr int kPartyColumn = 14;

bool centred(int col) {
    return col == 0 || col == 7 || col == 8 || col == 9;
}

QString statement(bool byNumber) {
    const PartyNameSql& party = partyNameSql();
    QStringList select;
    for (int c = 0; c < kBookLineDetailedColumns; ++c)
        select << (c == kPartyColumn ? party.name : QString::fromLatin1(kBookLineGridColumns[c].source));
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM FISCAL_ARQLF d"
               " LEFT JOIN fiscal_arqsf h ON h.NR_FISCAL = d.NR_FISCAL"
               " LEFT JOIN fiscal_arqlf_relnota i ON i.NR_FISCAL = d.NR_FISCAL"
               " LEFT JOIN fiscal_arqsf_relnota b ON b.NR_FISCAL = d.NR_FISCAL AND b.IDpRnf = i.IDpRnf"
               " LEFT JOIN sis_produto p ON p.CODPROD = i.CODPROD"
               " LEFT JOIN fiscalztr_tldf t ON t.TLDF = d.TLDF"
               " LEFT JOIN fiscalztr_idf_em ie ON ie.IDF_EM = d.IDF_EM"
               " LEFT JOIN fiscalztr_tpnf tp ON tp.tpNF = d.tpNF"
               " LEFT JOIN fiscalztr_tlf_idtipo tt ON tt.IDtTLF = h.IDtTLF") +
           party.joins + QStringLiteral(" WHERE d.SIT_REG = 'E'") +
           (byNumber ? QStringLiteral(" AND d.NR_FISCAL = ?") : QString()) +
           QStringLiteral(" ORDER BY d.NR_FISCAL, i.ITEM, i.IDpRnf");
}

}  // namespace

QString bookLineCellText(BookLineCell cell, const std::optional<QString>& field) {
    if (!field) return {};
    switch (cell) {
        case C::Money:
            return Decimal::fromField(field)->format(u"###,##0.00");
        case C::Money2:
            return Decimal::fromField(field)->format(u"##,###,##0.00");
        case C::Number:
            return Decimal::fromField(field)->toBrazilianPlain();
        case C::NineZero: {
            const bool digits = !field->isEmpty() && std::all_of(field->begin(), field->end(),
                                                                 [](QChar c) { return c.isDigit(); });
            return digits ? field->rightJustified(9, QLatin1Char('0')) : *field;
        }
        case C::DocDate: {
            const QString slashed = FORMATAR_DATA_BARRAS(*field);
            const QDate d = parseDisplayOrSqlDate(slashed);
            return d.isValid() ? toDisplayDate(d) : slashed;
        }
        default:
            return *field;
    }
}

void layOutBookLineGrid(FlexGrid& grid, const QString& view) {
    grid.setVisible(false);
    grid.clear();
    grid.setVisible(true);
    if (view == kViewNormal)
        grid.setCols(kBookLineNormalColumns);
    else if (view == kViewDetailed)
        grid.setCols(kBookLineDetailedColumns);
    grid.setRows(1);
    grid.setRow(0);
    grid.setCol(0);
    // Another text keeps the count it finds: only the headings that fit are written.
    const int last =
        std::min(view == kViewDetailed ? kBookLineDetailedColumns : kBookLineNormalColumns, grid.cols());
    writeHeadings(grid, kBookLineGridColumns.data(), last, [](const BookLineGridColumn&, int c) {
        return (centred(c) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    });
}

int fillBookLineGrid(FlexGrid& grid, db::Connection& c, const std::optional<qint64>& nrFiscal,
                     const QString& view) {
    db::Params params;
    if (nrFiscal) params.push_back(*nrFiscal);
    static const QString one = statement(true);
    static const QString all = statement(false);
    const db::RecordSet rs = c.query(nrFiscal ? one : all, params);
    if (rs.empty()) return 0;
    const int shown =
        std::min(view == kViewDetailed ? kBookLineDetailedColumns : kBookLineNormalColumns, grid.cols());
    grid.setRows(rs.size() + 1);
    for (int r = 0; r < rs.size(); ++r)
        for (int c = 0; c < shown; ++c)
            grid.setTextMatrix(r + 1, c, bookLineCellText(kBookLineGridColumns[c].cell, rs.field(r, c)));
    grid.setEnabled(true);
    return rs.size();
}

}  // namespace vel::books
