// The block H inventory of a year and the detailed inventory of one product with its weighted
// average.
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "sped/consult/consultation_screen.h"

namespace vel::sped::consult {

namespace {

// Database name handed to each CONECTAR_BANCODADOS call in this code, so the lists and the
// searches read the same database.
const QString kVeldrano = QStringLiteral("VELDRANO");

// Adds a caption and, after it, an empty label to the frame's layout, and returns the label for
// the loaders to fill. The frame must already have a layout, since it is used unchecked. Both
// labels are children of the frame, which deletes them. The caption is read as UTF-8 because it
// may hold accents such as the Ç of DIFERENÇA.
QLabel* valueLabel(QGroupBox* frame, const char* name, const char* caption) {
    frame->layout()->addWidget(new QLabel(QString::fromUtf8(caption), frame));
    auto* l = new QLabel(frame);
    l->setObjectName(QString::fromLatin1(name));
    frame->layout()->addWidget(l);
    return l;
}

// Amounts are shown with two places whatever precision the value carries. Unit values that must
// keep more go through unitValue instead.
QString money(const Decimal& d) {
    return d.toBrazilian(2);
}

// A unit value with the places block H keeps (up to six), never fewer than an amount's two: the
// difference and its total are weighed from the value shown.
QString unitValue(const Decimal& d) {
    // The plain form is used only to count the decimals. "12,5" has one place, raised to two;
    // "3,1234" keeps its four; a whole number has no comma, counts as zero and also gets two;
    // eight places are cut down to six.
    const QString plain = d.toBrazilianPlain();
    const qsizetype comma = plain.indexOf(QLatin1Char(','));
    const int places = comma < 0 ? 0 : int(plain.size() - comma - 1);
    return d.toBrazilian(std::clamp(places, 2, 6));
}

// A null column comes back as an empty optional, which keeps it distinct from a stored zero.
// Callers skip it in sums or leave its cell blank.
std::optional<Decimal> field(const db::RecordSet& rs, int r, const QString& col) {
    return rs.isNull(r, col) ? std::nullopt : Decimal::parse(rs.text(r, col));
}

}  // namespace

// Builds the inventory widgets inside frames that must already exist with layouts, and wires the
// combo boxes. The total row is added through a QBoxLayout cast whose result is used directly, so
// the layout of FRARESULTADO has to be a box layout.
void ConsultationScreen::buildInventory() {
    auto* total = new QHBoxLayout;
    inventoryTotalCaption_ = new QLabel(QStringLiteral("TOTAL DO IVTARIO R$.:"), FRARESULTADO);
    LBLTOTAL = new QLabel(FRARESULTADO);
    LBLTOTAL->setObjectName(QStringLiteral("LBLTOTAL"));
    total->addWidget(inventoryTotalCaption_);
    total->addWidget(LBLTOTAL, 1);
    qobject_cast<QBoxLayout*>(FRARESULTADO->layout())->addLayout(total);
    // Must come after both total labels are created, because showInventoryTotal dereferences them.
    showInventoryTotal(false);
    GRIDRELNOTA = new FlexGrid(FRAPESQUISA_RELNOTA);
    GRIDRELNOTA->setObjectName(QStringLiteral("GRIDRELNOTA"));
    FRAPESQUISA_RELNOTA->layout()->addWidget(GRIDRELNOTA);
    LBLITENSELECIONADOS_RELNOTA = new QLabel(FRAPESQUISA_RELNOTA);
    LBLITENSELECIONADOS_RELNOTA->setObjectName(QStringLiteral("LBLITENSELECIONADOS_RELNOTA"));
    LBLTOTAL_RELNOTA = new QLabel(FRAPESQUISA_RELNOTA);
    LBLTOTAL_RELNOTA->setObjectName(QStringLiteral("LBLTOTAL_RELNOTA"));
    FRAPESQUISA_RELNOTA->layout()->addWidget(LBLITENSELECIONADOS_RELNOTA);
    FRAPESQUISA_RELNOTA->layout()->addWidget(LBLTOTAL_RELNOTA);
    FRAINFO_CALCULO->layout()->addWidget(new QLabel(
        QStringLiteral("CALCULO DO VALOR DO PRODUTO-MEDIA PONDERADA VALORXQTDE "), FRAINFO_CALCULO));
    LBLvPONDERADO = valueLabel(FRAINFO_CALCULO, "LBLvPONDERADO", "VALOR MEDIO PONDERADO .: R$");
    LBLvIVTARIO = valueLabel(FRAINFO_CALCULO, "LBLvIVTARIO", "VALOR UNITARIO IVTARIO .: R$");
    LBLvDIFERENCA = valueLabel(FRAINFO_CALCULO, "LBLvDIFERENCA", "DIFERENÇA VALORES .: R$");
    LBLQTDE_IVTARIO = valueLabel(FRAINFO_CALCULO, "LBLQTDE_IVTARIO", "QTDE DE PEÇAS DO IVTARIO");
    LBLvTotalIVTARIADO = valueLabel(FRAINFO_CALCULO, "LBLvTotalIVTARIADO", "VALOR TOTAL  IVTARIO .: R$");
    LBLvTotalPONDERADO = valueLabel(FRAINFO_CALCULO, "LBLvTotalPONDERADO", "VALOR TOTAL PONDERADO .: R$");
    LBLvTotalDIFRENCA = valueLabel(FRAINFO_CALCULO, "LBLvTotalDIFRENCA", "DIFERENÇA TOTAL VALORES .: R$");
    // Another model asks for a search of its own.
    connect(CMBMODREL_IVTARIO, &QComboBox::activated, this, [this] { forgetInventoryResult(); });
    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex calls made while
    // the lists are filled do not run these handlers.
    connect(CMBANOIVTARIO, &QComboBox::activated, this, [this] { CMBANOIVTARIO_Click(); });
    connect(CMBTABELAIVTARIO, &QComboBox::activated, this, [this] { CMBTABELAIVTARIO_Click(); });
    connect(CMBAAMMEstq, &QComboBox::activated, this, [this] { CMBAAMMEstq_Click(); });
    connect(CMBARQUIVO, &QComboBox::activated, this, [this] { CMBARQUIVO_Click(); });
    // What the period box shows is what filters: emptied, it takes its period with it.
    connect(CMBAAMMEstq, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // Unlike activated, editTextChanged also fires when code empties the box, so a clear()
        // that removes its text drops the period too. Typed text that is not empty leaves LBLnAEF
        // as it was until an entry is activated.
        if (t.isEmpty()) LBLnAEF.clear();
    });
}

