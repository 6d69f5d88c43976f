#include "efd_structure_check.h"

#include <QDate>
#include <QRegularExpression>
#include <map>

#include "support/efd_layout.h"

namespace vel::sped::test {

namespace {

using vel::test::EfdLayout;
using vel::test::EfdLayoutField;
using vel::test::EfdLayoutRegister;

// The published layout has no date type: its dates are the fields named DT_... of exactly eight
// characters.
bool isDate(const EfdLayoutField& f) {
    return f.name.startsWith(QLatin1String("DT_")) && f.exactSize && f.size == 8;
}

QString fieldProblem(const EfdLayoutField& f, const QString& v) {
    if (v.isEmpty()) return {};
    if (isDate(f)) {
        if (!QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid() || v.size() != 8)
            return QStringLiteral("date %1 is not ddmmyyyy").arg(v);
        return {};
    }
    if (f.type == 'N') {
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
        if (f.decimals < 0 ? !whole.match(v).hasMatch() : !decimal.match(v).hasMatch())
            return QStringLiteral("number %1 is malformed").arg(v);
        const qsizetype comma = v.indexOf(QLatin1Char(','));
        if (comma >= 0 && v.size() - comma - 1 > f.decimals)
            return QStringLiteral("number %1 has more than %2 decimals").arg(v).arg(f.decimals);
    }
    if (f.exactSize && f.size > 0 && v.size() != f.size)
        return QStringLiteral("%1 is not %2 characters long").arg(v).arg(f.size);
    if (!f.exactSize && f.size > 0 && f.decimals < 0 && v.size() > f.size)
        return QStringLiteral("%1 is longer than %2").arg(v).arg(f.size);
    return {};
}

// The published layout of the file's own version, by the COD_VER its first line declares.
const EfdLayout* layoutOf(const QByteArray& file, QStringList& problems) {
    const QList<QByteArray> first = file.left(file.indexOf('\n')).split('|');
    const QString codVer = first.size() > 2 && first[1] == "0000" ? QString::fromLatin1(first[2]) : QString();
    try {
        return &EfdLayout::forVersion(codVer);
    } catch (const std::invalid_argument&) {
        problems << QStringLiteral("no published layout for COD_VER \"%1\"").arg(codVer);
        return nullptr;
    }
}

}  // namespace

QStringList checkEfdFile(const QByteArray& file) {
    QStringList problems;
    const EfdLayout* layout = layoutOf(file, problems);
    if (!layout) return problems;
    auto problem = [&problems](qint64 line, const QString& what) {
        if (problems.size() < 50) problems << QStringLiteral("line %1: %2").arg(line).arg(what);
    };
    if (!file.endsWith("\r\n")) problems << QStringLiteral("the file does not end with CR LF");

    struct Line {
        QString code;
        QStringList fields;
    };
    std::vector<Line> lines;
    qint64 n = 0;
    for (QByteArray raw : file.split('\n')) {
        if (raw.isEmpty() && n == file.count('\n')) break;  // after the last line end
        ++n;
        if (!raw.endsWith('\r')) problem(n, QStringLiteral("not ended by CR LF"));
        raw.chop(1);
        for (char c : raw) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || (b >= 0x7F && b < 0xA0)) problem(n, QStringLiteral("control byte %1").arg(b));
        }
        const QString text = QString::fromLatin1(raw);
        if (!text.startsWith(QLatin1Char('|')) || !text.endsWith(QLatin1Char('|')) || text.size() < 2) {
            problem(n, QStringLiteral("not in the form |CODE|...|"));
            lines.push_back({});
            continue;
        }
        QStringList parts = text.mid(1, text.size() - 2).split(QLatin1Char('|'));
        Line l{parts.takeFirst(), parts};
        const EfdLayoutRegister* rec = layout->find(l.code);
        if (!rec) {
            problem(n, QStringLiteral("unknown record %1").arg(l.code));
        } else if (l.fields.size() != rec->fields.size() - 1) {
            problem(n, QStringLiteral("%1 has %2 fields, not %3")
                           .arg(l.code)
                           .arg(l.fields.size())
                           .arg(rec->fields.size() - 1));
        } else {
            for (qsizetype i = 0; i < l.fields.size(); ++i) {
                const EfdLayoutField& f = rec->fields.at(i + 1);
                const QString p = fieldProblem(f, l.fields.at(i));
                if (!p.isEmpty()) problem(n, l.code + QLatin1Char('.') + f.name + QStringLiteral(": ") + p);
            }
        }
        lines.push_back(std::move(l));
    }
    if (lines.empty()) return problems << QStringLiteral("empty file");
    if (lines.front().code != QLatin1String("0000")) problems << QStringLiteral("the first line is not 0000");
    if (lines.back().code != QLatin1String("9999")) problems << QStringLiteral("the last line is not 9999");

    // Block order, hierarchy and counts.
    const QString order = QStringLiteral("0BCDEGHK19");
    int lastBlock = 0;
    std::vector<QString> openAt(8);
    std::map<QChar, qint64> blockCount;
    std::map<QString, qint64> recordCount;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const EfdLayoutRegister* rec = layout->find(lines[i].code);
        if (!rec) continue;
        const qint64 ln = static_cast<qint64>(i) + 1;
        const QChar block = rec->block.isEmpty() ? QChar() : rec->block.at(0);
        const int b = static_cast<int>(order.indexOf(block));
        if (b < 0) problem(ln, QStringLiteral("block %1 has no place in the file").arg(block));
        if (b < lastBlock) problem(ln, QStringLiteral("block %1 out of order").arg(block));
        lastBlock = std::max(lastBlock, b);
        if (rec->level > 0 && openAt[static_cast<std::size_t>(rec->level - 1)] != rec->parent)
            problem(ln, QStringLiteral("%1 is not under its parent %2").arg(rec->code, rec->parent));
        openAt[static_cast<std::size_t>(rec->level)] = rec->code;
        for (std::size_t k = static_cast<std::size_t>(rec->level) + 1; k < openAt.size(); ++k)
            openAt[k].clear();
        ++blockCount[block];
        ++recordCount[rec->code];
    }
    // Every block of the layout is in the file, opened and closed, block 9 with them.
    for (QChar b : order)
        for (const char* frame : {"001", "990"}) {
            const QString code = QString(b) + QLatin1String(frame);
            if (!recordCount.count(code)) problems << QStringLiteral("the file has no %1").arg(code);
        }
    // Opening indicators and closing counts.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const qint64 ln = static_cast<qint64>(i) + 1;
        if (l.code.size() != 4 || l.fields.isEmpty()) continue;
        const QChar block = l.code.at(0);
        if (l.code.endsWith(QLatin1String("001"))) {
            // Lines besides the opening and the closing (and 0000 or 9999, which the block holds).
            const qint64 frame = block == QLatin1Char('0') || block == QLatin1Char('9') ? 3 : 2;
            const bool data = blockCount[block] > frame;
            if (l.fields[0] != (data ? QLatin1String("0") : QLatin1String("1")))
                problem(ln, QStringLiteral("%1 carries %2 for a block %3")
                                .arg(l.code, l.fields[0], data ? "with data" : "without data"));
        } else if (l.code.endsWith(QLatin1String("990"))) {
            if (l.fields[0] != QString::number(blockCount[block]))
                problem(ln, QStringLiteral("%1 counts %2, the block has %3")
                                .arg(l.code, l.fields[0])
                                .arg(blockCount[block]));
        } else if (l.code == QLatin1String("9999")) {
            if (l.fields[0] != QString::number(lines.size()))
                problem(ln,
                        QStringLiteral("9999 counts %1, the file has %2").arg(l.fields[0]).arg(lines.size()));
        }
    }
    std::map<QString, qint64> declared;
    for (const Line& l : lines)
        if (l.code == QLatin1String("9900") && l.fields.size() == 2) {
            if (declared.count(l.fields[0]))
                problems << QStringLiteral("two 9900 lines for %1").arg(l.fields[0]);
            declared[l.fields[0]] = l.fields[1].toLongLong();
        }
    if (declared != recordCount) problems << QStringLiteral("the 9900 lines do not count the file's records");
    return problems;
}

}  // namespace vel::sped::test
