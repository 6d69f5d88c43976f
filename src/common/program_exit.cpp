#include "common/program_exit.h"

#include <cstdlib>

#include "common/db/database.h"

namespace vel {

namespace {
std::function<void(int)>& handler() {
    static std::function<void(int)> h;
    return h;
}
}  // namespace

void endProgram(int code) {
    // No thread of a run may still work on the connections closed here, nor when the process ends.
    db::settleWorkOfConnections();
    db::closeAllConnections();
    if (auto& h = handler()) h(code);
    std::exit(code);
}

void setExitHandler(std::function<void(int)> h) {
    handler() = std::move(h);
}

}  // namespace vel
