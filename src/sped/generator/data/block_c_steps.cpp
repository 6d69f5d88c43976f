#include "sped/generator/data/block_c_staging.h"

// The block C steps in the order GERAR_BLOCOC runs them, and the segment steps' conditions; each
// step's rules stand in the file of its record group (block_c_documents, block_c_document_copies,
// block_c_items, block_c_analytics). The analytic rows come right after the items' check: they read
// nothing the items' complements stage, and once they are taken up the content check's search, which
// reads them with the documents and the items, can begin beside the refunds.

#include <vector>

namespace vel::sped {

namespace {
// The segment step: the first segment shown chooses it.
bool fuelSegment(const GenerationInput& in) {
    return in.segments.combustivel;
}
bool medicineSegment(const GenerationInput& in) {
    return !in.segments.combustivel && in.segments.medicamento;
}
bool firearmSegment(const GenerationInput& in) {
    const SegmentFlags& s = in.segments;
    return !s.combustivel && !s.medicamento && s.armas;
}
bool vehicleSegment(const GenerationInput& in) {
    const SegmentFlags& s = in.segments;
    return !s.combustivel && !s.medicamento && !s.armas && s.veiculo;
}
bool model02Booked(const GenerationInput& in) {
    const auto model02 = in.FLAG_MODELO.find(QStringLiteral("02"));
    return model02 != in.FLAG_MODELO.end() && model02->second;
}
}  // namespace

const std::vector<StagingStep>& blockCStagingSteps() {
#define STEP(routine, ...)               \
    StagingStep {                        \
#routine, routine, ##__VA_ARGS__ \
    }
    static const std::vector<StagingStep> steps = {
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C100),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C101),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C105),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C140),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C170),
        STEP(checkStagedItemDocuments),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C190),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN),
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL, fuelSegment),
        STEP(GRAVAR_SPED_FISCAL_blococ_c173, medicineSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c174, firearmSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c175, vehicleSegment),
        STEP(GRAVAR_sped_fiscal_blococ_c176),
        STEP(GRAVAR_sped_fiscal_blococ_c177),
        STEP(GRAVAR_sped_fiscal_blococ_c178),
        STEP(GRAVAR_sped_fiscal_blococ_c179),
        // The adjustments are staged with the observations they hang on, at the observations' step.
        StagingStep{"GRAVAR_sped_fiscal_blococ_c195", stageObservationsWithAdjustments},
        StagingStep{"GRAVAR_SPED_FISCAL_BLOCOC_C197", adjustmentsStagedWithObservations},
        STEP(GRAVAR_SPED_FISCAL_BLOCOC_c300, model02Booked),
    };
#undef STEP
    return steps;
}

void GERAR_BLOCOC(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    for (const StagingStep& s : blockCStagingSteps())
        if (!s.applies || s.applies(in)) s.stage(run, veldrano, sped, in);
}

}  // namespace vel::sped
