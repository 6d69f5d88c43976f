#pragma once

#include <QString>
#include <exception>

#include "common/program_exit.h"

namespace vel {

// Records the error of the failing screen (its LBLPSE and LBLPRC captions, with ERRO_CODIGO and
// ERRO_ROTINA of the shared state), shows the two messages and ends the program. Never returns.
// The work of the connections it closes is settled first (db::settleWorkOfConnections()).
[[noreturn]] void REGISTRAR_ERRO(const QString& lblPse, const QString& lblPrc);

// A failure because the server refused a session (it holds as many as it allows) is told to the user
// first in the server's own words, after this text: the error's number alone would not say why.
extern const QString kSessionRefused;

// The handler of every screen procedure that works on data, files or other screens: runs `body`;
// on an error stores the location code and the procedure's name and hands over to REGISTRAR_ERRO.
// The captions are read when the error happens, so pass the screen's own members.
template <class F>
void trap(const char* locationCode, const char* routine, const QString& lblPse, const QString& lblPrc,
          F&& body);

namespace detail {
// Tests only: the procedure that records under this name fails on entering its trap, as a failing
// statement inside it would; the next one only, then the failure is disarmed. Empty: none.
void failProcedureForTest(const char* storedName);
extern const char* failingProcedureForTest;
void failIfArmedForTest(const char* routine);
[[noreturn]] void trapped(const char* locationCode, const char* routine, const QString& lblPse,
                          const QString& lblPrc, const char* what);
[[noreturn]] void trapped(const char* locationCode, const char* routine, const QString& lblPse,
                          const QString& lblPrc, const std::exception& e);
}  // namespace detail

template <class F>
void trap(const char* locationCode, const char* routine, const QString& lblPse, const QString& lblPrc,
          F&& body) {
    try {
        if (detail::failingProcedureForTest) detail::failIfArmedForTest(routine);
        body();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        detail::trapped(locationCode, routine, lblPse, lblPrc, e);
    } catch (...) {
        detail::trapped(locationCode, routine, lblPse, lblPrc, "unknown error");
    }
}

}  // namespace vel
