#include "common/ui/product_consultation_opener.h"

#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"

namespace vel {

void openProductConsultation(const QString& callerTag) {
    state().OUTRO_FORM = callerTag;
    QWidget* screen = screens().create(QStringLiteral("SIS_FRMACESSO_CSTPRODUTO"));
    if (HostedScreen* h = handOver(screen)) {
        h->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
        h->INICIAR_TELA();
    }
    ui().openModal(screen);
}

}  // namespace vel
