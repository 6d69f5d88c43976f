// The procedures that the members of the block-screen family do their own way: the bookkept
// stock of block K, the registers of block 0 and the inventory of block H, with their writers;
// and the period, table and inventory boxes of the members that have them.
#include "sped/blocks/block_members.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/decimal.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "sped/blocks/block_screen.h"
#include "sped/blocks/block_widgets.h"
#include "sped/blocks/data/block0_registers.h"
#include "sped/blocks/data/inventory.h"
#include "sped/blocks/data/listed_table.h"
#include "sped/blocks/data/partial_text_file.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generator_data.h"

namespace vel::sped::blocks {

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");

// The block screens' grids have no fixed column.
constexpr GridShape kBlockGrid{.shown = true, .fixedColumn = false};

// A number as the workstation shows it: a decimal comma, no grouping, no trailing zeros.
QString plainNumber(const db::RecordSet::Field& f) {
    if (!f) return {};
    if (const std::optional<Decimal> d = Decimal::parse(*f)) return d->toBrazilianPlain();
    return *f;
}

QString amount(const db::RecordSet::Field& f) {
    if (!f) return {};
    if (const std::optional<Decimal> d = Decimal::parse(*f)) return d->format(u"##,###,##0.00");
    return *f;
}

// A unit value with the six decimals that the register and its staging keep: the grid shows what
// the extract writes, so that quantity times unit value gives the item's amount.
QString unitValue(const db::RecordSet::Field& f) {
    if (!f) return {};
    if (const std::optional<Decimal> d = Decimal::parse(*f)) return d->format(u"##,###,##0.000000");
    return *f;
}

void fillPeriods(QComboBox* box, db::Connection& c) {
    box->clear();
    // Several periods may share a label: each entry keeps its own period's number.
    for (const PeriodEntry& p : periodEntries(c)) box->addItem(p.AAMM, p.nAEF);
    box->setCurrentIndex(-1);
}

// The period of the entry chosen; typed text codes nothing.
std::optional<qint64> chosenPeriod(QComboBox* box, int index) {
    if (index < 0 || index >= box->count() || box->itemText(index) != box->currentText()) return std::nullopt;
    return box->itemData(index).toLongLong();
}

QStringList rowCells(const FlexGrid& g, int row, int from, int to) {
    QStringList cells;
    for (int c = from; c <= to; ++c) cells << g.textMatrix(row, c);
    return cells;
}

// ---- block K: the bookkept stock -----------------------------------------------------------

const Column kK200Columns[] = {{"REG", 1000, kCentre}, {"DT_EST", 1500, kLeft},  {"COD ITEM", 3500, kLeft},
                               {"QTD", 1200, kLeft},   {"IND_EST", 1000, kLeft}, {"COD_PART", 3000, kLeft}};

void showK200(BlockScreen& s, const db::RecordSet& rows) {
    s.guarded("CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", [&] {
        FlexGrid& g = *s.GRIDDADOS;
        s.guarded("AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", [&] { layOut(g, kK200Columns, kBlockGrid); });
        if (rows.empty()) {
            s.noRows();
            s.showTab(s.FRARESULTADO, false, false);
            s.BTGERARTXT->setVisible(false);
            s.BTEXCEL->setVisible(false);
            return;
        }
        g.setRows(rows.size() + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, rows.field(r, c).value_or(QString()));
        g.setEnabled(true);
        s.showCount(s.FRARESULTADO->count, rows.size());
        s.showTab(s.FRARESULTADO, true, true);
        s.BTEXCEL->setVisible(true);
        s.BTGERARTXT->setVisible(true);
    });
}

// Whether the button rebuilds: a member with a method list only with the method "1", block K in
// its rebuild step.
bool rebuilds(const BlockScreen& s) {
    return s.profile().methodList ? s.LBLpOEScrit == QLatin1String("1") : s.LBLPSE == QLatin1String("4415");
}

void obterEstoque(BlockScreen& s) {
    s.LBLPROCESSO = QStringLiteral("GERAR ESTQESCRITURADO");
    if (s.CONSISTE()) return;
    const QString table = s.period->CMBARQUIVO->currentText();
    const qint64 nAEF = s.LBLnAEF.toLongLong();
    db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
    // The period's own list is checked before anything is emptied.
    if (!listedTable(h.connection(), stockTableList(), {nAEF}, table, escrituracaoRefusal()))
        return showRefusal(escrituracaoRefusal());
    s.resetWait();
    s.waitStep();
    if (rebuilds(s)) {
        s.waitStep();
        Outcome<db::RecordSet> rows = Outcome<db::RecordSet>(escrituracaoRefusal());
        s.guarded("ESCRITURAR_ESTOQUE_K200",
                  [&] { rows = ESCRITURAR_ESTOQUE_K200(h.connection(), nAEF, table, s.profile().k200Date); });
        if (!rows) return showRefusal(rows.refusal());
        // The members of the reduced flow show nothing of the rows: they load no grid.
        if (s.GRIDDADOS) {
            s.waitStep();
            showK200(s, *rows);
        }
        s.waitStep();
    }
    s.BTACAO->setVisible(false);
}

void writeK200(BlockScreen& s, const QString& path) {
    PartialTextFile file(path);
    // The grid holds the rows of the last rebuild, whatever method is chosen since.
    if (s.profile().methodList || s.LBLPSE == QLatin1String("4415"))
        for (int r = 1; r < s.GRIDDADOS->rows(); ++r)
            file.gridLine(QStringLiteral("K200"), rowCells(*s.GRIDDADOS, r, 1, 5));
    file.commit();
}

void fillListsK(BlockScreen& s) {
    SearchPanel& p = *s.search;
    PREENCHER_COMBO(p.CMBMOVIMENTACAO_ESTQ, QStringLiteral("fiscal_arqsf_mvestq_pse"),
                    QStringLiteral("MOVIMENTACAO_ESTQ"));
    p.CMBMOVIMENTACAO_ESTQ->setCurrentIndex(-1);
    {
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        fillPeriods(p.CMBAAMM, h.connection());
        fillPeriods(s.period->CMBAAMMEstq, h.connection());
    }
    struct Fill {
        QComboBox* box;
        const char* table;
        const char* column;
    };
    for (const Fill& f : {Fill{p.CMBTIPO_MOVE, "fiscal_arqsf_mvestq_idtipo", "TIPO_MOVE"},
                          Fill{p.CMBIDENTIFICAO_EMISSOR, "fiscalztr_IDF_EM", "IDENTIFICAO_EMISSOR"},
                          Fill{p.CMBTIPONF, "FISCALZTR_tpnf", "TIPO_NF"}}) {
        PREENCHER_COMBO(f.box, QString::fromLatin1(f.table), QString::fromLatin1(f.column));
        f.box->setCurrentIndex(-1);
    }
    p.CMBFILTRO->clear();
    p.CMBFILTRO->addItems({QStringLiteral("Data LDF"), QStringLiteral("Data DF")});
    p.CMBFILTRO->setCurrentText(QStringLiteral("Data DF"));
    s.CMBFILTRO_Click();
    PREENCHER_COMBO_FILTRO_TEXTO(p.CMBLDF, QStringLiteral("fiscalztr_tldf"), QStringLiteral("LDF"),
                                 QStringLiteral("Estq_E"), QStringLiteral("S"));
    p.CMBLDF->setCurrentIndex(-1);
    PREENCHER_COMBO(p.CMBTIPO_TLF, QStringLiteral("fiscalztr_tlf_idtipo"), QStringLiteral("TIPO_tlf"));
    p.CMBTIPO_TLF->setCurrentIndex(-1);
    p.CMBORDENAR->clear();
    p.CMBORDENAR->addItems(
        {QStringLiteral("Nr Fiscal"), QStringLiteral("Razão Social"), QStringLiteral("Nr Nota Fiscal")});
    p.CMBORDENAR->setCurrentIndex(0);
    p.CMBRELATORIO->clear();
    p.CMBRELATORIO->addItem(QStringLiteral("Padrão"));
    p.CMBGRID->clear();
    p.CMBGRID->addItems({QStringLiteral("Normal"), QStringLiteral("Detalhada")});
}

void searchK(BlockScreen& s) {
    const QString number = s.search->TXTNR_FISCAL->text().trimmed();
    bool digits = true;
    for (QChar c : number) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits || number.size() > 18)
        return void(ui().message(QStringLiteral("O NUMERO FISCAL DEVE CONTER SOMENTE NUMEROS")));
    const MovementFilter filter = s.movementFilter();
    s.CARREGAR_GRIDESTOQUE_MVESTQ(filter);
    // The grid of the kind chosen, or all three, each with its own kind; the exits too have theirs.
    const bool all = s.search->CMBMOVIMENTACAO_ESTQ->currentText().isEmpty();
    const QString& kind = s.LBLMvEstq;
    s.CARREGAR_GRIDS_ITENS(filter, all || kind == QLatin1String("0") || kind == QLatin1String("1"),
                           all || kind == QLatin1String("2"), all || kind == QLatin1String("3"));
}

