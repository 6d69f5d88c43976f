#include "common/db/open_sessions.h"

#include <atomic>

namespace vel::db {

namespace {
std::atomic<int> open{0};
std::atomic<int> peak{0};
}  // namespace

int sessionsOpen() {
    return open.load();
}

int sessionsAtPeak() {
    return peak.load();
}

void resetSessionPeak() {
    peak.store(open.load());
}

namespace detail {

void sessionOpened() {
    const int now = open.fetch_add(1) + 1;
    int seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void sessionClosed() {
    open.fetch_sub(1);
}

}  // namespace detail

}  // namespace vel::db
