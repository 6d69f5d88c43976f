#pragma once

#include <QString>

namespace vel {

// A support ticket as a screen files it: labels and boxes as their texts; an empty text is
// written as Null (the form code is always written).
struct TicketFiling {
    QString IDtRCFI;
    QString CMS;
    QString CFS;
    QString PSE;
    QString PRI;
    QString TITULO_RCFI;
    QString DETALHE_RCFI;
    QString CUS;
    QString DT_EM;  // yyyy-mm-dd
    QString HR_EM;  // HH:MM:SS
};

// Files a new open ticket (status 970) in VELDRANO_RCFI and answers its number, read back on the
// same connection right after the insert.
qint64 fileTicket(const TicketFiling& ticket);

// The support team's answer to a ticket: each value is written only when it is not empty; the
// closing date is typed dd/mm/yyyy and skipped while it shows the empty mask.
struct TicketAnswer {
    QString pTecSis;
    QString sTecSis;
    QString jRCFI;
    QString DT_FIM;
    QString SOLUCAO;
    QString DESENVOLVEDOR;
    QString SPS;
};
void answerTicket(const QString& number, const TicketAnswer& answer);

}  // namespace vel
