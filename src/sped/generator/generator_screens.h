#pragma once

namespace vel {
class ScreenHost;
}

namespace vel::sped {

// Registers the generator screens under their names (SPED_FRMGERENTE_SPEDFISCAL,
// SPED_FRMSPED_FISCAL). Registered after
// the shell's stand-ins, they replace theirs.
void registerGeneratorScreens(ScreenHost& host);

}  // namespace vel::sped
