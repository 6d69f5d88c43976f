#include "common/typed_input.h"

#include "common/checks.h"

namespace vel {

void showRefusal(const Refusal& refusal) {
    if (!refusal.items.empty())
        return ui().showList(refusal.message, refusal.items, refusal.title, refusal.icon);
    ui().message(refusal.message, refusal.title, refusal.icon, Buttons::Ok);
}

namespace input {

namespace {

bool isEmptyText(const QString& t) {
    for (QChar c : t)
        if (!c.isSpace() && c != QLatin1Char('_') && c != QLatin1Char('/')) return false;
    return true;
}

}  // namespace

Outcome<std::optional<qint64>> key(const QString& text, const Refusal& whenMalformed) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::optional<qint64>();
    int i = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    if (i == t.size()) return whenMalformed;
    for (int k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9')) return whenMalformed;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);  // false on overflow: never a cut value
    if (!ok) return whenMalformed;
    return std::optional<qint64>(v);
}

Outcome<std::optional<QDate>> date(const QString& text, const Refusal& whenMalformed) {
    if (isEmptyText(text)) return std::optional<QDate>();
    const QString t = text.trimmed();
    // Only the two whole forms: a partly typed mask is malformed, never guessed.
    const bool display = t.size() == 10 && t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/');
    const bool sql = t.size() == 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-');
    if (!display && !sql) return whenMalformed;
    const QDate d = parseDisplayOrSqlDate(t);
    if (!d.isValid()) return whenMalformed;
    return std::optional<QDate>(d);
}

Outcome<std::optional<Decimal>> decimal(const QString& text, const Refusal& whenMalformed) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::optional<Decimal>();
    // A comma marks the screens' form; without one, a single dot followed by other than three
    // digits is the plain form ("1200.50"), while "1.200" stays the screens' thousand.
    std::optional<Decimal> d;
    if (t.contains(QLatin1Char(',')))
        d = Decimal::parseBrazilian(t);
    else if (t.count(QLatin1Char('.')) == 1 && t.size() - t.indexOf(QLatin1Char('.')) - 1 != 3)
        d = Decimal::parse(t);
    else
        d = Decimal::parseBrazilian(t);
    if (!d) return whenMalformed;
    return std::optional<Decimal>(*d);
}

Outcome<qint64> requiredKey(const QString& text, const Refusal& whenMissing, const Refusal& whenMalformed) {
    auto k = key(text, whenMalformed);
    if (!k) return k.refusal();
    if (!k.value()) return whenMissing;
    return **k;
}

Outcome<QDate> requiredDate(const QString& text, const Refusal& whenMissing, const Refusal& whenMalformed) {
    auto d = date(text, whenMalformed);
    if (!d) return d.refusal();
    if (!d.value()) return whenMissing;
    return **d;
}

QString keyText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace input
}  // namespace vel
