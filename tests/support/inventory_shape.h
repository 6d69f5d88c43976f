#pragma once

#include <QString>
#include <QStringList>

namespace vel::test {

// The databases the other applications keep (all but the staging database), as an installation
// that holds of them only what the program's statements read: each table and column of the
// program's inventory, the program's additions, the tables' primary keys and the tables the schema
// does not define (the per-period tables); every other table and column of db/schema is dropped.
void keepOnlyTheInventory();

// Drops every index but the primary keys of the databases named.
void dropSecondaryIndexes(const QStringList& logicals);

// The other applications' databases that the inventory names.
QStringList inventoriedDatabases();

}  // namespace vel::test
