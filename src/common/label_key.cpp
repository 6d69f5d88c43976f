#include "common/label_key.h"

#include <stdexcept>
#include <string>

#include "common/typed_input.h"

namespace vel {

std::optional<qint64> labelKey(const QString& text, const char* labelName) {
    const Outcome<std::optional<qint64>> key = input::key(text, Refusal{});
    if (!key)
        throw std::runtime_error(std::string("the label ") + labelName +
                                 " holds no code: " + text.toStdString());
    return *key;
}

qint64 requiredLabelKey(const QString& text, const char* labelName) {
    const std::optional<qint64> key = labelKey(text, labelName);
    if (!key) throw std::runtime_error(std::string("the label ") + labelName + " is empty");
    return *key;
}

std::optional<Decimal> labelAmount(const QString& text, const char* labelName) {
    const Outcome<std::optional<Decimal>> amount = input::decimal(text, Refusal{});
    if (!amount)
        throw std::runtime_error(std::string("the label ") + labelName +
                                 " holds no amount: " + text.toStdString());
    return *amount;
}

}  // namespace vel
