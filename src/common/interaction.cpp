#include "common/interaction.h"

#include <stdexcept>

namespace vel {

namespace {
Interaction*& current() {
    static Interaction* i = nullptr;
    return i;
}
}  // namespace

Interaction& ui() {
    if (!current()) throw std::logic_error("no user interaction installed");
    return *current();
}

void setInteraction(Interaction* interaction) {
    current() = interaction;
}

}  // namespace vel
