#pragma once

namespace vel {
class ScreenHost;
}

namespace vel::books {

// Registers the screens of the fiscal books under their names: the assessment period screen
// FISCAL_FRMESCRITA_FISCAL and the adjustment screen FISCAL_FRMESCRITA_FISCAL_AJUSTE. Registered
// after the shell's stand-ins, they replace the stand-in of the period screen.
void registerBookScreens(ScreenHost& host);

}  // namespace vel::books
