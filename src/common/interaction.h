#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QPrinter;

namespace vel {

struct ItemList;

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Everything a screen shows or asks outside its own widgets goes through here: message boxes,
// other screens opened modally, the wait window, pickers, the printer dialog and the desktop.
// The program installs the Qt implementation; tests install a scripted one that records.
class Interaction {
  public:
    virtual ~Interaction() = default;
    virtual Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;
    // A message that names many things: its head (the message, how many of which kinds, the first
    // few), then every item in a list that scrolls and that the user may copy, save and print.
    virtual void showList(const QString& message, const ItemList& list, const QString& title = {},
                          Icon icon = Icon::None) = 0;
    // Shows `screen` modally and returns when it is closed or hidden.
    virtual void openModal(QWidget* screen) = 0;
    virtual void openModeless(QWidget* screen) = 0;
    // The wait window: shows the step for the configured hold time, then returns.
    virtual void showWait(const QString& text, int percent) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& start) = 0;
    // The file to save into, "" when the user cancels; `start` proposes a folder and name.
    virtual QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter) = 0;
    // False when the user cancels.
    virtual bool printerDialog(QPrinter* printer) = 0;
    virtual QStringList installedPrinters() = 0;
    // The system's default printer ("" when there is none).
    virtual QString defaultPrinter() = 0;
    // Points the printer at the installed printer of that name, never at a file.
    virtual void usePrinter(QPrinter* printer, const QString& name) = 0;
    // True when a program of the desktop took the file.
    virtual bool openWithDesktop(const QString& path) = 0;
};

Interaction& ui();
void setInteraction(Interaction* interaction);  // not owned

}  // namespace vel
