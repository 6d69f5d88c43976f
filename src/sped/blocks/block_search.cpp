// The stock-movement search of the block K screen: the option boxes and their hidden codes, the
// caption labels that clear a filter, the product look-up, the date panel, the movement list and
// the entry, exit and transfer grids.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/typed_input.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/product_consultation_opener.h"
#include "common/ui/screen_host.h"
#include "sped/blocks/block_screen.h"
#include "sped/blocks/block_widgets.h"

namespace vel::sped::blocks {

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");

const Column kMovementColumns[] = {{"nMvEstq", 1000, kCentre},    {"TIPO MvEstq", 2500, kLeft},
                                   {"PARTICIPANTE", 5000, kLeft}, {"NR DF", 1100, kLeft},
                                   {"DT DF", 1100, kLeft},        {"nAEF", 1000, kLeft},
                                   {"AAMM", 800, kLeft},          {"NR FISCAL", 1000, kCentre},
                                   {"CODIGO", 1000, kCentre},     {"NOME DO PRODUTO", 5000, kCentre},
                                   {"Qtde MvEstq", 1200, kCentre}};

// The first `count` columns: the movements' own grid shows fewer than the frames' grids.
void layOutMovements(FlexGrid& g, int count) {
    layOut(g, std::span(kMovementColumns).first(static_cast<std::size_t>(count)),
           {.shown = true, .fixedColumn = false, .currentFirst = false});
}

QString cell(const db::RecordSet& rs, int r, int col) {
    switch (col) {
        case 0:
            return rs.text(r, QStringLiteral("nMvEstq"));
        case 1:
            return rs.text(r, QStringLiteral("TIPO_MOVE"));
        case 2:
            return rs.isNull(r, QStringLiteral("PARTICIPANTE"))
                       ? QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO")
                       : rs.text(r, QStringLiteral("PARTICIPANTE"));
        case 3:
            return rs.isNull(r, QStringLiteral("NR_DF"))
                       ? QString()
                       : QStringLiteral("%1").arg(rs.integer(r, QStringLiteral("NR_DF")), 9, 10,
                                                  QLatin1Char('0'));
        case 4:
            return toDisplayDate(rs.date(r, QStringLiteral("DT_DF")));
        case 5:
            return rs.text(r, QStringLiteral("nAEF"));
        case 6:
            return rs.text(r, QStringLiteral("AAMM"));
        case 7:
            return rs.text(r, QStringLiteral("NR_FISCAL"));
        case 8:
            return rs.text(r, QStringLiteral("CODIGO"));
        case 9:
            return rs.text(r, QStringLiteral("NOME_PRODUTO"));
        default: {
            // As the workstation writes a number: "50", "2,5", never the column's "50.0000".
            const std::optional<Decimal> q = Decimal::parse(rs.text(r, QStringLiteral("QTDE")));
            return q ? q->toBrazilianPlain() : rs.text(r, QStringLiteral("QTDE"));
        }
    }
}

// The accounting value of the book lines of a frame's items.
void showItemValue(GridFrame& frame, const db::RecordSet& rs, const std::vector<int>& rows) {
    Decimal total;
    for (int r : rows)
        if (const db::RecordSet::Field v = rs.field(r, QStringLiteral("vCONTABIL")))
            if (const std::optional<Decimal> d = Decimal::parse(*v)) total = total + *d;
    if (frame.value) frame.value->setText(total.format(u"##,###,##0.00"));
}

void fillGrid(FlexGrid& g, const db::RecordSet& rs, const std::vector<int>& rows, int count) {
    g.setRows(int(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < count; ++c) g.setTextMatrix(int(i) + 1, c, cell(rs, rows[i], c));
    g.setEnabled(true);
}

void fillGrid(FlexGrid& g, const db::RecordSet& rs, int count) {
    std::vector<int> rows(rs.size());
    for (int r = 0; r < rs.size(); ++r) rows[r] = r;
    fillGrid(g, rs, rows, count);
}

// The kind of stock movement of an item row: its type's, or the movement's own where its type has
// none (-1 when neither is known).
int kindOf(const db::RecordSet& rs, int r) {
    const QString kind = QStringLiteral("KIND");
    return rs.isNull(r, kind) ? -1 : int(rs.integer(r, kind));
}

std::optional<qint64> codeOf(const QString& label) {
    if (label.isEmpty()) return std::nullopt;
    return label.toLongLong();
}

// A key handler of a box: it runs under its procedure's trap and drops the key when it answers true.
class KeyHandler : public QObject {
  public:
    KeyHandler(BlockScreen* s, const char* procedure, std::function<bool(const QKeyEvent&)> handle)
        : QObject(s), s_(s), procedure_(procedure), handle_(std::move(handle)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        bool drop = false;
        s_->guarded(procedure_, [&] { drop = handle_(*static_cast<QKeyEvent*>(e)); });
        return drop;
    }

  private:
    BlockScreen* s_;
    const char* procedure_;
    std::function<bool(const QKeyEvent&)> handle_;
};

void onKey(BlockScreen* s, QWidget* w, const char* procedure, std::function<bool(const QKeyEvent&)> handle) {
    w->installEventFilter(new KeyHandler(s, procedure, std::move(handle)));
}

bool isEnter(const QKeyEvent& k) {
    return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
}

// A key that types a character (the keys that reach a key handler as a character code).
bool typesCharacter(const QKeyEvent& k) {
    return !k.text().isEmpty() && k.text().at(0) >= QLatin1Char(' ') && k.text().at(0) != QChar(0x7f);
}

}  // namespace

void BlockScreen::wireSearch() {
    SearchPanel& p = *search;
    struct Choice {
        QComboBox* box;
        const char* table;
        const char* text;
        const char* code;
        QString BlockScreen::*label;
        const char* procedure;
    };
    const Choice choices[] = {
        {p.CMBAAMM, "fiscal_arqsf_aef", "AAMM", "nAEF", &BlockScreen::LBLnAEF, "CMBAAMM_Click"},
        {p.CMBMOVIMENTACAO_ESTQ, "fiscal_arqsf_mvestq_pse", "MOVIMENTACAO_ESTQ", "MvEstq",
         &BlockScreen::LBLMvEstq, "CMBMOVIMENTACAO_ESTQ_Click"},
        {p.CMBTIPO_MOVE, "fiscal_arqsf_mvestq_idtipo", "TIPO_MOVE", "IDtMvEstq", &BlockScreen::LBLIDtMvEstq,
         "CMBTIPO_MOVE_Click"},
        {p.CMBLDF, "fiscalztr_tldf", "LDF", "TLDF", &BlockScreen::LBLTLDF, "CMBLDF_Click"},
        {p.CMBIDENTIFICAO_EMISSOR, "fiscalztr_IDF_EM", "IDENTIFICAO_EMISSOR", "IDF_EM",
         &BlockScreen::LBLIDF_EM, "CMBIDENTIFICAO_EMISSOR_Click"},
        {p.CMBTIPONF, "FISCALZTR_tpnf", "TIPO_NF", "tpNf", &BlockScreen::LBLtpNF, "CMBTIPONF_Click"},
        {p.CMBTIPO_TLF, "fiscalztr_tlf_idtipo", "Tipo_TLF", "IDtTLF", &BlockScreen::LBLIDtTLF,
         "CMBTIPO_TLF_Click"},
    };
    for (const Choice& c : choices) {
        connect(c.box, &QComboBox::activated, this, [this, c](int index) {
            guarded(c.procedure, [&] {
                const QString text = c.box->currentText();
                if (text.isEmpty()) return;
                // Only an entry of the list codes anything; the period entry keeps its own nAEF.
                if (index < 0 || c.box->itemText(index) != text) return;
                if (c.box == search->CMBAAMM)
                    this->*c.label = QString::number(c.box->itemData(index).toLongLong());
                else
                    this->*c.label = QString::number(OBTER_CODIGO(text, QString::fromLatin1(c.table),
                                                                  QString::fromLatin1(c.text),
                                                                  QString::fromLatin1(c.code)));
                if (c.box == search->CMBMOVIMENTACAO_ESTQ) {
                    search->LBLMSETSERV->setVisible(true);
                    search->CMBTIPO_MOVE->setVisible(true);
                    PREENCHER_COMBO_FILTRO(search->CMBTIPO_MOVE, QStringLiteral("fiscal_arqsf_mvestq_idtipo"),
                                           QStringLiteral("TIPO_MOVE"), QStringLiteral("MvEstq"),
                                           codeOf(LBLMvEstq));
                    search->CMBTIPO_MOVE->setCurrentIndex(-1);
                    ATUALIZAR_PESQUISA();
                } else if (c.box == search->CMBLDF) {
                    ATUALIZAR_PESQUISA();
                    CARREGAR_IDtTLF();
                } else if (c.box == search->CMBIDENTIFICAO_EMISSOR || c.box == search->CMBTIPONF) {
                    CARREGAR_IDtTLF();
                    ATUALIZAR_PESQUISA();
                    if (c.box == search->CMBTIPONF) search->TXTNR_FISCAL->setFocus();
                } else {
                    ATUALIZAR_PESQUISA();
                }
            });
        });
    }
    auto clear = [this](QComboBox* box, QString BlockScreen::*label) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        this->*label = QString();
    };
    auto onClick = [this](ClickLabel* l, std::function<void()> f) {
        connect(l, &ClickLabel::clicked, this, [this, l, f] {
            guarded((l->objectName() + QStringLiteral("_Click")).toLatin1().constData(), f);
        });
    };
    onClick(p.LBLMAEF, [=, this] {
        clear(search->CMBAAMM, &BlockScreen::LBLnAEF);
        ATUALIZAR_PESQUISA();
    });
    auto clearType = [=, this] {
        clear(search->CMBTIPO_MOVE, &BlockScreen::LBLIDtMvEstq);
        if (LBLMvEstq.isEmpty()) search->CMBTIPO_MOVE->clear();
        ATUALIZAR_PESQUISA();
    };
    onClick(p.LBLMSETSERV, clearType);
    onClick(p.LBLMMVESTQ, [=, this] {
        search->LBLMSETSERV->setVisible(false);
        search->CMBTIPO_MOVE->setVisible(false);
        clear(search->CMBMOVIMENTACAO_ESTQ, &BlockScreen::LBLMvEstq);
        clearType();
    });
    onClick(p.LBLMTLDF, [=, this] {
        search->LBLMIDTLTDF->setVisible(false);
        search->CMBTIPO_TLF->setVisible(false);
        clear(search->CMBLDF, &BlockScreen::LBLTLDF);
    });
    onClick(p.LBLMEMITENTE, [=, this] {
        clear(search->CMBIDENTIFICAO_EMISSOR, &BlockScreen::LBLIDF_EM);
        ATUALIZAR_PESQUISA();
    });
    auto clearEntryType = [=, this] {
        clear(search->CMBTIPO_TLF, &BlockScreen::LBLIDtTLF);
        ATUALIZAR_PESQUISA();
    };
    onClick(p.LBLMIDTLTDF, clearEntryType);
    onClick(p.LBLMTpNf, [=, this] {
        clear(search->CMBTIPONF, &BlockScreen::LBLtpNF);
        clearEntryType();
        CARREGAR_IDtTLF();
    });
    onClick(p.LBLMNRFISCAL, [this] {
        search->TXTNR_FISCAL->clear();
        ATUALIZAR_PESQUISA();
    });
    onClick(p.LBLMORDENAR, [this] {
        search->CMBORDENAR->setCurrentIndex(-1);
        ATUALIZAR_PESQUISA();
    });
    onClick(p.LBLMCSTCODIGO, [this] { search->TXTCODPECA->clear(); });

