#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "common/interaction.h"
#include "common/listed_items.h"

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace vel {

// The window of a message that names many things: the head (the message, how many items of which
// kinds, the first few) at the top, every item below in a list that scrolls, and the buttons to
// copy the whole text, save it to a file, print it and close. It fits a screen of 800 x 600 however
// many items there are, and opens at once for tens of thousands: each row as tall as its own text,
// wrapped at the list's width (a word wider than it broken where it must), the list scrolled by
// pixel so that a row taller than the view is read through. A printout shows its progress in the window and
// can be cancelled there (or by Esc), leaving no file of it behind.
class ListedMessage : public QDialog {
  public:
    ListedMessage(const QString& message, ItemList list, const QString& title, Icon icon);
    ~ListedMessage() override;

    QLabel* head() const { return head_; }
    QListView* list() const { return list_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }
    QProgressBar* printProgress() const { return progress_; }
    QPushButton* cancelPrintButton() const { return cancel_; }

    // The text the buttons copy, save and print: the message and every item, a line each.
    QString wholeText() const;
    void copyAll();
    // Asks for the file through the interaction; a file that cannot be written is said with its cause.
    void saveAll();
    // Through the printer dialog of the interaction, on the program's printer.
    void printAll();
    // While printing: Esc cancels the printout, not the window.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitHead();
    void fitRows();
    void setPrinting(bool printing);

    QString message_;
    ItemList items_;
    QLabel* head_ = nullptr;
    QScrollArea* headArea_ = nullptr;
    QListView* list_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool printing_ = false;
    bool cancelled_ = false;
    int rowsWidth_ = -1;
};

}  // namespace vel
