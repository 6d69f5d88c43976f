#include "shell/module_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/error_logger.h"
#include "common/shared_state.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/grid_columns.h"
#include "common/ui/screen_host.h"
#include "common/ui/upper_case_filter.h"

namespace vel {

namespace {

const SpedModuleTraits kModules[] = {
    {"SPED_FRMSPED_PISCOFINS", "SPED-CONTRIBUIÇÃO - PIS/COFINS", 421, "SPED-CONTRIBUIÇOES", "S-0421-",
     "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
    {"SPED_FRMSPED_ECD",
     "SPED-CONTRIBUIÇÃO - ECD",
     422,
     "SPED-ECD",
     "S-0422-",
     "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA",
     false,
     {{"BtCancelar_Click", "00002"}, {"BtSair_Click", "00011"}}},
    {"SPED_FRMSPED_ECF",
     "SPED-ECF",
     418,
     "SPED_ECF",
     "S-0418-",
     "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA",
     true,
     {{"CMBSEL_Click", "00009"}, {"AJUSTAR_GRIDNFFISCAL", "00009"}, {"GridNfiscal_DblClick", "00012"}}},
    {"SPED_FRMSPED_eSOCIAL", "SPED-eSOCIAL", 420, "SPED ESOCIAL", "S-0420-", "SELECIONE A OPÇÃO DESEJADA"},
    {"SPED_FRMSPED_Reinf", "SPED-Reinf", 586, "SPED REINF", "Y-0586-", "SELECIONE A OPÇÃO DESEJADA"},
};

// The family's procedures by sequence; the stored name of the pick keeps its trailing blank.
const TrapTable& familyTraps() {
    static const TrapTable table{
        {"Form_Load", "00000"},        {"IDENTIFICAR_FORMULARIO", "00001"},
        {"INICIAR_TELA", "00002"},     {"LIMPAR_CAMPOS", "00003"},
        {"CARREGAR_COMBO", "00004"},   {"MOSTRAR_BOTAO", "00005"},
        {"MOSTRAR_OBJETOS", "00006"},  {"CMBSEL_Click", "00009", "CMBSEL_Click "},
        {"BtCancelar_Click", "00101"}, {"BtSair_Click", "00102"},
    };
    return table;
}

const Column kPreInvoiceColumns[] = {
    {"CONTROLE", 1000, kCentre},          {"RAZAO SOCIAL", 5000, kLeft},
    {"VL.FATURA", 1600, kCentre},         {"VL.SERVIÇO", 1550, kCentre},
    {"VL.VENDA", 1550, kCentre},          {"VL.FRETE", 1550, kCentre},
    {"VL.SEGURO", 1550, kCentre},         {"VL.OUTROS", 1550, kCentre},
    {"VENCIMENTO", 1200, kCentre},        {"NFE", 600, kCentre},
    {"STATUS SEPARAR NF", 2000, kLeft},   {"FUNCIONARIO SEPAROU", 3000, kLeft},
    {"DATA/HORA SEPARA NF", 2000, kLeft},
};

QPushButton* squareButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(twips(1000), twips(1000));
    return b;
}

}  // namespace

const SpedModuleTraits* spedModules(int& count) {
    count = static_cast<int>(std::size(kModules));
    return kModules;
}

const SpedModuleTraits* spedModuleTraits(const QString& screenName) {
    for (const SpedModuleTraits& t : kModules)
        if (screenName == QLatin1String(t.screenName)) return &t;
    return nullptr;
}

SpedModuleFrame::SpedModuleFrame(const SpedModuleTraits& traits, QWidget* parent)
    : QWidget(parent),
      t_(traits),
      traps_(familyTraps().with(traits.ownTraps).prefixed(traits.locationPrefix)) {
    setObjectName(QString::fromLatin1(t_.screenName));
    setWindowTitle(QString::fromUtf8(t_.caption));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    BtCancelar = squareButton(this, "BtCancelar", QStringLiteral("&Cancelar"));
    BtSair = squareButton(this, "BtSair", QStringLiteral("&Sair"));
    top->addStretch(1);
    if (!t_.ecf) {
        BtSalvar = squareButton(this, "BtSalvar", QStringLiteral("&Salvar"));
        BTGERARTXT = squareButton(this, "BTGERARTXT", QStringLiteral("Gerar TXT"));
        top->addWidget(BtSalvar);
        top->addWidget(BTGERARTXT);
    }
    top->addWidget(BtCancelar);
    top->addWidget(BtSair);
    layout->addLayout(top);

    FRAOPCAO = new QGroupBox(QStringLiteral("SELECIONE"), this);
    FRAOPCAO->setObjectName(QStringLiteral("FRAOPCAO"));
    auto* opcao = new QGridLayout(FRAOPCAO);
    LBLSELECAO_SHOWN = new QLabel(FRAOPCAO);
    LBLSELECAO_SHOWN->setObjectName(QStringLiteral("LBLSELECAO"));
    CMBSEL = new QComboBox(FRAOPCAO);
    CMBSEL->setObjectName(QStringLiteral("CMBSEL"));
    CMBSEL->setEditable(true);
    CMBSEL->setInsertPolicy(QComboBox::NoInsert);
    LBLAJUDA_SHOWN = new QLabel(FRAOPCAO);
    LBLAJUDA_SHOWN->setObjectName(QStringLiteral("LBLAJUDA"));
    LBLAJUDA_SHOWN->setWordWrap(true);
    CMBOPCAO = new QComboBox(FRAOPCAO);
    CMBOPCAO->setObjectName(QStringLiteral("CMBOPCAO"));
    opcao->addWidget(LBLSELECAO_SHOWN, 0, 0);
    opcao->addWidget(CMBSEL, 1, 0);
    opcao->addWidget(LBLAJUDA_SHOWN, 0, 1, 2, 1);
    opcao->addWidget(CMBOPCAO, 2, 0);
    opcao->setColumnMinimumWidth(0, twips(5535));
    layout->addWidget(FRAOPCAO);

    // The search panel no code of these screens uses.
    FRAGRID = new QGroupBox(QStringLiteral("GRID DIRETO -DIGITE  DADOS -TECLE ENTER"), this);
    FRAGRID->setObjectName(QStringLiteral("FRAGRID"));
    auto* search = new QHBoxLayout(FRAGRID);
    auto* pesquisa = new QLineEdit(FRAGRID);
    pesquisa->setObjectName(QStringLiteral("TXTPESQUISA"));
    search->addWidget(new QLabel(QStringLiteral("TAREFA"), FRAGRID));
    search->addWidget(pesquisa);
    for (const char* option : {"Q.Q PARTE", "COMEÇO", "FIM"})
        search->addWidget(new QRadioButton(QString::fromUtf8(option), FRAGRID));
    search->addWidget(new QLabel(QStringLiteral("LIMPAR PESQUISA"), FRAGRID));
    layout->addWidget(FRAGRID);

    GridNfiscal = new FlexGrid(this);
    GridNfiscal->setObjectName(QStringLiteral("GridNfiscal"));
    layout->addWidget(GridNfiscal, 1);
    if (!t_.ecf) layout->addStretch(1);

    FRAOPCAO->hide();
    BtCancelar->hide();
    if (BtSalvar) BtSalvar->hide();
    if (BTGERARTXT) BTGERARTXT->hide();
    GridNfiscal->hide();
    FRAGRID->hide();
    CMBOPCAO->hide();

    connect(CMBSEL, &QComboBox::activated, this, [this](int) { CMBSEL_Click(); });
    connect(BtCancelar, &QPushButton::clicked, this, &SpedModuleFrame::BtCancelar_Click);
    connect(BtSair, &QPushButton::clicked, this, &SpedModuleFrame::BtSair_Click);
    // Esc leaves the frame as "&Sair" does.
    exitOnEscape(this, BtSair);
    if (t_.ecf)
        connect(GridNfiscal, &FlexGrid::cellDoubleClicked, this,
                [this](int, int) { GridNfiscal_DblClick(); });
    // Typed keys arrive in capitals, but on the ECF frame.
    if (!t_.ecf) UpperCaseFilter::install(this);

    Form_Load();
}

void SpedModuleFrame::Form_Load() {
    trap(traps_["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NÃO");
        placeFullSize(this);
        state().FORMULARIO_ATUAL = QString::fromUtf8(t_.identityTag);
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SpedModuleFrame::INICIAR_TELA() {
    trap(traps_["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        const bool starting = LBLPROCESSO == QLatin1String("INICIAR");
        if (t_.ecf && !starting) return;
        if (starting) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void SpedModuleFrame::IDENTIFICAR_FORMULARIO() {
    trap(traps_["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC,
         [&] { identifyWithStepBox(*this, t_.formCode, CMBSEL, LBLSELECAO_SHOWN); });
}

// Nothing to empty or fill on these screens; the steps keep their places and error codes.
void SpedModuleFrame::LIMPAR_CAMPOS() {
    trap(traps_["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [] {});
}

void SpedModuleFrame::CARREGAR_COMBO() {
    trap(traps_["CARREGAR_COMBO"], LBLPSE, LBLPRC, [] {});
}

void SpedModuleFrame::MOSTRAR_BOTAO() {
    trap(traps_["MOSTRAR_BOTAO"], LBLPSE, LBLPRC, [&] {
        BtCancelar->hide();
        BtSair->hide();
        if (BtSalvar) BtSalvar->hide();
        if (BTGERARTXT) BTGERARTXT->hide();
        if (LBLPROCESSO == QLatin1String("INICIAR")) BtSair->show();
    });
}

void SpedModuleFrame::MOSTRAR_OBJETOS() {
    trap(traps_["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTAO();
        GridNfiscal->hide();
        FRAOPCAO->hide();
        CMBOPCAO->hide();
        LBLAJUDA_SHOWN->hide();
        FRAGRID->hide();
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        FRAOPCAO->show();
        LBLAJUDA_SHOWN->show();
        LBLAJUDA = QString::fromUtf8(t_.helpLine);
        LBLAJUDA_SHOWN->setText(LBLAJUDA);
        if (t_.ecf) {
            GridNfiscal->show();
            AJUSTAR_GRIDNFFISCAL();
        }
    });
}

void SpedModuleFrame::AJUSTAR_GRIDNFFISCAL() {
    trap(traps_["AJUSTAR_GRIDNFFISCAL"], LBLPSE, LBLPRC, [&] { layOut(*GridNfiscal, kPreInvoiceColumns); });
}

void SpedModuleFrame::CMBSEL_Click() {
    trap(traps_["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        if (LBLPSE == QLatin1String("3600")) LBLPROCESSO = QStringLiteral("INCLUIR");
        if (LBLPSE == QLatin1String("3601")) LBLPROCESSO = QStringLiteral("CONSULTAR");
        if (t_.ecf) BtCancelar->show();
    });
}

void SpedModuleFrame::BtCancelar_Click() {
    trap(traps_["BtCancelar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

// The pre-invoice grid stays empty on these screens: a double click has nothing to open.
void SpedModuleFrame::GridNfiscal_DblClick() {
    trap(traps_["GridNfiscal_DblClick"], LBLPSE, LBLPRC, [] {});
}

void SpedModuleFrame::BtSair_Click() {
    trap(traps_["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

}  // namespace vel