// ---- block 0: registers 0200 and 0400 --------------------------------------------------------

const Column k0200Columns[] = {
    {"REG", 800, kCentre},        {"COD_ITEM", 1500, kCentre},   {"DESCR_ITEM", 5000, kLeft},
    {"COD_BARRA", 2000, kCentre}, {"COD_ANT_ITEM", 1200, kLeft}, {"UNID_INV", 1500, kCentre},
    {"TIPO_ITEM", 3000, kLeft},   {"COD_NCM", 1200, kLeft},      {"EX_IPI", 800, kCentre},
    {"COD_GEN", 1200, kCentre},   {"COD_LST", 1000, kCentre},    {"ALIQ_ICMS", 1200, kCentre},
    {"CEST ", 1200, kCentre}};
const Column k0400Columns[] = {{"REG", 800, kCentre}, {"COD_NAT", 1500, kCentre}, {"DESCR_NAT", 7000, kLeft}};

void fillList0(BlockScreen& s) {
    db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
    fillPeriods(s.period->CMBAAMMEstq, h.connection());
}

void showRegister(BlockScreen& s, const QString& code, const db::RecordSet& rows,
                  std::span<const Column> columns) {
    FlexGrid& g = *s.GRIDDADOS;
    layOut(g, columns, kBlockGrid);
    if (rows.empty()) {
        s.noRows();
        s.showTab(s.FRARESULTADO, false, false);
        s.BTEXCEL->setVisible(false);
        s.BTGERARTXT->setVisible(true);
        return;
    }
    g.setRows(rows.size() + 1);
    const int count = static_cast<int>(columns.size());
    for (int r = 0; r < rows.size(); ++r) {
        g.setTextMatrix(r + 1, 0, code);
        for (int c = 1; c < count; ++c) {
            const db::RecordSet::Field& f = rows.field(r, c - 1);
            QString text = code == QLatin1String("0200") && c == 11 ? plainNumber(f) : f.value_or(QString());
            if (code == QLatin1String("0200") && c == 3 && !f) text = QStringLiteral("SEM GTIN");
            g.setTextMatrix(r + 1, c, text);
        }
    }
    g.setEnabled(true);
    s.showCount(s.FRARESULTADO->count, rows.size());
    // The tab names the register it lists: "Bloco 0200" or "Bloco 0400".
    for (int i = 0; i < s.TABGERAL->count(); ++i)
        if (s.TABGERAL->widget(i)->isAncestorOf(s.FRARESULTADO))
            s.TABGERAL->setTabText(i, QStringLiteral("Bloco ") + code);
    s.showTab(s.FRARESULTADO, true, true);
    s.BTEXCEL->setVisible(true);
    s.BTGERARTXT->setVisible(true);
}

