#include "system/ticket_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/doc_registry.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/column_width.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/report_writer.h"
#include "common/ui/scrolling_page.h"
#include "shell/access_checks.h"
#include "system/doc_tree.h"
#include "system/screen_parts.h"
#include "system/ticket_writer.h"

namespace vel {

using namespace parts;

namespace {

constexpr int kTextLimit = 255;
const QString kNotFound =
    QStringLiteral(" PROTOCOLO RCFI NÃO LOCALIZADO >>> POR FAVOR VERIFIQUE O PROTOCOLO DIGITADO");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

// A multi-line box that takes at most 255 characters: what goes beyond is dropped.
QPlainTextEdit* limitedText(QWidget* parent, const char* name) {
    auto* e = named(new QPlainTextEdit(parent), name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
        const QString t = e->toPlainText();
        if (t.size() <= kTextLimit) return;
        const QSignalBlocker quiet(e);
        e->setPlainText(t.left(kTextLimit));
        e->moveCursor(QTextCursor::End);
    });
    return e;
}

void showCode(QString& member, QLabel* shown, const QString& value) {
    member = value;
    if (shown) shown->setText(value);
}

db::Handle veldrano() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
}
db::Handle registry() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
}

// The box's chosen entry: its code as a label text, "0" when the box shows no entry of its list.
QString codeText(const QComboBox* box) {
    return QString::number(chosenCode(box).value_or(0));
}

}  // namespace

