/*
 * Builds the reusable Qt group boxes for searching fiscal documents, choosing a period or an
 * inventory, and showing a grid with its totals. Each constructor creates the child widgets, lays
 * them out and keeps pointers to those that other code will fill or read. No lists are filled and
 * no signals are connected here, so a new panel stays inert until its user does both. Widgets
 * belong to their Qt parents and are destroyed with the panel, so the stored pointers must not
 * outlive it. Constructor arguments decide which optional widgets exist, and some of those
 * pointers stay null.
 */
#include "sped/blocks/block_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/named.h"

namespace vel::sped::blocks {

namespace {

// Shared maker for the combo boxes of these panels. An editable box accepts text that matches no
// entry, and NoInsert keeps Enter from adding that text to the list. Readers of an editable box
// must therefore expect a current text that is not one of its items.
QComboBox* combo(QWidget* parent, const char* name, bool editable = true) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent, const char* name) : QLabel(text, parent) {
    setObjectName(QString::fromLatin1(name));
}

// The signal goes out on press, not on release, and for the left button only. Directly connected
// slots run before QLabel gets the event, which is passed on for every button.
void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(e);
}

// The outer grid has four columns: captioned boxes in rows 0 and 1, the note fields in 2 and 3,
// dates and report options side by side in 4 and 5, the product in 6, document and company in 7.
// Sections are not created in that order, so take positions from the addWidget calls. tlfBox
// becomes the object name of CMBTIPO_TLF, which lets each caller choose the name that box is found
// by.
SearchPanel::SearchPanel(QWidget* parent, const char* tlfBox) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FRAPESQUISA"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    // Each logical row takes two grid rows, caption above box: row 0 fills grid rows 0 and 1. A
    // call with row 1 would land on rows 2 and 3, which the FRATIPONF group occupies.
    auto pair = [&](int row, int col, ClickLabel* label, QWidget* box) {
        grid->addWidget(label, row * 2, col);
        grid->addWidget(box, row * 2 + 1, col);
    };
    LBLMEMITENTE = new ClickLabel(QStringLiteral("EMITENTE DF"), this, "LBLMEMITENTE");
    CMBIDENTIFICAO_EMISSOR = combo(this, "CMBIDENTIFICAO_EMISSOR");
    LBLMTLDF = new ClickLabel(QStringLiteral("   TLDF-LANÇAMENTO DO DF  "), this, "LBLMTLDF");
    CMBLDF = combo(this, "CMBLDF");
    LBLMMVESTQ = new ClickLabel(QStringLiteral("MVESTQ"), this, "LBLMMVESTQ");
    CMBMOVIMENTACAO_ESTQ = combo(this, "CMBMOVIMENTACAO_ESTQ");
    LBLMSETSERV = new ClickLabel(QStringLiteral("TIPO DE MVESTQ"), this, "LBLMSETSERV");
    CMBTIPO_MOVE = combo(this, "CMBTIPO_MOVE");
    pair(0, 0, LBLMEMITENTE, CMBIDENTIFICAO_EMISSOR);
    pair(0, 1, LBLMTLDF, CMBLDF);
    pair(0, 2, LBLMMVESTQ, CMBMOVIMENTACAO_ESTQ);
    pair(0, 3, LBLMSETSERV, CMBTIPO_MOVE);

    auto* tipoNf = group(this, "FRATIPONF", {});
    auto* tg = new QGridLayout(tipoNf);
    LBLMTpNf = new ClickLabel(QStringLiteral("tpNf"), tipoNf, "LBLMTpNf");
    CMBTIPONF = combo(tipoNf, "CMBTIPONF");
    LBLMNRFISCAL = new ClickLabel(QStringLiteral("NR FISCAL"), tipoNf, "LBLMNRFISCAL");
    TXTNR_FISCAL = named(new QLineEdit(tipoNf), "TXTNR_FISCAL");
    LBLMAEF = new ClickLabel(QStringLiteral("AAMM"), tipoNf, "LBLMAEF");
    CMBAAMM = combo(tipoNf, "CMBAAMM");
    LBLMIDTLTDF =
        new ClickLabel(QStringLiteral("        IDtTLF -TIPO DE LANÇAMENTO FISCAL"), tipoNf, "LBLMIDTLTDF");
    CMBTIPO_TLF = combo(tipoNf, tlfBox);
    int c = 0;
    // The first element spells out its pair type because the type of the whole list is deduced
    // from it; the bare braces after it could not supply one. The column advances only after the
    // box is placed, so caption and box share it: NR FISCAL gets column 1 in both rows.
    for (auto [l, b] : {std::pair<QWidget*, QWidget*>{LBLMTpNf, CMBTIPONF},
                        {LBLMNRFISCAL, TXTNR_FISCAL},
                        {LBLMAEF, CMBAAMM},
                        {LBLMIDTLTDF, CMBTIPO_TLF}}) {
        tg->addWidget(l, 0, c);
        tg->addWidget(b, 1, c++);
    }
    grid->addWidget(tipoNf, 2, 0, 2, 4);

    // Created before the product group but shown below it, in row 7. Qt's default Tab order
    // follows creation, so moving this block would also change the order in which fields get the
    // focus.
    FRADOC_SAIDA = group(this, "FRADOC_SAIDA", QStringLiteral("DOCUMENTO FISCAL"));
    auto* doc = new QHBoxLayout(FRADOC_SAIDA);
    TXTDOCFISCAL = named(new QLineEdit(FRADOC_SAIDA), "TXTDOCFISCAL");
    MSKDTDOCFISCAL = named(new MaskedDateBox(FRADOC_SAIDA), "MSKDTDOCFISCAL");
    doc->addWidget(TXTDOCFISCAL);
    doc->addWidget(MSKDTDOCFISCAL);
    grid->addWidget(FRADOC_SAIDA, 7, 0, 1, 2);
    FRARAZAOSOCIAL = group(this, "FRARAZAOSOCIAL", QStringLiteral("SELECIONE A RAZÃO SOCIAL"));
    auto* party = new QHBoxLayout(FRARAZAOSOCIAL);
    CMBTIPORAZAO = combo(FRARAZAOSOCIAL, "CMBTIPORAZAO", false);
    CMBRAZAOSOCIAL = combo(FRARAZAOSOCIAL, "CMBRAZAOSOCIAL");
    party->addWidget(new QLabel(QStringLiteral("TIPO RS :"), FRARAZAOSOCIAL));
    party->addWidget(CMBTIPORAZAO);
    // Stretch 1 gives this box all the spare width; the caption and the type box keep their
    // natural size.
    party->addWidget(CMBRAZAOSOCIAL, 1);
    grid->addWidget(FRARAZAOSOCIAL, 7, 2, 1, 2);

    auto* report = group(this, "FRARELATORIO", QStringLiteral("OPÇOES RELATORIO"));
    auto* rg = new QVBoxLayout(report);
    LBLMORDENAR = new ClickLabel(QStringLiteral("ORDENAR POR"), report, "LBLMORDENAR");
    CMBORDENAR = combo(report, "CMBORDENAR", false);  // pick-only: typed keys change nothing
    CMBRELATORIO = combo(report, "CMBRELATORIO");
    CMBGRID = combo(report, "CMBGRID");
    // The casts give the list a single element type; a mix of ClickLabel and QComboBox pointers
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(LBLMORDENAR), static_cast<QWidget*>(CMBORDENAR),
                       static_cast<QWidget*>(CMBRELATORIO), static_cast<QWidget*>(CMBGRID)})
        rg->addWidget(w);
    grid->addWidget(report, 4, 3, 2, 1);

    FRAPRODUTO = group(this, "FRAPRODUTO", QStringLiteral("ESTOQUE"));
    auto* pg = new QGridLayout(FRAPRODUTO);
    FRATIPODEESTOQUE = group(FRAPRODUTO, "FRATIPODEESTOQUE", {});
    auto* kinds = new QHBoxLayout(FRATIPODEESTOQUE);
    OPTTIPO_COMERCIO =
        named(new QRadioButton(QStringLiteral("COMERCIO"), FRATIPODEESTOQUE), "OPTTIPO_COMERCIO");
    OPTTIPO_SERVICO = named(new QRadioButton(QStringLiteral("SERVIÇO"), FRATIPODEESTOQUE), "OPTTIPO_SERVICO");
    kinds->addWidget(OPTTIPO_COMERCIO);
    kinds->addWidget(OPTTIPO_SERVICO);
    // Radio buttons exclude each other among siblings of one parent. With the search keys in their
    // own group, choosing a key leaves the COMERCIO or SERVIÇO choice alone; under a common
    // parent, one choice would clear the other.
    auto* keys = group(FRAPRODUTO, "FRABUSCA", {});
    auto* kl = new QHBoxLayout(keys);
    OPTBUSCA_CODIGO = named(new QRadioButton(QStringLiteral("CODIGO"), keys), "OPTBUSCA_CODIGO");
    OPTBUSCA_NOME = named(new QRadioButton(QStringLiteral("NOME DO PRODUTO"), keys), "OPTBUSCA_NOME");
    OPTBUSCA_PNCLIENTE = named(new QRadioButton(QStringLiteral("PN CLIENTE"), keys), "OPTBUSCA_PNCLIENTE");
    for (QRadioButton* b : {OPTBUSCA_CODIGO, OPTBUSCA_NOME, OPTBUSCA_PNCLIENTE}) kl->addWidget(b);
    LBLMCSTCODIGO = new ClickLabel(
        QStringLiteral(
            "TECLE O BOTAO PARA UMA BUSCA DETALHADA OU INFORME O PARAMETRO SELECIONADO E TECLE ENTER"),
        FRAPRODUTO, "LBLMCSTCODIGO");
    LBLMCSTCODIGO->setWordWrap(true);
    TXTCODPECA = named(new QLineEdit(FRAPRODUTO), "TXTCODPECA");
    LBLMCSTPNPRODUTO = named(new QLabel(QStringLiteral("PRODUTO"), FRAPRODUTO), "LBLMCSTPNPRODUTO");
    TXTPNCLIENTE = named(new QLineEdit(FRAPRODUTO), "TXTPNCLIENTE");
    BTCSTPRODUTO = named(new QPushButton(QStringLiteral("..."), FRAPRODUTO), "BTCSTPRODUTO");
    pg->addWidget(FRATIPODEESTOQUE, 0, 0);
    pg->addWidget(keys, 0, 1, 1, 3);
    pg->addWidget(LBLMCSTCODIGO, 1, 0, 1, 2);
    pg->addWidget(TXTCODPECA, 1, 2);
    // This caption and the box after it take the same cells as LBLMCSTCODIGO and TXTCODPECA. A
    // grid layout draws such widgets over each other, so showing one pair calls for hiding the
    // other.
    pg->addWidget(LBLMCSTPNPRODUTO, 1, 0, 1, 2);
    pg->addWidget(TXTPNCLIENTE, 1, 2);
    pg->addWidget(BTCSTPRODUTO, 1, 3);
    grid->addWidget(FRAPRODUTO, 6, 0, 1, 4);

    FRAPRODUTO_SELECIONADO = group(this, "FRAPRODUTO_SELECIONADO", {});
    auto* sg = new QGridLayout(FRAPRODUTO_SELECIONADO);
    sg->addWidget(
        new QLabel(QStringLiteral("     CODIGO              PN CLIENTE                                    "
                                  "          NOME DO PRODUTO"),
                   FRAPRODUTO_SELECIONADO),
        0, 0, 1, 3);
    LBLCODIGO = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLCODIGO");
    LBLPNCLIENTE = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLPNCLIENTE");
    LBLPRODUTO = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLPRODUTO");
    BTAPAGADOR = named(new QPushButton(QStringLiteral("X"), FRAPRODUTO_SELECIONADO), "BTAPAGADOR");
    sg->addWidget(LBLCODIGO, 1, 0);
    sg->addWidget(LBLPNCLIENTE, 1, 1);
    sg->addWidget(LBLPRODUTO, 1, 2);
    sg->addWidget(BTAPAGADOR, 1, 3);
    grid->addWidget(FRAPRODUTO_SELECIONADO, 6, 0, 1, 4);  // the same place as FRAPRODUTO
    // An explicit hide survives showing the panel, so the search group is what appears at first.
    // Code that swaps the two must change the visibility of both, since they share a cell.
    FRAPRODUTO_SELECIONADO->setVisible(false);

    FRADATAS = group(this, "FRADATAS", QStringLiteral("TEMPO"));
    auto* dg = new QGridLayout(FRADATAS);
    LBLMFILTRAR = new ClickLabel(QStringLiteral("Filtrar Por Data"), FRADATAS, "LBLMFILTRAR");
    CMBFILTRO = combo(FRADATAS, "CMBFILTRO", false);
    LBLMSEL = new ClickLabel(QStringLiteral("Opcoes de Filtro "), FRADATAS, "LBLMSEL");
    CMBDATA = combo(FRADATAS, "CMBDATA", false);
    LBLMDATA = new ClickLabel(QStringLiteral("DATA"), FRADATAS, "LBLMDATA");
    // A plain line edit, unlike the start and end boxes, so this panel puts no date mask on what
    // is typed here.
    MSKDATA = named(new QLineEdit(FRADATAS), "MSKDATA");
    LBLINICIO = new ClickLabel(QStringLiteral("INICIO:"), FRADATAS, "LBLINICIO");
    MSKDATAINICIO = named(new MaskedDateBox(FRADATAS), "MSKDATAINICIO");
    LBLFIM = new ClickLabel(QStringLiteral("FIM.:"), FRADATAS, "LBLFIM");
    MSKDATAFIM = named(new MaskedDateBox(FRADATAS), "MSKDATAFIM");
    dg->addWidget(LBLMFILTRAR, 0, 0);
    dg->addWidget(CMBFILTRO, 1, 0);
    dg->addWidget(LBLMSEL, 0, 1);
    dg->addWidget(CMBDATA, 1, 1);
    dg->addWidget(LBLMDATA, 0, 2);
    dg->addWidget(MSKDATA, 1, 2);
    // Start and end break the caption-above-box pattern: each caption stands left of its box, with
    // start in row 0 and end in row 1.
    dg->addWidget(LBLINICIO, 0, 3);
    dg->addWidget(MSKDATAINICIO, 0, 4);
    dg->addWidget(LBLFIM, 1, 3);
    dg->addWidget(MSKDATAFIM, 1, 4);
    grid->addWidget(FRADATAS, 4, 0, 2, 3);
}

