#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"
#include "common/trap_site.h"
#include "sped/generator/data/generation_input.h"
#include "sped/generator/data/session_budget.h"

// The two runs of the generator screens ("&Salvar" stages, "Gerar TXT" writes) are lists of steps:
// each step has its wait-window showing and its procedures, so that a later block adds procedures
// to its step, not a new code path.
namespace vel::sped {

class EfdFileWriter;
class SuspectSearch;

// What every procedure of a run receives.
struct RunContext {
    RunContext(Run& ownRun, GenerationInput in, db::Connection& veldranoConnection,
               db::Connection& spedConnection)
        : run(ownRun), input(std::move(in)), veldrano(veldranoConnection), sped(spedConnection) {}

    // The run of the button press: the owner of every thread and side session of its work.
    Run& run;
    // The screen's entries and panels. The block 0 step of the staging run reloads the panels
    // (MOSTRAR_DADOS) and with them this input, before the header row and the staging read it.
    GenerationInput input;
    db::Connection& veldrano;  // business database "VELDRANO": sources and header rows
    db::Connection& sped;      // staging database "VELDRANO_SPED"
    // The text file of "Gerar TXT", open under its temporary name while the writers run; nullptr
    // in the staging run.
    EfdFileWriter* file = nullptr;
    // A staging procedure that finds the period cannot be written as its receiver accepts it
    // (a document the file cannot describe, totals that disagree with the documents) sets the
    // refusal to show; the run stops after that procedure and the staging is not marked prepared.
    std::optional<Refusal> refusal;
    // What the file's reader should know of a staging that goes on (a check no published rule makes
    // an error, a value the program could not take from its source): the screen lists them when the
    // file is written.
    QStringList notes;
    // The block K movement indicator that the K001 staging writes; the K step sets it.
    qint64 IND_MOV_BLOCOK = 0;
    // The content check's search for suspect documents, begun beside block C's last steps and taken
    // up by the check (beginSuspectSearch()).
    std::shared_ptr<SuspectSearch> suspects;
    // The screen's MOSTRAR_DADOS: reloads the company and accountant panels and the document-model
    // flags, then this context's input. Set by the screen that runs.
    std::function<void(RunContext&)> showPanels;
};

using Procedure = std::function<void(RunContext&)>;

// A turn of a run after which procedures may start ahead (StepProcedure::startsAfter): one object per
// turn, which the procedure whose turn it is names as the one it ends (StepProcedure::ends), so that
// the two meet by an object the compiler knows rather than by a routine's name.
struct Turn {
    const char* name;  // for the reader; turns are told apart by their objects
};

// One procedure of a step. One with a site of its own records its errors there; one without has no
// handler of its own and its errors reach its step's. An empty `run` is a procedure with no body
// yet; one whose `applies` answers false for the run's input is not called.
struct StepProcedure {
    const char* routine;
    std::optional<TrapSite> site;
    Procedure run;
    bool (*applies)(const GenerationInput&) = nullptr;
    // The procedure may run ahead of its turn, beside the procedures next to it that may too, on a
    // side session of the staging connection (see runSteps). It promises that it then needs no other
    // connection (it reads the business database through the staging connection, StagingSources;
    // its context's business connection is then lent for its settings alone and refuses every
    // call), writes only staging tables that no other procedure of its step reads or writes, runs a
    // transaction of its own only where the connection is not inside one already, changes nothing of
    // the context but its refusal and its notes (added to the run's at its turn), and reaches the
    // screen only through the input's `called`.
    bool runsAhead = false;
    // With `runsAhead`: the turn (of a procedure of its step or of an earlier one) after which it
    // starts ahead, beside the procedures that follow that one, instead of with the procedures next
    // to it that may run ahead too. It then also promises that what it reads is staged and committed
    // by the end of that turn, and that no procedure between that turn and its own reads or writes
    // the tables it writes. It may belong to a later step than that procedure.
    const Turn* startsAfter = nullptr;
    // With `startsAfter`: its side-by-side work (db::inSideTransactions) runs ahead with it on
    // sessions of its own, committed at its turn with its own transaction: the run hands the procedure
    // where that work waits (GenerationInput::commitsAtTurn, a db::DeferredCommits it owns).
    bool rangesAhead = false;
    // The turn its own ends, after which the procedures that name it start (none: no procedure starts
    // after it).
    const Turn* ends = nullptr;
};

// How a step's wait-window showing and its text go together. The wait window holds the text it
// was last given: a showing shows what it holds.
enum class WaitOrder {
    None,          // the step shows nothing
    ShowThenLoad,  // the window is shown with what it holds, then takes the step's text; the step
                   // runs, and its text is on screen at the next showing
    RunThenShow,   // the step runs, then the window takes the step's text and is shown with it
    LoadThenShow,  // the window takes the step's text and is shown with it, then the step runs
};

struct RunStep {
    // GERAR_BLOCO0, GERAR_BLOCOC ... and where its errors are recorded; none: a step with no
    // handler of its own (its procedures' errors reach the run's).
    std::optional<TrapSite> site;
    QString waitText;
    int waitPercent = 0;
    WaitOrder wait = WaitOrder::None;
    std::vector<StepProcedure> procedures;  // called in order; none: a step with no body
};

// What the wait window holds between showings (a window shown with the "show, then load" order
// keeps the text loaded after it; one that is shown after loading is unloaded by its own timer).
struct WaitWindowState {
    QString text;
    int percent = 0;
};

// What the run needs of the screen that drives it.
struct RunHooks {
    std::function<void(const QString& text, int percent)> showWait;
    // Runs `body` under the error handler of a procedure's site. Unset: the body runs as it is and
    // its exceptions reach the caller.
    std::function<void(const TrapSite& site, const std::function<void()>& body)> guard;
    // Called before every step; throws to end the run (a lost generation lock).
    std::function<void()> beforeStep;
};

// Runs the steps in order with their wait-window showings; stops after the procedure that sets the
// context's refusal.
//
// Where the business and staging databases are on one server and neither connection is inside a
// transaction, the procedures of a step that may run ahead (StepProcedure::runsAhead) start side by
// side once the procedures before them that may not have run, on up to six side sessions of the
// staging connection. Each stages in a transaction of its own that stays open, and the procedures it
// calls through the input (callProcedure) have their failures kept instead of handled. Then, in the
// run's order, each is taken up under its own handler as if it ran there: the procedures it called
// are called again with their kept outcomes, so that a failure is recorded at the called procedure's
// site; then its own failure is raised, or its transaction committed. A handler that ends the run
// leaves every later procedure's transaction undone, so the staging holds what the run would hold
// had it run them one after another. One that starts after an earlier procedure
// (StepProcedure::startsAfter), of its step or of an earlier one, runs beside the procedures between,
// and a failure of one of those waits for it before its handler runs; with its side-by-side work
// (StepProcedure::rangesAhead), that work's transactions wait for its turn too. Otherwise, or when
// the server refuses the side sessions, they run in their turn.
//
// The steps run for the context's run, the caller's button press's (generationRun()).
void runSteps(const std::vector<RunStep>& steps, RunContext& context, WaitWindowState& wait,
              const RunHooks& hooks);

// The run of a "&Salvar" or a "Gerar TXT", made by the screen on its thread over the business and
// staging connections: its pool's capacity is the side sessions of the run's budget
// (sessionBudget()); its sessions mark their work in the staging database (Run's markedWork), which
// a later "&Salvar" waits for (awaitEarlierRunUndone()).
Run generationRun(GenerationRunKind kind, db::Connection& veldrano, db::Connection& sped);
// The same over the staging connection alone, for its procedures called outside a button press (a
// test's, a benchmark's), each call a run of its own.
Run procedureRun(db::Connection& sped, GenerationRunKind kind = GenerationRunKind::Staging);

}  // namespace vel::sped