void ConsultationScreen::showInventoryTotal(bool shown) {
    inventoryTotalCaption_->setVisible(shown);
    LBLTOTAL->setVisible(shown);
}

// Withdraws what an earlier search left on screen, to be called when a choice that search depended
// on changes. It hides tabs and buttons only; the grids and labels keep their contents until the
// next load.
void ConsultationScreen::forgetInventoryResult() {
    TABGERAL->setTabVisible(profile_.resultTab, false);
    if (profile_.detailedInventory) {
        // Tabs 6 and 8 are the ones CARREGAR_GRIDIVTARIO_DETALHADO opens, so they are touched only
        // for a profile with the detailed inventory.
        TABGERAL->setTabVisible(6, false);
        TABGERAL->setTabVisible(8, false);
    }
    for (QPushButton* b : {BtImp, BTEXCEL, BTGERARTXT}) b->hide();
    // The button follows TABELA_IVTARIO as it stands at the moment of this call.
    BTPESQUISAR->setVisible(!TABELA_IVTARIO.isEmpty());
}

// Fills the years and the report models and leaves the table list empty, since its entries depend
// on the year and are loaded by CMBANOIVTARIO_Click.
void ConsultationScreen::fillInventoryLists() {
    CMBANOIVTARIO->clear();
    const db::RecordSet years = db::CONECTAR_BANCODADOS(kVeldrano).connection().query(
        QStringLiteral("SELECT ANO_NR FROM ZTR_ANO WHERE SIT_REG = 'E' ORDER BY ANO_NR"));
    for (int r = 0; r < years.size(); ++r) CMBANOIVTARIO->addItem(years.text(r, 0));
    // Adding entries to an empty combo box can select the first one. Index -1 undoes that, so no
    // year appears chosen before the user picks one and its handler runs.
    CMBANOIVTARIO->setCurrentIndex(-1);
    CMBMODREL_IVTARIO->clear();
    CMBMODREL_IVTARIO->addItems(
        {QStringLiteral("MODELO PADRÃO"), QStringLiteral("MODELO INVENTARIO-CONTMACTIC")});
    CMBMODREL_IVTARIO->setCurrentIndex(-1);
    CMBTABELAIVTARIO->clear();
}

