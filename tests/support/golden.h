#pragma once

#include <QByteArray>
#include <QString>

namespace vel::test {

// Compares what a test wrote with its expected file under tests/golden/, byte for byte; with
// VELDRANO_WRITE_GOLDEN set, the expected file is rewritten first (after a deliberate change).
void expectGolden(const QByteArray& written, const QString& goldenName);

}  // namespace vel::test
