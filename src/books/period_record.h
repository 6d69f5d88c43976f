#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel::books {

// Status codes of an assessment period.
constexpr int kPeriodOpen = 806;
constexpr int kPeriodClosed = 999;

// The row an opening inserts. An empty text, an invalid date or no value gives Null in its column.
struct PeriodOpening {
    QString AAMM;
    QString IND_APUR;
    QString UF;
    QDate DT_INI;
    QDate DT_FIN;
    std::optional<qint64> CUS;
    QDate DT_EM;
    QString HR_EM;  // HH:MM:SS
    std::optional<qint64> SPS;
};

// Inserts the period and answers its number, read back on the same connection.
qint64 insertPeriod(db::Connection& c, const PeriodOpening& p);

// The opening of a period as one whole on `c`: while the openings of the installation are held
// in turn, it checks that no period is open and inserts the new one in one transaction. A second
// workstation opening at the same moment waits, then finds the first one's period open and gets
// the same refusal as the screen's check ("JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO ...").
Outcome<qint64> openPeriod(db::Connection& c, const PeriodOpening& p);

struct PeriodClosing {
    qint64 nAEF = 0;
    std::optional<qint64> CF_FAE;  // left out of the update when none
    QDate DT_FAE;
    QString HR_FAE;
    std::optional<qint64> SPS;  // Null when none
};

// Closes the live period of that number; no other column changes.
void closePeriod(db::Connection& c, const PeriodClosing& p);

// The live open periods in ascending number: nAEF, AAMM, DT_INI, DT_FIN, SPS.
db::RecordSet openPeriods(db::Connection& c);
// The live period of that number, every column the period screen shows; no row when none.
db::RecordSet periodRow(db::Connection& c, qint64 nAEF);

}  // namespace vel::books
