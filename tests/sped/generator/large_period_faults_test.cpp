// "&Salvar" of the generator's screen on a period of 50,000 documents, whose block C documents go in
// more ranges than the run has side sessions, so that the ranges take turns on the sessions: with
// the system refusing threads from many points of the run on, and with one of the run's side
// sessions killed on the server at many moments, the run always ends, the staging prepared or the
// program ended through its error path, and leaves no thread and no side session behind; the next
// "&Salvar" then stages, its lock free.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/db/database.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "efd_period_data.h"
#include "generator_fixture.h"
#include "shell/stand_in_screen.h"
#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/generator_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/test_db.h"
#include "support/test_interaction.h"
#include "support/thread_limit.h"

using namespace vel;
using namespace vel::sped;
using vel::test::interaction;
using vel::test::testDb;

namespace {

constexpr int kDocuments = 50000;
const QString kSped = QStringLiteral("VELDRANO_SPED");
// A faulted run that has not ended by then waits for work that never started.
constexpr int kRunBound = 120;

// The sessions on this program's databases that the server lists, but the asking one's, each with
// the statement it runs (empty while it rests).
std::map<qint64, QString> sessionsOnOurDatabases(db::Connection& asking) {
    QStringList names;
    db::Params params;
    for (const QString& logical : vel::test::logicalDatabases()) {
        names << QStringLiteral("?");
        params.push_back(testDb().databaseName(logical));
    }
    const db::RecordSet rs = asking.query(
        QStringLiteral("SELECT ID, IF(COMMAND = 'Query', LEFT(INFO, 60), '') AS RUNS FROM "
                       "information_schema.PROCESSLIST WHERE DB IN (%1) AND ID <> CONNECTION_ID()")
            .arg(names.join(QLatin1Char(','))),
        params);
    std::map<qint64, QString> sessions;
    for (int r = 0; r < rs.size(); ++r)
        sessions[rs.integer(r, QStringLiteral("ID"))] = rs.text(r, QStringLiteral("RUNS")).simplified();
    return sessions;
}

// The sessions the screen's runs go through on this thread (the business, staging and settings
// databases), opened if they were not.
std::set<qint64> screenSessions() {
    std::set<qint64> ids;
    for (const char* logical : {"VELDRANO", "VELDRANO_SPED", "CONFVEL"})
        ids.insert(db::CONECTAR_BANCODADOS(QString::fromLatin1(logical))
                       .connection()
                       .query(QStringLiteral("SELECT CONNECTION_ID() AS id"))
                       .integer(0, QStringLiteral("id")));
    return ids;
}

// Watches, on a session and a thread of its own, the run's side sessions: the sessions on this
// program's databases other than those there before the run and the one that holds the generation
// lock. From `killAfter` on, it kills with KILL CONNECTION, as another station's administrator
// would, the first it sees at work on a statement or, where none is within half a second, one at
// rest (whose next statement then finds it gone).
class SideSessionWatch {
  public:
    SideSessionWatch(std::set<qint64> before, std::optional<std::chrono::milliseconds> killAfter)
        : before_(std::move(before)), killAfter_(killAfter) {
        const db::ConnectionSettings settings = db::CONECTAR_BANCODADOS(kSped).connection().settings();
        thread_ = std::thread([this, settings] {
            try {
                watch(settings);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(m_);
                failure_ = e.what();
            }
        });
    }
    ~SideSessionWatch() {
        done_ = true;
        thread_.join();
        if (!failure_.empty()) ADD_FAILURE() << "the watch of the side sessions failed: " << failure_;
    }
    SideSessionWatch(const SideSessionWatch&) = delete;
    SideSessionWatch& operator=(const SideSessionWatch&) = delete;

    // Milliseconds from the watch's start.
    std::optional<qint64> firstSeen() const { return get(firstSeen_); }
    std::optional<qint64> lastSeen() const { return get(lastSeen_); }
    std::optional<qint64> killedAt() const { return get(killedAt_); }
    // The statement the session killed was running.
    QString killed() const {
        const std::lock_guard<std::mutex> lock(m_);
        return killed_;
    }

