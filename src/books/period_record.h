#pragma once

#include <QDate>
#include <QString>

#include "common/db/connection.h"

namespace vel::books {

// Status codes of an assessment period.
constexpr int kPeriodOpen = 806;
constexpr int kPeriodClosed = 999;

// The row an opening inserts. An empty text or an invalid date gives Null in its column.
struct PeriodOpening {
    QString AAMM;
    QString IND_APUR;
    QString UF;
    QDate DT_INI;
    QDate DT_FIN;
    QString CUS;
    QString DT_EM;  // yyyy-mm-dd
    QString HR_EM;  // HH:MM:SS
    QString SPS;
};

// Inserts the period and answers its number, read back on the same connection.
qint64 insertPeriod(db::Connection& c, const PeriodOpening& p);

struct PeriodClosing {
    QString nAEF;
    QString CF_FAE;  // left out of the update when empty
    QDate DT_FAE;
    QString HR_FAE;
    QString SPS;  // Null when empty
};

// Closes the live period of that number; no other column changes.
void closePeriod(db::Connection& c, const PeriodClosing& p);

// The live open periods in ascending number: nAEF, AAMM, DT_INI, DT_FIN, SPS.
db::RecordSet openPeriods();
// The live period of that number, every column the period screen shows; no row when none.
db::RecordSet periodRow(const QString& nAEF);

}  // namespace vel::books
