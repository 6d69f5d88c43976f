#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/access_log.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/platform/workstation.h"
#include "common/ui/screen_host.h"
#include "common/ui/wrapping_button.h"

namespace vel {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new WrappingButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(120, 60);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

const QString kAppTitle = QStringLiteral("VELDRANO 18 - SPED --");

}  // namespace

ABERTURA::ABERTURA(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("ABERTURA"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The picture box with the buttons.
    auto* picture = new QGroupBox(central);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* buttons = new QGridLayout(picture);
    BTGSPEDCONTRIBUI = button(picture, "BTGSPEDCONTRIBUI", QStringLiteral("&Gsped Contribuiçoes"));
    BTGSPED = button(picture, "BTGSPED", QStringLiteral("&Gsped Fiscal"));
    BTFORMULARIOS = button(picture, "BTFORMULARIOS", QStringLiteral("Formularios"));
    BTRCFI = button(picture, "BTRCFI", QStringLiteral("RCFI"));
    BTVERSAO = button(picture, "BTVERSAO", QStringLiteral("VELDRANO 18.0"));
    BtSair = button(picture, "BtSair", QStringLiteral("&Sair"));
    int col = 0;
    for (QPushButton* b : {BTGSPEDCONTRIBUI, BTGSPED, BTFORMULARIOS, BTRCFI, BTVERSAO, BtSair})
        buttons->addWidget(b, 0, col++);
    layout->addWidget(picture);

    // The logo box: the user, the computer, the date and the clock.
    auto* logo = new QGroupBox(central);
    logo->setObjectName(QStringLiteral("PictureLogo"));
    auto* info = new QGridLayout(logo);
    auto* userBox = new QGroupBox(QStringLiteral("USUARIO"), logo);
    auto* userLayout = new QVBoxLayout(userBox);
    auto* userLine = label(userBox, {});
    userLayout->addWidget(userLine);
    LBLCOMPUTADOR = label(logo, QStringLiteral("LBLCOMPUTADOR"));
    LBLCOMPUTADOR->setVisible(false);
    LBLDATA = label(logo, QStringLiteral("LBLDATA"));
    LBLHORA = label(logo, QStringLiteral("LBLHORA"));
    info->addWidget(userBox, 0, 0, 1, 4);
    info->addWidget(LBLCOMPUTADOR, 1, 0, 1, 4);
    info->addWidget(label(logo, {}, QStringLiteral("DATA")), 2, 0);
    info->addWidget(LBLDATA, 2, 1);
    info->addWidget(label(logo, {}, QStringLiteral("HORA")), 2, 2);
    info->addWidget(LBLHORA, 2, 3);
    layout->addWidget(logo);
    layout->addStretch(1);
    setCentralWidget(central);

    buildMenus();
    connect(BTGSPED, &QPushButton::clicked, this, [this] {
        open("Y-0386-00018", "BTGSPED_Click", QStringLiteral("SPED_FRMGERENTE_SPEDFISCAL"), nullptr);
    });
    connect(BTRCFI, &QPushButton::clicked, this,
            [this] { open("Y-0386-00021", "BTRCFI_Click", QStringLiteral("SIS_FRMRCFI"), nullptr); });
    connect(BTVERSAO, &QPushButton::clicked, this,
            [this] { open("Y-0386-00009", "BTVERSAO_Click", QStringLiteral("SPED_FRMINFO"), nullptr); });
    connect(BTFORMULARIOS, &QPushButton::clicked, this, [this] {
        // The launcher stays loaded while it is only hidden.
        trap("Y-0386-00004", "BTFORMULARIOS_Click", LBLPSE, LBLPRC,
             [] { ui().openModal(screens().loaded(QStringLiteral("SPED_FRMFORMULARIO"))); });
    });
    connect(BtSair, &QPushButton::clicked, this, &ABERTURA::BtSair_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(210);
    connect(Timer1, &QTimer::timeout, this, &ABERTURA::Timer1_Timer);
    TIM_A = new QTimer(this);
    TIM_A->setObjectName(QStringLiteral("TIM_A"));
    TIM_A->setInterval(60000);
    connect(TIM_A, &QTimer::timeout, this, &ABERTURA::TIM_A_Timer);

    Form_Load();
    userLine->setText(ctx().LBLCUS + QStringLiteral(" - ") + ctx().LBLUSUARIO);
}

LoginContext& ABERTURA::ctx() {
    return state().mainWindow;
}

QAction* ABERTURA::menuItem(QWidget* menu, const char* control, const QString& caption) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(QString::fromUtf8(control));
    menu->addAction(item);
    return item;
}

void ABERTURA::opens(QAction* item, const char* code, const QString& screen, const char* mode) {
    const QByteArray routine = item->objectName().toUtf8() + "_Click";
    connect(item, &QAction::triggered, this,
            [this, code, routine, screen, mode] { open(code, routine.constData(), screen, mode); });
}

void ABERTURA::buildMenus() {
    QMenuBar* bar = menuBar();
    // Twelve menus share the 800 pixels of the window: narrower margins keep "AJUDA" and "SAIR" on
    // the bar instead of behind its overflow button.
    bar->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 3px 4px; } QMenuBar { spacing: 0px; }"));
    opens(menuItem(bar, "MNUECD", QStringLiteral("ECD")), "Y-0386-00012", QStringLiteral("SPED_FRMSPED_ECD"));
    opens(menuItem(bar, "MNUECF", QStringLiteral("ECF")), "Y-0386-00012", QStringLiteral("SPED_FRMSPED_ECF"));
    opens(menuItem(bar, "MNU_SPEDFISCAL", QStringLiteral("EFD-ICMS IPI")), "Y-0386-00024",
          QStringLiteral("SPED_FRMSPED_FISCAL"));
    opens(menuItem(bar, "MNU_SPEDCTRB", QStringLiteral("EFD Contribuiçoes")), "Y-0386-00023",
          QStringLiteral("SPED_FRMSPED_PISCOFINS"));
    opens(menuItem(bar, "MNUEFDREINF", QStringLiteral("EFD-Reinf")), "Y-0386-00012",
          QStringLiteral("SPED_FRMSPED_Reinf"));
    menuItem(bar, "MNUDCTFWEB", QStringLiteral("Dctf Web"));
    opens(menuItem(bar, "MNU_eSOCIAL", QStringLiteral("eSOCIAL")), "Y-0386-00035",
          QStringLiteral("SPED_FRMSPED_eSOCIAL"));
    opens(menuItem(bar, "MNU_APURACAO", QStringLiteral("ESCITA FISCAL")), "Y-0386-00028",
          QStringLiteral("FISCAL_FRMESCRITA_FISCAL"));
    menuItem(bar, "MNUVISSPED", QStringLiteral("VISUALIZADOR"));

    QMenu* sped = bar->addMenu(QStringLiteral("SPED"));
    sped->setObjectName(QStringLiteral("MNU_SPED"));
    sped->menuAction()->setObjectName(QStringLiteral("MNU_SPED"));
    menuItem(sped, "MNUCADSPED", QStringLiteral("CADASTRO"));
    menuItem(sped, "MNUCSTACADSPED", QStringLiteral("CONSULTA DE CADASTRO"));
    struct Entry {
        const char* control;
        const char* caption;
        const char* screen;
    };
    struct List {
        const char* control;
        const char* caption;
        const char* mode;
        std::vector<Entry> entries;
    };
    const List lists[] = {
        {"MNU_CSTASPED",
         "CONSULTAS DO SPED",
         "CSTA",
         {{"MNUCSTASPED_ICMSIPI", "CONSULTA SPED ICMS/IPI", "SPED_FRMCSTRELEST_EFDICMSIPI"},
          {"MNUCSTA_SPEDCONTRI", "CONSULTA SPED CONTRIBUIÇOES", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO"},
          {"MNUCSTA_SPED_ECD", "CONSULTA SPED ECD", "SPED_FRMCSTRELEST_SPED_ECD"},
          {"MNUCSTA_SPED_ECF", "CONSULTA SPED ECF", "SPED_FRMCSTRELEST_SPED_ECF"},
          {"MNUCSTA_SPED_ESOCIAL", "CONSULTA SPED eSOCIAL", "SPED_FRMCSTRELEST_SPED_eSOCIAL"},
          {"MNUCSTA_SPED_REINF", "CONSULTA SPED Reinf", "SPED_FRMCSTRELEST_SPED_Reinf"}}},
        {"MNURELSPED",
         "RELATORIOS DO SPED",
         "REL",
         {{"MNU_RELATORIO_SPED_ICMSI", "RELATORIO SPED ICMS IPI", "SPED_FRMCSTRELEST_EFDICMSIPI"},
          {"MNU_RELATORIO_SPED_CONTRIBUIÇOES", "RELATORIO SPED CONTRIBUIÇOES ",
           "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO"},
          {"MNU_RELATORIO_SPED_ECDI", "RELATORIO SPED ECD", "SPED_FRMCSTRELEST_SPED_ECD"},
          {"MNU_RELATORIO_SPED_ESOCIAL", "RELATORIO SPED eSOCIAL", "SPED_FRMCSTRELEST_SPED_eSOCIAL"},
          {"MNU_RELATORIO_SPED_REINF", "RELATORIO SPED Reinf", "SPED_FRMCSTRELEST_SPED_Reinf"},
          {"MNU_RELATORIO_SPED_ECF", "RELATORIO SPED ECF", "SPED_FRMCSTRELEST_SPED_ECF"}}},
        {"MNUESTCADESTASPED",
         "ESTATISTICA DO SPED",
         "EST",
         {{"MNU_ESTATISTICA_SPED_ICMSIPI", "ESTATISTICA SPED ICMS IPI", "SPED_FRMCSTRELEST_EFDICMSIPI"},
          {"MNU_ESTATISTICA_SPED_CONTRIB", "ESTATISTICA SPED CONTRIBUIÇOES",
           "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO"},
          {"MNU_ESTATISTICA_SPED_ECD", "ESTATISTICA SPED ECD", "SPED_FRMCSTRELEST_SPED_ECD"},
          {"MNU_ESTATISTICA_SPED_ECF", "ESTATISTICA SPED ECF", "SPED_FRMCSTRELEST_SPED_ECF"},
          {"MNU_ESTATISTICA_SPED_eSOCILA", "ESTATISTICA SPED eSOCIAL", "SPED_FRMCSTRELEST_SPED_eSOCIAL"},
          {"MNU_ESTATISTICA_SPED_Reinf", "ESTATISTICA SPED Reinf", "SPED_FRMCSTRELEST_SPED_Reinf"}}},
    };
    auto addList = [&](const List& list) {
        QMenu* sub = sped->addMenu(QString::fromUtf8(list.caption));
        sub->setObjectName(QString::fromUtf8(list.control));
        sub->menuAction()->setObjectName(QString::fromUtf8(list.control));
        for (const Entry& e : list.entries)
            opens(menuItem(sub, e.control, QString::fromUtf8(e.caption)), "Y-0386-00012",
                  QString::fromUtf8(e.screen), list.mode);
    };
    addList(lists[0]);
    addList(lists[1]);
    menuItem(sped, "MNURELCADSPED", QStringLiteral("RELATORIOS DE CADASTRO"));
    addList(lists[2]);

    opens(menuItem(bar, "MNU_AJUDA", QStringLiteral("AJUDA")), "Y-0386-00011",
          QStringLiteral("SIS_FRMAJUDA"));
    connect(menuItem(bar, "MNU_SAIR", QStringLiteral("SAIR")), &QAction::triggered, this,
            &ABERTURA::MNU_SAIR_Click);
}

void ABERTURA::open(const char* code, const char* routine, const QString& screen, const char* mode) {
    trap(code, routine, LBLPSE, LBLPRC, [&] {
        if (mode) state().OUTRO_FORM = QString::fromLatin1(mode);
        screens().openModal(screen);
    });
}

void ABERTURA::Form_Load() {
    trap("Y-0386-00000", "Form_Load", LBLPSE, LBLPRC, [&] {
        ctx() = LoginContext{};
        LBLPRC = QStringLiteral("98412");
        LBLPSE = QStringLiteral("9952");
        placeFullSize(this);
        ctx().LBLCMS = QStringLiteral("12");
        LBLCFS = QStringLiteral("386");
        installation_ = platform::installationCode();
        ctx().LBLcRSS = QString::number(installation_);
        state().FORMULARIO_ATUAL = QStringLiteral("ABERTURA SPED");
        ESTADO_OCIOSO = 0;
        ATUALIZAR_INFOSISTEMA();
        user_ = state().CUS_LOGADO;
        ctx().LBLCUS = QString::number(user_);
        ctx().LBLUSUARIO = OBTER_NOME_USUARIO(user_);
        ctx().LBLCOMPUTADOR = OBTER_NOME_COMPUTADOR();
        LBLCOMPUTADOR->setText(ctx().LBLCOMPUTADOR);
        // The login read this computer's workstation code moments ago; it is read again only when
        // the window was opened without that login.
        const LoginContext& login = state().loginScreen;
        ctx().LBLcCUVEL =
            login.LBLCOMPUTADOR == ctx().LBLCOMPUTADOR && !login.LBLcCUVEL.isEmpty()
                ? login.LBLcCUVEL
                : QString::number(OBTER_CODIGO(ctx().LBLCOMPUTADOR, QStringLiteral("VELDRANO_COMPUTADOR"),
                                               QStringLiteral("COMPUTADOR"), QStringLiteral("cCUVEL")));
        LBLCOMPUTADOR->setVisible(true);
        const QDateTime at = now();
        state().DATA_SISTEMA = toDisplayDate(at.date());
        LBLHORA->setText(at.time().toString(QStringLiteral("HH:mm")));
        state().DATA_SISTEMA_SQL = toSqlDate(at.date());
        LBLDATA->setText(state().DATA_SISTEMA);
        ATUALIZAR_TELAABERTA();
        if (state().SIT_MENSAGEM_SISTEMA == QLatin1String("S"))
            title_ = QStringLiteral(">>>>>") + at.time().toString(QStringLiteral("HH:mm:ss")) +
                     QStringLiteral(".....") + state().MENSAGEM_SISTEMA + LBLHORA->text() +
                     QStringLiteral(">>>>>");
        else
            title_ = kAppTitle + state().EMPRESA_NOME;
        setWindowTitle(title_);
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        ctx().LBLNR_LOG = QString::number(ABRIR_LOG(user_, 12, ctx().LBLCOMPUTADOR));
        Timer1->start();
        TIM_A->start();
    });
}

void ABERTURA::ATUALIZAR_INFOSISTEMA() {
    trap("Y-0386-00017", "ATUALIZAR_INFOSISTEMA", LBLPSE, LBLPRC, [&] {
        db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::RecordSet rs =
            c.query(QStringLiteral(
                        "SELECT A.CE, C.CNPJ, C.IE, C.CNAE, C.CCM, B.EMPRESA, B.SUPERVISOR, P.PAIS, M.MOEDA, "
                        "I.IDIOMA, A.SIT_MESGER, A.MENSAGER, A.REDE, A.MS FROM VELDRANO_INFOSISTEMA A "
                        "LEFT JOIN VELDRANO_REGCLI B ON B.cRSS = A.cRSS "
                        "LEFT JOIN SIS_RS_EMPRESA C ON C.CRS = A.CE "
                        "LEFT JOIN ZTR_PAIS P ON P.cPAIS = B.cPAIS "
                        "LEFT JOIN ZTR_MOEDA M ON M.cMOEDA = B.cMO "
                        "LEFT JOIN ZTR_IDIOMA I ON I.cIDIOMA = B.cIDIOMA "
                        "WHERE B.SIT_REG = 'E' AND A.cRSS = ? LIMIT 1"),
                    {installation_});
        if (rs.empty()) throw std::runtime_error("no installation record for the installation code");

        // Fields read in order; a Null one that has its message shows it and ends the reading.
        const auto field = [&](const char* name) { return rs.field(0, QString::fromLatin1(name)); };
        const auto required = [&](const char* name, const char* check, QString& into) {
            const auto v = field(name);
            if (!v) {
                ui().message(
                    QStringLiteral("O ARQUIVO CONVFEL ENCONTRA SE AVALIADO FAVOR VERIFICAR O CAMPO ") +
                    QString::fromLatin1(check));
                return false;
            }
            into = *v;
            return true;
        };
        ctx().LBLCODEMPRESA = field("CE").value_or(QString());
        ctx().LBLCNPJ = field("CNPJ").value_or(QString());
        ctx().LBLIE = field("IE").value_or(QString());
        LBLCNAE = field("CNAE").value_or(QString());
        LBLCCM = field("CCM").value_or(QString());
        if (!required("EMPRESA", "EMPRESA", state().EMPRESA_NOME)) return;
        ctx().LBLEMPRESA = state().EMPRESA_NOME;
        if (!required("CE", "cRSS", state().EMPRESA_CODIGO)) return;
        if (!required("SUPERVISOR", "SUPERVISOR", SUPERVISOR_SISTEMA)) return;
        if (!required("PAIS", "PAIS", PAIS_SISTEMA)) return;
        if (!required("MOEDA", "MOEDAPADRAO", MOEDA_SISTEMA)) return;
        if (!required("IDIOMA", "IDIOMA", IDIOMA_SISTEMA)) return;
        if (!required("SIT_MESGER", "SIT_MENSAGER", state().SIT_MENSAGEM_SISTEMA)) return;
        if (state().SIT_MENSAGEM_SISTEMA == QLatin1String("S") &&
            !required("MENSAGER", "MENSAGER", state().MENSAGEM_SISTEMA))
            return;
        LBLREDE = field("REDE").value_or(QStringLiteral("N"));
        LBLMS = field("MS").value_or(QStringLiteral("N"));
    });
}

void ABERTURA::ATUALIZAR_TELAABERTA() {
    trap("Y-0386-00020", "ATUALIZAR_TELAABERTA", LBLPSE, LBLPRC, [&] {
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        ESTADO_OCIOSO = 0;
    });
}

QString ABERTURA::ScrollText(QString& text) {
    if (!text.isEmpty()) text = text.mid(1) + text.left(1);
    return text;
}

void ABERTURA::Timer1_Timer() {
    trap("Y-0386-00014", "Timer1_Timer", LBLPSE, LBLPRC, [&] {
        if (state().SIT_MENSAGEM_SISTEMA == QLatin1String("S")) setWindowTitle(ScrollText(title_));
        LBLHORA->setText(QLocale::system().toString(now().time(), QStringLiteral("hh:mm:ss AP")));
    });
}

void ABERTURA::TIM_A_Timer() {
    trap("Y-0386-00013", "TIM_A_Timer", LBLPSE, LBLPRC, [&] {
        if (state().TELA_ABERTURA_ATIVA != QLatin1String("SIM")) return;
        if (ESTADO_OCIOSO < 4) {
            ++ESTADO_OCIOSO;
            return;
        }
        ESTADO_OCIOSO = 99;
        BtSair_Click();
    });
}

void ABERTURA::leave() {
    FECHAR_LOG(QStringLiteral("VELDRANO"), user_);
    endProgram();
}

void ABERTURA::BtSair_Click() {
    trap("Y-0386-00102", "BtSair_Click", LBLPSE, LBLPRC, [&] { leave(); });
}

void ABERTURA::MNU_SAIR_Click() {
    trap("Y-0386-00012", "MNU_SAIR_Click", LBLPSE, LBLPRC, [&] { leave(); });
}

void ABERTURA::closeEvent(QCloseEvent* e) {
    e->ignore();
    trap("Y-0386-00016", "Form_Unload", LBLPSE, LBLPRC, [&] { leave(); });
}

}  // namespace vel
