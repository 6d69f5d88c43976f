// The main of every test program: an offscreen application, the scripted interaction, the
// program's exit turned into an exception the tests can catch.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/program_exit.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELDRANO_WAIT_HOLD_MS")) qputenv("VELDRANO_WAIT_HOLD_MS", "0");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VELDRANO-TEST"));
    QApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    vel::setInteraction(&vel::test::interaction());
    vel::setExitHandler([](int code) { throw vel::ProgramEnded{code}; });
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
