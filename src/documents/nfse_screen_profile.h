#pragma once

#include <vector>

#include "common/trap_site.h"
#include "documents/field_captions.h"
#include "documents/nfe_header_data.h"
#include "documents/tab_set_shape.h"

namespace vel::documents {

class NfseDetailScreen;

// How one column of the record reaches a control (a label, the text of an option box, the text
// box).
enum class Fill {
    Plain,   // as stored; Null shows nullText
    Date,    // dd/mm/yyyy; Null empties
    Pad9,    // at least nine digits, zeros in front; Null empties
    Amount,  // by mask; Null shows nullText
    Pair,    // a code and its text: a Null code empties both, a Null text empties the text
    Blank,   // always empty
};

struct FillRule {
    Fill fill;
    const char* frame;  // where the control sits
    const char* control;
    const char* column = nullptr;
    const char* nullText = nullptr;
    const char* mask = nullptr;
    const char* textControl = nullptr;  // Pair: the control of the text
    const char* textColumn = nullptr;
};

// One step of MOSTRAR_OBJETOS, in its order.
enum class Step {
    Show,               // a tab ("TABSET/index") or a frame
    BilledItems,        // CARREGAR_GRIDARQRELFAT
    Instalments,        // CARREGAR_GRIDFATURA_NFe
    InstalmentFrame,    // FRAOPFI_PARCELA above one instalment, else FRAOPFI_VENCTO
    RevenuePayments,    // CARREGAR_GRID_PAGAMENTO by LBLNR_RECEITA
    ExpenseDuplicates,  // CARREGAR_GRIDDUPLICATA_DESPESA: nothing
    ExpensePayments,    // CARREGAR_GRIDINFOPag_DESPESA by LBLNR_DESPESA
};

struct ObjectStep {
    Step step;
    const char* name = nullptr;
};

enum class NfseKey { PreNote, Launch };

// One member of the NFS-e detail family: everything that differs between the two screens.
struct NfseScreenProfile {
    const char* screenName;
    const char* identityTag;  // FORMULARIO_ATUAL, LBLFORMULARIO
    const char* LBLCFS;
    const char* LBLPRC;  // "" when the screen has none
    const char* danfeCaption;
    NfseKey key;
    const char* keyLabel;  // LBLPR_NFSe or LBLNR_LCDF
    const char* keyFrame;
    const char* notFound;                    // nullptr: a document not found shows no message
    bool helpButton;                         // BTAJUDA
    bool documentGrid;                       // GRIDDADOS, whose click reloads
    bool billingGrid;                        // GRIDFATURAMENTO, loaded at the end of MOSTRAR_DADOS
    TrapTable traps;                         // where each of the member's procedures records its failure
    std::vector<const char*> clearedLabels;  // LIMPAR_CAMPOS
    std::vector<TabSetShape> tabSets;        // TABGERAL first
    std::vector<std::pair<const char*, const char*>> innerFrames;  // frame, its parent frame
    std::vector<const char*> hiddenFrames;  // hidden by the reset, shown again by the steps
    std::vector<ObjectStep> steps;
    std::vector<std::pair<const char*, int>> inFront;  // tab set, its tab in front
    std::vector<FillRule> fills;
    // The controls a profile fills by its own rule (the issuing line, the currency).
    void (*extra)(NfseDetailScreen& screen, const NfeHeader& row);
    std::vector<const char*> extraControls;  // their labels, with their frames
    std::vector<const char*> extraFrames;
    std::vector<OwnCaption> captions;  // the member's own captions of its labels
};

const NfseScreenProfile& ownNfseProfile();
const NfseScreenProfile& receivedNfseProfile();

}  // namespace vel::documents
