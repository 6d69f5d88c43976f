/*
 * Drives the screen on which a fiscal period is opened (step 260) or closed (step 261).
 * LBLPROCESSO holds the phase: "INICIAR" at the start, "INFORMAR" once a step is chosen, "SEL"
 * once a period is picked in the grid. A change of phase sets LBLPROCESSO and then runs
 * INICIAR_TELA, which fills and shows the controls for it. Saving runs CONSISTE, then the status,
 * then the write, and goes back to the start. The trapped procedures return nothing, so a refusal
 * travels through the shared FLAG_VER, which holds "VER" when the save must stop.
 */
#include "books/fiscal_frmescrita_fiscal.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "books/period_record.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/trap_site.h"
#include "common/typed_input.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "common/ui/scrolling_page.h"
#include "common/ui/upper_case_filter.h"
#include "rules/period_rules.h"

namespace vel::books {

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

// The parent given here owns the label, as Qt deletes children with their parent. The name becomes
// the object name, read as Latin-1, so it must stay plain ASCII to match the member it is stored
// in.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QComboBox* answerBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Here Enter in the start date box moves to the end date, so the buttons must not
    // claim the key.
    b->setAutoDefault(false);
    return b;
}

QString nowTime() {
    return now().time().toString(QStringLiteral("HH:mm:ss"));
}

// Reads row 0, so callers must have ruled out an empty record set first. A date that gives no text
// becomes the empty mask, the same value CONSISTE and dateBoxLostFocus compare with to tell that
// nothing was entered.
QString displayDate(const db::RecordSet& rs, const char* column) {
    const QString text = toDisplayDate(rs.date(0, QString::fromLatin1(column)));
    return text.isEmpty() ? MaskedDateBox::EMPTY : text;
}

}  // namespace

// Maps a procedure name to the code its trap carries. The table is built once, on first use, and
// is looked up by literal text: a procedure renamed here must be renamed in its traps()["..."]
// call too, and the LostFocus names also where eventFilter passes them to dateBoxLostFocus.
const TrapTable& FISCAL_FRMESCRITA_FISCAL::traps() {
    static const TrapTable table{
        {"Form_Load", "T-0751-00000"},
        {"INICIAR_TELA", "T-0751-00001"},
        {"LIMPAR_CAMPOS", "T-0751-00002"},
        {"IDENTIFICAR_FORMULARIO", "T-0751-00003"},
        {"CARREGAR_COMBO", "T-0751-00004"},
        {"MOSTRAR_DADOS", "T-0751-00005"},
        {"MOSTRAR_OBJETOS", "T-0751-00006"},
        {"MOSTRAR_BOTOES", "T-0751-00007"},
        {"ATUALIZAR_STATUS_VELDRANO", "T-0751-00008"},
        {"CMBSEL_Click", "T-0751-00009"},
        {"CONSISTE", "T-0751-00011"},
        {"MSKDATAINICIO_KeyPress", "T-0751-00012"},
        {"MSKDATAFIM_KeyPress", "T-0751-00013"},
        {"MSKDATAINICIO_LostFocus", "T-0751-00014"},
        {"MSKDATAFIM_LostFocus", "T-0751-00015"},
        {"AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL", "T-0751-00016"},
        {"CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL", "T-0751-00017"},
        {"GRIDDADOS_Click", "T-0751-00018"},
        {"MNUAJUSTE_Click", "T-0751-00019"},
        {"GRAVAR_FISCAL_SPED1_1010", "T-0751-00020"},
        {"GRAVAR_fiscal_arqsf_aef", "T-0751-00023"},
        {"BTAJUDA_Click", "T-0751-00100"},
        {"BtCancelar_Click", "T-0751-00101"},
        {"BtSair_Click", "T-0751-00102"},
        {"BtSalvar_Click", "T-0751-00103"},
    };
    return table;
}

// The controls are built before the trapped part, because INICIAR_TELA clears, fills and hides
// them through their pointers. LBLPROCESSO must also be set before INICIAR_TELA runs, since that
// method and those it calls branch on it.
FISCAL_FRMESCRITA_FISCAL::FISCAL_FRMESCRITA_FISCAL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FISCAL_FRMESCRITA_FISCAL"));
    setWindowTitle(QStringLiteral("ESCRITA FISCAL-PERIODO DE APURAÇÃO"));
    buildControls();
    UpperCaseFilter::install(this);
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        state().FORMULARIO_ATUAL = QStringLiteral("ESCRITA FISCAL-APURACAO");
        LBLFORMULARIO = state().FORMULARIO_ATUAL;
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