SIS_FRMRCFI::SIS_FRMRCFI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMRCFI"));
    setWindowTitle(QStringLiteral("RELATORIO COMUNICACAO FUNCIONARIO INTERNO -COM O SISTEMA VELDRANO"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    FRAOPCAO = frame(this, "FRAOPCAO", QStringLiteral("SELECIONE"));
    auto* opcao = new QGridLayout(FRAOPCAO);
    LBLSELECAO_SHOWN = label(FRAOPCAO, "LBLSELECAO");
    CMBSEL = named(new QComboBox(FRAOPCAO), "CMBSEL");
    LBLAJUDA_SHOWN = label(FRAOPCAO, "LBLAJUDA");
    opcao->addWidget(LBLSELECAO_SHOWN, 0, 0);
    opcao->addWidget(CMBSEL, 1, 0);
    opcao->addWidget(LBLAJUDA_SHOWN, 0, 1, 2, 1);
    top->addWidget(FRAOPCAO, 3);
    FRAMOSTRA = frame(this, "FRAMOSTRA");
    auto* mostra = new QHBoxLayout(FRAMOSTRA);
    mostra->addWidget(caption(FRAMOSTRA, QStringLiteral("SPS")));
    LBLSTATUSVELDRANO = label(FRAMOSTRA, "LBLSTATUSVELDRANO");
    mostra->addWidget(LBLSTATUSVELDRANO, 1);
    top->addWidget(FRAMOSTRA, 1);
    layout->addLayout(top);

    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    layout->addWidget(TABGERAL, 1);

    // Tab 0 "RCFI": type and place of the fact.
    auto* tab0 = new QWidget(TABGERAL);
    auto* t0 = new QVBoxLayout(tab0);
    t0->setContentsMargins(0, 0, 0, 0);  // the frame has its own
    FRARCFI = frame(tab0, "FRARCFI", QStringLiteral("ARVORE DOS PROCESSOS -VELDRANO 18"));
    auto* rcfi = new QVBoxLayout(FRARCFI);
    rcfi->addWidget(caption(FRARCFI, QStringLiteral("TIPO DE RCFI")));
    CMBTIPO_RCFI = named(new QComboBox(FRARCFI), "CMBTIPO_RCFI");
    rcfi->addWidget(CMBTIPO_RCFI);
    for (const char* t :
         {"CORRIGIR-ESTE TIPO DE PROTOCOLO SERVE PARA INFORMAR UM ERRO OCORRIDO NO SISTEMA E RELATAR O FATO "
          "PARA "
          "SER CORRIGIDO",
          "IMPLANTAR-ESTE TIPO DE PROTOCOLO SERVE PARA O USUARIO INFORMAR UMA OPÇÃO QUE ELE NÃO ESTEJA "
          "VISUALIZANDO OU UM IDEIA QUE ELE QUER DEIXAR PARA SER IMPLANTADA ",
          "ORIENTAR-ESTE TIPO DE PROTOCOLO SERVE PARA O USUARIO SOLICITAR UMA ORIENTAÇÃO SOBRE O PROCESSO "
          "REFERIDO NO RELATORIO"})
        rcfi->addWidget(caption(FRARCFI, QString::fromUtf8(t)));
    FRAPESQUISA_RCFI = frame(FRARCFI, "FRAPESQUISA_RCFI");
    auto* place = new QGridLayout(FRAPESQUISA_RCFI);
    place->addWidget(caption(FRAPESQUISA_RCFI, QStringLiteral("MODULO SISTEMA ONDE OCORREU FATO.:")), 0, 0);
    CMBMODULO = named(new QComboBox(FRAPESQUISA_RCFI), "CMBMODULO");
    CMBMODULO->setEditable(true);  // shows the module's name, or the look-up's sentinel
    place->addWidget(CMBMODULO, 0, 1);
    // The four levels two by two, in the order they are chosen, so the whole cascade stands in
    // the tab at 800 x 600 without scrolling.
    place->setColumnStretch(0, 1);
    place->setColumnStretch(1, 1);
    const auto level = [&](const char* frameName, const QString& title, const char* boxName,
                           const char* codeName, int row, int column, QComboBox*& box, QLabel*& code) {
        QGroupBox* f = frame(FRAPESQUISA_RCFI, frameName, title);
        auto* fl = new QHBoxLayout(f);
        box = named(new QComboBox(f), boxName);
        code = label(f, codeName);
        fl->addWidget(box, 1);
        fl->addWidget(code);
        place->addWidget(f, row, column);
        return f;
    };
    FRAASSUNTO = level("FRAASSUNTO", QStringLiteral("AST-ASSUNTOS DO SISTEMA VELDRANO"), "CMBDOC_AST",
                       "LBLAST", 1, 0, CMBDOC_AST, LBLAST_SHOWN);
    FRATOPICO = level("FRATOPICO", QStringLiteral("TOPICOS -TPAST"), "CMBDOC_TOPICO", "LBLTOP", 1, 1,
                      CMBDOC_TOPICO, LBLTOP_SHOWN);
    FRAPROCEDIMENTO = level("FRAPROCEDIMENTO", QStringLiteral("PROCEDIMENTO PRC"), "CMBDOC_PROCEDIMENTO",
                            "LBLTPPAST", 2, 0, CMBDOC_PROCEDIMENTO, LBLTPPAST_SHOWN);
    FRAPROCESSOS = level("FRAPROCESSOS", QStringLiteral("PROCESSOS PSE"), "CMBPROCESSOS", "LBLPSE_RCFI", 2, 1,
                         CMBPROCESSOS, LBLPSE_RCFI_SHOWN);
    rcfi->addWidget(FRAPESQUISA_RCFI);
    t0->addWidget(FRARCFI);
    addPageTab(TABGERAL, tab0, QStringLiteral("RCFI"));

    // Tab 1 "Diagnostico": the request.
    auto* tab1 = new QWidget(TABGERAL);
    auto* t1 = new QVBoxLayout(tab1);
    FRASOLICITA = frame(tab1, "FRASOLICITA", QStringLiteral("SOLICITAÇÃO"));
    auto* sol = new QGridLayout(FRASOLICITA);
    sol->addWidget(caption(FRASOLICITA, QStringLiteral("PROTOCOLO")), 0, 0);
    LBLRCFI_SHOWN = label(FRASOLICITA, "LBLRCFI");
    sol->addWidget(LBLRCFI_SHOWN, 0, 1);
    sol->addWidget(caption(FRASOLICITA, QStringLiteral("EMITIDO POR -DATA E HORA")), 1, 0);
    LBLFC_DT_HR_EM_RCFI = label(FRASOLICITA, "LBLFC_DT_HR_EM_RCFI");
    sol->addWidget(LBLFC_DT_HR_EM_RCFI, 1, 1);
    sol->addWidget(caption(FRASOLICITA, QStringLiteral("ASSUNTO-TITULO BREVE 60caracters")), 2, 0, 1, 2);
    TXTTITULO_RCFI = named(new QLineEdit(FRASOLICITA), "TXTTITULO_RCFI");
    limitToColumnWidth(TXTTITULO_RCFI, 60);
    sol->addWidget(TXTTITULO_RCFI, 3, 0, 1, 2);
    sol->addWidget(caption(FRASOLICITA, QStringLiteral("DETALHES DO ASSUNTO 256caracters")), 4, 0, 1, 2);
    TXTDETALHE_RCFI = limitedText(FRASOLICITA, "TXTDETALHE_RCFI");
    sol->addWidget(TXTDETALHE_RCFI, 5, 0, 1, 2);
    QGroupBox* pri = frame(FRASOLICITA, "FRAPRIORIDADE", QStringLiteral("PRIORIDADE"));
    auto* pl = new QHBoxLayout(pri);
    OPTPRI_BAIXA = named(new QRadioButton(QStringLiteral("BAIXA"), pri), "OPTPRI_BAIXA");
    OPTPRI_MEDIA = named(new QRadioButton(QStringLiteral("MEDIA"), pri), "OPTPRI_MEDIA");
    OPTPRI_ALTA = named(new QRadioButton(QStringLiteral("ALTA"), pri), "OPTPRI_ALTA");
    OPTPRI_SUPERALTA = named(new QRadioButton(QStringLiteral("SUPER ALTA"), pri), "OPTPRI_SUPERALTA");
    for (QRadioButton* o : {OPTPRI_BAIXA, OPTPRI_MEDIA, OPTPRI_ALTA, OPTPRI_SUPERALTA}) pl->addWidget(o);
    OPTPRI_BAIXA->setChecked(true);
    sol->addWidget(pri, 6, 0, 1, 2);
    t1->addWidget(FRASOLICITA);
    addPageTab(TABGERAL, tab1, QStringLiteral("Diagnostico"));

    // Tab 2 "Solução": the answer.
    auto* tab2 = new QWidget(TABGERAL);
    auto* t2 = new QVBoxLayout(tab2);
    FRASOLUCAO = frame(tab2, "FRASOLUCAO");
    auto* ans = new QGridLayout(FRASOLUCAO);
    ans->addWidget(caption(FRASOLUCAO,
                           QStringLiteral("        POSIÇÃO TECNICA                 SOLUÇÃO TECNICA-SISTEMA")),
                   0, 0, 1, 2);
    CMBPOSICAO_TEC = named(new QComboBox(FRASOLUCAO), "CMBPOSICAO_TEC");
    CMBSOLUCAO_TECNICA = named(new QComboBox(FRASOLUCAO), "CMBSOLUCAO_TECNICA");
    CMBJUSTIFICATIVA_RCFI = named(new QComboBox(FRASOLUCAO), "CMBJUSTIFICATIVA_RCFI");
    ans->addWidget(CMBPOSICAO_TEC, 1, 0);
    ans->addWidget(CMBSOLUCAO_TECNICA, 1, 1);
    ans->addWidget(CMBJUSTIFICATIVA_RCFI, 2, 0, 1, 2);
    ans->addWidget(caption(FRASOLUCAO, QStringLiteral("SOLUÇÃO APLICADA")), 3, 0, 1, 2);
    TXTSOLUCAO = limitedText(FRASOLUCAO, "TXTSOLUCAO");
    ans->addWidget(TXTSOLUCAO, 4, 0, 1, 2);
    ans->addWidget(caption(FRASOLUCAO, QStringLiteral("DATA DO FECHAMENTO")), 5, 0);
    MSKDT_FIM = named(new MaskedDateBox(FRASOLUCAO), "MSKDT_FIM");
    ans->addWidget(MSKDT_FIM, 5, 1);
    t2->addWidget(FRASOLUCAO);
    addPageTab(TABGERAL, tab2, QStringLiteral("Solução"));

    // Tabs 3 to 5, shown in no state; tab 4 carries the developer's note.
    auto* tab3 = new QWidget(TABGERAL);
    auto* t3 = new QVBoxLayout(tab3);
    t3->addWidget(frame(tab3, "FRAPOSICAO_USUARIO"));
    t3->addWidget(frame(tab3, "FRAPOSICAO_USUARIO_SELECIONADA"));
    addPageTab(TABGERAL, tab3, QStringLiteral("Posição Us"));
    auto* tab4 = new QWidget(TABGERAL);
    auto* t4 = new QVBoxLayout(tab4);
    QGroupBox* dev = frame(tab4, "FRAPOSICAO_DESENVOLVEDOR");
    auto* dl = new QVBoxLayout(dev);
    TXTDESENVOLVEDOR = limitedText(dev, "TXTDESENVOLVEDOR");
    dl->addWidget(TXTDESENVOLVEDOR);
    t4->addWidget(dev);
    addPageTab(TABGERAL, tab4, QStringLiteral("Desenvolv"));
    auto* tab5 = new QWidget(TABGERAL);
    (new QVBoxLayout(tab5))->addWidget(frame(tab5, "FRAESTATISTICA"));
    addPageTab(TABGERAL, tab5, QStringLiteral("Estatitica"));

    auto* tab6 = new QWidget(TABGERAL);
    buildSearchTab(tab6);
    addPageTab(TABGERAL, tab6, QStringLiteral("Pesquisa"));
    auto* tab7 = new QWidget(TABGERAL);
    buildResultTab(tab7);
    addPageTab(TABGERAL, tab7, QStringLiteral("Resultado"));

    auto* tab8 = new QWidget(TABGERAL);
    auto* t8 = new QVBoxLayout(tab8);
    FRADADOS = frame(tab8, "FRADADOS");
    auto* dd = new QVBoxLayout(FRADADOS);
    dd->addWidget(caption(FRADADOS, QStringLiteral("RCFI-Relatos de Correção Falhas e Informação")));
    dd->addWidget(
        caption(FRADADOS, QStringLiteral("RCFI  -Canal de Informação entre o Usuario e o Sistema -Permiti o "
                                         "usuario informar Erros Ocorridos Durante a Operação de Um "
                                         "Processo ,Solicitar Orientaçoes e Implantaçoes")));
    dd->addStretch(1);
    t8->addWidget(FRADADOS);
    addPageTab(TABGERAL, tab8, QStringLiteral("Informação"));

    auto* buttons = new QHBoxLayout;
    BTSOLICITAR = button(this, "BTSOLICITAR", QStringLiteral("Solicitar RCFI"));
    BTCSTA = button(this, "BTCSTA", QStringLiteral("Csta"));
    BTPOSICAO = button(this, "BTPOSICAO", QStringLiteral("Posição"));
    BTRCFIOFF = button(this, "BTRCFIOFF", QStringLiteral("RCFI-OFF"));
    BTCONFIRMAR = button(this, "BTCONFIRMAR", QStringLiteral("Confirmar"));
    BtConcluir = button(this, "BtConcluir", QStringLiteral("Concluir"));
    BTPESQUISAR = button(this, "BTPESQUISAR", QStringLiteral("&Pesquisar"));
    BtCancelar = button(this, "BtCancelar", QStringLiteral("Cancelar"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {BTSOLICITAR, BTCSTA, BTPOSICAO, BTRCFIOFF, BTCONFIRMAR, BtConcluir, BTPESQUISAR,
                           BtCancelar, BtSair})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    const auto step = [this](int pse, const char* procedure) {
        trap(traps()[procedure], LBLPSE, LBLPRC, [&] { enterStep(OBTER_SEL_PROCESSO(pse)); });
    };
    connect(BTSOLICITAR, &QPushButton::clicked, this, [step] { step(2020, "BTSOLICITAR_Click"); });
    connect(BTCSTA, &QPushButton::clicked, this, [step] { step(2021, "BTCSTA_Click"); });
    connect(BTPOSICAO, &QPushButton::clicked, this, [step] { step(2022, "BTPOSICAO_Click"); });
    connect(BTCONFIRMAR, &QPushButton::clicked, this, [this] { BTCONFIRMAR_Click(); });
    connect(BtConcluir, &QPushButton::clicked, this, [this] { BtConcluir_Click(); });
    connect(BTPESQUISAR, &QPushButton::clicked, this, [this] { BTPESQUISAR_Click(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    connect(BTRCFIOFF, &QPushButton::clicked, this, [this] { BTRCFIOFF_Click(); });
    connect(BtSair, &QPushButton::clicked, this,
            [this] { trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [this] { close(); }); });
    exitOnEscape(this, BtSair);
    connect(CMBTIPO_RCFI, &QComboBox::activated, this, [this] { CMBTIPO_RCFI_Click(); });
    connect(CMBDOC_AST, &QComboBox::activated, this, [this] { CMBDOC_AST_Click(); });
    connect(CMBDOC_TOPICO, &QComboBox::activated, this, [this] { CMBDOC_TOPICO_Click(); });
    connect(CMBDOC_PROCEDIMENTO, &QComboBox::activated, this, [this] { CMBDOC_PROCEDIMENTO_Click(); });
    connect(CMBPROCESSOS, &QComboBox::activated, this, [this] { CMBPROCESSOS_Click(); });
    connect(CMBPOSICAO_TEC, &QComboBox::activated, this, [this] { CMBPOSICAO_TEC_Click(); });
    connect(CMBSOLUCAO_TECNICA, &QComboBox::activated, this, [this] { CMBSOLUCAO_TECNICA_Click(); });
    connect(CMBJUSTIFICATIVA_RCFI, &QComboBox::activated, this, [this] { CMBJUSTIFICATIVA_RCFI_Click(); });
    connect(TXTTITULO_RCFI, &QLineEdit::returnPressed, this, [this] {
        trap(traps()["TXTTITULO_RCFI_KeyPress"], LBLPSE, LBLPRC, [this] { TXTDETALHE_RCFI->setFocus(); });
    });
    connectSearch();
    setAttribute(Qt::WA_DeleteOnClose);

    Form_Load();
}

const TrapTable& SIS_FRMRCFI::traps() {
    // The codes are stored values; several procedures share one, as the register counts them.
    static const TrapTable table{
        {"Form_Load", "S-0224-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0224-00001"},
        {"INICIAR_TELA", "S-0224-00002"},
        {"LIMPAR_CAMPOS", "S-0224-00003"},
        {"BTCONFIRMAR_Click", "S-0224-00003"},
        {"BtConcluir_Click", "S-0224-00003"},
        {"BTPESQUISAR_Click", "S-0224-00003"},
        {"CARREGAR_COMBO", "S-0224-00004"},
        {"GRAVAR_RCFI", "S-0224-00004"},
        {"MOSTRAR_BOTOES", "S-0224-00005"},
        {"MOSTRAR_OBJETOS", "S-0224-00006"},
        {"CONSISTE", "S-0224-00007"},
        {"CMBTIPO_RCFI_Click", "S-0224-00007"},
        {"ATUALIZAR_STATUS_VELDRANO", "S-0224-00008"},
        {"CMBSEL_Click", "S-0224-00009"},
        {"MOSTRAR_DADOS", "S-0224-00012"},
        {"AJUSTAR_GRIDFLUXO_TRABALHO", "S-0224-00016"},
        {"CARREGAR_GRIDFLUXO_TRABALHO", "S-0224-00017"},
        {"CMBDOC_PROCEDIMENTO_Click", "S-0224-00019"},
        {"CMBDOC_TOPICO_Click", "S-0224-00020"},
        {"CMBDOC_AST_Click", "S-0224-00021"},
        {"CMBPROCESSOS_Click", "S-0224-00022"},
        {"OPTCES_Click", "S-0224-00022"},
        {"OPTTODOS_Click", "S-0224-00022"},
        {"OPTUSUARIO_Click", "S-0224-00022"},
        {"TXTTITULO_RCFI_KeyPress", "S-0224-00023"},
        {"TXTNUMERO_KeyPress", "S-0224-00023"},
        {"CMBMODULO_Click", "S-0224-00024"},
        {"BtCancelar_Click", "S-0224-00101"},
        {"BtSair_Click", "S-0224-00102"},
        {"BTRCFIOFF_Click", "S-0224-00102"},
        {"BTCSTA_Click", "D-0157-00100"},
        {"BTPOSICAO_Click", "D-0157-00100"},
        {"BTSOLICITAR_Click", "D-0157-00100"},
        {"CMBPOSICAO_TEC_Click", "D-0144-00596"},
        {"CMBSOLUCAO_TECNICA_Click", "D-0144-00596"},
        {"CMBJUSTIFICATIVA_RCFI_Click", "D-0144-00596"},
        {"ATUALIZAR_PESQUISA", "D-0147-00503"},
        {"CMBTIPORAZAO_KeyPress", "K-0151-00527"},
        {"LBLTIPORS_Click", "K-0151-00528"},
        {"CMBRAZAOSOCIAL_Click", "K-0151-00529"},
        {"LBLRAZAOSOCIAL_Click", "K-0151-00530"},
        {"CMBFILTRO_Click", "K-0151-00531"},
        {"CMBFILTRO_KeyPress", "K-0151-00532"},
        {"CMBDATA_Click", "K-0151-00533"},
        {"CMBDATA_KeyPress", "K-0151-00534"},
        {"LBLMFILTRAR_Click", "K-0151-00539"},
        {"GRIDDADOS_Click", "K-0151-00539"},
        {"LBLMSEL_Click", "K-0151-00540"},
        {"LBLMDATA_Click", "K-0151-00541"},
        {"LBLINICIO_Click", "K-0151-00542"},
        {"LBLFIM_Click", "K-0151-00543"},
        {"MSKDATA_KeyPress", "K-0151-00544"},
        {"MSKDATA_LostFocus", "K-0151-00545"},
        {"MSKDATAINICIO_KeyPress", "K-0151-00546"},
        {"MSKDATAINICIO_LostFocus", "K-0151-00547"},
        {"MSKDATAFIM_KeyPress", "K-0151-00548"},
        {"MSKDATAFIM_LostFocus", "K-0151-00549"},
        {"CMBSTATUS_Click", "K-0151-00581"},
        {"LBLMSPS_Click", "K-0151-00582"},
        {"IMPRIMIR_RCFI_OFF", "Y-0243-00087"},
    };
    return table;
}

void SIS_FRMRCFI::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void SIS_FRMRCFI::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NÃO");
        placeFullSize(this);
        LBLFORMULARIO = QStringLiteral("RCFI");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMRCFI::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) IDENTIFICAR_FORMULARIO();
        CARREGAR_COMBO();
        if (LBLPROCESSO == QLatin1String("SEL") || LBLPROCESSO == QLatin1String("SEL_POSICAO"))
            MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
    });
}

