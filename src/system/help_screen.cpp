#include "system/help_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/escape_key.h"
#include "common/ui/form_identity.h"
#include "common/ui/upper_case_filter.h"
#include "shell/access_checks.h"
#include "system/doc_tree.h"
#include "system/help_data.h"
#include "system/screen_parts.h"

namespace vel {

using namespace parts;

namespace {

const QString kCodeRefused = QStringLiteral("O NUMERO INFORMADO E INVALIDO");
// The message of the consultations this version does not have.
const QString kNotAvailable = QStringLiteral("CONSULTA NÃO DISPONIVEL - NESTA VERSAO");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

}  // namespace

SIS_FRMAJUDA::SIS_FRMAJUDA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMAJUDA"));
    setWindowTitle(QStringLiteral("AJUDA SISTEMA VELDRANO 18.0"));
    UpperCaseFilter::install(this);
    auto* layout = new QVBoxLayout(this);

    FRAOPCAO = frame(this, "FRAOPCAO", QStringLiteral("SELECIONE"));
    auto* opcao = new QGridLayout(FRAOPCAO);
    LBLSELECAO_SHOWN = label(FRAOPCAO, "LBLSELECAO");
    CMBSEL = named(new QComboBox(FRAOPCAO), "CMBSEL");
    LBLAJUDA_SHOWN = label(FRAOPCAO, "LBLAJUDA");
    opcao->addWidget(LBLSELECAO_SHOWN, 0, 0);
    opcao->addWidget(CMBSEL, 1, 0);
    opcao->addWidget(LBLAJUDA_SHOWN, 0, 1, 2, 1);
    layout->addWidget(FRAOPCAO);

    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    layout->addWidget(TABGERAL, 1);

