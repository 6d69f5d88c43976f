#include "system/system_screens.h"

#include "common/ui/screen_host.h"
#include "system/open_login_screen.h"

namespace vel {

void registerSystemScreens(ScreenHost& host) {
    host.add(QStringLiteral("SIS_FRMRCFI_LOG"), [] { return new SIS_FRMRCFI_LOG; });
}

}  // namespace vel
