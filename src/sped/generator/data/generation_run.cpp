#include "sped/generator/data/generation_run.h"

namespace vel::sped {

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
            for (const StepProcedure& p : step.procedures) {
                if (!p.run || context.refusal || (p.applies && !p.applies(context.input))) continue;
                guarded(p.site, [&] { p.run(context); });
            }
        });
        if (step.wait == WaitOrder::RunThenShow) {
            show(step.waitText, step.waitPercent);
            wait = {};
        }
    }
}

}  // namespace vel::sped
