// The document search's key resolution: a typed number of one of its kinds, or an NF-e access key,
// turned into the keys of one document, refused where the document rules refuse, and routed to its
// detail screen or, for a number that several received documents carry, to the result grid.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "documents/document_search_data.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "rules/fiscal_lookups.h"
#include "rules/nfse_checks.h"
#include "rules/prenota_validator.h"
#include "rules/rmr_validator.h"
#include "rules/rmx_validator.h"

namespace vel {

namespace {

// The value of FLAG_VER that holds the screen where it is. CONSISTE clears the flag on entry and
// sets this on a refusal, and its callers open a detail screen only when it is absent.
const QString VER = QStringLiteral("VER");
const QString VELDRANO = QStringLiteral("VELDRANO");

// The comparison is exact, case included, and resolveKey depends on that: "NR NFS" belongs to its
// first branch, while "NR NFSe" must fall through to the service branches. The values are decoded
// as UTF-8, so accented ones would match too.
bool is(const QString& text, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (text == QString::fromUtf8(v)) return true;
    return false;
}

ValidationContext validationContext() {
    const SharedState& s = state();
    // The validators work with the system's date, not the clock's; today is used only when
    // DATA_SISTEMA does not parse as a date.
    const QDate workingDate = parseDisplayOrSqlDate(s.DATA_SISTEMA);
    return ValidationContext{labelKey(s.mainWindow.LBLcRSS, "LBLcRSS").value_or(0),
                             workingDate.isValid() ? workingDate : now().date()};
}

QString shown(qint64 v) {
    return QString::number(v);
}

}  // namespace

// Gives the number in TXTNUMERO, or nothing once the refusal has been shown, so a caller need not
// add a message. The same refusal covers text that is no number, text that yields no value and a
// number that is too large: 2147483647 passes, 2147483648 does not.
std::optional<qint64> FISCAL_FRMDETALHE_DOCFISCAL::typedNumber() {
    // The documents' numbers are 32-bit in the fiscal files: a larger one is refused, never cut.
    const Refusal tooLarge{
        QStringLiteral("O NUMERO INFORMADO E MAIOR QUE O LIMITE PERMITIDO (2147483647) !!!!"), QString(),
        Icon::None};
    const Outcome<std::optional<qint64>> n = input::key(TXTNUMERO->text(), tooLarge);
    if (!n.ok() || !n.value() || *n.value() > std::numeric_limits<qint32>::max()) {
        showRefusal(tooLarge);
        return std::nullopt;
    }
    return *n.value();
}

// The gate before a search or a detail screen. It answers through FLAG_VER rather than a return
// value: empty means go on, VER means stop. LBLPROCESSO picks the checks, so a caller sets it
// first: SEL_PESQUISA checks the date filter, SEL resolves one document, and another value leaves
// the flag empty.
void FISCAL_FRMDETALHE_DOCFISCAL::CONSISTE() {
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        SharedState& st = state();
        st.FLAG_VER.clear();
        if (LBLPROCESSO == QLatin1String("SEL_PESQUISA")) {
            // CONSISTE_TEMPO runs only when a filter kind is chosen and a date is filled in; a
            // search without a date passes unchecked.
            if (CMBFILTRO->currentText() != QStringLiteral("NÃO FILTRAR") &&
                !CMBDATA->currentText().isEmpty() && !CONSISTE_TEMPO())
                st.FLAG_VER = VER;
            return;
        }
        if (LBLPROCESSO != QLatin1String("SEL")) return;
        const bool accessKey = CMBTIPODOC->currentText() == QLatin1String("Chave Acesso");
        bool accepted = false;
        if (accessKey) {
            if (TXTCHAVE_PESQUISA->text().isEmpty())
                ui().message(QStringLiteral("INFORME A CHAVE DE ACESSO"));
            else
                accepted = resolveAccessKey();
        } else if (TXTNUMERO->text().isEmpty()) {
            ui().message(QStringLiteral("POR FAVOR INFORME O NUMERO !!!!"));
            TXTNUMERO->setEnabled(true);
            TXTNUMERO->clear();
            TXTNUMERO->setFocus();
        } else if (const std::optional<qint64> n = typedNumber()) {
            accepted = resolveKey(*n);
        }
        // The resolution reads a blank issuer as 0, so a number can be accepted with no issuer
        // chosen. The label itself is tested here because route() compares its text with "0" and
        // "1", and a blank would match neither.
        if (accepted && LBLIDF_EM.isEmpty()) {
            ui().message(
                QStringLiteral("NÃO FOI SELECIONADO TIPO DE EMISSOR DO DOCUMENTO FISCAL - POR FAVOR "
                               "INFORME O EMISSOR DO DOCUMENTO QUE DESEJA PESQUISAR"));
            accepted = false;
        }
        // Tested only while the document is still accepted, so a missing issuer and a missing
        // model never give two messages in a row.
        if (accepted && LBLmDF.isEmpty()) {
            ui().message(
                QStringLiteral("NÃO FOI SELECIONADO O MODELO DO DOCUMENTO FISCAL - POR FAVOR INFORME O "
                               "MODELO DO DOCUMENTO QUE DESEJA PESQUISAR"));
            accepted = false;
        }
        // route() runs only for an accepted document, since it rewrites LBLPROCESSO. When it
        // returns true the flag is left alone: empty for a detail screen, or VER if it loaded the
        // grid, which sets the flag itself.
        if (!accepted || !route()) st.FLAG_VER = VER;
    });
}

