#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/db/connection.h"
#include "sped/generator/data/generation_input.h"

// What the generation tests share: the program's own connections to the test databases, the
// block 0 staging as the run does it, and readings of staged rows and written files.
namespace vel::sped::test {

// The kept connection of a logical database of the test program.
db::Connection& connection(const QString& logical);
// A connection to the same database through a proxy of the test server: it names another server,
// so the staging steps take the path of two servers, their rows crossing the program.
db::Connection& apartConnection(const QString& logical);
// Empties the staging tables and runs the block 0 steps in the run's order.
void stageBlock0(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
// A staged table's rows as "A|B|C" texts (Null as "~"), in the order the run wrote them.
QStringList staged(const QString& spedLogical, const char* table, const char* columns);
QByteArray readFile(const QString& path);
// Fails the test with the structural check's findings.
void expectSound(const QByteArray& file);
// Fails the test with the structural and the content check's findings: a complete file as its
// receiver accepts it.
void expectAccepted(const QByteArray& file);

}  // namespace vel::sped::test
