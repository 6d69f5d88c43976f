#include "support/pdf_text.h"

#include <QProcess>

namespace vel::test {

QString pdfText(const QString& pdf, const QStringList& options) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vel::test
