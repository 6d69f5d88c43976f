#include "shell/password_screen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/password.h"
#include "common/refusal.h"
#include "common/shared_state.h"
#include "common/ui/column_width.h"
#include "common/ui/form_identity.h"
#include "common/ui/screen_host.h"
#include "common/ui/upper_case_filter.h"
#include "shell/access_checks.h"
#include "shell/password_rules.h"

namespace vel {

namespace {

QLineEdit* box(QWidget* parent, const char* name, bool secret) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (secret) {
        b->setEchoMode(QLineEdit::Password);
        b->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    return b;
}

QLabel* text(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

SIS_FRMATUALIZA_SENHA::SIS_FRMATUALIZA_SENHA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMATUALIZA_SENHA"));
    setWindowTitle(QStringLiteral("CADASTRO DE SENHA -VELDRANO 18"));
    auto* layout = new QVBoxLayout(this);

    FRAOPCAO = new QGroupBox(QStringLiteral("SELECIONE"), this);
    FRAOPCAO->setObjectName(QStringLiteral("FRAOPCAO"));
    auto* opcao = new QVBoxLayout(FRAOPCAO);
    LBLAJUDA_SHOWN = text(FRAOPCAO, "LBLAJUDA", {});
    opcao->addWidget(LBLAJUDA_SHOWN);
    layout->addWidget(FRAOPCAO);

    FRASENHATUAL = new QGroupBox(this);
    FRASENHATUAL->setObjectName(QStringLiteral("FRASENHATUAL"));
    auto* atual = new QGridLayout(FRASENHATUAL);
    atual->addWidget(text(FRASENHATUAL, "LBL(3)", QStringLiteral("SEGURANÇA DO SISTEMA VELDRANO")), 0, 0, 1,
                     3);
    atual->addWidget(
        text(FRASENHATUAL, "LBL(2)",
             QStringLiteral(
                 "POR QUESTOES DE SEGURANÇA O VELDRANO SOLICITA A ALTERAÇÃO DE SENHA DENTRO DE UM "
                 "DETERMINADO PERIODO DE USO,PORTANTO INFORME A NOVA SENHA ,SE NÃO DESEJAR EFETUAR ESTE "
                 "PROCESSO AGORA AO SAIR DESTA TELA VOCE PODE TER SEU ACESSO BLOQUEADO PELO SISTEMA")),
        1, 0, 1, 3);
    atual->addWidget(text(FRASENHATUAL, "LBL(1)", QStringLiteral("INFORME A SUA SENHA ATUAL")), 2, 0, 1, 3);
    TXTUSUARIO = box(FRASENHATUAL, "TXTUSUARIO", false);
    TXTSENHA = box(FRASENHATUAL, "TXTSENHA", true);
    atual->addWidget(text(FRASENHATUAL, "LBLMUSUARIO", QStringLiteral("USUARIO")), 3, 0);
    atual->addWidget(TXTUSUARIO, 3, 1, 1, 2);
    atual->addWidget(text(FRASENHATUAL, "LBLMSENHA", QStringLiteral("SENHA")), 4, 0);
    atual->addWidget(TXTSENHA, 4, 1, 1, 2);
    BtOK = button(FRASENHATUAL, "BtOK", QStringLiteral("OK"));
    BTCANCEL = button(FRASENHATUAL, "BTCANCEL", QStringLiteral("Cancelar"));
    atual->addWidget(BtOK, 5, 1);
    atual->addWidget(BTCANCEL, 5, 2);
    layout->addWidget(FRASENHATUAL);

    FRASENHA = new QGroupBox(QStringLiteral("CADASTRO DE SENHA:"), this);
    FRASENHA->setObjectName(QStringLiteral("FRASENHA"));
    auto* nova = new QGridLayout(FRASENHA);
    LBLNOME_USUARIO = text(FRASENHA, "LBLNOME_USUARIO", {});
    TXTUSUARIO_NOVO = box(FRASENHA, "TXTUSUARIO_NOVO", false);
    limitToColumnWidth(TXTUSUARIO_NOVO, 20);
    TXTSENHA_NOVA = box(FRASENHA, "TXTSENHA_NOVA", true);
    TXTCONFIRMA = box(FRASENHA, "TXTCONFIRMA", true);
    const QString limits = QStringLiteral("MINIMO DE 3 CARACTERES MAXIMO DE 20 CARATERES");
    nova->addWidget(text(FRASENHA, "LBL(9)", QStringLiteral("NOME DO USUARIO")), 0, 0);
    nova->addWidget(LBLNOME_USUARIO, 0, 1, 1, 2);
    nova->addWidget(text(FRASENHA, "LBL(0)", QStringLiteral("USUARIO")), 1, 0);
    nova->addWidget(TXTUSUARIO_NOVO, 1, 1);
    nova->addWidget(text(FRASENHA, "Label8", limits), 1, 2);
    nova->addWidget(text(FRASENHA, "LBL(11)", QStringLiteral(" SENHA  ")), 2, 0);
    nova->addWidget(TXTSENHA_NOVA, 2, 1);
    nova->addWidget(text(FRASENHA, "Label9", limits), 2, 2);
    nova->addWidget(text(FRASENHA, "LBL(10)", QStringLiteral("CONFIRME")), 3, 0);
    nova->addWidget(TXTCONFIRMA, 3, 1);
    BTATUALIZAR = button(FRASENHA, "BTATUALIZAR", QStringLiteral("Atualizar"));
    BTCANCELAR = button(FRASENHA, "BTCANCELAR", QStringLiteral("Cancelar"));
    nova->addWidget(BTATUALIZAR, 4, 1);
    nova->addWidget(BTCANCELAR, 4, 2);
    layout->addWidget(FRASENHA);

    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    layout->addWidget(BtSair, 0, Qt::AlignRight);
    layout->addStretch(1);

    // The login turns every key to upper case and takes no "," or "." in the password, so a name
    // or password typed here any other way could never be typed at the login again.
    UpperCaseFilter::install(this, QStringLiteral("."));
    for (QLineEdit* secret : {TXTSENHA, TXTSENHA_NOVA, TXTCONFIRMA})
        UpperCaseFilter::install(secret, QStringLiteral(","));

    connect(BtOK, &QPushButton::clicked, this, &SIS_FRMATUALIZA_SENHA::BtOK_Click);
    connect(BTATUALIZAR, &QPushButton::clicked, this, &SIS_FRMATUALIZA_SENHA::BTATUALIZAR_Click);
    connect(BtSair, &QPushButton::clicked, this, &SIS_FRMATUALIZA_SENHA::BtSair_Click);
    // Esc is no button: every way out of this screen ends the program, so an accidental key would
    // lose the login and the credentials typed; only the buttons and the frame leave.
    connect(BTCANCEL, &QPushButton::clicked, this, [this] { leave("BTCANCEL_Click"); });
    connect(BTCANCELAR, &QPushButton::clicked, this, [this] { leave("BTCANCELAR_Click"); });
    const auto onEnter = [this](QLineEdit* from, const char* procedure, std::function<void()> then) {
        connect(from, &QLineEdit::returnPressed, this,
                [this, procedure, then] { trap(traps()[procedure], LBLPSE, LBLPRC, [&] { then(); }); });
    };
    onEnter(TXTUSUARIO, "TXTUSUARIO_KeyPress", [this] { TXTSENHA->setFocus(); });
    onEnter(TXTSENHA, "TXTSENHA_KeyPress", [this] { BtOK_Click(); });
    onEnter(TXTUSUARIO_NOVO, "TXTUSUARIO_NOVO_KeyPress", [this] { TXTSENHA_NOVA->setFocus(); });
    onEnter(TXTSENHA_NOVA, "TXTSENHA_NOVA_KeyPress", [this] { TXTCONFIRMA->setFocus(); });
    onEnter(TXTCONFIRMA, "TXTCONFIRMA_KeyPress", [this] { BTATUALIZAR_Click(); });

    Form_Load();
}

const TrapTable& SIS_FRMATUALIZA_SENHA::traps() {
    static const TrapTable table{
        {"Form_Load", "S-0482-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0482-00001"},
        {"INICIAR_TELA", "S-0482-00004"},
        {"MOSTRAR_OBJETOS", "S-0482-00005"},
        {"LIMPAR_CAMPOS", "S-0482-00006"},
        {"TXTCONFIRMA_KeyPress", "S-0482-00007"},
        {"TXTSENHA_KeyPress", "S-0482-00008"},
        {"TXTSENHA_NOVA_KeyPress", "S-0482-00009"},
        {"TXTUSUARIO_KeyPress", "S-0482-00010"},
        {"TXTUSUARIO_NOVO_KeyPress", "S-0482-00011"},
        {"GRAVAR_SISINI_ACESSO", "S-0482-00012"},
        {"BTATUALIZAR_Click", "S-0482-00013"},
        {"BtOK_Click", "S-0482-00014"},
        {"BTCANCEL_Click", "S-0482-00014"},
        {"CONSISTE", "S-0482-00015"},
        {"GRAVAR_SIS_SRS_USUARIO", "S-0482-00016"},
        {"ATUALIZAR_STATUS_VELDRANO", "S-0482-00017"},
        {"BTCANCELAR_Click", "S-0482-00100"},
        {"BtSair_Click", "S-0482-00102"},
    };
    return table;
}

void SIS_FRMATUALIZA_SENHA::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        state().ENTR_FORM = state().OUTRO_FORM;
        state().FORMULARIO_ATUAL = QStringLiteral("CADASTRO SENHA");
        LBLFORMULARIO = QStringLiteral("CADASTRO SENHA");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMATUALIZA_SENHA::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        MOSTRAR_OBJETOS();
    });
}

