#pragma once

#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "common/db/record_set.h"

namespace vel::test {

// The login context, the working date and the clock of the book screens' tests, and the
// documentation-registry rows of forms 751 and 756. Empties the tables the tests write.
void resetBooksFixture(const QDate& workingDate, const QDateTime& clock);
// Moves the working date (DATA_SISTEMA and its SQL twin) and the clock.
void setWorkingDate(const QDate& workingDate, const QDateTime& clock);

// Statements on the logical database VELDRANO.
void sql(const QString& statement);
db::RecordSet rows(const QString& statement);

// A control of a screen, found by its object name as a user finds it by its caption; a screen
// without it fails the test.
template <class W = QWidget>
W* control(const QObject& screen, const char* name) {
    W* w = screen.findChild<W*>(QString::fromLatin1(name));
    if (!w) throw std::runtime_error(std::string("no control named ") + name);
    return w;
}

// Chooses an entry of an option box as a user does: the entry becomes current and the box
// reports the choice.
void choose(QComboBox* box, const QString& text);

}  // namespace vel::test
