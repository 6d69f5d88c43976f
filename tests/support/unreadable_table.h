#pragma once

#include <QString>

#include "support/test_db.h"

namespace vel::test {

// A table that fails every statement that reads or writes it while the object lives, standing
// where it stood: a view over the table moved away under another name, which the server then
// refuses ("references invalid table(s)"). The failure is the statement's own, not a missing
// table's, which the program tells as what the installation lacks instead of an error.
class UnreadableTable {
  public:
    UnreadableTable(QString logical, QString table) : logical_(std::move(logical)), table_(std::move(table)) {
        testDb().exec(logical_, QStringLiteral("RENAME TABLE `%1` TO `%1_fora1`").arg(table_));
        testDb().exec(logical_, QStringLiteral("CREATE VIEW `%1` AS SELECT * FROM `%1_fora1`").arg(table_));
        testDb().exec(logical_, QStringLiteral("RENAME TABLE `%1_fora1` TO `%1_fora2`").arg(table_));
    }
    ~UnreadableTable() { putBack(); }
    // Puts the table back before the object ends.
    void putBack() {
        if (back_) return;
        back_ = true;
        testDb().exec(logical_, QStringLiteral("DROP VIEW `%1`").arg(table_));
        testDb().exec(logical_, QStringLiteral("RENAME TABLE `%1_fora2` TO `%1`").arg(table_));
    }
    UnreadableTable(const UnreadableTable&) = delete;
    UnreadableTable& operator=(const UnreadableTable&) = delete;

  private:
    QString logical_;
    QString table_;
    bool back_ = false;
};

}  // namespace vel::test
