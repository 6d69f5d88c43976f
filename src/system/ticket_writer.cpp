#include "system/ticket_writer.h"

#include <QStringList>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/lookups.h"

namespace vel {

namespace {

db::Param textOrNull(const QString& text) {
    return text.isEmpty() ? db::Param() : db::Param(text);
}
db::Param numberOrNull(const QString& text) {
    return text.isEmpty() ? db::Param() : db::Param(valueAsNumber(text));
}

}  // namespace

qint64 fileTicket(const TicketFiling& t) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    c.execute(QStringLiteral(
                  "INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, TITULO_RCFI, DETALHE_RCFI, CUS, "
                  "DT_EM, HR_EM, SPS, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 970, 'E')"),
              {numberOrNull(t.IDtRCFI), numberOrNull(t.CMS), valueAsNumber(t.CFS), numberOrNull(t.PSE),
               textOrNull(t.PRI), textOrNull(t.TITULO_RCFI), textOrNull(t.DETALHE_RCFI), numberOrNull(t.CUS),
               textOrNull(t.DT_EM), textOrNull(t.HR_EM)});
    return OBTER_ULTIMO_CODIGO(c, QStringLiteral("VELDRANO_RCFI"), QStringLiteral("RCFI"));
}

void answerTicket(const QString& number, const TicketAnswer& a) {
    QStringList sets;
    db::Params params;
    const auto set = [&](const char* column, const QString& value, db::Param param) {
        if (value.isEmpty()) return;
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params.push_back(std::move(param));
    };
    set("pTecSis", a.pTecSis, valueAsNumber(a.pTecSis));
    set("sTecSis", a.sTecSis, valueAsNumber(a.sTecSis));
    set("jRCFI", a.jRCFI, valueAsNumber(a.jRCFI));
    if (a.DT_FIM != QLatin1String("__/__/____")) set("DT_FIM", a.DT_FIM, CONVERTER_DATA_SQL(a.DT_FIM));
    set("SOLUCAO", a.SOLUCAO, a.SOLUCAO);
    set("DESENVOLVEDOR", a.DESENVOLVEDOR, a.DESENVOLVEDOR);
    set("SPS", a.SPS, valueAsNumber(a.SPS));
    sets << QStringLiteral("SIT_REG = 'E'");
    params.emplace_back(valueAsNumber(number));
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    c.execute(QStringLiteral("UPDATE VELDRANO_RCFI SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE RCFI = ? AND SIT_REG = 'E'"),
              params);
}

}  // namespace vel
