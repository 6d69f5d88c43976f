// The action buttons that write the books and the stock of the adjustment screen: "Escrita
// Fiscal" for the document shown, "MvEstq" for its stock movement and "Ajustar AEF" for the marked
// documents of a period. The work itself is the book computation's; here the screen hands over
// its labels, shows the outcome and returns to its start.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "books/book_writers.h"
#include "books/computation/book_run.h"
#include "books/computation/book_step.h"
#include "books/computation/period_adjustment.h"
#include "books/computation/stock_movement.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"

namespace vel::books {

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::takeBookLabels(const BookLabels& l) {
    LBLcRT = l.LBLcRT;
    LBLcTF = l.LBLcTF;
    LBLPSCM = l.LBLPSCM;
    LBLcRT_Emit = l.LBLcRT_Emit;
    LBLIDtRMERC = l.LBLIDtRMERC;
    LBLTE = l.LBLTE;
    LBLOFE = l.LBLOFE;
    LBLCFOP = l.LBLCFOP;
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTESCRITAFISCAL_Click() {
    trapSteps("T-0756-00054", "BTESCRITAFISCAL_Click", LBLPSE, LBLPRC, [&] {
        // Without its live row the labels hold no document to book.
        if (refuseWithoutLiveDocument()) return;
        const LoginContext& login = state().mainWindow;
        EscritaFiscalInput in;
        in.document = {.LBLNR_FISCAL = LBLNR_FISCAL->text(),
                       .LBLnAEF = LBLnAEF->text(),
                       .LBLIDF_EM = LBLIDF_EM,
                       .LBLIDtRS = LBLIDtRS,
                       .LBLcRS = LBLCRS,
                       .LBLTLDF = LBLTLDF,
                       .LBLIDtRMERC = LBLIDtRMERC,
                       .LBLTE = LBLTE,
                       .LBLCNOP = LBLCNOP->text(),
                       .LBLTIPO_RS_EMIT = LBLTIPO_RS_EMIT->text(),
                       .LBLpSN = LBLpSN,
                       .LBLOFE = LBLOFE,
                       .LBLCFOP = LBLCFOP};
        in.LBLIDmDF = LBLIDmDF->text();
        in.LBLIDtOFE = LBLIDtOFE;
        in.LBLPSE = LBLPSE;
        in.totals = {.LBLvTotNF = LBLvTotNF->text(),
                     .LBLvTotDESC = LBLvTotDESC->text(),
                     .LBLvTotPROD = LBLvTotPROD->text(),
                     .LBLvTotFrete = LBLvTotFrete->text(),
                     .LBLvTotSeguro = LBLvTotSeguro->text(),
                     .LBLvTotOUTROS = LBLvTotOUTROS->text()};
        in.LBLCUS = login.LBLCUS;
        in.cRSS = valueAsNumber(login.LBLcRSS);
        in.workingDateSql = state().DATA_SISTEMA_SQL;

        const BookHeader header = bookHeader();
        EscritaFiscalSteps steps;
        steps.writeBookHeader = [&](db::Connection& c) { writeBookHeader(c, header); };
        steps.writeBookFields = [&](db::Connection& c, const BookLabels& l) {
            // The labels first: the book fields take the OFE and the CFOP the computation left.
            takeBookLabels(l);
            if (l.LBLCFOP.isEmpty()) {
                CMBCFOP->setCurrentIndex(-1);
                CMBCFOP->setEditText(QString());
            } else {
                ChoiceBox(CMBCFOP).setCurrentText(l.LBLCFOP);
            }
            updateBookFields(c, bookFields());
        };

        const EscritaFiscalResult r = runEscritaFiscal(in, steps);
        switch (r.outcome) {
            case RunOutcome::NoPeriod:
                ui().message(kMsgEscritaSemPeriodo, QString(), Icon::Exclamation);
                return;
            case RunOutcome::NoDocument:
                showNoLiveDocument();
                return;
            case RunOutcome::Written:
                takeBookLabels(r.labels);
                nLFI_ATUAL = r.nLFI;
                BTCANCELAR_Click();
                return;
        }
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTMvESTQ_Click() {
    LBLPROCESSO = QStringLiteral("MVESTQ");
    CONSISTE();
    if (state().FLAG_VER == QLatin1String("VER")) return;
    trapSteps("T-0756-00038", "BTMvESTQ_Click", LBLPSE, LBLPRC, [&] {
        if (refuseWithoutLiveDocument()) return;
        const MovementResult r = recordStockMovement({.LBLNR_FISCAL = LBLNR_FISCAL->text(),
                                                      .LBLIDtOFE = LBLIDtOFE,
                                                      .LBLOFE = LBLOFE,
                                                      .LBLTLDF = LBLTLDF,
                                                      .LBLnAEF = LBLnAEF->text(),
                                                      .LBLNUM_DOC = LBLNUM_DOC->text(),
                                                      .LBLDT_DOC = LBLDT_DOC->text(),
                                                      .LBLEMITENTE = LBLEMITENTE->text(),
                                                      .LBLcPART = LBLcPART,
                                                      .LBLCUS = state().mainWindow.LBLCUS,
                                                      .workingDateSql = state().DATA_SISTEMA_SQL});
        if (!r.found) {
            showNoLiveDocument();
            return;
        }
        LBLnAEF_ATUAL = QString::number(r.openPeriod);
        if (r.headerWritten) nMvEstq_ATUAL = r.nMvEstq;
        if (r.otherPeriod) ui().message(kMsgMvEstqOutroPeriodo);
        BTCANCELAR_Click();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTEFETUARAJUSTE_Click() {
    LBLPROCESSO = QStringLiteral("AJUSTAR MVESTQ");
    CONSISTE();
    if (state().FLAG_VER == QLatin1String("VER")) return;
    trapSteps("T-0756-00044", "BTEFETUARAJUSTE_Click", LBLPSE, LBLPRC, [&] {
        // The marks as the list shows them now, walked over the rows counted once.
        const int listed = GRIDAJUSTE->rows() - 1;
        std::vector<bool> marks;
        marks.reserve(static_cast<std::size_t>(std::max(listed, 0)));
        for (int r = 1; r <= listed; ++r) marks.push_back(GRIDAJUSTE->textMatrix(r, kColAjustar) == kMarked);
        const PeriodBatchResult r = runPeriodAdjustment({.LBLPSE = LBLPSE,
                                                         .LBLnAEF = LBLnAEF->text(),
                                                         .rows = &periodRows_,
                                                         .marked = std::move(marks),
                                                         .LBLCUS = state().mainWindow.LBLCUS,
                                                         .workingDateSql = state().DATA_SISTEMA_SQL});
        if (r.outcome == BatchOutcome::NoPeriod) {
            ui().message(kMsgAjusteSemPeriodo, QString(), Icon::Exclamation);
        } else if (r.outcome == BatchOutcome::Done) {
            if (!r.countMessage.isEmpty()) {
                ui().message(r.countMessage);
            } else {
                LBLnAEF_ATUAL = QString::number(r.openPeriod);
                if (r.showPeriodMessage) ui().message(kMsgMvEstqOutroPeriodo);
            }
        }
        BTCANCELAR_Click();
    });
}

}  // namespace vel::books
