// The ticket request's place: type, module and the registry's cascade.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "system/doc_tree.h"
#include "system/ticket_screen.h"

namespace vel {

namespace {

db::Handle registry() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
}
QString codeText(const QComboBox* box) {
    return QString::number(chosenCode(box).value_or(0));
}
void showCode(QString& member, QLabel* shown, const QString& value) {
    member = value;
    shown->setText(value);
}

}  // namespace

// The cascade of the request: each entry keeps its own code.

void SIS_FRMRCFI::CMBTIPO_RCFI_Click() {
    trap(traps()["CMBTIPO_RCFI_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBTIPO_RCFI->currentText().isEmpty()) return;
        LBLIDtRCFI = codeText(CMBTIPO_RCFI);
        const std::optional<qint64> cms = labelKey(state().mainWindow.LBLCMS, "LBLCMS");
        const db::RecordSet rs = registry().query(
            QStringLiteral("SELECT NOME_MODULO FROM veldrano18_modulo WHERE CMS = ? LIMIT 1"),
            {cms.value_or(0)});
        const QString name = rs.empty() ? NAO_OBTIDO_STR
                             : rs.isNull(0, QStringLiteral("NOME_MODULO"))
                                 ? VERIFICAR_CAMPO_NULO
                                 : rs.text(0, QStringLiteral("NOME_MODULO"));
        CMBMODULO->clear();
        CMBMODULO->setCurrentText(name);
        CMBMODULO->setEnabled(false);
        // A ticket belongs to the login's module: the module step takes its code, when it has a row.
        LBLcMS_RCFI = rs.empty() ? QString() : input::keyText(cms);
        CMBMODULO_Click();
        FRAPESQUISA_RCFI->show();
        FRAASSUNTO->show();
    });
}

void SIS_FRMRCFI::CMBMODULO_Click() {
    trap(traps()["CMBMODULO_Click"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> cms = labelKey(LBLcMS_RCFI, "LBLcMS_RCFI");
        fillEntries(CMBDOC_AST, cms ? docSubjectsOfModule(registry().connection(), *cms) : DocEntries{});
    });
}

void SIS_FRMRCFI::CMBDOC_AST_Click() {
    trap(traps()["CMBDOC_AST_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_AST->currentText().isEmpty()) return;
        TABGERAL->setTabVisible(kDiagnostico, false);
        LBLTPPAST_SHOWN->hide();
        showCode(LBLAST, LBLAST_SHOWN, codeText(CMBDOC_AST));
        LBLAST_SHOWN->show();
        FRATOPICO->show();
        FRAPROCEDIMENTO->hide();
        FRAPROCESSOS->hide();
        fillEntriesOrSay(CMBDOC_TOPICO,
                         docTopics(registry().connection(), chosenCode(CMBDOC_AST).value_or(0)));
    });
}

void SIS_FRMRCFI::CMBDOC_TOPICO_Click() {
    trap(traps()["CMBDOC_TOPICO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_TOPICO->currentText().isEmpty()) return;
        LBLTPPAST_SHOWN->hide();
        showCode(LBLTOP, LBLTOP_SHOWN, codeText(CMBDOC_TOPICO));
        LBLTOP_SHOWN->show();
        FRAPROCEDIMENTO->show();
        FRAPROCESSOS->hide();
        const qint64 topic = chosenCode(CMBDOC_TOPICO).value_or(0);
        const db::Handle doc = registry();
        fillEntriesOrSay(CMBDOC_PROCEDIMENTO,
                         isTicketTopic(topic)
                             ? docTicketProcedures(doc.connection(), labelKey(LBLAST, "LBLAST"), topic)
                             : docProcedures(doc.connection(), topic));
    });
}

void SIS_FRMRCFI::CMBDOC_PROCEDIMENTO_Click() {
    trap(traps()["CMBDOC_PROCEDIMENTO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_PROCEDIMENTO->currentText().isEmpty()) return;
        showCode(LBLTPPAST, LBLTPPAST_SHOWN, codeText(CMBDOC_PROCEDIMENTO));
        LBLTPPAST_SHOWN->show();
        FRAPROCESSOS->show();
        showCode(LBLPSE_RCFI, LBLPSE_RCFI_SHOWN, {});
        fillEntriesOrSay(CMBPROCESSOS,
                         docProcesses(registry().connection(), chosenCode(CMBDOC_PROCEDIMENTO).value_or(0)));
    });
}

void SIS_FRMRCFI::CMBPROCESSOS_Click() {
    trap(traps()["CMBPROCESSOS_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBPROCESSOS->currentText().isEmpty()) return;
        showCode(LBLPSE_RCFI, LBLPSE_RCFI_SHOWN, codeText(CMBPROCESSOS));
        if (LBLPSE != QLatin1String("2020")) return;
        LBLPSE_RCFI_SHOWN->show();
        TABGERAL->setTabVisible(kDiagnostico, true);
        FRASOLICITA->show();
        FRASOLICITA->setEnabled(true);
        BTCONFIRMAR->show();
        TABGERAL->setCurrentIndex(kDiagnostico);
    });
}

}  // namespace vel
