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
        // The part numbers show a column, so they keep their rows; the order keeps the rows of one
        // item line together, which the counters rely on.
        "SELECT A.ITEM, P.CODIGO, P.NOME_PRODUTO, P1.PN_CLIENTE, A.qCom, A.uCOM, A.qTrib, A.uTRIB, A.NCM, "
        "A.vUnCom, A.vUnTrib, A.vProd, A.infAdProd, A.CODPROD, A.vFRETE, A.vSeguro, A.vDESC, A.vOUTROS, "
        "P.EXTIPI, P.CEST, P.GENERO, P2.TITEN, P.orig, B.CST_ICMS, A.IDpRnf "
        "FROM fiscal_arqlf_relnota A LEFT JOIN FISCALZTR_CST_ICMS B ON B.IDcstICMS = A.IDcstICMS "
        "LEFT JOIN sis_produto P ON P.CODPROD = A.CODPROD "
        "LEFT JOIN SIS_PRODUTO_PNCLIENTE P1 ON P1.CODPROD = A.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN "
        "WHERE A.NR_FISCAL = ? AND A.SIT_REG <> 'X' ORDER BY A.ITEM, A.IDpRnf, P1.cPNCLIENTE"};
    return g;
}

OrderGridRows loadOrderGrid(db::Connection& c, qint64 NR_FISCAL) {
    const GridTable& grid = orderGrid();
    const db::RecordSet rs = c.query(QString::fromUtf8(grid.statement), {NR_FISCAL});
    std::vector<int> index;
    index.reserve(grid.columns.size());
    for (const Column& col : grid.columns) index.push_back(rs.columnIndex(QString::fromUtf8(col.source)));
    const int key = rs.columnIndex(QStringLiteral("IDpRnf"));
    const int qty = rs.columnIndex(QStringLiteral("qCom"));
    OrderGridRows out;
    out.rows.cells.reserve(static_cast<std::size_t>(rs.size()));
    QString lastKey;
    for (int r = 0; r < rs.size(); ++r) {
        std::vector<QString> row;
        row.reserve(grid.columns.size());
        for (std::size_t k = 0; k < grid.columns.size(); ++k)
            row.push_back(renderCell(grid.columns[k], rs.text(r, index[k]), rs.isNull(r, index[k])));
        // A further part-number row of the same item line neither counts nor adds its quantity.
        const QString lineKey = rs.text(r, key);
        if (r == 0 || lineKey != lastKey) {
            ++out.items;
            if (!rs.isNull(r, qty))
                out.rows.total = out.rows.total + Decimal::fromFieldOrZero(rs.text(r, qty));
        }
        lastKey = lineKey;
        out.rows.cells.push_back(std::move(row));
    }
    return out;
}

}  // namespace vel::documents::grids
