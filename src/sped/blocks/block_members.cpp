// The procedures that the members of the block-screen family do their own way: the bookkept
// stock of block K, the registers of block 0 and the inventory of block H, with their writers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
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

struct Column {
    const char* heading;
    int widthTwips;
    Qt::Alignment align;
};
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

void layOut(FlexGrid& g, const Column* columns, int count) {
    g.setVisible(true);
    g.clear();
    g.setCols(count);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRow(0);
    g.setCol(0);
    writeHeadings(g, columns, count, [](const Column& c, int) { return c.align; });
}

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
    s.guarded("CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", "00020", [&] {
        FlexGrid& g = *s.GRIDDADOS;
        layOut(g, kK200Columns, 6);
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

void obterEstoque(BlockScreen& s) {
    s.LBLPROCESSO = QStringLiteral("GERAR ESTQESCRITURADO");
    const QString table = s.period->CMBARQUIVO->currentText();
    if (s.period->CMBAAMMEstq->currentText().isEmpty() || s.LBLnAEF.isEmpty() || table.isEmpty())
        return showRefusal(escrituracaoRefusal());
    const qint64 nAEF = s.LBLnAEF.toLongLong();
    db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
    if (!listedTable(h.connection(), stockTableList(), {nAEF}, table, escrituracaoRefusal()))
        return showRefusal(escrituracaoRefusal());
    s.resetWait();
    s.waitStep();
    if (s.LBLPSE == QLatin1String("4415")) {
        s.waitStep();
        Outcome<db::RecordSet> rows = Outcome<db::RecordSet>(escrituracaoRefusal());
        s.guarded("ESCRITURAR_ESTOQUE_K200", "00019",
                  [&] { rows = ESCRITURAR_ESTOQUE_K200(h.connection(), nAEF, table, s.profile().k200Date); });
        if (!rows) return showRefusal(rows.refusal());
        s.waitStep();
        showK200(s, *rows);
        s.waitStep();
    }
    s.BTACAO->setVisible(false);
}

void writeK200(BlockScreen& s, const QString& path) {
    PartialTextFile file(path);
    if (s.LBLPSE == QLatin1String("4415"))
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
    const MovementFilter filter = s.movementFilter();
    s.CARREGAR_GRIDESTOQUE_MVESTQ(filter);
    if (s.search->CMBMOVIMENTACAO_ESTQ->currentText().isEmpty())
        s.CARREGAR_GRIDS_ITENS(filter, true, true, true);
    else if (s.LBLMvEstq == QLatin1String("0") || s.LBLMvEstq == QLatin1String("1"))
        s.CARREGAR_GRIDS_ITENS(filter, true, false, false);
    else if (s.LBLMvEstq == QLatin1String("3"))
        s.CARREGAR_GRIDS_ITENS(filter, false, false, true);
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

void showRegister(BlockScreen& s, const QString& code, const db::RecordSet& rows, const Column* columns,
                  int count) {
    FlexGrid& g = *s.GRIDDADOS;
    layOut(g, columns, count);
    if (rows.empty()) {
        s.noRows();
        s.showTab(s.FRARESULTADO, false, false);
        s.BTEXCEL->setVisible(false);
        s.BTGERARTXT->setVisible(true);
        return;
    }
    g.setRows(rows.size() + 1);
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
    s.showTab(s.FRARESULTADO, true, true);
    s.BTEXCEL->setVisible(true);
    s.BTGERARTXT->setVisible(true);
}

void search0(BlockScreen& s) {
    if (s.LBLPROCESSO == QLatin1String("OBTER") &&
        (s.period->CMBAAMMEstq->currentText().isEmpty() || s.LBLnAEF.isEmpty()))
        return showRefusal(escrituracaoRefusal());
    const qint64 nAEF = s.LBLnAEF.toLongLong();
    if (s.LBLPSE == QLatin1String("4403")) {
        s.guarded("CARREGAR_GRIDSPED_BLOCO_0200", "00011", [&] {
            db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
            showRegister(s, QStringLiteral("0200"), register0200(h.connection(), nAEF), k0200Columns, 13);
        });
    } else if (s.LBLPSE == QLatin1String("4406")) {
        s.guarded("CARREGAR_GRIDSPED_BLOCO_0400", "00012", [&] {
            db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
            showRegister(s, QStringLiteral("0400"), register0400(h.connection(), nAEF), k0400Columns, 3);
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
    s.guarded("CARREGAR_GRIDINVENTARIO", "00021", [&] {
        FlexGrid& g = *s.GRIDDADOS;
        layOut(g, kInventoryColumns, 11);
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
                                c == 3                          ? plainNumber(f)
                                : (c == 4 || c == 5 || c == 10) ? amount(f)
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
    InventoryPanel& p = *s.inventory;
    auto refuse = [](const char* text) { ui().message(QString::fromUtf8(text)); };
    if (p.CMBANO->currentText().isEmpty()) return refuse("FAVOR INFORMAR O ANO");
    if (p.CMBARQUIVO->currentText().isEmpty()) return refuse("FAVOR INFORMAR A ESCRITURAÇÃO");
    if (p.CMBMOTIVO_INVENTARIO->currentText().isEmpty())
        return refuse("FAVOR INFORMAR O MOTIVO DO INVENTARIO");
    if (p.MSKDT_IVTARIO->text() == MaskedDateBox::EMPTY) return refuse("FAVOR INFORMAR A DATA DO INVENTARIO");
    const QDate date = QDate::fromString(p.MSKDT_IVTARIO->text(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return refuse("FAVOR INFORMAR A DATA DO INVENTARIO");
    db::Handle veldrano = db::CONECTAR_BANCODADOS(kVeldrano);
    if (!listedTable(veldrano.connection(), inventoryTableList(), {s.LBLANO, QStringLiteral("12")},
                     s.chosenInventoryTable, escrituracaoRefusal()))
        return showRefusal(escrituracaoRefusal());
    s.resetWait();
    s.waitStep();
    if (s.LBLPSE == QLatin1String("4425")) {
        db::Handle sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
        // The staging tables belong to one run at a time, the generator's or this screen's.
        auto lock = GenerationLock::take(sped.connection().settings());
        if (!lock) return showRefusal(lock.refusal());
        s.waitStep();
        Outcome<Inventory> inv = Outcome<Inventory>(escrituracaoRefusal());
        s.guarded("GERAR_BLOCOH", "00022", [&] {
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

// ---- period and table boxes, shared by the members that have them ----------------------------

void BlockScreen::CMBAAMMEstq_Click(int index) {
    guarded("CMBAAMMEstq_Click", "00017", [&] {
        if (period->CMBAAMMEstq->currentText().isEmpty()) return;
        const std::optional<qint64> nAEF = chosenPeriod(period->CMBAAMMEstq, index);
        if (!nAEF) return;
        LBLnAEF = QString::number(*nAEF);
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
    guarded("CMBARQUIVO_Click", "00018", [&] {
        if (inventory) {
            if (inventory->CMBARQUIVO->currentText().isEmpty()) return;
            chosenInventoryTable = inventory->CMBARQUIVO->currentText();
            BTACAO->setVisible(true);
            return;
        }
        if (period->CMBARQUIVO->currentText().isEmpty()) return;
        if (LBLPSE == QLatin1String("4415")) BTACAO->setVisible(true);
    });
}

void BlockScreen::CMBANO_Click() {
    guarded("CMBANO_Click", "00019", [&] {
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
    guarded("MSKDT_IVTARIO_LostFocus", "00023", [&] {
        MaskedDateBox* box = inventory->MSKDT_IVTARIO;
        if (box->text() == MaskedDateBox::EMPTY) return;
        if (!VALIDAR_DATA(box->text())) {
            box->setText(MaskedDateBox::EMPTY);
            box->setFocus();
        }
    });
}

// ---- the members ----------------------------------------------------------------------------

const BlockProfile& blockKProfile() {
    static const BlockProfile p{
        "SPED_FRMBLOCOK",
        "SPED FISCAL-ICMS IPI  - BLOCO K",
        "BLOCOK SPEDF",
        581,
        "Y-0581-",
        {{"BTPESQUISAR_Click", "T124010"}, {"BTEXCEL_Click", "S711153"}},
        "SPED EFD ICMS IPI -BLOCO K",
        'K',
        {{"K001", "Abertura do Bloco K", "1", "1"},
         {"K100", "Período de Apuração do ICMS/IPI", "2", "V"},
         {"K200", "Estoque Escriturado", "3", "1:N"},
         {"K210", "Desmontagem de mercadorias – Item de Origem", "3", "1:N"},
         {"K215", "Desmontagem de mercadorias – Item de Destino", "4", "1:N"},
         {"K220", "Outras Movimentações Internas entre Mercadorias", "3", "1:N"},
         {"K230", "Itens Produzidos", "3", "1:N"},
         {"K235", "Insumos Consumidos", "4", "1:N"},
         {"K250", "Industrialização Efetuada por Terceiros – Itens Produzidos", "3", "1:N"},
         {"K255", "Industrialização em Terceiros – Insumos Consumidos", "4", "1:N"},
         {"K260", "Reprocessamento/Reparo de Produto/Insumo", "3", "1:N"},
         {"K265", "Reprocessamento/Reparo – Mercadorias Consumidas e/ou Retornadas", "4", "1:N"},
         {"K270", "Correção de Apontamento dos Registros  K210, K220, K230, K250 e K260", "3", "1:N"},
         {"K275", "Correção de Apontamento e Retorno de Insumos dos Registros K215, K220, K235, K255 e K265",
          "4", "1:N"},
         {"K280", "Correção de Apontamento – Estoque Escriturado", "3", "1:N"},
         {"K290", "Produção Conjunta – Ordem de Produção", "3", "1:N"},
         {"K291", "Produção Conjunta – Itens Produzidos", "4", "1:N"},
         {"K292", "Produção Conjunta – Insumos Consumidos", "4", "1:N"},
         {"K300", "Produção Conjunta – Industrialização Efetuada por Terceiros", "3", "1:N"},
         {"K301", "Produção Conjunta – Industrialização Efetuada por Terceiros – Itens Produzidos", "4",
          "1:N"},
         {"K302", "Produção Conjunta – Industrialização Efetuada por Terceiros – Insumos Consumidos", "4",
          "1:N"},
         {"K990", "Encerramento do Bloco K", "1", "1"}},
        {{4416, "INFORMAR"}, {4415, "OBTER"}},
        nullptr,
        {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
         {"INFORMAR", 0, "INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR"},
         {"OBTER", 6, "SELECIONE A OPÇÃO QUE DESEJA PARA OBTER O ARQUIVO"}},
        "Selecione a opção ,para obter os Dados ,Certifique se que a Escrita Fiscal Esteja Lançado "
        "Corretamente,Antes "
        "de Gerar o Arquivo ,que sera Utilizado na Emissao do SPED FISCAL",
        {{"Busca e Pesquisa", Panel::Search},
         {"Estq Escriturado", Panel::None},
         {"BLOCO K200", Panel::Result},
         {"Entrada Estoque", Panel::Entry},
         {"Saida Estoque", Panel::Exit},
         {"Transferencia", Panel::Transfer},
         {"Gerar Dados", Panel::Stock}},
        "BTOBTERESTOQUE",
        "Estoque Escriturado",
        "INICIAR",
        4416,
        {periodEndDtEst},
        {QStringLiteral("10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
         QStringLiteral(
             "40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
         QStringLiteral("60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
         QStringLiteral("99% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K")},
        4415,
        "BLOCOK_K200",
        "BLOCOK_0200",
        fillListsK,
        searchK,
        obterEstoque,
        writeK200,
    };
    return p;
}

const BlockProfile& block0Profile() {
    static const BlockProfile p{
        "SPED_FRMBLOCO0",
        "SPED FISCAL-ICMS IPI  - BLOCO 0",
        "BLOCO0 SPEDF",
        397,
        "Y-0397-",
        {{"GRIDDADOS_Click", "Y-0397-00014"}},
        "SPED EFD ICMS IPI -BLOCO 0",
        '0',
        {{"0000", "Abertura do Arquivo Digital e Identificação da entidade", "0", "1"},
         {"0001", "Abertura do Bloco 0", "1", "1"},
         {"0005", "Dados Complementares da entidade", "2", "1"},
         {"0015", "Dados do Contribuinte Substituto ou Responsável pelo ICMS Destino", "2", "V"},
         {"0100", "Dados do Contabilista", "2", "1"},
         {"0150", "Tabela de Cadastro do Participante", "2", "V"},
         {"0175", "Alteração da Tabela de Cadastro de Participante", "3", "1:N"},
         {"0190", "Identificação das unidades de medida", "2", "V"},
         {"0200", "Tabela de Identificação do Item (Produtos e Serviços)", "2", "V"},
         {"0205", "Alteração do Item", "3", "1:N"},
         {"0206", "Código de produto conforme Tabela ANP", "3", "1:1"},
         {"0210", "Consumo Específico Padronizado", "3", "1:N"},
         {"0220", "Fatores de Conversão de Unidades", "3", "1:N"},
         {"0300", "Cadastro de bens ou componentes do Ativo Imobilizado", "2", "V"},
         {"0305", "Informação sobre a Utilização do Bem", "3", "1:1"},
         {"0400", "Tabela de Natureza da Operação/ Prestação", "2", "V"},
         {"0450", "Tabela de Informação Complementar do documento fiscal", "2", "V"},
         {"0460", "Tabela de Observações do Lançamento Fiscal", "2", "V"},
         {"0500", "Plano de contas contábeis", "2", "V"},
         {"0600", "Centro de custos", "2", "V"},
         {"0990", "Encerramento do Bloco 0", "1", "1"}},
        {{4401, "INFORMAR"}},
        "OBTER",
        {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
         {"INFORMAR", 0, "INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR"},
         {"OBTER", 6, "SELECIONE A OPÇÃO QUE DESEJA PARA OBTER O ARQUIVO"}},
        "Selecione o Periodo de Apuração Escrita Fiscal ,Que Deseja obter os Arquivos",
        {{"Entidade", Panel::None},
         {"Contador", Panel::None},
         {"Bloco 0200", Panel::Result},
         {"Participante", Panel::None},
         {"Plano de Conta", Panel::None},
         {"Ativo", Panel::None},
         {"Gerar Dados", Panel::Period},
         {"Tab 7", Panel::None},
         {"Tab 8", Panel::None}},
        nullptr,
        nullptr,
        "OBTER",
        0,
        {periodEndDtEst},
        {},
        4403,
        "BLOCO0_0200",
        "BLOCOK_0200",
        fillList0,
        search0,
        nullptr,
        write0,
    };
    return p;
}

const BlockProfile& blockHProfile() {
    static const BlockProfile p{
        "SPED_FRMBLOCOH",
        "SPED FISCAL-ICMS IPI  - BLOCO H",
        "BLOCOH SPEDF",
        578,
        "Y-0578-",
        {{"BTEXCEL_Click", "S711153"}},
        "SPED EFD ICMS IPI -BLOCO H",
        'H',
        {{"H001", "Abertura do Bloco H", "1", "1"},
         {"H05", "TOTAIS DO INVENTÁRIO", "2", "1:N"},
         {"H010", "INVENTÁRIO", "3", "1:N"},
         {"H020", "INFORMAÇÃO COMPLEMENTAR", "3", "1:N"},
         {"H990", "Encerramento do Bloco H", "1", "1"}},
        {{4425, "INFORMAR"}, {4415, "OBTER"}},
        nullptr,
        {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
         {"INFORMAR", 0, "SELECIONE AS OPÇOES E SIGA A TELA DE AJUDA", true}},
        nullptr,
        {{"Gerar Dados", Panel::Inventory},
         {"BLOCO H005", Panel::None},
         {"BLOCO H010", Panel::Result},
         {"BLOCO H020", Panel::None}},
        "BTIVTARIO",
        "IVTO",
        "INFORMAR",
        0,
        {periodEndDtEst},
        {QStringLiteral("10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral(
             "40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral("60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral("99% - BLOCO H -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H")},
        0,
        "BLOCOH_IVTARIO",
        "BLOCOH_0010",
        fillListsH,
        nullptr,
        ivto,
        writeH,
    };
    return p;
}

}  // namespace vel::sped::blocks
