#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// A run over a period's documents: its seconds and the statements it sent per document.
struct PeriodMeasure {
    double seconds = 0;
    double statementsPerDocument = 0;
};
// One line of a run's figures beside its floor's: seconds, documents per second, statements per
// document and the ratio to the floor.
void reportAgainstFloor(const char* what, int documents, const PeriodMeasure& m, const PeriodMeasure& floor);
// The statements the server has received so far on the session of the program's kept connection
// of a logical database.
qint64 statementsSent(const QString& logical);

// How long `f` took, in milliseconds (at least 1, so ratios stay finite).
qint64 timedMs(const std::function<void()>& f);

// A screen's rows already joined, kept in a table of their own for its floor: `table` gets a column
// `seq` numbering the rows in the order `columnsAndFrom` gives them (the text after "SELECT": its
// columns, FROM, joins, filter and ORDER BY), and then its columns. A read of `table` by `seq` is
// what no statement of the screen's can beat: the same rows and columns, without a join or a sort.
void keepJoinedRows(db::Connection& c, const QString& table, const QString& columnsAndFrom,
                    const db::Params& params = {});

// One statement as the server logged it: its text, the rows it examined and sent, and the seconds
// it took the server, its sending of the rows included (the driver's reading and what the program
// does with them left out).
struct LoggedRead {
    QString text;
    qint64 examined = 0;
    qint64 sent = 0;
    double seconds = 0;
    qint64 written = 0;     // the rows it inserted, changed or deleted
    qint64 statements = 1;  // the statements folded into this one by byKind
};

// While it lives, the server logs every statement of `c`'s session (and of sessions opened meanwhile)
// that examines kLoggedFromExamined rows or more into its slow-log table, with the rows it examined
// and sent: a read whose plan looks each row up by its keys examines about one row per table it
// reads for every row it returns, one that reads a table again for every row many times more.
class ReadLog {
  public:
    static constexpr int kLoggedFromExamined = 1000;
    explicit ReadLog(db::Connection& c);
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    // The reads logged since the log was opened or last taken (the log's own reads left out).
    std::vector<LoggedRead> take();

  private:
    db::Connection& c_;
};

// A read passes while it examines at most this many rows per row it returns for every table it
// names, and a thousand rows beside.
constexpr double kExaminedPerTable = 3.0;
constexpr qint64 kExaminedPerRead = 1000;

// The tables a statement names: each FROM or JOIN followed by a name (not by a derived table), and
// the table it writes.
int tablesNamed(const QString& sql);

// The reads of a path that runs the same statements for many chunks, one for each statement text
// with its values left out, in the order first met: their rows examined, sent and written, their
// seconds and their count summed. A fold of n statements is allowed n times the thousand rows.
std::vector<LoggedRead> byKind(const std::vector<LoggedRead>& reads);

// Prints, for each read, the server's time, the rows it examined per row it returned or wrote
// against its allowance, and the statement of each that examined more; false when one did. A
// statement that groups, deletes, or names one table may besides examine the `source` rows of the
// path once.
bool readsHeld(const char* what, const std::vector<LoggedRead>& reads, qint64 source = 0);

}  // namespace vel::bench
