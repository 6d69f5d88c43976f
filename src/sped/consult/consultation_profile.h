#pragma once

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace vel {
class ScreenHost;
}

namespace vel::sped::consult {

// One opening mode of a consultation screen: the caller tag its opener leaves, the procedure code
// it sets, the window caption and the start panel's title.
struct ConsultationMode {
    const char* word;  // "CSTA", "REL", "EST"
    int prc;
    const char* caption;
    const char* title;
};

// One member of the SPED consultation family: its identity, its modes, its tab captions and the
// few things the members do differently. The frame, the filters, the loaders, the reports and
// the export are the family's (ConsultationScreen).
struct ConsultationProfile {
    const char* screenName;
    int formCode;
    const char* identityTag;
    const char* designCaption;
    const char* locationPrefix;                                      // "S-0598-"
    std::vector<std::pair<const char*, const char*>> locationCodes;  // procedure -> its own code
    std::vector<ConsultationMode> modes;
    std::array<const char*, 9> tabCaptions;
    int resultTab;            // the tab of GRIDDADOS
    int productTab;           // the tab of the product picker
    bool detailedInventory;   // report "185" and the inventory total
    bool informShowsInfoTab;  // state "INFORMAR" shows tab 8
    // Whether a report of a step is a booked report that needs an assessment period.
    bool (*needsPeriod)(qint64 pse, qint64 cREL);
    // The procedure name shown above the step box.
    bool showsSelecao = false;
    // Procedures the member records under a name of its own (the family's name -> the member's).
    std::vector<std::pair<const char*, const char*>> recordedNames = {};
    // Whether a pre-note type is coded only while a pre-note is shown.
    bool preNoteTypeOnlyWithPreNote = false;
    // The printed bookkept stock: whether its last page closes with the report's whole number as
    // the other pages do.
    bool stockReportWholeNumberLast = false;
};

const ConsultationProfile& efdIcmsIpiProfile();

// The ECF, ECD, eSocial, EFD-Reinf and EFD Contribuições members, in that order.
const ConsultationProfile& ecfProfile();
const ConsultationProfile& ecdProfile();
const ConsultationProfile& eSocialProfile();
const ConsultationProfile& reinfProfile();
const ConsultationProfile& contribuicaoProfile();
const std::vector<const ConsultationProfile*>& memberProfiles();

// Registers the consultation screens by name; each replaces the stand-in of its name.
void registerConsultScreens(ScreenHost& host);

}  // namespace vel::sped::consult