    // Tab 0 "Status": the look-up.
    auto* tabStatus = new QWidget(TABGERAL);
    auto* ts = new QVBoxLayout(tabStatus);
    FRASTATUS = frame(tabStatus, "FRASTATUS", QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    auto* st = new QGridLayout(FRASTATUS);
    st->addWidget(caption(FRASTATUS, QStringLiteral("TIPO DE STATUS")), 0, 0);
    CMBTIPODESPS = named(new QComboBox(FRASTATUS), "CMBTIPODESPS");
    st->addWidget(CMBTIPODESPS, 0, 1);
    st->addWidget(caption(FRASTATUS, QStringLiteral("STATUS-SPS")), 0, 2);
    TXTNUMERO = digitsBox(FRASTATUS, "TXTNUMERO");
    st->addWidget(TXTNUMERO, 0, 3);
    CMBSTATUS = named(new QComboBox(FRASTATUS), "CMBSTATUS");
    // A typed code puts its text here, so the box shows texts that are not among its items.
    CMBSTATUS->setEditable(true);
    CMBSTATUS->lineEdit()->setReadOnly(true);
    st->addWidget(CMBSTATUS, 1, 0, 1, 4);
    FRASPS = frame(FRASTATUS, "FRASPS", QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    auto* sps = new QGridLayout(FRASPS);
    LBLSPS_SHOWN = label(FRASPS, "LBLSPS");
    LBLSTATUS = label(FRASPS, "LBLSTATUS");
    LBLDETALHE = label(FRASPS, "LBLDETALHE");
    LBLOUTPSE = label(FRASPS, "LBLOUTPSE");
    LBLPROCESSOPSE = label(FRASPS, "LBLPROCESSOPSE");
    sps->addWidget(LBLSPS_SHOWN, 0, 0);
    sps->addWidget(LBLSTATUS, 0, 1, 1, 3);
    sps->addWidget(LBLDETALHE, 1, 0, 1, 4);
    sps->addWidget(caption(FRASPS, QStringLiteral("OUT PSE->")), 2, 0);
    sps->addWidget(LBLOUTPSE, 2, 1);
    sps->addWidget(LBLPROCESSOPSE, 2, 2, 1, 2);
    st->addWidget(FRASPS, 2, 0, 1, 4);
    FRAMOSTRAR = frame(FRASTATUS, "FRAMOSTRAR", QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    auto* legend = new QGridLayout(FRAMOSTRAR);
    // Eight lines of legend under the look-up: packed, so the tab fits the screen.
    legend->setVerticalSpacing(0);
    const char* const rows[][4] = {{"01-RECEBIMENTO", "001-049", "08-CTRLQ", "400-450"},
                                   {"02-ORDEM PRODUÇÃO", "050-099", "09-EMBALAGEM", "451-499"},
                                   {"03-ESTOQUE", "100-140", "10-EXPEDIÇÃO", "500-549"},
                                   {"04-COMPRA", "141-174", "11-FISCAL", "550-699"},
                                   {"05-COMERCIO", "175-199", "12-FINANCEIRO", "700-799"},
                                   {"06-SERVIÇO", "200-299", "13-ADM", "800-898"},
                                   {"07-CTRLP", "300-399", "14-SISTEMA", "900-998"},
                                   {"899-PROCESSO ESTORNADO", "", "999-PROCESSO ENCERRADO", ""}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            legend->addWidget(caption(FRAMOSTRAR, QString::fromUtf8(rows[r][c])), r, c);
    st->addWidget(FRAMOSTRAR, 3, 0, 1, 4);
    ts->addWidget(FRASTATUS);
    TABGERAL->addTab(tabStatus, QStringLiteral("Status"));
    for (int t = 1; t <= 7; ++t) TABGERAL->addTab(new QWidget(TABGERAL), QString::number(t));

    // Tab 8 "Informação": fixed texts.
    auto* tabInfo = new QWidget(TABGERAL);
    auto* ti = new QVBoxLayout(tabInfo);
    FRADADOS = frame(tabInfo, "FRADADOS");
    auto* dados = new QVBoxLayout(FRADADOS);
    for (const char* t :
         {"AJUDA SISTEMA-VELDRANO",
          "1-PERMITE CONSULTAR PENDENCIA FISCAL DO CLIENTE-MOSTRANDO OS ITEMS PENDENTE DE DEVOLUÇÃO FISCAL",
          "2-GERENCIA FISCAL - PERMITE CONSULTAR A SITUAÇÃO DO DOCUMENTO FISCAL ,DETALHANDO OS ITEMS "
          "ENVIADOS E "
          "OS ITEMS PENDENTE",
          "3-CONSULTA DETALHADA POR PERIODO DE TEMPO", "4-CONSULTA DETALHADA POR RAZAO SOCIAL",
          "5-PERMITE CONSULTA DETALAHAD POR PRODUTO",
          "6-PERMITE CONSULTA DETALHADA POR ITEMS ESPECIFICOS CCSP ,SIT_ITEM ,DOCUMENTO FISCAL E DEMAIS "
          "DETALHES "
          "DO PROCESSO"})
        dados->addWidget(caption(FRADADOS, QString::fromUtf8(t)));
    dados->addStretch(1);
    ti->addWidget(FRADADOS);
    TABGERAL->addTab(tabInfo, QStringLiteral("Informação"));

    auto* buttons = new QHBoxLayout;
    BTMANUALOPERACAO = button(this, "BTMANUALOPERACAO", QStringLiteral("Manual Operaçâo"));
    BTSUPORTETECNICO = button(this, "BTSUPORTETECNICO", QStringLiteral("Suporte Técnico"));
    BTMANUALCONSULTARAPIDA = button(this, "BTMANUALCONSULTARAPIDA", QStringLiteral("Consulta Rapida"));
    BTDSIC = button(this, "BTDSIC", QStringLiteral("DSIC"));
    BTFALECONOSCO = button(this, "BTFALECONOSCO", QStringLiteral("Fale Conosco"));
    BTCANCELAR = button(this, "BTCANCELAR", QStringLiteral("CANCELAR"));
    BTSAIR = button(this, "BTSAIR", QStringLiteral("SAIR"));
    for (QPushButton* b : {BTMANUALOPERACAO, BTSUPORTETECNICO, BTMANUALCONSULTARAPIDA, BTDSIC, BTFALECONOSCO,
                           BTCANCELAR, BTSAIR})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(CMBTIPODESPS, &QComboBox::activated, this, [this] { CMBTIPODESPS_Click(); });
    connect(CMBSTATUS, &QComboBox::activated, this, [this] { CMBSTATUS_Click(); });
    connect(TXTNUMERO, &QLineEdit::returnPressed, this, [this] { TXTNUMERO_Enter(); });
    connect(BTMANUALOPERACAO, &QPushButton::clicked, this, [this] {
        trap(traps()["BTMANUALOPERACAO_Click"], LBLPSE, LBLPRC,
             [] { screens().openModal(QStringLiteral("SIS_FRMAJUDA_MANUAL_PROCESSO")); });
    });
    connect(BTSUPORTETECNICO, &QPushButton::clicked, this, [this] {
        trap(traps()["BTSUPORTETECNICO_Click"], LBLPSE, LBLPRC,
             [] { screens().openModal(QStringLiteral("SIS_FRMRCFI")); });
    });
    connect(BTMANUALCONSULTARAPIDA, &QPushButton::clicked, this,
            [this] { notAvailable("BTMANUALCONSULTARAPIDA_Click"); });
    connect(BTDSIC, &QPushButton::clicked, this, [this] { notAvailable("BTDSIC_Click"); });
    // "CANCELAR" returns the menu to its first state, as the manual's cancel does.
    connect(BTCANCELAR, &QPushButton::clicked, this, [this] {
        trap(traps()["BTCANCELAR_Click"], LBLPSE, LBLPRC, [this] {
            LBLPROCESSO = QStringLiteral("INICIAR");
            INICIAR_TELA();
        });
    });
    connect(BTSAIR, &QPushButton::clicked, this,
            [this] { trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [this] { close(); }); });
    setAttribute(Qt::WA_DeleteOnClose);
    exitOnEscape(this, BTSAIR);

    Form_Load();
}

const TrapTable& SIS_FRMAJUDA::traps() {
    // The codes are stored values, and several procedures share one.
    static const TrapTable table{
        {"Form_Load", "S-0012-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0012-00001"},
        {"INICIAR_TELA", "S-0012-00002"},
        {"BTMANUALCONSULTARAPIDA_Click", "S-0012-00002"},
        // The cancel of the status page returns to the first state, under that state's code.
        {"BTCANCELAR_Click", "S-0012-00002"},
        {"LIMPAR_CAMPOS", "S-0012-00003"},
        {"BTMANUALOPERACAO_Click", "S-0012-00003"},
        {"CARREGAR_COMBO", "S-0012-00004"},
        {"BtSair_Click", "S-0012-00004"},
        {"MOSTRAR_BOTOES", "S-0012-00005"},
        {"MOSTRAR_OBJETOS", "S-0012-00006"},
        {"CMBSEL_Click", "S-0012-00009"},
        {"MOSTRAR_DADOS", "S-0012-00012"},
        {"CMBTIPODESPS_Click", "S-0012-00013"},
        {"CMBSTATUS_Click", "S-0012-00014"},
        {"TXTNUMERO_KeyPress", "S-0012-00015"},
        {"BTSUPORTETECNICO_Click", "S-0012-00015"},
        {"BTDSIC_Click", "S-0012-00015"},
    };
    return table;
}

void SIS_FRMAJUDA::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void SIS_FRMAJUDA::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        state().OUTRO_FORM = state().ENTR_FORM;
        state().FORMULARIO_ATUAL = QStringLiteral("AJUDA VELDRANO");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMAJUDA::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void SIS_FRMAJUDA::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithStepBox(*this, 12, CMBSEL, LBLSELECAO_SHOWN);
        const std::optional<qint64> cus = labelKey(state().mainWindow.LBLCUS, "LBLCUS");
        LBLSHNA = QString::number(
            cus ? OBTER_NIVEL_ACESSO(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(), *cus)
                : 0);
    });
}

