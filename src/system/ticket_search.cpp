// The ticket screen's search tab, its list and its blank paper form.
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/report_page.h"
#include "common/ui/report_writer.h"
#include "system/doc_tree.h"
#include "system/screen_parts.h"
#include "system/ticket_screen.h"

namespace vel {

using namespace parts;

namespace {

// A label that acts on a click, as the filter resets do.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QLabel::mousePressEvent(e);
        if (onClick) onClick();
    }
};

// Boxes that take only entries of their lists: every typed character goes to the box's key
// handler, which drops it.
class DropTyping : public QObject {
  public:
    DropTyping(QObject* box, std::function<void()> keyPress) : QObject(box), keyPress_(std::move(keyPress)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->text().isEmpty()) return false;
        keyPress_();
        return true;
    }

  private:
    std::function<void()> keyPress_;
};

ClickLabel* clickLabel(QWidget* parent, const char* name, const QString& text) {
    return named(new ClickLabel(text, parent), name);
}

void onClick(QLabel* l, std::function<void()> f) {
    static_cast<ClickLabel*>(l)->onClick = std::move(f);
}

// The filters that the ticket row cannot carry.
const QString kNotApplied = QStringLiteral("O RCFI NÃO REGISTRA ");
const QString kNotAppliedEnd = QStringLiteral(" - A PESQUISA FOI FEITA PELOS DEMAIS FILTROS");

constexpr Column kColumns[kTicketColumns] = {
    {"RCFI", 1000, kLeft},
    {"TIPO RCFI", 1500, kLeft},
    {"STATUS", 1300, kCentre},
    {"RECADO USUARIO", 5000, kLeft},
    {"PSE-PROCESSO VELDRANO ", 5000, kLeft},
    {"PRC-PROCEDIMENTO VELDRANO", 5000, kLeft},
    {"TOP-TOPICO VELDRANO ", 5000, kLeft},
    {"ASSUNTO", 5000, kLeft},
    {"MODULO", 5000, kLeft},
    {"FORMULARIO", 5000, kLeft},
    {"SOLICITADO POR-DATA E HORA", 4500, kLeft},
    {"DT FECHTO", 2500, kLeft},
    {"STATUS DO PROCESSO VELDRANO", 10000, kLeft},
};

const QStringList kGranularities = {QStringLiteral("ANO"),     QStringLiteral("DIA/MES/ANO"),
                                    QStringLiteral("DIA/MES"), QStringLiteral("DIA/ANO"),
                                    QStringLiteral("MES/ANO"), QStringLiteral("PERIODO")};

}  // namespace

