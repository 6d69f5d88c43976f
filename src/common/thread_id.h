#pragma once

#include <thread>

namespace vel {

// A thread's identity, as the owner of a connection or a run records it (the default value: none).
using ThreadId = std::thread::id;
inline ThreadId thisThread() {
    return std::this_thread::get_id();
}

}  // namespace vel
