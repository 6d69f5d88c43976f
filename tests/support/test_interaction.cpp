#include "support/test_interaction.h"

#include <QPrinter>
#include <QWidget>

namespace vel::test {

Answer TestInteraction::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    messages.push_back({text, title, icon, buttons});
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

void TestInteraction::openModal(QWidget* screen) {
    modalScreens << screen->objectName();
    modalWidgets.push_back(screen);
}

void TestInteraction::openModeless(QWidget* screen) {
    modelessScreens << screen->objectName();
    screen->show();
}

void TestInteraction::showWait(const QString& text, int percent) {
    waits.emplace_back(text, percent);
}

QString TestInteraction::chooseFolder(const QString&, const QString&) {
    return folder;
}

bool TestInteraction::printerDialog(QPrinter* printer) {
    if (!printToPdf.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printToPdf);
    }
    return printerAccepted;
}

void TestInteraction::reset() {
    *this = TestInteraction();
}

QStringList TestInteraction::messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

TestInteraction& interaction() {
    static TestInteraction i;
    return i;
}

}  // namespace vel::test
