#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "common/trap_site.h"
#include "sped/blocks/data/k200_rebuild.h"

namespace vel {
class ScreenHost;
}

namespace vel::sped::blocks {

class BlockScreen;

// What a tab of the tab set holds.
enum class Panel { None, Search, Stock, Period, Inventory, Result, Entry, Exit, Transfer };

struct LegendRow {
    const char* reg;
    const char* description;
    const char* level;
    const char* occurrence;
};

// A step code of the registry and the state word it sets.
struct StepRule {
    qint64 pse;
    const char* state;
};

// What a state word shows besides the step box: the tab (-1: the register legend instead of the
// tab set), its help line and whether the legend stays beside the tabs.
struct StateView {
    const char* state;
    int tab;
    const char* help;
    bool legendToo = false;
};

// One member of the block-screen family: its identity, its steps and panels, and the few things
// it does its own way, as data and small strategy functions. The frame, the text panel,
// the export and the wait window are the family's (BlockScreen).
struct BlockProfile {
    const char* screenName;
    const char* caption;
    const char* identityTag;
    int formCode;
    TrapTable traps;  // every trapped procedure's location code and stored name
    const char* legendTitle;
    char legendBlock;
    std::vector<LegendRow> legend;
    std::vector<StepRule> steps;
    const char* otherStepState;  // the state of any other step; nullptr keeps the state word
    std::vector<StateView> views;
    const char* detailText;  // LBLDETALHE_PSE in state "OBTER"; nullptr: none
    std::vector<std::pair<const char*, Panel>> tabs;
    const char* actionButton;         // the member's own button shown by a choice (nullptr: none)
    const char* actionCaption;        // its caption
    const char* comboState;           // the state in which CARREGAR_COMBO fills the lists
    std::vector<qint64> searchSteps;  // "&Pesquisar" acts only in these steps (none listed: in any)
    K200DateRule k200Date;            // the DT_EST of a K200 rebuild
    QStringList waitTexts;            // the wait window's texts, one a showing, in order
    qint64 defaultNameStep;           // the step in which "Gerar TXT" proposes the name (0: every step)
    const char* defaultFileName;
    const char* sheetTitle;
    // The member's procedures.
    void (*fillLists)(BlockScreen&);                    // CARREGAR_COMBO
    void (*search)(BlockScreen&);                       // "&Pesquisar" after its check
    void (*action)(BlockScreen&);                       // the action button
    void (*writer)(BlockScreen&, const QString& path);  // GERAR_ARQUIVOTXT
    // The members that pick a method of obtaining the stock (CMBOBTER): only the code "1" rebuilds.
    bool methodList = false;
    const char* tlfBox = "CMBTIPO_TLF";  // the name of the launch-type box of the search panel
    // Whether the entry, exit and transfer frames total their rows and the items' accounting value.
    bool itemTotals = false;
    // Whether a changed filter hides the exit and transfer tabs too, beside the list and entry tabs.
    bool refreshHidesExitAndTransfer = false;
    // The spreadsheet's file name where it is not the title's (nullptr: the title's).
    QString (*sheetFileName)(const BlockScreen&) = nullptr;
};

const BlockProfile& blockKProfile();
const BlockProfile& block0Profile();
const BlockProfile& blockHProfile();
// Block K under other identities: E, G, 1 and 9 with the K200 grid and extract, B, C and D with
// the reduced flow that copies and shows nothing.
const BlockProfile& blockEProfile();
const BlockProfile& blockGProfile();
const BlockProfile& block1Profile();
const BlockProfile& block9Profile();
const BlockProfile& blockBProfile();
const BlockProfile& blockCProfile();
const BlockProfile& blockDProfile();

// Registers the block screens by name; each replaces the stand-in of its name.
void registerBlockScreens(ScreenHost& host);

}  // namespace vel::sped::blocks