void SIS_FRMRCFI::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithStepBox(*this, 224, CMBSEL, LBLSELECAO_SHOWN);
        const std::optional<qint64> cus = labelKey(state().mainWindow.LBLCUS, "LBLCUS");
        LBLSHNA = QString::number(cus ? OBTER_NIVEL_ACESSO(veldrano().connection(), *cus) : 0);
    });
}

void SIS_FRMRCFI::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        const auto types = [this] {
            const db::RecordSet rs = veldrano().query(
                QStringLiteral("SELECT IDtRCFI, TIPO_RCFI FROM veldrano_rcfi_idtipo WHERE SIT_REG = 'E' "
                               "AND SEL_USER = 'S' AND TIPO_RCFI IS NOT NULL ORDER BY TIPO_RCFI"));
            DocEntries e;
            for (int i = 0; i < rs.size(); ++i)
                e.push_back(
                    {rs.integer(i, QStringLiteral("IDtRCFI")), rs.text(i, QStringLiteral("TIPO_RCFI"))});
            fillEntriesOrSay(CMBTIPO_RCFI, e);
        };
        if (LBLPROCESSO == QLatin1String("SOLICITAR")) {
            types();
        } else if (LBLPROCESSO == QLatin1String("INFORMAR")) {
            types();
            {
                const QSignalBlocker quiet(CMBFILTRO);
                CMBFILTRO->clear();
                CMBFILTRO->addItems({QStringLiteral("Data Emissão"), QStringLiteral("Data Posição"),
                                     QStringLiteral("Data Fechamento")});
                CMBFILTRO->setCurrentIndex(0);
            }
            CMBFILTRO_Click();
            const QSignalBlocker quiet(CMBTIPORAZAO);
            CMBTIPORAZAO->clear();
            CMBTIPORAZAO->addItems({QStringLiteral("FUNCIONARIO"), QStringLiteral("CONVIDADO")});
            CMBTIPORAZAO->setCurrentIndex(0);
            // The status filter offers the statuses of the ticket list's status table.
            const db::RecordSet rs = veldrano().query(
                QStringLiteral("SELECT SPS, STATUS FROM ztr_status_relderec WHERE SIT_REG = 'E' "
                               "AND STATUS IS NOT NULL ORDER BY STATUS"));
            DocEntries statuses;
            for (int i = 0; i < rs.size(); ++i)
                statuses.push_back(
                    {rs.integer(i, QStringLiteral("SPS")), rs.text(i, QStringLiteral("STATUS"))});
            const QString kept = CMBSTATUS->currentText();
            fillEntries(CMBSTATUS, statuses);
            CMBSTATUS->setCurrentIndex(CMBSTATUS->findText(kept));
        } else if (LBLPROCESSO == QLatin1String("POSICIONAR")) {
            const db::RecordSet rs = veldrano().query(QStringLiteral(
                "SELECT pTecSis, POSICAO_TECNICA FROM veldrano_rcfi_postecsis WHERE SIT_REG = 'E' "
                "AND POSICAO_TECNICA IS NOT NULL ORDER BY POSICAO_TECNICA"));
            DocEntries e;
            for (int i = 0; i < rs.size(); ++i)
                e.push_back({rs.integer(i, QStringLiteral("pTecSis")),
                             rs.text(i, QStringLiteral("POSICAO_TECNICA"))});
            fillEntries(CMBPOSICAO_TEC, e);
        }
    });
}