void SIS_FRMAJUDA::LIMPAR_CAMPOS() {
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        LBLSPS.clear();
        LBLSPS_SHOWN->clear();
    });
}

void SIS_FRMAJUDA::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("SPS")) return;
        fillEntries(CMBTIPODESPS,
                    statusTypes(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection()));
    });
}

void SIS_FRMAJUDA::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BTMANUALOPERACAO, BTSUPORTETECNICO, BTMANUALCONSULTARAPIDA, BTDSIC,
                               BTFALECONOSCO, BTCANCELAR, BTSAIR})
            b->hide();
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            for (QPushButton* b :
                 {BTFALECONOSCO, BTMANUALCONSULTARAPIDA, BTMANUALOPERACAO, BTSAIR, BTSUPORTETECNICO})
                b->show();
            BTDSIC->setVisible(LBLSHNA == QLatin1String("5"));
        } else if (LBLPROCESSO == QLatin1String("SPS")) {
            BTCANCELAR->show();
            BTSAIR->show();
        }
    });
}

void SIS_FRMAJUDA::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        for (QWidget* w : std::initializer_list<QWidget*>{FRAOPCAO, LBLAJUDA_SHOWN, CMBSTATUS, LBLSPS_SHOWN,
                                                          FRASPS, FRAMOSTRAR})
            w->hide();
        TABGERAL->show();
        for (int t = 0; t < TABGERAL->count(); ++t) TABGERAL->setTabVisible(t, false);
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            FRAOPCAO->show();
            LBLAJUDA = state().ENTR_FORM == QLatin1String("CONSULTA FISCAL")
                           ? QStringLiteral("AJUDA CONSULTA FISCAL")
                           : QStringLiteral(
                                 "SELECIONE UMA DAS OPÇOES DE AJUDA E SIGA A TELA DE AJUDA-PARA MAIORES "
                                 "INFORMAÇOES");
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            LBLAJUDA_SHOWN->show();
            TABGERAL->setTabVisible(kTabInformacao, true);
            TABGERAL->setCurrentIndex(kTabInformacao);
        } else if (LBLPROCESSO == QLatin1String("SPS")) {
            FRAOPCAO->show();
            LBLAJUDA = QStringLiteral("SELECIONE O TIPO DE STATUS O INFORME O STATUS E TECLE ENTER ");
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            LBLAJUDA_SHOWN->show();
            TABGERAL->setTabVisible(kTabStatus, true);
            TABGERAL->setCurrentIndex(kTabStatus);
        }
    });
}

