// A run owns every thread and side session of its work: a failure in one part stops the others from
// starting new parts, no part waits for the turn of one that never started, the run settles with no
// thread or session left, the error path settles the runs of the connections it closes, and a run
// cannot be made off the thread that owns its connections.
#include "common/run.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/db/database.h"
#include "common/db/open_sessions.h"
#include "common/db/side_sessions.h"
#include "common/db/work_marks.h"
#include "support/test_db.h"
#include "support/thread_limit.h"

using namespace vel;
using vel::test::testDb;

namespace {

db::ConnectionSettings velSettings() {
    return {testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO")), testDb().user(),
            testDb().password()};
}

db::ConnectionSettings spedSettings() {
    db::ConnectionSettings s = velSettings();
    s.database = testDb().databaseName(QStringLiteral("VELDRANO_SPED"));
    return s;
}

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override { testDb(); }
};

// Waits, within its time, until `done` answers true.
template <class F>
bool eventually(F&& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        QThread::msleep(5);
    }
    return done();
}

// Whether `failure` is an E.
template <class E>
bool raises(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace

// Sixty parts on three sessions: the first part fails once the other two are under way, and no
// session starts a part after it; the work is undone and the failure raised. The run's stop cuts
// the parts short the same way, and the work then does not pass for done.
TEST_F(RunTest, AFailureInOnePartStopsTheOthersFromStartingNewParts) {
    db::Connection main(velSettings());
    vel::Run run(3, {&main});
    constexpr int kParts = 60;
    struct Case {
        const char* what;
        bool stopsTheRun;  // the run is stopped instead of a part failing
    };
    for (const Case& c : {Case{"a part fails", false}, Case{"the run stops", true}}) {
        SCOPED_TRACE(c.what);
        vel::Run own(3, {&main});
        auto sessions = own.sessions().borrow(main, 3);
        ASSERT_EQ(sessions.size(), 3u);
        std::atomic<int> started{0};
        const auto work = [&](db::Connection& s, int part) {
            ++started;
            if (part == 0) {
                // The other two sessions are inside their first parts.
                eventually([&] { return started.load() >= 3; });
                if (c.stopsTheRun) {
                    own.stop();
                    return;
                }
                throw db::DbError("the first part failed");
            }
            s.query(QStringLiteral("SELECT SLEEP(0.2)"));
        };
        if (c.stopsTheRun)
            EXPECT_THROW(db::inSideTransactions(own.executor(), sessions, kParts, work), RunStopped);
        else
            EXPECT_THROW(db::inSideTransactions(own.executor(), sessions, kParts, work), db::DbError);
        EXPECT_EQ(started.load(), 3) << "no part started after the failure";
        for (const auto& s : sessions) EXPECT_FALSE(s->inTransaction()) << "undone";
    }
    // The sessions of the runs above went back to their pools.
    EXPECT_EQ(run.sessions().held(), 0);
}

// Parts that take their turns in order (as block C's documents' ranges do), fewer and more than the
// sessions, with one thing gone wrong: a thread the system refuses, from each position on; the run's
// stop set before the first turn and near the last; a session whose transaction cannot begin; a part
// that fails; the last part asking for its turn a second time. Every case ends (the watchdog ends the program
// instead of a wait for ever) with its failure raised, the turns taken in order, every transaction ended
// (committed only when nothing went wrong), and no thread or session left.
TEST_F(RunTest, NoPartWaitsForTheTurnOfOneThatNeverStarted) {
    db::Connection main(velSettings());
    const int before = db::sessionsOpen();
    constexpr int kSessions = 4;
    enum class Fault { None, RefusedThread, EarlyStop, LateStop, FailedBegin, FailedPart, TurnTwice };
    struct Case {
        std::string what;
        int parts;
        Fault fault;
        bool (*raised)(const std::exception_ptr&);  // the failure expected; none: it succeeds
        // The thread refused from on (1: the first), the session that cannot begin, the part failing.
        int at = 0;
    };
    std::vector<Case> cases;
    for (const int parts : {3, 16}) {
        const std::string of = std::to_string(parts) + " parts: ";
        cases.push_back({of + "nothing goes wrong", parts, Fault::None, nullptr});
        for (int n = 1; n <= std::min(parts, kSessions); ++n)
            cases.push_back({of + "threads refused from thread " + std::to_string(n) + " on", parts,
                             Fault::RefusedThread, raises<std::system_error>, n});
        cases.push_back({of + "the stop before the first turn", parts, Fault::EarlyStop, raises<RunStopped>});
        cases.push_back(
            {of + "the stop near the last turn", parts, Fault::LateStop, raises<RunStopped>, parts - 2});
        cases.push_back(
            {of + "a session that cannot begin", parts, Fault::FailedBegin, raises<db::DbError>, 1});
        cases.push_back({of + "a part that fails", parts, Fault::FailedPart, raises<db::DbError>, 1});
        cases.push_back({of + "a part asking for its turn twice", parts, Fault::TurnTwice,
                         raises<std::logic_error>, parts - 1});
    }
    const vel::test::Watchdog watch(120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vel::Run run(kSessions, {&main});
        auto sessions = run.sessions().borrow(main, kSessions);
        ASSERT_EQ(sessions.size(), std::size_t(kSessions));
        if (c.fault == Fault::FailedBegin) sessions[static_cast<std::size_t>(c.at)]->begin();
        std::mutex m;
        std::vector<int> turns;
        const auto work = [&](db::Connection& s, int p, const InTurn& inTurn) {
            if (c.fault == Fault::EarlyStop && p == 0) run.stop();
            if (c.fault == Fault::FailedPart && p == c.at) throw db::DbError("the part failed");
            s.query(QStringLiteral("SELECT 1"));
            inTurn([&] {
                const std::lock_guard<std::mutex> lock(m);
                turns.push_back(p);
                if (c.fault == Fault::LateStop && p == c.at) run.stop();
            });
            // Its turn has passed: a wait for it would never end.
            if (c.fault == Fault::TurnTwice && p == c.at) inTurn([] {});
        };
        std::exception_ptr failure;
        {
            std::unique_ptr<vel::test::ThreadLimit> limit;
            if (c.fault == Fault::RefusedThread) limit = std::make_unique<vel::test::ThreadLimit>(c.at);
            try {
                db::inOrderedSideTransactions(run.executor(), sessions, c.parts, work);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (c.raised) {
            EXPECT_TRUE(c.raised(failure)) << "its own failure raised";
        } else {
            EXPECT_EQ(failure, nullptr);
        }
        for (std::size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i], int(i)) << "the turns in order";
        if (c.fault == Fault::None || c.fault == Fault::TurnTwice) {
            EXPECT_EQ(turns.size(), std::size_t(c.parts)) << "each turn taken once";
        } else {
            EXPECT_LT(turns.size(), std::size_t(c.parts)) << "the work does not pass for whole";
        }
        for (const auto& s : sessions) EXPECT_FALSE(s && s->inTransaction()) << "committed or undone";
        EXPECT_EQ(run.executor().running(), 0) << "every worker ended";
        sessions.clear();
        EXPECT_EQ(run.sessions().held(), 0);
        EXPECT_EQ(db::sessionsOpen(), before);
    }
}

// The join waits for the threads that the threads it waits for start meanwhile, and once the run has
// stopped no thread starts: the error path's join leaves nothing running.
TEST_F(RunTest, TheJoinWaitsForThreadsStartedDuringItAndNoneStartsOnceStopped) {
    db::Connection main(velSettings());
    vel::Run run(1, {&main});
    std::atomic<bool> laterEnded{false};
    run.executor().start([&] {
        // Started once the join below has taken the threads it knows of.
        QThread::msleep(100);
        run.executor().start([&] {
            QThread::msleep(100);
            laterEnded = true;
        });
    });
    run.executor().join();
    EXPECT_TRUE(laterEnded.load());
    EXPECT_EQ(run.executor().running(), 0);
    run.stop();
    std::atomic<bool> ran{false};
    EXPECT_THROW(run.executor().start([&] { ran = true; }), RunStopped);
    run.executor().join();
    EXPECT_FALSE(ran.load());
}

// Work that waits on something of its own (a queue) is woken by the run's stop; settling stops,
// then joins, and leaves no thread running and, once the work lets its sessions go, none lent. The
// error path settles the same way the runs of every connection it is about to close, those made of
// it one within another included, as a screen's action may make its run inside a button press's.
TEST_F(RunTest, ARunSettlesWithNoThreadOrSessionLeft) {
    const db::Handle held = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::Connection& main = held.connection();
    enum class By { Owner, ErrorPath, ErrorPathUnkept };
    for (const By by : {By::Owner, By::ErrorPath, By::ErrorPathUnkept}) {
        SCOPED_TRACE(by == By::Owner       ? "settled by its owner"
                     : by == By::ErrorPath ? "settled by the error path"
                                           : "settled by the error path, its connection no longer kept");
        const bool byTheErrorPath = by != By::Owner;
        // A connection the pool no longer keeps (its file changed, its session lost) may still be
        // held by the work in progress: the error path still reaches its runs.
        if (by == By::ErrorPathUnkept) db::closeAllConnections();
        const int before = db::sessionsOpen();
        auto outer = std::make_unique<vel::Run>(4, std::initializer_list<db::Connection*>{&main});
        auto run = std::make_unique<vel::Run>(4, std::initializer_list<db::Connection*>{&main});
        EXPECT_EQ(main.workOwner(), run.get());
        {
            std::mutex m;
            std::condition_variable wake;
            bool woken = false;
            const vel::Run::Piece queue(*run, [&] {
                const std::lock_guard<std::mutex> lock(m);
                woken = true;
                wake.notify_all();
            });
            std::atomic<int> ended{0};
            for (int t = 0; t < 3; ++t)
                run->executor().start(
                    [&, sessions = std::make_shared<std::vector<std::unique_ptr<db::Connection>>>(
                            run->sessions().borrow(main, 1))] {
                        std::unique_lock<std::mutex> lock(m);
                        wake.wait(lock, [&] { return woken; });
                        sessions->clear();
                        ++ended;
                    });
            // The outer run's thread waits for its stop alone.
            std::atomic<bool> outerEnded{false};
            outer->executor().start([&outerEnded, &stopped = outer->stopToken()] {
                while (!stopped.requested()) QThread::msleep(1);
                outerEnded = true;
            });
            EXPECT_TRUE(eventually([&] { return run->executor().running() == 3; }));
            EXPECT_EQ(run->sessions().held(), 3);
            EXPECT_EQ(db::sessionsOpen(), before + 3);
            if (byTheErrorPath) {
                db::settleWorkOfConnections();
                EXPECT_TRUE(outer->stopped());
                EXPECT_TRUE(outerEnded.load()) << "the outer run joined too";
                EXPECT_EQ(outer->executor().running(), 0);
            } else {
                run->settle();
                EXPECT_FALSE(outer->stopped()) << "a run settles its own work alone";
            }
            EXPECT_TRUE(run->stopped());
            EXPECT_EQ(ended.load(), 3) << "joined";
            EXPECT_EQ(run->executor().running(), 0);
            EXPECT_EQ(run->sessions().held(), 0);
            EXPECT_EQ(db::sessionsOpen(), before);
        }
        run.reset();
        EXPECT_EQ(main.workOwner(), outer.get());
        outer.reset();
        EXPECT_EQ(main.workOwner(), nullptr);
    }
}

// The error path reached on a thread of a run settles the runs of that thread's connections alone: the
// run it works for is its owner's to settle, and its join would wait for the very thread asking.
TEST_F(RunTest, TheErrorPathOnAThreadOfARunLeavesThatRunToItsOwner) {
    const db::Handle held = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    vel::Run run(4, {&held.connection()});
    const vel::test::Watchdog watch(60);
    std::atomic<bool> returned{false};
    run.executor()
        .start([&] {
            db::settleWorkOfConnections();
            returned = true;
        })
        .get();
    EXPECT_TRUE(returned.load());
    EXPECT_FALSE(run.stopped());
}

// A run made on a thread that does not own its connections is refused: its error path would never
// see it. So is one made of a side session, which belongs to no thread.
TEST_F(RunTest, ARunMadeOffItsOwnersThreadFails) {
    db::Connection main(velSettings());
    std::exception_ptr failure;
    std::thread([&] {
        try {
            vel::Run offThread(1, {&main});
        } catch (...) {
            failure = std::current_exception();
        }
    }).join();
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), std::logic_error);

    vel::Run run(1, {&main});
    EXPECT_EQ(main.workOwner(), &run);
    auto side = run.sessions().borrow(main, 1);
    ASSERT_EQ(side.size(), 1u);
    EXPECT_EQ(side.front()->workOwner(), &run) << "a lent session works for the run that lent it";
    EXPECT_THROW(vel::Run(1, {side.front().get()}), std::logic_error);
}

