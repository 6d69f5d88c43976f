#pragma once

#include <QString>
#include <memory>

#include "common/interaction.h"

class QMessageBox;

namespace vel {

// The real interaction: Qt message boxes, modal windows, the wait window, pickers and printers.
class QtInteraction : public Interaction {
  public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    void showList(const QString& message, const ItemList& list, const QString& title, Icon icon) override;
    void openModal(QWidget* screen) override;
    void openModeless(QWidget* screen) override;
    void showWait(const QString& text, int percent) override;
    QString chooseFolder(const QString& caption, const QString& start) override;
    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter) override;
    bool printerDialog(QPrinter* printer) override;
    QStringList installedPrinters() override;
    QString defaultPrinter() override;
    void usePrinter(QPrinter* printer, const QString& name) override;
    bool openWithDesktop(const QString& path) override;
};

// The message box that message() shows, before it is shown: its text wraps, long unbroken runs
// (a row of "#", a path, a code) included, so no part of a message is cut at the box's edge.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, Icon icon,
                                            Buttons buttons);
// The text with a zero-width break opportunity inside every run of more than `run` characters
// without a blank; it reads the same.
QString withBreakOpportunities(const QString& text, int run = 16);

// How long each showing of the wait window holds the operation, in milliseconds (setting
// "WaitHoldMs", default 6000).
int waitHoldMilliseconds();

// Whether the desktop names a default program for files of the kind of `path` (the file need not
// exist); without one, opening the file would start nothing.
bool desktopOpensKindOf(const QString& path);

}  // namespace vel