// Runs once, from the constructor. The order in which the tabs are added is relied on elsewhere:
// MOSTRAR_OBJETOS addresses the opening tab as index 0, so a tab inserted before it would be shown
// in its place.
void FISCAL_FRMESCRITA_FISCAL::buildControls() {
    auto* main = new QVBoxLayout(this);

    FRAOPCAO = new QGroupBox(QStringLiteral("SELECIONE A OPÇAO"), this);
    FRAOPCAO->setObjectName(QStringLiteral("FRAOPCAO"));
    auto* opt = new QVBoxLayout(FRAOPCAO);
    CMBSEL = answerBox(FRAOPCAO, "CMBSEL");
    CMBOPCAO = answerBox(FRAOPCAO, "CMBOPCAO");
    LBLAJUDA_SHOWN = new QLabel(FRAOPCAO);
    LBLAJUDA_SHOWN->setObjectName(QStringLiteral("LBLAJUDA"));
    LBLAJUDA_SHOWN->setWordWrap(true);
    opt->addWidget(CMBSEL);
    opt->addWidget(CMBOPCAO);
    opt->addWidget(LBLAJUDA_SHOWN);
    main->addWidget(FRAOPCAO);

    GRIDDADOS = new FlexGrid(this);
    GRIDDADOS->setObjectName(QStringLiteral("GRIDDADOS"));
    main->addWidget(GRIDDADOS, 1);

    TABGERAL = new QTabWidget(this);
    TABGERAL->setObjectName(QStringLiteral("TABGERAL"));
    main->addWidget(TABGERAL, 1);

    // Tab 0: the taxpayer and the period being opened.
    FRAABERTURA = new QGroupBox(TABGERAL);
    FRAABERTURA->setObjectName(QStringLiteral("FRAABERTURA"));
    {
        auto* lay = new QVBoxLayout(FRAABERTURA);
        auto* taxpayer = new QGroupBox(QStringLiteral("Dados do Contribuinte"), FRAABERTURA);
        auto* tf = new QFormLayout(taxpayer);
        LBLRAZAOSOCIAL = valueLabel(taxpayer, "LBLRAZAOSOCIAL");
        LBLCNPJ = valueLabel(taxpayer, "LBLCNPJ");
        LBLIE = valueLabel(taxpayer, "LBLIE");
        LBLCODEMPRESA = valueLabel(taxpayer, "LBLCODEMPRESA");
        tf->addRow(QStringLiteral("RAZÃO SOCIAL"), LBLRAZAOSOCIAL);
        tf->addRow(QStringLiteral("CNPJ.:"), LBLCNPJ);
        tf->addRow(QStringLiteral("IE.:"), LBLIE);
        tf->addRow(QString(), LBLCODEMPRESA);
        auto* books = new QGroupBox(QStringLiteral("Dados da Escrituração"), FRAABERTURA);
        auto* bf = new QFormLayout(books);
        LBLnAEF = valueLabel(books, "LBLnAEF");
        LBLUF = valueLabel(books, "LBLUF");
        LBLIND_APUR = valueLabel(books, "LBLIND_APUR");
        LBLINDICADOR_APURACAO = valueLabel(books, "LBLINDICADOR_APURACAO");
        MSKDATAINICIO = new MaskedDateBox(books);
        MSKDATAINICIO->setObjectName(QStringLiteral("MSKDATAINICIO"));
        MSKDATAFIM = new MaskedDateBox(books);
        MSKDATAFIM->setObjectName(QStringLiteral("MSKDATAFIM"));
        LBLFCDTHR_EMISSAO = valueLabel(books, "LBLFCDTHR_EMISSAO");
        auto* indicator = new QHBoxLayout;
        indicator->addWidget(LBLIND_APUR);
        // The code and its description share one form row. The description takes the spare width,
        // and showIndicator derives it from the code label on its left.
        indicator->addWidget(LBLINDICADOR_APURACAO, 1);
        bf->addRow(QStringLiteral("nAEF"), LBLnAEF);
        bf->addRow(QStringLiteral("UF.:"), LBLUF);
        bf->addRow(QStringLiteral("INDICAÇÃO DE APURAÇÃO.:"), indicator);
        bf->addRow(QStringLiteral("DATA DE INICIO DA APURAÇÃO:"), MSKDATAINICIO);
        bf->addRow(QStringLiteral("DATA FINAL DA APURAÇÃO:"), MSKDATAFIM);
        bf->addRow(QStringLiteral("EMITIDO POR  -DATA E HORA"), LBLFCDTHR_EMISSAO);
        lay->addWidget(taxpayer);
        lay->addWidget(books);
    }
    auto* tab0 = new QWidget;
    (new QVBoxLayout(tab0))->addWidget(FRAABERTURA);
    TABGERAL->addTab(tab0, QStringLiteral("Abertura Apuração"));

    // Tab 1: the period being closed.
    auto* tab1 = new QWidget;
    {
        auto* lay = new QVBoxLayout(tab1);
        FRAFECHAR_DETALHE = new QGroupBox(QStringLiteral("DETALHES DA APURAÇÃO"), tab1);
        FRAFECHAR_DETALHE->setObjectName(QStringLiteral("FRAFECHAR_DETALHE"));
        auto* f = new QFormLayout(FRAFECHAR_DETALHE);
        LBLAAMM = valueLabel(FRAFECHAR_DETALHE, "LBLAAMM");
        LBLNR_DF_I = valueLabel(FRAFECHAR_DETALHE, "LBLNR_DF_I");
        LBLNR_DF_F = valueLabel(FRAFECHAR_DETALHE, "LBLNR_DF_F");
        LBLQTD_DocP = valueLabel(FRAFECHAR_DETALHE, "LBLQTD_DocP");
        LBLQTD_DocT = valueLabel(FRAFECHAR_DETALHE, "LBLQTD_DocT");
        LBLQTD_DocE = valueLabel(FRAFECHAR_DETALHE, "LBLQTD_DocE");
        LBLQTD_DocS = valueLabel(FRAFECHAR_DETALHE, "LBLQTD_DocS");
        LBLFCDTHR_ENCERRAMENTO = valueLabel(FRAFECHAR_DETALHE, "LBLFCDTHR_ENCERRAMENTO");
        f->addRow(QStringLiteral("AAMM.:"), LBLAAMM);
        f->addRow(QStringLiteral("NR DF I.:"), LBLNR_DF_I);
        f->addRow(QStringLiteral("NR DF F.:"), LBLNR_DF_F);
        f->addRow(QStringLiteral("QTD DOCUMENTOS PROPRIO .:"), LBLQTD_DocP);
        f->addRow(QStringLiteral("QTD DOCUMENTOS DE TERCEIROS .:"), LBLQTD_DocT);
        f->addRow(QStringLiteral("QUANTIDADE DE DOCUMENTOS DE ENTRADA.:"), LBLQTD_DocE);
        f->addRow(QStringLiteral("QUANTIDADE DE DOCUMENTOS DE SAIDA .:"), LBLQTD_DocS);
        f->addRow(QStringLiteral("EMITIDO POR  -DATA E HORA"), LBLFCDTHR_ENCERRAMENTO);
        FRAFECHAMENTO = new QGroupBox(tab1);
        FRAFECHAMENTO->setObjectName(QStringLiteral("FRAFECHAMENTO"));
        GridCorpoNf = new FlexGrid(FRAFECHAMENTO);
        GridCorpoNf->setObjectName(QStringLiteral("GridCorpoNf"));
        (new QVBoxLayout(FRAFECHAMENTO))->addWidget(GridCorpoNf);
        lay->addWidget(FRAFECHAR_DETALHE);
        lay->addWidget(FRAFECHAMENTO);
    }
    TABGERAL->addTab(tab1, QStringLiteral("Fechamento APuração"));

    auto* tab2 = new QWidget;
    FRADETALHE = new QGroupBox(tab2);
    FRADETALHE->setObjectName(QStringLiteral("FRADETALHE"));
    (new QVBoxLayout(tab2))->addWidget(FRADETALHE);
    TABGERAL->addTab(tab2, QStringLiteral("Criticas do Processo"));

    // Tab 3: the block 1 questions.
    auto* tab3 = new QWidget;
    FRASPED = new QGroupBox(QStringLiteral("BLOCO 1"), tab3);
    FRASPED->setObjectName(QStringLiteral("FRASPED"));
    {
        auto* g = new QGridLayout(FRASPED);
        int row = 0;
        g->setColumnStretch(0, 1);
        // Adds one row to the grid: the caption in column 0 and the answer, if there is one, in
        // column 1. The row counter is captured by reference and moves on even when the answer is
        // null, so question 05 keeps a row of its own with an empty answer cell. The thirteen
        // calls use eight combo boxes, four labels and that one null.
        auto question = [&](const QString& caption, QWidget* answer) {
            auto* q = new QLabel(caption, FRASPED);
            q->setWordWrap(true);
            // With the vertical policy Minimum the size hint is the least height the layout may
            // give, so a wrapped caption is not squeezed to fewer lines. The scrolling page then
            // takes up the extra height.
            q->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
            g->addWidget(q, row, 0);
            if (answer) g->addWidget(answer, row, 1);
            ++row;
        };
        CMB1010 = answerBox(FRASPED, "CMB1010");
        CMB1100 = answerBox(FRASPED, "CMB1100");
        CMB1200 = answerBox(FRASPED, "CMB1200");
        CMB1300 = answerBox(FRASPED, "CMB1300");
        CMB1400 = answerBox(FRASPED, "CMB1400");
        CMB1960 = answerBox(FRASPED, "CMB1960");
        CMB1970 = answerBox(FRASPED, "CMB1970");
        CMB1980 = answerBox(FRASPED, "CMB1980");
        LBL1500 = valueLabel(FRASPED, "LBL1500");
        LBL1600 = valueLabel(FRASPED, "LBL1600");
        LBL1700 = valueLabel(FRASPED, "LBL1700");
        LBL1800 = valueLabel(FRASPED, "LBL1800");
        question(QStringLiteral("01 REG  -1010 "), CMB1010);
        question(
            QStringLiteral("02 IND_EXP Reg. 1100-Ocorreu averbação (conclusão) de exportação no período:"),
            CMB1100);
        question(
            QStringLiteral("03 IND_CCRF Reg 1200 – Existem informações acerca de créditos de ICMS a serem "
                           "controlados, definidos pela Sefaz:"),
            CMB1200);
        question(QStringLiteral(
                     "04 IND_COMB Reg. 1300 – É comércio varejista de combustíveis com movimentação e /ou "
                     "estoque no período: "),
                 CMB1300);
        question(QStringLiteral(
                     "05 IND_USINA Reg. 1390 – Usinas de açúcar e álcool – O estabelecimento é produtor de "
                     "açúcar e/ou álcool   mov estq:"),
                 nullptr);
        question(QStringLiteral(
                     "06 IND_VA Reg 1400 – Sendo o registro obrigatório em sua UF, existem informações a "
                     "serem prestadas neste registro: "),
                 CMB1400);
        question(QStringLiteral(
                     "07 IND_EE Reg 1500 - Distribuidora de energia eletrica ,forneceu para consumidores "
                     "de outra UF:"),
                 LBL1500);
        question(QStringLiteral("08 IND_CART Reg 1600 - Realizou vendas com Cartão de Crédito ou de débito:"),
                 LBL1600);
        question(
            QStringLiteral("09 IND_FORM Reg. 1700 – Foram emitidos DF em papel no período em UF que exija o "
                           "controle de utilização de DF:"),
            LBL1700);
        question(
            QStringLiteral("10 IND_AER Reg 1800 – A empresa prestou serviços de transporte aéreo de cargas e "
                           "de passageiros:"),
            LBL1800);
        question(
            QStringLiteral("11 IND_GIAF1 Reg. 1960 - Possui informações GIAF1? S – Sim; N – Não       UF=PE"),
            CMB1960);
        question(
            QStringLiteral("12 IND_GIAF3 Reg. 1970 - Possui informações GIAF3? S – Sim; N – Não       UF=PE"),
            CMB1970);
        question(
            QStringLiteral("13 IND_GIAF4 Reg. 1980 - Possui informações GIAF4? S – Sim; N – Não      UF=PE"),
            CMB1980);
    }
    (new QVBoxLayout(tab3))->addWidget(FRASPED);
    // Thirteen long questions are taller than the tab: on a scrolling page each keeps all its lines.
    TABGERAL->addTab(scrolling(tab3), QStringLiteral("SPED"));

    auto* buttons = new QHBoxLayout;
    BtSalvar = button(this, "BtSalvar", QStringLiteral("&Salvar"));
    BtCancelar = button(this, "BtCancelar", QStringLiteral("&Cancelar"));
    BTAJUDA = button(this, "BTAJUDA", QStringLiteral("AJUDA"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    buttons->addStretch();
    for (QPushButton* b : {BtSalvar, BtCancelar, BTAJUDA, BtSair}) buttons->addWidget(b);
    main->addLayout(buttons);

    MNU_ESCRITA = new QMenu(this);
    MNU_ESCRITA->setObjectName(QStringLiteral("MNU_ESCRITA"));
    MNUAJUSTE = MNU_ESCRITA->addAction(QStringLiteral("AJUSTES ESCRITA FISCAL"));
    MNUAJUSTE->setObjectName(QStringLiteral("MNUAJUSTE"));
    // The registry of official fiscal documents is not part of this system: the entry stays
    // visible, as the menu always had it, but offers nothing.
    MNUCADDOCOF = MNU_ESCRITA->addAction(QStringLiteral("CADASTRO DOCUMENTOS OFICIAIS FISCO"));
    MNUCADDOCOF->setObjectName(QStringLiteral("MNUCADDOCOF"));
    MNUCADDOCOF->setEnabled(false);

    // QComboBox emits activated when the user chooses an entry, not when code changes the index.
    // IDENTIFICAR_FORMULARIO can therefore clear the box and set its index to -1 without starting
    // CMBSEL_Click, which would call INICIAR_TELA from within itself.
    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvar_Click(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSair_Click(); });
    connect(BTAJUDA, &QPushButton::clicked, this, [this] { BTAJUDA_Click(); });
    connect(MNUAJUSTE, &QAction::triggered, this, [this] { MNUAJUSTE_Click(); });
    connect(GRIDDADOS, &FlexGrid::cellClicked, this, [this](int row) { GRIDDADOS_Click(row); });
    // The filter on the two date boxes gives eventFilter their key presses and focus changes, from
    // which the KeyPress and LostFocus procedures are called.
    MSKDATAINICIO->installEventFilter(this);
    MSKDATAFIM->installEventFilter(this);
    // The right-click menu answers over the whole screen, its grid and frames included, not only
    // where no control lies; the text boxes keep their own menus.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The menu and its own children are left out, so that a right-button release inside the
        // open menu does not pop it up again. This loop sees the widgets that exist at this
        // moment: a control created after it gets no filter and has to be given one where it is
        // made.
        if (w == MNU_ESCRITA || MNU_ESCRITA->isAncestorOf(w) || qobject_cast<QLineEdit*>(w)) continue;
        w->installEventFilter(this);
    }
}

