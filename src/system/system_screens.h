#pragma once

namespace vel {

class ScreenHost;

// Registers the screens of this folder under their names.
void registerSystemScreens(ScreenHost& host);

}  // namespace vel