void ConsultationScreen::CMBANOIVTARIO_Click() {
    guarded("CMBANOIVTARIO_Click", "00037", [&] {
        const QString year = CMBANOIVTARIO->currentText();
        if (year.isEmpty()) return;
        // Keeps the third and fourth characters, so "2023" becomes "23". The list query and
        // inventoryRows both receive the year in this two-digit form.
        LBLANO = year.mid(2, 2);
        forgetInventoryResult();
        // The table box's caption goes with the first year chosen, for the life of the screen.
        findChild<QLabel*>(QStringLiteral("LBLMESTQIVTARIO"))->hide();
        CMBTABELAIVTARIO->clear();
        // The table chosen for another year goes with it.
        TABELA_IVTARIO.clear();
        // A year with list rows but no table named by any of them offers an empty list, without a
        // word; only a year without list rows says there is no inventory.
        const db::RecordSet rs = db::CONECTAR_BANCODADOS(kVeldrano).connection().query(
            QStringLiteral(
                "SELECT NOMETAB_IVTARIO FROM fiscal_arqsf_arqivtario WHERE SIT_REG = 'E' AND ANO = "
                "? AND MES = '12'"),
            {LBLANO});
        // With no list rows the year box is emptied as well, so it does not go on showing a year
        // that has no inventory to search.
        if (rs.size() == 0) {
            ui().message(QStringLiteral("Não Ha Arquivo de Inventario Registrado no Sistema"),
                         QStringLiteral("Informação ao Usuario"), Icon::Information);
            CMBANOIVTARIO->setCurrentIndex(-1);
            CMBANOIVTARIO->setEditText(QString());
            return;
        }
        for (int r = 0; r < rs.size(); ++r)
            if (!rs.isNull(r, 0)) CMBTABELAIVTARIO->addItem(rs.text(r, 0));
        // Nothing is preselected, even when there is a single table: TABELA_IVTARIO is set only
        // when the user activates an entry.
        CMBTABELAIVTARIO->setCurrentIndex(-1);
    });
}

void ConsultationScreen::CMBTABELAIVTARIO_Click() {
    guarded("CMBTABELAIVTARIO_Click", "T077000", [&] {
        if (CMBTABELAIVTARIO->currentText().isEmpty()) return;
        // Stored before forgetInventoryResult, which reads it to decide whether the search button
        // shows. In the other order the first table chosen would leave the button hidden.
        TABELA_IVTARIO = CMBTABELAIVTARIO->currentText();
        forgetInventoryResult();
    });
}

