#include <QApplication>
#include <QWidget>

#include "books/book_screens.h"
#include "common/ui/qt_interaction.h"
#include "common/ui/screen_host.h"
#include "documents/document_screens.h"
#include "shell/shell_screens.h"
#include "shell/stand_in_screen.h"
#include "shell/version_check.h"
#include "sped/blocks/block_profile.h"
#include "sped/consult/consultation_profile.h"
#include "sped/generator/generator_screens.h"
#include "system/system_screens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VELDRANO"));
    QApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    QApplication::setApplicationVersion(QStringLiteral(VELDRANO_VERSION));
    // Every way out goes through the program's own exit; a window closing is no end by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    vel::setProgramComments(QStringLiteral(VELDRANO_COMMENTS));
    vel::QtInteraction interaction;
    vel::setInteraction(&interaction);

    // Screens by name: the stand-ins first, so that each real screen replaces its own.
    vel::ScreenHost& host = vel::screens();
    vel::registerStandInScreens(host);
    vel::registerShellScreens(host);
    vel::books::registerBookScreens(host);
    vel::sped::registerGeneratorScreens(host);
    vel::sped::blocks::registerBlockScreens(host);
    vel::sped::consult::registerConsultScreens(host);
    vel::registerSystemScreens(host);
    vel::registerDocumentScreens(host);

    QWidget* login = host.create(QStringLiteral("ABERTURA_SENHA"));
    login->show();
    return QApplication::exec();
}