void SIS_FRMRCFI::MOSTRAR_DADOS() {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        const Outcome<std::optional<qint64>> number = input::key(LBLRCFI, Refusal{kNotFound, {}, Icon::None});
        if (!number || !number.value()) return;
        const std::optional<TicketDetail> d =
            ticketDetail(veldrano().connection(), registry().connection(), *number.value());
        if (!d) return;
        // The ticket's entry becomes the box's choice; the box keeps the list it had.
        const auto put = [](QString& member, QLabel* shown, QComboBox* box, const TicketDetail::Coded& c) {
            showCode(member, shown, input::keyText(c.code));
            if (!c.code || c.name.isEmpty()) {
                box->setCurrentIndex(-1);
                return;
            }
            int at = box->findData(QVariant::fromValue(*c.code));
            if (at < 0 || box->itemText(at) != c.name) {
                box->addItem(c.name, QVariant::fromValue(*c.code));
                at = box->count() - 1;
            }
            box->setCurrentIndex(at);
        };
        put(LBLIDtRCFI, nullptr, CMBTIPO_RCFI, d->type);
        LBLcMS_RCFI = input::keyText(d->module.code);
        CMBMODULO->clear();
        CMBMODULO->setCurrentText(d->module.code ? d->module.name : QString());
        put(LBLAST, LBLAST_SHOWN, CMBDOC_AST, d->subject);
        put(LBLTOP, LBLTOP_SHOWN, CMBDOC_TOPICO, d->topic);
        put(LBLTPPAST, LBLTPPAST_SHOWN, CMBDOC_PROCEDIMENTO, d->procedure);
        put(LBLPSE_RCFI, LBLPSE_RCFI_SHOWN, CMBPROCESSOS, d->process);
        put(LBLpTecSis, nullptr, CMBPOSICAO_TEC, d->position);
        put(LBLsTecSis, nullptr, CMBSOLUCAO_TECNICA, d->solution);
        put(LBLjRCFI, nullptr, CMBJUSTIFICATIVA_RCFI, d->justification);
        LBLSPS = input::keyText(d->status.code);
        LBLSTATUSVELDRANO->setText(d->status.code ? d->status.name : QString());
        if (d->CFS) LBLCFS = QString::number(*d->CFS);
        LBLFC_DT_HR_EM_RCFI->setText(d->issuer);
        if (d->PRI)
            for (QRadioButton* o : {OPTPRI_ALTA, OPTPRI_BAIXA, OPTPRI_MEDIA, OPTPRI_SUPERALTA})
                if (o->text() == *d->PRI) o->setChecked(true);
        TXTTITULO_RCFI->setText(d->TITULO_RCFI);
        TXTDETALHE_RCFI->setPlainText(d->DETALHE_RCFI);
        TXTSOLUCAO->setPlainText(d->SOLUCAO);
        TXTDESENVOLVEDOR->setPlainText(d->DESENVOLVEDOR);
        MSKDT_FIM->setText(d->DT_FIM ? toDisplayDate(*d->DT_FIM) : QString());
        LBLRCFI_SHOWN->setText(LBLRCFI);
    });
}

