#pragma once

#include <QString>

#include "common/screen_state.h"

class QComboBox;
class QLabel;

namespace vel {

// The identification step of a screen (IDENTIFICAR_FORMULARIO), in its three forms. Each fills
// the screen's state members; `shownSelecao`, when given, is the visible label that shows
// LBLSELECAO.

// A: a screen with a step box: form code, procedure name and code, box filled with the steps.
void identifyWithStepBox(ScreenState& s, int cfs, QComboBox* CMBSEL, QLabel* shownSelecao = nullptr);
// B: a screen that carries one fixed step: also LBLPSE and its short name in LBLSEL.
void identifyWithFixedStep(ScreenState& s, int cfs, int pse, QLabel* shownSelecao = nullptr);
// C: a screen whose procedure follows from its mode.
void identifyByMode(ScreenState& s, int cfs, int prc, QComboBox* CMBSEL, QLabel* shownSelecao = nullptr);

// CMBSEL_Click: an empty choice changes nothing and answers false; otherwise LBLPSE becomes the
// step code of the chosen short name (0 when none) and the answer is true.
bool chooseStep(ScreenState& s, const QString& chosenText);
// The report box's choice, likewise: LBLcREL becomes the report's code (0 when none).
bool chooseReport(ScreenState& s, const QString& chosenText);

}  // namespace vel