void SIS_FRMRCFI::buildSearchTab(QWidget* tab) {
    auto* t = new QVBoxLayout(tab);
    FRAPESQUISA = frame(tab, "FRAPESQUISA");
    auto* p = new QGridLayout(FRAPESQUISA);

    QGroupBox* numero =
        frame(FRAPESQUISA, "FRANUMERO", QStringLiteral("INFORME O NUMERO DO PROTOCOLO E TECLE ENTER"));
    auto* nl = new QHBoxLayout(numero);
    nl->addWidget(caption(numero, QStringLiteral("PROTOCOLO")));
    TXTNUMERO = digitsBox(numero, "TXTNUMERO");
    nl->addWidget(TXTNUMERO, 1);
    p->addWidget(numero, 0, 0, 1, 2);

    FRARAZAOSOCIAL = frame(FRAPESQUISA, "FRARAZAOSOCIAL", QStringLiteral("Razão Social"));
    auto* rs = new QGridLayout(FRARAZAOSOCIAL);
    LBLTIPORS = clickLabel(FRARAZAOSOCIAL, "LBLTIPORS", QStringLiteral("TIPO RS :"));
    CMBTIPORAZAO = named(new QComboBox(FRARAZAOSOCIAL), "CMBTIPORAZAO");
    CMBRAZAOSOCIAL = named(new QComboBox(FRARAZAOSOCIAL), "CMBRAZAOSOCIAL");
    CMBRAZAOSOCIAL->setEditable(true);
    CMBRAZAOSOCIAL->setInsertPolicy(QComboBox::NoInsert);
    rs->addWidget(LBLTIPORS, 0, 0);
    rs->addWidget(CMBTIPORAZAO, 0, 1);
    rs->addWidget(CMBRAZAOSOCIAL, 1, 0, 1, 2);
    p->addWidget(FRARAZAOSOCIAL, 1, 0);
    FRAMOSTRARRS = frame(FRAPESQUISA, "FRAMOSTRARRS", QStringLiteral("RAZAO SOCIAL SELECIONADA"));
    auto* mr = new QVBoxLayout(FRAMOSTRARRS);
    LBLRAZAOSOCIAL = clickLabel(FRAMOSTRARRS, "LBLRAZAOSOCIAL", {});
    mr->addWidget(LBLRAZAOSOCIAL);
    p->addWidget(FRAMOSTRARRS, 1, 0);
    FRAMOSTRARRS->hide();

    FRADATAS = frame(FRAPESQUISA, "FRADATAS", QStringLiteral("Tempo"));
    auto* dl = new QGridLayout(FRADATAS);
    LBLMFILTRAR = clickLabel(FRADATAS, "LBLMFILTRAR", QStringLiteral("Filtrar Por Data"));
    CMBFILTRO = named(new QComboBox(FRADATAS), "CMBFILTRO");
    LBLMSEL = clickLabel(FRADATAS, "LBLMSEL", QStringLiteral("Opcoes de Filtro "));
    CMBDATA = named(new QComboBox(FRADATAS), "CMBDATA");
    LBLMDATA = clickLabel(FRADATAS, "LBLMDATA", {});
    MSKDATA = named(new QLineEdit(FRADATAS), "MSKDATA");
    MSKDATA->setInputMask(QStringLiteral("99/99/9999;_"));
    LBLINICIO = clickLabel(FRADATAS, "LBLINICIO", QStringLiteral("INICIO:"));
    MSKDATAINICIO = named(new MaskedDateBox(FRADATAS), "MSKDATAINICIO");
    LBLFIM = clickLabel(FRADATAS, "LBLFIM", QStringLiteral("FIM.:"));
    MSKDATAFIM = named(new MaskedDateBox(FRADATAS), "MSKDATAFIM");
    dl->addWidget(LBLMFILTRAR, 0, 0);
    dl->addWidget(CMBFILTRO, 0, 1);
    dl->addWidget(LBLMSEL, 1, 0);
    dl->addWidget(CMBDATA, 1, 1);
    dl->addWidget(LBLMDATA, 2, 0);
    dl->addWidget(MSKDATA, 2, 1);
    dl->addWidget(LBLINICIO, 3, 0);
    dl->addWidget(MSKDATAINICIO, 3, 1);
    dl->addWidget(LBLFIM, 4, 0);
    dl->addWidget(MSKDATAFIM, 4, 1);
    p->addWidget(FRADATAS, 1, 1);

    LBLMSPS =
        clickLabel(FRAPESQUISA, "LBLMSPS", QStringLiteral("Status do  Sistema Veldrano-Status Serviço"));
    CMBSTATUS = named(new QComboBox(FRAPESQUISA), "CMBSTATUS");
    CMBSTATUS->setEditable(true);
    CMBSTATUS->setInsertPolicy(QComboBox::NoInsert);
    p->addWidget(LBLMSPS, 2, 0);
    p->addWidget(CMBSTATUS, 2, 1);
    t->addWidget(FRAPESQUISA);
    for (QWidget* w :
         std::initializer_list<QWidget*>{MSKDATA, MSKDATAINICIO, MSKDATAFIM, LBLMDATA, LBLINICIO, LBLFIM})
        w->hide();
}