// Loads the inventory of the year and table chosen into GRIDDADOS. In the detailed case it also
// leaves the product's quantity, unit value and total in labels, two of which
// CARREGAR_GRIDIVTARIO_DETALHADO reads back as its input, so this search has to run before that
// one.
void ConsultationScreen::CARREGAR_GRIDSPED_BLOCOH_CONTMATIC() {
    guarded("CARREGAR_GRIDSPED_BLOCOH_CONTMATIC", "00021", [&] {
        // The position of a column matters: plainNumbers below addresses QTDE, VL_UNIT and
        // VL_ITEM_IR as 5, 7 and 14, counted from zero. Inserting or moving a column means
        // changing those numbers too.
        static const Column columns[] = {
            {"ANO", 900, kCentre},       {"MES", 900, kCentre},       {"COD_ITEM", 1000, kCentre},
            {"DESCR_ITEM", 5000, kLeft}, {"COD_NCM", 1200, kLeft},    {"QTDE", 1200, kLeft},
            {"UNID_INV", 1500, kCentre}, {"VL_UNIT", 1800, kLeft},    {"ALIQ_ICMS", 1200, kLeft},
            {"VL_ICMS", 800, kCentre},   {"ALIQ_PIS", 1200, kCentre}, {"VL_PIS", 1000, kCentre},
            {"ALIQ_PIS", 1200, kCentre}, {"VL_PIS", 1500, kCentre},   {"VL_ITEM_IR", 1800, kCentre},
            {"IND_PROP", 1200, kCentre}, {"CNPJ", 1500, kCentre},     {"UF", 500, kCentre},
        };
        guarded("AJUSTAR_GRIDIVTARIO", "00020", [&] { layOut(*GRIDDADOS, columns); });
        // Both conditions are needed: the report code alone does not give the detailed form on a
        // profile that lacks it.
        const bool detailed = LBLcREL == QLatin1String("185") && profile_.detailedInventory;
        // The figures of one product are this search's or none: an earlier product's never remain.
        if (detailed)
            for (QLabel* l : {LBLQTDE_IVTARIO, LBLvIVTARIO, LBLvTotalIVTARIADO}) l->clear();
        std::optional<qint64> product;
        // An empty code leaves the optional unset, which is different from product 0. Text that is
        // not a number would be passed as 0, the value toLongLong returns when it fails.
        if (!LBLCODPROD.isEmpty()) product = LBLCODPROD.toLongLong();
        Outcome<db::RecordSet> rs = inventoryRows(db::CONECTAR_BANCODADOS(kVeldrano).connection(), LBLANO,
                                                  TABELA_IVTARIO, detailed, product);
        // A refused search and an empty one end alike, with the result tab and its buttons hidden;
        // only the message differs. The size is read only when the outcome holds rows.
        if (!rs || rs->size() == 0) {
            showRefusal(rs ? noDataSelected() : rs.refusal());
            TABGERAL->setTabVisible(profile_.resultTab, false);
            BtImp->hide();
            BTEXCEL->hide();
            return;
        }
        Decimal total;
        const QString qtd = QStringLiteral("QTD"), unit = QStringLiteral("VL_UNIT"),
                      ir = QStringLiteral("VL_ITEM_IR");
        for (int r = 0; r < rs->size(); ++r) {
            // Null item values are left out of the sum. The sum runs over all rows, detailed or
            // not, while the labels below are written only in the detailed case.
            if (const auto v = field(*rs, r, ir)) total = total + *v;
            if (!detailed) continue;
            // Each row overwrites the labels, so the last value that is not null stays. With
            // quantities 10, null and 4 the label ends at 4, whereas the total adds up every row.
            if (const auto q = field(*rs, r, qtd)) LBLQTDE_IVTARIO->setText(q->toBrazilianPlain());
            if (const auto v = field(*rs, r, unit)) LBLvIVTARIO->setText(unitValue(*v));
            if (const auto v = field(*rs, r, ir)) LBLvTotalIVTARIADO->setText(money(*v));
        }
        // The count is taken before the rows are moved into the grid, because the record set must
        // not be relied on after the move.
        const int n = rs->size();
        GRIDDADOS->loadRows(std::move(rs.value()));
        // QTDE, VL_UNIT and VL_ITEM_IR, each the field's value without a format mask.
        plainNumbers(*GRIDDADOS, {5, 7, 14});
        GRIDDADOS->setEnabled(true);
        LBLITENSELECIONADOS->setText(QStringLiteral("Foram Selecionados ") + QString::number(n) +
                                     QStringLiteral(" Items"));
        LBLITENSELECIONADOS->show();
        // The inventory's total belongs to the members that weigh one product against it.
        LBLTOTAL->setText(profile_.detailedInventory ? money(total) : QString());
        // The total row shares FRARESULTADO with the stock listing, which hides it, so its
        // visibility is set again at each successful load.
        showInventoryTotal(profile_.detailedInventory);
        TABGERAL->setTabVisible(profile_.resultTab, true);
        TABGERAL->setCurrentIndex(profile_.resultTab);
        FRARESULTADO->show();
        // Only the detailed inventory has a printed report; the extract belongs to register 0200.
        BtImp->setVisible(detailed);
        BTEXCEL->show();
    });
}

