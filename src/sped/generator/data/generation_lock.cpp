/*
 * Keeps the staging database to one run at a time with a server-side lock on a dedicated
 * connection, and records in fiscal_sped_geracao whose preparation the tables hold. take() gives
 * the lock; while a Watch lives, a thread of the run keeps asking the lock's session, latches a
 * loss in lost_ and halts the run. ensureHeld() and raiseUnlessLost() turn a loss into what their
 * caller sees. The connection serves one thread at a time: the watch's while it watches, its
 * owner's before and after. beginPreparation, finishPreparation and checkPreparation share a
 * generation number, so a newer preparation invalidates an older one.
 */
#include "sped/generator/data/generation_lock.h"

#include <chrono>
#include <thread>

#include "common/db/record_set.h"
#include "common/db/row_insert.h"
#include "common/db/work_marks.h"

namespace vel::sped {

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

}  // namespace

Refusal generationBusyRefusal() {
    return {
        QStringLiteral("OUTRA ESTAÇÃO ESTÁ GERANDO O SPED FISCAL NESTE MOMENTO. AGUARDE O TÉRMINO E TENTE "
                       "NOVAMENTE"),
        kTitle, Icon::Exclamation};
}

Refusal foreignPreparationRefusal() {
    return {QStringLiteral("OS DADOS DO SPED FORAM PREPARADOS POR OUTRA ESTAÇÃO OU OUTRO PERIODO. EXECUTE O "
                           "SALVAR NOVAMENTE ANTES DE GERAR O TXT"),
            kTitle, Icon::Exclamation};
}

Refusal generationLockLostRefusal() {
    return {
        QStringLiteral("A CONEXÃO QUE RESERVAVA A GERAÇÃO DO SPED FISCAL NO SERVIDOR FOI PERDIDA: A GERAÇÃO "
                       "FOI INTERROMPIDA NA MESMA HORA E NADA MAIS FOI GRAVADO POR ELA. O ARQUIVO ANTERIOR "
                       "FOI MANTIDO. TECLE SALVAR PARA PREPARAR O ARQUIVO DE NOVO"),
        kTitle, Icon::Exclamation};
}

Refusal earlierRunUndoingRefusal() {
    return {QStringLiteral(
                "A GERAÇÃO ANTERIOR DO SPED FISCAL, INTERROMPIDA, AINDA ESTÁ SENDO DESFEITA NO SERVIDOR "
                "DE BANCO DE DADOS. AGUARDE ALGUNS INSTANTES E TENTE NOVAMENTE. NADA FOI ALTERADO"),
            kTitle, Icon::Exclamation};
}

