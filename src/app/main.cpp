#include <QApplication>
#include <QWidget>

#include "app/all_screens.h"
#include "common/process_memory.h"
#include "common/ui/painting_threads.h"
#include "common/ui/qt_interaction.h"
#include "common/ui/qt_translations.h"
#include "common/ui/screen_host.h"
#include "common/ui/wheel_rule.h"
#include "shell/version_check.h"

int main(int argc, char** argv) {
    vel::keepLargeBlocksInTheHeap();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VELDRANO"));
    QApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    QApplication::setApplicationVersion(QStringLiteral(VELDRANO_VERSION));
    vel::installQtTranslations(app);
    // Every way out goes through the program's own exit; a window closing is no end by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    vel::keepPaintingThreads();
    vel::WheelRule::install(app);
    vel::setProgramComments(QStringLiteral(VELDRANO_COMMENTS));
    vel::QtInteraction interaction;
    vel::setInteraction(&interaction);

    vel::ScreenHost& host = vel::screens();
    vel::registerAllScreens(host);

    QWidget* login = host.create(QStringLiteral("ABERTURA_SENHA"));
    login->show();
    return QApplication::exec();
}