void SIS_FRMRCFI::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BTSOLICITAR, BTCSTA, BTPOSICAO, BTRCFIOFF, BTCONFIRMAR, BtConcluir,
                               BTPESQUISAR, BtCancelar, BtSair})
            b->hide();
        BtSair->show();
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            for (QPushButton* b : {BTRCFIOFF, BTCSTA, BTSOLICITAR}) b->show();
            BTPOSICAO->setVisible(LBLSHNA == QLatin1String("5"));
        } else {
            BtCancelar->show();
        }
    });
}

void SIS_FRMRCFI::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        const QString& s = LBLPROCESSO;
        const bool shown = s == QLatin1String("INICIAR") || s == QLatin1String("SOLICITAR") ||
                           s == QLatin1String("INFORMAR") || s == QLatin1String("POSICIONAR") ||
                           s == QLatin1String("SEL") || s == QLatin1String("SEL_POSICAO");
        if (!shown) return;  // other states keep their layout; only the buttons change
        for (QWidget* w : std::initializer_list<QWidget*>{
                 FRAOPCAO, LBLAJUDA_SHOWN, FRAMOSTRA, FRARCFI, FRAPESQUISA_RCFI, FRAASSUNTO, FRATOPICO,
                 FRAPROCEDIMENTO, FRAPROCESSOS, FRASOLICITA, FRASOLUCAO, FRAPESQUISA, FRARESULTADO, FRADADOS})
            w->hide();
        TABGERAL->show();
        for (int t = 0; t < TABGERAL->count(); ++t) TABGERAL->setTabVisible(t, false);
        const auto help = [this](const QString& line) {
            FRAOPCAO->show();
            LBLAJUDA = line;
            LBLAJUDA_SHOWN->setText(line);
            LBLAJUDA_SHOWN->show();
        };
        const auto tab = [this](int t, QWidget* f) {
            TABGERAL->setTabVisible(t, true);
            f->show();
        };
        if (s == QLatin1String("INICIAR")) {
            help(QStringLiteral("SELECIONE UMA DAS OPÇOES "));
            tab(kInformacao, FRADADOS);
            TABGERAL->setCurrentIndex(kInformacao);
        } else if (s == QLatin1String("SOLICITAR")) {
            help(QStringLiteral(
                "SELECIONE A OPÇÃO DESEJADA DE RELATORIO E SIGA AS ORIENTAÇOES DA TELA DE AJUDA"));
            tab(kRcfi, FRARCFI);
            FRARCFI->setEnabled(true);
            LBLRCFI = QStringLiteral("Novo");
            LBLRCFI_SHOWN->setText(LBLRCFI);
            LBLFC_DT_HR_EM_RCFI->setText(state().mainWindow.LBLUSUARIO + QStringLiteral(" - ") +
                                         state().DATA_SISTEMA + QStringLiteral(" - ") + clockNow());
            TABGERAL->setCurrentIndex(kRcfi);
        } else if (s == QLatin1String("INFORMAR")) {
            help(QStringLiteral("Selecione as Opçoes de Pesquisa e Tecle Pesquisar"));
            tab(kRcfi, FRARCFI);
            FRARCFI->setEnabled(true);
            for (QWidget* w : std::initializer_list<QWidget*>{FRAPESQUISA_RCFI, FRAASSUNTO, FRATOPICO,
                                                              FRAPROCEDIMENTO, FRAPROCESSOS})
                w->show();
            tab(kPesquisa, FRAPESQUISA);
            TABGERAL->setCurrentIndex(kPesquisa);
            TXTNUMERO->setFocus();
        } else if (s == QLatin1String("POSICIONAR")) {
            help(QStringLiteral("SELECIONE UMA DAS OPÇOES "));
            tab(kResultado, FRARESULTADO);
            TABGERAL->setCurrentIndex(kResultado);
            CARREGAR_GRIDFLUXO_TRABALHO(true);
        } else {
            const bool picked = s == QLatin1String("SEL_POSICAO");
            FRAMOSTRA->show();
            tab(kRcfi, FRARCFI);
            for (QWidget* w : std::initializer_list<QWidget*>{FRAPESQUISA_RCFI, FRAASSUNTO, FRATOPICO,
                                                              FRAPROCEDIMENTO, FRAPROCESSOS})
                w->show();
            tab(kDiagnostico, FRASOLICITA);
            tab(kSolucao, FRASOLUCAO);
            // A ticket shown is the ticket filed: its type and process are read, not chosen again.
            FRARCFI->setEnabled(false);
            FRASOLICITA->setEnabled(!picked);
            // Only the support level answers a ticket.
            FRASOLUCAO->setEnabled(LBLSHNA == QLatin1String("5"));
            TABGERAL->setCurrentIndex(kRcfi);
        }
    });
}

