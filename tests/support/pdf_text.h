#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vel::test {

// The text of a PDF file as pdftotext gives it with the options named (laid out as printed by
// default); empty when the tool fails or takes longer than 30 seconds.
QString pdfText(const QString& pdf, const QStringList& options = {QStringLiteral("-layout")});

// The size of the first page of a PDF file in points, as pdftotext reads it (width by height);
// empty when it cannot be read.
QSizeF pdfPageSize(const QString& pdf);

// The paper sizes in points of ISO 216 and US Letter, landscape (width, height).
inline const QSizeF kA4Landscape{841.89, 595.28};
inline const QSizeF kA3Landscape{1190.55, 841.89};
inline const QSizeF kLetterLandscape{792.0, 612.0};

}  // namespace vel::test
