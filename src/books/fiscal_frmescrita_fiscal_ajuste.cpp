// The adjustment screen's spine: its load, its states, what each state shows and offers, the
// option boxes, the entry of the fiscal number and its check.
#include "books/fiscal_frmescrita_fiscal_ajuste.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "books/period_batch_tab.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "rules/prenota_validator.h"
#include "rules/totals_check.h"

namespace vel::books {

namespace {

// Tells whether a code held as label text is one of the listed numbers, so a step such as "1240"
// can be compared without converting it at each call.
bool isOneOf(const QString& code, std::initializer_list<qint64> codes) {
    // The result has two layers: the outer one fails when the text cannot be read as a key, the
    // inner one is empty when there is no key. Both answer false, so a blank label matches no list
    // and callers need no test for it first.
    const auto v = input::key(code, Refusal{});
    if (!v || !v.value()) return false;
    for (qint64 c : codes)
        if (**v == c) return true;
    return false;
}

// A number that names no document: the same answer as for any other unknown number.
Refusal unknownNumber() {
    // TXTNUMERO_KeyPress passes this refusal to requiredKey for both of its failure cases, so both
    // give the same message.
    return {QStringLiteral("Não Foi Localizado a Prenota Fiscal  (NR_FISCAL) ,Por Favor Verifique se o "
                           "Numero Digitado Esta Correto "),
            QStringLiteral("Erro de Validação - Anote o Erro .: 119"), Icon::Information};
}

}  // namespace

// The table is a function-local static, built on the first call and shared from then on. Each key
// has to equal the string its procedure passes to traps(), so renaming a procedure's key means
// changing both places.
const TrapTable& FISCAL_FRMESCRITA_FISCAL_AJUSTE::traps() {
    static const TrapTable table{
        {"Form_Load", "T-0756-00000"},
        {"INICIAR_TELA", "T-0756-00001"},
        {"IDENTIFICAR_FORMULARIO", "T-0756-00002"},
        {"LIMPAR_CAMPOS", "T-0756-00003"},
        {"CARREGAR_COMBO", "T-0756-00004"},
        {"MOSTRAR_OBJETOS", "T-0756-00005"},
        {"MOSTRAR_BOTOES", "T-0756-00006"},
        {"CONSISTE", "T-0756-00007"},
        {"CMBSEL_Click", "T-0756-00008"},
        {"CMBOPCAO_Click", "T-0756-00009"},
        {"TXTNUMERO_KeyPress", "T-0756-00010"},
        {"BTCANCELAR_Click", "T-0756-00011"},
        {"BtSair_Click", "T-0756-00012"},
        {"MOSTRAR_DADOS", "T-0756-00014"},
        {"MOSTRAR_RAZAO", "T-0756-00015"},
        {"MOSTRAR_DADOS_FISCAIS", "T-0756-00016"},
        {"AJUSTAR_GRIDRELNOTA", "T-0756-00017"},
        {"CARREGAR_GRIDRELNOTA", "T-0756-00018"},
        {"GRAVAR_FISCAL_ARQSF", "T-0756-00019"},
        {"BTALTERAR_Click", "T-0756-00020"},
        {"CMBAAMM_Click", "T-0756-00021"},
        {"CMBSITUACAO_DF_Click", "T-0756-00022"},
        {"CMBOPERACAO_ESPECIFICA_Click", "T-0756-00023"},
        {"CMBTIPO_OPFE_Click", "T-0756-00024"},
        {"CMBLDF_Click", "T-0756-00025"},
        {"CMBTIPO_TLF_Click", "T-0756-00026"},
        {"CARREGAR_IDtTLF", "T-0756-00027"},
        {"MSKDT_LDF_KeyPress", "T-0756-00028"},
        {"MSKDT_LDF_LostFocus", "T-0756-00029"},
        {"BtSalvar_Click", "T-0756-00030"},
        {"GRAVAR_FISCAL_ARQLF", "T-0756-00031"},
        {"BTANULARSEL_Click", "T-0756-00032"},
        // The stock movements, the period batch and its list, the book run and its grid.
        {"GRAVAR_FISCAL_ARQSF_MVESTQ", "T-0756-00036"},
        {"BTMvESTQ_Click", "T-0756-00038"},
        {"CMBAAMM_SEL_Click", "T-0756-00039"},
        {"BTAJUSTARAEF_Click", "T-0756-00040"},
        {"LBLMAEF_Click", "T-0756-00041"},
        {"AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF", "T-0756-00042"},
        {"CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF", "T-0756-00043", "CARREGAR_GRIDFISCAL"},
        {"BTEFETUARAJUSTE_Click", "T-0756-00044"},
        {"COLORIRGRID", "T-0756-00046"},
        {"BTMARCAR_Click", "T-0756-00047"},
        {"GRAVAR_FISCAL_ARQSF_RELNOTA", "T-0756-00049"},
        {"AJUSTAR_GRIDFISCAL", "T-0756-00051"},
        {"CARREGAR_GRIDFISCAL_ARQSF_RELNOTA", "T-0756-00052"},
        {"CMBGRID_Click", "T-0756-00053"},
        {"BTESCRITAFISCAL_Click", "T-0756-00054"},
    };
    return table;
}

// The order matters: the control pointers have no initial values, so buildControls must run before
// connectControls and before the load block, whose INICIAR_TELA clears, fills and hides those
// controls.
FISCAL_FRMESCRITA_FISCAL_AJUSTE::FISCAL_FRMESCRITA_FISCAL_AJUSTE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FISCAL_FRMESCRITA_FISCAL_AJUSTE"));
    setWindowTitle(QStringLiteral("AJUSTE DA ESCRITA FISCAL"));
    buildControls();
    connectControls();
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        state().FORMULARIO_ATUAL = QStringLiteral("AJUSTE ESCRITA FISCAL");
        LBLFORMULARIO = state().FORMULARIO_ATUAL;
        state().ENTR_FORM = state().OUTRO_FORM;
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        // INICIAR is the one state in which INICIAR_TELA also clears the fields and identifies the
        // form, so it must be set before that call.
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

// Brings the screen into the state named by LBLPROCESSO. Callers set the state first and then call
// this; it fills the boxes, loads the document if there is one to load, and shows the controls
// last.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        // The document is loaded after CARREGAR_COMBO because filling a box resets it to no
        // selection, which would wipe whatever the document had selected. ALTERAR does not load it
        // again.
        if (LBLPROCESSO == QLatin1String("SEL")) MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithStepBox(*this, kFormCode, CMBSEL);
        // Index -1 leaves no step selected, so the user has to choose one before the screen moves
        // on to INFORMAR or AJUSTAR.
        CMBSEL->setCurrentIndex(-1);
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        TXTNUMERO->clear();
        LBLCRS.clear();
        LBLDESTINATARIO->clear();
        LBLSERIE->clear();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::fillPeriodBox(QComboBox* box) {
    // Several periods opened in one month share their label, so each entry keeps its number.
    box->clear();
    // The period number travels as item data and is read back by index in CMBAAMM_SEL_Click. Two
    // entries with the same label but numbers 7 and 8 therefore stay distinct, which a lookup by
    // text could not achieve.
    for (const PeriodChoice& p :
         periodChoices(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection()))
        box->addItem(p.AAMM, p.nAEF);
    box->setCurrentIndex(-1);
}

// Fills only the boxes the current state needs. INICIAR, ALTERAR and AJUSTAR AEF have no branch,
// so their boxes keep the entries and selections they already had; that is how the values of a
// document survive the move from SEL to ALTERAR.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        auto fill = [](QComboBox* box, const char* table, const char* column) {
            PREENCHER_COMBO(box, QString::fromLatin1(table), QString::fromLatin1(column));
            // A filled box starts without a selection, so its first entry is not mistaken for a
            // value of the document.
            box->setCurrentIndex(-1);
        };
        if (LBLPROCESSO == QLatin1String("SEL")) {
            fill(CMBSITUACAO_DF, "fiscalztr_sitdf", "SITUACAO");
            fill(CMBNATUREZAOP, "fiscalztr_natoperacao", "NATUREZA_OPERACAO");
            fill(CMBLDF, "fiscalztr_tldf", "LDF");
            fill(CMBTIPO_TLF, "fiscalztr_tlf_idtipo", "Tipo_TLF");
            fill(CMBTIPO_OPFE, "fiscalztr_ofe_idtipo", "TIPO_OFE");
            fill(CMBOPERACAO_ESPECIFICA, "fiscalztr_ofe", "OPERACAO_ESPECIFICA");
            fillPeriodBox(CMBAAMM);
            CMBGRID->clear();
            CMBGRID->addItems({QStringLiteral("Normal"), QStringLiteral("Detalhada")});
            // Normal is selected here because MOSTRAR_OBJETOS loads the book-line grid later in
            // the same pass, and that grid takes its layout from the text of this box.
            CMBGRID->setCurrentIndex(0);
        } else if (LBLPROCESSO == QLatin1String("INFORMAR")) {
            // Only these four steps load the type list. For other steps the box keeps whatever it
            // held before.
            if (isOneOf(LBLPSE, {1240, 1241, 1246, 1247})) fill(CMBOPCAO, "fiscalztr_nfe_tpnf", "Tipo_NF");
        } else if (LBLPROCESSO == QLatin1String("AJUSTAR")) {
            fillPeriodBox(CMBAAMM_SEL);
        }
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        // Everything that depends on the state is hidden first, and each branch below shows only
        // its own part. A new state therefore needs no knowledge of the one before it, but a
        // control added to a branch must also be added to this list.
        for (QWidget* w : std::initializer_list<QWidget*>{FRAOPCAO, FRAMOSTRA, LBLAJUDA_SHOWN, FRAPESQUISA,
                                                          FRAAEF, FRADADOS, CMBOPCAO, TABGERAL, FRAPRODUTOSEL,
                                                          FRAPRODUTOSEL_ARQSF})
            w->setVisible(false);
        for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, false);
        for (int i = 0; i < TABSPED->count(); ++i) TABSPED->setTabVisible(i, false);

        const QString& p = LBLPROCESSO;
        if (p == QLatin1String("INICIAR")) {
            FRAOPCAO->setVisible(true);
            setHelpLine(QStringLiteral(
                "SELECIONE A OPÇÃO DE AJUSTE E INFORME O NR DO DOCUMENTO E SIGA NOSSA TELA DE AJUDA"));
            LBLAJUDA_SHOWN->setVisible(true);
            FRADADOS->setVisible(true);
        } else if (p == QLatin1String("INFORMAR")) {
            for (QWidget* w : std::initializer_list<QWidget*>{FRAOPCAO, FRADADOS, FRAPESQUISA, CMBOPCAO})
                w->setVisible(true);
            // The default type is set and its handler is then called directly, so LBLtpNF is
            // worked out from the box before a number is typed. CONSISTE hands that code to
            // VALIDAR_PRENOTA.
            ChoiceBox(CMBOPCAO).setCurrentText(QStringLiteral("1-Saida"));
            CMBOPCAO_Click();
            CMBOPCAO->setEnabled(true);
            TXTNUMERO->setFocus();
        } else if (p == QLatin1String("AJUSTAR")) {
            for (QWidget* w : std::initializer_list<QWidget*>{FRAOPCAO, FRADADOS, FRAAEF})
                w->setVisible(true);
        } else if (p == QLatin1String("AJUSTAR AEF")) {
            FRAOPCAO->setVisible(true);
            FRAAEF->setVisible(true);
            TABGERAL->setVisible(true);
            TABGERAL->setTabVisible(8, true);
            // The list is read for the period number in LBLnAEF. An empty period shows a message
            // and leaves the tab in view, since the next line selects it either way.
            CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF();
            TABGERAL->setCurrentIndex(8);
        } else if (p == QLatin1String("SEL") || p == QLatin1String("ALTERAR")) {
            FRAMOSTRA->setVisible(true);
            TABGERAL->setVisible(true);
            TABGERAL->setTabVisible(0, true);
            TABGERAL->setTabVisible(1, true);
            TABGERAL->setTabVisible(2, true);
            CARREGAR_GRIDRELNOTA();
            TABGERAL->setTabVisible(3, true);
            // When the document has no book lines this call hides tab 2, the item tab. It must
            // come after the line that shows tab 2, or the tab would reappear.
            CARREGAR_GRIDFISCAL_ARQSF_RELNOTA();
            for (int i = 4; i <= 7; ++i) TABGERAL->setTabVisible(i, true);
            for (int i = 0; i < TABSPED->count(); ++i) TABSPED->setTabVisible(i, true);
            // The screen opens on tab 1, where the book fields are, rather than on the document
            // header in tab 0.
            TABGERAL->setCurrentIndex(1);
        }
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        BtSair->setVisible(true);
        // BTAJUSTARAEF is hidden here and not shown by any branch below: CMBAAMM_SEL_Click reveals
        // it once a period is chosen, and LBLMAEF_Click hides it again.
        for (QPushButton* b :
             {BtCancelar, BTALTERAR, BtSalvar, BTMvESTQ, BTAJUSTARAEF, BTEFETUARAJUSTE, BTESCRITAFISCAL})
            b->setVisible(false);
        TABAJUSTE->showMarkButton(false);
        BtCancelar->setVisible(true);
        const QString& p = LBLPROCESSO;
        if (p == QLatin1String("SEL")) {
            // With a document shown, the step decides the action on offer: 1240 and 1241 allow
            // editing, 1242 and 1243 the stock movement, 1246 the book run. A step outside these
            // lists, such as 1247, only views the document.
            BTALTERAR->setVisible(isOneOf(LBLPSE, {1240, 1241}));
            BTMvESTQ->setVisible(isOneOf(LBLPSE, {1242, 1243}));
            BTESCRITAFISCAL->setVisible(isOneOf(LBLPSE, {1246}));
        } else if (p == QLatin1String("ALTERAR")) {
            BtSalvar->setVisible(true);
        } else if (p == QLatin1String("AJUSTAR AEF")) {
            TABAJUSTE->showMarkButton(true);
        }
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBSEL_Click() {
    trap(traps()["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        // A choice that is not accepted leaves the state and the screen as they are. LBLPSE is
        // read only after this call has succeeded.
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        // Steps 1243 to 1245 work on a period and go to the period choice; the others ask for a
        // document number. Step 1244 gives AJUSTAR, step 1240 gives INFORMAR.
        LBLPROCESSO =
            isOneOf(LBLPSE, {1243, 1244, 1245}) ? QStringLiteral("AJUSTAR") : QStringLiteral("INFORMAR");
        INICIAR_TELA();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CMBOPCAO_Click() {
    trap(traps()["CMBOPCAO_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBOPCAO->currentText();
        // With no text there is nothing to look up, and LBLtpNF keeps its last code.
        if (text.isEmpty()) return;
        LBLtpNF = QString::number(OBTER_CODIGO(text, QStringLiteral("fiscalztr_nfe_tpnf"),
                                               QStringLiteral("Tipo_NF"), QStringLiteral("tpNF")));
    });
}

// Returns true when the key must not reach the box; eventFilter passes that answer on to Qt. The
// flag lives outside the trapped block because the block itself cannot return a value from this
// method.
bool FISCAL_FRMESCRITA_FISCAL_AJUSTE::TXTNUMERO_KeyPress(QKeyEvent* event) {
    bool discard = false;
    trap(traps()["TXTNUMERO_KeyPress"], LBLPSE, LBLPRC, [&] {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            discard = true;
            if (TXTNUMERO->text().isEmpty()) return;
            // CONSISTE chooses its checks by LBLPROCESSO, so the state changes before the number
            // is checked. The screen is redrawn only if the number passes.
            LBLPROCESSO = QStringLiteral("SEL");
            // The number as typed, whole: one too long for a key names no document.
            const Outcome<qint64> number =
                input::requiredKey(TXTNUMERO->text(), unknownNumber(), unknownNumber());
            if (!number) return refuseNumber(number.refusal());
            // The number is kept once as a value for the checks and once as label text, which the
            // book-line grid reads back as its key.
            shownNumber_ = *number;
            LBLNR_FISCAL->setText(QString::number(shownNumber_));
            CONSISTE();
            // CONSISTE returns nothing and reports through FLAG_VER: VER means refused, so the
            // entry view stays open for another number.
            if (state().FLAG_VER != QLatin1String("VER")) INICIAR_TELA();
            return;
        }
        // Digits and Backspace are typed; any other character is dropped. Keys without a
        // character (arrows, Tab) keep their usual meaning.
        const QString typed = event->text();
        if (key == Qt::Key_Backspace || typed.isEmpty()) return;
        // Only a single character from 0 to 9 passes. The range is compared directly, so digits of
        // other scripts are dropped, as are letters and signs: "7" is kept, "-" is not.
        discard = !(typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'));
    });
    return discard;
}

// Checks what the current state is about to act on and leaves the verdict in FLAG_VER. SEL checks
// the typed document and MVESTQ the operation type; any other state passes unchecked.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CONSISTE() {
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        SharedState& s = state();
        // The flag is shared state, so an earlier refusal must be cleared first, or it would block
        // a number that is now accepted.
        s.FLAG_VER.clear();
        LBLIDF_EM = QStringLiteral("0");
        LBLIDmDF->setText(QStringLiteral("55"));
        const QString& p = LBLPROCESSO;
        if (p == QLatin1String("SEL")) {
            bool accepted = false;
            if (TXTNUMERO->text().isEmpty()) {
                ui().message(QStringLiteral("POR FAVOR INFORME O NUMERO !!!!"));
            } else {
                const qint64 nr = shownNumber_;
                const qint64 step = labelKey(LBLPSE).value_or(0);
                // The checks use the system's working date. If its text cannot be parsed, today's
                // date takes its place, so the context always holds a date.
                const QDate workingDate = parseDisplayOrSqlDate(s.DATA_SISTEMA);
                const ValidationContext context{labelKey(s.mainWindow.LBLcRSS).value_or(0),
                                                workingDate.isValid() ? workingDate : now().date()};
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                Check refusal =
                    VALIDAR_PRENOTA(veldrano.connection(), context, step, nr, labelKey(LBLIDF_EM).value_or(0),
                                    labelKey(LBLtpNF).value_or(0), labelKey(LBLIDmDF->text()).value_or(0));
                // The totals are compared only once the document itself is accepted, so at most
                // one refusal is shown for a number.
                if (!refusal) refusal = VALIDAR_TOTAIS_NOTA(veldrano.connection(), step, nr);
                if (refusal) showRefusal(*refusal);
                accepted = !refusal;
            }
            // The reason is already on screen at this point. The empty refusal only sets the flag
            // and resets the entry box, without a second message.
            if (!accepted) refuseNumber(Refusal{});
        } else if (p == QLatin1String("MVESTQ")) {
            // A document without an OFE type is not one of the types refused here.
            if ((LBLIDtTLF->text() == QLatin1String("1") || LBLIDtTLF->text() == QLatin1String("2")) &&
                isOneOf(LBLIDtOFE, {2, 3, 4, 90, 99})) {
                ui().message(
                    QStringLiteral("EXISTE UMA DIVERGENCIA DE LANÇAMENTO DO ARQUIVO ,ESTE TIPO DE OPERAÇÃO "
                                   "FISCAL ,NÃO TRATA SE DE "
                                   "PRODUTOS DO ESTOQUE ESCRITURADO,O SISTEMA NÃO IRA AJUSTAR ESTE PROCESSO "
                                   "DE ACORDO COM A OFE "
                                   "INFORMADA ,SE REALMENTE ESTE ARQUIVO FOR REFERENTE AO ESTOQUE "
                                   "ESCRITURADO ,UTILIZE A OPÇÃO DE "
                                   "ALTERAR O AJUSTE E ACERTE A OFE."));
                s.FLAG_VER = QStringLiteral("VER");
            }
        }
    });
}

