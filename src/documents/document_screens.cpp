#include "documents/document_screens.h"

#include "common/ui/screen_host.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "documents/nfe_detail_screen.h"

namespace vel {

void registerDocumentScreens(ScreenHost& host) {
    host.add(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL"), [] { return new FISCAL_FRMDETALHE_DOCFISCAL; });
    documents::registerNfeDetailScreens(host);
    documents::registerCteNfceDetailScreens(host);
}

}  // namespace vel
