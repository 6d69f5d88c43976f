/*
 * Gives the host one factory per screen name, so a screen is built when its factory runs and not
 * while the names are registered.
 */
#include "books/book_screens.h"

#include "books/fiscal_frmescrita_fiscal.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "common/ui/screen_host.h"

namespace vel::books {

void registerBookScreens(ScreenHost& host) {
    host.add(QStringLiteral("FISCAL_FRMESCRITA_FISCAL"), [] { return new FISCAL_FRMESCRITA_FISCAL; });
    host.add(QStringLiteral("FISCAL_FRMESCRITA_FISCAL_AJUSTE"),
             [] { return new FISCAL_FRMESCRITA_FISCAL_AJUSTE; });
}

}  // namespace vel::books