// Keeps the stored text and the visible label equal. Change the help line through here, as writing
// to one of the two alone would let them drift apart.
void FISCAL_FRMESCRITA_FISCAL::setHelpLine(const QString& text) {
    LBLAJUDA = text;
    LBLAJUDA_SHOWN->setText(text);
}

// Rebuilds the screen for the phase in LBLPROCESSO. The step box is refilled at "INICIAR" alone,
// since refilling it later would wipe the user's choice. Combo boxes come before the period data
// because CARREGAR_COMBO depends on the UF label as it stood before MOSTRAR_DADOS overwrites it.
// Visibility is settled last, when the contents are in place.
void FISCAL_FRMESCRITA_FISCAL::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        if (LBLPROCESSO == QLatin1String("SEL")) MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
    });
}

// Clears the period number and nothing else. The other labels and the dates keep their text across
// a return to the start, and CARREGAR_COMBO relies on this for the UF.
void FISCAL_FRMESCRITA_FISCAL::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] { LBLnAEF->clear(); });
}

void FISCAL_FRMESCRITA_FISCAL::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        CMBSEL->clear();
        identifyWithStepBox(*this, kFormCode, CMBSEL);
        // Leaves the box without a selection, so that no step appears chosen before the user picks
        // one.
        CMBSEL->setCurrentIndex(-1);
    });
}