void SIS_FRMRCFI::buildResultTab(QWidget* tab) {
    auto* t = new QVBoxLayout(tab);
    FRARESULTADO = frame(tab, "FRARESULTADO");
    auto* r = new QGridLayout(FRARESULTADO);
    auto* scope = new QHBoxLayout;
    OPTTODOS = named(new QRadioButton(QStringLiteral("Todos "), FRARESULTADO), "OPTTODOS");
    OPTUSUARIO = named(new QRadioButton(QStringLiteral("USUARIO"), FRARESULTADO), "OPTUSUARIO");
    OPTCES = named(new QRadioButton(QStringLiteral("CES"), FRARESULTADO), "OPTCES");
    for (QRadioButton* o : {OPTTODOS, OPTUSUARIO, OPTCES}) scope->addWidget(o);
    OPTUSUARIO->setChecked(true);
    r->addLayout(scope, 0, 0);
    FRARESULTADO_SELECIONADO = frame(FRARESULTADO, "FRARESULTADO_SELECIONADO");
    auto* types = new QHBoxLayout(FRARESULTADO_SELECIONADO);
    OPTUSUARIO_TODOS =
        named(new QRadioButton(QStringLiteral("Todos "), FRARESULTADO_SELECIONADO), "OPTUSUARIO_TODOS");
    OPTUSUARIO_CORRIGIR =
        named(new QRadioButton(QStringLiteral("Corrigir"), FRARESULTADO_SELECIONADO), "OPTUSUARIO_CORRIGIR");
    Option3 = named(new QRadioButton(QStringLiteral("Orientar"), FRARESULTADO_SELECIONADO), "Option3");
    OPTUSUARIO_IMPLEMENTAR = named(new QRadioButton(QStringLiteral("Implemntar"), FRARESULTADO_SELECIONADO),
                                   "OPTUSUARIO_IMPLEMENTAR");
    for (QRadioButton* o : {OPTUSUARIO_TODOS, OPTUSUARIO_CORRIGIR, Option3, OPTUSUARIO_IMPLEMENTAR})
        types->addWidget(o);
    OPTUSUARIO_CORRIGIR->setChecked(true);
    r->addWidget(FRARESULTADO_SELECIONADO, 0, 1);
    GRIDDADOS = named(new FlexGrid(FRARESULTADO), "GRIDDADOS");
    r->addWidget(GRIDDADOS, 1, 0, 1, 2);
    t->addWidget(FRARESULTADO);
    AJUSTAR_GRIDFLUXO_TRABALHO();
}

void SIS_FRMRCFI::connectSearch() {
    connect(TXTNUMERO, &QLineEdit::returnPressed, this, [this] { TXTNUMERO_Enter(); });
    for (const auto& [box, procedure] :
         {std::pair{CMBTIPORAZAO, "CMBTIPORAZAO_KeyPress"}, std::pair{CMBFILTRO, "CMBFILTRO_KeyPress"},
          std::pair{CMBDATA, "CMBDATA_KeyPress"}})
        box->installEventFilter(
            new DropTyping(box, [this, procedure] { trap(traps()[procedure], LBLPSE, LBLPRC, [] {}); }));
    connect(OPTTODOS, &QRadioButton::clicked, this, [this] { OPT_Click("OPTTODOS_Click"); });
    connect(OPTUSUARIO, &QRadioButton::clicked, this, [this] { OPT_Click("OPTUSUARIO_Click"); });
    connect(OPTCES, &QRadioButton::clicked, this, [this] { OPT_Click("OPTCES_Click"); });
    connect(CMBTIPORAZAO, &QComboBox::activated, this, [this] { CMBTIPORAZAO_Click(); });
    connect(CMBRAZAOSOCIAL, &QComboBox::activated, this, [this] { CMBRAZAOSOCIAL_Click(); });
    onClick(LBLRAZAOSOCIAL, [this] { LBLRAZAOSOCIAL_Click(); });
    onClick(LBLTIPORS, [this] { LBLRAZAOSOCIAL_Click("LBLTIPORS_Click"); });
    connect(CMBFILTRO, &QComboBox::activated, this, [this] { CMBFILTRO_Click(); });
    connect(CMBDATA, &QComboBox::activated, this, [this] { CMBDATA_Click(); });
    onClick(LBLMFILTRAR, [this] { LBLMFILTRAR_Click(); });
    onClick(LBLMSEL, [this] { LBLMFILTRAR_Click("LBLMSEL_Click"); });
    onClick(LBLMDATA, [this] { LBLMDATA_Click(); });
    onClick(LBLINICIO, [this] {
        trap(traps()["LBLINICIO_Click"], LBLPSE, LBLPRC, [this] {
            MSKDATAINICIO->setText(MaskedDateBox::EMPTY);
            ATUALIZAR_PESQUISA();
            MSKDATAINICIO->setFocus();
        });
    });
    onClick(LBLFIM, [this] {
        trap(traps()["LBLFIM_Click"], LBLPSE, LBLPRC, [this] {
            MSKDATAFIM->setText(MaskedDateBox::EMPTY);
            ATUALIZAR_PESQUISA();
            MSKDATAFIM->setFocus();
        });
    });
    connect(MSKDATA, &QLineEdit::editingFinished, this,
            [this] { dateBoxLeft(MSKDATA, false, "MSKDATA_LostFocus"); });
    connect(MSKDATAINICIO, &QLineEdit::returnPressed, this, [this] {
        trap(traps()["MSKDATAINICIO_KeyPress"], LBLPSE, LBLPRC, [this] { MSKDATAFIM->setFocus(); });
    });
    connect(MSKDATAINICIO, &QLineEdit::editingFinished, this,
            [this] { dateBoxLeft(MSKDATAINICIO, true, "MSKDATAINICIO_LostFocus"); });
    connect(MSKDATAFIM, &QLineEdit::editingFinished, this,
            [this] { dateBoxLeft(MSKDATAFIM, true, "MSKDATAFIM_LostFocus"); });
    connect(CMBSTATUS, &QComboBox::activated, this, [this] { CMBSTATUS_Click(); });
    onClick(LBLMSPS, [this] { LBLMSPS_Click(); });
    connect(GRIDDADOS, &FlexGrid::cellClicked, this, [this] { GRIDDADOS_Click(); });
}

