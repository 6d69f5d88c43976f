// The grids that the book computation and the period adjustment fill: the book lines of the
// document shown (tab "Escrituração") and the stock-moving documents of a period (tab "AJUSTES"),
// with the choice of that period.
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "books/book_line_grid.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books/period_batch_tab.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/ui/flex_grid.h"

namespace vel::books {

namespace {

const QString kNothingSelected = QStringLiteral("Não ocorreu Seleção de Dados !");
const QString kAttention = QStringLiteral("ATENÇÃO");

// An empty result hides the item tab, as it always has; the book-line tab stays.
constexpr int kItemTab = 2;
constexpr int kAdjustTab = 8;

}  // namespace

// ---- The book-line grid ----

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::AJUSTAR_GRIDFISCAL() {
    trap(traps()["AJUSTAR_GRIDFISCAL"], LBLPSE, LBLPRC,
         [&] { layOutBookLineGrid(*GRIDDADOS, CMBGRID->currentText()); });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDFISCAL_ARQSF_RELNOTA() {
    trap(traps()["CARREGAR_GRIDFISCAL_ARQSF_RELNOTA"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDFISCAL();
        const int listed =
            fillBookLineGrid(*GRIDDADOS, db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                             labelKey(LBLNR_FISCAL->text()), CMBGRID->currentText());
        if (listed == 0) {
            ui().message(kNothingSelected, kAttention, Icon::Exclamation);
            TABGERAL->setTabVisible(kItemTab, false);
            return;
        }
        LBLTOTITEM_e->setText(QString::number(listed));
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBGRID_Click() {
    trap(traps()["CMBGRID_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBGRID->currentText().isEmpty()) return;
        CARREGAR_GRIDFISCAL_ARQSF_RELNOTA();
    });
}

// ---- The period choice ----

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBAAMM_SEL_Click(int index) {
    trap(traps()["CMBAAMM_SEL_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBAAMM_SEL->currentText().isEmpty()) return;
        // The entry chosen carries its own period: the label alone may name several.
        const QVariant period = index >= 0 && CMBAAMM_SEL->itemText(index) == CMBAAMM_SEL->currentText()
                                    ? CMBAAMM_SEL->itemData(index)
                                    : QVariant();
        LBLnAEF->setText(period.isValid() ? QString::number(period.toLongLong()) : QStringLiteral("0"));
        BTAJUSTARAEF->setVisible(true);
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::LBLMAEF_Click() {
    trap(traps()["LBLMAEF_Click"], LBLPSE, LBLPRC, [&] {
        LBLnAEF->clear();
        CMBAAMM_SEL->setCurrentIndex(-1);
        CMBAAMM_SEL->setEditText(QString());
        BTAJUSTARAEF->setVisible(false);
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTAJUSTARAEF_Click() {
    trap(traps()["BTAJUSTARAEF_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("AJUSTAR AEF");
        INICIAR_TELA();
    });
}

// ---- The period's document list ----

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF() {
    trap(traps()["CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF"], LBLPSE, LBLPRC, [&] {
        periodRows_.clear();
        TABAJUSTE->AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF();
        periodRows_ = periodAdjustmentList(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                                           labelKey(LBLnAEF->text()));
        if (periodRows_.empty()) {
            ui().message(kNothingSelected, kAttention, Icon::Exclamation);
            TABGERAL->setTabVisible(kItemTab, false);
        } else {
            TABAJUSTE->show(periodRows_);
            TABGERAL->setTabVisible(kAdjustTab, true);
            TABGERAL->setCurrentIndex(kAdjustTab);
        }
        TABAJUSTE->COLORIRGRID();
    });
}

}  // namespace vel::books
