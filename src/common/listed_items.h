#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vel {

// One thing among the many a message names: the kind the message counts it under (a record and its
// field, a database) and its line as the user reads it.
struct ListedItem {
    QString kind;
    QString text;
    bool operator==(const ListedItem&) const = default;
};

// Every item a refusal or a warning names, whole and in its order. Data code answers it beside its
// message; the screen shows a short head and the list scrolling, however long it is.
struct ItemList {
    // What each line holds, as the message calls it ("REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO").
    QString caption;
    std::vector<ListedItem> items;

    void add(const QString& kind, const QString& text) { items.push_back({kind, text}); }
    void add(const ItemList& other) { items.insert(items.end(), other.items.begin(), other.items.end()); }
    qsizetype count() const { return static_cast<qsizetype>(items.size()); }
    bool empty() const { return items.empty(); }
    // Each kind with how many items it has, in the order each first appears; items without a kind
    // are counted under none.
    std::vector<std::pair<QString, qsizetype>> kinds() const;
    // The lines alone, in order.
    QStringList texts() const;
    bool operator==(const ItemList&) const = default;
};

// How many items the head names before the list.
inline constexpr int kFirstItemsInHead = 3;

// The head shown above the list: the message as it stands, how many items of which kinds, and the
// first few.
QString listHead(const QString& message, const ItemList& list);

// The message and every item, a line each, as it is copied, saved and printed.
QString listText(const QString& message, const ItemList& list);

// Whether `text` shows whole in a message box on a screen of 800 x 600: a box holds about
// kBoxLines lines of about kBoxLineLength characters. A text that does not fit goes to the window
// of the list, which scrolls.
inline constexpr int kBoxLines = 20;
inline constexpr int kBoxLineLength = 60;
bool fitsMessageBox(const QString& text);

}  // namespace vel
