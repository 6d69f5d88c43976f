#pragma once

#include <QString>

namespace vel::test {

// A path inside the source tree the tests were built from (the schema and demo files, the golden
// files, the reference data): compiled in, so that ctest run in the build folder finds them
// without any variable a script has to set.
QString sourcePath(const QString& relative);

}  // namespace vel::test