// withMethods adds the method box on top, and withTables adds the table box beside the period.
// CMBARQUIVO stays null without tables, so test it before use. The running row keeps the rest in
// step: with methods, the heading is in row 2, the captions in 3, the boxes in 4 and the detail
// text in 5; without them, these move up to 0, 1, 2 and 3.
PeriodPanel::PeriodPanel(QWidget* parent, bool withTables, bool withMethods)
    : QGroupBox(parent), CMBARQUIVO(nullptr) {
    setObjectName(QStringLiteral("FRAOBTER"));
    auto* grid = new QGridLayout(this);
    // The method is chosen first (a period asks for it), so it stands first, under its caption.
    int row = 0;
    if (withMethods) {
        grid->addWidget(new QLabel(QStringLiteral("OPÇÃO DE LANÇAMENTO"), this), row++, 0, 1, 2);
        // Created only in this branch, so code that uses CMBOBTER must know the panel was built
        // with methods.
        CMBOBTER = combo(this, "CMBOBTER");
        grid->addWidget(CMBOBTER, row++, 0, 1, 2);
    }
    grid->addWidget(
        new QLabel(QStringLiteral("SELECIONE A APURAÇÃO (AAMM) ,QUE DESEJA OBTER O ESTOQUE ESCRITURADO"),
                   this),
        row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("AAMM"), this), row, 0);
    CMBAAMMEstq = combo(this, "CMBAAMMEstq");
    grid->addWidget(CMBAAMMEstq, row + 1, 0);
    LBLMARQUIVO = named(new QLabel(QStringLiteral("TABELA  ESTOQUE ESCRITURADO AAMM"), this), "LBLMARQUIVO");
    grid->addWidget(LBLMARQUIVO, row, 1);
    if (withTables) {
        CMBARQUIVO = combo(this, "CMBARQUIVO");
        grid->addWidget(CMBARQUIVO, row + 1, 1);
    }
    row += 2;
    // The caption exists in both variants and is merely hidden without tables, so its pointer can
    // be used either way.
    LBLMARQUIVO->setVisible(withTables);
    LBLDETALHE_PSE = named(new QLabel(this), "LBLDETALHE_PSE");
    LBLDETALHE_PSE->setWordWrap(true);
    grid->addWidget(LBLDETALHE_PSE, row++, 0, 1, 2);
    // The empty row after the last widget absorbs spare height and keeps the fields together at
    // the top.
    grid->setRowStretch(row, 1);
}

