#pragma once

namespace vel {

class ScreenHost;

// Registers the screens of this folder under their names, replacing their stand-ins.
void registerDocumentScreens(ScreenHost& host);

}  // namespace vel