void FISCAL_FRMESCRITA_FISCAL::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("SEL")) return;
        // Tested before the chosen period is read: the UF shown last on this screen decides.
        const bool pe = LBLUF->text() == QLatin1String("PE");
        // These three questions concern the state PE. There the user answers them, starting with
        // no answer chosen; elsewhere they are fixed at "NAO" and disabled. The UF label gets its
        // text from showOpeningData or from an earlier MOSTRAR_DADOS, and while it is still empty
        // the fixed answer applies.
        for (QComboBox* box : {CMB1960, CMB1970, CMB1980}) {
            if (pe) {
                // The list is emptied first because this runs again for each period picked in the
                // grid, and the two answers would otherwise pile up.
                box->clear();
                box->addItems({QStringLiteral("NAO"), QStringLiteral("SIM")});
                box->setCurrentIndex(-1);
                box->setEnabled(true);
            } else {
                box->setEnabled(false);
                // setEditText writes to the line edit of the combo box, which exists only when the
                // box is editable. Without this the text "NAO" would not show, as it is not set by
                // choosing an item.
                box->setEditable(true);
                box->setEditText(QStringLiteral("NAO"));
            }
        }
    });
}

// The taxpayer's data comes from the login and is shown whether or not a period is found. The
// period's fields are filled only after a row has been read, so a return on the way leaves them as
// they were.
void FISCAL_FRMESCRITA_FISCAL::MOSTRAR_DADOS() {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        const LoginContext& login = state().mainWindow;
        LBLCNPJ->setText(login.LBLCNPJ);
        LBLRAZAOSOCIAL->setText(login.LBLEMPRESA);
        LBLIE->setText(login.LBLIE);
        LBLCODEMPRESA->setText(login.LBLCODEMPRESA);
        // The number chosen in the grid; "NOVO" or nothing names no period.
        const auto nAEF = input::key(LBLnAEF->text(), Refusal{});
        // Two layers are tested: the outcome may be a refusal, and an accepted outcome may still
        // hold no number. Both must be ruled out before **nAEF unwraps them below.
        if (!nAEF || !nAEF.value()) return;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const db::RecordSet rs = periodRow(h.connection(), **nAEF);
        if (rs.empty()) return;
        LBLAAMM->setText(rs.text(0, QStringLiteral("AAMM")));
        // In a closing these two lines replace the system date, which CONSISTE put into both boxes
        // when the grid was clicked, with the period's own dates.
        MSKDATAINICIO->setText(displayDate(rs, "DT_INI"));
        MSKDATAFIM->setText(displayDate(rs, "DT_FIN"));
        LBLUF->setText(rs.text(0, QStringLiteral("UF")));
        LBLIND_APUR->setText(rs.text(0, QStringLiteral("IND_APUR")));
        // Must follow the line that sets LBLIND_APUR, because the description is worked out from
        // that label's text and not from the record.
        showIndicator();
        LBLQTD_DocT->setText(rs.text(0, QStringLiteral("QTD_DocT")));
        LBLQTD_DocP->setText(rs.text(0, QStringLiteral("QTD_DocP")));
        LBLQTD_DocE->setText(rs.text(0, QStringLiteral("QTD_DocE")));
        LBLQTD_DocS->setText(rs.text(0, QStringLiteral("QTD_DocS")));
        LBLNR_DF_I->setText(rs.text(0, QStringLiteral("NR_DF_I")));
        LBLNR_DF_F->setText(rs.text(0, QStringLiteral("NR_DF_F")));
    });
}

