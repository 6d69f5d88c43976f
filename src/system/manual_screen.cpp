#include "system/manual_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/trap_site.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/grid_columns.h"
#include "common/ui/report_page.h"
#include "common/ui/report_writer.h"
#include "system/doc_tree.h"
#include "system/help_data.h"
#include "system/manual_printouts.h"
#include "system/screen_parts.h"

namespace vel {

using namespace parts;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

db::Handle registry() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
}

QString codeText(const QComboBox* box) {
    return QString::number(chosenCode(box).value_or(0));
}

constexpr Column kFlow[] = {
    {"NR OS", 900, kLeft},
    {"PN CLIENTE", 1800, kLeft},
    {"PRODUTO", 5000, kLeft},
    {"CTRLI", 850, kLeft},
    {"SERIE/MATRICULA", 1600, kCentre},
    {"TECNICO", 3500, kLeft},
    {"COMENTARIO", 5000, kLeft},
    {"RAZAO SOCIAL", 5000, kLeft},
    {"NOTA ENTRADA", 2000, kLeft},
    {"STATUS DO PROCESSO VELDRANO", 7000, kLeft},
};

}  // namespace

const TrapTable& SIS_FRMAJUDA_MANUAL_PROCESSO::traps() {
    // Several procedures share a code, as the register has always counted them.
    static const TrapTable table{
        {"Form_Load", "S-0145-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0145-00001"},
        {"INICIAR_TELA", "S-0145-00002"},
        {"BTCANCELAR_Click", "S-0145-00002"},
        {"CMBDOC_PROCEDIMENTO_Click", "S-0145-00003"},
        {"CARREGAR_COMBO", "S-0145-00004"},
        {"CMBDOC_TOPICO_Click", "S-0145-00004"},
        {"MOSTRAR_BOTOES", "S-0145-00005"},
        {"CMBDOC_AST_Click", "S-0145-00005"},
        {"MOSTRAR_OBJETOS", "S-0145-00006"},
        {"CMBSEL_Click", "S-0145-00006"},
        {"MOSTRAR_VELDRANO18", "S-0145-00010"},
        {"CMBPROCESSOS_Click", "S-0145-00012"},
        {"AJUSTAR_GRIDFLUXO_TRABALHO", "S-0145-00013"},
        // The printed lists of the tree.
        {"BTimprAST_Click", "S-0145-00015"},
        {"BTimprPRC_Click", "S-0145-00016"},
        {"BTimprPSE_Click", "S-0145-00017"},
        {"BTimprTOP_Click", "S-0145-00018"},
        {"BTimprTABAST_Click", "S-0145-00019"},
        {"BTimprTABTOP_Click", "S-0145-00020"},
        {"BTimprTABPRC_Click", "S-0145-00021"},
        {"BTimprTABPSE_Click", "S-0145-00022"},
        {"BtSair_Click", "S-0145-00023"},
        {"RELATORIO_PSE", "S-0145-00024"},
        {"RELATORIO_PRC", "S-0145-00025"},
        {"RELATORIO_TOP", "S-0145-00026"},
        {"RELATORIO_AST", "S-0145-00027"},
        {"RELATORIO_TABAST", "S-0145-00027"},
        // Reports, courses and labels.
        {"CMBRELATORIO_Click", "S-0145-00027"},
        {"CMBRPS_Click", "S-0145-00027"},
        {"RELATORIO_AFSD", "S-0145-00027"},
        {"BTRELATORIO_Click", "S-0145-00017"},
        {"BTRPS_Click", "S-0145-00017"},
        {"BTAFSD_Click", "S-0145-00019"},
        {"BTETIQUETA_Click", "S-0145-00019"},
        {"BTETQASF_Click", "S-0145-00019"},
        {"RELATORIO_RELATORIOS", "S-0145-00024"},
        {"RELATORIO_RPS", "S-0145-00024"},
        {"IMPRIMIR_ETIQUETA_PASTA", "T191067"},
        {"IMPRIMIR_ETIQUETA_ASF", "T191067"},
    };
    return table;
}

