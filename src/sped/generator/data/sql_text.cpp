/*
 * Fills a statement's named placeholders by plain text replacement and refuses to give it out
 * while one is left. Both set() and text() rely on firstPlaceholder() for what counts as a
 * placeholder.
 */
#include "sped/generator/data/sql_text.h"

#include <stdexcept>

namespace vel::sped {

namespace {
bool startsName(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}
bool inName(QChar c) {
    return startsName(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
}  // namespace

SqlText& SqlText::set(const char* name, const QString& value) {
    const QString placeholder = QLatin1Char('{') + QString::fromUtf8(name) + QLatin1Char('}');
    // A name that firstPlaceholder() does not recognise, such as "a-b", could be left in the
    // statement without text() noticing.
    if (firstPlaceholder(placeholder) != placeholder)
        throw std::logic_error(std::string("not a placeholder name: ") + name);
    text_.replace(placeholder, value);
    return *this;
}

SqlText& SqlText::set(std::initializer_list<std::pair<const char*, QString>> values) {
    // Taken in list order: a value may itself hold a placeholder that a later entry fills, but not
    // one already replaced.
    for (const auto& [name, value] : values) set(name, value);
    return *this;
}

QString SqlText::text() const {
    const QString left = firstPlaceholder(text_);
    if (!left.isEmpty())
        throw std::logic_error("the statement's placeholder " + left.toStdString() +
                               " was given no text: " + text_.left(200).toStdString());
    return text_;
}

QString firstPlaceholder(const QString& text) {
    // Goes on from the next brace after a failed match, so "{{a}" yields "{a}".
    for (qsizetype at = text.indexOf(QLatin1Char('{')); at >= 0;
         at = text.indexOf(QLatin1Char('{'), at + 1)) {
        qsizetype end = at + 1;
        if (end >= text.size() || !startsName(text.at(end))) continue;
        while (end < text.size() && inName(text.at(end))) ++end;
        if (end < text.size() && text.at(end) == QLatin1Char('}')) return text.mid(at, end - at + 1);
    }
    return QString();
}

}  // namespace vel::sped
