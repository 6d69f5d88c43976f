#include "documents/document_screens.h"

#include "common/ui/screen_host.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_transporte.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfse_detail_screen.h"

namespace vel {

void registerDocumentScreens(ScreenHost& host) {
    host.add(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL"), [] { return new FISCAL_FRMDETALHE_DOCFISCAL; });
    documents::registerNfeDetailScreens(host);
    documents::registerCteNfceDetailScreens(host);
    host.add(QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"),
             [] { return new documents::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS; });
    host.add(QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE"),
             [] { return new documents::FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE; });
    documents::registerNfseDetailScreens(host);
}

}  // namespace vel
