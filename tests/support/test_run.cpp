#include "support/test_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/program_exit.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel::test {

void prepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELDRANO_WAIT_HOLD_MS")) qputenv("VELDRANO_WAIT_HOLD_MS", "0");
}

int runTests(int& argc, char** argv) {
    QCoreApplication::setOrganizationName(QStringLiteral("VELDRANO-TEST"));
    QCoreApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    setInteraction(&interaction());
    setExitHandler([](int code) { throw ProgramEnded{code}; });
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    TestDatabases::dropIfCreated();
    return rc;
}

}  // namespace vel::test
