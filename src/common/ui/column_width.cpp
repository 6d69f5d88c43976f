#include "common/ui/column_width.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <optional>

namespace vel {

namespace {

class ColumnWidthValidator : public QValidator {
  public:
    ColumnWidthValidator(int characters, const QString& allowed, QObject* parent)
        : QValidator(parent), characters_(characters) {
        if (!allowed.isEmpty()) allowed_ = QRegularExpression(QRegularExpression::anchoredPattern(allowed));
    }
    State validate(QString& input, int& pos) const override {
        // The box hands over the text its own limit already cut: keep whole characters, up to the width.
        const QString kept = wholeCharacters(input, characters_);
        if (kept != input) {
            input = kept;
            pos = std::min<int>(pos, static_cast<int>(input.size()));
        }
        if (allowed_ && !allowed_->match(input).hasMatch()) return Invalid;
        return Acceptable;
    }

  private:
    int characters_;
    std::optional<QRegularExpression> allowed_;
};

}  // namespace

QString wholeCharacters(const QString& text, int characters) {
    QString out;
    int count = 0;
    for (qsizetype i = 0; i < text.size() && count < characters; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
                ++count;
            }
            continue;  // half a pair is no character
        }
        if (c.isLowSurrogate()) continue;
        out += c;
        ++count;
    }
    return out;
}

void limitToFileName(QLineEdit* box, const FileNameForm& form) {
    limitToColumnWidth(box, fileNameCharacters(form));
}

void limitToColumnWidth(QLineEdit* box, int characters, const QString& allowed) {
    // Room for the widest characters; the validator then keeps the width in characters.
    box->setMaxLength(2 * characters);
    box->setValidator(new ColumnWidthValidator(characters, allowed, box));
}

}  // namespace vel
