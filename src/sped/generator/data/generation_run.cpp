#include "sped/generator/data/generation_run.h"

namespace vel::sped {

void runSteps(const std::vector<RunStep>& steps, RunContext& context, WaitWindowState& wait,
              const RunHooks& hooks) {
    auto show = [&](const QString& text, int percent) {
        if (hooks.showWait) hooks.showWait(text, percent);
    };
    auto guarded = [&](const char* routine, const char* code, const std::function<void()>& body) {
        if (hooks.guard)
            hooks.guard(routine, code, body);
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
        guarded(step.routine, step.locationCode, [&] {
            for (const StepProcedure& p : step.procedures) {
                if (!p.run || context.refusal) continue;
                guarded(p.routine, p.locationCode ? p.locationCode : step.locationCode,
                        [&] { p.run(context); });
            }
        });
        if (step.wait == WaitOrder::RunThenShow) {
            show(step.waitText, step.waitPercent);
            wait = {};
        }
    }
}

}  // namespace vel::sped
