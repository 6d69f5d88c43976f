#include <QApplication>
#include <QLabel>

#include "common/ui/qt_interaction.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VELDRANO"));
    QApplication::setApplicationName(QStringLiteral("VELDRANO18"));
    QApplication::setApplicationVersion(QStringLiteral(VELDRANO_VERSION));
    vel::QtInteraction interaction;
    vel::setInteraction(&interaction);
    QLabel placeholder(QStringLiteral("VELDRANO 18 - SPED"));
    placeholder.show();
    return QApplication::exec();
}
