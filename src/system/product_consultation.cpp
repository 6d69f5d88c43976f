// The product consultation's frame: its controls, load, states, identification, lists, buttons and
// the confirmation. The searches, the grids and the detail are in product_consultation_search.cpp.
#include "system/product_consultation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/column_width.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/named.h"

namespace vel {

namespace {

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

QLabel* caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

const QString TITULO = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

}  // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    emit clicked();
}

SIS_FRMACESSO_CSTPRODUTO::SIS_FRMACESSO_CSTPRODUTO(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMACESSO_CSTPRODUTO"));
    setWindowTitle(QStringLiteral("CONSULTA DE PRODUTOS"));
    buildControls();
    connectControls();
    Form_Load();
}

void SIS_FRMACESSO_CSTPRODUTO::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    BTVOLTAR = named(new QPushButton(QStringLiteral("Voltar"), this), "BTVOLTAR");
    BTCONFIRMAR = named(new QPushButton(QStringLiteral("Confirmar"), this), "BTCONFIRMAR");
    BTPESQUISAR = named(new QPushButton(QStringLiteral("&Pesquisar"), this), "BTPESQUISAR");
    BTAJUDA = named(new QPushButton(QStringLiteral("AJUDA"), this), "BTAJUDA");
    BtSair = named(new QPushButton(QStringLiteral("&Sair"), this), "BtSair");
    for (QPushButton* b : {BTVOLTAR, BTCONFIRMAR, BTPESQUISAR, BTAJUDA, BtSair}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    layout->addWidget(TABGERAL, 1);
    auto* tabPesquisar = new QWidget(TABGERAL);
    auto* tabProduto = new QWidget(TABGERAL);
    auto* tabFoto = new QWidget(TABGERAL);
    buildSearchTab(tabPesquisar);
    buildProductTab(tabProduto);
    FRAFOTO = frame(tabFoto, "FRAFOTO", QString());
    (new QVBoxLayout(tabFoto))->addWidget(FRAFOTO);
    TABGERAL->addTab(tabPesquisar, QStringLiteral("Pesquisar"));
    TABGERAL->addTab(tabProduto, QStringLiteral("Produto(s)"));
    TABGERAL->addTab(tabFoto, QStringLiteral("Foto"));
}