void search0(BlockScreen& s) {
    const qint64 nAEF = s.LBLnAEF.toLongLong();
    if (s.LBLPSE == QLatin1String("4403")) {
        s.guarded("CARREGAR_GRIDSPED_BLOCO_0200", [&] {
            db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
            showRegister(s, QStringLiteral("0200"), register0200(h.connection(), nAEF), k0200Columns);
        });
    } else if (s.LBLPSE == QLatin1String("4406")) {
        s.guarded("CARREGAR_GRIDSPED_BLOCO_0400", [&] {
            db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
            showRegister(s, QStringLiteral("0400"), register0400(h.connection(), nAEF), k0400Columns);
        });
    }
}

void write0(BlockScreen& s, const QString& path) {
    PartialTextFile file(path);
    for (int r = 1; r < s.GRIDDADOS->rows(); ++r) {
        // The CEST of column 12 is shown only; the 0200 line ends with ALIQ_ICMS.
        if (s.LBLPSE == QLatin1String("4403"))
            file.gridLine(QStringLiteral("0200"), rowCells(*s.GRIDDADOS, r, 1, 11));
        else if (s.LBLPSE == QLatin1String("4406"))
            file.gridLine(QStringLiteral("0400"), rowCells(*s.GRIDDADOS, r, 1, 2));
    }
    file.commit();
}

