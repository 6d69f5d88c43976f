#pragma once

#include <QtGlobal>

namespace vel::platform {

// How long the computer has been running (its monotonic clock), and how long this program has.
qint64 computerUptimeMs();
qint64 programUptimeMs();

}  // namespace vel::platform
