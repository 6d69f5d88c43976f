#pragma once

namespace vel::documents {

// Where a sheet's protocol block comes from.
enum class ProtocolBlock {
    ShippingWhenExit,  // the pre-note line with the shipping protocol, for direction "1" only
    ReceiptWhenEntry,  // the receipt line with the receipt protocol, for direction "0" only
    ReceiptAlways,     // the receipt line whatever the direction
};

// The columns of the product list read from the protocol-item grid; -1: not printed.
struct ProductListColumns {
    int gate;  // a row prints only when this cell is not empty
    int os;
    int name;
    int pn;
    int ctrli;
    int serie;
    int serial;
    int sit;
};

// The item-table columns of the FFD sheet in the item grid. The last one, the item key, is also the
// column whose empty cell leaves a row off the sheet.
struct FfdItemColumns {
    int item;
    int code;
    int name;
    int quantity;
    int ncm;
    int unitValue;
    int value;
    int key;
};

// The printouts of one NF-e detail screen: what its product list, FFD sheet and FAEF sheet read and
// print differently from the other members of the family.
struct NfeReportPart {
    // Location codes of the print commands and the reports.
    const char* BTRPROD_Click;
    const char* BTFFD_Click;
    const char* BTFEF_Click;
    const char* BTPDF_Click;  // nullptr: the button has no click procedure
    const char* RELATORIO_RELPROD;
    const char* DOCIMPR_FFD;
    const char* DOCIMPR_AEF_DETALHADO;
    const char* ffdProcedure;   // the name the FFD's handler records
    const char* faefProcedure;  // the name the FAEF's handler records

    // Labels (or kept screen values) behind the values that differ by member; nullptr: none.
    const char* listDateLabel;        // the date of the product list's document line
    const char* aammLabel;            // the period's AAMM
    const char* issuerKindLabel;      // "0- Emissão própria" / "1- Terceiros"
    const char* purchaseOrderLabel;   // the FFD's purchase order
    const char* protocolIssuerLabel;  // the FFD's "Emito Por" after "PRENOTA"
    const char* cfopLabel;            // the FFD's CFOP at the end of the book-period line
    const char* signOffIssuerLabel;   // the FAEF's issuer line

    // Product list.
    ProductListColumns list;
    const ProductListColumns* commerceList;  // the 8-column grid of a type-5 shipping protocol
    bool listFiscalNumberJoined;             // "Nr Fiscal .: " and the key in one text
    bool listShippingLine;                   // the "RMX .: " line
    int listSitTab;
    bool listClientIsRecipient;  // "Cliente >>.:" names the recipient: the company issued the document

    // FFD sheet.
    const char* ffdTitle;
    const char* ffdTrailer;
    ProtocolBlock ffdProtocol;
    bool ffdReceiptBlock;  // the receipt type and the XML entry
    bool ffdBilling;       // the fiscal billing line, the instalments and the exit control
    FfdItemColumns ffdItems;

    // FAEF sheet.
    const char* faefTitle;
    bool faefReceiptAlways;  // the receipt line whatever the direction
    bool faefAlwaysCredit;   // "CREDITO" whatever the direction
    const char* signOffCaption;
    const char* faefTrailer;
};

// The own outgoing, own incoming and received NF-e screens.
const NfeReportPart& ownOutgoingReportPart();
const NfeReportPart& ownIncomingReportPart();
const NfeReportPart& receivedReportPart();

}  // namespace vel::documents
