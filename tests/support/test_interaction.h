#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "common/interaction.h"
#include "common/listed_items.h"

namespace vel::test {

struct ShownMessage {
    QString text;
    QString title;
    Icon icon;
    Buttons buttons;
    // The items of a message shown as a list (showList), whole; none for a plain message.
    ItemList list;
    // The message and its items as the list's window copies them (listText), or the plain message.
    QString whole() const { return list.empty() ? text : listText(text, list); }
};

// Every file the test program handed to the desktop's application. The program keeps such a file
// for that application to open later; the test main removes them, and their folders, at its end.
QStringList& handedToDesktop();
void removeHandedToDesktop();

// Records everything the program shows and answers from a script, so no test ever blocks. It needs
// no widgets: a test program without screens uses it as it is, and there opening a screen or the
// printer dialog is a fault of the test (it throws). The screen support installs a kind that opens
// screens and points printers at files (screen_interaction.h).
class TestInteraction : public Interaction {
  public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    // Recorded among the messages, with its items.
    void showList(const QString& message, const ItemList& list, const QString& title, Icon icon) override;
    void openModal(QWidget* screen) override;
    void openModeless(QWidget* screen) override;
    void showWait(const QString& text, int percent) override;
    QString chooseFolder(const QString& caption, const QString& start) override;
    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter) override;
    bool printerDialog(QPrinter* printer) override;
    QStringList installedPrinters() override { return printers; }
    QString defaultPrinter() override { return defaultPrinterName; }
    // A test program without screens has no printer to point (it throws).
    void usePrinter(QPrinter* printer, const QString& name) override;
    bool openWithDesktop(const QString& path) override {
        opened.push_back(path);
        handedToDesktop().push_back(path);
        return desktopOpens;
    }

    // Forgets what was recorded and scripted.
    void reset();
    // Texts of the messages shown, in order, each with its items (ShownMessage::whole).
    QStringList messageTexts() const;

    std::vector<ShownMessage> messages;
    // Called with each message as it is shown, before it is answered.
    std::function<void(const ShownMessage&)> onMessage;
    std::deque<Answer> answers;  // the next answers to message(); Ok or Yes when empty
    QStringList modalScreens;    // object names of the screens opened modally
    std::vector<QWidget*> modalWidgets;
    QStringList modelessScreens;
    std::vector<std::pair<QString, int>> waits;
    // Called with each showing of the wait window after it is recorded (a display test shows it).
    std::function<void(const QString& text, int percent)> onWait;
    QString folder;               // what chooseFolder answers
    QString saveFile;             // what chooseSaveFile answers
    bool printerAccepted = true;  // what printerDialog answers
    QString printToPdf;           // when set, printerDialog points the printer at this PDF file
    int copies = 1;               // the number of copies chosen in the printer dialog
    // The paper chosen in the printer dialog (a QPageSize::PageSizeId); -1 keeps the one it proposed.
    int dialogPaper = -1;
    int paperProposed = -1;  // the paper the printer held when the dialog last opened
    QStringList printers;
    QString defaultPrinterName;
    // The file standing in for each installed printer's paper: usePrinter points the printer there.
    std::map<QString, QString> printerPaper;
    QStringList opened;
    bool desktopOpens = true;  // what openWithDesktop answers
};

// The interaction of this test program: the one installed by useInteraction, else a plain one.
TestInteraction& interaction();
// Chooses the test program's interaction (the test main does, before any test runs); not owned.
void useInteraction(TestInteraction* chosen);

}  // namespace vel::test
