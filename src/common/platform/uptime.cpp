#include "common/platform/uptime.h"

#include <QElapsedTimer>

namespace vel::platform {

namespace {
// Started while the program starts up, before any screen exists.
const QElapsedTimer& programClock() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
[[maybe_unused]] const bool started = (programClock(), true);
}  // namespace

qint64 computerUptimeMs() {
    QElapsedTimer t;
    t.start();
    // The monotonic clock counts from the computer's start on the platforms this program runs on.
    return t.msecsSinceReference();
}

qint64 programUptimeMs() {
    return programClock().elapsed();
}

}  // namespace vel::platform
