#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "common/trap_site.h"
#include "documents/grids/document_grids.h"
#include "documents/tab_set_shape.h"

namespace vel::documents {

class NfeDetailScreen;
struct NfeReportPart;

// How one header column reaches the screen's labels.
enum class Show {
    Plain,      // the text; Null empties, or shows nullText
    Date,       // dd/mm/yyyy
    Time,       // hh:mm:ss
    Digits6,    // at least six digits, zeros in front
    Amount,     // by mask; Null shows nullText, or empties
    Pair,       // code and its text
    Model,      // the model cascade: code, mDF, MODELO_FISCAL
    CodeTable,  // a code turned into text by the screen
    UserLine,   // name, date and time joined by a separator
    Flag,       // a screen value: Null gives nullText, else the text
    Text,       // the fixed text nullText, whatever the row holds
    Order,      // order, " - ITEM " and the item in three digits; kept when the guard column reads 3
    ExitDate,   // date, sep and time; only when the exit-control type label reads "2" or "3"
    DateTime,   // the date, then the separator and the time when there is one; Null date empties
    OrderItem,  // purchase order and " - ITEM " with the item in three digits; Null order empties
    Combo,      // a code and its text in an option box, which a text disables; Null empties both
};

// Exceptions of a code and text pair.
enum PairFlag : unsigned {
    NullTextKeeps = 1,      // a Null text leaves the text label as it is
    NullCodeKeepsCode = 2,  // a Null code empties only the text label
    NullCodeKeepsText = 4,  // a Null code leaves the text label as it is (code shown nowhere)
    Numeric = 8,            // CodeTable: the code compared as a number; `other` for any other number
    NullCodeOnlyCode = 16,  // CodeTable: a Null code empties only the code label
    UnlessWriteOff3 = 32,   // the rule is skipped when the purchase orders were written off as 3
};

struct CodeText {
    const char* code;
    const char* text;
};

struct HeaderRule {
    Show show;
    const char* frame;  // where the labels sit
    const char* label;  // code or value label; nullptr where the code is shown nowhere
    const char* column;
    const char* textLabel = nullptr;
    const char* textColumn = nullptr;
    const char* nullText = nullptr;
    const char* mask = nullptr;
    std::vector<CodeText> table = {};
    const char* other = nullptr;  // CodeTable with Numeric: any other number
    unsigned flags = 0;
    // UserLine: the date and time columns, the separator and the column whose Null empties the line.
    // Pair: a Null guard column empties the text label and keeps the code label.
    const char* date = nullptr;
    const char* time = nullptr;
    const char* sep = nullptr;
    const char* guard = nullptr;
};

// When a rule of the tab table applies, read from the screen's values after the header.
using TabCondition = bool (*)(const NfeDetailScreen&);

// What a rule loads once its tabs are shown.
enum class Loader {
    None,
    ProductGrid,
    ItemGrid,
    VolumeGrid,
    BookLineGrid,
    RmxItemGrid,
    CommerceGrid,       // GRIDRELDADOS, the stock-sale lines of a protocol of type 5
    RefDfGrid,          // GRIDRefDF
    RelFatGrid,         // GRIDRELFAT
    PaymentGrid,        // GRIDPAGAMENTO, the instalments of the receivable
    PaymentInfo,        // GRIDINFOPag, the shared payment grid
    LabourGrid,         // GRIDMAODEOBRA
    InputsGrid,         // GRIDINSUMO
    OrderGrid,          // GRIDPEDIDO of the received and own incoming NF-e
    PayableGrid,        // the payable duplicates of the document's expense
    ReceiptItemGrid,    // the items of the goods-receipt protocol (received NF-e)
    IncomingTransport,  // MOSTRAR_OBJETO_TRANSPORTE with its volumes (own incoming NF-e)
    OrderFinanceGrid,   // GRIDOCF, the purchase orders of the goods receipt
    SupplierOrderGrid,  // GRIDRELPCFOR, the supplier orders of the goods receipt
    ReceiptOrderGrid,   // GRIDRMERC, the ordered items of the goods receipt
    ReceiptTypeGrid,    // GRIDRELDADOS by the receipt type (7 and 8 lay it out)
};

// One rule of the tab table: its condition (none: always), the tabs ("TABSET/index") and frames it
// shows, its loader.
struct TabRule {
    TabCondition when;
    std::vector<const char*> show;
    Loader load = Loader::None;
};

// Recipient: the party is the recipient, the company the issuer (own outgoing). Issuer: the party
// is the issuer, the addressee is always the company of the login context (own incoming). Razao:
// MOSTRAR_RAZAO, the sides chosen by the issuer flag and the direction (received).
enum class PartyStep { Recipient, Issuer, Razao };

// How the header is read: by the fiscal number (own outgoing and incoming), or by the model and the
// fiscal number (received).
enum class HeaderKeys { OwnOutgoing, Received, OwnIncoming };

// One member of the NF-e detail family: everything that differs between the screens.
struct NfeScreenProfile {
    const char* screenName;
    int formCode;
    const char* caption;
    const char* identityTag;  // FORMULARIO_ATUAL, LBLFORMULARIO
    const char* entryTag;     // the document search's tag in OUTRO_FORM
    const char* LBLPRC;
    const char* LBLPSE;
    const char* LBLCFS;                      // nullptr: the screen has none
    TrapTable traps;                         // where each of the member's procedures records its failure
    const char* emitTag;                     // OUTRO_FORM of "Emit"
    const char* destTag;                     // OUTRO_FORM of "Dest"
    std::vector<const char*> clearedLabels;  // LIMPAR_CAMPOS
    std::vector<HeaderRule> header;
    std::vector<TabRule> tabs;
    PartyStep party;
    const grids::GridTable* itemGrid;
    int itemKeyColumn;
    const char* itemWindow;
    const char* transportWindow;  // nullptr: the member has none
    // What only the incoming members set; the outgoing member keeps these defaults.
    const std::vector<TabSetShape>* tabSets = nullptr;  // nullptr: the outgoing NF-e's tab sets
    HeaderKeys headerKeys = HeaderKeys::OwnOutgoing;
    bool ownTagStartsEmpty = false;         // entered under its own tag, the screen shows no document
    bool orderGridInHeader = false;         // CARREGAR_GRIDPEDIDO is the header query's last step
    std::vector<CodeText> presets = {};     // labels the identification writes before the header
    const NfeReportPart* report = nullptr;  // the printouts; nullptr: the print buttons do nothing
};

const NfeScreenProfile& ownOutgoingNfeProfile();
const NfeScreenProfile& receivedNfeProfile();     // FISCAL_SUBFRMNFe_TERCEIRO, form 681
const NfeScreenProfile& ownIncomingNfeProfile();  // FISCAL_SUBFRMNFe_PROPRIO_ENTRADA, form 545

}  // namespace vel::documents