    connect(p.OPTTIPO_COMERCIO, &QRadioButton::clicked, this, [this] { OPTTIPO_COMERCIO_Click(); });
    connect(p.OPTTIPO_SERVICO, &QRadioButton::clicked, this, [this] {
        guarded("OPTTIPO_SERVICO_Click", [this] {
            search->OPTTIPO_SERVICO->setChecked(true);
            search->FRAPRODUTO->setTitle(QStringLiteral("PRODUTO"));
        });
    });
    connect(p.OPTBUSCA_CODIGO, &QRadioButton::clicked, this, [this] { OPTBUSCA_CODIGO_Click(); });
    for (auto [b, procedure] : {std::pair{p.OPTBUSCA_NOME, "OPTBUSCA_NOME_Click"},
                                std::pair{p.OPTBUSCA_PNCLIENTE, "OPTBUSCA_PNCLIENTE_Click"}}) {
        connect(b, &QRadioButton::clicked, this, [this, b, procedure] {
            guarded(procedure, [this, b] {
                b->setChecked(true);
                search->FRATIPODEESTOQUE->setVisible(true);
                search->LBLMCSTPNPRODUTO->setText(b == search->OPTBUSCA_NOME ? QStringLiteral("PRODUTO")
                                                                             : QStringLiteral("PN CLIENTE"));
                search->LBLMCSTPNPRODUTO->setVisible(true);
                search->TXTPNCLIENTE->setVisible(true);
                search->LBLMCSTCODIGO->setVisible(false);
                search->TXTCODPECA->setVisible(false);
                search->TXTCODPECA->clear();
                search->TXTPNCLIENTE->clear();
                search->TXTPNCLIENTE->setFocus();
            });
        });
    }
    // Enter looks the product up; commas never reach the product boxes, points not the code box.
    for (auto [box, procedure, point] : {std::tuple{p.TXTCODPECA, "TXTCODPECA_KeyPress", true},
                                         std::tuple{p.TXTPNCLIENTE, "TXTPNCLIENTE_KeyPress", false}}) {
        const bool dropsPoint = point;
        onKey(this, box, procedure, [this, dropsPoint](const QKeyEvent& k) {
            if (isEnter(k)) {
                EXIBIR_TELA_PRODUTO();
                return true;
            }
            return k.text() == QLatin1String(",") || (dropsPoint && k.text() == QLatin1String("."));
        });
    }
    connect(p.BTAPAGADOR, &QPushButton::clicked, this, [this] {
        guarded("BTAPAGADOR_Click", [this] {
            LBLCODPROD.clear();
            for (QLabel* l : {search->LBLCODIGO, search->LBLPNCLIENTE, search->LBLPRODUTO}) l->clear();
            search->TXTCODPECA->clear();
            search->TXTPNCLIENTE->clear();
            search->FRAPRODUTO->setVisible(true);
            search->FRAPRODUTO_SELECIONADO->setVisible(false);
        });
    });
    connect(p.BTCSTPRODUTO, &QPushButton::clicked, this,
            [this] { guarded("BTCSTPRODUTO_Click", [&] { openProductConsultation(LBLFORMULARIO); }); });

