#include "documents/grids/order_grid.h"

#include "documents/grids/table_parts.h"

namespace vel::documents::grids {

using parts::C;
using parts::L;

const GridTable& orderGrid() {
    static const GridTable g{
        "GRIDPEDIDO",
        parts::join({{
                         {"ITEM", 900, C, "ITEM"},
                         {"CODIGO", 900, L, "CODIGO"},
                         {"NOME DO PRODUTO", 3500, L, "NOME_PRODUTO"},
                         {"PN CLIENTE", 1400, L, "PN_CLIENTE"},
                     },
                     parts::itemLineColumns(),
                     {
                         {"CST", 800, C, "CST_ICMS"},
                         {"IDpRNF", 800, C, "IDpRnf"},
                     }}),
        "SELECT A.ITEM, P.CODIGO, P.NOME_PRODUTO, " VEL_FIRST_PN_CLIENTE("A.CODPROD") " AS PN_CLIENTE, "
        "A.qCom, A.uCOM, A.qTrib, A.uTRIB, A.NCM, A.vUnCom, A.vUnTrib, A.vProd, A.infAdProd, A.CODPROD, "
        "A.vFRETE, A.vSeguro, A.vDESC, A.vOUTROS, P.EXTIPI, P.CEST, P.GENERO, P2.TITEN, P.orig, B.CST_ICMS, "
        "A.IDpRnf "
        "FROM fiscal_arqlf_relnota A LEFT JOIN FISCALZTR_CST_ICMS B ON B.IDcstICMS = A.IDcstICMS "
        "LEFT JOIN sis_produto P ON P.CODPROD = A.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN "
        "WHERE A.NR_FISCAL = ? ORDER BY A.ITEM, A.IDpRnf"};
    return g;
}

OrderGridRows loadOrderGrid(db::Connection& c, qint64 NR_FISCAL) {
    const GridTable& grid = orderGrid();
    const db::RecordSet rs = c.query(QString::fromUtf8(grid.statement), {NR_FISCAL});
    std::vector<int> index;
    index.reserve(grid.columns.size());
    for (const DataColumn& col : grid.columns) index.push_back(rs.columnIndex(QString::fromUtf8(col.source)));
    const int qty = rs.columnIndex(QStringLiteral("qCom"));
    OrderGridRows out;
    out.rows.cells.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r) {
        std::vector<QString> row;
        row.reserve(grid.columns.size());
        for (std::size_t k = 0; k < grid.columns.size(); ++k)
            row.push_back(renderCell(grid.columns[k], rs.text(r, index[k]), rs.isNull(r, index[k])));
        ++out.items;
        if (!rs.isNull(r, qty)) out.rows.total = out.rows.total + Decimal::fromFieldOrZero(rs.text(r, qty));
        out.rows.cells.push_back(std::move(row));
    }
    return out;
}

}  // namespace vel::documents::grids
