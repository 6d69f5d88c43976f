#pragma once

#include <QString>
#include <QStringList>

namespace vel::test {

// The text of a PDF file as pdftotext gives it with the options named (laid out as printed by
// default); empty when the tool fails or takes longer than 30 seconds.
QString pdfText(const QString& pdf, const QStringList& options = {QStringLiteral("-layout")});

}  // namespace vel::test