// Code "0" gives the monthly text and "1" the ten-day one. Another code changes nothing in the
// description label, so a new code needs its own branch here.
void FISCAL_FRMESCRITA_FISCAL::showIndicator() {
    if (LBLIND_APUR->text() == QLatin1String("0"))
        LBLINDICADOR_APURACAO->setText(QStringLiteral("0-Mensal"));
    else if (LBLIND_APUR->text() == QLatin1String("1"))
        LBLINDICADOR_APURACAO->setText(QStringLiteral("1-Decandial"));
}

// Starts from the two buttons that stay on show in each phase and adds to them: "INICIAR" has exit
// and help, "INFORMAR" adds cancel, and "SEL" adds cancel and save. In an opening, save is
// therefore still hidden at this point and appears when Enter is pressed in the start date box.
void FISCAL_FRMESCRITA_FISCAL::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        BtSair->setVisible(true);
        BTAJUDA->setVisible(true);
        BtSalvar->setVisible(false);
        BtCancelar->setVisible(false);
        if (LBLPROCESSO == QLatin1String("INICIAR")) return;
        BtCancelar->setVisible(true);
        if (LBLPROCESSO == QLatin1String("SEL")) BtSalvar->setVisible(true);
    });
}

// Hides the frames, the grid and the tabs first and then shows what the phase needs, so nothing of
// the previous phase can linger. A control added to the screen has to join the hiding part as well
// as the branch that shows it.
void FISCAL_FRMESCRITA_FISCAL::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        FRAOPCAO->setVisible(false);
        CMBOPCAO->setVisible(false);
        LBLAJUDA_SHOWN->setVisible(false);
        GRIDDADOS->setVisible(false);
        TABGERAL->setVisible(false);
        for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, false);
        for (QGroupBox* f : {FRAABERTURA, FRAFECHAR_DETALHE, FRAFECHAMENTO, FRADETALHE, FRASPED})
            f->setVisible(false);

        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            FRAOPCAO->setVisible(true);
            LBLAJUDA_SHOWN->setVisible(true);
            // Lays out the grid's columns without reading periods. The rows are loaded later, when
            // step 261 is chosen.
            AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL();
            GRIDDADOS->setVisible(true);
            GRIDDADOS->setMinimumHeight(twips(5566));
            setHelpLine(QStringLiteral("SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"));
        } else if (LBLPROCESSO == QLatin1String("SEL")) {
            FRAOPCAO->setVisible(true);
            LBLAJUDA_SHOWN->setVisible(true);
            TABGERAL->setVisible(true);
            for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, true);
            for (QGroupBox* f : {FRAABERTURA, FRAFECHAR_DETALHE, FRADETALHE, FRASPED}) f->setVisible(true);
            // The opening frame serves two purposes. In a closing it displays the chosen period
            // and is disabled so the dates cannot be edited; in an opening it is the input form
            // and is enabled again. Both branches must set this, because the state left by the
            // other one would otherwise remain.
            FRAABERTURA->setEnabled(false);
            TABGERAL->setCurrentIndex(0);
            setHelpLine(
                QStringLiteral("INFORME OS DADOS DA TELA SPED E TECLE SALVAR PARA ENCERRAR A ESCRITURAÇÃO"));
        } else {
            FRAOPCAO->setVisible(true);
            LBLAJUDA_SHOWN->setVisible(true);
            // This branch is reached after a step is chosen in CMBSEL. Step 260 shows the opening
            // form and step 261 the grid of periods; another step gets the option frame with the
            // help line as it was.
            if (LBLPSE.toLongLong() == 260) {
                TABGERAL->setVisible(true);
                TABGERAL->setTabVisible(0, true);
                FRAABERTURA->setVisible(true);
                FRAABERTURA->setEnabled(true);
                TABGERAL->setCurrentIndex(0);
                showOpeningData();
                setHelpLine(
                    QStringLiteral("INFORME O PERIODO DE APURAÇÃO ,TECLE SALVAR PARA O SISTEMA GERAR O "
                                   "ARQUIVO DE CONTROLE DE "
                                   "APURACAO E SIGA AS INFOMAÇOES DA TELA DE AJUDA"));
            } else if (LBLPSE == QLatin1String("261")) {
                CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL();
                setHelpLine(QStringLiteral(
                    "DE UM DUPLO CLIK NO PERIODO DE APURAÇÃO E SIGA AS INFOMAÇOES DA TELA DE AJUDA"));
            }
        }
    });
}