// Turns the typed number into the labels that identify the document, by the kind chosen in
// CMBTIPODOC. Each branch writes its own label and then checks the number against the database.
// False means the number was not accepted, true that CONSISTE may go on. Issuer 0 stands for own
// documents and 1 for received ones, as route() names them.
bool FISCAL_FRMDETALHE_DOCFISCAL::resolveKey(qint64 n) {
    const QString kind = CMBTIPODOC->currentText();
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(VELDRANO);
    db::Connection& c = veldrano.connection();
    const qint64 issuer = labelKey(LBLIDF_EM, "LBLIDF_EM").value_or(0);
    const qint64 model = labelKey(LBLIDmDF, "LBLIDmDF").value_or(0);
    const qint64 step = labelKey(LBLPSE, "LBLPSE").value_or(kStep);
    // Clears the number, puts the cursor back and returns false, so a branch can refuse and leave
    // in one statement. The NR DF and NR FISCAL branches do not use it: there the typed number
    // stays in the box to be corrected.
    const auto refuseProtocol = [&] {
        TXTNUMERO->clear();
        TXTNUMERO->setFocus();
        return false;
    };
    if (is(kind, {"NR DF", "NR NFE", "NR NFS", "NR NFA"})) {
        LBLNR_DF = shown(n);
        // Two kinds of failure come back: a refusal, which is shown here, and a plain false, which
        // ends the resolution with no message from this method.
        const Outcome<bool> found =
            VERIFICAR_DOCUMENTO_FISCAL(c, LBLIDF_EM, model, CMBTIPO_NF->currentText(), n);
        if (!found.ok()) {
            showRefusal(found.refusal());
            return false;
        }
        if (!*found) return false;
        // The document of the model the check found: an NF-e and an NFC-e may carry one number. A
        // service document's number is no NF-e's, and keeps its own look-up.
        LBLNR_FISCAL = shown(
            OBTER_NR_FISCAL_NFE(c, issuer, n, model != 99 ? std::optional<qint64>(model) : std::nullopt));
        return true;
    }
    if (kind == QLatin1String("NR FISCAL")) {
        LBLNR_FISCAL = shown(n);
        // An engaged Check is a refusal and an empty one means the number passed, the reverse of a
        // bool that reports success. The RMX, PRNFSE and third-party checks below read the same
        // way.
        const Check refused = VALIDAR_PRENOTA(c, validationContext(), step, n, issuer,
                                              labelKey(LBLtpNF, "LBLtpNF").value_or(0), model);
        if (refused) {
            showRefusal(*refused);
            return false;
        }
        // Looked up with 0 as its second argument whatever the issuer. For a received document of
        // model 57 or 65, route() replaces the result with a look-up that passes 1.
        LBLNR_DF = shown(OBTER_NR_DF(c, 0, n));
        if (model != 99) return true;
        // A service document is shown by its pre-note or its launch, not by its fiscal number.
        const std::optional<qint64> key =
            issuer == 0 ? documents::preNoteOfDocument(c, n) : documents::launchOfDocument(c, n);
        if (!key) {
            ui().message(
                QStringLiteral("NÃO FOI LOCALIZADO O DOCUMENTO DE SERVIÇO (NFS-e) DESTE NR FISCAL .: ") +
                shown(n));
            return false;
        }
        (issuer == 0 ? LBLNR_PRNFSe : LBLNR_LCDF) = shown(*key);
        return true;
    }
    if (kind == QLatin1String("RMX")) {
        LBLRMX = shown(n);
        if (const Check refused = VALIDAR_PROCESSO_RMX(c, validationContext(), step, n)) {
            showRefusal(*refused);
            return refuseProtocol();
        }
        // The protocol number is not the document's number: it is validated first and then
        // exchanged for the fiscal number the protocol leads to.
        LBLNR_FISCAL = shown(OBTER_NR_FISCAL_PROTOCOLO(c, QStringLiteral("RMX"), n));
        return true;
    }
    if (kind == QLatin1String("RMR")) {
        LBLRMR = shown(n);
        if (const std::optional<RmrRefusal> refused =
                VALIDAR_PROCESSO_RMR(c, validationContext(), QString::number(step), n)) {
            showRefusal(refused->refusal);
            return refuseProtocol();
        }
        const qint64 nrFiscal = OBTER_NR_FISCAL_PROTOCOLO(c, QStringLiteral("RMR"), n);
        LBLNR_FISCAL = shown(nrFiscal);
        // Only an own document gets its NR_DF here; for a received one the label keeps what it
        // held, unless route() fills it for model 57 or 65.
        if (issuer == 0) LBLNR_DF = shown(OBTER_NR_DF(c, 0, nrFiscal));
        return true;
    }
    if (issuer == 0 && is(kind, {"NR NFSe", "NR RECEITA", "NR PRNFSE"})) {
        // The three kinds end in one key, the pre-note. Under NR PRNFSE the typed number is
        // already that key, so 120 stays 120; a NFSe or RECEITA number is first translated by a
        // look-up. The validation then runs on the pre-note, not on what was typed.
        const qint64 pr = kind == QLatin1String("NR PRNFSE") ? n
                          : kind == QLatin1String("NR NFSe")
                              ? OBTER_PRNFSE_RECEITA(c, QStringLiteral("NFSe"), n)
                              : OBTER_PRNFSE_RECEITA(c, QStringLiteral("RECEITA"), n);
        LBLNR_PRNFSe = shown(pr);
        if (const Check refused = VALIDAR_PRNFSE(c, step, pr)) {
            showRefusal(*refused);
            return refuseProtocol();
        }
        return true;
    }
    if (issuer == 1 && is(kind, {"NR NFSe", "NR DESPESA", "NR LCDF"})) {
        // The received counterpart of the branch above: the key is the launch. NR LCDF gives it
        // directly, NFSe and DESPESA numbers are translated first, and the validation runs on the
        // result.
        const qint64 lcdf = kind == QLatin1String("NR LCDF") ? n
                            : kind == QLatin1String("NR NFSe")
                                ? OBTER_LCDF_NFSE_TERCEIRO(c, QStringLiteral("NFSe"), n)
                                : OBTER_LCDF_NFSE_TERCEIRO(c, QStringLiteral("DESPESA"), n);
        LBLNR_LCDF = shown(lcdf);
        if (const Check refused = VALIDAR_NFSE_TERCEIRO(c, step, lcdf)) {
            showRefusal(*refused);
            return refuseProtocol();
        }
        return true;
    }
    return true;
}