void SIS_FRMRCFI::CMBSEL_Click() {
    trap(traps()["CMBSEL_Click"], LBLPSE, LBLPRC, [&] { enterStep(CMBSEL->currentText()); });
}

void SIS_FRMRCFI::enterStep(const QString& stepText) {
    {
        const QSignalBlocker quiet(CMBSEL);
        CMBSEL->setCurrentIndex(CMBSEL->findText(stepText));
    }
    if (!chooseStep(*this, stepText)) return;
    if (LBLPSE == QLatin1String("2020")) {
        LBLPROCESSO = QStringLiteral("SOLICITAR");
        startRequest();
    } else if (LBLPSE == QLatin1String("2021")) {
        LBLPROCESSO = QStringLiteral("INFORMAR");
    } else if (LBLPSE == QLatin1String("2022") && LBLSHNA == QLatin1String("5")) {
        LBLPROCESSO = QStringLiteral("POSICIONAR");
    }
    INICIAR_TELA();
}

void SIS_FRMRCFI::startRequest() {
    // A new request starts empty: nothing of the last ticket shown stays in it.
    for (QString* code : {&LBLIDtRCFI, &LBLcMS_RCFI, &LBLAST, &LBLTOP, &LBLTPPAST, &LBLPSE_RCFI})
        code->clear();
    for (QLabel* l : {LBLAST_SHOWN, LBLTOP_SHOWN, LBLTPPAST_SHOWN, LBLPSE_RCFI_SHOWN}) l->clear();
    for (QComboBox* b : {CMBMODULO, CMBDOC_AST, CMBDOC_TOPICO, CMBDOC_PROCEDIMENTO, CMBPROCESSOS}) b->clear();
    CMBMODULO->setEnabled(true);
    TXTTITULO_RCFI->clear();
    TXTDETALHE_RCFI->clear();
    OPTPRI_BAIXA->setChecked(true);
}

