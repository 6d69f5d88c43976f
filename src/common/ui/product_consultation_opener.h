#pragma once

#include <QString>

namespace vel {

// What the product button (BTCSTPRODUTO) of the block and SPED consultation screens does: the
// caller's own tag into OUTRO_FORM, the consultation loaded with LBLPROCESSO "INICIAR", its
// INICIAR_TELA, then shown modally; nothing is read back when it closes. The caller runs it inside
// its own trap, with its own location code and the name "BTCSTPRODUTO_Click".
void openProductConsultation(const QString& callerTag);

}  // namespace vel