// The access key's counterpart of resolveKey. The search is bound to the model and issuer on the
// screen, each read as 0 when blank, so a key can go unfound because another model or issuer is
// selected.
bool FISCAL_FRMDETALHE_DOCFISCAL::resolveAccessKey() {
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(VELDRANO);
    const qint64 issuer = labelKey(LBLIDF_EM, "LBLIDF_EM").value_or(0);
    const std::optional<qint64> nrFiscal = documents::documentOfAccessKey(
        veldrano.connection(), labelKey(LBLIDmDF, "LBLIDmDF").value_or(0), issuer, TXTCHAVE_PESQUISA->text());
    if (!nrFiscal) {
        ui().message(
            QStringLiteral("Na Pesquisa Realizada,Não Foi Localizado Registro(s) Com o(s) Parametro(s) "
                           "Informado(s) !!!!!"),
            QStringLiteral("Pesquisa de Dados do Sistema"), Icon::Information);
        TXTCHAVE_PESQUISA->clear();
        return false;
    }
    LBLNR_FISCAL = shown(*nrFiscal);
    // The own incoming NF-e screen finds its document by its number: the key's document gives it.
    LBLNR_DF = shown(OBTER_NR_DF(veldrano.connection(), issuer == 1 ? 1 : 0, *nrFiscal));
    return true;
}