// Lists the product's document lines in GRIDRELNOTA and weighs them against the inventory figures
// already on screen. The product comes from LBLCODPROD, and the unit value and quantity from the
// labels filled by the inventory search.
void ConsultationScreen::CARREGAR_GRIDIVTARIO_DETALHADO() {
    guarded("CARREGAR_GRIDIVTARIO_DETALHADO", "00021", [&] {
        static const Column columns[] = {
            {"ITEM", 900, kCentre},       {"IDpRNF", 900, kCentre},
            {"COD_ITEM", 1000, kCentre},  {"DESCR_ITEM", 5000, kLeft},
            {"COD_NCM", 1200, kLeft},     {"QTDE", 1200, kLeft},
            {"NR FISCAL", 1500, kCentre}, {"nAEF", 800, kLeft},
            {"vUnCom", 1200, kLeft},      {"vProd", 800, kCentre},
            {"CodProd", 800, kCentre},    {"IDtLF", 5000, kCentre},
            {"DF-DATA", 2500, kCentre},   {"PARTICIPANTE", 2500, kCentre},
            {"AAMM", 2500, kCentre},
        };
        guarded("AJUSTAR_GRIDIVTARIO_DETALHADO", "00020", [&] { layOut(*GRIDRELNOTA, columns); });
        const db::RecordSet rs =
            productLines(db::CONECTAR_BANCODADOS(kVeldrano).connection(), LBLCODPROD.toLongLong());
        // Without lines there is nothing to weigh, so the inventory's own figures are cleared
        // along with the computed ones, and both detail tabs are hidden. No figure of an earlier
        // product is left beside an empty list.
        if (rs.size() == 0) {
            ui().message(QStringLiteral("Não ocorreu Seleção de Dados !"), QStringLiteral("ATENÇÃO"),
                         Icon::Exclamation);
            for (QLabel* l : {LBLQTDE_IVTARIO, LBLvTotalDIFRENCA, LBLvTotalIVTARIADO, LBLvTotalPONDERADO,
                              LBLvDIFERENCA, LBLvPONDERADO, LBLvIVTARIO})
                l->clear();
            TABGERAL->setTabVisible(8, false);
            FRAINFO_CALCULO->hide();
            TABGERAL->setTabVisible(6, false);
            BTGERARTXT->hide();
            BtImp->hide();
            return;
        }
        std::vector<ProductLine> lines;
        lines.reserve(rs.size());
        // One row more than the records, because row 0 is left out of the filling: record r goes
        // to grid row r + 1, which is also the item number shown in the first column.
        GRIDRELNOTA->setRows(rs.size() + 1);
        for (int r = 0; r < rs.size(); ++r) {
            const int g = r + 1;
            auto cell = [&](int col, const QString& text) { GRIDRELNOTA->setTextMatrix(g, col, text); };
            const auto q = field(rs, r, QStringLiteral("qCom"));
            const auto u = field(rs, r, QStringLiteral("vUnCom"));
            const auto v = field(rs, r, QStringLiteral("vProd"));
            // Nulls are passed on as empty optionals, not as zeros, so weigh can tell a missing
            // quantity or value from a real zero. These are the full values; the two places of the
            // grid cells do not affect the average.
            lines.push_back({q, u, v});
            cell(0, QString::number(g));
            cell(1, rs.text(r, QStringLiteral("IDpRNF")));
            cell(2, rs.text(r, QStringLiteral("COD_ITEM")));
            cell(3, rs.text(r, QStringLiteral("NOME_PRODUTO")));
            cell(4, rs.text(r, QStringLiteral("NCM")));
            cell(5, q ? q->toBrazilianPlain() : QString());
            cell(6, rs.text(r, QStringLiteral("NR_FISCAL")));
            cell(7, rs.text(r, QStringLiteral("nAEF")));
            cell(8, u ? money(*u) : QString());
            cell(9, v ? money(*v) : QString());
            cell(10, rs.text(r, QStringLiteral("CODPROD")));
            // Written only when there is a type, so that a row without one gets no stray dash. An
            // identifier 12 with type ABC shows as "12-ABC".
            if (!rs.isNull(r, QStringLiteral("Tipo_TLF")))
                cell(11, rs.text(r, QStringLiteral("IDtTLF")) + QStringLiteral("-") +
                             rs.text(r, QStringLiteral("Tipo_TLF")));
            if (!rs.isNull(r, QStringLiteral("NUM_DOC"))) {
                const QString d = rs.text(r, QStringLiteral("DT_DOC"));
                // The number is padded with zeros to nine characters and a longer one is kept
                // whole. The date is stored as eight digits without separators and is split two,
                // two and four: document 1234 with 05032023 gives "000001234-05/03/2023".
                cell(12, rs.text(r, QStringLiteral("NUM_DOC")).rightJustified(9, QLatin1Char('0')) +
                             QStringLiteral("-") + d.left(2) + QStringLiteral("/") + d.mid(2, 2) +
                             QStringLiteral("/") + d.mid(4, 4));
            }
            cell(14, rs.text(r, QStringLiteral("AAMM")));
        }
        // The inventory's figures as shown, read back in their Brazilian form; none when the
        // inventory search found none.
        const std::optional<Decimal> unit = Decimal::parseBrazilian(LBLvIVTARIO->text());
        // The label was written with toBrazilianPlain, so the quantity comes back with its
        // decimals. The unit value was written by unitValue and so carries two to six places.
        const std::optional<Decimal> quantity = Decimal::parseBrazilian(LBLQTDE_IVTARIO->text());
        const WeightedFigures w = weigh(lines, unit, quantity);
        GRIDRELNOTA->setEnabled(true);
        LBLITENSELECIONADOS_RELNOTA->setText(QStringLiteral("Foram Selecionados ") +
                                             QString::number(w.lines) + QStringLiteral(" Items"));
        LBLITENSELECIONADOS_RELNOTA->show();
        LBLTOTAL_RELNOTA->setText(money(w.lineTotal));
        LBLTOTAL_RELNOTA->show();
        // A figure that weigh could not give blanks its label instead of showing zero, which also
        // removes the figure of the product weighed before.
        auto show = [](QLabel* l, const std::optional<Decimal>& d) { l->setText(d ? money(*d) : QString()); };
        show(LBLvPONDERADO, w.average);
        show(LBLvDIFERENCA, w.difference);
        show(LBLvTotalPONDERADO, w.totalWeighted);
        show(LBLvTotalDIFRENCA, w.totalDifference);
        TABGERAL->setTabVisible(6, true);
        FRAPESQUISA_RELNOTA->show();
        TABGERAL->setTabVisible(8, true);
        FRAINFO_CALCULO->show();
        // Both detail tabs are opened, but the lines in tab 6 come to the front; the calculation
        // in tab 8 is left for the user to select.
        TABGERAL->setCurrentIndex(6);
        BtImp->show();
        BTGERARTXT->hide();
    });
}

