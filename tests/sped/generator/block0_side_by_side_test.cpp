// Block 0's staging procedures run ahead side by side on sessions of their own and taken up in the
// run's order, against the real server: the same rows as one after another, and a failure recorded
// where it would have been, leaving what came before it staged and what came after it empty. The
// failures run twice: with the business and staging databases on one server (side by side), and
// with the business database reached at another address (one after another).
#include <gtest/gtest.h>

#include <QMap>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "block0_fixture.h"
#include "common/db/database.h"
#include "common/db/side_sessions.h"
#include "common/error_logger.h"
#include "common/program_exit.h"
#include "common/run.h"
#include "generation_test_support.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staging_tables.h"
#include "support/failing_procedure.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::test;
using vel::test::testDb;

namespace {

// The block 0 tables in the run's order (0200's details after it).
const char* const kBlock0Tables[] = {
    "sped_fiscal_bloco0_0000", "sped_fiscal_bloco0_0001", "sped_fiscal_bloco0_0005",
    "sped_fiscal_bloco0_0015", "sped_fiscal_bloco0_0100", "sped_fiscal_bloco0_0150",
    "sped_fiscal_bloco0_0175", "sped_fiscal_bloco0_0190", "sped_fiscal_bloco0_0200",
    "sped_fiscal_bloco0_0205", "sped_fiscal_bloco0_0206", "sped_fiscal_bloco0_0210",
    "sped_fiscal_bloco0_0300", "sped_fiscal_bloco0_0400", "sped_fiscal_bloco0_0450",
    "sped_fiscal_bloco0_0460", "sped_fiscal_bloco0_0500", "sped_fiscal_bloco0_0600",
};

// The block 0 fixture of NF-e, its second complementary-information code with the text the run
// requires, so that the run stages block 0 whole.
void loadWholeBlock0Fixture() {
    loadBlock0FixtureOfNfe();
    testDb().exec(kVel, QStringLiteral("INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO) VALUES "
                                       "('INF02', 'ENTREGA AGENDADA')"));
}

// The profile's block 0 step; with `oneAfterAnother`, none of its procedures runs ahead.
RunStep block0Step(const GeneratorProfile& profile, bool oneAfterAnother) {
    RunStep step = profile.stagingRun.front();
    EXPECT_EQ(step.site->procedure, QByteArray("GERAR_BLOCO0"));
    if (oneAfterAnother)
        for (StepProcedure& p : step.procedures) p.runsAhead = false;
    return step;
}

// Every row of a table, every column, in the order of ID_SPED, which counts from the table's first
// row: the keys each path gives, whatever the table's counter held before.
QStringList everyColumn(const char* table) {
    const db::RecordSet rs = testDb().query(
        kSped,
        QStringLiteral("SELECT T.*, T.ID_SPED - (SELECT MIN(ID_SPED) FROM %1) AS `#` FROM %1 T ORDER BY "
                       "T.ID_SPED")
            .arg(QString::fromLatin1(table)));
    QStringList rows;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList v;
        for (int c = 0; c < rs.columns().size(); ++c)
            if (rs.columns()[c] != QLatin1String("ID_SPED"))
                v << rs.field(r, c).value_or(QStringLiteral("~"));
        rows << v.join(QLatin1Char('|'));
    }
    return rows;
}

qint64 rowsOf(const char* table) {
    return testDb()
        .query(kSped, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QString::fromLatin1(table)))
        .integer(0, QStringLiteral("N"));
}

GenerationInput inputFor(const GeneratorProfile& profile) {
    GenerationInput in = block0Input();
    in.block0 = profile.staging;
    in.segments.combustivel = true;  // 0206 staged too
    return in;
}

