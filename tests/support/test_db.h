#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "common/db/connection.h"

namespace vel::test {

// The five logical databases of one test program, made from db/schema/ on the private server
// that scripts/test started, under names no other test program uses, with their configuration
// files in a private folder that VELDRANO_CONFIG_DIR points at. Dropped when the program ends.
class TestDatabases {
  public:
    static TestDatabases& instance();  // created on first use
    // Drops the databases, when a test used them (the test main calls it before the program ends,
    // while the connections can still be closed in order).
    static void dropIfCreated();

    // The server database name behind a logical name ("VELDRANO" -> "t123_4567_veldrano").
    QString databaseName(const QString& logical) const;
    QString configDir() const;
    // Runs statements on a logical database, outside the program's own connection handling.
    void exec(const QString& logical, const QString& sql, const db::Params& params = {});
    db::RecordSet query(const QString& logical, const QString& sql, const db::Params& params = {});
    // Loads the demo company (db/demo/) into the test databases, as `scripts/run` does.
    void loadDemo();
    // Drops a trigger a test made, when it is there. Its table is flushed first: right after a run
    // ended sessions that were writing to it, the server's DROP TRIGGER has been seen to find an
    // instance of the table opened without the trigger, drop only the trigger's name and leave the
    // trigger firing for every later test. Throws when the trigger is still on its table.
    void dropTrigger(const QString& logical, const QString& name);
    // Empties the tables named (fixtures use it between tests).
    void truncate(const QString& logical, const QStringList& tables);
    // Rewrites one configuration file with the text given (tests of the configuration rules).
    void writeConfigFile(const QString& fileName, const QString& text, bool ownerOnly = true) const;
    // Writes the standard configuration files again (after a test changed one).
    void restoreConfigFiles() const;
    // Writes them for the server at another address ("127.0.0.1:port", a proxy of the test server).
    void writeConfigFiles(const QString& server) const;
    // Writes the one of a logical database for the server at another address.
    void pointConfigFileAt(const QString& logical, const QString& server) const;
    // Writes them for another login of the test server (one whose account the test limits).
    void writeConfigFilesFor(const QString& user, const QString& password) const;
    // The server's address as configuration files take it ("127.0.0.1:port"), user and password.
    QString server() const;
    QString user() const;
    QString password() const;

    void dropAll();
    ~TestDatabases();

  private:
    TestDatabases();
    db::Connection& admin(const QString& logical);
    struct Impl;
    std::unique_ptr<Impl> d;
};

inline TestDatabases& testDb() {
    return TestDatabases::instance();
}

// The logical names the program uses.
const QStringList& logicalDatabases();

// The program's own connection to a logical database, held for the whole test program: what the
// data code under test is handed.
db::Connection& programConnection(const QString& logical);

}  // namespace vel::test
