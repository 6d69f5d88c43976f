#pragma once

#include <functional>
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/generation_input.h"

// The block C staging steps of "&Salvar", called by GERAR_BLOCOC in its order after the block 0
// steps of the same run (the staging tables were emptied before block 0).
//
// Each stages its rows with INSERT ... SELECT statements on `sped`, one rule text whether the
// business database is on the staging server or on another (blockc::BlockCSources), in a
// transaction of its own, or in the one its caller holds open when run ahead of its turn; a failure
// throws db::DbError and leaves that step's tables as they were.
//
// The run assigns the staged keys itself, so every child row is inserted already carrying its own
// parent's key: the document key NR_0SPF (assigned by the C100 step) on the document's records,
// ID_C110 on C111 to C116, ID_C170 on the item complements C171 to C179, ID_C190 on C191 and
// ID_C195 on C197. The later steps find a document's key by its NR_FISCAL, and an item's by its
// IDpRnf, in what the earlier steps staged.
namespace vel::sped {

// C100 with its complements C110 to C116 and C120: the period's live documents of models 1, 3, 4
// and 55, and own documents of model 65 with TLDF 1. A third party's document is an entry
// (IND_OPER 0); an NFC-e leaves its participant and its ST, IPI, PIS and COFINS totals empty, as its
// receiver asks; a cancelled, denied or unused one (situations 02 to 05) keeps only its direction,
// issuer, model, situation, series, number and key, and gets no complement. The C110 flags PROC_REF,
// DOCAR_REF, DOCF_REF and CF_REF are "S" on the C110 row under which C111, C112, C113 and C114 rows were
// staged. On one server, where the items go side by side (see C170) and the server's transactions
// may read committed data, the ranges of documents are staged side by side too, under the keys and
// ID_SPED one session would give; a companion that repeats a document sends the period to one
// session.
void GRAVAR_SPED_FISCAL_BLOCOC_C100(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

// Copies of the documents' SPED complements of the period.
void GRAVAR_SPED_FISCAL_BLOCOC_C101(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C105(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF(Run& run, db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C140(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO(Run& run, db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP(Run& run, db::Connection& veldrano, db::Connection& sped,
                                              const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL(Run& run, db::Connection& veldrano,
                                                          db::Connection& sped, const GenerationInput& in);

// C170 per item of the staged kinds of document but the NFC-e (its file lists no items), with C177 (the
// item's information code, kept in COD_INF_ITEM: the printed seal pair stays empty) and C178 (IPI per unit)
// for own entry documents of models 1 and 55; a C178 without any value is not staged. Called a second time in
// one run (the block D step does), it stages the items again under new item keys. On one server that hands
// out auto-increment keys without a table lock (innodb_autoinc_lock_mode 2), the ranges of documents
// are staged side by side on sessions of their own, each with its items' C177 and C178, under the
// item keys one session would give (the complements' ID_SPED in their items' order).
void GRAVAR_SPED_FISCAL_BLOCOC_C170(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

namespace detail {
// Tests only: the documents of one range of documents or items (0: the run's own) and the sessions
// that stage the ranges side by side (0: the step's own session alone; below 0: the run's own).
void setItemRangesForTest(int documentsPerRange, int sessions);
// Tests only: the sessions beside the step's own that found the items' keys for the last C176 or C179
// step (0: its statement found them itself).
int itemKeySessionsForTest();
// Tests only: called as the C100 step has read and staged the period's documents, and as the C170
// step is about to read them for its items (none: nothing is called).
void setDocumentReadHooksForTest(std::function<void()> documentsRead, std::function<void()> itemsToRead);
}  // namespace detail

// The items' documents: every item the C170 step staged names the C100 row of its own document.
// Running ahead beside the C100 step, the items give their documents the keys that step gives them,
// by their documents' places in the period; a document booked into the period between the two
// steps' reads would move every later key, so a run whose staged keys disagree fails here, naming
// the cause, instead of writing items under other documents.
void checkStagedItemDocuments(Run& run, db::Connection& veldrano, db::Connection& sped,
                              const GenerationInput& in);

// Steps that stage nothing; they keep their places in the run.
void GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL(Run& run, db::Connection& veldrano, db::Connection& sped,
                                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN(Run& run, db::Connection& veldrano, db::Connection& sped,
                                         const GenerationInput& in);
void GRAVAR_SPED_FISCAL_blococ_c173(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_sped_fiscal_blococ_c174(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_sped_fiscal_blococ_c175(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_sped_fiscal_blococ_c177(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_sped_fiscal_blococ_c178(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_c300(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

// C176 and C179: the item complements of the period, each under its item's C170 row.
void GRAVAR_sped_fiscal_blococ_c176(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_sped_fiscal_blococ_c179(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

// C190: one row per document and key (CST_ICMS, CFOP, ALIQ_ICMS) of the books' analytic rows, its
// amounts summed exactly, with its C191 (FCP, summed likewise) in a table of its own for the NF-e
// keys flagged "S".
void GRAVAR_SPED_FISCAL_BLOCOC_C190(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

// C195 and C197: one row per observation (adjustment) of a live document, and one row with Null
// values for a document without any. A C197 hangs on the C195 row of its document with the same
// item key, else on the document's first C195 row that carries an observation.
void GRAVAR_sped_fiscal_blococ_c195(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCOC_C197(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The observations' step of the run: the observations, then their adjustments (C197's procedure,
// under its own handler, callProcedure()), on the observations' session and inside their
// transaction, so that the adjustments find the observations they hang on without waiting for their
// commit. The adjustments' own step then stages nothing.
void stageObservationsWithAdjustments(Run& run, db::Connection& veldrano, db::Connection& sped,
                                      const GenerationInput& in);
void adjustmentsStagedWithObservations(Run& run, db::Connection& veldrano, db::Connection& sped,
                                       const GenerationInput& in);

// The steps of the block C step, in the run's order (below), each with the condition it runs on.
const std::vector<StagingStep>& blockCStagingSteps();

// The block C step: every step above in the run's order (C100, C101, C105, C130, C140, C141,
// C160, C165, C170, the items' check, C190, C171, C172, at most one segment step (C171 for fuel, else
// C173 for medicines, else C174 for firearms, else C175 for vehicles, by the first segment shown),
// C176, C177, C178, C179, C195 with C197, and C300 when the model "02" flag is set).
void GERAR_BLOCOC(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);

}  // namespace vel::sped