// ---- block H: the inventory --------------------------------------------------------------------

const Column kInventoryColumns[] = {
    {"REG", 1000, kCentre},    {"COD ITEM", 3500, kLeft},  {"UNID", 1200, kLeft},
    {"QTD", 1200, kLeft},      {"VL_UNIT", 1500, kLeft},   {"VL_ITEM", 1500, kLeft},
    {"IND_PROP", 1000, kLeft}, {"COD_PART", 3000, kLeft},  {"TXT_COMPL", 5000, kLeft},
    {"COD_CTA", 1000, kLeft},  {"VL_ITEM_IR", 1500, kLeft}};

const char* const kMotives[] = {
    "01-No Final do Periodo", "02-Na Mudança de Forma de Tributação da Mercadoria(ICMS)",
    "03-Na Solicitação de Baixa Cadastral,paralisação Temporaria e Outras Situaçãoes)",
    "04-Na Alteração de Regime de Pagamento - condição do Contribuinte", "05-Por Determinação do Fiscos"};

void fillListsH(BlockScreen& s) {
    InventoryPanel& p = *s.inventory;
    p.CMBMOTIVO_INVENTARIO->clear();
    for (const char* m : kMotives) p.CMBMOTIVO_INVENTARIO->addItem(QString::fromUtf8(m));
    p.CMBMOTIVO_INVENTARIO->setCurrentIndex(-1);
    PREENCHER_COMBO(p.CMBANO, QStringLiteral("ZTR_ANO"), QStringLiteral("ANO_NR"));
    p.CMBANO->setCurrentIndex(-1);
}

void showInventory(BlockScreen& s, const Inventory& inv) {
    s.guarded("CARREGAR_GRIDINVENTARIO", [&] {
        FlexGrid& g = *s.GRIDDADOS;
        layOut(g, kInventoryColumns, kBlockGrid);
        // An empty inventory totals nothing: the totals of an earlier load do not stay.
        s.FRAESTOQUE->count->setText(QString::number(inv.rows.size()));
        s.FRAESTOQUE->value->setText(inv.total.format(u"##,###,##0.00"));
        if (inv.rows.empty()) {
            s.noRows();
            s.showTab(s.FRARESULTADO, false, false);
            s.BTEXCEL->setVisible(false);
            return;
        }
        g.setRows(inv.rows.size() + 1);
        for (int r = 0; r < inv.rows.size(); ++r)
            for (int c = 0; c < 11; ++c) {
                const db::RecordSet::Field& f = inv.rows.field(r, c);
                g.setTextMatrix(r + 1, c,
                                c == 3                ? plainNumber(f)
                                : c == 4              ? unitValue(f)
                                : (c == 5 || c == 10) ? amount(f)
                                                      : f.value_or(QString()));
            }
        g.setEnabled(true);
        s.FRARESULTADO->count->setVisible(true);
        s.showTab(s.FRARESULTADO, true, true);
        s.BTEXCEL->setVisible(true);
    });
}

