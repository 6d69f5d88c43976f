#include "support/screen_interaction.h"

#include <QApplication>
#include <QPrinter>
#include <QWidget>
#include <stdexcept>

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
    paperProposed = printer->pageLayout().pageSize().id();
    if (!printToPdf.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printToPdf);
    }
    if (printerAccepted && dialogPaper >= 0)
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(dialogPaper)));
    if (printerAccepted) printer->setCopyCount(copies);
    return printerAccepted;
}

void ScreenTestInteraction::usePrinter(QPrinter* printer, const QString& name) {
    const auto paper = printerPaper.find(name);
    if (paper == printerPaper.end())
        throw std::logic_error(("no paper for the printer " + name + " in this test").toStdString());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(paper->second);
}

void closeScreensLeft() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vel::test