bool SIS_FRMRCFI::CONSISTE() {
    bool passed = false;
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] {
        state().FLAG_VER.clear();
        const auto refuse = [] { state().FLAG_VER = QStringLiteral("VER"); };
        if (LBLPROCESSO == QLatin1String("SEL")) {
            LBLRCFI.clear();
            // A number beyond 64 bits is no ticket's number; only live tickets can be shown.
            const Outcome<std::optional<qint64>> n =
                input::key(TXTNUMERO->text(), Refusal{kNotFound, {}, Icon::None});
            if (n && n.value() && liveTicketExists(veldrano().connection(), *n.value())) {
                LBLRCFI = QString::number(*n.value());
                passed = true;
                return;
            }
            ui().message(kNotFound, {}, Icon::None);
            refuse();
            return;
        }
        if (LBLPROCESSO == QLatin1String("SOLICITAR")) {
            const bool ok =
                VALIDAR_CAMPOS_OBRIGATORIOS(CMBMODULO->currentText(), LBLcMS_RCFI,
                                            QStringLiteral("Modulo do Sistema")) &&
                VALIDAR_CAMPOS_OBRIGATORIOS(CMBDOC_AST->currentText(), LBLAST,
                                            QStringLiteral("Assunto do Sistema")) &&
                VALIDAR_CAMPOS_OBRIGATORIOS(CMBDOC_TOPICO->currentText(), LBLTOP,
                                            QStringLiteral("Topico do Sistema")) &&
                VALIDAR_CAMPOS_OBRIGATORIOS(CMBDOC_PROCEDIMENTO->currentText(), LBLTPPAST,
                                            QStringLiteral("Procedimento do Sistema")) &&
                VALIDAR_CAMPOS_OBRIGATORIOS(CMBPROCESSOS->currentText(), LBLPSE_RCFI,
                                            QStringLiteral("Processo do Sistema")) &&
                VALIDAR_CAMPO_OBRIGATORIO(TXTTITULO_RCFI->text(), QStringLiteral("Titulo do RCFI")) &&
                VALIDAR_CAMPO_OBRIGATORIO(TXTDETALHE_RCFI->toPlainText(), QStringLiteral("Detalhe do RCFI"));
            if (!ok) refuse();
            passed = ok;
            return;
        }
        passed = true;
    });
    return passed;
}

void SIS_FRMRCFI::BTCONFIRMAR_Click() {
    trap(traps()["BTCONFIRMAR_Click"], LBLPSE, LBLPRC, [&] {
        if (!CONSISTE()) return;
        trap(traps()["GRAVAR_RCFI"], LBLPSE, LBLPRC, [&] {
            TicketFiling t;
            t.IDtRCFI = labelKey(LBLIDtRCFI, "LBLIDtRCFI");
            t.CMS = labelKey(LBLcMS_RCFI, "LBLcMS_RCFI");
            t.CFS = 224;
            t.PSE = labelKey(LBLPSE_RCFI, "LBLPSE_RCFI");
            for (QRadioButton* o : {OPTPRI_BAIXA, OPTPRI_MEDIA, OPTPRI_ALTA, OPTPRI_SUPERALTA})
                if (o->isChecked()) t.PRI = o->text();
            t.TITULO_RCFI = TXTTITULO_RCFI->text();
            t.DETALHE_RCFI = TXTDETALHE_RCFI->toPlainText();
            t.CUS = labelKey(state().mainWindow.LBLCUS, "LBLCUS");
            const QDate working = QDate::fromString(state().DATA_SISTEMA_SQL, QStringLiteral("yyyy-MM-dd"));
            t.DT_EM = working.isValid() ? working : now().date();
            t.HR_EM = clockNow();
            LBLRCFI = QString::number(fileTicket(veldrano().connection(), t));
            LBLRCFI_SHOWN->setText(LBLRCFI);
        });
        ui().message(
            QStringLiteral("MUITO OBRIGADO POR UTILIZAR O RCFI , A SUA OPINIÃO E MUITO IMPORTANTE,ANOTE O NR "
                           "DO SEU PROTOCOLO >>> ") +
                LBLRCFI +
                QStringLiteral(
                    "- A SUA SOLICITAÇÃO SERA ENCAMINHADA A EQUIPE DE SUPORTE TECNICO DO VELDRANO"),
            QStringLiteral("CIS< 002 > ATENÇÃO MENSAGEM DE AJUDA DO SISTEMA VELDRANO"), Icon::Information);
        BtCancelar_Click();
    });
}