  private:
    void watch(const db::ConnectionSettings& settings) {
        QElapsedTimer clock;
        clock.start();
        db::Connection own(settings);
        while (!done_) {
            const qint64 holder =
                own.query(QStringLiteral("SELECT COALESCE(IS_USED_LOCK(DATABASE()), 0) AS id"))
                    .integer(0, "id");
            // Until the run holds its lock, a new session is the lock's own.
            std::map<qint64, QString> sides;
            if (holder != 0)
                for (const auto& [id, runs] : sessionsOnOurDatabases(own))
                    if (!before_.contains(id) && id != holder) sides[id] = runs;
            if (!sides.empty()) {
                const std::lock_guard<std::mutex> lock(m_);
                if (!firstSeen_) firstSeen_ = clock.elapsed();
                lastSeen_ = clock.elapsed();
            }
            // One at work on a statement; where none is a moment after the time, one at rest.
            auto side =
                std::find_if(sides.begin(), sides.end(), [](const auto& s) { return !s.second.isEmpty(); });
            if (side == sides.end() && !sides.empty() && killAfter_ &&
                clock.elapsed() >= killAfter_->count() + 500)
                side = sides.begin();
            if (side != sides.end() && killAfter_ && clock.elapsed() >= killAfter_->count()) {
                try {
                    own.execute(QStringLiteral("KILL CONNECTION %1").arg(side->first));
                } catch (const db::DbError&) {
                    continue;  // it ended by itself meanwhile
                }
                const std::lock_guard<std::mutex> lock(m_);
                killedAt_ = clock.elapsed();
                killed_ = side->second.isEmpty() ? QStringLiteral("at rest") : side->second;
                return;
            }
            // Past its time it looks without rest, to meet a statement at work.
            if (!killAfter_ || clock.elapsed() < killAfter_->count())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::optional<qint64> get(const std::optional<qint64>& v) const {
        const std::lock_guard<std::mutex> lock(m_);
        return v;
    }

    const std::set<qint64> before_;
    const std::optional<std::chrono::milliseconds> killAfter_;
    std::atomic<bool> done_{false};
    mutable std::mutex m_;
    std::optional<qint64> firstSeen_, lastSeen_, killedAt_;
    QString killed_;
    std::string failure_;
    std::thread thread_;
};

class LargePeriodFaultsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        vel::test::resetGeneratorFixture();
        registerStandInScreens(screens());
        registerGeneratorScreens(screens());
        // The period 2611 of the fixture's company, two items a document (the fewest whose analytic
        // rows, one of the odd items and one of the even, add up to the document): the documents'
        // ranges are what the faults reach, more items only make each run longer.
        bench::writeEfdPeriod(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                              {.nAEF = 2, .documents = kDocuments, .itemsPerDocument = 2, .month = 11});
    }
    void SetUp() override {
        vel::test::setGeneratorLogin(QStringLiteral("7"), QStringLiteral("MARIA FISCAL"),
                                     QStringLiteral("ESTACAO-A"));
        ASSERT_TRUE(folder.isValid());
        probe_ = std::make_unique<db::Connection>(db::CONECTAR_BANCODADOS(kSped).connection().settings());
    }
    void TearDown() override { probe_.reset(); }

