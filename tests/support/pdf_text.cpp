#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace vel::test {

QString pdfText(const QString& pdf, const QStringList& options) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QSizeF pdfPageSize(const QString& pdf) {
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const QRegularExpressionMatch m = page.match(pdfText(pdf, {QStringLiteral("-bbox")}));
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

}  // namespace vel::test
