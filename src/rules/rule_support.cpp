#include "rules/rule_support.h"

#include <algorithm>
#include <stdexcept>

#include "common/checks.h"
#include "common/shared_state.h"

namespace vel::rules {

bool refuse(const QString& text, const QString& title, Icon icon) {
    ui().message(text, title, icon, Buttons::Ok);
    return false;
}

bool refuseNumbered(const QString& number, const QString& text) {
    return refuse(text, kValidationTitle + number, Icon::Information);
}

Num num(const db::RecordSet& rs, int row, const QString& column) {
    if (rs.isNull(row, column)) return std::nullopt;
    return rs.integer(row, column);
}

bool isOneOf(Num v, std::initializer_list<qint64> values) {
    return v && std::find(values.begin(), values.end(), *v) != values.end();
}

bool isNoneOf(Num v, std::initializer_list<qint64> values) {
    return v && std::find(values.begin(), values.end(), *v) == values.end();
}

QString text(Num v) {
    return v ? QString::number(*v) : QString();
}

QString nfeNumber(Num v) {
    return v ? QStringLiteral("%1").arg(*v, 9, 10, QLatin1Char('0')) : QString();
}

int installationCode() {
    bool ok = false;
    const int code = state().mainWindow.LBLcRSS.trimmed().toInt(&ok);
    if (!ok) throw std::invalid_argument("installation code of the login context is not a whole number");
    return code;
}

QDate workingDate() {
    const QDate d = parseDisplayOrSqlDate(state().DATA_SISTEMA);
    return d.isValid() ? d : now().date();
}

QString dateText(const db::RecordSet& rs, int row, const QString& column) {
    return toDisplayDate(rs.date(row, column));
}

}  // namespace vel::rules
