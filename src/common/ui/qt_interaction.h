#pragma once

#include "common/interaction.h"

namespace vel {

// The real interaction: Qt message boxes, modal windows, the wait window, pickers and printers.
class QtInteraction : public Interaction {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    void openModal(QWidget* screen) override;
    void openModeless(QWidget* screen) override;
    void showWait(const QString& text, int percent) override;
    QString chooseFolder(const QString& caption, const QString& start) override;
    bool printerDialog(QPrinter* printer) override;
    QStringList installedPrinters() override;
    void openWithDesktop(const QString& path) override;
};

// How long each showing of the wait window holds the operation, in milliseconds (setting
// "WaitHoldMs", default 6000).
int waitHoldMilliseconds();

}  // namespace vel