SIS_FRMAJUDA_MANUAL_PROCESSO::SIS_FRMAJUDA_MANUAL_PROCESSO(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMAJUDA_MANUAL_PROCESSO"));
    setWindowTitle(QStringLiteral("MANUAL DO USUARIO DO SISTEMA VELDRANO VERSÃO 18.0"));
    auto* layout = new QVBoxLayout(this);
    FRAOPCAO = frame(this, "FRAOPCAO", QStringLiteral("SELECIONE"));
    auto* opcao = new QGridLayout(FRAOPCAO);
    LBLSELECAO_SHOWN = label(FRAOPCAO, "LBLSELECAO");
    CMBSEL = named(new QComboBox(FRAOPCAO), "CMBSEL");
    LBLAJUDA_SHOWN = label(FRAOPCAO, "LBLAJUDA");
    LBLPRINT = label(FRAOPCAO, "LBLPRINT");
    opcao->addWidget(LBLSELECAO_SHOWN, 0, 0);
    opcao->addWidget(CMBSEL, 1, 0);
    opcao->addWidget(LBLAJUDA_SHOWN, 0, 1);
    opcao->addWidget(LBLPRINT, 1, 1);
    layout->addWidget(FRAOPCAO);
    GRIDDADOS = named(new FlexGrid(this), "GRIDDADOS");
    layout->addWidget(GRIDDADOS, 1);
    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    layout->addWidget(TABGERAL, 1);
    TABGERAL->addTab(buildTree(new QWidget(TABGERAL)), QStringLiteral("PROCESSOS"));
    TABGERAL->addTab(buildRevision(new QWidget(TABGERAL)), QStringLiteral("FORMULARIOS"));
    TABGERAL->addTab(buildLabels(new QWidget(TABGERAL)), QStringLiteral("CADASTRO"));
    auto* buttons = new QHBoxLayout;
    BTCANCELAR = button(this, "BTCANCELAR", QStringLiteral("&Cancelar"));
    BTSAIR = button(this, "BTSAIR", QStringLiteral("SAIR"));
    buttons->addStretch(1);
    buttons->addWidget(BTCANCELAR);
    buttons->addWidget(BTSAIR);
    layout->addLayout(buttons);

    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(CMBDOC_AST, &QComboBox::activated, this, [this] { CMBDOC_AST_Click(); });
    connect(CMBDOC_TOPICO, &QComboBox::activated, this, [this] { CMBDOC_TOPICO_Click(); });
    connect(CMBDOC_PROCEDIMENTO, &QComboBox::activated, this, [this] { CMBDOC_PROCEDIMENTO_Click(); });
    connect(CMBPROCESSOS, &QComboBox::activated, this, [this] { CMBPROCESSOS_Click(); });
    connect(CMBRELATORIO, &QComboBox::activated, this, [this] { CMBRELATORIO_Click(); });
    connect(CMBRPS, &QComboBox::activated, this, [this] { CMBRPS_Click(); });
    connect(BTCANCELAR, &QPushButton::clicked, this, [this] {
        trap(traps()["BTCANCELAR_Click"], LBLPSE, LBLPRC, [this] {
            LBLPROCESSO = QStringLiteral("INICIAR");
            INICIAR_TELA();
        });
    });
    connect(BTSAIR, &QPushButton::clicked, this,
            [this] { trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [this] { close(); }); });
    exitOnEscape(this, BTSAIR);

    const QString report = QStringLiteral("RELATORIO");
    const QString reportDone = QStringLiteral("RELATORIO IMPRESSO COM SUCESSO");
    const auto onPrint = [&](QPushButton* b, const char* procedure, const QString& kind,
                             const char* printProcedure, std::function<void(ReportWriter&)> printout,
                             const QString& done) {
        connect(b, &QPushButton::clicked, this,
                [=, this] { print(procedure, kind, printProcedure, printout, done); });
    };
    onPrint(
        BTimprAST, "BTimprAST_Click", report, "RELATORIO_AST",
        [this](ReportWriter& w) { RELATORIO_AST(w, registry().connection(), branch()); }, reportDone);
    onPrint(
        BTimprTABAST, "BTimprTABAST_Click", report, "RELATORIO_TABAST",
        [](ReportWriter& w) { RELATORIO_TABAST(w, registry().connection()); }, reportDone);
    onPrint(
        BTimprTOP, "BTimprTOP_Click", report, "RELATORIO_TOP",
        [this](ReportWriter& w) { RELATORIO_TOP(w, registry().connection(), branch()); }, reportDone);
    onPrint(
        BTimprPRC, "BTimprPRC_Click", report, "RELATORIO_PRC",
        [this](ReportWriter& w) { RELATORIO_PRC(w, registry().connection(), branch()); }, reportDone);
    onPrint(
        BTimprPSE, "BTimprPSE_Click", report, "RELATORIO_PSE",
        [this](ReportWriter& w) { RELATORIO_PSE(w, branch()); }, reportDone);
    // These two choose the printer and print nothing.
    onPrint(BTimprTABPRC, "BTimprTABPRC_Click", report, "", nullptr, {});
    onPrint(BTimprTABPSE, "BTimprTABPSE_Click", report, "", nullptr, {});
    // The topic list's second button does nothing; its handler still has its own place in the register.
    connect(BTimprTABTOP, &QPushButton::clicked, this,
            [this] { trap(traps()["BTimprTABTOP_Click"], LBLPSE, LBLPRC, [] {}); });
    onPrint(
        BTRELATORIO, "BTRELATORIO_Click", report, "RELATORIO_RELATORIOS",
        [this](ReportWriter& w) { RELATORIO_RELATORIOS(w, registry().connection(), branch()); }, reportDone);
    onPrint(
        BTRPS, "BTRPS_Click", report, "RELATORIO_RPS",
        [this](ReportWriter& w) {
            RELATORIO_RPS(w, registry().connection(), branch(), LBLcREL, CMBRELATORIO->currentText());
        },
        reportDone);
    onPrint(
        BTAFSD, "BTAFSD_Click", report, "RELATORIO_AFSD",
        [](ReportWriter& w) { RELATORIO_AFSD(w, registry().connection()); }, reportDone);
    const QString label = QStringLiteral("ETIQUETA");
    const QString labelDone = QStringLiteral("ETIQUETA IMPRESSO COM SUCESSO");
    onPrint(
        BTETIQUETA, "BTETIQUETA_Click", label, "IMPRIMIR_ETIQUETA_PASTA",
        [this](ReportWriter& w) { IMPRIMIR_ETIQUETA_PASTA(w, TXTPASTA->text(), TXTQTDPASTA->text()); },
        labelDone);
    onPrint(
        BTETQASF, "BTETQASF_Click", label, "IMPRIMIR_ETIQUETA_ASF",
        [this](ReportWriter& w) {
            IMPRIMIR_ETIQUETA_ASF(w, TXTASF->text(), TXTNOME_ASF->text(), TXTDETALHEAFS->text());
        },
        labelDone);
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
}