    connect(p.CMBFILTRO, &QComboBox::activated, this, [this] { CMBFILTRO_Click(); });
    connect(p.CMBDATA, &QComboBox::activated, this, [this] { CMBDATA_Click(); });
    auto resetDates = [this] {
        search->CMBDATA->setCurrentIndex(-1);
        CMBFILTRO_Click();
        ATUALIZAR_PESQUISA();
    };
    onClick(p.LBLMFILTRAR, resetDates);
    onClick(p.LBLMSEL, resetDates);
    onClick(p.LBLMDATA, [this] {
        search->MSKDATA->clear();
        ATUALIZAR_PESQUISA();
        search->MSKDATA->setFocus();
    });
    struct PeriodBox {
        ClickLabel* label;
        MaskedDateBox* box;
        const char* keyPress;
        const char* lostFocus;
    };
    for (const PeriodBox& b :
         {PeriodBox{p.LBLINICIO, p.MSKDATAINICIO, "MSKDATAINICIO_KeyPress", "MSKDATAINICIO_LostFocus"},
          PeriodBox{p.LBLFIM, p.MSKDATAFIM, "MSKDATAFIM_KeyPress", "MSKDATAFIM_LostFocus"}}) {
        MaskedDateBox* box = b.box;
        onClick(b.label, [this, box] {
            box->setText(MaskedDateBox::EMPTY);
            ATUALIZAR_PESQUISA();
            box->setFocus();
        });
        // Digits, Backspace and Enter pass; Enter in the start box moves on to the end box.
        onKey(this, box, b.keyPress, [this, box](const QKeyEvent& k) {
            if (isEnter(k)) {
                if (box == search->MSKDATAINICIO) search->MSKDATAFIM->setFocus();
                return false;
            }
            const bool digit = k.text().size() == 1 && k.text().at(0).isDigit();
            return typesCharacter(k) && !digit;
        });
        connect(box, &QLineEdit::editingFinished, this, [this, box, lostFocus = b.lostFocus] {
            guarded(lostFocus, [&] {
                if (box->text() == MaskedDateBox::EMPTY) return;
                if (!VALIDAR_DATA(box->text())) {
                    box->setText(MaskedDateBox::EMPTY);
                    box->setFocus();
                }
            });
        });
    }
    // The order is chosen from the list only.
    onKey(this, p.CMBORDENAR, "CMBORDENAR_KeyPress", [](const QKeyEvent& k) { return typesCharacter(k); });
}

