/*
 * Opens support tickets in VELDRANO_RCFI and records the answers to them, on the connection the
 * caller passes. Filing is one insert; answering checks the user's level and updates inside a
 * single transaction. The update's column list is built from the values given, so a column without
 * one keeps its content. conclusionStatus only maps a position to a status code and writes nothing
 * itself.
 */
#include "system/ticket_writer.h"

#include <QStringList>

#include "common/db/row_insert.h"
#include "shell/access_checks.h"

namespace vel {

qint64 fileTicket(db::Connection& c, const TicketFiling& t) {
    db::insertRow(c, QStringLiteral("VELDRANO_RCFI"),
                  {{"IDtRCFI", t.IDtRCFI},
                   {"CMS", t.CMS},
                   {"CFS", t.CFS},
                   {"PSE", t.PSE},
                   {"PRI", db::textOrNull(t.PRI)},
                   {"TITULO_RCFI", db::textOrNull(t.TITULO_RCFI)},
                   {"DETALHE_RCFI", db::textOrNull(t.DETALHE_RCFI)},
                   {"CUS", t.CUS},
                   {"DT_EM", t.DT_EM},
                   {"HR_EM", db::textOrNull(t.HR_EM)},
                   {"SPS", 970},
                   {"SIT_REG", "E"}});
    // The generated key belongs to this connection, so another workstation's ticket is never taken.
    return c.lastInsertId();
}

std::optional<qint64> conclusionStatus(std::optional<qint64> pTecSis) {
    if (!pTecSis) return std::nullopt;
    switch (*pTecSis) {
        case 1:
            return 999;
        case 2:
            return 971;
        case 3:
            return 972;
        default:
            return std::nullopt;
    }
}

Check answerTicket(db::Connection& c, qint64 number, const TicketAnswer& a, qint64 answeringUser) {
    db::Transaction t(c);
    if (OBTER_NIVEL_ACESSO(c, answeringUser) != 5) return Refusal{RESPOSTA_RESTRITA, {}, Icon::Exclamation};
    QStringList sets;
    db::Params params;
    // Column text and parameter are added together, so the placeholders and params stay in the
    // same order.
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
    // This entry takes no parameter and keeps the SET list from being empty when no value is
    // given.
    sets << QStringLiteral("SIT_REG = 'E'");
    // Added last because the WHERE clause holds the last placeholder: with only SPS 971 given,
    // params is 971, then number.
    params.emplace_back(number);
    c.execute(QStringLiteral("UPDATE VELDRANO_RCFI SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE RCFI = ? AND SIT_REG = 'E'"),
              params);
    t.commit();
    return std::nullopt;
}

}  // namespace vel
