#include "common/background_work.h"

#include <vector>

namespace vel {

namespace {

thread_local std::vector<BackgroundWork*> registered;

}  // namespace

BackgroundWork::BackgroundWork(std::function<void()> settle) : settle_(std::move(settle)) {
    registered.push_back(this);
}

BackgroundWork::~BackgroundWork() {
    std::erase(registered, this);
}

void BackgroundWork::settle() {
    if (settle_) settle_();
}

void settleBackgroundWork() {
    // The latest first: a piece may have started while an earlier one ran, and work of its own.
    const std::vector<BackgroundWork*> pieces = registered;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) (*it)->settle();
}

int backgroundWorkPieces() {
    return static_cast<int>(registered.size());
}

}  // namespace vel
