#include "support/screen_interaction.h"

#include <QPrinter>
#include <QWidget>

namespace vel::test {

void ScreenTestInteraction::openModal(QWidget* screen) {
    modalScreens << screen->objectName();
    modalWidgets.push_back(screen);
}

void ScreenTestInteraction::openModeless(QWidget* screen) {
    modelessScreens << screen->objectName();
    screen->show();
}

bool ScreenTestInteraction::printerDialog(QPrinter* printer) {
    if (!printToPdf.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printToPdf);
    }
    printer->setCopyCount(copies);
    return printerAccepted;
}

}  // namespace vel::test
