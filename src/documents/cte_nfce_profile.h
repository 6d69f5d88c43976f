#pragma once

#include <QString>
#include <vector>

#include "common/trap_site.h"
#include "documents/cte_nfce_data.h"
#include "documents/field_captions.h"
#include "documents/tab_set_shape.h"

namespace vel::documents {

// How one column of the header row reaches the screen.
enum class FieldFill {
    Text,       // as stored; Null empties
    Date,       // dd/mm/yyyy
    Time,       // hh:mm:ss
    Digits6,    // at least six digits, zeros in front
    Amount,     // ###,###,##0.00; Null shows "0,00"
    Chain,      // the column in its label; the fields under it only when it is not Null
    MapText,    // the code, and its text from the map compared as text
    MapNumber,  // the code, and its text from the map compared as a number (`other` for any other)
    Receipt,    // an amount written only for an exit document of the screen's receipt rule
};

struct CodeName {
    const char* code;
    const char* text;
};

struct Field {
    FieldFill fill;
    const char* frame;
    const char* label;  // nullptr: the column decides but shows nowhere
    const char* column;
    std::vector<Field> then = {};
    const char* textLabel = nullptr;  // maps: where the text goes (a label or an option box)
    std::vector<CodeName> map = {};
    const char* other = nullptr;
    bool disablesBox = false;  // a text written into the option box disables it
};

// Where a member takes the number of the document it shows.
enum class NumberFrom {
    SearchUnderNfeTag,  // the search's number, only when entered under the own NF-e tag
    SearchAnyOtherTag,  // the search's number, whenever entered under another screen's tag
    SearchBar,          // its own search bar
};

// Which file of numbers the header reads.
enum class HeaderFile { Own, Received, ByIssuerBox };

// When the receivable amount is shown.
enum class ReceiptRule { ExitDocument, Never, OwnExitDocument };

struct InnerFrame {
    const char* name;
    const char* parent;
    const char* caption;
};

// One member of the CT-e, CC-e and NFC-e family: everything that differs between the screens.
struct CteNfceProfile {
    const char* screenName;
    int formCode;
    const char* identityTag;
    TrapTable traps;  // where each procedure records its failure; a member has the procedures named
    NumberFrom numberFrom;
    HeaderFile file;
    ReceiptRule receipt;
    bool ordersAlways;            // the service release grid joins the service orders for every type
    bool report;                  // "Rprod" prints the products report
    const char* overflowTrailer;  // the trailer of a last page filled past line 68
    bool itemPick;                // a click on an item row chooses it for the item window
    bool step879;                 // the screen sets its process step when it identifies itself
    bool partyGuard;              // an empty party code skips the panel
    bool companyRegistrations;    // CNPJ, IE and CCM of the own company as issuer
    bool partyTypes;              // the panel writes the party type texts
    const char* typeEmit;         // spelling of the issuer's type label
    const char* partyCode;        // LBLCRS or LBLcRS
    const char* statusFrame;
    std::vector<TabSetShape> tabSets;  // TABGERAL first
    std::vector<InnerFrame> innerFrames;
    const char* productFrame;
    const char* itemGridName;
    std::vector<const char*> cleared;      // LIMPAR_CAMPOS
    std::vector<const char*> hidden;       // MOSTRAR_OBJETOS, every state ("TABGERAL/n" or a frame)
    std::vector<const char*> shownBefore;  // state "SEL", before the release grid
    std::vector<const char*> shownAfter;   // state "SEL", after it
    bool entryShowsRmr;                    // an entry document shows the receiving-protocol frame
    std::vector<Field> header;
    std::vector<OwnCaption> captions;  // the member's own captions of the header's fields
};

const CteNfceProfile& ownCteProfile();
const CteNfceProfile& receivedCteProfile();
const CteNfceProfile& correctionLetterProfile();
const CteNfceProfile& ownNfceProfile();
const CteNfceProfile& receivedNfceProfile();

}  // namespace vel::documents
