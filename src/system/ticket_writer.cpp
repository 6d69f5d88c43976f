#include "system/ticket_writer.h"

#include <QStringList>

namespace vel {

qint64 fileTicket(db::Connection& c, const TicketFiling& t) {
    c.execute(QStringLiteral(
                  "INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, TITULO_RCFI, DETALHE_RCFI, CUS, "
                  "DT_EM, HR_EM, SPS, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 970, 'E')"),
              {t.IDtRCFI, t.CMS, t.CFS, t.PSE, db::textOrNull(t.PRI), db::textOrNull(t.TITULO_RCFI),
               db::textOrNull(t.DETALHE_RCFI), t.CUS, t.DT_EM, db::textOrNull(t.HR_EM)});
    // The generated key belongs to this connection, so another workstation's ticket is never taken.
    return c.lastInsertId();
}

void answerTicket(db::Connection& c, qint64 number, const TicketAnswer& a) {
    QStringList sets;
    db::Params params;
    const auto set = [&](const char* column, db::Param param) {
        if (param.isNull()) return;
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params.push_back(std::move(param));
    };
    set("pTecSis", a.pTecSis);
    set("sTecSis", a.sTecSis);
    set("jRCFI", a.jRCFI);
    set("DT_FIM", a.DT_FIM);
    set("SOLUCAO", db::textOrNull(a.SOLUCAO));
    set("DESENVOLVEDOR", db::textOrNull(a.DESENVOLVEDOR));
    set("SPS", a.SPS);
    sets << QStringLiteral("SIT_REG = 'E'");
    params.emplace_back(number);
    c.execute(QStringLiteral("UPDATE VELDRANO_RCFI SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE RCFI = ? AND SIT_REG = 'E'"),
              params);
}

}  // namespace vel