void BlockScreen::CARREGAR_IDtTLF() {
    guarded("CARREGAR_COMBO_TIPO_TLF", [&] {
        search->LBLMIDTLTDF->setVisible(true);
        search->CMBTIPO_TLF->setVisible(true);
        search->CMBTIPO_TLF->clear();
        QString sql =
            QStringLiteral("SELECT Tipo_TLF FROM fiscalztr_tlf_idtipo WHERE SIT_REG = 'E' AND Estq_E = 'S'");
        db::Params params;
        for (auto [label, column] :
             {std::pair{&LBLTLDF, "TLDF"}, std::pair{&LBLIDF_EM, "IDF_EM"}, std::pair{&LBLtpNF, "tpNF"}}) {
            if (label->isEmpty()) continue;
            sql += QStringLiteral(" AND ") + QString::fromLatin1(column) + QStringLiteral(" = ?");
            params.emplace_back(label->toLongLong());
        }
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const db::RecordSet rs = h.query(sql + QStringLiteral(" ORDER BY Tipo_TLF"), params);
        QStringList items;
        for (int r = 0; r < rs.size(); ++r)
            if (rs.field(r, 0)) items << *rs.field(r, 0);
        search->CMBTIPO_TLF->addItems(items);
        search->CMBTIPO_TLF->setCurrentIndex(-1);
    });
}

