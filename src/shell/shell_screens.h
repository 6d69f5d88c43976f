#pragma once

namespace vel {

class ScreenHost;

// Registers the shell's own screens under their names: the login, the main window, the launcher,
// the system information, the password change and the five SPED module frames.
void registerShellScreens(ScreenHost& host);

}  // namespace vel
