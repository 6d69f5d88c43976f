#include "sped/generator/data/generation_run.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "common/db/database.h"
#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

// The side sessions a step's procedures may take to run ahead together are kAheadSessions; those
// that start after an earlier procedure take one each beside them (session_budget.h).

bool runnable(const StepProcedure& p, const RunContext& c) {
    return p.run && !c.refusal && !(p.applies && !p.applies(c.input));
}

using Guarded = std::function<void(const std::function<void()>& body)>;

// The procedures of a run that run ahead of their turns (see runSteps), with what each left to be
// taken up at its turn. Each holds a side session until then; a session taken up is given to the
// next procedure of its step that may run ahead, up to the first one before which a procedure that
// may not still has to run. A step's sessions that no procedure holds are closed at its end.
class RunAhead {
  public:
    RunAhead(RunContext& context, const std::vector<RunStep>& steps) : context_(context), steps_(steps) {}
    // Waits for the procedures still running and undoes what was not taken up: a handler ended the
    // run, or a refusal stopped it, before their turns.
    ~RunAhead() {
        waitForAll();
        for (auto& [procedure, a] : ahead_) undo(a);
    }
    RunAhead(const RunAhead&) = delete;
    RunAhead& operator=(const RunAhead&) = delete;

    // Step `s`'s procedures take their turns now.
    void beginStep(std::size_t s) {
        step_ = s;
        next_ = 0;
    }
    // Undoes what the step's procedures started ahead and did not take up (a handler ended the step,
    // or a refusal stopped it, before their turns), and closes the sessions no procedure holds.
    void endStep() {
        for (auto it = ahead_.begin(); it != ahead_.end();) {
            Ahead& a = it->second;
            if (a.step != step_) {
                ++it;
                continue;
            }
            a.done.wait();
            undo(a);
            free_.push_back(a.session);
            it = ahead_.erase(it);
        }
        std::erase_if(sessions_, [this](const std::unique_ptr<db::Connection>& s) {
            return std::find(free_.begin(), free_.end(), s.get()) != free_.end();
        });
        free_.clear();
    }

    // Whether procedure `i` of the step, whose turn it is, has run ahead: started now, with the ones
    // after it that may, when it may and the run allows it.
    bool started(std::size_t i) {
        if (ahead_.count(&procedure(i))) return true;
        if (!inGroup(procedure(i)) || off_) return false;
        if (free_.empty() && !openFor(i)) return false;
        next_ = i;
        startMore();
        return ahead_.count(&procedure(i)) != 0;
    }

    // Takes up procedure `i` of the step at its turn, inside its handler (`guarded`).
    void takeUp(std::size_t i, const Guarded& guarded) {
        Ahead& a = ahead_.at(&procedure(i));
        a.done.get();
        // A failure ends the program in its handler, which closes the connections and ends the
        // process: nothing may still run beside it then.
        bool fails = a.failure != nullptr;
        for (const auto& call : a.called) fails = fails || call.second;
        if (fails) settle();
        guarded([&] {
            for (const auto& [routine, failure] : a.called)
                callProcedure(context_.input, routine, [&failure = failure] {
                    if (failure) std::rethrow_exception(failure);
                });
            if (a.failure) std::rethrow_exception(a.failure);
            try {
                if (a.deferred) a.deferred->commit();
                a.session->commit();
            } catch (...) {
                settle();
                throw;
            }
            context_.refusal = a.refusal;
            context_.notes += a.notes;
        });
        // A failure that its handler kept from ending the run: the procedure's work is undone, as
        // its own transaction would have been.
        undo(a);
        free_.push_back(a.session);
        ahead_.erase(&procedure(i));
        // A group's session goes to the next of its group; one that started after an earlier procedure
        // belongs to no group, and the procedures before its turn have had theirs.
        if (!context_.refusal && inGroup(procedure(i))) startMore();
    }