TEST(Block0SideBySide, StagesEveryTableAsOneAfterAnotherDoes) {
    loadWholeBlock0Fixture();
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    ASSERT_TRUE(sourcesOnStagingServer(vel, sped).has_value());
    struct Case {
        const GeneratorProfile& profile;
        int filled;    // the block 0 tables holding rows: all but 0300, and 0206 where fuel codes are staged
        int fuelRows;  // 0206
    };
    const Case cases[] = {{gerenteSpedFiscalProfile(), 17, 1}, {spedFiscalMenuProfile(), 16, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.profile.screenName);
        QMap<QString, QStringList> byPath[2];
        for (bool oneAfterAnother : {true, false}) {
            vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
            RunContext c(run, inputFor(k.profile), vel, sped);
            WaitWindowState wait;
            runSteps({block0Step(k.profile, oneAfterAnother)}, c, wait, {});
            for (const char* t : kBlock0Tables)
                byPath[oneAfterAnother][QString::fromLatin1(t)] = everyColumn(t);
        }
        int filled = 0;
        for (const char* t : kBlock0Tables) {
            SCOPED_TRACE(t);
            EXPECT_EQ(byPath[0][QString::fromLatin1(t)], byPath[1][QString::fromLatin1(t)]);
            filled += byPath[0][QString::fromLatin1(t)].isEmpty() ? 0 : 1;
        }
        // Equal empty tables would prove little: the fixture fills them.
        EXPECT_EQ(filled, k.filled);
        EXPECT_EQ(byPath[0][QStringLiteral("sped_fiscal_bloco0_0206")].size(), k.fuelRows);
        // Side by side, as the block 0 tests hold them.
        EXPECT_EQ(staged(kSped, "sped_fiscal_bloco0_0205", "CODPROD,COD_ANT_ITEM"),
                  QStringList{"1|CAF-OLD1"});
        EXPECT_EQ(staged(kSped, "sped_fiscal_bloco0_0210", "CODPROD,COD_ITEM_COMP,QTD_COMP,PERDA"),
                  QStringList{"3|EMB-CX|1.500000|2.000000"});
        EXPECT_EQ(staged(kSped, "sped_fiscal_bloco0_0460", "COD_OBS,TXT"),
                  (QStringList{"101|PEDIDO 77", "102|PEDIDO 78", "103|~", "104|~", "107|~", "108|~"}));
    }
}

// A failing procedure, as the screen's handlers record it: the program ends at the first failure in
// the run's order, under that procedure's site (a procedure that 0200 calls under its own).
class Block0FailureTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { loadWholeBlock0Fixture(); }
    void TearDown() override { testDb().dropTrigger(kSped, QStringLiteral("t_fail")); }
    // The first generator's block 0 step with handlers that record as its screen does.
    void stage() {
        const GeneratorProfile& profile = gerenteSpedFiscalProfile();
        // Connections of the test's own: the handler that ends the program closes the program's.
        db::Connection vel(GetParam() ? apartConnection(kVel).settings() : connection(kVel).settings());
        db::Connection sped(connection(kSped).settings());
        vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
        RunContext c(run, inputFor(profile), vel, sped);
        ASSERT_EQ(sourcesOnStagingServer(c.veldrano, c.sped).has_value(), !GetParam());
        const QString pse = QStringLiteral("PSE"), prc = QStringLiteral("PRC");
        c.input.called = [&](const char* routine, const std::function<void()>& body) {
            if (const TrapSite* own = siteOf(profile.runSites, routine))
                trap(*own, pse, prc, body);
            else
                body();
        };
        RunHooks hooks;
        hooks.guard = [&](const TrapSite& site, const std::function<void()>& body) {
            trap(site, pse, prc, body);
        };
        WaitWindowState wait;
        runSteps({block0Step(profile, false)}, c, wait, hooks);
    }
};

INSTANTIATE_TEST_SUITE_P(Servers, Block0FailureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "BusinessApart" : "OneServer";
                         });

