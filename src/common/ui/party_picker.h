#pragma once

#include <QString>
#include <optional>

#include "common/screen_state.h"
#include "common/ui/branch_choice_caller.h"

class QComboBox;
class QGroupBox;
class QWidget;

namespace vel {

class CaptionLabel;

// How one screen's party picker differs: whether the type choice writes the type label, whether
// the branch choice also gets the screen's state word, and the location codes of its handlers (as
// the screen's partyPickerLocation maps them). The user's own type pick is trapped; a cascade that
// runs the type choice traps it under its own code.
struct PartyPickerVariant {
    bool typeChoiceWritesType;
    bool handsOverProcess;  // OUTRO_PROCESSO := LBLPROCESSO before the branch choice
    const char* typeClickCode;
    const char* typeKeyCode;
    const char* typeCaptionCode;
    const char* nameChoiceCode;
    const char* nameCaptionCode;
};

extern const PartyPickerVariant kDocumentSearchParties;
extern const PartyPickerVariant kConsultationParties;

// The party picker of the search screens: a party type, then a party name of that type; a head
// office opens the head-office and branch choice. A screen inherits it: the controls and the hidden
// party labels become the screen's own, under their names, and the screen places the two frames
// that buildPartyPicker makes.
class PartyPicker : public BranchChoiceCaller {
  public:
    // Hidden party labels.
    QString LBLIDtRS, LBLcRS, LBLIDcRS, LBLcMZ, LBLMATRIZ, LBLTIPOCST_RS, LBLESPECIE, LBLRAZAOSOCIAL;

    QGroupBox* FRARAZAOSOCIAL = nullptr;
    CaptionLabel* LBLTIPORS = nullptr;
    QComboBox* CMBTIPORAZAO = nullptr;
    QComboBox* CMBRAZAOSOCIAL = nullptr;
    QGroupBox* FRAMOSTRARRS = nullptr;
    CaptionLabel* LBLRAZAOSOCIAL_SHOWN = nullptr;  // LBLRAZAOSOCIAL

    // The type choice: refills the names of the type (and, where the variant says so, writes
    // LBLIDtRS). Untrapped where a cascade runs it; the user's pick is trapped.
    void CMBTIPORAZAO_Click();
    void CMBRAZAOSOCIAL_Click();
    // The click on the chosen name, and on "TIPO RS :": no party chosen.
    void LBLRAZAOSOCIAL_Click();

    // The party the queries read: only while the name list shows a text; its type, and its code or,
    // in the mode "MATRIZ + FILIAL", its head office's code.
    struct PartyChoice {
        std::optional<qint64> IDtRS, CRS, CMZ;
    };
    PartyChoice partyChoice() const;

    // BranchChoiceCaller.
    QString branchChoiceHeadOfficeCode() const override { return LBLcRS; }
    QString branchChoiceHeadOfficeName() const override { return LBLMATRIZ; }
    QString branchChoicePartyType() const override { return LBLIDtRS; }
    void confirmBranchChoice(const QString& cRS, const std::optional<QString>& scope,
                             const QString& shownName) override;
    void cancelBranchChoice() override;

  protected:
    PartyPicker(ScreenState& host, const PartyPickerVariant& variant);
    // Makes FRARAZAOSOCIAL and FRAMOSTRARRS as children of `parent`; the screen lays them out.
    void buildPartyPicker(QWidget* parent);
    // Empties every party label and the name list's text, and shows the no-party face.
    void forgetParty();
    // After a choice that leaves a name: the screen's own buttons and search refresh.
    virtual void partyChosen() = 0;
    virtual QByteArray partyPickerLocation(const char* routine, const char* code) const {
        (void)routine;
        return QByteArray(code);
    }

  private:
    void fillPartyNames();
    void showName();
    qint64 typeCode() const;

    ScreenState& host_;
    const PartyPickerVariant& variant_;
};

}  // namespace vel
