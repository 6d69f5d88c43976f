#pragma once

// Reading back the spreadsheets the program writes: one entry of the .xlsx archive, and its table of
// shared strings. Header-only, since only the test programs that read spreadsheets link libzip.
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace vel::test {

// The bytes of one entry of a zip archive; empty when the archive or the entry cannot be read.
inline QByteArray zipEntry(const QString& file, const char* name) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// The shared strings of an .xlsx, in their order (a cell of type "s" holds an index into them).
inline QStringList sharedStrings(const QString& file) {
    QStringList shared;
    QXmlStreamReader ss(zipEntry(file, "xl/sharedStrings.xml"));
    QString current;
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) current.clear();
        if (ss.isStartElement() && ss.name() == QLatin1String("t")) current += ss.readElementText();
        if (ss.isEndElement() && ss.name() == QLatin1String("si")) shared << current;
    }
    return shared;
}

}  // namespace vel::test