// Fills the period and ordering lists of the stock search. The file list is only emptied here,
// since CMBAAMMEstq_Click loads it for the period chosen.
void ConsultationScreen::fillStockLists() {
    CMBAAMMEstq->clear();
    // Each entry keeps its own period: two periods may share a label.
    const db::RecordSet periods = db::CONECTAR_BANCODADOS(kVeldrano).connection().query(
        QStringLiteral("SELECT AAMM, nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' ORDER BY AAMM, nAEF"));
    // The label is AAMM and the item's data is nAEF. CMBAAMMEstq_Click reads the data by index, so
    // of two entries with the same label the one picked is the one used.
    for (int r = 0; r < periods.size(); ++r) CMBAAMMEstq->addItem(periods.text(r, 0), periods.text(r, 1));
    CMBAAMMEstq->setCurrentIndex(-1);
    CMBORDERNAR1->clear();
    CMBORDERNAR1->addItems({QStringLiteral("COD ITEM"), QStringLiteral("DESCRIÇÃO ITEM")});
    // Unlike the other lists, this one starts on an entry, so a search without any choice is
    // ordered by item code.
    CMBORDERNAR1->setCurrentIndex(0);
    CMBARQUIVO->clear();
}

void ConsultationScreen::CMBAAMMEstq_Click() {
    guarded("CMBAAMMEstq_Click", "T753069", [&] {
        const QString text = CMBAAMMEstq->currentText();
        if (text.isEmpty()) return;
        const int i = CMBAAMMEstq->currentIndex();
        // The text in the box may differ from the entry at the current index, and that entry's
        // period would then be the wrong one. The index is trusted only when its label equals the
        // text shown; otherwise the period becomes "0".
        LBLnAEF = i >= 0 && CMBAAMMEstq->itemText(i) == text ? CMBAAMMEstq->itemData(i).toString()
                                                             : QStringLiteral("0");
        // Here the year is the first two characters, "23" out of "2301", while the inventory takes
        // it from the end of a four-digit year. Both write to the same LBLANO.
        LBLANO = text.left(2);
        CMBARQUIVO->clear();
        // Cleared before the query, so a period without files cannot leave the previous period's
        // table selected for the search.
        TABELA_ESTQESCR.clear();
        const db::RecordSet rs = db::CONECTAR_BANCODADOS(kVeldrano).connection().query(
            QStringLiteral(
                "SELECT NOMETAB_ESTQESCR FROM fiscal_arqsf_arqestqescr WHERE nAEF = ? AND SIT_REG = 'E'"),
            {LBLnAEF.toLongLong()});
        if (rs.size() == 0) {
            ui().message(QStringLiteral("Não Ha ARQUIVO REFERENTE A ESCRITURAÇÃO INFORMADA"));
            return;
        }
        for (int r = 0; r < rs.size(); ++r)
            if (!rs.isNull(r, 0)) CMBARQUIVO->addItem(rs.text(r, 0));
        CMBARQUIVO->setCurrentIndex(-1);
    });
}