// Prepares the form for a new period. The taxpayer comes from the login, while the apuration
// indicator and the UF are parameters looked up under the login's cRSS, or under 0 when that label
// holds no key. The dates are not touched: the user enters them.
void FISCAL_FRMESCRITA_FISCAL::showOpeningData() {
    const LoginContext& login = state().mainWindow;
    LBLCNPJ->setText(login.LBLCNPJ);
    LBLRAZAOSOCIAL->setText(login.LBLEMPRESA);
    LBLIE->setText(login.LBLIE);
    const qint64 cRSS = labelKey(login.LBLcRSS).value_or(0);
    LBLIND_APUR->setText(QString::number(OBTER_PARAMETRO_NUMERO(
        QStringLiteral("confvel_fiscal_escrita_fiscal"), QStringLiteral("IND_APUR"), cRSS)));
    showIndicator();
    LBLUF->setText(OBTER_PARAMETRO(QStringLiteral("confvel_fiscal"), QStringLiteral("UF_Orig"), cRSS));
    LBLCODEMPRESA->setText(login.LBLCODEMPRESA);
    // A placeholder, not a number: MOSTRAR_DADOS finds no period under it. GRAVAR_fiscal_arqsf_aef
    // replaces it with the real number once the period has been opened.
    LBLnAEF->setText(QStringLiteral("NOVO"));
    // Joins user, system date and clock time with hyphens for display. The values stored on
    // opening are gathered anew in GRAVAR_fiscal_arqsf_aef, so the time shown here may be earlier
    // than the one saved.
    LBLFCDTHR_EMISSAO->setText(login.LBLUSUARIO + QLatin1Char('-') + state().DATA_SISTEMA + QLatin1Char('-') +
                               nowTime());
}

void FISCAL_FRMESCRITA_FISCAL::CMBSEL_Click() {
    trap(traps()["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        // When the choice yields no step, the phase stays as it is and the screen is not rebuilt.
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        LBLPROCESSO = QStringLiteral("INFORMAR");
        INICIAR_TELA();
    });
}

// Checks the input for the current step and leaves the verdict in FLAG_VER: empty to go on, "VER"
// to stop. It runs on saving and also when a period is picked in the grid. Callers must read the
// flag straight after the call, as it is shared by the program and nothing is returned. Steps
// other than 260 and 261 pass unchecked.
void FISCAL_FRMESCRITA_FISCAL::CONSISTE() {
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        // Cleared first, so that a refusal from an earlier attempt cannot block this one.
        state().FLAG_VER.clear();
        auto refuse = [] { state().FLAG_VER = QStringLiteral("VER"); };
        if (LBLPSE == QLatin1String("260")) {
            if (MSKDATAINICIO->text() == MaskedDateBox::EMPTY) {
                ui().message(QStringLiteral("FAVOR INFORMAR A DATA DE INICIO DO PERIODO PESQUISADO"), kTitle,
                             Icon::Information);
                // Puts the cursor in the box that lacks a value, so the user can type it at once
                // after closing the message.
                MSKDATAINICIO->setFocus();
                return refuse();
            }
            if (MSKDATAFIM->text() == MaskedDateBox::EMPTY) {
                ui().message(QStringLiteral("FAVOR INFORMAR A DATA DE TERMINO DO PERIODO PESQUISADO"), kTitle,
                             Icon::Information);
                MSKDATAFIM->setFocus();
                return refuse();
            }
            const QString start = MSKDATAINICIO->text();
            const QString end = MSKDATAFIM->text();
            // The tests short-circuit from left to right: the order of the two dates is examined
            // only when both are valid on their own. The period check below relies on this, since
            // it is given the parsed forms of the same texts.
            if (!VALIDAR_DATA(start) || !VALIDAR_DATA(end) || !VALIDAR_PERIODO(start, end)) return refuse();
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            if (const Check r = VALIDAR_PERIODO_APURACAO(
                    veldrano.connection(), 260, parseDisplayOrSqlDate(start), parseDisplayOrSqlDate(end))) {
                showRefusal(*r);
                return refuse();
            }
        } else if (LBLPSE == QLatin1String("261")) {
            // A closing is checked against the system date, used as both start and end. On a grid
            // click MOSTRAR_DADOS puts the period's dates back afterwards; on saving they are not
            // needed again, because the closing record carries no period dates.
            MSKDATAINICIO->setText(state().DATA_SISTEMA);
            MSKDATAFIM->setText(state().DATA_SISTEMA);
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            if (const Check r = VALIDAR_PERIODO_APURACAO(veldrano.connection(), 261,
                                                         parseDisplayOrSqlDate(MSKDATAINICIO->text()),
                                                         parseDisplayOrSqlDate(MSKDATAFIM->text()))) {
                showRefusal(*r);
                return refuse();
            }
        }
    });
}

// Sets the status the period will be saved with: open for step 260, closed for 261. It has to run
// before GRAVAR_fiscal_arqsf_aef, which turns this text back into a number. Another step leaves
// the previous value in place.
void FISCAL_FRMESCRITA_FISCAL::ATUALIZAR_STATUS_VELDRANO() {
    trap(traps()["ATUALIZAR_STATUS_VELDRANO"], LBLPSE, LBLPRC, [&] {
        if (LBLPSE == QLatin1String("260"))
            LBLSPS_NEW = QString::number(kPeriodOpen);
        else if (LBLPSE == QLatin1String("261"))
            LBLSPS_NEW = QString::number(kPeriodClosed);
    });
}

