// The head of a message that lists many things: the message as it stands, how many items of which
// kinds, and the first few; the whole text holds every item.
#include "common/listed_items.h"

#include <gtest/gtest.h>

using namespace vel;

namespace {

ItemList listOf(std::initializer_list<std::pair<const char*, const char*>> items) {
    ItemList l;
    l.caption = QStringLiteral("O QUE");
    for (const auto& [kind, text] : items) l.add(QString::fromUtf8(kind), QString::fromUtf8(text));
    return l;
}

TEST(ListedItems, TheHeadCountsTheKindsAndNamesTheFirstFew) {
    struct Case {
        const char* name;
        ItemList list;
        const char* head;
    } cases[] = {
        {"one item", listOf({{"0150 IE", "A"}}), "M\n\nNA LISTA ABAIXO: 1 (1 0150 IE):\nA"},
        {"as many as the head names", listOf({{"K", "A"}, {"K", "B"}, {"L", "C"}}),
         "M\n\nNA LISTA ABAIXO: 3 (2 K, 1 L):\nA\nB\nC"},
        // Kinds in the order each first appears, however the items mix them.
        {"more than the head names", listOf({{"K", "A"}, {"L", "B"}, {"K", "C"}, {"L", "D"}, {"K", "E"}}),
         "M\n\nNA LISTA ABAIXO: 5 (3 K, 2 L). OS 3 PRIMEIROS:\nA\nB\nC"},
        {"items of no kind", listOf({{"", "A"}, {"", "B"}, {"", "C"}, {"", "D"}}),
         "M\n\nNA LISTA ABAIXO: 4. OS 3 PRIMEIROS:\nA\nB\nC"},
        {"more kinds than the head names",
         listOf({{"1", "A"},
                 {"2", "B"},
                 {"3", "C"},
                 {"4", "D"},
                 {"5", "E"},
                 {"6", "F"},
                 {"7", "G"},
                 {"8", "H"}}),
         "M\n\nNA LISTA ABAIXO: 8 (1 1, 1 2, 1 3, 1 4, 1 5, 1 6, E MAIS 2 TIPOS). OS 3 PRIMEIROS:\nA\nB\nC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listHead(QStringLiteral("M"), c.list), QString::fromUtf8(c.head)) << c.name;
}

// A long item is shortened in the head only; the whole text holds it, and every other, a line each.
TEST(ListedItems, TheHeadShortensALongItemAndTheWholeTextHoldsEveryItem) {
    ItemList l;
    l.caption = QStringLiteral("AVISOS");
    const QString longItem(1000, QLatin1Char('X'));
    l.add(QString(), longItem);
    l.add(QString(), QStringLiteral("B"));
    const QString head = listHead(QStringLiteral("M"), l);
    EXPECT_FALSE(head.contains(longItem));
    EXPECT_TRUE(head.contains(longItem.left(200)));
    EXPECT_LT(head.size(), 300);
    EXPECT_EQ(listText(QStringLiteral("M"), l),
              QStringLiteral("M\n\nAVISOS:\n") + longItem + QStringLiteral("\nB\n"));
    EXPECT_EQ(l.texts(), (QStringList{longItem, QStringLiteral("B")}));
}

}  // namespace

// A box takes 20 lines of 60 characters: a line longer than that counts for as many as it wraps into.
TEST(ListedItems, AMessageFitsABoxUpToItsLines) {
    const QString line(60, QLatin1Char('A'));
    const struct {
        const char* name;
        QString text;
        bool fits;
    } cases[] = {
        {"empty", QString(), true},
        {"20 lines", QStringList(20, line).join(QLatin1Char('\n')), true},
        {"21 lines", QStringList(21, line).join(QLatin1Char('\n')), false},
        {"20 empty lines and one more", QString(20, QLatin1Char('\n')), false},
        {"one line of 20 wrapped lines", QString(1200, QLatin1Char('A')), true},
        {"one line of 21 wrapped lines", QString(1201, QLatin1Char('A')), false},
    };
    for (const auto& c : cases) EXPECT_EQ(fitsMessageBox(c.text), c.fits) << c.name;
}
