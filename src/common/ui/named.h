#pragma once

#include <QString>

namespace vel {

// A control with its name as its object name, as every screen builds its controls: tests and the
// screens themselves find a control by that name.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

}  // namespace vel
