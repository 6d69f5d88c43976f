#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// A date condition of the ticket list, converted at the screen's edge: each part given narrows
// the column by it (day, month, year), or the period by its first and last day, both included.
struct TicketDateFilter {
    enum class Column { Issue, Closing };  // DT_EM, DT_FIM
    Column column = Column::Issue;
    std::optional<int> day;
    std::optional<int> month;
    std::optional<int> year;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// What the list shows: live tickets, either the open ones of the position step (of one type, or
// all), or those under a place of the registry and within a date condition.
struct TicketListQuery {
    bool openOnly = false;
    std::optional<qint64> type;  // with openOnly: the one type kept
    std::optional<qint64> ast;
    std::optional<qint64> top;
    std::optional<qint64> prc;
    std::optional<TicketDateFilter> date;
};

inline constexpr int kTicketColumns = 13;

// The list's rows, thirteen texts each with the ticket number first, in the order the server
// returns the tickets. One statement on "VELDRANO" reads the tickets with their type, user and
// status; one on "VELDRANO_DOC" reads the registry's places, merged in memory by process code.
std::vector<QStringList> loadTickets(db::Connection& veldrano, db::Connection& doc, const TicketListQuery& q);

}  // namespace vel

namespace vel {

// One ticket as the ticket screen shows it: its codes with their names, read as one statement on
// each database. A Null code is none and its name empty.
struct TicketDetail {
    struct Coded {
        std::optional<qint64> code;
        QString name;
    };
    std::optional<qint64> CFS;
    Coded type, module, subject, topic, procedure, process, position, solution, justification, status;
    QString issuer;  // name, " - " date, " - " time, as far as they are known
    std::optional<QString> PRI;
    QString TITULO_RCFI, DETALHE_RCFI, SOLUCAO, DESENVOLVEDOR;
    std::optional<QDate> DT_FIM;
};

// The live ticket of that number; none when there is no live ticket.
std::optional<TicketDetail> ticketDetail(db::Connection& veldrano, db::Connection& doc, qint64 number);
// Whether a live ticket has that number.
bool liveTicketExists(db::Connection& veldrano, qint64 number);

}  // namespace vel

namespace vel {

inline const QString DATA_INCORRETA = QStringLiteral("POR FAVOR INFORME A DATA CORRETA");

// The search tab's date value at its granularity ("ANO", "DIA/MES/ANO", "DIA/MES", "DIA/ANO",
// "MES/ANO", "PERIODO"), as the masked boxes show it. A value still at its blank template narrows
// nothing (none); a partial or impossible one is refused with DATA_INCORRETA.
Outcome<std::optional<TicketDateFilter>> parseTicketDate(TicketDateFilter::Column column,
                                                         const QString& granularity, const QString& value,
                                                         const QString& start, const QString& end);
// The mask and blank template of a granularity's value box.
QString granularityMask(const QString& granularity);
QString granularityTemplate(const QString& granularity);

}  // namespace vel
