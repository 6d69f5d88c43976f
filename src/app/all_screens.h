#pragma once

namespace vel {

class ScreenHost;

// Every screen of the program under its name: the stand-ins first, so that each real screen
// replaces its own.
void registerAllScreens(ScreenHost& host);

}  // namespace vel
