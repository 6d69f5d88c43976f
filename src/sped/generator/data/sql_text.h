#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

namespace vel::sped {

// A statement of the generator written with named placeholders, "{name}": each is given by set()
// (every place it stands, in the text as it then is), and text() refuses a statement in which one
// was left, so that a part forgotten never reaches the server as text. A placeholder is a brace, a
// letter or underscore, letters, digits or underscores, and a closing brace; a brace in any other
// form is the statement's own.
class SqlText {
  public:
    SqlText(const char* text) : text_(QString::fromUtf8(text)) {}
    SqlText(QString text) : text_(std::move(text)) {}
    SqlText& set(const char* name, const QString& value);
    SqlText& set(const char* name, qint64 value) { return set(name, QString::number(value)); }
    SqlText& set(std::initializer_list<std::pair<const char*, QString>> values);
    // The statement; throws std::logic_error naming the first placeholder left.
    QString text() const;
    // The text as it is, placeholders and all, to be given more parts by another set().
    const QString& raw() const { return text_; }

  private:
    QString text_;
};

// The first placeholder of `text` ("{name}"), or an empty text where it has none.
QString firstPlaceholder(const QString& text);

}  // namespace vel::sped
