#include "shell/login_screen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <stdexcept>

#include "common/access_log.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/platform/workstation.h"
#include "common/program_exit.h"
#include "common/refusal.h"
#include "common/screen_state.h"
#include "common/ui/screen_host.h"
#include "common/ui/upper_case_filter.h"
#include "shell/access_checks.h"
#include "shell/version_check.h"

namespace vel {

void ClickableLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    emit clicked();
}

namespace {

constexpr qint64 kModule = 12;

// The installation's security settings that the login needs, read from their one row at once.
struct SecuritySettings {
    bool computerControl = false;  // CTRL_PC
    bool passwordAge = false;      // CTRL_VS
    qint64 validityDays = 0;       // PRZ_VS
};

SecuritySettings securitySettings(qint64 installation) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT CTRL_PC, CTRL_VS, PRZ_VS FROM CONFVEL_SEGURANCA "
                                              "WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
                               {installation});
    SecuritySettings out;
    if (rs.empty()) return out;
    // A Null or missing setting answers as "N"; only "S" switches a control on.
    out.computerControl = rs.text(0, QStringLiteral("CTRL_PC")) == QLatin1String("S");
    out.passwordAge = rs.text(0, QStringLiteral("CTRL_VS")) == QLatin1String("S");
    out.validityDays = rs.integer(0, QStringLiteral("PRZ_VS"));
    return out;
}

qint64 workstationOf(const QString& computer) {
    return OBTER_CODIGO(computer, QStringLiteral("VELDRANO_COMPUTADOR"), QStringLiteral("COMPUTADOR"),
                        QStringLiteral("cCUVEL"));
}

}  // namespace

ABERTURA_SENHA::ABERTURA_SENHA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ABERTURA_SENHA"));
    setWindowTitle(QStringLiteral("ACESSO AO SISTEMA VELDRANO -SPED 18.0"));

    Picture1 = new QLabel(QStringLiteral("VELDRANO 18"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    QFont big = Picture1->font();
    big.setPointSize(20);
    big.setBold(true);
    Picture1->setFont(big);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setMinimumHeight(twips(1500));

    LBLSENHA = new QLabel(QStringLiteral("Por Favor Inforne o Usuario e Senha     "), this);
    LBLSENHA->setObjectName(QStringLiteral("LBLSENHA"));
    LBLMUSUARIO = new QLabel(QStringLiteral("USUARIO"), this);
    LBLMUSUARIO->setObjectName(QStringLiteral("LBLMUSUARIO"));
    LBLMSENHA = new ClickableLabel(QStringLiteral("SENHA"), this);
    LBLMSENHA->setObjectName(QStringLiteral("LBLMSENHA"));
    TXTUSUARIO = new QLineEdit(this);
    TXTUSUARIO->setObjectName(QStringLiteral("TXTUSUARIO"));
    TXTSENHA = new QLineEdit(this);
    TXTSENHA->setObjectName(QStringLiteral("TXTSENHA"));
    TXTSENHA->setEchoMode(QLineEdit::Password);
    TXTSENHA->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    BtOK = new QPushButton(QStringLiteral("OK"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BTCANCELAR = new QPushButton(QStringLiteral("Cancelar"), this);
    BTCANCELAR->setObjectName(QStringLiteral("BTCANCELAR"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Picture1, 0, 0, 1, 3);
    grid->addWidget(LBLSENHA, 1, 0, 1, 3);
    grid->addWidget(LBLMUSUARIO, 2, 0);
    grid->addWidget(TXTUSUARIO, 2, 1, 1, 2);
    grid->addWidget(LBLMSENHA, 3, 0);
    grid->addWidget(TXTSENHA, 3, 1, 1, 2);
    grid->addWidget(BtOK, 4, 1);
    grid->addWidget(BTCANCELAR, 4, 2);
    // Wide enough for the whole caption beside the frame's icon and buttons; title bars commonly
    // write it in bold.
    QFont caption = font();
    caption.setBold(true);
    setMinimumWidth(QFontMetrics(caption).horizontalAdvance(windowTitle()) +
                    4 * style()->pixelMetric(QStyle::PM_TitleBarHeight));
    setTabOrder(TXTUSUARIO, TXTSENHA);
    setTabOrder(TXTSENHA, BtOK);
    setTabOrder(BtOK, BTCANCELAR);

    // Every key typed on the screen arrives in upper case; the password box takes no "," or ".".
    UpperCaseFilter::install(this);
    UpperCaseFilter::install(TXTSENHA, QStringLiteral(",."));

    connect(BtOK, &QPushButton::clicked, this, &ABERTURA_SENHA::BtOK_Click);
    connect(BTCANCELAR, &QPushButton::clicked, this, &ABERTURA_SENHA::BTCANCELAR_Click);
    connect(LBLMSENHA, &ClickableLabel::clicked, this, &ABERTURA_SENHA::LBLMSENHA_Click);
    connect(TXTUSUARIO, &QLineEdit::returnPressed, this, &ABERTURA_SENHA::TXTUSUARIO_KeyPress);
    connect(TXTSENHA, &QLineEdit::returnPressed, this, &ABERTURA_SENHA::TXTSENHA_KeyPress);

    Form_Load();
    TXTUSUARIO->setFocus();
}

const TrapTable& ABERTURA_SENHA::traps() {
    static const TrapTable table{
        {"Form_Load", "Y468000"},
        {"IDENTIFICAR_FORMULARIO", "Y468001"},
        {"BTCANCELAR_Click", "Y468002", "BtCancelar_Click"},
        {"BtOK_Click", "Y468003", "BTOK_Click"},
        {"LBLMSENHA_Click", "Y468004"},
        {"TXTSENHA_KeyPress", "Y468005"},
        {"TXTUSUARIO_KeyPress", "Y468006"},
        {"ATUALIZAR_VERSAO_FTP", "Y468008"},
        {"CopiaArquivo", "Y468008"},
        {"GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO", "Y468009"},
    };
    return table;
}

LoginContext& ABERTURA_SENHA::ctx() {
    return state().loginScreen;
}

void ABERTURA_SENHA::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        ctx() = LoginContext{};
        LBLPRC = QStringLiteral("99712");
        LBLPSE = QStringLiteral("9918");
        TXTUSUARIO->clear();
        TXTSENHA->clear();
        ctx().LBLUSUARIO = QStringLiteral("USUARIO");
        IDENTIFICAR_FORMULARIO();
        ctx().LBLCOMPUTADOR = OBTER_NOME_COMPUTADOR();
        // A server that would not find the tables as the statements spell them is said as such
        // before anything is read (by what the connection asked when it opened): the program then
        // ends before any access row or error register row, neither of which it could write.
        if (const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            veldrano.isOpen())
            if (const Check wrongCase = db::tableNameCaseRefusal(veldrano.connection())) {
                showRefusal(*wrongCase);
                endProgram(1);
            }
        workstation_ = workstationOf(ctx().LBLCOMPUTADOR);
        ctx().LBLcCUVEL = QString::number(workstation_);
        LBLSENHA->setText(QStringLiteral("INFORME A SENHA DO SUPERVISOR"));
    });
}

void ABERTURA_SENHA::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        ctx().LBLCMS = QString::number(kModule);
        LBLCFS = QStringLiteral("468");
        installation_ = platform::installationCode();
        ctx().LBLcRSS = QString::number(installation_);
    });
}

