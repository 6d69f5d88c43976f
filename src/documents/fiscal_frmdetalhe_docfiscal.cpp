// The document search's frame: its controls, load, identification, states, buttons and the
// hand-over to the detail screens. The key resolution is in fiscal_frmdetalhe_docfiscal_keys.cpp,
// the lists, the party filter and the date panel in fiscal_frmdetalhe_docfiscal_filters.cpp and
// the result grid in fiscal_frmdetalhe_docfiscal_grid.cpp.
#include "documents/fiscal_frmdetalhe_docfiscal.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/document_request.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/ui/column_width.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/named.h"
#include "documents/caption_label.h"
#include "documents/detail_screen_kit.h"

namespace vel {

using documents::CaptionLabel;

namespace {

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

QComboBox* list(QWidget* parent, const char* name) {
    return named(new QComboBox(parent), name);
}

CaptionLabel* caption(QWidget* parent, const char* name, const QString& text) {
    return named(new CaptionLabel(text, parent), name);
}

const QString INICIAR = QStringLiteral("INICIAR");

// The detail screens by the state that opens them.
struct Target {
    const char* state;
    const char* tag;
    const char* screen;  // nullptr: chosen by the NF type
};
constexpr Target kTargets[] = {
    {"DETALHAR NFe PROPRIA", "DETALHE NFe-NFe PROPRIA", nullptr},
    {"DETALHAR NFe TERCEIRO", "DETALHE NFe-NFe TERCEIRO", "FISCAL_SUBFRMNFe_TERCEIRO"},
    {"DETALHAR NFSe PROPRIA", "DETALHE NFe-NFSe PROPRIA", "FISCAL_SUBFRMNFSe_PROPRIO_DETALHE"},
    {"DETALHAR NFSe TERCEIRO", "DETALHE NFe-NFSe TERCEIRO", "FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE"},
    // The CT-e and NFC-e screens read the number handed over under the NF-e's tags.
    {"DETALHAR CTe PROPRIA", "DETALHE NFe-NFe PROPRIA", "FISCAL_SUBFRMCTe_PROPRIO_DETALHE"},
    {"DETALHAR CTe TERCEIRO", "DETALHE NFe-NFe TERCEIRO", "FISCAL_SUBFRMCTe_TERCERO_DETALHE"},
    {"DETALHAR NFCe PROPRIA", "DETALHE NFe-NFe PROPRIA", "FISCAL_SUBFRMNFCe_PROPRIO_DETALHE"},
    {"DETALHAR NFCe TERCEIRO", "DETALHE NFe-NFe TERCEIRO", "FISCAL_SUBFRMNFCe_TERCERO_DETALHE"},
};

}  // namespace

FISCAL_FRMDETALHE_DOCFISCAL::FISCAL_FRMDETALHE_DOCFISCAL(QWidget* parent)
    : QWidget(parent), PartyPicker(*this, kDocumentSearchParties), DatePanel(*this, kDocumentSearchDates) {
    setObjectName(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL"));
    setWindowTitle(QStringLiteral("CONSULTA - DOCUMENTO FISCAL"));
    buildControls();
    connectControls();
    Form_Load();
}

FISCAL_FRMDETALHE_DOCFISCAL::~FISCAL_FRMDETALHE_DOCFISCAL() {
    // Unloaded, the search holds no document: the request reads as a fresh search's.
    forgetDocumentRequest();
}

void FISCAL_FRMDETALHE_DOCFISCAL::buildControls() {
    auto* layout = new QVBoxLayout(this);
    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    TABGERAL->addTab(documents::kit::scrolling(buildKeyTab()), QStringLiteral("Pesquisar Documento Fiscal "));
    TABGERAL->addTab(documents::kit::scrolling(buildFilterTab()), QStringLiteral("Filtrar Detalhes"));
    TABGERAL->addTab(buildResultTab(), QStringLiteral("Resultado Pesquisa"));
    layout->addWidget(TABGERAL, 1);

    auto* buttons = new QHBoxLayout;
    BTPESQUISAR = named(new QPushButton(QStringLiteral("&Pesquisar"), this), "BTPESQUISAR");
    BtCancelar = named(new QPushButton(QStringLiteral("&Cancelar"), this), "BtCancelar");
    BtSair = named(new QPushButton(QStringLiteral("&Sair"), this), "BtSair");
    BTAJUDA = named(new QPushButton(QStringLiteral("AJUDA"), this), "BTAJUDA");
    for (QPushButton* b : {BTPESQUISAR, BtCancelar, BtSair, BTAJUDA}) buttons->addWidget(b);
    FRAOPCAO = frame(this, "FRAOPCAO", QString());
    LBLAJUDA_SHOWN = named(new QLabel(FRAOPCAO), "LBLAJUDA");
    LBLAJUDA_SHOWN->setWordWrap(true);
    (new QHBoxLayout(FRAOPCAO))->addWidget(LBLAJUDA_SHOWN);
    buttons->addWidget(FRAOPCAO, 1);
    layout->addLayout(buttons);
}

QWidget* FISCAL_FRMDETALHE_DOCFISCAL::buildKeyTab() {
    auto* tab = new QWidget;
    auto* outer = new QVBoxLayout(tab);
    FRADADOS = frame(tab, "FRADADOS", QString());
    outer->addWidget(FRADADOS);
    auto* g = new QGridLayout(FRADADOS);
    const auto text = [&](const QString& t) {
        auto* l = new QLabel(t, FRADADOS);
        l->setWordWrap(true);
        return l;
    };
    g->addWidget(text(QStringLiteral("DETALHE DE DOCUMENTO FISCAL")), 0, 0, 1, 2);
    g->addWidget(text(QStringLiteral("Modelo de Documento Fiscal -Habilitado no Sistema Veldrano")), 1, 0);
    CMBMODELOFISCAL = list(FRADADOS, "CMBMODELOFISCAL");
    g->addWidget(CMBMODELOFISCAL, 1, 1);
    g->addWidget(text(QStringLiteral("TIPO DE EMISSÃO DO DOCUMENTO")), 2, 0);
    CMBIDENTIFICAO_EMISSOR = list(FRADADOS, "CMBIDENTIFICAO_EMISSOR");
    g->addWidget(CMBIDENTIFICAO_EMISSOR, 2, 1);
    LBLMTIPO_NF = named(new QLabel(QStringLiteral("TIPO DE DOCUMENTO .:"), FRADADOS), "LBLMTIPO_NF");
    CMBTIPO_NF = list(FRADADOS, "CMBTIPO_NF");
    g->addWidget(LBLMTIPO_NF, 3, 0);
    g->addWidget(CMBTIPO_NF, 3, 1);

    FRAPESQUISA = frame(FRADADOS, "FRAPESQUISA", QString());
    auto* p = new QGridLayout(FRAPESQUISA);
    // Editable so that a row click can name the kind "NR FISCAL" whatever the list offers.
    CMBTIPODOC = list(FRAPESQUISA, "CMBTIPODOC");
    CMBTIPODOC->setEditable(true);
    CMBTIPODOC->setInsertPolicy(QComboBox::NoInsert);
    CMBTIPODOC->lineEdit()->setReadOnly(true);
    TXTNUMERO = named(new QLineEdit(FRAPESQUISA), "TXTNUMERO");
    limitToColumnWidth(TXTNUMERO, 20, QStringLiteral("\\d*"));
    p->addWidget(CMBTIPODOC, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("INFORME O NUMERO DO DOCUMENTO E TECLE ENTER .:"), FRAPESQUISA), 0,
                 1);
    p->addWidget(TXTNUMERO, 0, 2);
    g->addWidget(FRAPESQUISA, 4, 0, 1, 2);

    FRACHAVE_ACESSO = frame(FRADADOS, "FRACHAVE_ACESSO", QStringLiteral("Chave de Acesso"));
    TXTCHAVE_PESQUISA = named(new QLineEdit(FRACHAVE_ACESSO), "TXTCHAVE_PESQUISA");
    limitToColumnWidth(TXTCHAVE_PESQUISA, 44, QStringLiteral("\\d*"));
    (new QHBoxLayout(FRACHAVE_ACESSO))->addWidget(TXTCHAVE_PESQUISA);
    g->addWidget(FRACHAVE_ACESSO, 5, 0, 1, 2);

    g->addWidget(
        text(QStringLiteral(
            "1-PASSO-SELECIONE O MODELO DO DOCUMENTO FISCAL QUE DESEJA DETALHAR  2-PASSO-SELECIONE O TIPO "
            "DE EMISSOR  3- PASSO O TIPO DE NOTA 4- PARAMETRO DE PESQUISA - SE NECESSITAR DE UMA PESQUISA  "
            "COM MAIS DETALHES UTILIZE A ABA FILTRAR DETALHES ")),
        6, 0, 1, 2);
    g->addWidget(
        text(QStringLiteral(
            "PERMITE ACESSAR TODOS OS DOUMENTOS DO ARQUIVO FISCAL DA EMPRESA - SELECIONE O TIPO DE EMISSÃO "
            "DO DOCUMENTO SE E PROPRIO OU TERCEIRO E O TIPO DE DOCUMENTO - 0-ENTRADA 1- SAIDA  E SIGA AS "
            "ORIENTAÇOES DA TELA DE AJUDA")),
        7, 0, 1, 2);
    g->addWidget(
        text(QStringLiteral(
            "INFORME O NUMERO DO DOCUMENTO , O SISTEMA IRA PESQUISAR OS DADOS E TECLE ENTER -SE DESEJA UMA "
            "PEQUISA MAIS ESPECIFICA  ,SELECIONE OUTRAS OPÇOES NA ABA FILTRAR DETALHES ,APOS FEITO ISTO "
            "TECLE PESQUISAR E SELECIONE O DOCUMENTO PARA DETALHAR")),
        8, 0, 1, 2);
    outer->addStretch(1);
    return tab;
}

QWidget* FISCAL_FRMDETALHE_DOCFISCAL::buildFilterTab() {
    auto* tab = new QWidget;
    auto* outer = new QVBoxLayout(tab);
    FRAFILTRAR_DETALHES = frame(tab, "FRAFILTRAR_DETALHES", QString());
    outer->addWidget(FRAFILTRAR_DETALHES);
    auto* g = new QGridLayout(FRAFILTRAR_DETALHES);

    buildPartyPicker(FRAFILTRAR_DETALHES);
    g->addWidget(FRARAZAOSOCIAL, 0, 0, 1, 2);
    g->addWidget(FRAMOSTRARRS, 1, 0, 1, 2);
    buildDatePanel(FRAFILTRAR_DETALHES);
    g->addWidget(FRADATAS, 0, 2, 2, 1);

    FRAOPCAO_CSTA = frame(FRAFILTRAR_DETALHES, "FRAOPCAO_CSTA", QStringLiteral("Opcoes de Consulta"));
    auto* o = new QGridLayout(FRAOPCAO_CSTA);
    LBLMORDENAR = caption(FRAOPCAO_CSTA, "LBLMORDENAR", QStringLiteral("Ordenar Por"));
    CMBORDENAR = list(FRAOPCAO_CSTA, "CMBORDENAR");
    CMBGRID = list(FRAOPCAO_CSTA, "CMBGRID");
    o->addWidget(LBLMORDENAR, 0, 0);
    o->addWidget(CMBORDENAR, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Grid"), FRAOPCAO_CSTA), 1, 0);
    o->addWidget(CMBGRID, 1, 1);
    // One filter a line under the party, the options beside them: the tab fits the screen's width.
    g->addWidget(FRAOPCAO_CSTA, 2, 2, 3, 1, Qt::AlignTop);

    int row = 2;
    const auto filter = [&](CaptionLabel*& cap, const char* capName, const QString& text, QComboBox*& box,
                            const char* boxName) {
        cap = caption(FRAFILTRAR_DETALHES, capName, text);
        cap->setWordWrap(true);
        box = list(FRAFILTRAR_DETALHES, boxName);
        g->addWidget(cap, row, 0);
        g->addWidget(box, row, 1);
        ++row;
    };
    filter(LBLMFORMADEEMI, "LBLMFORMADEEMI", QStringLiteral("* FORMA DE EMISSÃO (Tipo de Emissãoda NFe)"),
           CMBTIPODE_EMISSAONFe, "CMBTIPODE_EMISSAONFe");
    filter(LBLMDESTOP, "LBLMDESTOP", QStringLiteral("DESTINO OPERAÇÃO"), CMBDESTINO_OPERACAO,
           "CMBDESTINO_OPERACAO");
    filter(LBLMFINALIDADE, "LBLMFINALIDADE", QStringLiteral("FINALIDADE NFe"), CMBFINALIDADE,
           "CMBFINALIDADE");
    filter(LBLMTIPOPRENOTA, "LBLMTIPOPRENOTA", QStringLiteral("PRENOTA"), CMBNOME_PRENOTA, "CMBNOME_PRENOTA");
    filter(LBLMTIPOOFE, "LBLMTIPOOFE", QStringLiteral("TIPO DE OFE"), CMBTIPO_OPFE, "CMBTIPO_OPFE");
    filter(LBLMOFE, "LBLMOFE", QStringLiteral("OFE-OPERAÇÃO FISCAL ESPECIFICA"), CMBOPERACAO_ESPECIFICA,
           "CMBOPERACAO_ESPECIFICA");
    filter(LBLMSITDF, "LBLMSITDF", QStringLiteral("SITUAÇÃO DO DF"), CMBSITUACAO_DF, "CMBSITUACAO_DF");
    filter(LBLMNATUREZAOP, "LBLMNATUREZAOP", QStringLiteral("NATUREZA DE OPERAÇÃO"), CMBNATUREZA_OPERACAO,
           "CMBNATUREZA_OPERACAO");
    filter(LBLMSTATUS, "LBLMSTATUS", QStringLiteral("STATUS DO SISTEMA VELDRANO-STATUS FISCAL"),
           CMBSTATUS_VELDRANO, "CMBSTATUS_VELDRANO");
    outer->addStretch(1);
    return tab;
}

QWidget* FISCAL_FRMDETALHE_DOCFISCAL::buildResultTab() {
    auto* tab = new QWidget;
    auto* outer = new QVBoxLayout(tab);
    FRARESULTADO = frame(tab, "FRARESULTADO", QString());
    auto* r = new QVBoxLayout(FRARESULTADO);
    GRIDDADOS = named(new FlexGrid(FRARESULTADO), "GRIDDADOS");
    GRIDDADOS->setSelectionMode(FlexGrid::SelectionMode::ByRow);
    LBLITENSELECIONADOS =
        named(new QLabel(QStringLiteral("FORAM SELECIONADOS ITEMS"), FRARESULTADO), "LBLITENSELECIONADOS");
    r->addWidget(GRIDDADOS, 1);
    r->addWidget(LBLITENSELECIONADOS);
    outer->addWidget(FRARESULTADO, 1);
    return tab;
}

void FISCAL_FRMDETALHE_DOCFISCAL::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        SharedState& st = state();
        st.FORMULARIO_ATUAL = QStringLiteral("DETALHE DOC FISCAL");
        LBLFORMULARIO = st.FORMULARIO_ATUAL;
        st.ENTR_FORM = st.OUTRO_FORM;
        st.TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        LBLPROCESSO = INICIAR;
        INICIAR_TELA();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void FISCAL_FRMDETALHE_DOCFISCAL::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == INICIAR) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC,
         [&] { identifyWithFixedStep(*this, kFormCode, kStep); });
}