void SIS_FRMATUALIZA_SENHA::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        for (QLineEdit* b : {TXTSENHA, TXTCONFIRMA, TXTUSUARIO, TXTSENHA_NOVA, TXTUSUARIO_NOVO}) b->clear();
        LBLCUS.clear();
        user_.reset();
        LBLNOME_USUARIO->clear();
    });
}

void SIS_FRMATUALIZA_SENHA::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] { identifyWithFixedStep(*this, 482, 2033); });
}

void SIS_FRMATUALIZA_SENHA::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        for (QWidget* w : {static_cast<QWidget*>(FRAOPCAO), static_cast<QWidget*>(LBLAJUDA_SHOWN),
                           static_cast<QWidget*>(FRASENHA), static_cast<QWidget*>(FRASENHATUAL)})
            w->hide();
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        FRAOPCAO->show();
        FRASENHATUAL->show();
        LBLAJUDA = QStringLiteral(
            "INFORME A SENHA ATUAL PARA DAR INICIO A ATUALIZAÇÃO DE SUA SENHA JUNTO AO SISTEMA");
        LBLAJUDA_SHOWN->setText(LBLAJUDA);
        LBLAJUDA_SHOWN->show();
        TXTUSUARIO->setFocus();
    });
}

void SIS_FRMATUALIZA_SENHA::BtOK_Click() {
    trap(traps()["BtOK_Click"], LBLPSE, LBLPRC, [&] {
        if (const Check typed = credentialsTyped(TXTUSUARIO->text(), TXTSENHA->text())) {
            showRefusal(*typed);
            return;
        }
        LBLCMS = QStringLiteral("2033");
        db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const Outcome<qint64> access = VALIDAR_ACESSO(veldrano, TXTUSUARIO->text(), TXTSENHA->text(), 2033);
        if (!access) {
            user_.reset();
            LBLCUS = QStringLiteral("0");
            showRefusal(access.refusal());
            TXTSENHA->clear();
            TXTSENHA->setFocus();
            return;
        }
        user_ = *access;
        LBLCUS = QString::number(*user_);
        state().CUS_LOGADO = *user_;
        LBLNOME_USUARIO->setText(OBTER_CAMPO(LBLCUS, QStringLiteral("SIS_SRS_USUARIO"), QStringLiteral("CUS"),
                                             QStringLiteral("NOME")));
        TXTUSUARIO_NOVO->setText(TXTUSUARIO->text());
        FRASENHATUAL->hide();
        FRASENHA->show();
        TXTSENHA_NOVA->setFocus();
    });
}