// Chooses the next screen by writing LBLPROCESSO, for example "DETALHAR NFe PROPRIA" for model 55
// of issuer 0 or "DETALHAR CTe TERCEIRO" for model 57 of issuer 1. It returns false only for a
// model with no detail screen, and relies on the labels that the resolution filled in.
bool FISCAL_FRMDETALHE_DOCFISCAL::route() {
    const std::optional<qint64> model = labelKey(LBLIDmDF, "LBLIDmDF");
    const bool nfe = model == 55 || model == 3;
    // The CT-e (57) and NFC-e (65) keep their numbers in the NF-e files and have screens of their own.
    const QString kind = model == 57   ? QStringLiteral("CTe")
                         : model == 65 ? QStringLiteral("NFCe")
                         : nfe         ? QStringLiteral("NFe")
                                       : QStringLiteral("NFSe");
    // A blank model is refused here too: an empty optional differs from each of these numbers.
    // Past this test, the fallback name NFSe can only mean model 99.
    if (!nfe && model != 99 && model != 57 && model != 65) {
        ui().message(
            QStringLiteral("ESTE MODELO DE DOCUMENTO FISCAL NÃO POSSUI TELA DE DETALHE - POR FAVOR "
                           "SELECIONE NFe, NFA OU NFSe"));
        return false;
    }
    if (LBLIDF_EM == QLatin1String("0")) {
        LBLPROCESSO = QStringLiteral("DETALHAR %1 PROPRIA").arg(kind);
    } else if (LBLIDF_EM == QLatin1String("1")) {
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(VELDRANO);
        // "U" leads straight to the detail screen and is the starting value, so a kind that is not
        // counted is taken as one document.
        QString count = QStringLiteral("U");
        // Only NR DF is counted. The number a third party gave its document may repeat between
        // issuers, while the other kinds have already led to a single key.
        if (CMBTIPODOC->currentText() == QLatin1String("NR DF")) {
            count =
                CONTAR_DOCUMENTO_TERCEIRO(veldrano.connection(), kStep,
                                          model == 99 ? QStringLiteral("NR NFSE") : QStringLiteral("NR NFE"),
                                          labelKey(LBLNR_DF, "LBLNR_DF").value_or(0));
        } else if (model == 57 || model == 65) {
            // Their screens find a received document by its number in the file of received ones.
            LBLNR_DF = shown(
                OBTER_NR_DF(veldrano.connection(), 1, labelKey(LBLNR_FISCAL, "LBLNR_FISCAL").value_or(0)));
        }
        if (count == QLatin1String("U")) {
            LBLPROCESSO = QStringLiteral("DETALHAR %1 TERCEIRO").arg(kind);
        } else {
            // The list replaces the detail screen. Loading it sets FLAG_VER to VER, which CONSISTE
            // does not clear afterwards, so TXTNUMERO_Enter stops and the user picks the row.
            CARREGAR_GRIDDF_DETALHE();
            LBLPROCESSO = QStringLiteral("DETALHADO+1");
        }
    }
    return true;
}

