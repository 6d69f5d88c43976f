#pragma once

#include <QString>

namespace vel {

// The hidden labels every screen keeps (its state word, its identity in the documentation
// registry and the chosen process step). They are plain members of the screen under their own
// names; LBLSELECAO is also shown above the step box by the screens that have one.
struct ScreenState {
    QString LBLPROCESSO;  // state word: "INICIAR", "INFORMAR", "SEL" ...
    QString LBLCFS;       // form code
    QString LBLSELECAO;   // procedure name
    QString LBLPRC;       // procedure code
    QString LBLPSE;       // chosen or fixed process step
    QString LBLSEL;       // short name of a fixed step
    QString LBLcREL;      // chosen report (consultation screens, manual)
    QString LBLFORMULARIO;
    QString LBLOUTROFORM;
    QString LBLENTRFORM;
    QString LBLAJUDA;
};

// Sizes given in twips: 15 twips make one pixel at 96 dpi.
constexpr int twips(int t) {
    return t / 15;
}

}  // namespace vel