void SIS_FRMRCFI::ATUALIZAR_PESQUISA() {
    trap(traps()["ATUALIZAR_PESQUISA"], LBLPSE, LBLPRC, [&] {
        BTPESQUISAR->show();
        TABGERAL->setTabVisible(kResultado, false);
    });
}

void SIS_FRMRCFI::OPT_Click(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        BTPESQUISAR->show();
        FRARESULTADO_SELECIONADO->setVisible(OPTUSUARIO->isChecked());
    });
}

void SIS_FRMRCFI::BTPESQUISAR_Click() {
    trap(traps()["BTPESQUISAR_Click"], LBLPSE, LBLPRC, [&] {
        // A search from the position step keeps its open-ticket scope.
        if (LBLPROCESSO == QLatin1String("POSICIONAR")) searchFromPosition_ = true;
        LBLPROCESSO = QStringLiteral("PESQUISAR");
        if (!CONSISTE()) return;
        CARREGAR_GRIDFLUXO_TRABALHO(searchFromPosition_);
        TABGERAL->setTabVisible(kResultado, true);
        FRARESULTADO->show();
        if (!searchFromPosition_) TABGERAL->setCurrentIndex(kResultado);
    });
}

void SIS_FRMRCFI::AJUSTAR_GRIDFLUXO_TRABALHO() {
    trap(traps()["AJUSTAR_GRIDFLUXO_TRABALHO"], LBLPSE, LBLPRC, [&] { layOut(*GRIDDADOS, kColumns); });
}

Outcome<std::optional<TicketDateFilter>> SIS_FRMRCFI::dateFilter() const {
    const auto column = CMBFILTRO->currentText() == QLatin1String("Data Fechamento")
                            ? TicketDateFilter::Column::Closing
                            : TicketDateFilter::Column::Issue;
    const QString g = CMBDATA->currentText();
    return parseTicketDate(column, g, MSKDATA->displayText(), MSKDATAINICIO->text(), MSKDATAFIM->text());
}