void SIS_FRMRCFI::BtConcluir_Click() {
    trap(traps()["BtConcluir_Click"], LBLPSE, LBLPRC, [&] {
        const QString before = LBLPROCESSO;
        LBLPROCESSO = QStringLiteral("CONCLUIR");
        if (!CONSISTE()) return;
        const Outcome<std::optional<QDate>> closing =
            input::date(MSKDT_FIM->text(), Refusal{DATA_INCORRETA, {}, Icon::None});
        if (!closing) {
            LBLPROCESSO = before;
            showRefusal(closing.refusal());
            return;
        }
        trap(traps()["ATUALIZAR_STATUS_VELDRANO"], LBLPSE, LBLPRC,
             [&] { LBLSPS_NEW = input::keyText(conclusionStatus(labelKey(LBLpTecSis, "LBLpTecSis"))); });
        Check refused;
        trap(traps()["GRAVAR_RCFI"], LBLPSE, LBLPRC, [&] {
            TicketAnswer a;
            a.pTecSis = labelKey(LBLpTecSis, "LBLpTecSis");
            a.sTecSis = labelKey(LBLsTecSis, "LBLsTecSis");
            a.jRCFI = labelKey(LBLjRCFI, "LBLjRCFI");
            a.DT_FIM = closing.value();
            a.SOLUCAO = TXTSOLUCAO->toPlainText();
            a.DESENVOLVEDOR = TXTDESENVOLVEDOR->toPlainText();
            a.SPS = labelKey(LBLSPS_NEW, "LBLSPS_NEW");
            refused = answerTicket(veldrano().connection(), requiredLabelKey(LBLRCFI, "LBLRCFI"), a,
                                   labelKey(state().mainWindow.LBLCUS, "LBLCUS").value_or(0));
        });
        if (refused) {
            LBLPROCESSO = before;
            showRefusal(*refused);
            return;
        }
        BtCancelar_Click();
    });
}

void SIS_FRMRCFI::BtCancelar_Click() {
    trap(traps()["BtCancelar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        searchFromPosition_ = false;
        INICIAR_TELA();
    });
}

void SIS_FRMRCFI::CMBPOSICAO_TEC_Click() {
    trap(traps()["CMBPOSICAO_TEC_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBPOSICAO_TEC->currentText().isEmpty()) return;
        LBLpTecSis = codeText(CMBPOSICAO_TEC);
        const db::RecordSet rs = veldrano().query(
            QStringLiteral("SELECT sTecSis, SOLUCAO_TECNICA FROM veldrano_rcfi_soltecsis WHERE SIT_REG = 'E' "
                           "AND pTecSis = ? AND SOLUCAO_TECNICA IS NOT NULL ORDER BY SOLUCAO_TECNICA"),
            {chosenCode(CMBPOSICAO_TEC).value_or(0)});
        DocEntries e;
        for (int i = 0; i < rs.size(); ++i)
            e.push_back(
                {rs.integer(i, QStringLiteral("sTecSis")), rs.text(i, QStringLiteral("SOLUCAO_TECNICA"))});
        fillEntries(CMBSOLUCAO_TECNICA, e);
    });
}

void SIS_FRMRCFI::CMBSOLUCAO_TECNICA_Click() {
    trap(traps()["CMBSOLUCAO_TECNICA_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBSOLUCAO_TECNICA->currentText().isEmpty()) return;
        LBLsTecSis = codeText(CMBSOLUCAO_TECNICA);
        const db::RecordSet rs = veldrano().query(
            QStringLiteral(
                "SELECT jRCFI, JUSTIFICATIVA_RCFI FROM veldrano_rcfi_justificativa WHERE SIT_REG = 'E' "
                "AND sTecSis = ? AND JUSTIFICATIVA_RCFI IS NOT NULL ORDER BY JUSTIFICATIVA_RCFI"),
            {chosenCode(CMBSOLUCAO_TECNICA).value_or(0)});
        DocEntries e;
        for (int i = 0; i < rs.size(); ++i)
            e.push_back(
                {rs.integer(i, QStringLiteral("jRCFI")), rs.text(i, QStringLiteral("JUSTIFICATIVA_RCFI"))});
        fillEntries(CMBJUSTIFICATIVA_RCFI, e);
    });
}

void SIS_FRMRCFI::CMBJUSTIFICATIVA_RCFI_Click() {
    trap(traps()["CMBJUSTIFICATIVA_RCFI_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBJUSTIFICATIVA_RCFI->currentText().isEmpty()) return;
        TXTSOLUCAO->clear();
        LBLjRCFI = codeText(CMBJUSTIFICATIVA_RCFI);
        BtConcluir->show();
    });
}

void SIS_FRMRCFI::TXTNUMERO_Enter() {
    trap(traps()["TXTNUMERO_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (TXTNUMERO->text().isEmpty()) return;
        LBLPROCESSO = QStringLiteral("SEL");
        if (CONSISTE()) {
            INICIAR_TELA();
        } else {
            TXTNUMERO->clear();
            TXTNUMERO->setFocus();
        }
    });
}

}  // namespace vel
