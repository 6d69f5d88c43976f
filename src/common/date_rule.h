#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <utility>

#include "common/db/connection.h"

namespace vel {

// The date panel's format and the parts typed for it, already checked by the screen.
struct DateRule {
    enum class Format { None, DayMonthYear, MonthYear, Year, DayYear, DayMonth, Period };
    Format format = Format::None;
    int day = 0;
    int month = 0;
    int year = 0;
    QDate date;   // DayMonthYear
    QDate start;  // Period, both included
    QDate end;

    // The whole days the rule names, first and last included, for the formats that are one run of
    // days (a day, a month, a year, a period); none for the others.
    std::optional<std::pair<QDate, QDate>> days() const;
};

// Adds the rule's condition on the date column `col` (a fixed name of the calling query). Whole
// dates and runs of dates are written as ranges on the column itself, so that its index serves.
void addDateCondition(QStringList& where, db::Params& p, const QString& col, const DateRule& d);

}  // namespace vel