void FISCAL_FRMDETALHE_DOCFISCAL::BTPESQUISAR_Click() {
    trap(traps()["BTPESQUISAR_Click"], LBLPSE, LBLPRC, [&] {
        // Must come before CONSISTE, which would otherwise check for a single document or nothing
        // at all, depending on the process left by the last action.
        LBLPROCESSO = QStringLiteral("SEL_PESQUISA");
        CONSISTE();
        if (state().FLAG_VER == VER) return;
        // These kinds name no date of the document: a date typed under them would be ignored.
        const QString kind = CMBFILTRO->currentText();
        // With no date filled in, these two kinds are harmless and the search runs without a date
        // filter.
        if ((kind == QLatin1String("Data Vencto") || kind == QLatin1String("Data Pagto")) &&
            !CMBDATA->currentText().isEmpty()) {
            ui().message(
                QStringLiteral("A DATA SELECIONADA (") + kind +
                    QStringLiteral(") NÃO FILTRA A PESQUISA - POR FAVOR SELECIONE Data Emissão OU Data NFE"),
                QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Information);
            return;
        }
        CARREGAR_GRIDDF_DETALHE();
        BTPESQUISAR->hide();
    });
}

// Swaps the number box and the access key frame to suit the kind chosen. The number box is the
// default, restored on each change, and only Chave Acesso hides it.
void FISCAL_FRMDETALHE_DOCFISCAL::CMBTIPODOC_Click() {
    trap(traps()["CMBTIPODOC_Click"], LBLPSE, LBLPRC, [&] {
        const QString kind = CMBTIPODOC->currentText();
        if (kind.isEmpty()) return;
        FRACHAVE_ACESSO->hide();
        TXTNUMERO->show();
        if (kind == QLatin1String("Chave Acesso")) {
            FRACHAVE_ACESSO->show();
            TXTNUMERO->hide();
            TXTCHAVE_PESQUISA->clear();
            TXTCHAVE_PESQUISA->setFocus();
        } else if (LBLPROCESSO == QLatin1String("INICIAR")) {
            // While the screen is starting, the focus is left where it is and only the tab order
            // is set, with the kind following the number. Once it is running, the cursor goes to
            // the number at once.
            setTabOrder(TXTNUMERO, CMBTIPODOC);
        } else {
            TXTNUMERO->setFocus();
        }
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::TXTNUMERO_Enter() {
    trap(traps()["TXTNUMERO_KeyPress"], LBLPSE, LBLPRC, [&] {
        // A blank number ends here quietly, without reaching the message that CONSISTE shows for
        // one.
        if (TXTNUMERO->text().isEmpty()) return;
        LBLPROCESSO = QStringLiteral("SEL");
        CONSISTE();
        if (state().FLAG_VER != VER) INICIAR_TELA();
    });
}

// Unlike the number box, a blank key is passed on, so that CONSISTE asks for it.
void FISCAL_FRMDETALHE_DOCFISCAL::TXTCHAVE_PESQUISA_Enter() {
    trap(traps()["TXTCHAVE_PESQUISA_KeyPress"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("SEL");
        CONSISTE();
        if (state().FLAG_VER != VER) {
            INICIAR_TELA();
        } else {
            // For the access key kind route() never loads the grid, so VER means a refusal here.
            // The box is emptied for a new key, whichever check refused it.
            TXTCHAVE_PESQUISA->clear();
            TXTCHAVE_PESQUISA->setFocus();
        }
    });
}

}  // namespace vel