QWidget* SIS_FRMAJUDA_MANUAL_PROCESSO::buildTree(QWidget* tab) {
    auto* t = new QVBoxLayout(tab);
    FRADADOS = frame(tab, "FRADADOS", QStringLiteral("ARVORE DOS PROCESSOS -VELDRANO 18"));
    auto* d = new QVBoxLayout(FRADADOS);
    d->addWidget(caption(FRADADOS, QStringLiteral("AST-ASSUNTOS DO SISTEMA VELDRANO")));
    const auto row =
        [](QWidget* parent, QComboBox*& box, const char* boxName, QLabel*& code, const char* codeName,
           std::initializer_list<std::pair<QPushButton**, std::pair<const char*, const char*>>> bs) {
            auto* l = new QHBoxLayout;
            box = named(new QComboBox(parent), boxName);
            code = label(parent, codeName);
            l->addWidget(box, 1);
            l->addWidget(code);
            for (const auto& [slot, nc] : bs) {
                *slot = button(parent, nc.first, QString::fromLatin1(nc.second));
                (*slot)->hide();
                l->addWidget(*slot);
            }
            return l;
        };
    d->addLayout(row(FRADADOS, CMBDOC_AST, "CMBDOC_AST", LBLLAST_SHOWN, "LBLLAST",
                     {{&BTimprAST, {"BTimprAST", "AST"}},
                      {&BTimprTABAST, {"BTimprTABAST", "----"}},
                      {&BTAFSD, {"BTAFSD", "AFSD"}}}));
    FRATOPICO = frame(FRADADOS, "FRATOPICO", QStringLiteral("TOPICOS -TOP"));
    (new QVBoxLayout(FRATOPICO))
        ->addLayout(row(FRATOPICO, CMBDOC_TOPICO, "CMBDOC_TOPICO", LBLTOP_SHOWN, "LBLTOP",
                        {{&BTimprTOP, {"BTimprTOP", "TOP"}}, {&BTimprTABTOP, {"BTimprTABTOP", "----"}}}));
    d->addWidget(FRATOPICO);
    FRAPROCEDIMENTO = frame(FRADADOS, "FRAPROCEDIMENTO", QStringLiteral("PROCEDIMENTO PRC"));
    (new QVBoxLayout(FRAPROCEDIMENTO))
        ->addLayout(row(FRAPROCEDIMENTO, CMBDOC_PROCEDIMENTO, "CMBDOC_PROCEDIMENTO", LBLPRC_SHOWN, "LBLPRC",
                        {{&BTimprPRC, {"BTimprPRC", "PRC"}}, {&BTimprTABPRC, {"BTimprTABPRC", "----"}}}));
    d->addWidget(FRAPROCEDIMENTO);
    FRAPROCESSOS = frame(FRADADOS, "FRAPROCESSOS", QStringLiteral("PROCESSOS PSE"));
    auto* pl = new QVBoxLayout(FRAPROCESSOS);
    pl->addLayout(row(FRAPROCESSOS, CMBPROCESSOS, "CMBPROCESSOS", LBLPSE_SHOWN, "LBLPSE",
                      {{&BTimprPSE, {"BTimprPSE", "PSE"}}, {&BTimprTABPSE, {"BTimprTABPSE", "----"}}}));
    FRARELATORIO = frame(FRAPROCESSOS, "FRARELATORIO", QStringLiteral("RELATORIOS"));
    auto* rl = new QGridLayout(FRARELATORIO);
    CMBRELATORIO = named(new QComboBox(FRARELATORIO), "CMBRELATORIO");
    LBLcREL_SHOWN = label(FRARELATORIO, "LBLcREL");
    BTRELATORIO = button(FRARELATORIO, "BTRELATORIO", QStringLiteral("Relatorios"));
    CMBRPS = named(new QComboBox(FRARELATORIO), "CMBRPS");
    LBLIDprint = label(FRARELATORIO, "LBLIDprint");
    BTRPS = button(FRARELATORIO, "BTRPS", QStringLiteral("RPS"));
    rl->addWidget(CMBRELATORIO, 0, 0);
    rl->addWidget(LBLcREL_SHOWN, 0, 1);
    rl->addWidget(BTRELATORIO, 0, 2);
    rl->addWidget(CMBRPS, 1, 0);
    rl->addWidget(LBLIDprint, 1, 1);
    rl->addWidget(BTRPS, 1, 2);
    pl->addWidget(FRARELATORIO);
    d->addWidget(FRAPROCESSOS);
    d->addStretch(1);
    t->addWidget(FRADADOS);
    return tab;
}

