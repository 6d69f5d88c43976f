#pragma once

#include <QByteArray>
#include <QStringList>

namespace vel::sped::test {

// The structural check of an EFD ICMS/IPI file against the published layout of the version its
// 0000 declares (COD_VER 017 to 021; another version is a problem): the line form ("|" before the
// code and after every field, CR LF), ISO-8859-1 without control characters, known record codes
// with their field counts, every block present and in order, hierarchy (each record under its
// parent), X001 indicators, X990 counts, one 9900 per record code with its count, 9990 and 9999,
// dates as valid ddmmyyyy, numbers with a decimal comma and at most the field's decimals, sizes.
// Answers the problems found, empty for a sound file.
QStringList checkEfdFile(const QByteArray& file);

}  // namespace vel::sped::test