void BlockScreen::ATUALIZAR_PESQUISA() {
    guarded("ATUALIZAR_PESQUISA", [&] {
        BTPESQUISAR->setVisible(true);
        BTEXCEL->setVisible(false);
        // The list and the entry tabs hide; the exit and transfer tabs stay as the last search left
        // them unless the member hides every result of the last search.
        std::vector<GridFrame*> hidden{FRARESULTADO, FRAENTRADA};
        if (profile_.refreshHidesExitAndTransfer) hidden.insert(hidden.end(), {FRASAIDA, FRATRANSF});
        for (GridFrame* f : hidden)
            if (f) TABGERAL->setTabVisible(TABGERAL->indexOf(f->parentWidget()), false);
    });
}

void BlockScreen::OPTTIPO_COMERCIO_Click() {
    guarded("OPTTIPO_COMERCIO_Click", [&] {
        search->OPTTIPO_COMERCIO->setChecked(true);
        search->FRAPRODUTO->setTitle(QStringLiteral("ESTOQUE"));
    });
}

void BlockScreen::OPTBUSCA_CODIGO_Click() {
    guarded("OPTBUSCA_CODIGO_Click", [&] {
        search->OPTBUSCA_CODIGO->setChecked(true);
        search->FRATIPODEESTOQUE->setVisible(true);
        search->LBLMCSTCODIGO->setVisible(true);
        search->TXTCODPECA->setVisible(true);
        search->LBLMCSTPNPRODUTO->setVisible(false);
        search->TXTPNCLIENTE->setVisible(false);
        search->TXTCODPECA->clear();
        search->TXTPNCLIENTE->clear();
    });
}