    // After procedure `i`'s turn in the step (whether it ran or did not apply): starts the
    // procedures of this step and the later ones that start ahead after it, each on a side session,
    // when the run allows it; otherwise they run in their turn.
    void turnEnded(std::size_t i) {
        if (off_ || context_.refusal) return;
        std::vector<std::pair<std::size_t, std::size_t>> due;
        for (std::size_t s = step_; s < steps_.size(); ++s)
            for (std::size_t j = s == step_ ? i + 1 : 0; j < steps_[s].procedures.size(); ++j) {
                const StepProcedure& p = steps_[s].procedures[j];
                if (p.runsAhead && p.startsAfter && p.startsAfter == procedure(i).ends &&
                    runnable(p, context_) && !ahead_.count(&p))
                    due.emplace_back(s, j);
            }
        if (due.empty()) return;
        const int missing = static_cast<int>(due.size()) - static_cast<int>(free_.size());
        if (missing > 0 && !open(missing)) return;
        for (const auto& [s, j] : due) start(s, j);
    }

    // A procedure failed, and its failure ends the run: the run settles (no part of the work still
    // running beside starts, and all of it is joined), as the handler may be about to end the program.
    void settle() { context_.run.settle(); }

  private:
    struct Ahead {
        std::size_t step = 0;
        db::Connection* session = nullptr;
        Task done;
        std::exception_ptr failure;
        // The procedures it called, in order, each with its failure (none: it ended well).
        std::vector<std::pair<const char*, std::exception_ptr>> called;
        std::optional<Refusal> refusal;
        // What it noted for the file's reader, given to the run at its turn.
        QStringList notes;
        // The side-by-side work of a procedure whose ranges run ahead with it, not yet committed.
        std::unique_ptr<db::DeferredCommits> deferred;
    };

    const StepProcedure& procedure(std::size_t i) const { return steps_[step_].procedures[i]; }

    static void undo(Ahead& a) {
        a.deferred.reset();
        if (a.session->inTransaction()) a.session->rollback();
    }

    void waitForAll() {
        for (auto& [procedure, a] : ahead_) a.done.wait();
    }

    // A procedure that runs ahead with the ones next to it that may too; one that starts after an
    // earlier procedure is started by turnEnded() alone and ends such a group.
    static bool inGroup(const StepProcedure& p) { return p.runsAhead && !p.startsAfter; }

    // Opens the side sessions when at least two procedures from `first` on may run ahead together.
    bool openFor(std::size_t first) {
        int together = 0;
        for (std::size_t j = first; j < steps_[step_].procedures.size(); ++j) {
            const StepProcedure& p = procedure(j);
            if (!runnable(p, context_)) continue;
            if (!inGroup(p)) break;
            ++together;
        }
        if (together < 2) return false;
        return open(std::min(together, kAheadSessions));
    }

    // Opens `count` more side sessions, all or none.
    bool open(int count) {
        if (!sourcesOnStagingServer(context_.veldrano, context_.sped) || context_.veldrano.inTransaction() ||
            context_.sped.inTransaction()) {
            off_ = true;
            return false;
        }
        std::vector<std::unique_ptr<db::Connection>> more =
            context_.run.sessions().borrow(context_.sped, count, true);
        if (more.empty()) {
            off_ = true;
            return false;
        }
        if (!readCommittedKnown_) {
            try {
                readCommitted_ = db::sideReadsCommitted(*more[0]);
                readCommittedKnown_ = true;
            } catch (const db::DbError&) {
                off_ = true;
                return false;
            }
        }
        for (auto& s : more) {
            free_.push_back(s.get());
            sessions_.push_back(std::move(s));
        }
        return true;
    }

    // Starts the procedures of the step from `next_` on that may run ahead, while a session is
    // free, up to one that may not.
    void startMore() {
        for (; next_ < steps_[step_].procedures.size() && !free_.empty(); ++next_) {
            const StepProcedure& p = procedure(next_);
            if (!runnable(p, context_)) continue;
            if (!inGroup(p)) return;
            start(step_, next_);
        }
    }

