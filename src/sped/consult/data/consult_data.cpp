#include "sped/consult/data/consult_data.h"

#include <QStringList>

#include "sped/blocks/data/listed_table.h"

namespace vel::sped::consult {

namespace {

void addEquals(QStringList& where, db::Params& p, const char* col, const std::optional<qint64>& v) {
    if (!v) return;
    where << QString::fromLatin1(col) + QStringLiteral(" = ?");
    p.emplace_back(*v);
}

// A range of whole days, both ends included, as the server compares it best: the column itself
// against two bounds, so an index on the date serves.
void addRange(QStringList& where, db::Params& p, const QString& col, const QDate& from, const QDate& to) {
    where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
    p.emplace_back(from);
    p.emplace_back(to.addDays(1));
}

}  // namespace

db::RecordSet register0200Items(db::Connection& c, const Register0200Filter& f) {
    QStringList where{QStringLiteral("F.SIT_REG = 'E'")};
    db::Params p;
    addEquals(where, p, "F.nAEF", f.nAEF);
    addEquals(where, p, "F.IDF_EM", f.IDF_EM);
    addEquals(where, p, "F.TLDF", f.TLDF);
    addEquals(where, p, "F.tpNf", f.tpNF);
    addEquals(where, p, "F.IDtPRNF", f.IDtPRNF);
    addEquals(where, p, "F.PRNF", f.PRNF);
    addEquals(where, p, "F.OFE", f.OFE);
    addEquals(where, p, "F.IDtTLF", f.IDtTLF);
    addEquals(where, p, "F.NR_FISCAL", f.NR_FISCAL);
    if (f.from.isValid() && f.to.isValid()) {
        switch (f.dateKind) {
            case DateKind::DT_EM:
                addRange(where, p, QStringLiteral("F.DT_EM"), f.from, f.to);
                break;
            case DateKind::DT_LDF:
                addRange(where, p, QStringLiteral("F.DT_LDF"), f.from, f.to);
                break;
            case DateKind::DT_VDF:
                addRange(where, p, QStringLiteral("F.DT_VDF"), f.from, f.to);
                break;
            case DateKind::DT_DF:
                // The NF-e record of the document's issuer carries the date; without a chosen issuer
                // there is no record to read it from, and no date condition.
                if (f.IDF_EM == 0 || f.IDF_EM == 1) {
                    const QString table = *f.IDF_EM == 0 ? QStringLiteral("fiscal_arqlf_nfe_proprio")
                                                         : QStringLiteral("fiscal_arqlf_nfe_terceiro");
                    QStringList inner{QStringLiteral("N.NR_FISCAL = F.NR_FISCAL")};
                    addRange(inner, p, QStringLiteral("N.DT_DF"), f.from, f.to);
                    where << QStringLiteral("EXISTS (SELECT 1 FROM ") + table + QStringLiteral(" N WHERE ") +
                                 inner.join(QStringLiteral(" AND ")) + QStringLiteral(")");
                }
                break;
            case DateKind::None:
                break;
        }
    }
    addEquals(where, p, "F.IDtRS", f.IDtRS);
    addEquals(where, p, "F.CRS", f.CRS);
    addEquals(where, p, "F.CMZ", f.CMZ);
    addEquals(where, p, "F.CNOP", f.CNOP);
    addEquals(where, p, "F.IDsitdf", f.IDsitDF);
    // The product is the item line's: the document carries none of its own.
    addEquals(where, p, "L.CODPROD", f.CODPROD);
    addEquals(where, p, "F.FinNFe", f.finNFe);

    // The groups are formed on the server, each represented by its lowest line key; the cells are
    // then read from that one line, so every column of a row belongs to the same line.
    const QString sql =
        QStringLiteral(
            "SELECT '0200' AS REG, G.COD_ITEM, P.NOME_PRODUTO AS DESCR_ITEM, R.cEANTrib AS COD_BARRA, "
            "(SELECT MIN(A.COD_ANT_ITEM) FROM sis_produto_altcodigo A WHERE A.CODPROD = R.CODPROD) "
            "AS COD_ANT_ITEM, "
            "U.uTRIB AS UNID_INV, T.TIPO_ITEM, R.NCM AS COD_NCM, R.EXTIPI AS EX_IPI, "
            "P.GENERO AS COD_GEN, "
            "(SELECT MIN(S.COD_LST) FROM sis_produto_servico S WHERE S.CODPROD = R.CODPROD) AS COD_LST, "
            "P.ALIQ_ICMS, R.CEST "
            "FROM (SELECT PG.COD_ITEM, MIN(L.IDpRnf) AS IDpRnf FROM FISCAL_ARQLF F "
            "LEFT JOIN fiscal_arqlf_relnota L ON L.NR_FISCAL = F.NR_FISCAL "
            "LEFT JOIN SIS_PRODUTO PG ON PG.CODPROD = L.CODPROD WHERE ") +
        where.join(QStringLiteral(" AND ")) +
        QStringLiteral(
            " GROUP BY PG.COD_ITEM) G "
            "LEFT JOIN fiscal_arqlf_relnota R ON R.IDpRnf = G.IDpRnf "
            "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
            "LEFT JOIN fiscalztr_unidade_tributaria U ON U.IduTrib = P.IDuTRIB "
            "LEFT JOIN fiscalztr_sped_tipoitem T ON T.IdTITEN = P.IdTITEN "
            "ORDER BY G.COD_ITEM");
    return c.query(sql, p);
}

WeightedFigures weigh(const std::vector<ProductLine>& lines, std::optional<Decimal> inventoryUnit,
                      std::optional<Decimal> inventoryQuantity) {
    WeightedFigures w;
    Decimal quantity;
    Decimal valueSum;
    for (const ProductLine& l : lines) {
        ++w.lines;
        if (l.vProd) w.lineTotal = w.lineTotal + *l.vProd;
        // A line without a quantity or without a unit value has no value to weigh: it counts in
        // neither the quantity nor the sum, so it cannot pull the average down.
        if (!l.qCom || !l.vUnCom) continue;
        quantity = quantity + *l.qCom;
        valueSum = valueSum + *l.qCom * *l.vUnCom;
    }
    if (quantity.sign() == 0) return w;
    w.average = valueSum.divided(quantity, 4, Rounding::HalfEven);
    if (!inventoryUnit || !inventoryQuantity) return w;
    const Decimal difference = *inventoryUnit - *w.average;
    w.difference = difference.rounded(4, Rounding::HalfEven);
    w.totalWeighted = (*inventoryQuantity * *w.average).rounded(4, Rounding::HalfEven);
    // The whole difference of the quantity, not the quantity times a rounded unit difference: the
    // inventory's total less the weighted total, to the cent.
    w.totalDifference = (*inventoryQuantity * difference).rounded(4, Rounding::HalfEven);
    return w;
}

db::RecordSet productLines(db::Connection& c, qint64 CODPROD) {
    return c.query(
        QStringLiteral(
            "SELECT R.IDpRnf AS IDpRNF, P.COD_ITEM, P.NOME_PRODUTO, P.NCM, R.qCom, R.NR_FISCAL, F.nAEF, "
            "R.vUnCom, R.vProd, R.CODPROD, S.IDtTLF, T.Tipo_TLF, S.NUM_DOC, S.DT_DOC, A.AAMM "
            "FROM fiscal_arqlf_relnota R "
            "LEFT JOIN FISCAL_ARQLF F ON F.NR_FISCAL = R.NR_FISCAL "
            "LEFT JOIN (SELECT NR_FISCAL, MIN(IDARQSF) AS IDARQSF FROM fiscal_arqsf GROUP BY NR_FISCAL) SF "
            "ON SF.NR_FISCAL = R.NR_FISCAL "
            "LEFT JOIN fiscal_arqsf S ON S.IDARQSF = SF.IDARQSF "
            "LEFT JOIN fiscal_arqsf_aef A ON A.nAEF = F.nAEF "
            "LEFT JOIN fiscalztr_tlf_idtipo T ON T.IDtTLF = S.IDtTLF "
            "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
            "WHERE R.CODPROD = ? AND R.SIT_REG <> 'X' ORDER BY R.IDpRnf"),
        {CODPROD});
}

Refusal noDataSelected() {
    return {QStringLiteral("Não ocorreu Seleção de Dados !"), QStringLiteral("ATENÇÃO"), Icon::Exclamation};
}

Outcome<db::RecordSet> inventoryRows(db::Connection& c, const QString& year, const QString& table,
                                     bool detailed, std::optional<qint64> CODPROD) {
    const Outcome<QString> quoted = blocks::listedTable(
        c, blocks::inventoryTableList(), {year, QStringLiteral("12")}, table, noDataSelected(),
        {"COD_ITEM", "QTD", "UNID", "VL_UNIT", "VL_ITEM_IR", "IND_PROP", "CODPROD", "SIT_REG"});
    if (!quoted) return quoted.refusal();
    QString sql =
        QStringLiteral(
            "SELECT ? AS ANO, '12' AS MES, A.COD_ITEM, P.NOME_PRODUTO, P.NCM, A.QTD, A.UNID, A.VL_UNIT, "
            "NULL AS C8, NULL AS C9, NULL AS C10, NULL AS C11, NULL AS C12, NULL AS C13, A.VL_ITEM_IR, "
            "A.IND_PROP, NULL AS C16, NULL AS C17, A.CODPROD, R1.TITEN FROM ") +
        *quoted +
        QStringLiteral(
            " A LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
            "LEFT JOIN fiscalztr_sped_tipoitem R1 ON R1.IdTITEN = P.IdTITEN WHERE A.SIT_REG = 'E'");
    db::Params p{year};
    if (detailed) {
        if (CODPROD) {
            sql += QStringLiteral(" AND A.CODPROD = ?");
            p.emplace_back(*CODPROD);
        }
        sql += QStringLiteral(" AND P.cPosse = '1'");
    }
    return c.query(sql, p);
}

Outcome<db::RecordSet> stockRows(db::Connection& c, qint64 nAEF, const QString& table, StockOrder order) {
    const Outcome<QString> quoted =
        blocks::listedTable(c, blocks::stockTableList(), {nAEF}, table, noDataSelected(),
                            {"COD_ITEM", "QTD", "CODPROD", "SIT_REG"});
    if (!quoted) return quoted.refusal();
    // The product's service and conversion rows are not shown, and joining them would repeat a
    // stock row once per such row.
    QString sql = QStringLiteral(
                      "SELECT A.COD_ITEM, P.NOME_PRODUTO, P.NCM, A.QTD, P3.uTRIB, R1.TIPO_ITEM, "
                      "P.CNPJ_POSSE FROM ") +
                  *quoted +
                  QStringLiteral(
                      " A LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
                      "LEFT JOIN fiscalztr_unidade_tributaria P3 ON P3.IduTrib = P.IDuTRIB "
                      "LEFT JOIN fiscalztr_sped_tipoitem R1 ON R1.IdTITEN = P.IdTITEN "
                      "WHERE A.SIT_REG = 'E'");
    if (order == StockOrder::Code) sql += QStringLiteral(" ORDER BY A.COD_ITEM");
    if (order == StockOrder::Description) sql += QStringLiteral(" ORDER BY P.NOME_PRODUTO");
    return c.query(sql);
}

std::optional<FoundProduct> findProduct(db::Connection& c, ProductSearch kind, bool service,
                                        const QString& text) {
    const QString condition = kind == ProductSearch::Code   ? QStringLiteral("A.CODIGO = ?")
                              : kind == ProductSearch::Name ? QStringLiteral("A.NOME_PRODUTO = ?")
                                                            : QStringLiteral("B.PN_CLIENTE = ?");
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT A.CODPROD, A.CODIGO, A.NOME_PRODUTO, A1.TIPO_ITEM, B.PN_CLIENTE FROM SIS_PRODUTO A "
            "LEFT JOIN fiscalztr_sped_tipoitem A1 ON A1.IdTITEN = A.IdTITEN "
            "LEFT JOIN SIS_PRODUTO_PNCLIENTE B ON B.CODPROD = A.CODPROD "
            "WHERE A.SIT_REG = 'E' AND A.TC = ? AND ") +
            condition + QStringLiteral(" ORDER BY A.CODIGO, B.PN_CLIENTE, A.CODPROD LIMIT 1"),
        {service ? QStringLiteral("S") : QStringLiteral("E"), text});
    if (rs.empty()) return std::nullopt;
    const auto text0 = [&](const char* col) -> std::optional<QString> {
        const QString name = QString::fromLatin1(col);
        if (rs.isNull(0, name)) return std::nullopt;
        return rs.text(0, name);
    };
    FoundProduct p;
    p.CODPROD = rs.integer(0, QStringLiteral("CODPROD"));
    p.CODIGO = text0("CODIGO");
    p.NOME_PRODUTO = text0("NOME_PRODUTO");
    p.PN_CLIENTE = text0("PN_CLIENTE");
    p.TIPO_ITEM = text0("TIPO_ITEM");
    return p;
}

}  // namespace vel::sped::consult