void BlockScreen::EXIBIR_TELA_PRODUTO() {
    guarded("EXIBIR_TELA_PRODUTO", [&] {
        QString sql = QStringLiteral(
            "SELECT A.CODPROD, A.CODIGO, A.NOME_PRODUTO, A.TC, B.PN_CLIENTE FROM SIS_PRODUTO A "
            "LEFT JOIN SIS_PRODUTO_PNCLIENTE B ON B.CODPROD = A.CODPROD WHERE A.SIT_REG = 'E'");
        QString message;
        db::Params params;
        if (search->OPTBUSCA_CODIGO->isChecked()) {
            sql += QStringLiteral(" AND A.CODIGO = ?");
            params.emplace_back(search->TXTCODPECA->text());
            message = QStringLiteral("NÃO FOI LOCALIZADO O CODIGO PESQUISADO NA TABELA DE PRODUTOS");
        } else if (search->OPTBUSCA_NOME->isChecked()) {
            sql += QStringLiteral(" AND A.NOME_PRODUTO = ?");
            params.emplace_back(search->TXTPNCLIENTE->text());
            message = QStringLiteral("NÃO FOI LOCALIZADO O NOME PESQUISADO NA TABELA DE PRODUTOS");
        } else {
            sql += QStringLiteral(" AND B.PN_CLIENTE = ?");
            params.emplace_back(search->TXTPNCLIENTE->text());
            message = QStringLiteral("NÃO FOI LOCALIZADO O PN DO CLIENTE PESQUISADO NA TABELA DE PRODUTOS");
        }
        sql += search->OPTTIPO_SERVICO->isChecked() ? QStringLiteral(" AND A.TC = 'S'")
                                                    : QStringLiteral(" AND A.TC = 'E'");
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const db::RecordSet rs = h.query(sql + QStringLiteral(" LIMIT 1"), params);
        if (rs.empty()) {
            search->FRAPRODUTO->setVisible(true);
            search->FRAPRODUTO_SELECIONADO->setVisible(false);
            ui().message(message);
            return;
        }
        search->FRAPRODUTO->setVisible(false);
        search->FRAPRODUTO_SELECIONADO->setVisible(true);
        LBLCODPROD = rs.text(0, QStringLiteral("CODPROD"));
        search->LBLCODIGO->setText(rs.text(0, QStringLiteral("CODIGO")));
        search->LBLPRODUTO->setText(rs.text(0, QStringLiteral("NOME_PRODUTO")));
        search->LBLPNCLIENTE->setText(rs.text(0, QStringLiteral("PN_CLIENTE")));
        // Long texts take a smaller type; a Null keeps the size it had.
        struct Size {
            int upTo, product, part;  // part 0: unchanged
        };
        static const Size sizes[] = {{8, 24, 24},  {10, 24, 18}, {12, 20, 18},
                                     {20, 20, 10}, {30, 18, 10}, {INT_MAX, 8, 0}};
        auto resize = [](QLabel* l, int length, int Size::*which) {
            for (const Size& z : sizes)
                if (length <= z.upTo) {
                    if (z.*which == 0) return;
                    QFont f = l->font();
                    f.setPointSize(z.*which);
                    l->setFont(f);
                    return;
                }
        };
        if (!rs.isNull(0, QStringLiteral("NOME_PRODUTO")))
            resize(search->LBLPRODUTO, search->LBLPRODUTO->text().size(), &Size::product);
        if (!rs.isNull(0, QStringLiteral("PN_CLIENTE")))
            resize(search->LBLPNCLIENTE, search->LBLPNCLIENTE->text().size(), &Size::part);
        BTPESQUISAR->setVisible(true);
    });
}

