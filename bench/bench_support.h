#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/db/connection.h"

// What the benchmarks that fill a private test server share.
namespace vel::bench {

// The program's kept connection of a logical database of the private test server.
db::Connection& connection(const QString& logical);
// `rows` rows of one table, each built by `row`, sent in batched multi-row inserts.
void insertRows(db::Connection& c, const QString& head, int columns, int rows,
                const std::function<db::Params(int)>& row);

// The seconds the server's command-line client takes to run `statements` on `database` of the
// private test server, its output thrown away: the floor a reading path is measured against.
// Throws when the client fails.
double clientReadSeconds(const QString& database, const QString& statements);
// The same with one client per element of `statementsPerClient`, all of them at once: the seconds
// until the last one has ended.
double clientReadSeconds(const QString& database, const QStringList& statementsPerClient);

// How long `f` took, in milliseconds (at least 1, so ratios stay finite).
qint64 timedMs(const std::function<void()>& f);

}  // namespace vel::bench
