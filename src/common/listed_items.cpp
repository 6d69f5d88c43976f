#include "common/listed_items.h"

#include <QHash>
#include <algorithm>

namespace vel {

namespace {

// Kinds the head names one by one; the rest are counted together.
constexpr int kKindsInHead = 6;
// Characters of an item the head shows; the list holds it whole.
constexpr int kHeadItemLength = 240;

QString shortened(const QString& text) {
    return text.size() <= kHeadItemLength ? text : text.left(kHeadItemLength - 1) + QChar(0x2026);
}

}  // namespace

std::vector<std::pair<QString, qsizetype>> ItemList::kinds() const {
    std::vector<std::pair<QString, qsizetype>> out;
    QHash<QString, std::size_t> at;
    for (const ListedItem& i : items) {
        if (i.kind.isEmpty()) continue;
        const auto found = at.constFind(i.kind);
        if (found != at.constEnd()) {
            ++out[*found].second;
            continue;
        }
        at.insert(i.kind, out.size());
        out.emplace_back(i.kind, 1);
    }
    return out;
}

QStringList ItemList::texts() const {
    QStringList out;
    out.reserve(count());
    for (const ListedItem& i : items) out << i.text;
    return out;
}

QString listHead(const QString& message, const ItemList& list) {
    QStringList kinds;
    const auto counted = list.kinds();
    for (std::size_t k = 0; k < counted.size() && k < kKindsInHead; ++k)
        kinds << QStringLiteral("%1 %2").arg(counted[k].second).arg(counted[k].first);
    if (counted.size() > kKindsInHead)
        kinds << QStringLiteral("E MAIS %1 TIPOS").arg(counted.size() - kKindsInHead);
    QString head = message + QStringLiteral("\n\nNA LISTA ABAIXO: %1").arg(list.count());
    if (!kinds.isEmpty()) head += QStringLiteral(" (%1)").arg(kinds.join(QStringLiteral(", ")));
    const qsizetype shown = std::min<qsizetype>(list.count(), kFirstItemsInHead);
    head += shown < list.count() ? QStringLiteral(". OS %1 PRIMEIROS:").arg(shown) : QStringLiteral(":");
    for (qsizetype i = 0; i < shown; ++i)
        head += QLatin1Char('\n') + shortened(list.items[std::size_t(i)].text);
    return head;
}

QString listText(const QString& message, const ItemList& list) {
    qsizetype size = message.size() + list.caption.size() + 4;
    for (const ListedItem& i : list.items) size += i.text.size() + 1;
    QString out;
    out.reserve(size);
    out += message;
    out += QStringLiteral("\n\n");
    if (!list.caption.isEmpty()) out += list.caption + QStringLiteral(":\n");
    for (const ListedItem& i : list.items) {
        out += i.text;
        out += QLatin1Char('\n');
    }
    return out;
}

bool fitsMessageBox(const QString& text) {
    qsizetype lines = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        lines += std::max<qsizetype>(1, (line.size() + kBoxLineLength - 1) / kBoxLineLength);
        if (lines > kBoxLines) return false;
    }
    return true;
}

}  // namespace vel
