#pragma once

#include "support/test_interaction.h"

namespace vel::test {

// The test interaction of screen tests: records the screens opened modally (the test drives them
// directly, so no nested event loop ever blocks), shows the modeless ones offscreen, and points the
// printer at the PDF file a test names, on the paper the test chooses in the dialog.
class ScreenTestInteraction : public TestInteraction {
  public:
    void openModal(QWidget* screen) override;
    void openModeless(QWidget* screen) override;
    bool printerDialog(QPrinter* printer) override;
    // The printer's paper is the file printerPaper names for it; a printer without one is a fault
    // of the test (it throws).
    void usePrinter(QPrinter* printer, const QString& name) override;
};

// Deletes the screens a test left open (every top-level widget without a parent), so that no
// timer or request of theirs runs into the next test.
void closeScreensLeft();

}  // namespace vel::test