TEST_P(Block0FailureTest, TheFirstFailureIsRecordedAtItsSiteAndLeavesTheLaterTablesEmpty) {
    struct Case {
        const char* recorded;      // the procedure whose failure is recorded
        const char* failingTable;  // a trigger refuses its rows; none: the procedure fails in its trap
        const char* code;
        const char* firstEmpty;  // the first table of kBlock0Tables left empty
    };
    const Case cases[] = {
        {"GRAVAR_SPED_FISCAL_BLOCO0_0190", "sped_fiscal_bloco0_0190", "Y-0580-00048",
         "sped_fiscal_bloco0_0190"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0460", nullptr, "Y-0580-00017", "sped_fiscal_bloco0_0460"},
        // Procedures that 0200 calls: 0200's own rows go with them.
        {"GRAVAR_SPED_FISCAL_BLOCO0_0205", "sped_fiscal_bloco0_0205", "Y-0580-00043",
         "sped_fiscal_bloco0_0200"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0210", nullptr, "Y-0580-00043", "sped_fiscal_bloco0_0200"},
        // The first and the last.
        {"GRAVAR_SPED_FISCAL_BLOCO0_0000", nullptr, "Y-0580-00043", "sped_fiscal_bloco0_0000"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0600", "sped_fiscal_bloco0_0600", "Y-0580-00048",
         "sped_fiscal_bloco0_0600"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.recorded);
        if (k.failingTable)
            testDb().exec(kSped,
                          QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON %1 FOR EACH ROW SIGNAL "
                                         "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                              .arg(QString::fromLatin1(k.failingTable)));
        EXPECT_TRUE(vel::test::runFailing(k.failingTable ? nullptr : k.recorded, [&] { stage(); }));
        testDb().dropTrigger(kSped, QStringLiteral("t_fail"));
        const std::vector<vel::test::RegisterRow> rows = vel::test::registerRows();
        ASSERT_EQ(rows.size(), 1u) << "only the first failure is recorded";
        EXPECT_EQ(rows[0].code, QString::fromLatin1(k.code));
        EXPECT_EQ(rows[0].name, QString::fromLatin1(k.recorded));
        bool before = true;
        for (const char* t : kBlock0Tables) {
            if (QByteArray(t) == k.firstEmpty) before = false;
            SCOPED_TRACE(t);
            if (!before) {
                EXPECT_EQ(rowsOf(t), 0);
            } else if (QByteArray(t) != "sped_fiscal_bloco0_0300") {
                EXPECT_GT(rowsOf(t), 0);
            }
        }
    }
}

// The procedures that may run ahead start together on sessions of their own, each in a transaction
// committed at its turn; one that may not runs on the run's own connection, in its turn, and the
// ones after it start only once it has run.
TEST(Block0SideBySide, ProceduresRunAheadOnTheirOwnSessionsBehindTheOnesThatMayNot) {
    loadWholeBlock0Fixture();
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    const qint64 own =
        sped.query(QStringLiteral("SELECT CONNECTION_ID() AS I")).integer(0, QStringLiteral("I"));
    std::map<QString, std::pair<qint64, bool>> seen;  // routine: session, inside a transaction
    std::map<QString, qint64> period;                 // routine: the input's period it saw
    // routine: whether it was handed the business connection itself, and whether a call of what it
    // was handed was refused
    std::map<QString, std::pair<bool, bool>> business;
    std::mutex m;
    auto note = [&](const char* routine) {
        return [&, routine](RunContext& c) {
            const qint64 id =
                c.sped.query(QStringLiteral("SELECT CONNECTION_ID() AS I")).integer(0, QStringLiteral("I"));
            EXPECT_EQ(c.veldrano.settings().database, vel.settings().database) << routine;
            bool refused = false;
            if (&c.veldrano != &vel) {
                try {
                    c.veldrano.query(QStringLiteral("SELECT 1 AS I"));
                } catch (const db::WrongThread&) {
                    refused = true;
                }
            }
            std::lock_guard<std::mutex> lock(m);
            seen[QString::fromLatin1(routine)] = {id, c.sped.inTransaction()};
            period[QString::fromLatin1(routine)] = c.input.nAEF;
            business[QString::fromLatin1(routine)] = {&c.veldrano == &vel, refused};
        };
    };
    auto ahead = [&](const char* routine) {
        return StepProcedure{routine, {}, note(routine), nullptr, true};
    };
    const RunStep step{std::nullopt,
                       {},
                       0,
                       WaitOrder::None,
                       {ahead("A1"),
                        ahead("A2"),
                        ahead("A3"),
                        {"B",
                         {},
                         [&](RunContext& c) {
                             note("B")(c);
                             c.input.nAEF = 99;  // as MOSTRAR_DADOS reloads the input
                         }},
                        ahead("C1"),
                        ahead("C2")}};
    vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
    RunContext c(run, block0Input(), vel, sped);
    WaitWindowState wait;
    runSteps({step}, c, wait, {});

    ASSERT_EQ(seen.size(), 6u);
    std::set<qint64> aheadSessions;
    for (const char* r : {"A1", "A2", "A3"}) {
        SCOPED_TRACE(r);
        EXPECT_NE(seen[QString::fromLatin1(r)].first, own);
        EXPECT_TRUE(seen[QString::fromLatin1(r)].second);
        EXPECT_EQ(period[QString::fromLatin1(r)], kPeriod);
        EXPECT_EQ(business[QString::fromLatin1(r)], std::make_pair(false, true))
            << "the business database's settings, never its connection";
        aheadSessions.insert(seen[QString::fromLatin1(r)].first);
    }
    EXPECT_EQ(aheadSessions.size(), 3u) << "each on a session of its own";
    EXPECT_EQ(seen["B"].first, own);
    EXPECT_FALSE(seen["B"].second);
    EXPECT_EQ(business["B"], std::make_pair(true, false)) << "in its turn, the run's own connections";
    for (const char* r : {"C1", "C2"}) {
        SCOPED_TRACE(r);
        EXPECT_NE(seen[QString::fromLatin1(r)].first, own);
        EXPECT_EQ(period[QString::fromLatin1(r)], 99) << "started after B had run";
    }
    EXPECT_FALSE(sped.inTransaction());
}

// A procedure that starts after an earlier one runs beside the procedures between, in a transaction
// of its own that its turn commits; when one of those fails, its handler runs only once the procedure
// running beside it has ended, and what that procedure staged is undone with the run. One of a later
// step runs beside the rest of the earlier step, and its side-by-side work with it, committed at its
// turn too. What it notes joins the run's notes at its turn, and not when the run ends before it.
TEST(Block0SideBySide, AProcedureStartedAfterAnEarlierOneRunsBesideTheOnesBetween) {
    loadWholeBlock0Fixture();
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    const QString table = QStringLiteral("sped_fiscal_bloco0_0600");
    const auto staged = [&] {
        return sped.query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)
            .integer(0, QStringLiteral("N"));
    };
    for (const bool acrossSteps : {false, true})
        for (const bool betweenFails : {false, true}) {
            SCOPED_TRACE(acrossSteps ? "in a later step, with side-by-side work" : "in the same step");
            SCOPED_TRACE(betweenFails ? "the procedure between fails" : "every procedure succeeds");
            sped.execute(QStringLiteral("DELETE FROM ") + table);
            const QString insert =
                QStringLiteral("INSERT INTO %1 (REG, COD_CCUS) VALUES ('0600', ?)").arg(table);
            std::promise<void> stagedAhead;
            std::shared_future<void> stagedAheadSeen = stagedAhead.get_future().share();
            std::atomic<bool> aheadEnded{false};
            bool besideSeen = false, uncommittedHidden = false, endedBeforeHandler = false;
            const Turn firstTurn{"FIRST"};
            StepProcedure first{"FIRST", {}, [](RunContext&) {}};
            first.ends = &firstTurn;
            StepProcedure later{"LATER", {}, [&](RunContext& c) {
                                    c.sped.execute(insert, {QStringLiteral("X")});
                                    c.notes << QStringLiteral("LATER'S NOTE");
                                    if (acrossSteps) {
                                        // Two parts beside, as a step's ranges go.
                                        // Their commits wait for its turn, as its input says.
                                        auto beside =
                                            c.run.sessions().borrow(c.sped, 2, false, c.input.commitsAtTurn);
                                        ASSERT_EQ(beside.size(), 2u);
                                        db::inSideTransactions(
                                            c.run.executor(), beside, 2,
                                            [&](db::Connection& s, int p) {
                                                s.execute(insert, {QStringLiteral("R%1").arg(p)});
                                            },
                                            c.input.commitsAtTurn);
                                    }
                                    stagedAhead.set_value();
                                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                    aheadEnded = true;
                                }};
            later.runsAhead = true;
            later.startsAfter = &firstTurn;
            later.rangesAhead = acrossSteps;
            const StepProcedure between{"BETWEEN", TrapSite{"BETWEEN", "T-0001"}, [&](RunContext&) {
                                            // Before its turn, LATER has staged its rows, which no other
                                            // session sees yet.
                                            besideSeen = stagedAheadSeen.wait_for(std::chrono::seconds(20)) ==
                                                         std::future_status::ready;
                                            uncommittedHidden = staged() == 0;
                                            if (betweenFails) throw std::runtime_error("BETWEEN failed");
                                        }};
            const std::vector<RunStep> steps =
                acrossSteps
                    ? std::vector<RunStep>{{std::nullopt, {}, 0, WaitOrder::None, {first, between}},
                                           {std::nullopt, {}, 0, WaitOrder::None, {later}}}
                    : std::vector<RunStep>{{std::nullopt, {}, 0, WaitOrder::None, {first, between, later}}};
            RunHooks hooks;
            hooks.guard = [&](const TrapSite&, const std::function<void()>& body) {
                try {
                    body();
                } catch (...) {
                    endedBeforeHandler = aheadEnded;
                    throw;
                }
            };
            vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
            RunContext c(run, block0Input(), vel, sped);
            c.notes << QStringLiteral("EARLIER NOTE");
            WaitWindowState wait;
            if (betweenFails) {
                EXPECT_THROW(runSteps(steps, c, wait, hooks), std::runtime_error);
                EXPECT_TRUE(endedBeforeHandler);
                EXPECT_EQ(staged(), 0) << "undone with the run";
                EXPECT_EQ(c.notes, QStringList{QStringLiteral("EARLIER NOTE")}) << "its turn never came";
            } else {
                runSteps(steps, c, wait, hooks);
                EXPECT_EQ(staged(), acrossSteps ? 3 : 1) << "committed at its turn";
                EXPECT_EQ(c.notes,
                          (QStringList{QStringLiteral("EARLIER NOTE"), QStringLiteral("LATER'S NOTE")}))
                    << "its note joins the run's at its turn";
            }
            EXPECT_TRUE(besideSeen);
            EXPECT_TRUE(uncommittedHidden);
            EXPECT_FALSE(sped.inTransaction());
        }
}

// A procedure that may run ahead but has none beside it to run with runs once, in its turn, even
// when a procedure that started after a later one is taken up after it and frees its session.
TEST(Block0SideBySide, AProcedureWithoutCompanyRunsOnceWhateverIsTakenUpAfterIt) {
    loadWholeBlock0Fixture();
    db::Connection& vel = connection(kVel);
    db::Connection& sped = connection(kSped);
    std::atomic<int> alone{0};
    StepProcedure lone{"ALONE", {}, [&](RunContext&) { ++alone; }};
    lone.runsAhead = true;
    const Turn middleTurn{"MIDDLE"};
    StepProcedure middle{"MIDDLE", {}, [](RunContext&) {}};
    middle.ends = &middleTurn;
    StepProcedure later{"LATER", {}, [](RunContext&) {}};
    later.runsAhead = true;
    later.startsAfter = &middleTurn;
    const RunStep step{std::nullopt, {}, 0, WaitOrder::None, {lone, middle, later}};
    vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
    RunContext c(run, block0Input(), vel, sped);
    WaitWindowState wait;
    runSteps({step}, c, wait, {});
    EXPECT_EQ(alone.load(), 1);
    EXPECT_FALSE(sped.inTransaction());
}

}  // namespace
