#pragma once

#include <QWidget>
#include <vector>

#include "books/computation/period_adjustment.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vel {
class FlexGrid;
class ScreenState;
}  // namespace vel

namespace vel::books {

// Tab 8 "AJUSTES" of the adjustment screen: the period's stock-moving documents (GRIDAJUSTE) with
// their colours, the count line and "MARCAR TODOS". Its procedures register their errors under the
// screen's codes, with the screen's process labels.
class PeriodBatchTab : public QWidget {
    Q_OBJECT
  public:
    PeriodBatchTab(const ScreenState& screen, QWidget* parent = nullptr);

    void AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF();
    // The listed rows into the grid, with the count line.
    void show(const std::vector<PeriodListRow>& rows);
    void COLORIRGRID();
    void BTMARCAR_Click();
    // Column 0 reads "SIM", row by row, as the grid shows it now.
    std::vector<bool> marks() const;
    void showMarkButton(bool visible);

  signals:
    // "MARCAR TODOS" marked every row (true) or took the marks away (false).
    void allMarked(bool marked);

  private:
    const ScreenState& screen_;
    QGroupBox* FRARESULTADO;
    FlexGrid* GRIDAJUSTE;
    QPushButton* BTMARCAR;
    QLabel* LBLITENSELECIONADOS;
    QLabel* LBLQTDE_REG;
};

}  // namespace vel::books
