#pragma once

#include <array>
#include <chrono>
#include <vector>

#include "common/trap_site.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/generation_run.h"

// The generator screens form one family: one screen class and one pair of runs, configured by a
// profile per member. The profile holds what differs: identity, location codes, the block buttons,
// the staging options, the K200 staging, and the step lists of both runs (with the order of text
// and showing of their wait-window steps).
namespace vel::sped {

// The site of a procedure in a table, or none where the table names no site for it (a procedure
// without a handler of its own).
const TrapSite* siteOf(const TrapTable& table, const char* procedure);

// A button that opens a block screen by its name.
struct BlockButton {
    const char* control;  // BTBLOCO0 ...
    const char* caption;  // "Bloco 0" ...
    const char* screen;   // SPED_FRMBLOCO0 ...
    const char* locationCode;
    const char* routine;  // BTBLOCO0_Click ...
};

// Where the stagings of the two generators differ.
using StagingOptions = Block0Options;

// What the screen shows otherwise on each generator.
struct ScreenOptions {
    // The captions of the eleven tabs, "Sped Fiscal" first.
    std::array<const char*, 11> tabCaptions;
    // The step box's caption label LBLSELECAO is shown.
    bool showsSelection = true;
    // The button BtAbortar ("ABORTAR"): on the screen, hidden in every state, without action.
    bool abortButton = false;
    // The box CMBARQUIVO of the bookkept-stock table: the period choice fills it with the period's
    // listed tables, and the entry check asks for one of them.
    bool stockTableBox = false;
    // The help button's tool tip (none: no tip).
    const char* helpTip = nullptr;
};

struct GeneratorProfile {
    const char* screenName;
    int formCode;
    const char* identityTag;  // FORMULARIO_ATUAL
    const char* caption;
    qint64 generateStep;  // process code of the generate state "INCLUIR"
    qint64 consultStep;   // process code of the consult state "CONSULTAR"
    // Where each procedure of the screen records its errors, by the procedure's name in the code;
    // the runs' steps and procedures take theirs from the profile's step lists.
    TrapTable sites;
    std::vector<BlockButton> blockButtons;
    ScreenOptions screen;
    StagingOptions staging;
    // The K200 staging of block K: the seam where each generator brings its own stock source, under
    // its routine name (its site, if any, comes with the other sites of the run).
    StepProcedure stageK200;

    // Where the steps, procedures and writers of both runs record their errors, among them the
    // procedures that staging routines call.
    TrapTable runSites;
    // "&Salvar": the block steps in the order 0, B, C, D, E, H, G, K, 1, 9, then the last showing.
    std::vector<RunStep> stagingRun;
    // "Gerar TXT" before its file is opened: the header row and the button's own showing.
    std::vector<RunStep> textRunOpening;
    // GERAR_ARQUIVOTXT, with the file open: the block writers 0, C, D, E, G, H, K, 1, 9, each
    // followed by its showing.
    std::vector<RunStep> textRun;
    // How long "&Salvar" waits for the server to undo an earlier run's work on the staging (a run
    // killed or cut off, whose transaction the server undoes after it) before it refuses.
    std::chrono::milliseconds earlierRunUndoneWithin{60000};
};

// The turns of "&Salvar" after which procedures start ahead of theirs: the header row
// (GRAVAR_SPED_FISCAL), the documents (C100) and the items (C170) for block C's, the documents'
// conformance for the accounts' check, and the stock's conformance for the
// identities' check.
inline constexpr Turn kHeaderRowTurn{"GRAVAR_SPED_FISCAL"};
inline constexpr Turn kDocumentsTurn{"GRAVAR_SPED_FISCAL_BLOCOC_C100"};
inline constexpr Turn kItemsTurn{"GRAVAR_SPED_FISCAL_BLOCOC_C170"};
inline constexpr Turn kConformedTurn{"conformStagedDocuments"};
inline constexpr Turn kStockTurn{"conformStagedStock"};

// The generator of the main window's "&Gsped Fiscal" button, SPED_FRMGERENTE_SPEDFISCAL.
const GeneratorProfile& gerenteSpedFiscalProfile();
// The generator of the main window's menu entry "EFD-ICMS IPI", SPED_FRMSPED_FISCAL.
const GeneratorProfile& spedFiscalMenuProfile();

// The text file's name inside the chosen folder: a blank, then "SPED.TXT".
inline const QString kTextFileName = QStringLiteral(" SPED.TXT");

}  // namespace vel::sped