void ivto(BlockScreen& s) {
    s.LBLPROCESSO = QStringLiteral("GERAR IVTARIO");
    if (s.CONSISTE()) return;
    InventoryPanel& p = *s.inventory;
    const QDate date = QDate::fromString(p.MSKDT_IVTARIO->text(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return ui().message(QStringLiteral("FAVOR INFORMAR A DATA DO INVENTARIO")), void();
    db::Handle veldrano = db::CONECTAR_BANCODADOS(kVeldrano);
    if (!listedTable(veldrano.connection(), inventoryTableList(), {s.LBLANO, QStringLiteral("12")},
                     s.chosenInventoryTable, escrituracaoRefusal()))
        return showRefusal(escrituracaoRefusal());
    s.resetWait();
    s.waitStep();
    if (s.LBLPSE == QLatin1String("4425")) {
        db::Handle sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
        // The staged inventory and the staging lock need what the program adds to the installation.
        if (Check missing = db::installationCheck(
                {{kVeldrano, &veldrano.connection()}, {QStringLiteral("VELDRANO_SPED"), &sped.connection()}},
                db::work::kBlockH))
            return showRefusal(*missing);
        // The staging tables belong to one run at a time, the generator's or this screen's.
        auto lock = GenerationLock::take(sped.connection().settings());
        if (!lock) return showRefusal(lock.refusal());
        s.waitStep();
        Outcome<Inventory> inv = Outcome<Inventory>(escrituracaoRefusal());
        s.guarded("GERAR_BLOCOH", [&] {
            inv =
                stageInventory(veldrano.connection(), sped.connection(), *lock.value(), s.LBLANO,
                               s.chosenInventoryTable, {date, p.CMBMOTIVO_INVENTARIO->currentText().left(2)});
        });
        if (!inv) return showRefusal(inv.refusal());
        showInventory(s, *inv);
        s.waitStep();
        s.waitStep();
    }
    s.BTACAO->setVisible(false);
    s.BTGERARTXT->setVisible(true);
    s.FRADADOS->setEnabled(false);
}

void writeH(BlockScreen&, const QString& path) {
    db::Handle sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
    writeBlockHFile(sped.connection(), path);
}

}  // namespace

MemberProcedures blockKProcedures() {
    return {fillListsK, searchK, obterEstoque, writeK200};
}
MemberProcedures block0Procedures() {
    return {fillList0, search0, nullptr, write0};
}
MemberProcedures blockHProcedures() {
    return {fillListsH, nullptr, ivto, writeH};
}

// ---- the check, and the period and table boxes, shared by the members that have them ---------

bool BlockScreen::CONSISTE() {
    bool refused = false;
    guarded("CONSISTE", [&] {
        const auto refuse = [&](const char* text) {
            ui().message(QString::fromUtf8(text));
            refused = true;
        };
        if (inventory) {
            if (LBLPROCESSO != QLatin1String("GERAR IVTARIO")) return;
            if (inventory->CMBANO->currentText().isEmpty()) return refuse("FAVOR INFORMAR O ANO");
            if (inventory->CMBARQUIVO->currentText().isEmpty())
                return refuse("FAVOR INFORMAR A ESCRITURAÇÃO");
            if (inventory->CMBMOTIVO_INVENTARIO->currentText().isEmpty())
                return refuse("FAVOR INFORMAR O MOTIVO DO INVENTARIO");
            if (inventory->MSKDT_IVTARIO->text() == MaskedDateBox::EMPTY)
                return refuse("FAVOR INFORMAR A DATA DO INVENTARIO");
            return;
        }
        if (!period) return;
        // The rebuild checks the period, its entry and the table, then the method; block 0's
        // registers the period and its entry.
        const bool stock = LBLPROCESSO == QLatin1String("GERAR ESTQESCRITURADO");
        if (!stock && (period->CMBARQUIVO || LBLPROCESSO != QLatin1String("OBTER"))) return;
        if (period->CMBAAMMEstq->currentText().isEmpty() || LBLnAEF.isEmpty() ||
            (period->CMBARQUIVO && period->CMBARQUIVO->currentText().isEmpty())) {
            showRefusal(escrituracaoRefusal());
            refused = true;
            return;
        }
        if (stock && profile().methodList && LBLpOEScrit.isEmpty())
            refuse("FAVOR INFORMAR O METODO A SER UTILIZADO PARA A OBTENÇÃO DO ESTOQUE");
    });
    return refused;
}

void BlockScreen::CMBAAMMEstq_Click(int index) {
    guarded("CMBAAMMEstq_Click", [&] {
        if (period->CMBAAMMEstq->currentText().isEmpty()) return;
        const std::optional<qint64> nAEF = chosenPeriod(period->CMBAAMMEstq, index);
        if (!nAEF) return;
        LBLnAEF = QString::number(*nAEF);
        if (profile().methodList && LBLpOEScrit.isEmpty())
            return ui().message(QStringLiteral(
                       "SELECIONE A OPÇÃO DE LANÇAMENTO ,ANTES DE INFORMAR O PERIODO DE APURAÇÃO")),
                   void();
        if (!period->CMBARQUIVO) {
            BTPESQUISAR->setVisible(true);
            return;
        }
        period->CMBARQUIVO->setVisible(false);
        period->LBLMARQUIVO->setVisible(false);
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const QStringList tables = listedTables(h.connection(), stockTableList(), {*nAEF});
        if (tables.isEmpty()) {
            ui().message(QStringLiteral("NOTA HA ARQUIVO REFERENTE A ESCRITURAÇÃO INFORMADA"));
        } else {
            period->CMBARQUIVO->clear();
            period->CMBARQUIVO->addItems(tables);
            period->CMBARQUIVO->setCurrentIndex(-1);
            period->CMBARQUIVO->setVisible(true);
            period->LBLMARQUIVO->setVisible(true);
        }
        LBLDT_ES = profile().k200Date.dtEst(h.connection(), *nAEF).value_or(QString());
    });
}

void BlockScreen::CMBARQUIVO_Click() {
    guarded("CMBARQUIVO_Click", [&] {
        if (inventory) {
            if (inventory->CMBARQUIVO->currentText().isEmpty()) return;
            chosenInventoryTable = inventory->CMBARQUIVO->currentText();
            BTACAO->setVisible(true);
            return;
        }
        if (period->CMBARQUIVO->currentText().isEmpty()) return;
        if (profile().methodList ? LBLpOEScrit == QLatin1String("1") : LBLPSE == QLatin1String("4415"))
            BTACAO->setVisible(true);
    });
}

void BlockScreen::CMBOBTER_Click(int index) {
    guarded("CMBOBTER_Click", [&] {
        QComboBox* box = period->CMBOBTER;
        // Typed text selects no method.
        if (index < 0 || index >= box->count() || box->itemText(index) != box->currentText()) return;
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const std::optional<StockMethod> m = stockMethod(h.connection(), box->currentText());
        if (!m) return;
        if (m->pOEScrit) LBLpOEScrit = *m->pOEScrit;
        if (m->DETALHE_PSE) period->LBLDETALHE_PSE->setText(*m->DETALHE_PSE);
    });
}

void BlockScreen::CMBANO_Click() {
    guarded("CMBANO_Click", [&] {
        const QString year = inventory->CMBANO->currentText();
        if (year.isEmpty()) return;
        LBLANO = yearKey(year);
        inventory->CMBARQUIVO->clear();
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const QStringList tables = inventoryTablesOf(h.connection(), LBLANO);
        if (tables.isEmpty()) {
            ui().message(QStringLiteral("Não Ha Arquivo de IVTARIO Referente ao ANO Informado"),
                         QStringLiteral("Informação ao Usuario"), Icon::Information);
            inventory->CMBANO->setEditText(QString());
            inventory->CMBANO->setCurrentIndex(-1);
            return;
        }
        inventory->CMBARQUIVO->addItems(tables);
        inventory->CMBARQUIVO->setCurrentIndex(-1);
    });
}

void BlockScreen::MSKDT_IVTARIO_LostFocus() {
    guarded("MSKDT_IVTARIO_LostFocus", [&] {
        MaskedDateBox* box = inventory->MSKDT_IVTARIO;
        if (box->text() == MaskedDateBox::EMPTY) return;
        if (!VALIDAR_DATA(box->text())) {
            box->setText(MaskedDateBox::EMPTY);
            box->setFocus();
        }
    });
}

}  // namespace vel::sped::blocks