// A run that works in a database marks each of its sessions on that server while it works: its
// owner's for the whole run, a lent one until it closes; another database's marks are its own, and a
// run that names none marks nothing. The marks' names keep within the server's 64 characters.
TEST_F(RunTest, AMarkedRunsSessionsHoldTheirMarksWhileTheyWork) {
    const db::ConnectionSettings sped = spedSettings();
    const db::ConnectionSettings vel = velSettings();
    db::Connection asking(sped);  // a later run's
    const auto held = [&](const QString& database) { return db::workMarksHeld(asking, database); };
    db::Connection main(sped);
    db::Connection business(vel);
    {
        vel::Run run(3, {&main, &business}, sped);
        EXPECT_EQ(held(sped.database), 2) << "its owners', on the staging's server";
        {
            auto sides = run.sessions().borrow(main, 2);
            auto readers = run.sessions().borrowReaders(main, 1);
            ASSERT_EQ(sides.size() + readers.size(), 3u);
            EXPECT_EQ(held(sped.database), 5);
        }
        // The server lets a closed session go on its own time, its marks with it.
        EXPECT_TRUE(eventually([&] { return held(sped.database) == 2; })) << "the lent sessions closed";
        db::Connection elsewhere(vel);
        {
            vel::Run other(1, {&elsewhere}, vel);
            EXPECT_EQ(held(vel.database), 1);
            EXPECT_EQ(held(sped.database), 2);
        }
        vel::Run unmarked(1, {&elsewhere});
        EXPECT_EQ(held(vel.database), 0);
    }
    EXPECT_EQ(held(sped.database), 0) << "the run ended";
    const QString longest(64, QLatin1Char('d'));
    QStringList names;
    for (int slot = 0; slot < db::kWorkMarkSlots; ++slot) names << db::workMarkName(longest, slot);
    EXPECT_LE(std::max_element(names.begin(), names.end(),
                               [](const QString& a, const QString& b) { return a.size() < b.size(); })
                  ->size(),
              64);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), db::kWorkMarkSlots);
}