void BlockScreen::CMBFILTRO_Click() {
    guarded("CMBFILTRO_Click", [&] {
        if (search->CMBFILTRO->currentText().isEmpty()) return;
        for (QWidget* w :
             std::initializer_list<QWidget*>{search->MSKDATAINICIO, search->MSKDATAFIM, search->MSKDATA,
                                             search->LBLINICIO, search->LBLFIM, search->LBLMDATA})
            w->setVisible(false);
        search->CMBDATA->clear();
        search->CMBDATA->addItems(
            {QStringLiteral("DIA/MES/ANO"), QStringLiteral("MES/ANO"), QStringLiteral("PERIODO")});
        search->CMBDATA->setCurrentIndex(-1);
    });
}

void BlockScreen::CMBDATA_Click() {
    guarded("CMBDATA_Click", [&] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{search->MSKDATAINICIO, search->MSKDATAFIM, search->MSKDATA,
                                             search->LBLINICIO, search->LBLFIM, search->LBLMDATA})
            w->setVisible(false);
        BTPESQUISAR->setVisible(true);
        const QString g = search->CMBDATA->currentText();
        if (g == QLatin1String("DIA/MES/ANO") || g == QLatin1String("MES/ANO")) {
            const bool dayBox = g == QLatin1String("DIA/MES/ANO");
            search->LBLMDATA->setText(dayBox ? QStringLiteral("DATA(DIA)") : QStringLiteral("MES/ANO"));
            search->MSKDATA->setInputMask(dayBox ? QStringLiteral("99/99/9999;_")
                                                 : QStringLiteral("99/9999;_"));
            search->MSKDATA->clear();
            search->LBLMDATA->setVisible(true);
            search->MSKDATA->setVisible(true);
            search->MSKDATA->setFocus();
        } else if (g == QLatin1String("PERIODO")) {
            for (QWidget* w : std::initializer_list<QWidget*>{search->LBLINICIO, search->MSKDATAINICIO,
                                                              search->LBLFIM, search->MSKDATAFIM})
                w->setVisible(true);
            search->MSKDATAINICIO->setText(MaskedDateBox::EMPTY);
            search->MSKDATAFIM->setText(MaskedDateBox::EMPTY);
            search->MSKDATAINICIO->setFocus();
        }
    });
}

MovementFilter BlockScreen::movementFilter() const {
    MovementFilter f;
    // What a box shows is what filters: a code whose box was emptied or refilled filters nothing.
    const auto shown = [](const QComboBox* box, const QString& code) {
        return box->currentText().isEmpty() ? std::nullopt : codeOf(code);
    };
    // The period is the entry the search's period box shows; the rebuild tab's box writes the same
    // label for its own period.
    const QComboBox* period = search->CMBAAMM;
    const int i = period->currentIndex();
    if (i >= 0 && period->itemText(i) == period->currentText()) f.nAEF = period->itemData(i).toLongLong();
    f.IDtMvEstq = shown(search->CMBTIPO_MOVE, LBLIDtMvEstq);
    f.MvEstq = shown(search->CMBMOVIMENTACAO_ESTQ, LBLMvEstq);
    f.TLDF = shown(search->CMBLDF, LBLTLDF);
    f.IDF_EM = shown(search->CMBIDENTIFICAO_EMISSOR, LBLIDF_EM);
    f.tpNF = shown(search->CMBTIPONF, LBLtpNF);
    f.IDtTLF = shown(search->CMBTIPO_TLF, LBLIDtTLF);
    const QString number = search->TXTNR_FISCAL->text().trimmed();
    if (!number.isEmpty()) f.NR_FISCAL = number.toLongLong();
    f.CODPROD = codeOf(LBLCODPROD);
    f.date = dateCondition(search->CMBFILTRO->currentText(), search->CMBDATA->currentText(),
                           search->MSKDATA->displayText(), search->MSKDATAINICIO->text(),
                           search->MSKDATAFIM->text());
    f.order = orderOf(search->CMBORDENAR->currentText());
    return f;
}