void SIS_FRMACESSO_CSTPRODUTO::buildSearchTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    FRAPESQUISAR = frame(tab, "FRAPESQUISAR", QStringLiteral("CONSULTA"));
    auto* search = new QGridLayout(FRAPESQUISAR);

    CMBCSTESTOQUE = named(new QComboBox(FRAPESQUISAR), "CMBCSTESTOQUE");
    CmbProducao = named(new QComboBox(FRAPESQUISAR), "CmbProducao");
    CmbProducao->setEditable(true);
    CmbProducao->setInsertPolicy(QComboBox::NoInsert);
    CMBORDEM = named(new QComboBox(FRAPESQUISAR), "CMBORDEM");
    CMBORDEM->setEditable(true);
    CMBORDEM->setInsertPolicy(QComboBox::NoInsert);
    search->addWidget(CMBCSTESTOQUE, 0, 0);
    search->addWidget(caption(FRAPESQUISAR, QStringLiteral("PRODUÇÃO")), 0, 1);
    search->addWidget(CmbProducao, 0, 2);
    search->addWidget(caption(FRAPESQUISAR, QStringLiteral("ORDERNAR")), 0, 3);
    search->addWidget(CMBORDEM, 0, 4);
    FRAESTOQUE = frame(FRAPESQUISAR, "FRAESTOQUE", QStringLiteral("ESTOQUE"));
    auto* estoque = new QHBoxLayout(FRAESTOQUE);
    OPTATUAL = named(new QRadioButton(QStringLiteral("Atual"), FRAESTOQUE), "OPTATUAL");
    OPTGERAL = named(new QRadioButton(QStringLiteral("Geral"), FRAESTOQUE), "OPTGERAL");
    estoque->addWidget(OPTATUAL);
    estoque->addWidget(OPTGERAL);
    OPTGERAL->setChecked(true);
    search->addWidget(FRAESTOQUE, 0, 5);

    // The four entry frames share one place; at most one is shown.
    FRAPNCLIENTE = frame(FRAPESQUISAR, "FRAPNCLIENTE", QStringLiteral("PARTNUMBER DO CLIENTE"));
    auto* pn = new QHBoxLayout(FRAPNCLIENTE);
    CMBPARTN = named(new QComboBox(FRAPNCLIENTE), "CMBPARTN");
    TXTPNCLIENTE = named(new QLineEdit(FRAPNCLIENTE), "TXTPNCLIENTE");
    pn->addWidget(CMBPARTN, 1);
    pn->addWidget(TXTPNCLIENTE, 1);
    FRAPROCURA = frame(FRAPESQUISAR, "FRAPROCURA", QStringLiteral("SELECIONE A OPÇÃO DESEJADA"));
    CMBPROCURAR = named(new QComboBox(FRAPROCURA), "CMBPROCURAR");
    CMBPROCURAR->setEditable(true);
    CMBPROCURAR->setInsertPolicy(QComboBox::NoInsert);
    (new QHBoxLayout(FRAPROCURA))->addWidget(CMBPROCURAR);
    FRAGRID = frame(FRAPESQUISAR, "FRAGRID", QStringLiteral("GRID DIRETO -DIGITE  DADOS -TECLE ENTER"));
    auto* grid = new QGridLayout(FRAGRID);
    LBLMNOME = named(new ClickLabel(FRAGRID), "LBLMNOME");
    TXTPESQUISA = named(new QLineEdit(FRAGRID), "TXTPESQUISA");
    OPTCOMECA = named(new QRadioButton(QStringLiteral("COMEÇO"), FRAGRID), "OPTCOMECA");
    OPTFIM = named(new QRadioButton(QStringLiteral("FIM"), FRAGRID), "OPTFIM");
    OPTQQPARTE = named(new QRadioButton(QStringLiteral("Q.Q PARTE"), FRAGRID), "OPTQQPARTE");
    OPTQQPARTE->setChecked(true);
    LBLLIMPARPESQUISA =
        named(new ClickLabel(QStringLiteral("LIMPAR PESQUISA"), FRAGRID), "LBLLIMPARPESQUISA");
    grid->addWidget(LBLMNOME, 0, 0);
    grid->addWidget(TXTPESQUISA, 0, 1, 1, 3);
    grid->addWidget(LBLLIMPARPESQUISA, 0, 4);
    grid->addWidget(OPTCOMECA, 1, 1);
    grid->addWidget(OPTFIM, 1, 2);
    grid->addWidget(OPTQQPARTE, 1, 3);
    FRACODIGOPECA = frame(FRAPESQUISAR, "FRACODIGOPECA", QStringLiteral("INFORME O CODIGO DA PEÇA"));
    auto* codigo = new QHBoxLayout(FRACODIGOPECA);
    LBLMCODIGO = named(new ClickLabel(FRACODIGOPECA), "LBLMCODIGO");
    TXTCODIGOESTOQUE = named(new QLineEdit(FRACODIGOPECA), "TXTCODIGOESTOQUE");
    limitToColumnWidth(TXTCODIGOESTOQUE, 25);
    codigo->addWidget(LBLMCODIGO);
    codigo->addWidget(TXTCODIGOESTOQUE);
    codigo->addStretch(1);
    for (QGroupBox* f : {FRAPNCLIENTE, FRAPROCURA, FRAGRID, FRACODIGOPECA}) {
        search->addWidget(f, 1, 0, 1, 6);
        f->hide();
    }
    GRIDESTOQUE = named(new FlexGrid(FRAPESQUISAR), "GRIDESTOQUE");
    search->addWidget(GRIDESTOQUE, 2, 0, 1, 6);
    search->setRowStretch(2, 1);
    layout->addWidget(FRAPESQUISAR, 1);

    FRAPESQUISA = frame(tab, "FRAPESQUISA", QStringLiteral("ACESSO AO ESTOQUE DE PRODUTOS"));
    auto* state = new QGridLayout(FRAPESQUISA);
    LBLSELECAO_SHOWN = named(new QLabel(FRAPESQUISA), "LBLSELECAO");
    LBLSEL_SHOWN = named(new QLabel(FRAPESQUISA), "LBLSEL");
    LBLOPERACAO = named(new QLabel(FRAPESQUISA), "LBLOPERACAO");
    LBLESTOQUE = named(new QLabel(FRAPESQUISA), "LBLESTOQUE");
    LBLAJUDA_SHOWN = named(new QLabel(FRAPESQUISA), "LBLAJUDA");
    LBLAJUDA_SHOWN->setWordWrap(true);
    state->addWidget(LBLSELECAO_SHOWN, 0, 0);
    state->addWidget(LBLSEL_SHOWN, 0, 1);
    state->addWidget(LBLOPERACAO, 0, 2);
    state->addWidget(caption(FRAPESQUISA, QStringLiteral("ESTOQUE .:")), 0, 3);
    state->addWidget(LBLESTOQUE, 0, 4);
    state->addWidget(LBLAJUDA_SHOWN, 1, 0, 1, 5);
    layout->addWidget(FRAPESQUISA);
}

