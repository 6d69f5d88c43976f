// The main of the test programs without screens (the rules, the book computation): a core
// application is enough, and nothing here can open a window.
#include <QCoreApplication>

#include "support/test_run.h"

int main(int argc, char** argv) {
    vel::test::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return vel::test::runTests(argc, argv);
}