QWidget* SIS_FRMAJUDA_MANUAL_PROCESSO::buildRevision(QWidget* tab) {
    auto* t = new QVBoxLayout(tab);
    TABFORMULARIO = named(new QTabWidget(tab), "TABFORMULARIO");
    t->addWidget(TABFORMULARIO);
    const auto headings = [](QWidget* f, QGridLayout* g) {
        g->addWidget(caption(f, QStringLiteral("MODULO TOTAL FORMULARIO       ")), 0, 0, 1, 3);
        g->addWidget(caption(f, QStringLiteral("REV19OK      ")), 0, 3, 1, 2);
        g->addWidget(caption(f, QStringLiteral("REV20OK      ")), 0, 5, 1, 2);
        g->addWidget(caption(f, QStringLiteral("MODULO %    ")), 0, 7);
    };
    auto* st = new QWidget(TABFORMULARIO);
    auto* stl = new QVBoxLayout(st);
    QGroupBox* total = frame(st, "FRAFORMULARIO_STATUS");
    auto* tg = new QGridLayout(total);
    headings(total, tg);
    tg->addWidget(caption(total, QStringLiteral("TOTAL>>>>>>>")), 1, 0);
    LBLTOTALFORMULARIO = label(total, "LBLTOTALFORMULARIO");
    LBLpTOTALFORN = label(total, "LBLpTOTALFORN", QStringLiteral("100 %"));
    LBLTOTALREV18 = label(total, "LBLTOTALREV18");
    LBLpTOTALREV18 = label(total, "LBLpTOTALREV18");
    tg->addWidget(LBLTOTALFORMULARIO, 1, 1);
    tg->addWidget(LBLpTOTALFORN, 1, 2);
    tg->addWidget(LBLTOTALREV18, 1, 3);
    tg->addWidget(LBLpTOTALREV18, 1, 4);
    tg->addWidget(label(total, "LBLTOTALREV20"), 1, 5);
    tg->addWidget(label(total, "LBLpTOTALREV20"), 1, 6);
    tg->addWidget(caption(total, QStringLiteral("MODULO %    ")), 1, 7);
    stl->addWidget(total);
    TABFORMULARIO->addTab(st, QStringLiteral("STATUS"));

    // Module names from the module table, once, as the page is built.
    QStringList names(19);
    const db::RecordSet rs =
        registry().query(QStringLiteral("SELECT CMS, NOME_MODULO FROM veldrano18_modulo"));
    for (int i = 0; i < rs.size(); ++i) {
        const qint64 cms = rs.integer(i, QStringLiteral("CMS"));
        if (cms >= 1 && cms <= 18) names[static_cast<int>(cms)] = rs.text(i, QStringLiteral("NOME_MODULO"));
    }
    const auto modules = [&](const char* frameName, const QString& title, int first, int last,
                             const QString& tabName) {
        auto* w = new QWidget(TABFORMULARIO);
        auto* wl = new QVBoxLayout(w);
        QGroupBox* f = frame(w, frameName, title);
        auto* g = new QGridLayout(f);
        headings(f, g);
        for (int n = first; n <= last; ++n) {
            const int r = n - first + 1;
            const auto lbl = [&](const char* prefix) {
                const QByteArray name = QByteArray(prefix) + QByteArray::number(n);
                return label(f, name.constData());
            };
            g->addWidget(caption(f, QString::number(n) + QLatin1Char('-') + names[n]), r, 0);
            g->addWidget(LBLFORN[n] = lbl("LBLFORN_"), r, 1);
            g->addWidget(LBLpFORN[n] = lbl("LBLpFORN_"), r, 2);
            g->addWidget(LBLREV18[n] = lbl("LBLREV18_"), r, 3);
            g->addWidget(LBLpREV18[n] = lbl("LBLpREV18_"), r, 4);
            g->addWidget(lbl("LBLREV19_"), r, 5);
            g->addWidget(lbl("LBLpREV19_"), r, 6);
            g->addWidget(LBLpMODULO[n] = lbl("LBLpMODULO"), r, 7);
        }
        wl->addWidget(f);
        TABFORMULARIO->addTab(w, tabName);
    };
    modules("FRAFORMULARIO_STATUS110", QStringLiteral("NIVEL DE ATUALIZAÇÃO DO VELDRANO 18"), 1, 10,
            QStringLiteral("1-10"));
    modules("FRAFORMULARIO_STATUS1120", {}, 11, 18, QStringLiteral("11-20"));
    return tab;
}

