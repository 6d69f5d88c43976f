#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

#include "common/interaction.h"
#include "common/listed_items.h"

namespace vel {

// What data code and rules answer instead of showing a message themselves: the text, title and
// icon that the screen shows at its edge. A refusal is an expected answer, never an exception.
// One that names many things carries them as its items, whole, beside a message that reads alone.
struct Refusal {
    Refusal() = default;
    Refusal(QString message, QString title = {}, Icon icon = Icon::None, ItemList items = {})
        : message(std::move(message)), title(std::move(title)), icon(icon), items(std::move(items)) {}

    QString message;
    QString title;
    Icon icon = Icon::None;
    ItemList items;
    bool operator==(const Refusal&) const = default;
};

// A value, or the refusal that stands in its place.
template <class T>
class Outcome {
  public:
    Outcome(T value) : v_(std::move(value)) {}
    Outcome(Refusal refusal) : v_(std::move(refusal)) {}

    bool ok() const { return std::holds_alternative<T>(v_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(v_); }
    T& value() { return std::get<T>(v_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Refusal& refusal() const { return std::get<Refusal>(v_); }

  private:
    std::variant<T, Refusal> v_;
};

// A check that answers nothing when it passes, or the refusal to show.
using Check = std::optional<Refusal>;

// Shows a refusal through the interaction interface, its items as a list; screens call it, data
// code never does.
void showRefusal(const Refusal& refusal);

}  // namespace vel
