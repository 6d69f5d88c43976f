/*
 * Shows the list of periods to be adjusted and lets the user mark or unmark all its rows at once.
 * The marks are kept nowhere but in the grid's own kColAjustar column: the button writes them
 * there and marks() reads them back. Filling comes in order: the headings set the columns, show()
 * writes the rows, and only then can COLORIRGRID read the code that decides each row's colour.
 */
#include "books/period_batch_tab.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "common/error_logger.h"
#include "common/screen_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/named.h"

namespace vel::books {

namespace {

// The captions are also the button's state: BTMARCAR_Click compares the current text with them to
// decide what to do.
const QString kMarkAll = QStringLiteral("MARCAR TODOS");
const QString kUnmarkAll = QStringLiteral("DESMARCAR TODOS");

QLabel* value(QWidget* parent, const char* name) {
    auto* l = named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

PeriodBatchTab::PeriodBatchTab(const ScreenState& screen, QWidget* parent)
    : QWidget(parent), screen_(screen) {
    setObjectName(QStringLiteral("TABAJUSTE"));
    FRARESULTADO = named(new QGroupBox(this), "FRARESULTADO");
    auto* lay = new QVBoxLayout(FRARESULTADO);
    auto* top = new QHBoxLayout;
    BTMARCAR = named(new QPushButton(kMarkAll, FRARESULTADO), "BTMARCAR");
    // In a dialog, an auto-default button could be pressed by the Enter key and change every mark.
    BTMARCAR->setAutoDefault(false);
    LBLITENSELECIONADOS = value(FRARESULTADO, "LBLITENSELECIONADOS");
    LBLQTDE_REG = value(FRARESULTADO, "LBLQTDE_REG");
    top->addWidget(BTMARCAR);
    top->addStretch();
    top->addWidget(LBLITENSELECIONADOS);
    top->addWidget(LBLQTDE_REG);
    lay->addLayout(top);
    GRIDAJUSTE = named(new FlexGrid(FRARESULTADO), "GRIDAJUSTE");
    lay->addWidget(GRIDAJUSTE, 1);
    (new QVBoxLayout(this))->addWidget(FRARESULTADO);
    connect(BTMARCAR, &QPushButton::clicked, this, [this] { BTMARCAR_Click(); });
}

void PeriodBatchTab::AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF() {
    trap(FISCAL_FRMESCRITA_FISCAL_AJUSTE::traps()["AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF"], screen_.LBLPSE,
         screen_.LBLPRC, [&] {
             FlexGrid& g = *GRIDAJUSTE;
             g.setVisible(false);
             g.clear();
             g.setVisible(true);
             g.setCols(kPeriodListColumnCount);
             g.setRows(1);
             g.setRow(0);
             g.setCol(0);
             writeHeadings(g, kPeriodListColumns.data(), kPeriodListColumnCount,
                           [](const PeriodListColumn& col, int) {
                               return (col.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
                           });
         });
}

// Lists rows[i] in grid row i + 1; marks() relies on the same shift.
void PeriodBatchTab::show(const std::vector<PeriodListRow>& rows) {
    FlexGrid& g = *GRIDAJUSTE;
    const int count = static_cast<int>(rows.size());
    g.setRows(count + 1);
    for (int r = 0; r < count; ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)].cells;
        // Column 0 is skipped, and a row with fewer cells than columns fills only those it has.
        for (int c = 1; c < kPeriodListColumnCount && c < cells.size(); ++c)
            g.setTextMatrix(r + 1, c, cells[c]);
    }
    g.setEnabled(true);
    LBLITENSELECIONADOS->setText(QStringLiteral("Foram Selecionados %1 Items").arg(count));
    LBLITENSELECIONADOS->setVisible(true);
    FRARESULTADO->setVisible(true);
}

void PeriodBatchTab::COLORIRGRID() {
    trap(FISCAL_FRMESCRITA_FISCAL_AJUSTE::traps()["COLORIRGRID"], screen_.LBLPSE, screen_.LBLPRC, [&] {
        FlexGrid& g = *GRIDAJUSTE;
        for (int r = 1; r < g.rows(); ++r) {
            const Rgb rgb = periodRowColour(g.textMatrix(r, kColTldf));
            const QColor colour(rgb.r, rgb.g, rgb.b);
            for (int c = 0; c < g.cols(); ++c) g.setCellBackColor(r, c, colour);
        }
    });
}

void PeriodBatchTab::BTMARCAR_Click() {
    trap(FISCAL_FRMESCRITA_FISCAL_AJUSTE::traps()["BTMARCAR_Click"], screen_.LBLPSE, screen_.LBLPRC, [&] {
        FlexGrid& g = *GRIDAJUSTE;
        const QString caption = BTMARCAR->text();
        // Stays empty when unmarking, so the one loop below both sets and clears the marks.
        QString mark;
        if (caption == kMarkAll) {
            BTMARCAR->setText(kUnmarkAll);
            mark = kMarked;
        } else if (caption == kUnmarkAll) {
            BTMARCAR->setText(kMarkAll);
        } else {
            return;
        }
        for (int r = 1; r < g.rows(); ++r) g.setTextMatrix(r, kColAjustar, mark);
        // Tells the listener the new state, true for marked, once the rows already carry it.
        emit allMarked(!mark.isEmpty());
    });
}

void PeriodBatchTab::showMarkButton(bool visible) {
    BTMARCAR->setVisible(visible);
}

// Entry i belongs to the i-th row given to show(): with two rows and only the first marked, the
// result is {true, false}.
std::vector<bool> PeriodBatchTab::marks() const {
    const int listed = GRIDAJUSTE->rows() - 1;
    std::vector<bool> out;
    // A grid without even a heading row gives -1, which as an unsigned size would be a huge
    // reservation.
    out.reserve(static_cast<std::size_t>(std::max(listed, 0)));
    for (int r = 1; r <= listed; ++r) out.push_back(GRIDAJUSTE->textMatrix(r, kColAjustar) == kMarked);
    return out;
}

}  // namespace vel::books
