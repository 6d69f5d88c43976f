// The main of the screen test programs: an offscreen widget application, and the interaction that
// opens screens and points printers at files.
#include <QApplication>

#include "support/screen_interaction.h"
#include "support/test_run.h"

int main(int argc, char** argv) {
    vel::test::prepareEnvironment();
    QApplication app(argc, argv);
    static vel::test::ScreenTestInteraction screens;
    vel::test::useInteraction(&screens);
    return vel::test::runTests(argc, argv);
}
