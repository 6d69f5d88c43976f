// The sessions the generator's runs hold at once, counted as the program opens and closes them,
// against the budget their parts take their counts from: on a period whose ranges fill every session
// (the benchmark's period, small, in ranges of two documents), both generators' "&Salvar" and "Gerar
// TXT" reach the budget's side sessions at their peak and never pass them, and no part gets fewer
// sessions than it asked for (a budget too small would cut a part silently).
#include "sped/generator/data/session_budget.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "common/db/database.h"
#include "common/db/open_sessions.h"
#include "efd_bench_input.h"
#include "efd_period_data.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

constexpr qint64 kPeriod = 12;
const QString kStockTable = QStringLiteral("estq_sessions");

class SessionBudgetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        vel::test::testDb();
        db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
        // Forty documents in ranges of two: more ranges than sessions for the documents and the items.
        bench::writeEfdPeriod(vel, {kPeriod, 40, 2});
        vel.execute(QStringLiteral("CREATE TABLE %1 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), "
                                   "COD_ITEM VARCHAR(60), QTD DECIMAL(19,4), IND_EST VARCHAR(1), "
                                   "COD_PART VARCHAR(60), SIT_REG CHAR(1))")
                        .arg(kStockTable));
    }
    void SetUp() override { sped::detail::setItemRangesForTest(2, kGenerationSessions); }
    void TearDown() override { sped::detail::setItemRangesForTest(0, -1); }
};

// Waits, within its time, until the program holds `sessions` sessions: the run then holds at once
// all it would hold at its peak.
void waitForSessions(int sessions) {
    for (int i = 0; i < 2000 && db::sessionsOpen() < sessions; ++i) QThread::msleep(10);
}

// "&Salvar" holds its most while block 0's records run ahead beside block C's documents and items,
// each with its ranges: its last procedure ahead waits there for them, holding block 0's sessions.
// "Gerar TXT" holds its most while block C is read ahead beside the blocks written ahead, from the
// file's start: held there after block 0 is written.
TEST_F(SessionBudgetTest, EachRunHoldsAtItsPeakTheSideSessionsOfItsBudget) {
    db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
    db::Connection& sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const GeneratorProfile* base : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(base->screenName);
        int baseline = db::sessionsOpen();
        // The budget is the capacity of each run's pool, as the screen makes the run.
        int capacity = 0;
        GeneratorProfile p = *base;
        StepProcedure hold{"HOLD", std::nullopt, [&](RunContext&) { waitForSessions(baseline + capacity); }};
        hold.runsAhead = true;
        p.stagingRun.front().procedures.push_back(hold);
        p.textRun.front().procedures.push_back(
            {"HOLD", std::nullopt, [&](RunContext&) { waitForSessions(baseline + capacity); }});
        GenerationInput in = bench::efdBenchInput(kPeriod);
        in.block0 = p.staging;
        in.stockTable = QLatin1Char('`') + kStockTable + QLatin1Char('`');
        WaitWindowState wait;
        {
            vel::Run run = generationRun(GenerationRunKind::Staging, vel, sped);
            RunContext c(run, in, vel, sped);
            capacity = run.sessions().capacity();
            EXPECT_GE(capacity, kGenerationSessions) << "a range a session";
            db::resetSessionPeak();
            runSteps(p.stagingRun, c, wait, {});
            ASSERT_FALSE(c.refusal) << c.refusal->message.toStdString();
            EXPECT_EQ(db::sessionsAtPeak() - baseline, capacity);
            EXPECT_EQ(run.sessions().peak(), capacity);
            EXPECT_EQ(run.sessions().unlent(), 0) << "every part got the sessions it asked for";
            EXPECT_EQ(run.sessions().held(), 0) << "every session lent came back";
            in = c.input;
        }

        baseline = db::sessionsOpen();
        db::resetSessionPeak();
        {
            vel::Run run = generationRun(GenerationRunKind::Text, vel, sped);
            capacity = run.sessions().capacity();
            RunContext c(run, in, vel, sped);
            EfdFileWriter out(run, sped, c.input, folder.filePath(QStringLiteral("SPED.TXT")));
            c.file = &out;
            runSteps(p.textRun, c, wait, {});
            out.commit();
            c.file = nullptr;
            EXPECT_EQ(db::sessionsAtPeak() - baseline, capacity);
            EXPECT_EQ(run.sessions().peak(), capacity);
            EXPECT_EQ(run.sessions().unlent(), 0) << "every part got the sessions it asked for";
        }
    }
}

}  // namespace