    // Starts procedure `j` of step `s` on a free side session.
    void start(std::size_t s, std::size_t j) {
        const StepProcedure& p = steps_[s].procedures[j];
        Ahead& a = ahead_[&p];
        a.step = s;
        a.session = free_.back();
        free_.pop_back();
        GenerationInput input = context_.input;
        input.called = [&a](const char* routine, const std::function<void()>& body) {
            try {
                body();
                a.called.emplace_back(routine, nullptr);
            } catch (...) {
                a.called.emplace_back(routine, std::current_exception());
            }
        };
        if (p.rangesAhead) {
            a.deferred = std::make_unique<db::DeferredCommits>();
            input.commitsAtTurn = a.deferred.get();
        }
        a.done = context_.run.executor().start(
            [&a, &p, &run = context_.run, business = context_.veldrano.settings(),
             readCommitted = readCommitted_, input = std::move(input)]() mutable {
                try {
                    db::beginSideTransaction(*a.session, readCommitted);
                    // The business database's settings, never its connection.
                    db::Connection lent(db::Connection::SettingsOnly{}, business);
                    RunContext side(run, std::move(input), lent, *a.session);
                    p.run(side);
                    a.refusal = side.refusal;
                    a.notes = std::move(side.notes);
                } catch (...) {
                    a.failure = std::current_exception();
                }
            });
    }

    RunContext& context_;
    const std::vector<RunStep>& steps_;
    std::size_t step_ = 0;
    std::vector<std::unique_ptr<db::Connection>> sessions_;
    std::vector<db::Connection*> free_;
    std::map<const StepProcedure*, Ahead> ahead_;
    std::size_t next_ = 0;
    bool readCommitted_ = true;
    bool readCommittedKnown_ = false;
    bool off_ = false;
};

// Ends the step's part in the run's procedures ahead however the step ends.
class StepEnd {
  public:
    explicit StepEnd(RunAhead& ahead) : ahead_(ahead) {}
    ~StepEnd() { ahead_.endStep(); }
    StepEnd(const StepEnd&) = delete;
    StepEnd& operator=(const StepEnd&) = delete;

  private:
    RunAhead& ahead_;
};

}  // namespace

Run generationRun(GenerationRunKind kind, db::Connection& veldrano, db::Connection& sped) {
    return Run(sessionBudget(kind).side, {&veldrano, &sped}, sped.settings());
}

Run procedureRun(db::Connection& sped, GenerationRunKind kind) {
    return Run(sessionBudget(kind).side, {&sped}, sped.settings());
}

void runSteps(const std::vector<RunStep>& steps, RunContext& context, WaitWindowState& wait,
              const RunHooks& hooks) {
    auto show = [&](const QString& text, int percent) {
        if (hooks.showWait) hooks.showWait(text, percent);
    };
    auto guarded = [&](const std::optional<TrapSite>& site, const std::function<void()>& body) {
        if (site && hooks.guard)
            hooks.guard(*site, body);
        else
            body();
    };
    RunAhead ahead(context, steps);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const RunStep& step = steps[s];
        if (context.refusal) return;
        if (hooks.beforeStep) hooks.beforeStep();
        if (step.wait == WaitOrder::ShowThenLoad) {
            show(wait.text, wait.percent);
            wait = {step.waitText, step.waitPercent};
        } else if (step.wait == WaitOrder::LoadThenShow) {
            wait = {step.waitText, step.waitPercent};
            show(wait.text, wait.percent);
        }
        guarded(step.site, [&] {
            ahead.beginStep(s);
            const StepEnd end(ahead);
            for (std::size_t i = 0; i < step.procedures.size(); ++i) {
                const StepProcedure& p = step.procedures[i];
                if (!runnable(p, context)) {
                    ahead.turnEnded(i);
                    continue;
                }
                if (ahead.started(i))
                    ahead.takeUp(i, [&](const std::function<void()>& body) { guarded(p.site, body); });
                else
                    guarded(p.site, [&] {
                        try {
                            p.run(context);
                        } catch (...) {
                            ahead.settle();
                            throw;
                        }
                    });
                ahead.turnEnded(i);
            }
        });
        if (step.wait == WaitOrder::RunThenShow) {
            show(step.waitText, step.waitPercent);
            wait = {};
        }
    }
}

}  // namespace vel::sped
