#pragma once

#include <QString>
#include <stdexcept>
#include <string>

#include "common/db/connection.h"
#include "common/error_logger.h"
#include "common/trap_site.h"

// Each step of the book run and of the stock movements has its own location code and procedure
// name in the error register, though several steps now run inside one transaction of one call.
// A failing step throws a StepError that carries them to the screen's trap.
namespace vel::books {

class StepError : public std::runtime_error {
  public:
    StepError(const char* locationCode, const char* routine, const std::string& what)
        : std::runtime_error(what), locationCode_(locationCode), routine_(routine) {}
    const char* locationCode() const { return locationCode_; }
    const char* routine() const { return routine_; }

  private:
    const char* locationCode_;
    const char* routine_;
};

// A step undone by the server to end a deadlock: its transaction may be run again.
class StepDeadlock : public StepError, public db::DeadlockVictim {
  public:
    using StepError::StepError;
};

// Runs one step; any error leaves it as a StepError of that step (an inner step's stays its own).
// The test switch that fails a trapped procedure fails a step recording under the name armed.
template <class F>
auto step(const char* locationCode, const char* routine, F&& body) -> decltype(body()) {
    try {
        if (detail::failingProcedureForTest) detail::failIfArmedForTest(routine);
        return body();
    } catch (const StepError&) {
        throw;
    } catch (const db::Deadlock& e) {
        throw StepDeadlock(locationCode, routine, e.what());
    } catch (const std::exception& e) {
        throw StepError(locationCode, routine, e.what());
    }
}

template <class F>
auto step(const TrapSite& site, F&& body) -> decltype(body()) {
    return step(site.code.constData(), site.recordedName().constData(), std::forward<F>(body));
}

// The screen's trap for a button that runs steps: a step's error is registered under the step's
// code and name, any other under the button's own.
template <class F>
void trapSteps(const char* locationCode, const char* routine, const QString& lblPse, const QString& lblPrc,
               F&& body) {
    try {
        if (detail::failingProcedureForTest) detail::failIfArmedForTest(routine);
        body();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const StepError& e) {
        detail::trapped(e.locationCode(), e.routine(), lblPse, lblPrc, e.what());
    } catch (const std::exception& e) {
        detail::trapped(locationCode, routine, lblPse, lblPrc, e.what());
    } catch (...) {
        detail::trapped(locationCode, routine, lblPse, lblPrc, "unknown error");
    }
}

template <class F>
void trapSteps(const TrapSite& site, const QString& lblPse, const QString& lblPrc, F&& body) {
    trapSteps(site.code.constData(), site.recordedName().constData(), lblPse, lblPrc, std::forward<F>(body));
}

}  // namespace vel::books
