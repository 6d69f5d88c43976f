#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "common/interaction.h"
#include "common/listed_items.h"

class QLabel;
class QListView;
class QPushButton;
class QScrollArea;

namespace vel {

// The window of a message that names many things: the head (the message, how many items of which
// kinds, the first few) at the top, every item below in a list that scrolls, and the buttons to
// copy the whole text, save it to a file, print it and close. It fits a screen of 800 x 600 however
// many items there are, and opens at once for tens of thousands: the list shows only the lines in
// view.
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

    // The text the buttons copy, save and print: the message and every item, a line each.
    QString wholeText() const;
    void copyAll();
    // Asks for the file through the interaction; a file that cannot be written is said with its cause.
    void saveAll();
    // Through the printer dialog of the interaction, on the program's printer.
    void printAll();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitHead();

    QString message_;
    ItemList items_;
    QLabel* head_ = nullptr;
    QScrollArea* headArea_ = nullptr;
    QListView* list_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace vel