void ABERTURA_SENHA::TXTUSUARIO_KeyPress() {
    trap(traps()["TXTUSUARIO_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (!TXTUSUARIO->text().isEmpty()) TXTSENHA->setFocus();
    });
}

void ABERTURA_SENHA::TXTSENHA_KeyPress() {
    trap(traps()["TXTSENHA_KeyPress"], LBLPSE, LBLPRC, [&] { BtOK_Click(); });
}

void ABERTURA_SENHA::LBLMSENHA_Click() {
    trap(traps()["LBLMSENHA_Click"], LBLPSE, LBLPRC,
         [&] { LBLMUSUARIO->setText(QStringLiteral("USUARIO")); });
}

void ABERTURA_SENHA::BTCANCELAR_Click() {
    trap(traps()["BTCANCELAR_Click"], LBLPSE, LBLPRC, [&] { endProgram(); });
}

void ABERTURA_SENHA::closeEvent(QCloseEvent* e) {
    if (handedOver_) {
        e->accept();
        return;
    }
    BTCANCELAR_Click();
}

void ABERTURA_SENHA::BtOK_Click() {
    trap(traps()["BtOK_Click"], LBLPSE, LBLPRC, [&] { login(); });
}

void ABERTURA_SENHA::refuse() {
    TXTSENHA->clear();
    TXTSENHA->setFocus();
}

