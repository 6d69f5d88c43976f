#include "sped/blocks/data/k200_rebuild.h"

#include "sped/blocks/data/listed_table.h"
#include "sped/generator/data/block_k_staging.h"

namespace vel::sped::blocks {

Refusal escrituracaoRefusal() {
    return {QStringLiteral("FAVOR INFORMAR A ESCRITURAÇÃO"), {}, Icon::None};
}

std::optional<QDate> periodEnd(db::Connection& veldrano, qint64 nAEF) {
    const db::RecordSet rs =
        veldrano.query(QStringLiteral("SELECT DT_FIN FROM fiscal_arqsf_aef WHERE nAEF = ?"), {nAEF});
    if (rs.empty() || rs.isNull(0, QStringLiteral("DT_FIN"))) return std::nullopt;
    const QDate d = rs.date(0, QStringLiteral("DT_FIN"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QString> periodEndDtEst(db::Connection& veldrano, qint64 nAEF) {
    const std::optional<QDate> end = periodEnd(veldrano, nAEF);
    if (!end) return std::nullopt;
    return end->toString(QStringLiteral("ddMMyyyy"));
}

QString sourceDtEst(db::Connection& c, const QString& table) {
    return stockTableDtEst(c, table);
}

std::optional<StockMethod> stockMethod(db::Connection& veldrano, const QString& processoObter) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT pOEScrit, DETALHE_PSE FROM ztr_spedf_blocok WHERE SIT_REG = 'E' AND "
                       "PROCESSO_OBTER = ? LIMIT 1"),
        {processoObter});
    if (rs.empty()) return std::nullopt;
    return StockMethod{rs.field(0, 0), rs.field(0, 1)};
}

Outcome<db::RecordSet> ESCRITURAR_ESTOQUE_K200(db::Connection& veldrano, qint64 nAEF, const QString& table,
                                               const K200DateRule& rule) {
    db::Transaction tx(veldrano);
    const Outcome<QString> source = listedTable(veldrano, stockTableList(), {nAEF}, table,
                                                escrituracaoRefusal(), stockTableColumns(rule.fromSourceRow));
    if (!source) return source.refusal();
    db::Params params;
    if (!rule.fromSourceRow) params.emplace_back(rule.dtEst ? rule.dtEst(veldrano, nAEF) : std::nullopt);
    veldrano.execute(QStringLiteral("DELETE FROM spedf_blocok_k200"));
    // The new rows come back from the insert itself, in the order it wrote them (that of their
    // keys), with no second read of the table.
    db::RecordSet rows = veldrano.query(
        QStringLiteral(
            "INSERT INTO spedf_blocok_k200 (REG, DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) "
            "SELECT 'K200', ") +
            (rule.fromSourceRow ? sourceDtEst(veldrano, *source) : QStringLiteral("?")) +
            QStringLiteral(", COD_ITEM, REPLACE(CAST(QTD AS CHAR), '.', ','), IND_EST, COD_PART, 'E' FROM ") +
            *source +
            QStringLiteral(" WHERE SIT_REG = 'E' RETURNING REG, DT_EST, COD_ITEM, QTD, IND_EST, COD_PART"),
        params);
    tx.commit();
    return rows;
}

}  // namespace vel::sped::blocks
