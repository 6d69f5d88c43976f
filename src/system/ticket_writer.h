#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// A support ticket as a screen files it, converted at the screen's edge: a code left empty and an
// empty text are written as Null (the form code is always written).
struct TicketFiling {
    std::optional<qint64> IDtRCFI;
    std::optional<qint64> CMS;
    qint64 CFS = 0;
    std::optional<qint64> PSE;
    QString PRI;
    QString TITULO_RCFI;
    QString DETALHE_RCFI;
    std::optional<qint64> CUS;
    QDate DT_EM;
    QString HR_EM;  // HH:MM:SS
};

// Files a new open ticket (status 970) in VELDRANO_RCFI on the caller's "VELDRANO" connection and
// answers its number, read back on that connection right after the insert.
qint64 fileTicket(db::Connection& c, const TicketFiling& ticket);

// The support team's answer to a ticket: each value is written only when it is given (a text only
// when it is not empty).
struct TicketAnswer {
    std::optional<qint64> pTecSis;
    std::optional<qint64> sTecSis;
    std::optional<qint64> jRCFI;
    std::optional<QDate> DT_FIM;
    QString SOLUCAO;
    QString DESENVOLVEDOR;
    std::optional<qint64> SPS;
};
// Only the support level (access level 5) answers: the answering user's live level is read in the
// answer's own transaction, and anyone below it is refused with nothing written.
Check answerTicket(db::Connection& c, qint64 number, const TicketAnswer& answer, qint64 answeringUser);

// The refusal of an answer by a user below the support level.
inline const QString RESPOSTA_RESTRITA =
    QStringLiteral("SOMENTE O SUPORTE TECNICO (NIVEL DE ACESSO 5) PODE RESPONDER UM RCFI");

// The new status of a conclusion by technical position: 1 gives 999, 2 gives 971, 3 gives 972;
// any other position writes no status.
std::optional<qint64> conclusionStatus(std::optional<qint64> pTecSis);

}  // namespace vel