void SIS_FRMACESSO_CSTPRODUTO::buildProductTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    FRAPRODUTO = frame(tab, "FRAPRODUTO", QStringLiteral("DADOS DO ITEM SELECIONADO"));
    auto* p = new QGridLayout(FRAPRODUTO);
    const auto field = [&](const char* name, const QString& title, int row, int col) {
        auto* l = named(new QLabel(FRAPRODUTO), name);
        p->addWidget(caption(FRAPRODUTO, title), row, col);
        p->addWidget(l, row, col + 1);
        return l;
    };
    LBLCODPROD = field("LBLCODPROD", QStringLiteral("CODPROD"), 0, 0);
    LBLCODIGO = field("LBLCODIGO", QStringLiteral("CODIGO"), 0, 2);
    LBLPRODUTO = named(new QLabel(FRAPRODUTO), "LBLPRODUTO");
    QFont f = LBLPRODUTO->font();
    f.setPointSizeF(9.75);
    LBLPRODUTO->setFont(f);
    p->addWidget(LBLPRODUTO, 1, 0, 1, 6);
    LBLCLASSEFISCAL = field("LBLCLASSEFISCAL", QStringLiteral("MCM"), 2, 0);
    LBLNCM = field("LBLNCM", QStringLiteral("NCM   "), 2, 2);
    LBLuCOM = field("LBLuCOM", QStringLiteral("uCOM"), 3, 0);
    LBLuTRIB = field("LBLuTRIB", QStringLiteral("uTRIB"), 3, 2);
    LBLMARCA = field("LBLMARCA", QStringLiteral("MARCA .:"), 4, 0);
    LBLFABRICANTE = field("LBLFABRICANTE", QStringLiteral("FABRICANTE .:"), 4, 2);
    FRASPE = frame(FRAPRODUTO, "FRASPE", QStringLiteral("STATUS DO PRODUTO  "));
    LBLSTATUS_SITPECA = named(new QLabel(FRASPE), "LBLSTATUS_SITPECA");
    (new QHBoxLayout(FRASPE))->addWidget(LBLSTATUS_SITPECA);
    p->addWidget(FRASPE, 2, 4, 3, 2);

    FRAPNCLIENTE_COMERCIO = frame(FRAPRODUTO, "FRAPNCLIENTE_COMERCIO", QStringLiteral("PN CLIENTE"));
    GRIDPNCLIENTE = named(new FlexGrid(FRAPNCLIENTE_COMERCIO), "GRIDPNCLIENTE");
    (new QVBoxLayout(FRAPNCLIENTE_COMERCIO))->addWidget(GRIDPNCLIENTE);
    p->addWidget(FRAPNCLIENTE_COMERCIO, 5, 0, 1, 6);
    FRAPNCLIENTE_SERVICO = frame(FRAPRODUTO, "FRAPNCLIENTE_SERVIÇO", QStringLiteral("PN CLIENTE"));
    auto* servico = new QHBoxLayout(FRAPNCLIENTE_SERVICO);
    servico->addWidget(
        named(new QLabel(QStringLiteral("PN CLIENTE"), FRAPNCLIENTE_SERVICO), "LBLMPNCLIENTE"));
    LBLPNCLIENTE = named(new QLabel(FRAPNCLIENTE_SERVICO), "LBLPNCLIENTE");
    servico->addWidget(LBLPNCLIENTE, 1);
    p->addWidget(FRAPNCLIENTE_SERVICO, 6, 0, 1, 6);
    p->setRowStretch(5, 1);

    FRACOMSERV = frame(FRAPRODUTO, "FRACOMSERV", QString());
    auto* cs = new QHBoxLayout(FRACOMSERV);
    OPTTIPO_COMERCIO = named(new QRadioButton(QStringLiteral("COMERCIO"), FRACOMSERV), "OPTTIPO_COMERCIO");
    OPTTIPO_SERVICO = named(new QRadioButton(QStringLiteral("SERVIÇO"), FRACOMSERV), "OPTTIPO_SERVICO");
    cs->addWidget(OPTTIPO_COMERCIO);
    cs->addWidget(OPTTIPO_SERVICO);
    OPTTIPO_COMERCIO->setChecked(true);
    FRACOMSERV->hide();
    p->addWidget(FRACOMSERV, 7, 0, 1, 6);
    layout->addWidget(FRAPRODUTO, 1);
    auto* msg =
        named(new QLabel(QStringLiteral("TECLE CONFIRMAR PARA SELECIONAR O ITEM , OU TECLE PESQUISAR PARA "
                                        "EFETUAR UMA NOVA PESQUISA, OU TECLE VOLTAR PARA RETORNAR AO "
                                        "FORMULARIO DE ORIGEM"),
                         tab),
              "LBLMSG");
    msg->setWordWrap(true);
    layout->addWidget(msg);
}

