#include "sped/generator/data/generation_run.h"

#include <cstring>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <utility>

#include "common/db/database.h"
#include "common/db/side_sessions.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

// The side sessions a step's procedures may take to run ahead together: with the workstation's own
// connections, within the twelve a server should allow each generating workstation. Those that start
// after an earlier procedure take one each beside the staging's ranges (eight), two in block C.
constexpr int kAheadSessions = 6;

bool runnable(const StepProcedure& p, const RunContext& c) {
    return p.run && !c.refusal && !(p.applies && !p.applies(c.input));
}

using Guarded = std::function<void(const std::function<void()>& body)>;

// The procedures of one step that run ahead of their turns (see runSteps), with what each left to be
// taken up at its turn. Each holds a side session until then; a session taken up is given to the
// next procedure that may run ahead, up to the first one before which a procedure that may not
// still has to run.
class RunAhead {
  public:
    RunAhead(RunContext& context, const std::vector<StepProcedure>& procedures)
        : context_(context), procedures_(procedures) {}
    // Waits for the procedures still running and undoes what was not taken up: a handler ended the
    // run, or a refusal stopped it, before their turns.
    ~RunAhead() {
        waitForAll();
        for (auto& [index, a] : ahead_)
            if (a.session->inTransaction()) a.session->rollback();
    }
    RunAhead(const RunAhead&) = delete;
    RunAhead& operator=(const RunAhead&) = delete;

    // Whether procedure `i`, whose turn it is, has run ahead: started now, with the ones after it
    // that may, when it may and the run allows it.
    bool started(std::size_t i) {
        if (ahead_.count(i)) return true;
        if (!inGroup(procedures_[i]) || off_) return false;
        if (sessions_.empty() && !openFor(i)) return false;
        next_ = i;
        startMore();
        return ahead_.count(i) != 0;
    }

    // Takes up procedure `i` at its turn, inside its handler (`guarded`).
    void takeUp(std::size_t i, const Guarded& guarded) {
        Ahead& a = ahead_.at(i);
        a.done.get();
        // A failure ends the program in its handler, which closes the connections and ends the
        // process: nothing may still run beside it then.
        bool fails = a.failure != nullptr;
        for (const auto& call : a.called) fails = fails || call.second;
        if (fails) waitForAll();
        guarded([&] {
            for (const auto& [routine, failure] : a.called)
                callProcedure(context_.input, routine, [&failure = failure] {
                    if (failure) std::rethrow_exception(failure);
                });
            if (a.failure) std::rethrow_exception(a.failure);
            try {
                a.session->commit();
            } catch (...) {
                waitForAll();
                throw;
            }
            context_.refusal = a.refusal;
        });
        // A failure that its handler kept from ending the run: the procedure's work is undone, as
        // its own transaction would have been.
        if (a.session->inTransaction()) a.session->rollback();
        free_.push_back(a.session);
        ahead_.erase(i);
        if (!context_.refusal) startMore();
    }

    // After procedure `i`'s turn (whether it ran or did not apply): starts the procedures that start
    // ahead after it, each on a side session, when the run allows it; otherwise they run in their
    // turn.
    void turnEnded(std::size_t i) {
        if (off_ || context_.refusal) return;
        std::vector<std::size_t> due;
        for (std::size_t j = i + 1; j < procedures_.size(); ++j) {
            const StepProcedure& p = procedures_[j];
            if (p.runsAhead && p.startsAfter && std::strcmp(p.startsAfter, procedures_[i].routine) == 0 &&
                runnable(p, context_) && !ahead_.count(j))
                due.push_back(j);
        }
        if (due.empty()) return;
        const int missing = static_cast<int>(due.size()) - static_cast<int>(free_.size());
        if (missing > 0 && !open(missing)) return;
        for (const std::size_t j : due) start(j);
    }

    // Waits for the procedures still running: a procedure that failed beside them may be about to
    // end the program in its handler.
    void settle() { waitForAll(); }

  private:
    struct Ahead {
        db::Connection* session = nullptr;
        std::future<void> done;
        std::exception_ptr failure;
        // The procedures it called, in order, each with its failure (none: it ended well).
        std::vector<std::pair<const char*, std::exception_ptr>> called;
        std::optional<Refusal> refusal;
    };

    void waitForAll() {
        for (auto& [index, a] : ahead_)
            if (a.done.valid()) a.done.wait();
    }

    // A procedure that runs ahead with the ones next to it that may too; one that starts after an
    // earlier procedure is started by turnEnded() alone and ends such a group.
    static bool inGroup(const StepProcedure& p) { return p.runsAhead && !p.startsAfter; }

    // Opens the side sessions when at least two procedures from `first` on may run ahead together.
    bool openFor(std::size_t first) {
        int together = 0;
        for (std::size_t j = first; j < procedures_.size(); ++j) {
            const StepProcedure& p = procedures_[j];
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
        std::vector<std::unique_ptr<db::Connection>> more = db::openSideSessions(context_.sped, count);
        if (more.empty()) {
            off_ = true;
            return false;
        }
        // The procedures run ahead read through their staging sessions, but name the business
        // database by the business connection's settings: a kept connection is held, so that a
        // handler that ends the program, closing the kept ones, leaves it to them until they end.
        for (const std::shared_ptr<db::Connection>& kept : db::keptConnections())
            if (kept.get() == &context_.veldrano) business_ = kept;
        if (sessions_.empty()) {
            try {
                readCommitted_ = db::sideReadsCommitted(*more[0]);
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

    // Starts the procedures from `next_` on that may run ahead, while a session is free, up to one
    // that may not.
    void startMore() {
        for (; next_ < procedures_.size() && !free_.empty(); ++next_) {
            const StepProcedure& p = procedures_[next_];
            if (!runnable(p, context_)) continue;
            if (!inGroup(p)) return;
            start(next_);
        }
    }

    // Starts procedure `i` on a free side session.
    void start(std::size_t i) {
        const StepProcedure& p = procedures_[i];
        Ahead& a = ahead_[i];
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
        a.done = std::async(std::launch::async,
                            [&a, &p, &veldrano = context_.veldrano, readCommitted = readCommitted_,
                             input = std::move(input)]() mutable {
                                try {
                                    db::beginSideTransaction(*a.session, readCommitted);
                                    RunContext side(std::move(input), veldrano, *a.session);
                                    p.run(side);
                                    a.refusal = side.refusal;
                                } catch (...) {
                                    a.failure = std::current_exception();
                                }
                            });
    }

    RunContext& context_;
    const std::vector<StepProcedure>& procedures_;
    std::shared_ptr<db::Connection> business_;
    std::vector<std::unique_ptr<db::Connection>> sessions_;
    std::vector<db::Connection*> free_;
    std::map<std::size_t, Ahead> ahead_;
    std::size_t next_ = 0;
    bool readCommitted_ = true;
    bool off_ = false;
};

}  // namespace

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
    for (const RunStep& step : steps) {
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
            RunAhead ahead(context, step.procedures);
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