Check awaitEarlierRunUndone(db::Connection& sped, std::chrono::milliseconds bound,
                            const std::function<void()>& waiting) {
    // Under the generation lock no other run of the program works in the staging database: a mark of
    // its work still held is a session of a run killed or cut off, whose statements the server still
    // runs or undoes there, and which it frees only once that session is gone. The emptying would
    // wait for their rows, and the run's side sessions give up on their short lock wait.
    const QString staging = sped.settings().database;
    // The marks are read before the deadline is tested, so even a zero bound gets one look. With a
    // bound of 250 ms the looks fall at about 0, 100, 200 and 300 ms, and the last one refuses:
    // the wait may overrun the bound by one pause and the query's own time.
    const auto until = std::chrono::steady_clock::now() + bound;
    for (bool told = false;; told = true) {
        if (db::workMarksHeld(sped, staging) == 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= until) return earlierRunUndoingRefusal();
        if (!told && waiting) waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// name_ is read from connection_, not from the parameter, which is already moved from; this relies
// on connection_ being declared before name_.
GenerationLock::GenerationLock(std::unique_ptr<db::Connection> connection)
    : connection_(std::move(connection)), name_(connection_->settings().database) {}

Outcome<std::shared_ptr<GenerationLock>> GenerationLock::take(const db::ConnectionSettings& staging) {
    // A connection of its own, kept for the run: the lock lives and dies with its session.
    std::shared_ptr<GenerationLock> held(new GenerationLock(std::make_unique<db::Connection>(staging)));
    // lock_ is declared after connection_ and so destroyed before it, while the session is still
    // open. On the busy refusal below, dropping `held` closes the connection again.
    held->lock_ = std::make_unique<db::AdvisoryLock>(*held->connection_, held->name_);
    if (!held->lock_->acquired()) return generationBusyRefusal();
    return held;
}

void GenerationLock::ensureHeld() {
    if (!stillHeld()) raiseLoss();
}

// Asks the watch first, since the connection is then the watch's. When the watch has ended without
// an answer, the lock is asked directly, but only on the connection's own thread; any other thread
// gets the latched lost_. A later good answer cannot clear a loss, as lost_ is only ever set to
// true.
bool GenerationLock::stillHeld() {
    Watch* watch = watch_.load(std::memory_order_acquire);
    std::optional<bool> seen = watch ? watch->confirm() : std::nullopt;
    if (!seen && !lost() && connection_->belongsToThisThread()) seen = lock_->held();
    if (seen && !*seen) lost_.store(true, std::memory_order_release);
    return !lost();
}

void GenerationLock::raiseLoss() const {
    if (lostAlone()) throw GenerationLockLost();
    raiseOutOfReach();
}

void GenerationLock::raiseOutOfReach() const {
    throw db::ConnectionLost(
        ("the lock " + name_ +
         " is no longer held: the database server cannot be reached; the work under it stops")
            .toStdString());
}

// Asks again instead of reading lost(), because a statement can fail before any check has seen the
// loss.
void GenerationLock::raiseUnlessLost(const std::exception_ptr& failure) {
    if (stillHeld()) std::rethrow_exception(failure);
    if (!lostAlone()) raiseOutOfReach();
}

bool GenerationLock::lostAlone() const {
    // A server out of reach took the run's other sessions with the lock's, and its error path tells
    // it; a server that answers lost the lock's session alone.
    try {
        // Opening the session is the whole test; the probe closes on return. The answer holds for
        // this moment only.
        db::Connection probe(connection_->settings());
        return true;
    } catch (const db::SessionRefused&) {
        // A refusal is itself an answer, so the server counts as within reach.
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

GenerationLock::Watch::Watch(GenerationLock& lock, Run& run) : lock_(lock) {
    // Started in the constructor's body, when the mutex, conditions and counters that the thread
    // uses are already built.
    task_ = run.executor().start([this, &run] { watch(run); });
    lock_.watch_.store(this, std::memory_order_release);
}

GenerationLock::Watch::~Watch() {
    // Withdrawn first, so that later calls of stillHeld() no longer come to a watch that is
    // ending.
    lock_.watch_.store(nullptr, std::memory_order_release);
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        // Set under the mutex so that the thread cannot miss it between testing its condition and
        // going to sleep.
        ending_ = true;
    }
    wake_.notify_all();
    // The thread uses this object's members until it returns, so they must outlive it.
    task_.wait();
}

std::optional<bool> GenerationLock::Watch::confirm() {
    std::unique_lock<std::mutex> guard(mutex_);
    if (!watching_) return std::nullopt;
    // Each asking takes a number, and only a check begun after it counts. If asked_ was 4, this
    // one is 5: a check already under way answers 4, and the caller waits for the next, which
    // answers 5.
    const quint64 mine = ++asked_;
    wake_.notify_all();
    answered_.wait(guard, [&] { return answers_ >= mine || !watching_; });
    if (answers_ < mine) return std::nullopt;
    return held_;
}

void GenerationLock::Watch::watch(Run& run) {
    // The lock's session is idle while the run works on its own: asking it whether it still holds
    // the lock costs the server next to nothing, and tells a loss within a few hundredths of a second.
    constexpr auto kEvery = std::chrono::milliseconds(20);
    {
        // This hand-over ends with its block, before watching_ is cleared below. A caller told
        // that nobody watches can therefore already use the connection on its own thread.
        const db::ThreadHandOver mine(*lock_.connection_);
        for (;;) {
            quint64 asking = 0;
            {
                const std::lock_guard<std::mutex> guard(mutex_);
                // Read before the lock is asked: an asking that arrives during the query is left
                // for the next round.
                asking = asked_;
            }
            bool held = false;
            try {
                held = lock_.lock_->held();
            } catch (const db::DbError&) {
                // A session that cannot answer holds nothing any more.
            }
            if (!held) {
                // Latched before the halt, so that work stopped by the halt already finds lost()
                // true.
                lock_.lost_.store(true, std::memory_order_release);
                run.halt();
            }
            std::unique_lock<std::mutex> guard(mutex_);
            held_ = held;
            answers_ = asking;
            answered_.notify_all();
            if (!held) break;
            // A timeout makes the wait false and leads to the next check. An ending or a stopped
            // run leaves the loop only when no asking is open: with asked_ 5 and answers_ 4 one
            // more check is made, and then the loop ends.
            if (wake_.wait_for(guard, kEvery,
                               [&] { return ending_ || run.stopped() || asked_ > answers_; }) &&
                asked_ == answers_)
                break;
        }
    }
    // The connection is its owner's again, to ask itself.
    const std::lock_guard<std::mutex> guard(mutex_);
    // Wakes callers still waiting in confirm(), which then return none instead of waiting for a
    // check that will not come.
    watching_ = false;
    answered_.notify_all();
}

namespace {
std::function<void(const char*)>& preparationStepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}
}  // namespace

void setPreparationStepHookForTest(std::function<void(const char* step)> hook) {
    preparationStepHook() = std::move(hook);
}

void atPreparationStep(const char* step) {
    if (preparationStepHook()) preparationStepHook()(step);
}

Preparation beginPreparation(db::Connection& veldrano, const QString& stagingDatabase,
                             const QString& workstation, qint64 nAEF, qint64 userCode, const QDate& day,
                             const QString& time) {
    atPreparationStep("beginPreparation");
    const db::RowInsert generation = db::rowInsert(QStringLiteral("fiscal_sped_geracao"),
                                                   {{"BANCO_SPED", stagingDatabase},
                                                    {"nGERACAO", 1},
                                                    {"COMPUTADOR", workstation},
                                                    {"nAEF", nAEF},
                                                    {"CUS", userCode > 0 ? db::Param(userCode) : db::Param()},
                                                    {"DT_GERACAO", day},
                                                    {"HR_GERACAO", time},
                                                    {"COMPLETA", "N"}});
    // The first preparation of a staging database inserts number 1; a later one raises the stored
    // number, say 7 to 8, which relies on a unique key over BANCO_SPED. COMPLETA goes back to 'N',
    // so a staging cut off halfway does not pass checkPreparation.
    veldrano.execute(
        generation.sql +
            QStringLiteral(" ON DUPLICATE KEY UPDATE nGERACAO = nGERACAO + 1, COMPUTADOR = "
                           "VALUES(COMPUTADOR), nAEF = VALUES(nAEF), CUS = VALUES(CUS), DT_GERACAO = "
                           "VALUES(DT_GERACAO), HR_GERACAO = VALUES(HR_GERACAO), COMPLETA = 'N'"),
        generation.params);
    // The number is read back in a second statement; the generation lock keeps another station
    // from raising it in between.
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT nGERACAO FROM fiscal_sped_geracao WHERE BANCO_SPED = ?"), {stagingDatabase});
    return {rs.integer(0, QStringLiteral("nGERACAO")), workstation, nAEF};
}

void finishPreparation(db::Connection& veldrano, const QString& stagingDatabase, const Preparation& p) {
    atPreparationStep("finishPreparation");
    // Matching the number too means that a preparation overtaken by a newer one changes no row and
    // cannot mark the newer one finished.
    veldrano.execute(QStringLiteral("UPDATE fiscal_sped_geracao SET COMPLETA = 'S' WHERE BANCO_SPED = ? AND "
                                    "nGERACAO = ?"),
                     {stagingDatabase, p.generation});
}

Check checkPreparation(db::Connection& veldrano, const QString& stagingDatabase, const Preparation& mine,
                       qint64 nAEF) {
    atPreparationStep("checkPreparation");
    const db::RecordSet rs = veldrano.query(
        QStringLiteral(
            "SELECT nGERACAO, COMPUTADOR, nAEF, COMPLETA FROM fiscal_sped_geracao WHERE BANCO_SPED = ?"),
        {stagingDatabase});
    // The empty test comes first because the others read row 0. A default Preparation, with
    // generation 0, never passes. If this station prepared number 7 and another has since begun 8,
    // the numbers differ and the check refuses.
    const bool same = !rs.empty() && mine.generation > 0 &&
                      rs.integer(0, QStringLiteral("nGERACAO")) == mine.generation &&
                      rs.text(0, QStringLiteral("COMPUTADOR")) == mine.workstation &&
                      rs.integer(0, QStringLiteral("nAEF")) == mine.nAEF && mine.nAEF == nAEF &&
                      rs.text(0, QStringLiteral("COMPLETA")) == QLatin1String("S");
    if (same) return std::nullopt;
    return foreignPreparationRefusal();
}

}  // namespace vel::sped
