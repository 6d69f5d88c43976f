#include "books/period_record.h"

#include "common/db/database.h"
#include "common/lookups.h"

namespace vel::books {

namespace {

db::Param textOrNull(const QString& t) {
    return t.isEmpty() ? db::Param() : db::Param(t);
}

db::Param numberOrNull(const QString& t) {
    return t.isEmpty() ? db::Param() : db::Param(valueAsNumber(t));
}

db::Handle veldrano() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
}

}  // namespace

qint64 insertPeriod(db::Connection& c, const PeriodOpening& p) {
    c.execute(
        QStringLiteral("INSERT INTO fiscal_arqsf_aef (AAMM, IND_APUR, UF, DT_INI, DT_FIN, CUS, DT_EM, HR_EM, "
                       "SPS, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"),
        {textOrNull(p.AAMM), textOrNull(p.IND_APUR), textOrNull(p.UF), p.DT_INI, p.DT_FIN,
         numberOrNull(p.CUS), textOrNull(p.DT_EM), textOrNull(p.HR_EM), numberOrNull(p.SPS)});
    return c.lastInsertId();
}

void closePeriod(db::Connection& c, const PeriodClosing& p) {
    QString sql = QStringLiteral("UPDATE fiscal_arqsf_aef SET ");
    db::Params params;
    if (!p.CF_FAE.isEmpty()) {
        sql += QStringLiteral("CF_FAE = ?, ");
        params.emplace_back(valueAsNumber(p.CF_FAE));
    }
    sql += QStringLiteral("DT_FAE = ?, HR_FAE = ?, SPS = ? WHERE nAEF = ? AND SIT_REG = 'E'");
    params.insert(params.end(), {p.DT_FAE, textOrNull(p.HR_FAE), numberOrNull(p.SPS), valueAsNumber(p.nAEF)});
    c.execute(sql, params);
}

db::RecordSet openPeriods() {
    return veldrano().query(
        QStringLiteral(
            "SELECT nAEF, AAMM, DT_INI, DT_FIN, SPS FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? "
            "ORDER BY nAEF"),
        {kPeriodOpen});
}

db::RecordSet periodRow(const QString& nAEF) {
    return veldrano().query(
        QStringLiteral(
            "SELECT nAEF, AAMM, DT_INI, DT_FIN, UF, IND_APUR, QTD_DocT, QTD_DocP, QTD_DocE, QTD_DocS, "
            "NR_DF_I, NR_DF_F FROM fiscal_arqsf_aef WHERE nAEF = ? AND SIT_REG = 'E'"),
        {valueAsNumber(nAEF)});
}

}  // namespace vel::books