void SIS_FRMRCFI::CARREGAR_GRIDFLUXO_TRABALHO(bool openScope) {
    trap(traps()["CARREGAR_GRIDFLUXO_TRABALHO"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDFLUXO_TRABALHO();
        TicketListQuery q;
        if (openScope) {
            q.openOnly = true;
            if (OPTCES->isChecked()) {
                q.type = 4;
            } else if (OPTUSUARIO->isChecked() && !OPTUSUARIO_TODOS->isChecked()) {
                // The types follow their texts in the type table.
                const QString text = OPTUSUARIO_CORRIGIR->isChecked() ? QStringLiteral("CORRIGIR")
                                     : Option3->isChecked()           ? QStringLiteral("ORIENTAR")
                                                                      : QStringLiteral("IMPLANTAR");
                const db::RecordSet rs =
                    db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"))
                        .query(QStringLiteral("SELECT IDtRCFI FROM veldrano_rcfi_idtipo "
                                              "WHERE TIPO_RCFI = ? ORDER BY IDtRCFI LIMIT 1"),
                               {text});
                q.type = rs.empty() ? (text == QLatin1String("CORRIGIR") ? 1 : 0)
                                    : rs.integer(0, QStringLiteral("IDtRCFI"));
            }
        } else {
            // A level narrows while its box shows a text and its code label holds a code.
            const auto place = [](const QComboBox* box, const QString& label, const char* name) {
                return box->currentText().isEmpty() ? std::nullopt : labelKey(label, name);
            };
            q.ast = place(CMBDOC_AST, LBLAST, "LBLAST");
            q.top = place(CMBDOC_TOPICO, LBLTOP, "LBLTOP");
            q.prc = place(CMBDOC_PROCEDIMENTO, LBLTPPAST, "LBLTPPAST");
            const Outcome<std::optional<TicketDateFilter>> date = dateFilter();
            if (!date) {
                showRefusal(date.refusal());
                return;
            }
            QStringList notApplied;
            if (CMBFILTRO->currentText() == QStringLiteral("Data Posição")) {
                if (date.value()) notApplied << QStringLiteral("DATA POSIÇÃO");
            } else {
                q.date = date.value();
            }
            if (!LBLcRS.isEmpty()) notApplied << QStringLiteral("RAZÃO SOCIAL");
            if (chosenCode(CMBSTATUS)) notApplied << QStringLiteral("STATUS");
            if (!notApplied.isEmpty())
                ui().message(kNotApplied + notApplied.join(QStringLiteral(", ")) + kNotAppliedEnd, {},
                             Icon::None);
        }
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const db::Handle doc = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
        const std::vector<QStringList> rows = loadTickets(veldrano.connection(), doc.connection(), q);
        if (rows.empty()) return;
        GRIDDADOS->setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < kTicketColumns; ++c)
                if (!rows[r][c].isEmpty()) GRIDDADOS->setTextMatrix(r + 1, c, rows[r][c]);
        GRIDDADOS->setRow(static_cast<int>(rows.size()));
        GRIDDADOS->show();
    });
}

void SIS_FRMRCFI::GRIDDADOS_Click() {
    trap(traps()["GRIDDADOS_Click"], LBLPSE, LBLPRC, [&] {
        if (GRIDDADOS->rows() <= 1 || GRIDDADOS->row() < 1) return;
        LBLRCFI = GRIDDADOS->textMatrix(GRIDDADOS->row(), 0);
        LBLPROCESSO = QStringLiteral("SEL_POSICAO");
        INICIAR_TELA();
    });
}

void SIS_FRMRCFI::CMBTIPORAZAO_Click() {
    if (CMBTIPORAZAO->currentText().isEmpty()) return;
    LBLIDtRS = QString::number(OBTER_CODIGO(CMBTIPORAZAO->currentText(), QStringLiteral("SIS_RS_IDTIPO"),
                                            QStringLiteral("TIPO_RS"), QStringLiteral("IDtRS")));
    PREENCHER_COMBO_RAZAO_SOCIAL(CMBRAZAOSOCIAL, CMBTIPORAZAO->currentText());
}