// Puts the entry back to a state where another number can be typed: flag raised, box enabled,
// emptied and focused.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::refuseNumber(const Refusal& r) {
    // An empty refusal was shown by the check that gave it.
    if (!r.message.isEmpty()) showRefusal(r);
    state().FLAG_VER = QStringLiteral("VER");
    TXTNUMERO->setEnabled(true);
    TXTNUMERO->clear();
    TXTNUMERO->setFocus();
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BTCANCELAR_Click() {
    trap(traps()["BTCANCELAR_Click"], LBLPSE, LBLPRC, [&] {
        // Cancelling leads back to the start from whatever state the screen is in; INICIAR_TELA
        // then clears the fields and the chosen step.
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

AdjustmentLabels FISCAL_FRMESCRITA_FISCAL_AJUSTE::labels() const {
    // The values are matched by position with the members of AdjustmentLabels. Nearly all are
    // strings, so two swapped names would still compile; a new member needs the same place in both
    // lists.
    return {LBLtpNF, LBLIDF_EM, LBLnAEF_ATUAL, LBLcPART, LBLIDtRS, LBLCRS,        LBLTLDF,
            LBLOFE,  LBLIDtOFE, LBLIDsitDF,    LBLAAMM,  LBLCFOP,  LBLIDtRMERC,   LBLTE,
            LBLcRT,  LBLpSN,    LBLcRT_Emit,   LBLcTF,   LBLPSCM,  nMvEstq_ATUAL, nLFI_ATUAL};
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::BtSair_Click() {
    trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

// Handles the events of three controls before they receive them. Returning true consumes the
// event; whatever is not consumed goes on to QDialog.
bool FISCAL_FRMESCRITA_FISCAL_AJUSTE::eventFilter(QObject* watched, QEvent* event) {
    // A QLabel has no click signal, so the release of a mouse button over it serves as the click
    // that clears the period choice.
    if (watched == LBLMAEF && event->type() == QEvent::MouseButtonRelease) {
        LBLMAEF_Click();
        return true;
    }
    if (watched == TXTNUMERO && event->type() == QEvent::KeyPress)
        return TXTNUMERO_KeyPress(static_cast<QKeyEvent*>(event));
    if (watched == MSKDT_LDF) {
        if (event->type() == QEvent::KeyPress) {
            bool handled = false;
            // The key handler runs inside the trap, with its answer carried out in a local
            // variable. If it does not get as far as answering, handled stays false and the key
            // reaches the date box as usual.
            trap(traps()["MSKDT_LDF_KeyPress"], LBLPSE, LBLPRC,
                 [&] { handled = MSKDT_LDF_KeyPress(static_cast<QKeyEvent*>(event)->key()); });
            if (handled) return true;
        }
        // While checkingDate_ is set, a loss of focus does not start the date check again.
        if (event->type() == QEvent::FocusOut && !checkingDate_) {
            // Focus that goes to a message box or a menu comes back; only leaving the box counts.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The event is not consumed after the check, so the date box still processes its own
            // loss of focus.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                MSKDT_LDF_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vel::books
