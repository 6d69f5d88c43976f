#include "sped/generator/data/block_d_staging.h"

namespace vel::sped {

bool blockDModelsBooked(const GenerationInput& in) {
    for (const char* model : {"07", "08", "8B", "09", "10", "11", "26", "27", "57"}) {
        const auto it = in.FLAG_MODELO.find(QString::fromLatin1(model));
        if (it != in.FLAG_MODELO.end() && it->second) return true;
    }
    return false;
}

void GERAR_BLOCOD(db::Connection&, db::Connection&, const GenerationInput& in) {
    if (!blockDModelsBooked(in)) return;
    // D100 ... D697: each record step stages nothing.
}

}  // namespace vel::sped
