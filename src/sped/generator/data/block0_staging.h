#pragma once

#include <vector>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"
#include "sped/generator/data/generation_input.h"

// The block 0 staging steps of "&Salvar", one per record, called in this order after
// emptyStagingTables() and the header row: 0000, 0001, 0005, 0015, 0100, 0150, 0175, 0190, 0200
// (with 0205, 0206 and 0210), 0300, 0400 (NATUREZAOP), 0450, 0460, 0500, 0600.
//
// Each stages what one selection of its sources gives per staging table, ordered by the source's
// natural key so that the file is the same on every server and run; where a key repeats, the first
// row in that order decides, keys compared as the server compares them (case and trailing blanks
// ignored, a Null key matching nothing). With both databases on one server a selection is one
// INSERT ... SELECT; otherwise it is read on `veldrano` and added with one batched insert
// (StagingSources), the business database read through it alone, so that with both databases on one
// server a step needs no connection but `sped`. Each step runs in a transaction of its own on `sped`,
// or, when `sped` is inside one, in that one, which its holder commits or undoes. A failure throws
// db::DbError and leaves that step's tables as they were before it (inside its holder's transaction,
// once the holder undoes it). The steps write only staging tables of their own and read none: they
// may run side by side. The steps of 0000 to 0100 read the input's labels, which the entity and
// accountant loader must have filled for this run.
namespace vel::sped {

// 0000, 0001, 0005 and 0100 from the screen's labels (an empty label gives Null; the company's
// CNPJ, CPF and state registration and the accountant's CPF, CNPJ and postal code stripped of
// their punctuation, the CNPJ, CPF and registration of their blanks too, a CNPJ's letters in
// capitals; the period as dd/mm/yyyy). They read nothing of `veldrano`.
void GRAVAR_SPED_FISCAL_BLOCO0_0000(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCO0_0001(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCO0_0005(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The company's live registrations as substitute taxpayer (sis_rs_empresa_fiscal_st), one row each.
void GRAVAR_SPED_FISCAL_BLOCO0_0015(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCO0_0100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// One participant per document participant code of the period's live documents.
void GRAVAR_SPED_FISCAL_BLOCO0_0150(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// The first live change of each participant (sis_rs_participante_alterado, earliest first).
void GRAVAR_SPED_FISCAL_BLOCO0_0175(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// One unit per unit code of the period's items, each described by its own register row, then the
// registered units of the items' products that no item line carries (their stock units).
void GRAVAR_SPED_FISCAL_BLOCO0_0190(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// One item per product (or item code, as the input's block 0 options say) of the period's item lines (the
// description, item type and NCM that a line lacks taken from its product's register; the stock unit
// UNID_INV the product's registered unit, the line's for a product without one), with
// its former code (0205), its fuel code while the fuel segment is shown (0206, one row per fuel code), its
// specific consumption for item types "01" and "10" (0210, one row per product) and the conversion of
// each other unit its lines in the file (C170) carry (0220, from the live rows of
// fiscalztr_unidade_conversao).
void GRAVAR_SPED_FISCAL_BLOCO0_0200(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// Fixed assets: nothing is staged.
void GRAVAR_SPED_FISCAL_BLOCO0_0300(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// 0400: one nature of operation per code of the period's live documents whose items the file lists
// (C170), described by the first of the code's natures that has a description.
void GRAVAR_SPED_FISCAL_NATUREZAOP(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
// 0450: one complementary-information code per code of the documents' additional data, with the
// code's text in its register (Null where the register has none).
void GRAVAR_SPED_FISCAL_BLOCO0_0450(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// 0460: one observation per live document of the period.
void GRAVAR_SPED_FISCAL_BLOCO0_0460(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
// 0500 and 0600: every live account and cost centre.
void GRAVAR_SPED_FISCAL_BLOCO0_0500(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);
void GRAVAR_SPED_FISCAL_BLOCO0_0600(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in);

using StagingRoutine = void (*)(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
// A staging routine that may stage side by side, on the run's threads and side sessions.
using RunStagingRoutine = void (*)(Run& run, db::Connection& veldrano, db::Connection& sped,
                                   const GenerationInput& in);
// A routine that needs no run, as one of those.
template <StagingRoutine routine>
void withoutRun(Run&, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    routine(veldrano, sped, in);
}

// The staged codes of block 0 each with the texts the layout requires, or the refusal that names
// the first code lacking one in every source, the field and its rule:
// - the items that the file names, their type and description (TIPO_ITEM and DESCR_ITEM), on
//   their line and in the product register;
Check itemsDescribed(db::Connection& sped);
// - the natures, their description (DESCR_NAT) in the nature register;
Check naturesDescribed(db::Connection& sped);
// - the complementary-information codes, their text (TXT) in the register of those codes;
Check informationDescribed(db::Connection& sped);
// - the units, their description (DESCR) in the register of units.
Check unitsDescribed(db::Connection& sped);
// The first item whose lines in the file carry a unit other than its stock unit that the register
// converts by several factors (0220 staged once with each), refused naming the item, both units and
// the factors; else the first whose unit has no factor (a 0220 staged without FAT_CONV), refused
// naming the item and both units.
Check unitsConverted(db::Connection& sped);

// One staging routine under its name; one with `applies` runs only for the inputs it accepts, and
// one with `check` is followed by it on the same connection: its refusal stops the run.
struct StagingStep {
    const char* routine;
    RunStagingRoutine stage;
    bool (*applies)(const GenerationInput&) = nullptr;
    Check (*check)(db::Connection& sped) = nullptr;
};

// The block 0 steps above, in the run's order.
const std::vector<StagingStep>& block0StagingSteps();

}  // namespace vel::sped