void ABERTURA_SENHA::login() {
    if (const Check typed = credentialsTyped(TXTUSUARIO->text(), TXTSENHA->text())) {
        showRefusal(*typed);
        return;
    }
    // One connection for the whole login: every check reads through it.
    db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const Outcome<AccessAccount> access =
        validateAccess(veldrano, TXTUSUARIO->text(), TXTSENHA->text(), kModule);
    if (!access) {
        ctx().LBLCUS = QStringLiteral("0");
        showRefusal(access.refusal());
        refuse();
        return;
    }
    const qint64 cus = access->cus;
    ctx().LBLCUS = QString::number(cus);
    db::Connection& c = veldrano.connection();

    const SecuritySettings security = securitySettings(installation_);
    if (security.computerControl) {
        // The workstation's code was read when the screen loaded, for this same computer.
        const auto [sector, department] = access->place;
        LBLSETOR = QString::number(sector);
        LBLDOE = QString::number(department);
        if (const Check admitted = VALIDAR_ACESSO_COMPUTADOR(c, cus, workstation_, sector, department)) {
            if (!admitted->message.isEmpty()) showRefusal(*admitted);
            refuse();
            return;
        }
    }

    const VersionAnswer version = VERIFICAR_VERSAO(
        db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC")).connection(), kModule, cus, programVersion());
    if (!version.notice.isEmpty()) ui().message(version.notice);
    if (version.answer == QLatin1String("SIM")) {
        updateProgram(version.recorded, cus);
        return;
    }

    state().CUS_LOGADO = cus;
    if (!VERIFICAR_SESSAO(QStringLiteral("VELDRANO"), cus, ctx().LBLCOMPUTADOR, kModule)) {
        openOpenLoginScreen();
        return;
    }
    if (!security.passwordAge) {
        handOverTo(QStringLiteral("ABERTURA"));
        return;
    }
    passwordAge(c, cus, security.validityDays, access->passwordChanged);
}

void ABERTURA_SENHA::passwordAge(db::Connection& c, qint64 cus, qint64 validity,
                                 const std::optional<QDate>& passwordChanged) {
    const QDate today = now().date();
    state().DATA_SISTEMA = toDisplayDate(today);
    // The account's row was read by the credential check; an account without the date counts
    // from the working date.
    const std::optional<QDate> changed = passwordChanged ? passwordChanged : std::optional<QDate>(today);
    if (!changed || !changed->isValid())
        throw std::runtime_error("the date of the last password change cannot be read");
    LBLDTVAL = toDisplayDate(*changed);
    const qint64 age = changed->daysTo(today);
    LBLDIAS = QString::number(age);

    const auto openPasswordScreen = [&] {
        unloadScreen(this);
        handedOver_ = true;
        state().OUTRO_FORM = QStringLiteral("ATUALIZAR SENHA");
        screens().openModal(QStringLiteral("SIS_FRMATUALIZA_SENHA"));
    };
    if (age == validity) {
        openPasswordScreen();
    } else if (age > validity) {
        c.execute(QStringLiteral("UPDATE SIS_SRS_USUARIO SET SPS = 858 WHERE SIT_REG = 'E' AND CUS = ?"),
                  {cus});
    } else if (age > validity - 3) {
        LBLDIAS = QString::number(validity - age);
        const Answer a =
            ui().message(QStringLiteral("FALTA MENOS DE ") + LBLDIAS +
                             QStringLiteral(" DIAS PARA SUA SENHA VENCER ,DESEJA ATUALIZAR A SENHA AGORA  ?"),
                         QStringLiteral("ATENÇÃO !"), Icon::None, Buttons::YesNo);
        if (a == Answer::Yes)
            openPasswordScreen();
        else
            handOverTo(QStringLiteral("ABERTURA"));
    } else {
        handOverTo(QStringLiteral("ABERTURA"));
    }
}

void ABERTURA_SENHA::updateProgram(const ProgramVersion& staged, qint64 cus) {
    ui().message(QStringLiteral(
        "O Sistema Veldrano Tem Novidades - Ajustes  e Correçoes  ,Sendo Implantadas ,Existe Nova Versao Do "
        "Sistema ,O "
        "Sistema Sera Atualizado,Aguarde Tempo Necessario Para Atualizar ,Detalhe a Atualização e Remota e "
        "Depende de "
        "Acesso a Internet ,Se desejar Saber das Mudanças Acesse Painel de AJUDA ,Apos a Atualização ,Acesse "
        "Novamente o SITEMA VELDRANO , Aguarde a ATUALIZAÇÃO SERA INICIALIZADA!!!!!"));
    const UpdateRecord record =
        readUpdateRecord(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection());
    const QString& kind = record.TipoAT;
    if (kind == QLatin1String("FTP")) {
        // The account is read, as the update of this kind asks; nothing is fetched from it.
        trap(traps()["ATUALIZAR_VERSAO_FTP"], LBLPSE, LBLPRC, [&] {
            ATUALIZAR_VERSAO_FTP(db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL")).connection(),
                                 installation_);
        });
    } else if (kind == QLatin1String("LOCAL") || kind == QLatin1String("REDE LOCAL") ||
               kind == QLatin1String("SERVIDOR")) {
        const bool local = kind == QLatin1String("LOCAL");
        const QString source = local ? record.ORIGEM : platform::updateSourcePattern();
        const QString folder = local ? record.DESTINO : platform::updateStagingFolder();
        ensureFolder(folder);
        trap(traps()["CopiaArquivo"], LBLPSE, LBLPRC, [&] { CopiaArquivo(source, folder); });
    }
    trap(traps()["GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO"], LBLPSE, LBLPRC, [&] {
        GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO(
            db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(), workstation_, kModule, staged,
            cus);
    });
    endProgram();
}

void ABERTURA_SENHA::openOpenLoginScreen() {
    QWidget* screen = screens().create(QStringLiteral("SIS_FRMRCFI_LOG"));
    HostedScreen* target = handOver(screen);
    if (target) {
        target->setHandOverLabel(QStringLiteral("LBLCUS"), ctx().LBLCUS);
        target->setHandOverLabel(QStringLiteral("LBLCMS"), ctx().LBLCMS);
    }
    handedOver_ = true;
    unloadScreen(this);
    if (target) target->INICIAR_TELA();
    ui().openModeless(screen);
}

void ABERTURA_SENHA::handOverTo(const QString& screenName) {
    handedOver_ = true;
    unloadScreen(this);
    screens().openModal(screenName);
}

}  // namespace vel
