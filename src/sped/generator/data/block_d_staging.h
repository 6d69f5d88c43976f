#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "sped/generator/data/generation_input.h"

namespace vel::sped {

// Whether the block D step runs: one of the document-model flags of the transport and
// communication models ("07", "08", "8B", "09", "10", "11", "26", "27", "57") is set.
bool blockDModelsBooked(const GenerationInput& in);

// The block D step of "&Salvar". Its record steps (D100 to D697) stage no row: block D is written
// from the rows other applications leave in its staging tables. D170 stays a step of its own: the
// item staging of block C is not run a second time here, so no item is staged twice.
void GERAR_BLOCOD(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);

// The period's transport documents (models 07, 08, 8B, 09, 10, 11, 26, 27, 57, 63 and 67: the
// documents of D100) that its books (the analytic rows of fiscal_arqscritafiscal_relnota_sped_c170)
// or its live documents (FISCAL_ARQLF) hold, while block D's staging holds no D100: the text that
// names each (its fiscal number, model, number and ICMS, the books' where it is booked, else the
// document's) and says where block D comes from. None when there is no such document or block D
// holds its documents.
std::optional<QString> transportDocumentsOutsideBlockD(db::Connection& veldrano, db::Connection& sped,
                                                       const GenerationInput& in);

}  // namespace vel::sped