void BlockScreen::CARREGAR_GRIDESTOQUE_MVESTQ(const MovementFilter& filter) {
    guarded("CARREGAR_GRIDESTOQUE_MVESTQ", [&] {
        guarded("AJUSTAR_GRIDDADOS_MVESTQ", [&] { layOutMovements(*GRIDDADOS, 8); });
        db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
        const db::RecordSet rs = searchMovements(h.connection(), filter);
        fillGrid(*GRIDDADOS, rs, 8);
        if (rs.empty()) {
            noRows();
            showTab(FRARESULTADO, false, false);
            BTEXCEL->setVisible(false);
            return;
        }
        showCount(FRARESULTADO->count, rs.size());
        showTab(FRARESULTADO, true, true);
        BTEXCEL->setVisible(true);
    });
}

void BlockScreen::CARREGAR_GRIDS_ITENS(const MovementFilter& filter, bool entry, bool exit, bool transfer) {
    struct ItemGrid {
        bool wanted;
        GridFrame* frame;
        const char* loader;
        const char* layout;
        bool (*holds)(int kind);
    };
    // Each grid lists the movements of its own kind: the entry grid the entries and the opening
    // stock (kinds 0 and 1), the exit grid the exits (2), the transfer grid the transfers (3). One
    // statement feeds every grid that the search fills; the first loader reads it. A grid that this
    // search does not fill keeps no rows of an earlier one in view.
    std::optional<db::RecordSet> rs;
    bool found = false;
    for (const ItemGrid& g :
         {ItemGrid{entry, FRAENTRADA, "CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA",
                   "AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", [](int k) { return k == 0 || k == 1; }},
          ItemGrid{exit, FRASAIDA, "CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA",
                   [](int k) { return k == 2; }},
          ItemGrid{transfer, FRATRANSF, "CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF",
                   "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", [](int k) { return k == 3; }}}) {
        if (!g.frame) continue;
        if (!g.wanted) {
            showTab(g.frame, false, false);
            continue;
        }
        guarded(g.loader, [&] {
            guarded(g.layout, [&] { layOutMovements(*g.frame->grid, 11); });
            if (!rs) {
                db::Handle h = db::CONECTAR_BANCODADOS(kVeldrano);
                rs = searchMovementItems(h.connection(), filter);
            }
            std::vector<int> rows;
            for (int r = 0; r < rs->size(); ++r)
                if (g.holds(kindOf(*rs, r))) rows.push_back(r);
            fillGrid(*g.frame->grid, *rs, rows, 11);
            // Its own totals beside it, where the member totals; the movement list's counter keeps
            // the list's count.
            if (profile_.itemTotals) {
                g.frame->count->setText(QString::number(rows.size()));
                showItemValue(*g.frame, *rs, rows);
            }
            if (rows.empty()) {
                showTab(g.frame, false, false);
                return;
            }
            found = true;
            showTab(g.frame, true, true);
            BTEXCEL->setVisible(true);
        });
    }
    if ((entry || exit || transfer) && !found) noRows();
}

}  // namespace vel::sped::blocks
