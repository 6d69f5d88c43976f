#include "common/ui/form_identity.h"

#include <QComboBox>
#include <QLabel>

#include "common/doc_registry.h"
#include "common/ui/combo_fillers.h"

namespace vel {

namespace {

void showSelecao(const ScreenState& s, QLabel* shownSelecao) {
    if (shownSelecao) shownSelecao->setText(s.LBLSELECAO);
}

// The procedure's live steps, by short name, into the step box.
void fillSteps(const ScreenState& s, QComboBox* CMBSEL) {
    PREENCHER_COMBO_DOC_FILTRO(CMBSEL, QStringLiteral("veldrano_doc_pse_processo"), QStringLiteral("SEL"),
                               QStringLiteral("PRC"), s.LBLPRC);
}

// Form code, then the procedure registered for it and that procedure's code ("0" when none).
void identifyByFormCode(ScreenState& s, int cfs, QLabel* shownSelecao) {
    s.LBLCFS = QString::number(cfs);
    s.LBLSELECAO = OBTER_PROCEDIMENTO_FORMULARIO(cfs);
    showSelecao(s, shownSelecao);
    s.LBLPRC = QString::number(OBTER_PRC(s.LBLSELECAO));
}

}  // namespace

void identifyWithStepBox(ScreenState& s, int cfs, QComboBox* CMBSEL, QLabel* shownSelecao) {
    identifyByFormCode(s, cfs, shownSelecao);
    fillSteps(s, CMBSEL);
}

void identifyWithFixedStep(ScreenState& s, int cfs, int pse, QLabel* shownSelecao) {
    identifyByFormCode(s, cfs, shownSelecao);
    s.LBLPSE = QString::number(pse);
    s.LBLSEL = OBTER_SEL_PROCESSO(pse);
}

void identifyByMode(ScreenState& s, int cfs, int prc, QComboBox* CMBSEL, QLabel* shownSelecao) {
    s.LBLCFS = QString::number(cfs);
    s.LBLPRC = QString::number(prc);
    s.LBLSELECAO = OBTER_PROCEDIMENTO(prc);
    showSelecao(s, shownSelecao);
    fillSteps(s, CMBSEL);
}

bool chooseStep(ScreenState& s, const QString& chosenText) {
    if (chosenText.isEmpty()) return false;
    s.LBLPSE = QString::number(OBTER_PSE(chosenText));
    return true;
}

bool chooseReport(ScreenState& s, const QString& chosenText) {
    if (chosenText.isEmpty()) return false;
    s.LBLcREL = QString::number(OBTER_RELATORIO(chosenText));
    return true;
}

}  // namespace vel
