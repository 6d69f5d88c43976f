#pragma once

#include <utility>
#include <vector>

namespace vel::documents {

// One tab set of a detail screen, in the order the sets are built: its name and, for each tab, the
// caption and what lies on it: a frame, an inner tab set (a name beginning "TAB"), or nothing.
struct TabSetShape {
    const char* name;
    std::vector<std::pair<const char*, const char*>> tabs;
};

}  // namespace vel::documents