    // A new screen on the generate step with every entry given: period 2611, the original file.
    std::unique_ptr<GeneratorScreen> screen() {
        auto s = std::make_unique<GeneratorScreen>(gerenteSpedFiscalProfile());
        s->show();
        vel::test::choose(*s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
        vel::test::choose(*s, "CMBAAMM", QStringLiteral("2611"));
        vel::test::choose(*s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
        interaction().folder = folder.path();
        vel::test::click(*s, "DIRARQUIVOSPED");
        interaction().messages.clear();
        state().ERRO_CODIGO.clear();
        return s;
    }
    static bool staged(GeneratorScreen& s) {
        return s.findChild<QPushButton*>(QStringLiteral("BTGERARTXT"))->isVisible();
    }

    // "&Salvar" on a new screen without faults: the staging is prepared and nothing is shown. Answers
    // its time in milliseconds; threadsFrom_ is the count of threads asked for as it began. With
    // watchSides_, sidesSeen_ is when, from the press, its side sessions were first and last seen.
    qint64 cleanSalvar() {
        std::unique_ptr<GeneratorScreen> s = screen();
        const vel::test::Watchdog watch(kRunBound);
        std::optional<SideSessionWatch> sides;
        if (watchSides_) sides.emplace(sessionsBefore(), std::nullopt);
        QElapsedTimer clock;
        clock.start();
        threadsFrom_ = vel::test::ThreadLimit::asked();
        vel::test::click(*s, "BtSalvar");
        const qint64 took = clock.elapsed();
        if (sides) {
            const std::optional<qint64> first = sides->firstSeen(), last = sides->lastSeen();
            sides.reset();
            EXPECT_TRUE(first && last) << "the run opened no side session";
            sidesSeen_ = first && last ? std::optional(std::pair(*first, *last)) : std::nullopt;
        }
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        EXPECT_TRUE(staged(*s)) << "the staging was not prepared";
        return took;
    }
    // The rows of every staging table.
    std::map<QString, qint64> stagedRows() {
        std::map<QString, qint64> rows;
        const db::RecordSet tables = probe_->query(QStringLiteral(
            "SELECT TABLE_NAME AS T FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
        for (int r = 0; r < tables.size(); ++r) {
            const QString table = tables.text(r, QStringLiteral("T"));
            rows[table] =
                probe_->query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + db::quoteIdentifier(table))
                    .integer(0, QStringLiteral("N"));
        }
        return rows;
    }
    // The sessions there before a run: the screen's own and the test's.
    std::set<qint64> sessionsBefore() {
        std::set<qint64> own = screenSessions();
        for (const auto& [id, runs] : sessionsOnOurDatabases(*probe_)) own.insert(id);
        return own;
    }

    // "&Salvar" on a new screen, made through `underFault(before, salvar)` with the sessions there
    // before the run: it ends, staged or through its error path, with no thread and no side session
    // of it left, and the next "&Salvar" stages, nothing left locked. Answers whether it ended
    // through the error path.
    bool faultedSalvar(const std::function<void(const std::set<qint64>& before,
                                                const std::function<void()>& salvar)>& underFault) {
        std::unique_ptr<GeneratorScreen> s = screen();
        std::set<qint64> own = sessionsBefore();
        const int threadsBefore = vel::test::threadsRunning();
        bool ended = false;
        {
            const vel::test::Watchdog watch(kRunBound);
            underFault(own, [&] {
                try {
                    vel::test::click(*s, "BtSalvar");
                } catch (const ProgramEnded&) {
                    ended = true;
                }
            });
        }
        if (ended) {
            EXPECT_FALSE(state().ERRO_CODIGO.isEmpty());
            vel::test::expectErrorMessages(interaction().messages);
            EXPECT_FALSE(staged(*s));
        } else {
            EXPECT_TRUE(state().ERRO_CODIGO.isEmpty()) << state().ERRO_CODIGO.toStdString();
            EXPECT_TRUE(interaction().messages.empty())
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_TRUE(staged(*s)) << "the run ended neither staged nor through its error path";
            EXPECT_EQ(stagedRows(), unfaulted_) << "the run staged other rows than an unfaulted one";
        }
        EXPECT_LE(vel::test::threadsRunning(), threadsBefore) << "a thread of the run is left";
        // A killed session is gone once the server has undone its work.
        for (const qint64 id : screenSessions()) own.insert(id);
        std::set<qint64> left;
        for (int i = 0; i < 3000; ++i) {
            left.clear();
            for (const auto& [id, runs] : sessionsOnOurDatabases(*probe_))
                if (!own.contains(id)) left.insert(id);
            if (left.empty()) break;
            QThread::msleep(10);
        }
        EXPECT_TRUE(left.empty()) << left.size() << " side sessions of the run are left on the server";
        s.reset();
        cleanSalvar();
        return ended;
    }

    std::unique_ptr<db::Connection> probe_;  // the test's session that lists the server's sessions
    std::atomic<int> threadsFrom_ = 0;
    bool watchSides_ = false;
    std::optional<std::pair<qint64, qint64>> sidesSeen_;
    std::map<QString, qint64> unfaulted_;  // what an unfaulted run staged
    QTemporaryDir folder;
};

// The positions of a run's threads to refuse from: `spread` evenly over the `asked` the run asks
// for, and the `around` threads asked for last by the time `mark` was.
std::vector<int> refusalPositions(int asked, int spread, int mark, int around) {
    std::set<int> at;
    for (int i = 0; i < spread; ++i) at.insert(1 + i * (asked - 1) / (spread - 1));
    for (int n = mark - around + 1; n <= mark; ++n)
        if (n >= 1 && n <= asked) at.insert(n);
    return {at.begin(), at.end()};
}

// The system refusing threads from a spread of the run's threads on, and from each thread of the
// documents' ranges: the run ends every time, and the next "&Salvar" stages.
TEST_F(LargePeriodFaultsTest, SalvarRefusedThreadsFromAnyPointEnds) {
    // Without faults, the run's threads counted, and those by the end of the documents' ranges.
    std::atomic<int> documentsDone = -1;
    sped::detail::setDocumentReadHooksForTest(
        [&] { documentsDone = vel::test::ThreadLimit::asked() - threadsFrom_; }, nullptr);
    const qint64 took = cleanSalvar();
    sped::detail::setDocumentReadHooksForTest(nullptr, nullptr);
    unfaulted_ = stagedRows();
    const int asked = vel::test::ThreadLimit::asked() - threadsFrom_;
    // The documents went in more ranges than sessions: the ranges took turns on the sessions.
    const qint64 documents =
        vel::test::countRows(kSped, QStringLiteral("SELECT COUNT(*) AS N FROM sped_fiscal_blococ_c100"));
    EXPECT_EQ(documents, kDocuments);
    ASSERT_GT((documents + blockc::rangeDocuments - 1) / blockc::rangeDocuments, blockc::rangeSessions);
    ASSERT_GT(documentsDone.load(), blockc::rangeSessions)
        << "the documents' ranges ran on threads of the run";
    std::printf("unfaulted run: %lld ms, %d threads, %d by the end of the documents\n",
                static_cast<long long>(took), asked, documentsDone.load());

    const std::vector<int> positions = refusalPositions(asked, 12, documentsDone, blockc::rangeSessions + 1);
    int ends = 0;
    for (const int n : positions) {
        SCOPED_TRACE(n);
        int refused = 0;
        const bool ended = faultedSalvar([&](const std::set<qint64>&, const std::function<void()>& salvar) {
            const vel::test::ThreadLimit limit(n);
            salvar();
            refused = limit.refused();
        });
        // A run refused a thread never stages as if it had the work of that thread.
        EXPECT_EQ(ended, refused > 0) << refused << " threads refused";
        ends += ended;
        std::printf("refused from thread %d on: %s\n", n, ended ? "ended through its error path" : "staged");
    }
    // A run asks for about as many threads each time: the last positions may pass it by.
    EXPECT_GE(ends, static_cast<int>(positions.size()) - 2);
}

// One of the run's side sessions killed at moments spread over the time they are open: the run ends
// every time, and the next "&Salvar" stages. Each moment is taken from the unfaulted run just before
// (the one after the last faulted run), since a run warmed by those before it opens and lets go of
// its sessions sooner than the first.
TEST_F(LargePeriodFaultsTest, SalvarWithASideSessionKilledEnds) {
    watchSides_ = true;
    const qint64 took = cleanSalvar();
    unfaulted_ = stagedRows();
    ASSERT_TRUE(sidesSeen_);
    std::printf("unfaulted run: %lld ms, side sessions seen from %lld to %lld ms\n",
                static_cast<long long>(took), static_cast<long long>(sidesSeen_->first),
                static_cast<long long>(sidesSeen_->second));
    constexpr int kMoments = 8;
    int kills = 0;
    for (int i = 0; i < kMoments; ++i) {
        ASSERT_TRUE(sidesSeen_);
        const auto [first, last] = *sidesSeen_;
        const auto moment = std::chrono::milliseconds(first + (last - first) * i / kMoments);
        SCOPED_TRACE(moment.count());
        std::optional<qint64> killedAt;
        QString killed;
        const bool ended =
            faultedSalvar([&](const std::set<qint64>& before, const std::function<void()>& salvar) {
                const SideSessionWatch watch(before, moment);
                salvar();
                killedAt = watch.killedAt();
                killed = watch.killed();
            });
        if (killedAt) ++kills;
        std::printf("killed at %lld ms (asked from %lld ms, of %lld to %lld), %s: %s\n",
                    static_cast<long long>(killedAt.value_or(-1)), static_cast<long long>(moment.count()),
                    static_cast<long long>(first), static_cast<long long>(last), qPrintable(killed),
                    ended ? "ended through its error path" : "staged");
    }
    // A run may end sooner than the unfaulted one before it did.
    EXPECT_GE(kills, kMoments - 2) << "the run's side sessions were gone before most moments";
}

}  // namespace
