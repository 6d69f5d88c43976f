#pragma once

#include <QString>
#include <QStringList>

#include "common/db/connection.h"
#include "common/refusal.h"

namespace vel {

// A table that another application creates (a period's bookkept stock, a year's inventory) may
// lack a column a copy reads. Asked before the copy empties anything, this refuses with a message
// that names the table and the first column it lacks. `table` is a plain or quoted name; columns
// compare without regard to case, as the server compares them. A table the server does not hold
// passes here: the copy's own statement then fails on it.
Check checkTableColumns(db::Connection& c, const QString& table, const QStringList& columns);

}  // namespace vel
