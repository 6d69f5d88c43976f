#include "shell/shell_screens.h"

#include "common/ui/screen_host.h"
#include "shell/forms_launcher.h"
#include "shell/login_screen.h"
#include "shell/main_window.h"
#include "shell/module_frame.h"
#include "shell/password_screen.h"
#include "shell/system_info.h"

namespace vel {

void registerShellScreens(ScreenHost& host) {
    host.add(QStringLiteral("ABERTURA_SENHA"), [] { return new ABERTURA_SENHA; });
    host.add(QStringLiteral("ABERTURA"), [] { return new ABERTURA; });
    host.add(QStringLiteral("SPED_FRMFORMULARIO"), [] { return new SPED_FRMFORMULARIO; });
    host.add(QStringLiteral("SPED_FRMINFO"), [] { return new SPED_FRMINFO; });
    host.add(QStringLiteral("SIS_FRMATUALIZA_SENHA"), [] { return new SIS_FRMATUALIZA_SENHA; });
    int count = 0;
    const SpedModuleTraits* modules = spedModules(count);
    for (int i = 0; i < count; ++i) {
        const SpedModuleTraits* t = &modules[i];
        host.add(QString::fromLatin1(t->screenName), [t] { return new SpedModuleFrame(*t); });
    }
}

}  // namespace vel