const TrapTable& SIS_FRMACESSO_CSTPRODUTO::traps() {
    // The codes are stored values; a few procedures share one.
    static const TrapTable table{
        {"Form_Load", "S-0228-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0228-00001"},
        {"INICIAR_TELA", "S-0228-00002"},
        {"LIMPAR_CAMPOS", "S-0228-00003"},
        {"CARREGAR_COMBO", "S-0228-00004"},
        {"MOSTRAR_BOTOES", "S-0228-00005"},
        {"MOSTRAR_OBJETOS", "S-0228-00006"},
        {"BTCONFIRMAR_Click", "S-0228-00006"},
        {"CONSISTE", "S-0228-00007"},
        {"BTVOLTAR_Click", "S-0228-00008"},
        {"BtSair_Click", "S-0228-00012"},
        {"MOSTRAR_DADOS", "S-0228-00012"},
        {"BTPESQUISAR_Click", "S-0228-00013"},
        {"AJUSTAR_GRIDPNCLIENTE", "S-0228-00014"},
        {"CARREGAR_GRIDPNCLIENTE", "S-0228-00015"},
        {"CMBCSTESTOQUE_Click", "S-0228-00016"},
        {"LBLMNOME_Click", "S-0228-00017"},
        {"OPTFIM_Click", "S-0228-00018"},
        {"OPTQQPARTE_Click", "S-0228-00019"},
        {"OPTCOMECA_Click", "S-0228-00020"},
        {"TXTPESQUISA_Change", "S-0228-00021"},
        {"TXTPESQUISA_KeyPress", "S-0228-00022"},
        {"LBLLIMPARPESQUISA_Click", "S-0228-00023"},
        {"TXTPNCLIENTE_KeyPress", "S-0228-00024"},
        {"CMBPROCURAR_Click", "S-0228-00025"},
        {"CMBPROCURAR_KeyPress", "S-0228-00026"},
        {"TXTCODIGOESTOQUE_KeyPress", "S-0228-00027"},
        {"GRIDESTOQUE_Click", "S-0228-00028"},
        {"CARREGAR_GRIDPRODUTO", "S-0228-00029"},
        {"AJUSTAR_GRIDPRODUTO", "S-0228-00030"},
        {"OPTGERAL_Click", "S-0228-00031"},
        {"OPTATUAL_Click", "S-0228-00032"},
        {"CMBPRODUCAO_Click", "S-0228-00033"},
        {"AJUSTAR_GRIDDADOS", "S-0228-00034"},
        {"CARREGAR_GRIDDBGRID", "S-0228-00035"},
        {"COLORIRGRID_PESQUISA", "S-0228-00036"},
        {"CMBCSTESTOQUE_KeyPress", "S-0228-00037"},
        {"CMBPARTN_Click", "S-0228-00038"},
        {"IDENTIFICAR_OPERACAO", "S-0228-00041"},
        {"LBLMCODIGO_Click", "S-0228-000110"},
    };
    return table;
}