void SIS_FRMRCFI::CMBRAZAOSOCIAL_Click() {
    trap(traps()["CMBRAZAOSOCIAL_Click"], LBLPSE, LBLPRC, [&] {
        const QString name = CMBRAZAOSOCIAL->currentText();
        // Only an entry of the list chooses: typed text chooses nothing.
        if (name.isEmpty() || CMBRAZAOSOCIAL->findText(name, Qt::MatchExactly) < 0) {
            CMBRAZAOSOCIAL->setFocus();
            return;
        }
        const QString table = CMBTIPORAZAO->currentText() == QLatin1String("CONVIDADO")
                                  ? QStringLiteral("SIS_RS_convidado")
                                  : QStringLiteral("SIS_RS_FUNCIONARIO");
        const db::RecordSet rs =
            db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"))
                .query(QStringLiteral("SELECT RAZAO_SOCIAL, CRS, IDcRS, IDtRS FROM ") + table +
                           QStringLiteral(" WHERE SIT_REG = 'E' AND (IDcRS IS NULL OR IDcRS <> 4) "
                                          "AND RAZAO_SOCIAL = ? LIMIT 1"),
                       {name});
        if (rs.empty()) return;
        LBLcRS = rs.text(0, QStringLiteral("CRS"));
        LBLIDtRS = rs.text(0, QStringLiteral("IDtRS"));
        LBLIDcRS = rs.text(0, QStringLiteral("IDcRS"));
        LBLMATRIZ = rs.text(0, QStringLiteral("RAZAO_SOCIAL"));
        LBLRAZAOSOCIAL->setText(LBLMATRIZ);
        if (LBLIDcRS == QLatin1String("3")) {
            state().OUTRO_FORM = LBLFORMULARIO;
            screens().openModal(QStringLiteral("SIS_SUBFRMFILIAL"));
        }
        if (LBLRAZAOSOCIAL->text().isEmpty()) return;
        FRARAZAOSOCIAL->hide();
        FRAMOSTRARRS->show();
        BtCancelar->show();
        const qsizetype n = LBLRAZAOSOCIAL->text().size();
        QFont f = LBLRAZAOSOCIAL->font();
        f.setPointSize(n < 20 ? 14 : n < 40 ? 12 : n < 50 ? 10 : 8);
        LBLRAZAOSOCIAL->setFont(f);
        ATUALIZAR_PESQUISA();
    });
}

void SIS_FRMRCFI::LBLRAZAOSOCIAL_Click(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        FRAMOSTRARRS->hide();
        FRARAZAOSOCIAL->show();
        LBLcRS.clear();
        LBLRAZAOSOCIAL->clear();
        CMBTIPORAZAO_Click();
    });
}

void SIS_FRMRCFI::CMBFILTRO_Click() {
    trap(traps()["CMBFILTRO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBFILTRO->currentText().isEmpty()) return;
        for (QWidget* w :
             std::initializer_list<QWidget*>{MSKDATA, MSKDATAINICIO, MSKDATAFIM, LBLMDATA, LBLINICIO, LBLFIM})
            w->hide();
        const QSignalBlocker quiet(CMBDATA);
        CMBDATA->clear();
        CMBDATA->addItems(kGranularities);
        CMBDATA->setCurrentIndex(-1);
    });
}

void SIS_FRMRCFI::CMBDATA_Click() {
    trap(traps()["CMBDATA_Click"], LBLPSE, LBLPRC, [&] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{MSKDATA, MSKDATAINICIO, MSKDATAFIM, LBLMDATA, LBLINICIO, LBLFIM})
            w->hide();
        ATUALIZAR_PESQUISA();
        const QString g = CMBDATA->currentText();
        if (g == QLatin1String("PERIODO")) {
            for (QWidget* w : std::initializer_list<QWidget*>{MSKDATAINICIO, MSKDATAFIM, LBLINICIO, LBLFIM})
                w->show();
            MSKDATAINICIO->setText(MaskedDateBox::EMPTY);
            MSKDATAFIM->setText(MaskedDateBox::EMPTY);
            MSKDATAINICIO->setEnabled(true);
            MSKDATAFIM->setEnabled(true);
            MSKDATAINICIO->setFocus();
        } else if (!g.isEmpty()) {
            MSKDATA->setInputMask(granularityMask(g));
            MSKDATA->clear();
            MSKDATA->setCursorPosition(0);
            LBLMDATA->setText(g == QLatin1String("DIA/MES/ANO") ? QStringLiteral("DATA(DIA)") : g);
            LBLMDATA->show();
            MSKDATA->show();
            MSKDATA->setEnabled(true);
            MSKDATA->setFocus();
        }
        ATUALIZAR_PESQUISA();
    });
}

void SIS_FRMRCFI::LBLMFILTRAR_Click(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        CMBDATA->setCurrentIndex(-1);
        CMBFILTRO_Click();
        ATUALIZAR_PESQUISA();
    });
}

