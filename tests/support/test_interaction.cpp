#include "support/test_interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vel::test {

QStringList& handedToDesktop() {
    static QStringList files;
    return files;
}

void removeHandedToDesktop() {
    for (const QString& path : handedToDesktop()) {
        QFile::remove(path);
        QDir().rmdir(QFileInfo(path).absolutePath());  // only when nothing else is in it
    }
    handedToDesktop().clear();
}

Answer TestInteraction::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    messages.push_back({text, title, icon, buttons, {}});
    if (onMessage) onMessage(messages.back());
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

void TestInteraction::showList(const QString& message, const ItemList& list, const QString& title,
                               Icon icon) {
    messages.push_back({message, title, icon, Buttons::Ok, list});
    if (onMessage) onMessage(messages.back());
}

void TestInteraction::openModal(QWidget*) {
    throw std::logic_error("a test program without screens opened a screen: link the screen test support");
}

void TestInteraction::openModeless(QWidget*) {
    throw std::logic_error("a test program without screens opened a screen: link the screen test support");
}

void TestInteraction::showWait(const QString& text, int percent) {
    waits.emplace_back(text, percent);
    if (onWait) onWait(text, percent);
}

QString TestInteraction::chooseFolder(const QString&, const QString&) {
    return folder;
}

QString TestInteraction::chooseSaveFile(const QString&, const QString&, const QString&) {
    return saveFile;
}

bool TestInteraction::printerDialog(QPrinter*) {
    throw std::logic_error(
        "a test program without screens asked for a printer: link the screen test support");
}

void TestInteraction::usePrinter(QPrinter*, const QString&) {
    throw std::logic_error(
        "a test program without screens asked for a printer: link the screen test support");
}

void TestInteraction::reset() {
    // Assigns the recorded and scripted values only: the kind of interaction installed stays.
    *this = TestInteraction();
}

QStringList TestInteraction::messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.whole();
    return out;
}

namespace {
TestInteraction*& chosen() {
    static TestInteraction plain;
    static TestInteraction* current = &plain;
    return current;
}
}  // namespace

TestInteraction& interaction() {
    return *chosen();
}

void useInteraction(TestInteraction* i) {
    chosen() = i;
}

}  // namespace vel::test
