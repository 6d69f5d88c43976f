#pragma once

#include <QString>
#include <optional>

namespace vel {

// What the head-office and branch choice (SIS_SUBFRMFILIAL) reads from and writes back into the
// one caller whose party choice it narrows, the fiscal document search. That screen implements it;
// the branch choice finds the loaded screen through the screen host and never loads it.
class BranchChoiceCaller {
  public:
    virtual ~BranchChoiceCaller() = default;

    // The head office the caller looked up, as its labels hold it: its code (LBLcRS), its name
    // (LBLMATRIZ) and its party type (LBLIDtRS).
    virtual QString branchChoiceHeadOfficeCode() const = 0;
    virtual QString branchChoiceHeadOfficeName() const = 0;
    virtual QString branchChoicePartyType() const = 0;

    // "Confirmar": LBLcRS := cRS; LBLTIPOCST_RS := scope ("FILIAL", "MATRIZ" or "MATRIZ + FILIAL"),
    // left as it is when there is none; LBLRAZAOSOCIAL := shownName. Nothing else is written.
    virtual void confirmBranchChoice(const QString& cRS, const std::optional<QString>& scope,
                                     const QString& shownName) = 0;
    // "Cancelar": empties the text of CMBRAZAOSOCIAL (its list stays), then LBLMATRIZ,
    // LBLRAZAOSOCIAL, LBLcRS and LBLcMZ.
    virtual void cancelBranchChoice() = 0;
};

}  // namespace vel