void SIS_FRMRCFI::LBLMDATA_Click() {
    trap(traps()["LBLMDATA_Click"], LBLPSE, LBLPRC, [&] {
        MSKDATA->clear();
        MSKDATA->setCursorPosition(0);
        ATUALIZAR_PESQUISA();
        MSKDATA->setFocus();
    });
}

void SIS_FRMRCFI::dateBoxLeft(QLineEdit* box, bool resetWhenRefused, const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        const QString g = box == MSKDATA ? CMBDATA->currentText() : QStringLiteral("PERIODO");
        const QString text = box->displayText();
        if (g.isEmpty() || text == granularityTemplate(g)) return;
        // A whole date goes through the date check (its own message first); a partial one is
        // checked part by part.
        const bool whole = g == QLatin1String("DIA/MES/ANO") || g == QLatin1String("PERIODO");
        if (whole ? VALIDAR_DATA(text)
                  : parseTicketDate(TicketDateFilter::Column::Issue, g, text, {}, {}).ok())
            return;
        ui().message(DATA_INCORRETA, {}, Icon::None);
        if (resetWhenRefused) box->setText(MaskedDateBox::EMPTY);
    });
}

void SIS_FRMRCFI::CMBSTATUS_Click() {
    trap(traps()["CMBSTATUS_Click"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> sps = chosenCode(CMBSTATUS);
        if (!sps) return;  // typed text chooses nothing
        LBLSPS = QString::number(*sps);
        ATUALIZAR_PESQUISA();
    });
}

void SIS_FRMRCFI::LBLMSPS_Click() {
    trap(traps()["LBLMSPS_Click"], LBLPSE, LBLPRC, [&] {
        CMBSTATUS->setCurrentIndex(-1);
        CMBSTATUS->setCurrentText({});
        LBLSPS.clear();
        CMBSTATUS->setFocus();
    });
}

void SIS_FRMRCFI::BTRCFIOFF_Click() {
    trap(traps()["BTRCFIOFF_Click"], LBLPSE, LBLPRC, [&] {
        const std::optional<QString> where = printerWithoutDialog();
        if (!where) return;
        trap(traps()["IMPRIMIR_RCFI_OFF"], LBLPSE, LBLPRC, [] {
            ReportWriter w;
            IMPRIMIR_RCFI_OFF(w);
        });
        ui().message(printedAt(QStringLiteral("Relatorio Impresso Com Sucesso"), *where), {}, Icon::None);
    });
}

void SIS_FRMRCFI::IMPRIMIR_RCFI_OFF(ReportWriter& w) {
    const QString rule(129, QLatin1Char('-'));
    const QString title = QStringLiteral("   RCFI - Relatorio de Comunicação Falha Interna - VELDRANO  ");
    const auto size = [&w](int points) { w.setFont(QStringLiteral("Arial"), points, true); };
    const auto line = [&w](const QString& text) {
        if (!text.isEmpty()) w.printAt(0, text);
        w.endLine();
    };
    const auto userLines = [&] {
        line(QStringLiteral("Usuario >>.:----------------------------------------------------------------"));
        line({});
        line(QStringLiteral("Data Hora :--------/--------/--------------  HORA :------/-------"));
        line({});
        line(QStringLiteral("RCFI Solicitação .: ( )CORRIGIR       ( )IMPLANTAR    ( ) ORIENTAR"));
    };
    w.setOrientation(QPageLayout::Portrait);
    size(14);
    // The rules are printed whole; what passes the right margin is lost.
    for (int copy = 0; copy < 2; ++copy) {
        size(14);
        // The second copy's first rule goes on the cut line, still open, and continues that row.
        if (copy == 0) w.setCurrentX(0);
        w.printPastMargin(rule);
        w.endLine();
        line(title);
        w.printPastMargin(rule);
        w.endLine();
        if (copy == 1) line({});
        size(10);
        if (copy == 0) line({});
        userLines();
        size(14);
        line({});
        line({});
        IMPRIMIR_LINHA(w, QStringLiteral("."));
        w.endLine();
        for (int i = 0; i < (copy == 0 ? 17 : 12); ++i) line({});
        if (copy == 0) IMPRIMIR_LINHA(w, QStringLiteral("-"));
    }
    w.endDoc();
}

}  // namespace vel
