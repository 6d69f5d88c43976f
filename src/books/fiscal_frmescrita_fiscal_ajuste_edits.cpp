// The book-field edits of the adjustment screen: the choice handlers that turn a list text into
// its code, the book date, and the save with its two writers.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "books/book_writers.h"
#include "books/computation/book_step.h"
#include "books/computation/document_reader.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/retried_transaction.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/masked_date_box.h"

namespace vel::books {

namespace {

// The code of a list text: the first row of the table whose shown column holds it, in any row
// state; "0" when none.
QString codeOf(const QComboBox* box, const char* table, const char* shown, const char* code) {
    return QString::number(OBTER_CODIGO(box->currentText(), QString::fromLatin1(table),
                                        QString::fromLatin1(shown), QString::fromLatin1(code)));
}

// Days between a book date and the due date that goes with it.
constexpr int kDueDays = 1830;

}  // namespace

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTALTERAR_Click() {
    trap(traps()["BTALTERAR_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("ALTERAR");
        INICIAR_TELA();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBAAMM_Click(int index) {
    trap(traps()["CMBAAMM_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBAAMM->currentText().isEmpty()) return;
        // The entry chosen carries its own period: the label alone may name several.
        const QVariant period = index >= 0 && CMBAAMM->itemText(index) == CMBAAMM->currentText()
                                    ? CMBAAMM->itemData(index)
                                    : QVariant();
        LBLnAEF->setText(period.isValid() ? QString::number(period.toLongLong()) : QStringLiteral("0"));
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBSITUACAO_DF_Click() {
    trap(traps()["CMBSITUACAO_DF_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBSITUACAO_DF->currentText().isEmpty()) return;
        LBLIDsitDF = codeOf(CMBSITUACAO_DF, "fiscalztr_sitdf", "SITUACAO", "IDsitDF");
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBOPERACAO_ESPECIFICA_Click() {
    trap(traps()["CMBOPERACAO_ESPECIFICA_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBOPERACAO_ESPECIFICA->currentText().isEmpty()) return;
        LBLOFE = codeOf(CMBOPERACAO_ESPECIFICA, "fiscalztr_ofe", "OPERACAO_ESPECIFICA", "OFE");
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBTIPO_OPFE_Click() {
    trap(traps()["CMBTIPO_OPFE_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBTIPO_OPFE->currentText();
        if (text.isEmpty() || text == QLatin1String("TODOS")) return;
        LBLIDtOFE = codeOf(CMBTIPO_OPFE, "fiscalztr_ofe_idtipo", "TIPO_OFE", "IDtOFE");
        PREENCHER_COMBO_FILTRO(CMBOPERACAO_ESPECIFICA, QStringLiteral("fiscalztr_ofe"),
                               QStringLiteral("OPERACAO_ESPECIFICA"), QStringLiteral("IDtOFE"), LBLIDtOFE);
        CMBOPERACAO_ESPECIFICA->setCurrentIndex(-1);
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBLDF_Click() {
    trap(traps()["CMBLDF_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBLDF->currentText().isEmpty()) return;
        LBLIDtTLF->clear();
        LBLTLDF = codeOf(CMBLDF, "fiscalztr_tldf", "LDF", "TLDF");
        CARREGAR_IDtTLF();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_IDtTLF() {
    trap(traps()["CARREGAR_IDtTLF"], LBLPSE, LBLPRC, [&] {
        LBLMIDTLTDF->setVisible(true);
        CMBTIPO_TLF->setVisible(true);
        if (LBLTLDF.isEmpty())
            PREENCHER_COMBO(CMBTIPO_TLF, QStringLiteral("fiscalztr_tlf_idtipo"), QStringLiteral("Tipo_TLF"));
        else
            PREENCHER_COMBO_FILTRO(CMBTIPO_TLF, QStringLiteral("fiscalztr_tlf_idtipo"),
                                   QStringLiteral("Tipo_TLF"), QStringLiteral("TLDF"), LBLTLDF);
        CMBTIPO_TLF->setCurrentIndex(-1);
        CMBTIPO_TLF->setEditText(QString());
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBTIPO_TLF_Click() {
    trap(traps()["CMBTIPO_TLF_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBTIPO_TLF->currentText().isEmpty()) return;
        LBLIDtTLF->setText(codeOf(CMBTIPO_TLF, "fiscalztr_tlf_idtipo", "Tipo_TLF", "IDtTLF"));
    });
}

bool FISCAL_FRMESCRITA_FISCAL_AJUSTE::MSKDT_LDF_KeyPress(int key) {
    // The masked box itself lets only digits, Backspace and Enter through; Enter does nothing more.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MSKDT_LDF_LostFocus() {
    trap(traps()["MSKDT_LDF_LostFocus"], LBLPSE, LBLPRC, [&] {
        const QString typed = MSKDT_LDF->text();
        if (typed == MaskedDateBox::EMPTY) return;
        checkingDate_ = true;
        const bool good = VALIDAR_DATA(typed);
        checkingDate_ = false;
        if (good) {
            LBLDT_VDF->setText(toSqlDate(parseDisplayOrSqlDate(typed).addDays(kDueDays)));
        } else {
            MSKDT_LDF->setText(MaskedDateBox::EMPTY);
            MSKDT_LDF->setFocus();
        }
    });
}

bool FISCAL_FRMESCRITA_FISCAL_AJUSTE::refuseWithoutLiveDocument() {
    if (documentLive_) return false;
    showNoLiveDocument();
    return true;
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::showNoLiveDocument() {
    showRefusal(noLiveDocument());
    state().FLAG_VER = QStringLiteral("VER");
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BtSalvar_Click() {
    trapSteps(traps()["BtSalvar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("AJUSTE");
        CONSISTE();
        if (state().FLAG_VER == QLatin1String("VER")) return;
        if (refuseWithoutLiveDocument()) return;
        // The book fields and the book header of one document stand or fall together, run again
        // when the server undoes them to end a deadlock with another workstation. A failing
        // writer leaves this block as an exception, so the transaction is rolled back before the
        // error is registered and the program ends.
        {
            db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            db::retryingDeadlocks(h.connection(), [&](db::Transaction& tx) {
                GRAVAR_FISCAL_ARQLF(h.connection());
                GRAVAR_FISCAL_ARQSF(h.connection());
                tx.commit();
            });
        }
        BTCANCELAR_Click();
    });
}

BookFields FISCAL_FRMESCRITA_FISCAL_AJUSTE::bookFields() const {
    BookFields f;
    f.NR_FISCAL = labelKey(LBLNR_FISCAL->text()).value_or(0);
    f.nAEF = labelKey(LBLnAEF->text());
    f.CFOP = CMBCFOP->currentText();
    f.QTD_IPRNF = labelAmount(LBLQTDEITEM->text());
    f.TLDF = labelKey(LBLTLDF);
    f.OFE = labelKey(LBLOFE);
    f.IDsitDF = labelKey(LBLIDsitDF);
    // A date box that holds no whole date leaves its column alone, as an empty one does.
    f.DT_LDF = parseDisplayOrSqlDate(MSKDT_LDF->text());
    f.DT_VDF = parseDisplayOrSqlDate(LBLDT_VDF->text());
    f.CNOP = labelKey(LBLCNOP->text());
    return f;
}

BookHeader FISCAL_FRMESCRITA_FISCAL_AJUSTE::bookHeader() const {
    BookHeader h;
    h.NR_FISCAL = labelKey(LBLNR_FISCAL->text()).value_or(0);
    h.IDtTLF = labelKey(LBLIDtTLF->text());
    h.NUM_DOC = LBLNUM_DOC->text();
    // The date as the header shows it; one stored as no date is written as none.
    h.DT_DOC = parseDisplayOrSqlDate(LBLDT_DOC->text());
    h.CHV_NFE = TXTCHAVE->text();
    h.IDF_EM = labelKey(LBLIDF_EM);
    h.tpNF = labelKey(LBLtpNF);
    h.CUS = labelKey(state().mainWindow.LBLCUS);
    h.DT_EM = parseDisplayOrSqlDate(state().DATA_SISTEMA_SQL);
    h.HR_EM = clockNow();
    return h;
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::GRAVAR_FISCAL_ARQLF(db::Connection& c) {
    step(traps()["GRAVAR_FISCAL_ARQLF"], [&] { updateBookFields(c, bookFields()); });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::GRAVAR_FISCAL_ARQSF(db::Connection& c) {
    step(traps()["GRAVAR_FISCAL_ARQSF"], [&] { writeBookHeader(c, bookHeader()); });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTANULARSEL_Click() {
    trap(traps()["BTANULARSEL_Click"], LBLPSE, LBLPRC, [&] {
        LBLITEMSEL->clear();
        LBLCODIGOSEL->clear();
        LBLNOMEPRODUTOSEL->clear();
        FRAPRODUTOSEL->setVisible(false);
    });
}

}  // namespace vel::books