void FISCAL_FRMDETALHE_DOCFISCAL::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        TXTNUMERO->clear();
        // A fresh search holds no document: the keys of the last one would otherwise go on narrowing
        // the next searches and be handed to screens that read them.
        for (QString* key : {&LBLNR_DF, &LBLNR_FISCAL, &LBLNR_PRNFSe, &LBLNR_LCDF, &LBLRMX, &LBLRMR})
            key->clear();
        forgetDocumentRequest();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        BTAJUDA->show();
        BtSair->show();
        BtCancelar->hide();
        BTPESQUISAR->hide();
        if (LBLPROCESSO != INICIAR) BtCancelar->show();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        FRAOPCAO->hide();
        TABGERAL->hide();
        for (int t = 0; t < 3; ++t) TABGERAL->setTabVisible(t, false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{FRADADOS, FRACHAVE_ACESSO, LBLAJUDA_SHOWN, FRAFILTRAR_DETALHES,
                                             FRARAZAOSOCIAL, FRAMOSTRARRS, FRARESULTADO})
            w->hide();
        if (LBLPROCESSO == INICIAR) {
            FRAOPCAO->show();
            LBLAJUDA = QStringLiteral("SELECIONE A OPÇÃO DE CONSULTA E SIGA AS INSTRUÇOES DA TELA DE AJUDA");
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            LBLAJUDA_SHOWN->show();
            TABGERAL->show();
            TABGERAL->setTabVisible(0, true);
            TABGERAL->setTabVisible(1, true);
            for (QWidget* w : {FRADADOS, FRAFILTRAR_DETALHES, FRARAZAOSOCIAL}) w->show();
            TABGERAL->setCurrentIndex(0);
            setTabOrder(TXTNUMERO, CMBTIPODOC);
            LBLPROCESSO = QStringLiteral("INFORMAR");
            return;
        }
        for (const Target& t : kTargets)
            if (LBLPROCESSO == QLatin1String(t.state)) openDetailScreen();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::openDetailScreen() {
    const Target* target = nullptr;
    for (const Target& t : kTargets)
        if (LBLPROCESSO == QLatin1String(t.state)) target = &t;
    if (!target) return;
    hide();
    QString screen = target->screen ? QString::fromLatin1(target->screen) : QString();
    if (!target->screen) {
        if (LBLtpNF == QLatin1String("0"))
            screen = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_ENTRADA");
        else if (LBLtpNF == QLatin1String("1"))
            screen = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA");
    }
    const QString tag = QString::fromUtf8(target->tag);
    state().OUTRO_FORM = tag;
    if (screen.isEmpty()) return;
    // In place before the detail screen is made: it reads the request while it loads.
    placeDocumentRequest(
        DocumentRequest{screen, tag, labelKey(LBLNR_FISCAL, "LBLNR_FISCAL"), labelKey(LBLNR_DF, "LBLNR_DF"),
                        labelKey(LBLtpNF, "LBLtpNF"), labelKey(LBLIDmDF, "LBLIDmDF"),
                        labelKey(LBLNR_PRNFSe, "LBLNR_PRNFSe"), labelKey(LBLNR_LCDF, "LBLNR_LCDF")});
    QWidget* detail = screens().create(screen);
    if (HostedScreen* h = handOver(detail)) h->setHandOverLabel(QStringLiteral("LBLPROCESSO"), INICIAR);
    ui().openModal(detail);
}