void SIS_FRMACESSO_CSTPRODUTO::connectControls() {
    connect(BtSair, &QPushButton::clicked, this, &SIS_FRMACESSO_CSTPRODUTO::BtSair_Click);
    connect(BTVOLTAR, &QPushButton::clicked, this,
            [this] { trap(traps()["BTVOLTAR_Click"], LBLPSE, LBLPRC, [&] { BtSair_Click(); }); });
    connect(BTPESQUISAR, &QPushButton::clicked, this, &SIS_FRMACESSO_CSTPRODUTO::BTPESQUISAR_Click);
    connect(BTCONFIRMAR, &QPushButton::clicked, this, &SIS_FRMACESSO_CSTPRODUTO::BTCONFIRMAR_Click);
    connect(LBLMCODIGO, &ClickLabel::clicked, this,
            [this] { trap(traps()["LBLMCODIGO_Click"], LBLPSE, LBLPRC, [&] { toggleTypingMode(); }); });
    connect(LBLMNOME, &ClickLabel::clicked, this, &SIS_FRMACESSO_CSTPRODUTO::LBLMNOME_Click);
    connect(LBLLIMPARPESQUISA, &ClickLabel::clicked, this, [this] {
        trap(traps()["LBLLIMPARPESQUISA_Click"], LBLPSE, LBLPRC, [&] { TXTPESQUISA->clear(); });
    });
    connect(CMBCSTESTOQUE, &QComboBox::activated, this, [this] { CMBCSTESTOQUE_Click(); });
    connect(CMBPROCURAR, &QComboBox::activated, this, [this] { CMBPROCURAR_Click(); });
    connect(CMBPARTN, &QComboBox::activated, this, [this] { CMBPARTN_Click(); });
    connect(CmbProducao, &QComboBox::activated, this, [this] { CMBPRODUCAO_Click(); });
    connect(TXTPESQUISA, &QLineEdit::textChanged, this, [this] { TXTPESQUISA_Change(); });
    connect(OPTGERAL, &QRadioButton::clicked, this, [this] { OPTESTOQUE_Click("OPTGERAL_Click"); });
    connect(OPTATUAL, &QRadioButton::clicked, this, [this] { OPTESTOQUE_Click("OPTATUAL_Click"); });
    // The match options act through their own selection alone; the search reads them.
    for (const auto& [option, procedure] :
         {std::pair{OPTCOMECA, "OPTCOMECA_Click"}, std::pair{OPTFIM, "OPTFIM_Click"},
          std::pair{OPTQQPARTE, "OPTQQPARTE_Click"}})
        connect(option, &QRadioButton::clicked, this,
                [this, procedure] { trap(traps()[procedure], LBLPSE, LBLPRC, [] {}); });
    connect(GRIDESTOQUE, &FlexGrid::cellClicked, this, [this](int row, int) {
        // A click on the heading row leaves the current row where it was and does nothing.
        if (row <= 0) return;
        GRIDESTOQUE->setRow(row);
        GRIDESTOQUE_Click();
    });
    for (QObject* o : {static_cast<QObject*>(CMBCSTESTOQUE), static_cast<QObject*>(TXTPESQUISA),
                       static_cast<QObject*>(TXTCODIGOESTOQUE), static_cast<QObject*>(TXTPNCLIENTE),
                       static_cast<QObject*>(CMBPROCURAR), static_cast<QObject*>(CMBPROCURAR->lineEdit())})
        o->installEventFilter(this);
    // Esc leaves as "Voltar" does, from the boxes too.
    exitOnEscape(this, BTVOLTAR);
}