// Writes the period: step 260 creates one and step 261 closes the one named in LBLnAEF. It expects
// CONSISTE to have passed and LBLSPS_NEW to be set. A refused opening is reported through
// FLAG_VER, which is why BtSalvar_Click tests the flag a second time after this call.
void FISCAL_FRMESCRITA_FISCAL::GRAVAR_fiscal_arqsf_aef() {
    trap(traps()["GRAVAR_fiscal_arqsf_aef"], LBLPSE, LBLPRC, [&] {
        if (LBLPSE != QLatin1String("260") && LBLPSE != QLatin1String("261")) return;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        SharedState& s = state();
        const std::optional<qint64> user = labelKey(s.mainWindow.LBLCUS);
        const std::optional<qint64> status = labelKey(LBLSPS_NEW);
        if (LBLPSE == QLatin1String("260")) {
            // The positions assume the display form dd/mm/yyyy: two characters from index 3 are
            // the month and two from index 8 the last digits of the year. Month 03 of a year
            // ending in 24 gives "03" and "24", joined as "2403". AAMM thus follows the system
            // date, not the start date typed for the period.
            s.MES_DATA = s.DATA_SISTEMA.mid(3, 2);
            s.ANO_DATA = s.DATA_SISTEMA.mid(8, 2);
            s.AAMM_DATA = s.ANO_DATA + s.MES_DATA;
            PeriodOpening p;
            p.AAMM = s.AAMM_DATA;
            p.IND_APUR = LBLIND_APUR->text();
            p.UF = LBLUF->text();
            p.DT_INI = parseDisplayOrSqlDate(MSKDATAINICIO->text());
            p.DT_FIN = parseDisplayOrSqlDate(MSKDATAFIM->text());
            p.CUS = user;
            // The opening is stamped with the system's working date but with the clock's time. The
            // closing below takes both its date and its time from now(), so the two stamps need
            // not agree when the working date differs from the current day.
            p.DT_EM = parseDisplayOrSqlDate(s.DATA_SISTEMA_SQL);
            p.HR_EM = nowTime();
            p.SPS = status;
            // The check before the save may have been passed by another workstation's opening too:
            // the opening checks again while openings take turns, and refuses the second.
            const Outcome<qint64> opened = openPeriod(h.connection(), p);
            if (!opened) {
                showRefusal(opened.refusal());
                // Stops BtSalvar_Click before it returns to the start, so the form stays open with
                // the dates the user typed.
                state().FLAG_VER = QStringLiteral("VER");
                return;
            }
            LBLnAEF->setText(QString::number(*opened));
        } else {
            PeriodClosing p;
            // The number comes from the grid row clicked earlier. A label that holds no number is
            // passed on as 0.
            p.nAEF = labelKey(LBLnAEF->text()).value_or(0);
            p.CF_FAE = user;
            p.DT_FAE = now().date();
            p.HR_FAE = nowTime();
            p.SPS = status;
            closePeriod(h.connection(), p);
        }
    });
}

// The order matters: validation first, then the status, then the write that reads it. After a
// refusal the method leaves at once and the screen keeps its contents; after a successful save it
// goes back to the start phase.
void FISCAL_FRMESCRITA_FISCAL::BtSalvar_Click() {
    trap(traps()["BtSalvar_Click"], LBLPSE, LBLPRC, [&] {
        CONSISTE();
        if (state().FLAG_VER == QLatin1String("VER")) return;
        ATUALIZAR_STATUS_VELDRANO();
        GRAVAR_fiscal_arqsf_aef();
        if (state().FLAG_VER == QLatin1String("VER")) return;  // another workstation opened one first
        if (LBLPSE == QLatin1String("261")) GRAVAR_FISCAL_SPED1_1010();
        // Cancelling is also how a finished save ends: it resets the screen and undoes nothing in
        // the database.
        BtCancelar_Click();
    });
}

void FISCAL_FRMESCRITA_FISCAL::GRAVAR_FISCAL_SPED1_1010() {
    // The block 1 answers of a closing are kept nowhere yet: the step has its place and stores nothing.
    trap(traps()["GRAVAR_FISCAL_SPED1_1010"], LBLPSE, LBLPRC, [] {});
}

