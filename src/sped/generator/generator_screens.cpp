/*
 * Registers two screen names with the host, each with a factory that builds the same
 * GeneratorScreen class from its own profile.
 */
#include "sped/generator/generator_screens.h"

#include "common/ui/screen_host.h"
#include "sped/generator/generator_screen.h"

namespace vel::sped {

void registerGeneratorScreens(ScreenHost& host) {
    const GeneratorProfile& gerente = gerenteSpedFiscalProfile();
    // The factory keeps a reference to the profile and runs after this function has returned, so
    // the profile object must outlive the host's use of it.
    host.add(QString::fromLatin1(gerente.screenName), [&gerente] { return new GeneratorScreen(gerente); });
    const GeneratorProfile& menu = spedFiscalMenuProfile();
    host.add(QString::fromLatin1(menu.screenName), [&menu] { return new GeneratorScreen(menu); });
}

}  // namespace vel::sped