void ConsultationScreen::CMBARQUIVO_Click() {
    guarded("CMBARQUIVO_Click", "T753069", [&] {
        if (CMBARQUIVO->currentText().isEmpty()) return;
        // This is the table CARREGAR_GRIDESTQESCR will read, so the search button is shown only
        // once it is set.
        TABELA_ESTQESCR = CMBARQUIVO->currentText();
        BTPESQUISAR->show();
    });
}

// Loads the stock of the chosen period and table into GRIDDADOS, the same grid and result tab the
// block H inventory uses. It therefore lays out the columns anew and hides the inventory total.
void ConsultationScreen::CARREGAR_GRIDESTQESCR() {
    guarded("CARREGAR_GRIDESTQESCR", "00021", [&] {
        guarded("AJUSTAR_GRIDESTQESCR", "00020", [&] {
            static const Column columns[] = {
                {"Código Item", 1500, kCentre},
                {"Descrição Item", 5000, kLeft},
                {"NCM", 1200, kCentre},
                {"Quant", 1200, kCentre},
                {"Unidade de Medida", 1800, kCentre},
                {"Tipo Item", 3000, kLeft},
                {"CNPJ - Detentor da Mercadoria", 2500, kLeft},
            };
            layOut(*GRIDDADOS, columns);
        });
        const QString order = CMBORDERNAR1->currentText();
        // The order is recognised by comparing the caption with the strings added in
        // fillStockLists. A caption changed in only one of the two places would fall through to
        // None and lose the ordering without any message.
        const StockOrder o = order == QStringLiteral("COD ITEM")         ? StockOrder::Code
                             : order == QStringLiteral("DESCRIÇÃO ITEM") ? StockOrder::Description
                                                                         : StockOrder::None;
        Outcome<db::RecordSet> rs = stockRows(db::CONECTAR_BANCODADOS(kVeldrano).connection(),
                                              LBLnAEF.toLongLong(), TABELA_ESTQESCR, o);
        if (!rs || rs->size() == 0) {
            showRefusal(rs ? noDataSelected() : rs.refusal());
            TABGERAL->setTabVisible(profile_.resultTab, false);
            BtImp->hide();
            BTEXCEL->hide();
            return;
        }
        // Counted before the move, as in the inventory load, since the message below still needs
        // the number.
        const int n = rs->size();
        GRIDDADOS->loadRows(std::move(rs.value()));
        showInventoryTotal(false);
        // Column 3 is Quant, counted from zero in the table above, and has to follow it if the
        // columns change.
        plainNumbers(*GRIDDADOS, {3});
        GRIDDADOS->setEnabled(true);
        LBLITENSELECIONADOS->setText(QStringLiteral("Foram Selecionados ") + QString::number(n) +
                                     QStringLiteral(" Items"));
        LBLITENSELECIONADOS->show();
        TABGERAL->setTabVisible(profile_.resultTab, true);
        TABGERAL->setCurrentIndex(profile_.resultTab);
        FRARESULTADO->show();
        // Printing is offered for every stock listing that has rows, whereas the block H load
        // shows this button only in its detailed form.
        BtImp->show();
        BTEXCEL->show();
    });
}

}  // namespace vel::sped::consult
