#include "shell/forms_launcher.h"

#include <QGridLayout>
#include <QPushButton>
#include <functional>

#include "common/access_log.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/screen_state.h"
#include "common/shared_state.h"
#include "common/ui/escape_key.h"
#include "common/ui/screen_host.h"
#include "common/ui/wrapping_button.h"

namespace vel {

SPED_FRMFORMULARIO::SPED_FRMFORMULARIO(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SPED_FRMFORMULARIO"));
    setWindowTitle(QStringLiteral("FORMULARIOS"));
    auto* grid = new QGridLayout(this);

    using Action = std::function<void()>;
    struct Button {
        const char* control;
        const char* caption;
        const char* code;  // nullptr: the button has no action
        Action afterHide;
        const char* procedure = nullptr;  // the handler's name where it is not the control's
    };
    const auto consult = [this](const char* mode, const char* screen) -> Action {
        return [this, mode, screen] { openConsultation(mode, QString::fromLatin1(screen)); };
    };
    const Button buttons[4][5] = {
        {{"BTRELCADSPED", "RELATORIO DE CADASTRO", nullptr, {}},
         {"BTRMR", "CSTA DE CADASTRO", "E562004", {}},
         {"BTRMX_EMB", "ESTATISTICA CADASTRO", "E562005", {}},
         {"BTSERIE", "&ESTOQUE", "E562012", {}},
         {"BTSOLCPRA", "&Solicitação de Compra", "E562009",
          [] { state().OUTRO_FORM = QStringLiteral("ESTOQUE"); }}},
        {{"BTCTRLOFF", "Relatorios Sped Fiscal -ICMS / IPI", "E562011",
          consult("REL", "SPED_FRMCSTRELEST_EFDICMSIPI")},
         {"BTETIQUETA", "Csta SPED ICMS/IPI", "E562002", consult("CSTA", "SPED_FRMCSTRELEST_EFDICMSIPI")},
         {"BTVENDAS", "ESTATISTICA SPED ICMS/IPI", "E562003", consult("EST", "SPED_FRMCSTRELEST_EFDICMSIPI")},
         {"BTLOCALESTOQUE", "Local Estoque", "E562013", {}},
         {"BTNOTAFISCAL", "&Detalhe Documento Fiscal", "E562010", [this] { openDocumentSearch(); }}},
        {{"BTCADPROD", "CADASTRO PRODUTO", "E562008", {}},
         {"BTRELSPEDCONTRI", "Relatorios Sped -Pis/Cofins", "E562011",
          consult("REL", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO")},
         {"BTRELATORIO", "Relatorios Estoque", nullptr, {}},
         {"Command1", "ENTRADA", nullptr, {}},
         {"BTOSPRE", "Relatorios Sped Esocial", "E562014", consult("REL", "SPED_FRMCSTRELEST_SPED_eSOCIAL")}},
        {{"BTATUALIZAR_SHA", "&ATUALIZAR SENHA", "E562015", [this] { openPasswordScreen(); }},
         // The stock consultation it calls for is no screen of this program: it says so, rather than
         // leaving the user before an empty main window.
         {"BTCSTESTOQUE", "Consulta Estoque", "E562006",
          [] {
              ui().message(QStringLiteral("A CONSULTA DE ESTOQUE NÃO FAZ PARTE DESTE SISTEMA"),
                           QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"),
                           Icon::Information);
          }},
         {"BTOUTRASSAIDAS", "Relatorios Sped Reinf", "E562016",
          consult("REL", "SPED_FRMCSTRELEST_SPED_Reinf")},
         {"BTESTQCTRAL", "Relatorios Sped Contabil", "E562007",
          [consult] {
              state().TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
              consult("REL", "SPED_FRMCSTRELEST_SPED_ECD")();
          }},
         {"BTSAIR", "SAIR", "E562017", {}, "BtSair_Click"}},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const Button& b = buttons[r][c];
            auto* w = new WrappingButton(QString::fromUtf8(b.caption), this);
            w->setObjectName(QString::fromLatin1(b.control));
            w->setFixedSize(twips(1455), twips(1215));
            grid->addWidget(w, r, c);
            if (!b.code) continue;
            const QByteArray routine =
                b.procedure ? QByteArray(b.procedure) : QByteArray(b.control) + "_Click";
            connect(w, &QPushButton::clicked, this, [this, code = b.code, routine, after = b.afterHide] {
                handle(code, routine.constData(), after);
            });
        }
    }
    findChild<QPushButton*>(QStringLiteral("BTRMR"))->setToolTip(QStringLiteral("PROTOCOLO DE RECEBIMENTO"));
    findChild<QPushButton*>(QStringLiteral("BTCSTESTOQUE"))
        ->setStyleSheet(QStringLiteral("background-color: #c0ffc0;"));
    exitOnEscape(this, findChild<QPushButton*>(QStringLiteral("BTSAIR")));
    Form_Load();
}

void SPED_FRMFORMULARIO::Form_Load() {
    trap("E562000", "Form_Load", LBLPSE, LBLPRC, [&] {
        state().FORMULARIO_ATUAL = QStringLiteral("FORMULARIO SPED");
        LBLPROCESSO = QStringLiteral("INICIAR");
    });
}

void SPED_FRMFORMULARIO::handle(const char* code, const char* routine,
                                const std::function<void()>& afterHide) {
    trap(code, routine, LBLPSE, LBLPRC, [&] {
        hide();
        if (afterHide) afterHide();
    });
}

void SPED_FRMFORMULARIO::openConsultation(const char* mode, const QString& screen) {
    state().OUTRO_FORM = QString::fromLatin1(mode);
    screens().openModal(screen);
}

void SPED_FRMFORMULARIO::openDocumentSearch() {
    // The search stays loaded behind the detail screens it opens: it is initialised again here.
    QWidget* search = screens().loaded(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL"));
    if (HostedScreen* h = handOver(search)) {
        h->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
        h->INICIAR_TELA();
    }
    ui().openModal(search);
}

void SPED_FRMFORMULARIO::openPasswordScreen() {
    if (const std::optional<qint64> cus = labelKey(state().mainWindow.LBLCUS, "LBLCUS"))
        FECHAR_LOG(QStringLiteral("VELDRANO"), *cus);
    screens().openModal(QStringLiteral("SIS_FRMATUALIZA_SENHA"));
}

}  // namespace vel