// A marked run whose work is lost ends its sessions that are still inside a statement: a side
// session's failure while another runs a long INSERT ... SELECT is told within seconds, and so are a
// stop and a halt while a lent session's statement runs, or the owner's own. The owner goes on in a
// new session, and a lent session resting inside its transaction at the stop keeps it.
TEST_F(RunTest, ARunWhoseWorkIsLostEndsItsSessionsThatAreInAStatement) {
    const db::ConnectionSettings settings = velSettings();
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("CREATE TABLE IF NOT EXISTS run_probe (n INT)"));
    const QString slow = QStringLiteral("INSERT INTO run_probe (n) SELECT 1 + SLEEP(120)");
    db::Connection main(settings);
    QElapsedTimer took;
    {
        vel::Run run(2, {&main}, settings);
        auto sessions = run.sessions().borrow(main, 2);
        ASSERT_EQ(sessions.size(), 2u);
        const qint64 ended = sessions[1]
                                 ->query(QStringLiteral("SELECT CONNECTION_ID() AS ID"))
                                 .integer(0, QStringLiteral("ID"));
        took.start();
        try {
            db::inSideTransactions(run.executor(), sessions, 2, [&](db::Connection& c, int part) {
                if (part == 0) {
                    QThread::msleep(1000);
                    c.execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                } else {
                    // Rows for the server to undo once the session is ended.
                    c.execute(QStringLiteral("INSERT INTO run_probe (n) SELECT seq FROM seq_1_to_20000"));
                    c.execute(slow);
                }
            });
            ADD_FAILURE() << "the loop went through";
        } catch (const db::DbError& e) {
            EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos)
                << "the first failure is told, not the ended session's: " << e.what();
        }
        EXPECT_LT(took.elapsed(), 30000) << "the failure waited for the long statement";
        // The loop's caller goes on in the tables its parts wrote, as after its own rollback: the
        // server has undone the ended session's work and let it go.
        EXPECT_EQ(main.query(QStringLiteral(
                                 "SELECT COUNT(*) AS N FROM information_schema.PROCESSLIST WHERE ID = ?"),
                             {ended})
                      .integer(0, QStringLiteral("N")),
                  0);
    }
    // A stop, then a halt, while a lent session's statement runs on another thread.
    for (const bool halting : {false, true}) {
        SCOPED_TRACE(halting ? "halt" : "stop");
        vel::Run run(2, {&main}, settings);
        auto sessions = run.sessions().borrow(main, 2);
        ASSERT_EQ(sessions.size(), 2u);
        db::Connection& resting = *sessions[1];
        resting.begin();
        resting.execute(QStringLiteral("INSERT INTO run_probe (n) VALUES (7)"));
        std::exception_ptr failure;
        took.start();
        std::thread working([&] {
            try {
                sessions[0]->execute(slow);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        QThread::msleep(500);
        if (halting)
            run.halt();
        else
            run.stop();
        working.join();
        EXPECT_LT(took.elapsed(), 30000) << "the statement ran on";
        ASSERT_TRUE(failure);
        if (halting) {
            EXPECT_TRUE(raises<RunStopped>(failure)) << "a halted run's lost session is the halt";
        } else {
            EXPECT_TRUE(raises<db::ConnectionLost>(failure));
            EXPECT_NO_THROW(resting.commit()) << "a session at rest is not ended";
        }
    }
    // A halt while the owner's own statement runs: it is ended too, and the owner's next statements
    // open a new session, as after any lost one.
    {
        vel::Run run(1, {&main}, settings);
        std::thread halting([&run] {
            QThread::msleep(500);
            run.halt();
        });
        took.start();
        EXPECT_THROW(main.execute(slow), RunStopped);
        halting.join();
        EXPECT_LT(took.elapsed(), 30000) << "the halt left the owner's statement running";
    }
    EXPECT_EQ(
        main.query(QStringLiteral("SELECT COUNT(*) AS N FROM run_probe")).integer(0, QStringLiteral("N")), 1)
        << "the ended statements wrote nothing, the resting session's commit its row";
    // The owner ran beside every end: its later statements meet none.
    for (int i = 0; i < 20; ++i) EXPECT_NO_THROW(main.query(QStringLiteral("SELECT 1 AS N")));
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DROP TABLE run_probe"));
}

// A session ended just after its statement, before the connection could know: its next statement
// finds it lost before it sends anything, under the rules of a lost session. Outside a transaction
// even a write then runs, in a new session (sent on the ended one, it would fail as one the server
// may have applied); inside one, the loss is told.
TEST_F(RunTest, ASessionEndedBetweenTwoStatementsIsTakenForLost) {
    testDb().exec(QStringLiteral("VELDRANO"),
                  QStringLiteral("CREATE TABLE IF NOT EXISTS ended_probe (n INT)"));
    db::Connection killer(velSettings());
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        db::Connection c(velSettings());
        const qint64 id =
            c.query(QStringLiteral("SELECT CONNECTION_ID() AS ID")).integer(0, QStringLiteral("ID"));
        if (inTransaction) c.begin();
        c.sessionEnding();
        killer.execute(QStringLiteral("KILL CONNECTION %1").arg(id));
        const QString write = QStringLiteral("INSERT INTO ended_probe (n) VALUES (1)");
        if (inTransaction) {
            EXPECT_THROW(c.execute(write), db::ConnectionLost);
            c.rollback();
        } else {
            EXPECT_NO_THROW(c.execute(write));
        }
        EXPECT_NE(c.query(QStringLiteral("SELECT CONNECTION_ID() AS ID")).integer(0, QStringLiteral("ID")),
                  id);
    }
    EXPECT_EQ(
        killer.query(QStringLiteral("SELECT COUNT(*) AS N FROM ended_probe")).integer(0, QStringLiteral("N")),
        1);
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DROP TABLE ended_probe"));
}
