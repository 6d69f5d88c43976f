#include "support/golden.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/source_tree.h"

namespace vel::test {

void expectGolden(const QByteArray& written, const QString& goldenName) {
    const QString golden = sourcePath(QStringLiteral("tests/golden/") + goldenName);
    if (qEnvironmentVariableIsSet("VELDRANO_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << golden.toStdString();
        out.write(written);
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    const QByteArray expected = in.readAll();
    ASSERT_FALSE(expected.isEmpty()) << golden.toStdString();
    EXPECT_EQ(written, expected) << goldenName.toStdString();
}

}  // namespace vel::test
