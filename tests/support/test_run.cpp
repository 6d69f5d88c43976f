#include "support/test_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "common/db/connection.h"
#include "common/program_exit.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel::test {

void prepareEnvironment() {
    if (qEnvironmentVariableIsSet("VELDRANO_TEST_ON_DISPLAY")) {
        // The fit of the screens is measured on a real X display of 800 x 600 (scripts/test
        // starts one) with the platform, fonts and metrics users have: the offscreen platform
        // measures text otherwise, and a screen that fits there may not fit on a desktop.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr,
                         "this test measures screens on an X display of 800 x 600 and DISPLAY is not "
                         "set: run it through scripts/test, which starts one\n");
            std::exit(1);
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // Screens are measured on the display they are made for, one screen of 800 x 600 pixels
        // at 96 dpi, not on the offscreen platform's own 800 x 800: a window running below the
        // display's edge, or sized by a share of the screen, would otherwise pass unseen.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELDRANO_TEST_DISPLAY);
    }
    if (qEnvironmentVariableIsEmpty("VELDRANO_WAIT_HOLD_MS")) qputenv("VELDRANO_WAIT_HOLD_MS", "0");
}

int runTests(int& argc, char** argv) {
    QCoreApplication::setOrganizationName(QStringLiteral("VELDRANO-TEST"));
    QCoreApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    setInteraction(&interaction());
    setExitHandler([](int code) { throw ProgramEnded{code}; });
    // A connection called from a thread it does not belong to fails the test that calls it.
    db::Connection::checkThreads(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    removeHandedToDesktop();
    TestDatabases::dropIfCreated();
    return rc;
}

}  // namespace vel::test