QWidget* SIS_FRMAJUDA_MANUAL_PROCESSO::buildLabels(QWidget* tab) {
    auto* t = new QVBoxLayout(tab);
    t->addWidget(frame(tab, "FRACADASTRO", QStringLiteral("CADASTRO DE ATUALIZAÇÃO")));
    QGroupBox* f1 = frame(tab, "Frame1", QStringLiteral("ETIQUETAS DE PASTA"));
    auto* g1 = new QGridLayout(f1);
    g1->addWidget(caption(f1, QStringLiteral("PASTA")), 0, 0);
    TXTPASTA = named(new QLineEdit(f1), "TXTPASTA");
    g1->addWidget(TXTPASTA, 0, 1);
    g1->addWidget(caption(f1, QStringLiteral("QTD/SEQ  ")), 1, 0);
    TXTQTDPASTA = named(new QLineEdit(f1), "TXTQTDPASTA");
    g1->addWidget(TXTQTDPASTA, 1, 1);
    OPTUNICA = named(new QRadioButton(QStringLiteral("INDIVIDUAL"), f1), "OPTUNICA");
    OPTQTDE = named(new QRadioButton(QStringLiteral("QTDE"), f1), "OPTQTDE");
    g1->addWidget(OPTUNICA, 2, 0);
    g1->addWidget(OPTQTDE, 2, 1);
    BTETIQUETA = button(f1, "BTETIQUETA", QStringLiteral("ETQ PASTA"));
    g1->addWidget(BTETIQUETA, 3, 1);
    t->addWidget(f1);
    QGroupBox* f2 = frame(tab, "Frame2", QStringLiteral("ETIQUETAS DE ASF"));
    auto* g2 = new QGridLayout(f2);
    g2->addWidget(caption(f2, QStringLiteral("ASF")), 0, 0);
    TXTASF = named(new QLineEdit(f2), "TXTASF");
    g2->addWidget(TXTASF, 0, 1);
    g2->addWidget(caption(f2, QStringLiteral("NOME ASF ")), 1, 0);
    TXTNOME_ASF = named(new QLineEdit(f2), "TXTNOME_ASF");
    g2->addWidget(TXTNOME_ASF, 1, 1);
    g2->addWidget(caption(f2, QStringLiteral("DETALHE")), 2, 0);
    TXTDETALHEAFS = named(new QLineEdit(f2), "TXTDETALHEAFS");
    g2->addWidget(TXTDETALHEAFS, 2, 1);
    BTETQASF = button(f2, "BTETQASF", QStringLiteral("ETQ ASF"));
    g2->addWidget(BTETQASF, 3, 1);
    t->addWidget(f2);
    return tab;
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        state().OUTRO_FORM = state().ENTR_FORM;
        state().FORMULARIO_ATUAL = QStringLiteral("AJUDA M.PROCESSO");
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) IDENTIFICAR_FORMULARIO();
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithStepBox(*this, 145, CMBSEL, LBLSELECAO_SHOWN);
        LBLPRC_SHOWN->setText(LBLPRC);
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("IDENTIFICAR"))
            fillEntries(CMBDOC_AST, docSubjects(registry().connection()));
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        BTSAIR->show();
        BTCANCELAR->show();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 FRAOPCAO, FRADADOS, FRATOPICO, FRAPROCEDIMENTO, FRAPROCESSOS, FRARELATORIO, CMBDOC_TOPICO,
                 CMBDOC_PROCEDIMENTO, GRIDDADOS, TABGERAL, TABFORMULARIO})
            w->hide();
        for (int t = 0; t < TABGERAL->count(); ++t) TABGERAL->setTabVisible(t, false);
        const QString& s = LBLPROCESSO;
        if (s == QLatin1String("INICIAR")) {
            FRAOPCAO->show();
            LBLAJUDA = QStringLiteral("SELECIONE UMA DAS OPÇOES E TECLE ENTER");
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            GRIDDADOS->setFixedHeight(twips(5655));
            GRIDDADOS->show();
            CMBSEL->setEnabled(true);
            AJUSTAR_GRIDFLUXO_TRABALHO();
        } else if (s == QLatin1String("IDENTIFICAR")) {
            FRAOPCAO->show();
            TABGERAL->show();
            TABGERAL->setTabVisible(0, true);
            FRADADOS->show();
            CMBDOC_AST->show();
            TABGERAL->setCurrentIndex(0);
        } else if (s == QLatin1String("VERVEL18")) {
            FRAOPCAO->show();
            MOSTRAR_VELDRANO18();
            TABGERAL->show();
            TABGERAL->setTabVisible(1, true);
            TABFORMULARIO->show();
            TABGERAL->setCurrentIndex(1);
            TABFORMULARIO->setCurrentIndex(0);
        } else if (s == QLatin1String("SUPORTE")) {
            FRAOPCAO->show();
            TABGERAL->show();
            TABGERAL->setTabVisible(2, true);
            TABGERAL->setCurrentIndex(2);
        }
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::AJUSTAR_GRIDFLUXO_TRABALHO() {
    trap(traps()["AJUSTAR_GRIDFLUXO_TRABALHO"], LBLPSE, LBLPRC,
         [&] { layOut(*GRIDDADOS, kFlow, {.currentFirst = false}); });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::MOSTRAR_VELDRANO18() {
    trap(traps()["MOSTRAR_VELDRANO18"], LBLPSE, LBLPRC, [&] {
        const FormRevision r = countFormRevision(registry().connection());
        LBLTOTALFORMULARIO->setText(QString::number(r.totalForms()));
        LBLTOTALREV18->setText(QString::number(r.totalRevised()));
        LBLpTOTALREV18->setText(percentText(r.totalRevisedShare()));
        for (int n = 1; n <= 18; ++n) {
            const bool whole = n == 18;
            LBLFORN[n]->setText(QString::number(r.forms[n]));
            LBLREV18[n]->setText(QString::number(r.revised[n]));
            LBLpFORN[n]->setText(percentText(r.share(n), whole));
            LBLpREV18[n]->setText(percentText(r.revisedShare(n), whole));
            LBLpMODULO[n]->setText(percentText(r.level(n), whole));
        }
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBSEL_Click() {
    trap(traps()["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        LBLPSE_SHOWN->setText(LBLPSE);
        if (LBLPSE == QLatin1String("9991")) LBLPROCESSO = QStringLiteral("IDENTIFICAR");
        if (LBLPSE == QLatin1String("9992")) LBLPROCESSO = QStringLiteral("VERVEL18");
        if (LBLPSE == QLatin1String("9990")) LBLPROCESSO = QStringLiteral("SUPORTE");
        INICIAR_TELA();
    });
}

// The tree: each entry keeps its own code, so one text in two branches stays apart.

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBDOC_AST_Click() {
    trap(traps()["CMBDOC_AST_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_AST->currentText().isEmpty()) return;
        LBLPRC_SHOWN->hide();
        LBLTOP_SHOWN->hide();
        LBLLAST = codeText(CMBDOC_AST);
        LBLLAST_SHOWN->setText(LBLLAST);
        LBLLAST_SHOWN->show();
        FRATOPICO->show();
        CMBDOC_TOPICO->show();
        FRAPROCEDIMENTO->hide();
        FRAPROCESSOS->hide();
        fillEntriesOrSay(CMBDOC_TOPICO,
                         docTopics(registry().connection(), chosenCode(CMBDOC_AST).value_or(0)));
        for (QPushButton* b : {BTimprAST, BTimprTABAST, BTAFSD}) b->show();
        FRARELATORIO->hide();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBDOC_TOPICO_Click() {
    trap(traps()["CMBDOC_TOPICO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_TOPICO->currentText().isEmpty()) return;
        LBLPRC_SHOWN->hide();
        LBLTOP_SHOWN->show();
        LBLTOP = codeText(CMBDOC_TOPICO);
        LBLTOP_SHOWN->setText(LBLTOP);
        CMBDOC_PROCEDIMENTO->show();
        FRAPROCEDIMENTO->show();
        FRAPROCESSOS->hide();
        fillEntriesOrSay(CMBDOC_PROCEDIMENTO,
                         docProcedures(registry().connection(), chosenCode(CMBDOC_TOPICO).value_or(0)));
        for (QPushButton* b : {BTimprTOP, BTimprTABTOP}) b->show();
        FRARELATORIO->hide();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBDOC_PROCEDIMENTO_Click() {
    trap(traps()["CMBDOC_PROCEDIMENTO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_PROCEDIMENTO->currentText().isEmpty()) return;
        LBLPRC_SHOWN->show();
        LBLTOP_SHOWN->show();
        LBLPRC = codeText(CMBDOC_PROCEDIMENTO);
        LBLPRC_SHOWN->setText(LBLPRC);
        FRAPROCESSOS->show();
        CMBPROCESSOS->show();
        LBLPSE.clear();
        LBLPSE_SHOWN->clear();
        fillEntriesOrSay(CMBPROCESSOS,
                         docProcesses(registry().connection(), chosenCode(CMBDOC_PROCEDIMENTO).value_or(0)));
        for (QPushButton* b : {BTimprPRC, BTimprTABPRC}) b->show();
        FRARELATORIO->hide();
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBPROCESSOS_Click() {
    trap(traps()["CMBPROCESSOS_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBPROCESSOS->currentText().isEmpty()) return;
        FRARELATORIO->hide();
        LBLPSE = codeText(CMBPROCESSOS);
        LBLPSE_SHOWN->setText(LBLPSE);
        LBLPSE_SHOWN->show();
        for (QPushButton* b : {BTimprPSE, BTimprTABPSE}) b->show();
        CMBRELATORIO->hide();
        CMBRPS->hide();
        const db::RecordSet rs = registry().query(
            QStringLiteral(
                "SELECT B.RELATORIO FROM veldrano_doc_relatorio_pse A "
                "LEFT JOIN veldrano_doc_relatorio B ON B.cREL = A.cREL WHERE A.SIT_REG = 'E' AND A.PSE = ?"),
            {chosenCode(CMBPROCESSOS).value_or(0)});
        if (rs.empty()) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{FRARELATORIO, CMBRELATORIO, CMBRPS, BTRELATORIO, BTRPS})
                w->hide();
            return;
        }
        FRARELATORIO->show();
        CMBRELATORIO->show();
        BTRELATORIO->show();
        BTRPS->hide();
        CMBRELATORIO->clear();
        // A link to a missing report is listed under an empty name.
        for (int i = 0; i < rs.size(); ++i) CMBRELATORIO->addItem(rs.text(i, QStringLiteral("RELATORIO")));
        CMBRELATORIO->setCurrentIndex(-1);
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBRELATORIO_Click() {
    trap(traps()["CMBRELATORIO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBRELATORIO->currentText().isEmpty()) return;
        LBLIDprint->clear();
        LBLIDprint->hide();
        BTRPS->hide();
        const db::Handle doc = registry();
        const db::RecordSet rs = doc.query(
            QStringLiteral(
                "SELECT cREL FROM veldrano_doc_relatorio WHERE RELATORIO = ? AND cREL IS NOT NULL LIMIT 1"),
            {CMBRELATORIO->currentText()});
        if (rs.empty()) {
            LBLcREL = QStringLiteral("0");
            LBLcREL_SHOWN->setText(LBLcREL);
            LBLcREL_SHOWN->hide();
            CMBRPS->hide();
            return;
        }
        LBLcREL = rs.text(0, QStringLiteral("cREL"));
        LBLcREL_SHOWN->setText(LBLcREL);
        LBLcREL_SHOWN->show();
        CMBRPS->clear();
        // A setting without a name cannot be offered.
        const db::RecordSet ps = doc.query(
            QStringLiteral(
                "SELECT PRINT FROM veldrano_doc_relatorio_rps WHERE cREL = ? AND PRINT IS NOT NULL"),
            {rs.integer(0, QStringLiteral("cREL"))});
        CMBRPS->setVisible(!ps.empty());
        BTRPS->setVisible(!ps.empty());
        for (int i = 0; i < ps.size(); ++i) CMBRPS->addItem(ps.text(i, QStringLiteral("PRINT")));
        CMBRPS->setCurrentIndex(-1);
    });
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::CMBRPS_Click() {
    trap(traps()["CMBRPS_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBRELATORIO->currentText().isEmpty()) return;
        const db::RecordSet rs = registry().query(
            QStringLiteral("SELECT dRS FROM veldrano_doc_relatorio_rps WHERE PRINT = ? LIMIT 1"),
            {CMBRPS->currentText()});
        if (rs.empty()) {
            LBLIDprint->setText(QStringLiteral("0"));
            LBLIDprint->hide();
            return;
        }
        LBLIDprint->setText(rs.text(0, QStringLiteral("dRS")));  // Null: empty
        LBLIDprint->show();
    });
}

TreeBranch SIS_FRMAJUDA_MANUAL_PROCESSO::branch() const {
    return {LBLLAST, CMBDOC_AST->currentText(),          LBLTOP, CMBDOC_TOPICO->currentText(),
            LBLPRC,  CMBDOC_PROCEDIMENTO->currentText(), LBLPSE, CMBPROCESSOS->currentText()};
}

void SIS_FRMAJUDA_MANUAL_PROCESSO::print(const char* procedure, const QString& kind,
                                         const char* printProcedure,
                                         const std::function<void(ReportWriter&)>& printout,
                                         const QString& done) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        const qint64 workstation = labelKey(state().mainWindow.LBLcCUVEL, "LBLcCUVEL").value_or(0);
        LBLPRINT->setText(OBTER_IMPRESSORA(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                                           kind, workstation));
        SELECIONAR_IMPRESSORA(LBLPRINT->text());
        if (!printout) return;
        const std::optional<QString> where = printerWithoutDialog(LBLPRINT->text());
        if (!where) return;
        trap(traps()[printProcedure], LBLPSE, LBLPRC, [&] {
            ReportWriter w;
            printout(w);
        });
        ui().message(printedAt(done, *where), {}, Icon::None);
    });
}

}  // namespace vel