// The key handlers of the boxes: a key set to 0 is discarded.
bool SIS_FRMACESSO_CSTPRODUTO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString typed = key->text();
    // A kind is only chosen from the list: typed characters are discarded; moving through the list
    // and leaving the box still work.
    if (watched == CMBCSTESTOQUE) {
        if (typed.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Escape)
            return false;
        trap(traps()["CMBCSTESTOQUE_KeyPress"], LBLPSE, LBLPRC, [] {});
        return true;
    }
    if (watched == TXTPESQUISA) {
        if (enter) TXTPESQUISA_Enter();
        return enter || typed == QLatin1String(",");
    }
    if (watched == TXTCODIGOESTOQUE) {
        if (enter) TXTCODIGOESTOQUE_Enter();
        return enter;
    }
    if (watched == TXTPNCLIENTE) {
        if (enter) TXTPNCLIENTE_Enter();
        return enter || typed == QLatin1String(",") || typed == QLatin1String(".");
    }
    if (watched == CMBPROCURAR || watched == CMBPROCURAR->lineEdit()) {
        if (!enter) return false;
        trap(traps()["CMBPROCURAR_KeyPress"], LBLPSE, LBLPRC, [&] { CMBPROCURAR_Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SIS_FRMACESSO_CSTPRODUTO::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        LBLFORMULARIO = QStringLiteral("CST PRODUTO");
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NÃO");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void SIS_FRMACESSO_CSTPRODUTO::INICIAR_TELA() {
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

void SIS_FRMACESSO_CSTPRODUTO::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        LBLCODPROD->clear();
        LBLCODPROCURA.clear();
        LBLCODIGO->clear();
        LBLPNCLIENTE->clear();
        LBLPRODUTO->clear();
        LBLCLASSEFISCAL->clear();
        LBLCPE.clear();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithFixedStep(*this, kFormCode, 304, LBLSELECAO_SHOWN);
        LBLSEL_SHOWN->setText(LBLSEL);
        IDENTIFICAR_OPERACAO();
    });
}

// The caller's tag selects no operation: every opening screen gets the same consultation of the
// commerce stock of type 1.
void SIS_FRMACESSO_CSTPRODUTO::IDENTIFICAR_OPERACAO() {
    trap(traps()["IDENTIFICAR_OPERACAO"], LBLPSE, LBLPRC, [&] {
        LBLTE = QStringLiteral("1");
        if (OPTTIPO_COMERCIO->isChecked())
            LBLESTOQUE->setText(OBTER_CAMPO(LBLTE, QStringLiteral("estoqueztr_tipo"), QStringLiteral("TE"),
                                            QStringLiteral("NOME_ESTOQUE")));
    });
}