// Uses the same object name as PeriodPanel, so a lookup by that name alone does not tell which of
// the two panels it found.
InventoryPanel::InventoryPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FRAOBTER"));
    auto* grid = new QGridLayout(this);
    // Each box under its caption and as wide as the page gives it: a box sized to its longest entry
    // (the motives' long texts) would widen the page past its window. The list shows them whole.
    int row = 0;
    // Captures row by reference and moves it on by two per call, so the order of the calls is the
    // order on screen. The three boxes land in rows 1, 3 and 5, which leaves row 6 for the date
    // group and row 7 for the stretch.
    const auto boxUnder = [&](const char* caption, const char* name) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row++, 0);
        QComboBox* box = combo(this, name);
        // With this policy the width hint comes from the minimum length set next, 12 characters
        // plus room for an icon, and not from the entries.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        grid->addWidget(box, row++, 0);
        return box;
    };
    CMBANO = boxUnder("INFORME O ANO DO INVENTARIO -AAAA .:", "CMBANO");
    CMBARQUIVO = boxUnder("TABELA  INVENTARIO ", "CMBARQUIVO");
    CMBMOTIVO_INVENTARIO = boxUnder("MOTIVO DO INVENTARIO ", "CMBMOTIVO_INVENTARIO");
    auto* date = group(this, "FRADATA", QStringLiteral("----  DATA DO INVENTARIO -----"));
    auto* dl = new QVBoxLayout(date);
    MSKDT_IVTARIO = named(new MaskedDateBox(date), "MSKDT_IVTARIO");
    dl->addWidget(MSKDT_IVTARIO);
    grid->addWidget(date, row++, 0);
    grid->setRowStretch(row, 1);
}

// valueLabel selects the layout. When null, the grid stands above the count, value stays null and
// valueCaption is not read. Otherwise the count and the value stand under their captions above the
// grid. Callers must test value before writing a total.
GridFrame::GridFrame(QWidget* parent, const char* frame, const char* gridName, const char* countLabel,
                     const char* countText, const char* valueLabel, const char* valueCaption)
    : QGroupBox(parent), value(nullptr) {
    setObjectName(QString::fromLatin1(frame));
    auto* l = new QVBoxLayout(this);
    grid = named(new FlexGrid(this), gridName);
    count = named(new QLabel(QString::fromUtf8(countText), this), countLabel);
    if (!valueLabel) {
        l->addWidget(grid);
        l->addWidget(count);
        return;
    }
    value = named(new QLabel(this), valueLabel);
    // Created without a parent; addLayout below hands it to the outer layout, which then owns it.
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("TOTAL ITENS"), this), 0, 0);
    totals->addWidget(count, 1, 0);
    totals->addWidget(new QLabel(QString::fromUtf8(valueCaption), this), 0, 1);
    totals->addWidget(value, 1, 1);
    l->addLayout(totals);
    l->addWidget(grid);
}

}  // namespace vel::sped::blocks
