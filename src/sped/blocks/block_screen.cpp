#include "sped/blocks/block_screen.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/column_width.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "common/ui/scrolling_page.h"
#include "common/ui/spreadsheet_export.h"
#include "common/ui/upper_case_filter.h"
#include "sped/blocks/block_widgets.h"
#include "sped/blocks/data/k200_rebuild.h"
#include "sped/blocks/data/partial_text_file.h"

namespace vel::sped::blocks {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

BlockScreen::BlockScreen(const BlockProfile& profile, QWidget* parent) : QDialog(parent), profile_(profile) {
    setObjectName(QString::fromLatin1(profile_.screenName));
    setWindowTitle(QString::fromUtf8(profile_.caption));
    buildFrame();
    buildPanels();
    UpperCaseFilter::install(this);
    guarded("Form_Load", [&] {
        placeFullSize(this);
        state().FORMULARIO_ATUAL = QString::fromUtf8(profile_.identityTag);
        LBLFORMULARIO = QString::fromUtf8(profile_.identityTag);
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

BlockScreen::~BlockScreen() = default;

void BlockScreen::buildFrame() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);
    auto* top = new QHBoxLayout;
    FRAOPCAO = new QGroupBox(QStringLiteral("SELECIONE A OPÇAO"), this);
    FRAOPCAO->setObjectName(QStringLiteral("FRAOPCAO"));
    auto* opt = new QVBoxLayout(FRAOPCAO);
    LBLSELECAO_SHOWN = label(FRAOPCAO, "LBLSELECAO");
    CMBSEL = new QComboBox(FRAOPCAO);
    CMBSEL->setObjectName(QStringLiteral("CMBSEL"));
    CMBSEL->setEditable(true);
    CMBSEL->setInsertPolicy(QComboBox::NoInsert);
    CMBOPCAO = new QComboBox(FRAOPCAO);
    CMBOPCAO->setObjectName(QStringLiteral("CMBOPCAO"));
    LBLAJUDA_SHOWN = label(FRAOPCAO, "LBLAJUDA");
    LBLAJUDA_SHOWN->setWordWrap(true);
    for (QWidget* w : std::initializer_list<QWidget*>{LBLSELECAO_SHOWN, CMBSEL, CMBOPCAO, LBLAJUDA_SHOWN})
        opt->addWidget(w);
    // The screen's identity, hidden as the labels of the option frame are.
    for (const char* hidden : {"LBLCFS", "LBLFORMULARIO"}) label(FRAOPCAO, hidden)->setVisible(false);
    top->addWidget(FRAOPCAO);

    FRADADOS = new QGroupBox(this);
    FRADADOS->setObjectName(QStringLiteral("FRADADOS"));
    auto* legend = new QGridLayout(FRADADOS);
    legend->setVerticalSpacing(0);
    legend->setColumnStretch(1, 1);
    const QStringList heading{QStringLiteral("BLOCO"), QString::fromUtf8(profile_.legendTitle),
                              QStringLiteral("REG"), QStringLiteral("NIVEL"), QStringLiteral("OCC")};
    for (int c = 0; c < heading.size(); ++c) legend->addWidget(new QLabel(heading[c], FRADADOS), 0, c);
    int row = 1;
    for (const LegendRow& r : profile_.legend) {
        legend->addWidget(new QLabel(QString(QLatin1Char(profile_.legendBlock)), FRADADOS), row, 0);
        auto* description = new QLabel(QString::fromUtf8(r.description), FRADADOS);
        description->setWordWrap(true);
        legend->addWidget(description, row, 1);
        legend->addWidget(new QLabel(QString::fromLatin1(r.reg), FRADADOS), row, 2);
        legend->addWidget(new QLabel(QString::fromLatin1(r.level), FRADADOS), row, 3);
        legend->addWidget(new QLabel(QString::fromLatin1(r.occurrence), FRADADOS), row++, 4);
    }
    // The legend scrolls where the text panel takes its room.
    legendRoom_ = new QScrollArea(this);
    legendRoom_->setFrameShape(QFrame::NoFrame);
    legendRoom_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendRoom_->setWidgetResizable(true);
    legendRoom_->setWidget(FRADADOS);
    top->addWidget(legendRoom_, 1);
    main->addLayout(top);

    TABGERAL = new QTabWidget(this);
    TABGERAL->setObjectName(QStringLiteral("TABGERAL"));
    // The tab set gives its room to the text panel while that is open, so the screen keeps its size.
    TABGERAL->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    main->addWidget(TABGERAL, 1);

    FRATXT = new QGroupBox(QStringLiteral("Gerar Arquivo TXT"), this);
    FRATXT->setObjectName(QStringLiteral("FRATXT"));
    auto* txt = new QGridLayout(FRATXT);
    txt->addWidget(new QLabel(QStringLiteral("Nome do Arquivo"), FRATXT), 0, 0);
    TXTARQUIVO = new QLineEdit(FRATXT);
    TXTARQUIVO->setObjectName(QStringLiteral("TXTARQUIVO"));
    limitToFileName(TXTARQUIVO);
    txt->addWidget(TXTARQUIVO, 0, 1);
    txt->addWidget(new QLabel(QStringLiteral("Local de Gravação do Arquivo TXT"), FRATXT), 1, 0);
    DIRARQUIVOSPED = button(FRATXT, "DIRARQUIVOSPED", QStringLiteral("..."));
    txt->addWidget(DIRARQUIVOSPED, 1, 1);
    LBLARQUIVO = label(FRATXT, "LBLARQUIVO", proposedTextFolder());
    txt->addWidget(LBLARQUIVO, 2, 0, 1, 3);
    txt->addWidget(
        new QLabel(
            QStringLiteral("Informe o local e o Nome do Arquivo e Tecle Salvar para Gerar o Arquivo TXT"),
            FRATXT),
        3, 0, 1, 3);
    // Pictures without captions: the style's own save and cancel pictures.
    BtSalvar_TXT = button(FRATXT, "BtSalvar_TXT", {});
    BtSalvar_TXT->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtSalvar_TXT->setToolTip(QStringLiteral("SALVA AS INFORMAÇOES DA TELA NO BANCO DE DADOS"));
    BTCANCELAR_TXT = button(FRATXT, "BTCANCELAR_TXT", {});
    BTCANCELAR_TXT->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BTCANCELAR_TXT->setToolTip(QStringLiteral("CANCELA TODA A OPERAÇÃO EM ANDAMENTO"));
    // Beside the boxes, so the panel takes few lines of the room the tab set gives it.
    txt->addWidget(BtSalvar_TXT, 0, 2);
    txt->addWidget(BTCANCELAR_TXT, 1, 2);
    main->addWidget(FRATXT);

    auto* buttons = new QHBoxLayout;
    BTPESQUISAR = button(this, "BTPESQUISAR", QStringLiteral("&Pesquisar"));
    BTEXCEL = button(this, "BTEXCEL", QStringLiteral("&Exportar"));
    BTGERARTXT = button(this, "BTGERARTXT", QStringLiteral("Gerar TXT"));
    BTACAO = profile_.actionButton
                 ? button(this, profile_.actionButton, QString::fromUtf8(profile_.actionCaption))
                 : nullptr;
    BTAJUDA = button(this, "BTAJUDA", QStringLiteral("AJUDA"));
    BTAJUDA->setToolTip(QStringLiteral("PERMITI ACESSO A AJUDA DO SISTEMA"));
    BtCancelar = button(this, "BtCancelar", QStringLiteral("&Cancelar"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {BTPESQUISAR, BTEXCEL, BTGERARTXT, BTACAO, BTAJUDA, BtCancelar, BtSair})
        if (b) buttons->addWidget(b);
    main->addLayout(buttons);

    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    // Never shown; a choice in it changes nothing.
    connect(CMBOPCAO, &QComboBox::activated, this, [this] { guarded("CMBOPCAO_Click", [] {}); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BTSAIR_Click(); });
    connect(BTAJUDA, &QPushButton::clicked, this, [this] { BTAJUDA_Click(); });
    connect(BTPESQUISAR, &QPushButton::clicked, this, [this] { BTPESQUISAR_Click(); });
    if (BTACAO) connect(BTACAO, &QPushButton::clicked, this, [this] { BTACAO_Click(); });
    connect(BTGERARTXT, &QPushButton::clicked, this, [this] { BTGERARTXT_Click(); });
    connect(BTEXCEL, &QPushButton::clicked, this, [this] { BTEXCEL_Click(); });
    connect(BtSalvar_TXT, &QPushButton::clicked, this, [this] { BtSalvar_TXT_Click(); });
    connect(BTCANCELAR_TXT, &QPushButton::clicked, this, [this] { BTCANCELAR_TXT_Click(); });
    // The drive and folder lists become one folder picker.
    connect(DIRARQUIVOSPED, &QPushButton::clicked, this, [this] {
        guarded("DIRARQUIVOSPED_Change", [&] {
            const QString chosen =
                ui().chooseFolder(QStringLiteral("Local de Gravação do Arquivo TXT"), QString());
            if (!chosen.isEmpty()) DIRARQUIVOSPED_Change(chosen);
        });
    });
}

void BlockScreen::buildPanels() {
    for (const auto& [caption, panel] : profile_.tabs) {
        QWidget* page = new QWidget(TABGERAL);
        auto* l = new QVBoxLayout(page);
        switch (panel) {
            case Panel::Search:
                search = new SearchPanel(page, profile_.tlfBox);
                l->addWidget(search);
                break;
            case Panel::Stock:
            case Panel::Period:
                period = new PeriodPanel(page, panel == Panel::Stock, profile_.methodList);
                l->addWidget(period);
                break;
            case Panel::Inventory:
                inventory = new InventoryPanel(page);
                l->addWidget(inventory);
                break;
            case Panel::Result:
                FRARESULTADO = new GridFrame(page, "FRARESULTADO", "GRIDDADOS", "LBLITENSELECIONADOS",
                                             "FORAM SELECIONADOS ITEMS", nullptr);
                GRIDDADOS = FRARESULTADO->grid;
                // A click on the result grid changes nothing.
                connect(GRIDDADOS, &FlexGrid::cellClicked, this,
                        [this] { guarded("GRIDDADOS_Click", [] {}); });
                l->addWidget(FRARESULTADO);
                break;
            case Panel::Entry:
                FRAENTRADA = new GridFrame(page, "FRAENTRADA", "GRIDENTRADA", "LBLTOTITENENTROU", "",
                                           "LBLvCONTABIL_ENTROU");
                l->addWidget(FRAENTRADA);
                break;
            case Panel::Exit:
                FRASAIDA =
                    new GridFrame(page, "FRASAIDA", "GRIDSAIDA", "LBLTOTESTQSAIU", "", "LBLvContabilSAIU");
                l->addWidget(FRASAIDA);
                break;
            case Panel::Transfer:
                FRATRANSF = new GridFrame(page, "FRATRANSF", "GRIDTRANSFERENCIA", "LBLTOTESTQTRANSF", "",
                                          "LBLvContabilTransf");
                l->addWidget(FRATRANSF);
                break;
            case Panel::None:
                if (profile_.legendBlock == 'H' && !FRAESTOQUE) {
                    // The block H totals: never shown, read by the H005 staging.
                    FRAESTOQUE = new GridFrame(page, "FRAESTOQUE", "GRIDESTOQUE", "LBLTotItems", "",
                                               "LBLvTotIVTARIO", "TOTAL VALOR IVTARIO");
                    l->addWidget(FRAESTOQUE);
                }
                break;
        }
        // A panel of inputs scrolls inside its tab rather than squeeze when the window gives it less.
        addPageTab(TABGERAL, page, QString::fromUtf8(caption));
    }
    if (search) wireSearch();
    if (period) {
        connect(period->CMBAAMMEstq, &QComboBox::activated, this, [this](int i) { CMBAAMMEstq_Click(i); });
        if (period->CMBARQUIVO)
            connect(period->CMBARQUIVO, &QComboBox::activated, this, [this] { CMBARQUIVO_Click(); });
        if (period->CMBOBTER)
            connect(period->CMBOBTER, &QComboBox::activated, this, [this](int i) { CMBOBTER_Click(i); });
    }
    if (inventory) {
        connect(inventory->CMBANO, &QComboBox::activated, this, [this] { CMBANO_Click(); });
        connect(inventory->CMBARQUIVO, &QComboBox::activated, this, [this] { CMBARQUIVO_Click(); });
        // Choosing a motive changes nothing; the staging reads the box.
        connect(inventory->CMBMOTIVO_INVENTARIO, &QComboBox::activated, this,
                [this] { guarded("CMBMOTIVO_INVENTARIO_Click", [] {}); });
        connect(inventory->MSKDT_IVTARIO, &QLineEdit::editingFinished, this,
                [this] { MSKDT_IVTARIO_LostFocus(); });
    }
}

int BlockScreen::tabOf(Panel panel) const {
    for (std::size_t i = 0; i < profile_.tabs.size(); ++i)
        if (profile_.tabs[i].second == panel) return static_cast<int>(i);
    return -1;
}

void BlockScreen::setHelpLine(const QString& text) {
    LBLAJUDA = text;
    LBLAJUDA_SHOWN->setText(text);
}

void BlockScreen::INICIAR_TELA() {
    guarded("INICIAR_TELA", [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            // The block screens have no field of their own to clear.
            guarded("LIMPAR_CAMPOS", [] {});
            IDENTIFICAR_FORMULARIO();
        }
        guarded("CARREGAR_COMBO", [&] {
            if (profile_.fillLists && LBLPROCESSO == QLatin1String(profile_.comboState))
                profile_.fillLists(*this);
            // The methods are read anew each time the rebuild's step is entered.
            if (period && period->CMBOBTER && LBLPROCESSO == QLatin1String("OBTER")) {
                PREENCHER_COMBO(period->CMBOBTER, QStringLiteral("ztr_spedf_blocok"),
                                QStringLiteral("PROCESSO_OBTER"));
                period->CMBOBTER->setCurrentIndex(-1);
            }
        });
        MOSTRAR_OBJETOS();
    });
}

void BlockScreen::IDENTIFICAR_FORMULARIO() {
    guarded("IDENTIFICAR_FORMULARIO", [&] {
        CMBSEL->clear();
        identifyWithStepBox(*this, profile_.formCode, CMBSEL, LBLSELECAO_SHOWN);
        CMBSEL->setCurrentIndex(-1);
        findChild<QLabel*>(QStringLiteral("LBLCFS"))->setText(LBLCFS);
        findChild<QLabel*>(QStringLiteral("LBLFORMULARIO"))->setText(LBLFORMULARIO);
    });
}

void BlockScreen::MOSTRAR_BOTOES() {
    guarded("MOSTRAR_BOTOES", [&] {
        for (QPushButton* b : {BtSair, BTGERARTXT, BTEXCEL, BTPESQUISAR, BtCancelar, BTACAO})
            if (b) b->setVisible(false);
        BTAJUDA->setVisible(true);
        BtSair->setVisible(true);
        if (LBLPROCESSO != QLatin1String("INICIAR")) BtCancelar->setVisible(true);
    });
}

void BlockScreen::MOSTRAR_OBJETOS() {
    guarded("MOSTRAR_OBJETOS", [&] {
        MOSTRAR_BOTOES();
        for (QWidget* w : std::initializer_list<QWidget*>{FRADADOS, legendRoom_, FRAOPCAO, CMBOPCAO,
                                                          LBLAJUDA_SHOWN, FRATXT, GRIDDADOS, TABGERAL})
            if (w) w->setVisible(false);
        for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, false);
        if (search) {
            search->LBLMIDTLTDF->setVisible(false);
            search->CMBTIPO_TLF->setVisible(false);
            search->LBLMSETSERV->setVisible(false);
            search->CMBTIPO_MOVE->setVisible(false);
        }
        for (const StateView& v : profile_.views) {
            if (LBLPROCESSO != QLatin1String(v.state)) continue;
            FRAOPCAO->setVisible(true);
            LBLAJUDA_SHOWN->setVisible(true);
            setHelpLine(QString::fromUtf8(v.help));
            // The legend's room shows with it: left empty, it would keep the height the tab set needs.
            for (QWidget* w : std::initializer_list<QWidget*>{FRADADOS, legendRoom_})
                w->setVisible(v.tab < 0 || v.legendToo);
            FRADADOS->setEnabled(true);
            if (v.tab < 0) return;
            TABGERAL->setVisible(true);
            TABGERAL->setTabVisible(v.tab, true);
            TABGERAL->setCurrentIndex(v.tab);
            if (search && v.tab == tabOf(Panel::Search)) {
                OPTTIPO_COMERCIO_Click();
                OPTBUSCA_CODIGO_Click();
            }
            if (period && profile_.detailText)
                period->LBLDETALHE_PSE->setText(QString::fromUtf8(profile_.detailText));
            return;
        }
    });
}

void BlockScreen::CMBSEL_Click() {
    guarded("CMBSEL_Click", [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        const qint64 step = LBLPSE.toLongLong();
        bool known = false;
        for (const StepRule& r : profile_.steps)
            if (r.pse == step) {
                LBLPROCESSO = QString::fromLatin1(r.state);
                known = true;
            }
        if (!known && profile_.otherStepState) LBLPROCESSO = QString::fromLatin1(profile_.otherStepState);
        INICIAR_TELA();
    });
}

void BlockScreen::BtCancelar_Click() {
    guarded("BtCancelar_Click", [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void BlockScreen::BTSAIR_Click() {
    guarded("BTSAIR_Click", [&] { unloadScreen(this); });
}

void BlockScreen::BTAJUDA_Click() {
    guarded("BTAJUDA_Click", [] {});
}

void BlockScreen::BTPESQUISAR_Click() {
    guarded("BTPESQUISAR_Click", [&] {
        if (CONSISTE()) return;
        const std::vector<qint64>& steps = profile_.searchSteps;
        if (!steps.empty() && std::find(steps.begin(), steps.end(), LBLPSE.toLongLong()) == steps.end())
            return;
        if (profile_.search) profile_.search(*this);
    });
}

void BlockScreen::BTACAO_Click() {
    const QByteArray routine = QByteArray(profile_.actionButton) + "_Click";
    guarded(routine.constData(), [&] {
        if (profile_.action) profile_.action(*this);
    });
}

void BlockScreen::showCount(QLabel* counter, qint64 n) {
    counter->setText(QStringLiteral("Foram Selecionados ") + QString::number(n) + QStringLiteral(" Items"));
    counter->setVisible(true);
}

void BlockScreen::showTab(QWidget* frame, bool shown, bool select) {
    for (int i = 0; i < TABGERAL->count(); ++i) {
        if (!TABGERAL->widget(i)->isAncestorOf(frame)) continue;
        TABGERAL->setTabVisible(i, shown);
        frame->setVisible(shown);
        if (shown) {
            TABGERAL->setVisible(true);
            if (select) TABGERAL->setCurrentIndex(i);
        }
    }
}

void BlockScreen::noRows() {
    ui().message(QStringLiteral("Não ocorreu Seleção de Dados !"), QStringLiteral("ATENÇÃO"),
                 Icon::Exclamation);
}

void BlockScreen::resetWait() {
    waitIndex_ = 0;
}

void BlockScreen::waitStep() {
    if (waitIndex_ >= profile_.waitTexts.size()) return;
    // Each showing says its own step, and the bar shows the share the text names.
    const QString& text = profile_.waitTexts[waitIndex_++];
    ui().showWait(text, text.section(QLatin1Char('%'), 0, 0).toInt());
}

void BlockScreen::BTGERARTXT_Click() {
    guarded("BTGERARTXT_Click", [&] {
        FRATXT->setVisible(true);
        if (profile_.methodList
                ? LBLpOEScrit == QLatin1String("1")
                : profile_.defaultNameStep == 0 || LBLPSE.toLongLong() == profile_.defaultNameStep)
            TXTARQUIVO->setText(QString::fromLatin1(profile_.defaultFileName));
        LBLARQUIVO->setText(proposedTextFolder());
        BTGERARTXT->setVisible(false);
    });
}

void BlockScreen::DIRARQUIVOSPED_Change(const QString& path) {
    LBLARQUIVO->setText(path);
}

void BlockScreen::BTCANCELAR_TXT_Click() {
    guarded("BTCANCELAR_TXT_Click", [&] {
        FRATXT->setVisible(false);
        BTGERARTXT->setVisible(true);
    });
}

void BlockScreen::BtSalvar_TXT_Click() {
    guarded("BtSalvar_TXT_Click", [&] {
        const QString name = TXTARQUIVO->text();
        if (Check bad = checkFileName(name)) return showRefusal(*bad);
        const QString folder = LBLARQUIVO->text();
        if (folder.isEmpty())
            return ui().message(QStringLiteral("POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO")), void();
        if (isDriveRoot(folder))
            return ui().message(
                       QStringLiteral("POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO-NÃO SALVE DIRETO "
                                      "NO C: SELECIONE UMA PASTA ")),
                   void();
        FRATXT->setVisible(false);
        BTGERARTXT->setVisible(false);
        guarded("GERAR_ARQUIVOTXT", [&] {
            profile_.writer(*this, namedFilePath(folder, name));
            ui().message(QStringLiteral("Arquivo TXT Gerado Com Sucesso !!! em ") + folder +
                         QStringLiteral(" Com o nome de :") + name);
        });
    });
}

void BlockScreen::BTEXCEL_Click() {
    guarded("BTEXCEL_Click", [&] {
        modExportaGridExcel(*GRIDDADOS, QString::fromLatin1(profile_.sheetTitle), QString(),
                            profile_.sheetFileName ? profile_.sheetFileName(*this) : QString());
        BTEXCEL->setVisible(false);
    });
}

}  // namespace vel::sped::blocks
