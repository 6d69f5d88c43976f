#include "system/system_screens.h"

#include "common/ui/screen_host.h"
#include "system/branch_choice.h"
#include "system/help_screen.h"
#include "system/manual_screen.h"
#include "system/open_login_screen.h"
#include "system/product_consultation.h"
#include "system/ticket_screen.h"

namespace vel {

void registerSystemScreens(ScreenHost& host) {
    host.add(QStringLiteral("SIS_FRMRCFI_LOG"), [] { return new SIS_FRMRCFI_LOG; });
    host.add(QStringLiteral("SIS_FRMACESSO_CSTPRODUTO"), [] { return new SIS_FRMACESSO_CSTPRODUTO; });
    host.add(QStringLiteral("SIS_SUBFRMFILIAL"), [] { return new SIS_SUBFRMFILIAL; });
    host.add(QStringLiteral("SIS_FRMAJUDA"), [] { return new SIS_FRMAJUDA; });
    host.add(QStringLiteral("SIS_FRMRCFI"), [] { return new SIS_FRMRCFI; });
    host.add(QStringLiteral("SIS_FRMAJUDA_MANUAL_PROCESSO"), [] { return new SIS_FRMAJUDA_MANUAL_PROCESSO; });
}

}  // namespace vel
