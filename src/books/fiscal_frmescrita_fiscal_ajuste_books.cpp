// The grids that the book computation and the period adjustment fill: the book lines of the
// document shown (tab "Escrituração") and the stock-moving documents of a period (tab "AJUSTES").
// The screen draws both tabs and calls these loaders where it shows them; what they list comes
// with the book computation and the period adjustment themselves.
#include "books/fiscal_frmescrita_fiscal_ajuste.h"

namespace vel::books {

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDFISCAL_ARQSF_RELNOTA() {}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF() {}

}  // namespace vel::books
