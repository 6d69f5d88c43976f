#include "support/source_tree.h"

namespace vel::test {

QString sourcePath(const QString& relative) {
    return QStringLiteral(VELDRANO_SOURCE_TREE "/") + relative;
}

}  // namespace vel::test
