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
#include "books/period_batch_tab.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"

namespace vel::books {

namespace {

// The document's printed number as its header shows it ("000001234"); a number stored with other
// characters has no numeric form and is written as Null.
Whole printedNumber(const QString& label) {
    const auto n = input::key(label, Refusal{});
    return n ? *n : std::nullopt;
}

}  // namespace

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
    trapSteps(traps()["BTESCRITAFISCAL_Click"], LBLPSE, LBLPRC, [&] {
        // Without its live row the labels hold no document to book.
        if (refuseWithoutLiveDocument()) return;
        const LoginContext& login = state().mainWindow;
        EscritaFiscalInput in;
        in.document = {.NR_FISCAL = labelKey(LBLNR_FISCAL->text()),
                       .nAEF = labelKey(LBLnAEF->text()),
                       .LBLIDF_EM = LBLIDF_EM,
                       .IDtRS = labelKey(LBLIDtRS),
                       .cRS = labelKey(LBLCRS),
                       .LBLTLDF = LBLTLDF,
                       .LBLIDtRMERC = LBLIDtRMERC,
                       .LBLTE = LBLTE,
                       .LBLCNOP = LBLCNOP->text(),
                       .LBLTIPO_RS_EMIT = LBLTIPO_RS_EMIT->text(),
                       .pSN = labelAmount(LBLpSN),
                       .LBLOFE = LBLOFE,
                       .LBLCFOP = LBLCFOP};
        in.LBLIDmDF = LBLIDmDF->text();
        in.IDtOFE = labelKey(LBLIDtOFE);
        in.PSE = labelKey(LBLPSE);
        in.totals = {.vTotNF = labelAmount(LBLvTotNF->text()),
                     .vTotDESC = labelAmount(LBLvTotDESC->text()),
                     .vTotPROD = labelAmount(LBLvTotPROD->text()),
                     .vTotFrete = labelAmount(LBLvTotFrete->text()),
                     .vTotSeguro = labelAmount(LBLvTotSeguro->text()),
                     .vTotOUTROS = labelAmount(LBLvTotOUTROS->text())};
        in.CUS = labelKey(login.LBLCUS);
        in.cRSS = labelKey(login.LBLcRSS).value_or(0);
        in.workingDate = parseDisplayOrSqlDate(state().DATA_SISTEMA_SQL);

        EscritaFiscalSteps steps;
        steps.writeBookHeader = [&](db::Connection& c) { GRAVAR_FISCAL_ARQSF(c); };
        steps.writeBookFields = [&](db::Connection& c, const BookLabels& l) {
            // The labels first: the book fields take the OFE and the CFOP the computation left.
            takeBookLabels(l);
            if (l.LBLCFOP.isEmpty()) {
                CMBCFOP->setCurrentIndex(-1);
                CMBCFOP->setEditText(QString());
            } else {
                ChoiceBox(CMBCFOP).setCurrentText(l.LBLCFOP);
            }
            GRAVAR_FISCAL_ARQLF(c);
        };

        // A connection that could not be opened fails at the step that first reads from it.
        db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::Handle confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        db::Connection& settings = step(traps()["GRAVAR_FISCAL_ARQSF_RELNOTA"],
                                        [&]() -> db::Connection& { return confvel.connection(); });
        const EscritaFiscalResult r = runEscritaFiscal(veldrano.connection(), settings, in, steps);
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
    trapSteps(traps()["BTMvESTQ_Click"], LBLPSE, LBLPRC, [&] {
        if (refuseWithoutLiveDocument()) return;
        const MovementInput in{.NR_FISCAL = labelKey(LBLNR_FISCAL->text()),
                               .IDtOFE = labelKey(LBLIDtOFE),
                               .OFE = labelKey(LBLOFE),
                               .TLDF = labelKey(LBLTLDF),
                               .nAEF = labelKey(LBLnAEF->text()),
                               .NUM_DOC = printedNumber(LBLNUM_DOC->text()),
                               .DT_DOC = parseDisplayOrSqlDate(LBLDT_DOC->text()),
                               .EMITENTE = LBLEMITENTE->text(),
                               .cPART = LBLcPART,
                               .CUS = labelKey(state().mainWindow.LBLCUS),
                               .workingDate = parseDisplayOrSqlDate(state().DATA_SISTEMA_SQL)};
        // A connection that could not be opened fails at the movement's first read.
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::Connection& c =
            step(traps()["GRAVAR_FISCAL_ARQSF_MVESTQ"], [&]() -> db::Connection& { return h.connection(); });
        // Each link records how it booked, in a column the program adds to the installation.
        if (Check missing = db::installationCheck({{QStringLiteral("VELDRANO"), &c}}, db::work::kMvEstq))
            return showRefusal(*missing);
        const MovementResult r = recordStockMovement(c, in);
        if (r.periodBeingRebuilt) {
            // The document stays shown, so that the user presses again once the rebuild ended.
            ui().message(kMsgMvEstqPeriodoEmAjuste, QString(), Icon::Exclamation);
            return;
        }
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
    trapSteps(traps()["BTEFETUARAJUSTE_Click"], LBLPSE, LBLPRC, [&] {
        // The marks as the list shows them now.
        PeriodBatchInput in;
        in.step = labelKey(LBLPSE).value_or(0);
        in.nAEF = labelKey(LBLnAEF->text());
        in.rows = &periodRows_;
        in.marked = TABAJUSTE->marks();
        in.CUS = labelKey(state().mainWindow.LBLCUS);
        in.workingDate = parseDisplayOrSqlDate(state().DATA_SISTEMA_SQL);
        in.showWait = [](const QString& text, int percent) { ui().showWait(text, percent); };
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        if (Check missing = db::installationCheck({{QStringLiteral("VELDRANO"), &h.connection()}},
                                                  db::work::kPeriodAdjustments))
            return showRefusal(*missing);
        const PeriodBatchResult r = runPeriodAdjustment(h.connection(), in);
        if (r.outcome == BatchOutcome::NoPeriod) {
            ui().message(kMsgAjusteSemPeriodo, QString(), Icon::Exclamation);
        } else if (r.outcome == BatchOutcome::PeriodBeingRebuilt) {
            ui().message(kMsgAjustePeriodoEmAjuste, QString(), Icon::Exclamation);
        } else if (r.outcome == BatchOutcome::UnrecordedBooking) {
            ui().message(kMsgAjusteLancamentoSemRegistro, QString(), Icon::Exclamation);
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