const TrapTable& FISCAL_FRMDETALHE_DOCFISCAL::traps() {
    // Stored values: some names keep a trailing blank, some codes another form's number or a
    // four-digit sequence.
    static const TrapTable table{
        {"Form_Load", "T-0166-00000"},
        {"IDENTIFICAR_FORMULARIO", "T-0166-00001"},
        {"INICIAR_TELA", "T-0166-00002"},
        {"LIMPAR_CAMPOS", "T-0166-00003"},
        {"CARREGAR_COMBO", "T-0166-00004"},
        {"MOSTRAR_BOTOES", "T-0166-00005"},
        {"MOSTRAR_OBJETOS", "T-0166-00006"},
        {"CONSISTE", "T-0166-00007"},
        {"BTAJUDA_Click", "T-0166-00100", "BTAJUDA_Click "},
        {"BtCancelar_Click", "T-0166-00101"},
        {"BtSair_Click", "T-0166-00102"},
        {"ATUALIZAR_PESQUISA", "T-0166-00503"},
        {"BTPESQUISAR_Click", "T-0166-00510", "BTPESQUISAR_Click "},
        {"CMBTIPODOC_Click", "T-0166-00519", "CMBTIPODOC_Click "},
        {"TXTNUMERO_KeyPress", "T-0166-00520"},
        {"TXTCHAVE_PESQUISA_KeyPress", "T-0681-00525", "TXTCHAVE_PESQUISA_KeyPress "},
        {"CMBORDENAR_Click", "F-0248-00500"},
        {"LBLMORDENAR_Click", "F-0248-00501"},
        {"CMBGRID_KeyPress", "F-0248-00502", "CMBGRID_KeyPress "},
        {"AJUSTAR_GRIDDF_DETALHE", "T-0166-00834"},
        {"CARREGAR_GRIDDF_DETALHE", "T-0166-0835"},
        {"GRIDDADOS_Click", "T-0166-00836"},
        {"LBLMFORMADEEMI_Click", "T-0166-05160"},
        {"CMBTIPODE_EMISSAONFe_Click", "T-0166-05161"},
        {"CMBIDENTIFICAO_EMISSOR_Click", "T-0166-05164"},
        {"CMBTIPO_NF_Click", "T-0166-05166"},
        {"LBLMDESTOP_Click", "T-0166-05167"},
        {"CMBDESTINO_OPERACAO_Click", "T-0166-05168"},
        {"LBLMFINALIDADE_Click", "T-0166-05169"},
        {"CMBFINALIDADE_Click", "T-0166-05170"},
        {"LBLMTIPOPRENOTA_Click", "T-0166-05171"},
        {"CMBNOME_PRENOTA_Click", "T-0166-05172"},
        {"LBLMOFE_Click", "T-0166-05173"},
        {"LBLMTIPOOFE_Click", "T-0166-05174"},
        {"CMBTIPO_OPFE_Click", "T-0166-05175"},
        {"CMBOPERACAO_ESPECIFICA_Click", "T-0166-05176"},
        {"CMBMODELOFISCAL_Click", "T-0166-05178"},
        {"LBLMSITDF_Click", "T-0166-05179"},
        {"CMBSITUACAO_DF_Click", "T-0166-05180"},
        {"LBLMNATUREZAOP_Click", "T-0166-05180"},
        {"CMBNATUREZA_OPERACAO_Click", "T-0166-05182"},
        {"LBLMSTATUS_Click", "T-0166-05998"},
        {"CMBSTATUS_VELDRANO_Click", "T-0166-05999"},
    };
    return table;
}

void FISCAL_FRMDETALHE_DOCFISCAL::BtCancelar_Click() {
    trap(traps()["BtCancelar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = INICIAR;
        INICIAR_TELA();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::BtSair_Click() {
    trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

void FISCAL_FRMDETALHE_DOCFISCAL::BTAJUDA_Click() {
    trap(traps()["BTAJUDA_Click"], LBLPSE, LBLPRC, [] {});
}

void FISCAL_FRMDETALHE_DOCFISCAL::ATUALIZAR_PESQUISA() {
    trap(traps()["ATUALIZAR_PESQUISA"], LBLPSE, LBLPRC, [&] { BTPESQUISAR->show(); });
}

bool FISCAL_FRMDETALHE_DOCFISCAL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // This list is chosen from, never typed into.
        if (watched == CMBGRID) {
            trap(traps()["CMBGRID_KeyPress"], LBLPSE, LBLPRC, [] {});
            return true;
        }
        if (enter && watched == TXTNUMERO) {
            TXTNUMERO_Enter();
            return true;
        }
        if (enter && watched == TXTCHAVE_PESQUISA) {
            TXTCHAVE_PESQUISA_Enter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vel
