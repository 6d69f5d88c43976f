#include "common/date_rule.h"

namespace vel {

std::optional<std::pair<QDate, QDate>> DateRule::days() const {
    switch (format) {
        case Format::DayMonthYear:
            return std::pair{date, date};
        case Format::MonthYear: {
            const QDate first(year, month, 1);
            return std::pair{first, first.addMonths(1).addDays(-1)};
        }
        case Format::Year:
            return std::pair{QDate(year, 1, 1), QDate(year, 12, 31)};
        case Format::Period:
            return std::pair{start, end};
        case Format::DayYear:
        case Format::DayMonth:
        case Format::None:
            break;
    }
    return std::nullopt;
}

void addDateCondition(QStringList& where, db::Params& p, const QString& col, const DateRule& d) {
    using F = DateRule::Format;
    switch (d.format) {
        case F::DayMonthYear:
            where << col + QStringLiteral(" = ?");
            p.emplace_back(d.date);
            break;
        case F::MonthYear: {
            const QDate first(d.year, d.month, 1);
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
            p.emplace_back(first);
            p.emplace_back(first.addMonths(1));
            break;
        }
        case F::Year:
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
            p.emplace_back(QDate(d.year, 1, 1));
            p.emplace_back(QDate(d.year + 1, 1, 1));
            break;
        case F::DayYear:
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ? AND DAYOFMONTH(") + col +
                         QStringLiteral(") = ?");
            p.emplace_back(QDate(d.year, 1, 1));
            p.emplace_back(QDate(d.year + 1, 1, 1));
            p.emplace_back(static_cast<qint64>(d.day));
            break;
        case F::DayMonth:
            where << QStringLiteral("DAYOFMONTH(") + col + QStringLiteral(") = ? AND MONTH(") + col +
                         QStringLiteral(") = ?");
            p.emplace_back(static_cast<qint64>(d.day));
            p.emplace_back(static_cast<qint64>(d.month));
            break;
        case F::Period:
            where << col + QStringLiteral(" BETWEEN ? AND ?");
            p.emplace_back(d.start);
            p.emplace_back(d.end);
            break;
        case F::None:
            break;
    }
}

}  // namespace vel