bool SIS_FRMATUALIZA_SENHA::CONSISTE(db::Connection& c) {
    bool passed = false;
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        const auto refuse = [](const QString& message, QLineEdit* focus) {
            ui().message(message, QStringLiteral("ATENÇÂO"), Icon::Exclamation);
            focus->setFocus();
        };
        if (TXTSENHA_NOVA->text().isEmpty())
            return refuse(QStringLiteral("FAVOR INFORMAR A SENHA !"), TXTSENHA_NOVA);
        if (TXTCONFIRMA->text().isEmpty())
            return refuse(QStringLiteral("FAVOR CONFIRMAR A SENHA !"), TXTCONFIRMA);
        if (TXTCONFIRMA->text() != TXTSENHA_NOVA->text())
            return refuse(QStringLiteral("A SENHA DIGITADA NAO CONFERE !"), TXTCONFIRMA);
        // The new credentials belong to the user whose current ones were accepted above.
        if (!user_) throw std::runtime_error("no user was identified before the change");
        if (const Check rule =
                VALIDAR_NOVA_SENHA(c, 2033, TXTSENHA_NOVA->text(), TXTUSUARIO_NOVO->text(), *user_, 3))
            return showRefusal(*rule);
        passed = true;
    });
    return passed;
}

namespace {

// A writer of the change runs inside its own trap: the change is undone before the error logger
// ends the program, never left to the server's clean-up at disconnect.
template <class F>
void undoingOnError(db::Connection& c, F&& write) {
    try {
        write();
    } catch (...) {
        if (c.inTransaction()) {
            try {
                c.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

}  // namespace

void SIS_FRMATUALIZA_SENHA::BTATUALIZAR_Click() {
    trap(traps()["BTATUALIZAR_Click"], LBLPSE, LBLPRC, [&] {
        db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::Connection& c = veldrano.connection();
        if (!CONSISTE(c)) return;
        // The account and the user's status change together or not at all.
        db::Transaction tx(c);
        GRAVAR_SISINI_ACESSO(c);
        ATUALIZAR_STATUS_VELDRANO();
        GRAVAR_SIS_SRS_USUARIO(c);
        tx.commit();
        BtSair_Click();
    });
}

void SIS_FRMATUALIZA_SENHA::GRAVAR_SISINI_ACESSO(db::Connection& c) {
    trap(traps()["GRAVAR_SISINI_ACESSO"], LBLPSE, LBLPRC, [&] {
        undoingOnError(c, [&] {
            // Only the live account changes: a retired one stays retired.
            c.execute(QStringLiteral("UPDATE sisini_acesso SET ACESSO = ?, USUARIO = ?, DT_ATUA = ? "
                                     "WHERE CUS = ? AND SIT_REG = 'E'"),
                      {hashLoginPassword(TXTSENHA_NOVA->text()), TXTUSUARIO_NOVO->text(), todaySql(), user_});
        });
    });
}

void SIS_FRMATUALIZA_SENHA::ATUALIZAR_STATUS_VELDRANO() {
    trap(traps()["ATUALIZAR_STATUS_VELDRANO"], LBLPSE, LBLPRC, [&] {
        newStatus_ = 856;
        LBLSPS_NEW = QString::number(*newStatus_);
    });
}

void SIS_FRMATUALIZA_SENHA::GRAVAR_SIS_SRS_USUARIO(db::Connection& c) {
    trap(traps()["GRAVAR_SIS_SRS_USUARIO"], LBLPSE, LBLPRC, [&] {
        if (!newStatus_) return;
        undoingOnError(c, [&] {
            c.execute(QStringLiteral("UPDATE SIS_SRS_USUARIO SET SPS = ? WHERE CUS = ? AND SIT_REG = 'E'"),
                      {*newStatus_, user_});
        });
    });
}

void SIS_FRMATUALIZA_SENHA::leave(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] { endProgram(); });
}

void SIS_FRMATUALIZA_SENHA::BtSair_Click() {
    leave("BtSair_Click");
}

void SIS_FRMATUALIZA_SENHA::closeEvent(QCloseEvent* e) {
    e->ignore();
    BtSair_Click();
}

}  // namespace vel
