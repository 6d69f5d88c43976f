#pragma once

#include <functional>

namespace vel {

// Thrown by the test exit so that a test can see that the program would have ended. It is no
// std::exception, so no screen trap mistakes it for an error of its own.
struct ProgramEnded {
    int code = 0;
};

// Ends the program at once: settles the work a run keeps beside its thread, closes the database
// connections, discards every screen and ends the process. Tests replace the last step with one that throws
// ProgramEnded.
[[noreturn]] void endProgram(int code = 0);
void setExitHandler(std::function<void(int)> handler);  // empty restores the real exit

}  // namespace vel