void SIS_FRMAJUDA::CMBSEL_Click() {
    trap(traps()["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        if (LBLPSE == QLatin1String("9989")) LBLPROCESSO = QStringLiteral("SPS");
        INICIAR_TELA();
    });
}

void SIS_FRMAJUDA::CMBTIPODESPS_Click() {
    trap(traps()["CMBTIPODESPS_Click"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> type = chosenCode(CMBTIPODESPS);
        if (CMBTIPODESPS->currentText().isEmpty()) return;
        CMBSTATUS->show();
        LBLSPS.clear();
        LBLSPS_SHOWN->clear();
        LBLSPS_SHOWN->hide();
        TXTNUMERO->clear();
        FRAMOSTRAR->show();
        FRASPS->hide();
        LBLIDsps = QString::number(type.value_or(0));
        fillEntries(CMBSTATUS,
                    statusesOfType(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                                   type.value_or(0)));
    });
}

void SIS_FRMAJUDA::CMBSTATUS_Click() {
    trap(traps()["CMBSTATUS_Click"], LBLPSE, LBLPRC, [&] {
        // The chosen entry keeps its own code: two statuses of one text stay apart.
        MOSTRAR_DADOS(chosenCode(CMBSTATUS));
    });
}

void SIS_FRMAJUDA::TXTNUMERO_Enter() {
    trap(traps()["TXTNUMERO_KeyPress"], LBLPSE, LBLPRC, [&] {
        QString digits = TXTNUMERO->text();
        if (digits.isEmpty()) return;
        // Above 999, however many digits: the length decides before any conversion could overflow.
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
        if (digits.size() > 3) {
            ui().message(kCodeRefused, {}, Icon::None);
            return;
        }
        MOSTRAR_DADOS(digits.toLongLong());
    });
}

void SIS_FRMAJUDA::MOSTRAR_DADOS(std::optional<qint64> sps) {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        std::optional<StatusDetail> d;
        if (sps) {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            const db::Handle doc = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
            d = statusDetail(veldrano.connection(), doc.connection(), *sps);
        }
        FRAMOSTRAR->hide();
        FRASPS->show();
        LBLSPS_SHOWN->show();
        if (!d) {
            // An unknown code shows that it is unknown and nothing of an earlier look-up.
            LBLSPS = QStringLiteral("0");
            CMBSTATUS->setCurrentText(NAO_OBTIDO_STR);
            LBLSTATUS->setText(NAO_OBTIDO_STR);
            LBLDETALHE->clear();
            LBLOUTPSE->clear();
            LBLPROCESSOPSE->clear();
        } else {
            LBLSPS = QString::number(d->sps);
            CMBSTATUS->setCurrentText(d->status);
            LBLSTATUS->setText(d->status);
            LBLDETALHE->setText(d->detail);
            LBLOUTPSE->setText(d->outPse ? QString::number(*d->outPse) : QString());
            LBLPROCESSOPSE->setText(d->process);
        }
        LBLSPS_SHOWN->setText(LBLSPS);
    });
}

void SIS_FRMAJUDA::notAvailable(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [] { ui().message(kNotAvailable, {}, Icon::None); });
}

}  // namespace vel