void SIS_FRMACESSO_CSTPRODUTO::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        PREENCHER_COMBO_TODOS(CmbProducao, QStringLiteral("sis_produto_estoqueztr_producao"),
                              QStringLiteral("NOME_PRODUCAO"));
        CmbProducao->setCurrentIndex(-1);
        CmbProducao->setEditText(QString());
        CMBPRODUCAO_Click();
        PREENCHER_COMBO_FILTRO_TEXTO(CMBCSTESTOQUE, QStringLiteral("ESTOQUEZTR_CONSULTA"),
                                     QStringLiteral("NOME_CONSULTA"), QStringLiteral("P_SIS"),
                                     QStringLiteral("S"));
        CMBCSTESTOQUE->setCurrentIndex(
            CMBCSTESTOQUE->findText(QStringLiteral("DIRETO GRID"), Qt::MatchExactly));
        CMBCSTESTOQUE_Click();
        CMBORDEM->clear();
        CMBORDEM->addItems({QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PREÇO")});
        CMBORDEM->setCurrentIndex(1);
    });
}

void SIS_FRMACESSO_CSTPRODUTO::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        const bool sel = LBLPROCESSO == QLatin1String("SEL");
        BTPESQUISAR->setVisible(sel);
        BTCONFIRMAR->setVisible(sel);
        BtSair->setVisible(true);
        BTVOLTAR->setVisible(true);
        BTAJUDA->setVisible(true);
    });
}

void SIS_FRMACESSO_CSTPRODUTO::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        TABGERAL->hide();
        for (int t : {kTabPesquisar, kTabProduto, kTabFoto}) TABGERAL->setTabVisible(t, false);
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            TABGERAL->show();
            TABGERAL->setTabVisible(kTabPesquisar, true);
            LBLAJUDA = QStringLiteral(
                "DIGITE O NOME DO PRODUTO E TECLE ENTER,SE DESEJAR SELECIONE OUTRO TIPO DE PESQUISA,OU TECLE "
                "SAIR "
                "OU VOLTAR PARA SAIR DO FORMULARIO E VOLTAR AO FORMULARIO ANTERIOR");
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            TABGERAL->setCurrentIndex(kTabPesquisar);
        } else if (LBLPROCESSO == QLatin1String("SEL")) {
            TABGERAL->show();
            TABGERAL->setTabVisible(kTabProduto, true);
            TABGERAL->setCurrentIndex(kTabProduto);
        }
    });
}

void SIS_FRMACESSO_CSTPRODUTO::BtSair_Click() {
    trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

void SIS_FRMACESSO_CSTPRODUTO::BTPESQUISAR_Click() {
    trap(traps()["BTPESQUISAR_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::LBLMNOME_Click() {
    trap(traps()["LBLMNOME_Click"], LBLPSE, LBLPRC, [&] { toggleTypingMode(); });
}

void SIS_FRMACESSO_CSTPRODUTO::toggleTypingMode() {
    const QString onEnter = QStringLiteral("GRID DIRETO -DIGITE  DADOS -TECLE ENTER");
    const QString detailed = QStringLiteral("GRID DIRETO - DIGITE -BUSCA DETALHADA");
    if (FRAGRID->title() == onEnter)
        FRAGRID->setTitle(detailed);
    else if (FRAGRID->title() == detailed)
        FRAGRID->setTitle(onEnter);
}

void SIS_FRMACESSO_CSTPRODUTO::CONSISTE() {
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        state().FLAG_VER.clear();
        if (!LBLCODPROD->text().isEmpty()) return;
        ui().message(QStringLiteral("NÃO FOI SELECIONADO UM ITEM !"), TITULO, Icon::Information);
        state().FLAG_VER = QStringLiteral("VER");
    });
}

// Nothing goes back to the opening screen: a confirmed product only closes the consultation.
void SIS_FRMACESSO_CSTPRODUTO::BTCONFIRMAR_Click() {
    trap(traps()["BTCONFIRMAR_Click"], LBLPSE, LBLPRC, [&] {
        CONSISTE();
        if (state().FLAG_VER == QLatin1String("VER")) return;
        BtSair_Click();
    });
}

}  // namespace vel