// Going back to "INICIAR" clears the period number and refills the step box with nothing chosen.
// Dates typed in the opening form are not cleared.
void FISCAL_FRMESCRITA_FISCAL::BtCancelar_Click() {
    trap(traps()["BtCancelar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void FISCAL_FRMESCRITA_FISCAL::BtSair_Click() {
    trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

void FISCAL_FRMESCRITA_FISCAL::BTAJUDA_Click() {
    trap(traps()["BTAJUDA_Click"], LBLPSE, LBLPRC, [&] {
        // Set before the help screen opens, so that the shared state already names the calling
        // context by then.
        state().ENTR_FORM = QStringLiteral("CONSULTA FISCAL");
        screens().openModal(QStringLiteral("SIS_FRMAJUDA"));
    });
}

void FISCAL_FRMESCRITA_FISCAL::MNUAJUSTE_Click() {
    trap(traps()["MNUAJUSTE_Click"], LBLPSE, LBLPRC,
         [&] { screens().openModal(QStringLiteral("FISCAL_FRMESCRITA_FISCAL_AJUSTE")); });
}

// The column order is a contract with two other methods: CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL
// writes cells by these positions, and GRIDDADOS_Click takes the period number from column 0.
// Moving a column means changing those indexes as well.
void FISCAL_FRMESCRITA_FISCAL::AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL() {
    trap(traps()["AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL"], LBLPSE, LBLPRC, [&] {
        static const Column columns[] = {
            {"nAEF", 1000, kCentre},
            {"AAMM", 1000, kCentre},
            {"DATA INICIO", 5000, kLeft},
            {"DATA FIM", 2500, kLeft},
            {"EMITIDO POR -DATA E HORA", 4000, kLeft},
            {"STATUS", 10000, kCentre},
        };
        layOut(*GRIDDADOS, columns, {.shown = true, .fixedColumn = false, .currentFirst = false});
    });
}

void FISCAL_FRMESCRITA_FISCAL::CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL() {
    trap(traps()["CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL"], LBLPSE, LBLPRC, [&] {
        GRIDDADOS->setEnabled(true);
        AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL();
        // The handle is a temporary that lives until the end of this statement, which covers the
        // query. The loop below works on the record set alone.
        const db::RecordSet rs =
            openPeriods(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection());
        // Row 0 is the heading, hence one row more than there are periods, and record r goes to
        // grid row r + 1. Three open periods give four rows, with the records in rows 1 to 3; with
        // no open period the heading alone remains.
        GRIDDADOS->setRows(rs.size() + 1);
        for (int r = 0; r < rs.size(); ++r) {
            GRIDDADOS->setTextMatrix(r + 1, 0, rs.text(r, QStringLiteral("nAEF")));
            GRIDDADOS->setTextMatrix(r + 1, 1, rs.text(r, QStringLiteral("AAMM")));
            GRIDDADOS->setTextMatrix(r + 1, 2, toDisplayDate(rs.date(r, QStringLiteral("DT_INI"))));
            GRIDDADOS->setTextMatrix(r + 1, 3, toDisplayDate(rs.date(r, QStringLiteral("DT_FIN"))));
            GRIDDADOS->setTextMatrix(r + 1, 5, rs.text(r, QStringLiteral("SPS")));
        }
        // MOSTRAR_OBJETOS has hidden the grid before calling this method, so it has to be shown
        // again here.
        GRIDDADOS->setVisible(true);
    });
}

// Picks the period to close. The number is stored and the phase set to "SEL" before INICIAR_TELA
// runs, because CARREGAR_COMBO tests the phase and MOSTRAR_DADOS reads the number. If CONSISTE
// refuses, the screen is not rebuilt and the grid stays on show for another choice.
void FISCAL_FRMESCRITA_FISCAL::GRIDDADOS_Click(int row) {
    trap(traps()["GRIDDADOS_Click"], LBLPSE, LBLPRC, [&] {
        if (LBLPSE != QLatin1String("261")) return;
        // A click on the heading row chooses nothing.
        if (row < 1 || row >= GRIDDADOS->rows()) return;
        LBLnAEF->setText(GRIDDADOS->textMatrix(row, 0));
        LBLPROCESSO = QStringLiteral("SEL");
        CONSISTE();
        if (state().FLAG_VER != QLatin1String("VER")) INICIAR_TELA();
    });
}

// Handles a right click that lands on the dialog itself, which eventFilter leaves alone. Clicks on
// filtered child controls are answered there and consumed, so the menu does not pop up twice.
void FISCAL_FRMESCRITA_FISCAL::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) MNU_ESCRITA->popup(event->globalPosition().toPoint());
    QDialog::mouseReleaseEvent(event);
}

// Answers whether the key was used. True makes eventFilter swallow it; false lets the box treat it
// as ordinary typing.
bool FISCAL_FRMESCRITA_FISCAL::MSKDATAINICIO_KeyPress(int key) {
    // Enter in the start box is the user's way to the end date and to "&Salvar".
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    BtSalvar->setVisible(true);
    // Moving the focus makes the start box lose it, and eventFilter then runs the start date's
    // check. An invalid date is erased and the focus is brought back, so the user reaches the end
    // box only with a valid or an empty start date.
    MSKDATAFIM->setFocus();
    return true;
}

bool FISCAL_FRMESCRITA_FISCAL::MSKDATAFIM_KeyPress(int key) {
    // Enter is consumed without further action, so it does not travel on to the dialog. Other keys
    // go to the box.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Checks a date when the user leaves its box. An empty box is let through, so the user can move
// about freely; CONSISTE insists on both dates when an opening is saved. An invalid date is wiped
// and the focus returned. The procedure argument is a key of traps() and must match an entry
// there.
void FISCAL_FRMESCRITA_FISCAL::dateBoxLostFocus(MaskedDateBox* box, const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        if (box->text() == MaskedDateBox::EMPTY) return;
        // Raised while the check runs, because returning the focus takes it from the other date
        // box, and that box would then be checked in turn. eventFilter ignores focus losses while
        // this is set, so it must be lowered only after setFocus.
        checking_ = true;
        const bool good = VALIDAR_DATA(box->text());
        if (!good) {
            box->setText(MaskedDateBox::EMPTY);
            box->setFocus();
        }
        checking_ = false;
    });
}

// Receives the events of the controls filtered in buildControls before they do. Returning true
// ends an event here; what is not consumed goes to the base class, so a date box still gets its
// own focus-out handling after the check.
bool FISCAL_FRMESCRITA_FISCAL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched != this &&
        !qobject_cast<QLineEdit*>(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            MNU_ESCRITA->popup(mouse->globalPosition().toPoint());
            // Consuming the release keeps it from passing up to the parent widgets, which carry
            // the same filter and would open the menu again.
            return true;
        }
    }
    if (watched == MSKDATAINICIO || watched == MSKDATAFIM) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The trapped body is a lambda and cannot return from this function, so its answer is
            // carried out in this variable. It starts as false: unless a handler claims the key,
            // the box receives it.
            bool handled = false;
            trap(traps()[watched == MSKDATAINICIO ? "MSKDATAINICIO_KeyPress" : "MSKDATAFIM_KeyPress"], LBLPSE,
                 LBLPRC, [&] {
                     handled =
                         watched == MSKDATAINICIO ? MSKDATAINICIO_KeyPress(key) : MSKDATAFIM_KeyPress(key);
                 });
            if (handled) return true;
        } else if (event->type() == QEvent::FocusOut && !checking_) {
            // Focus that goes to a message box or a menu comes back; only leaving the box counts.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == MSKDATAINICIO)
                    dateBoxLostFocus(MSKDATAINICIO, "MSKDATAINICIO_LostFocus");
                else
                    dateBoxLostFocus(MSKDATAFIM, "MSKDATAFIM_LostFocus");
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vel::books
