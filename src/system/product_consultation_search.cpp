// The product consultation's searches: the kinds and their entry frames, the code and part-number
// searches, the result grid in its two layouts, the stock and production options, and the detail
// of the product clicked. Every read goes through the data code of product_search.h.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <utility>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/typed_input.h"
#include "common/ui/column_width.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "system/product_consultation.h"

namespace vel {

using products::Match;

namespace {

const QString TITULO = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");
const QString NENHUM_ITEM = QStringLiteral("NÃO FOI LOCALIZADO NENHUM ITEM DA PESQUISA ");
const QString NENHUM_REGISTRO = QStringLiteral("NÃO FOI SELECIONADO NENHUM REGISTRO !");
const QString SEM_LIGACAO = QStringLiteral(
    "NENHUM PRODUTO ESTÁ LIGADO A TABELAS DE VENDA OU PROMOÇÕES: ESTA PESQUISA NÃO LISTA PRODUTOS !");
const QString MARCADOR = QStringLiteral("DUPLO GRIDCK-SELECIONA PRODUTOS");
const QString BUSCA_DETALHADA = QStringLiteral("GRID DIRETO - DIGITE -BUSCA DETALHADA");

db::Connection& veldrano(db::Handle& h) {
    h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    return h.connection();
}

void noRecord() {
    ui().message(NENHUM_REGISTRO, TITULO, Icon::Information);
}

constexpr Column kProductColumns[] = {
    {"CODPROD", 1000, kCentre},  {"CODIGO", 1000, kCentre},
    {"PN CLIENTE", 2000, kLeft}, {"DESCRIÇÃO DO PRODUTO", 6000, kLeft},
    {"CATEGORIA", 3000, kLeft},  {"FABRICANTE", 4000, kLeft},
    {"MARCA", 4000, kLeft},
};
constexpr Column kListColumns[] = {{"PESQUISAR", 3500, kLeft},
                                   {"OPCAO", 1500, kCentre},
                                   {"CODIGO", 1000, kCentre},
                                   {"DESCRIÇÃO", 5000, kLeft}};
constexpr Column kPartNumberColumns[] = {
    {"cPNCLIENTE", 1200, kCentre},    {"PARTN", 2000, kLeft}, {"PN CLIENTE", 2000, kLeft},
    {"NOME PN CLIENTE", 4000, kLeft}, {"CODIGO", 900, kLeft}, {"NOME DO PRODUTO", 5000, kLeft},
};

// Makes the rows of a result, in its column order, the rows below the heading row; the grid takes
// the result's texts over as they are. The last row becomes the current one.
void fillRows(FlexGrid* grid, db::RecordSet&& rs) {
    const int n = rs.size();
    grid->loadRows(std::move(rs));
    grid->setRow(n);
}

// Colour numbers of the list kinds hold red in their low byte, then green, then blue.
QColor colourNumber(quint32 n) {
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Hidden labels hold keys the screen itself wrote; a text that is no key is refused, never read as 0.
Outcome<std::optional<qint64>> hiddenKey(const QString& text) {
    return input::key(text, Refusal{NENHUM_ITEM, QString(), Icon::None});
}

}  // namespace

QString SIS_FRMACESSO_CSTPRODUTO::kind() const {
    return CMBCSTESTOQUE->currentText();
}

Match SIS_FRMACESSO_CSTPRODUTO::match() const {
    if (OPTCOMECA->isChecked()) return Match::Begins;
    if (OPTFIM->isChecked()) return Match::Ends;
    return Match::Anywhere;
}

void SIS_FRMACESSO_CSTPRODUTO::CMBCSTESTOQUE_Click() {
    trap(traps()["CMBCSTESTOQUE_Click"], LBLPSE, LBLPRC, [&] {
        const QString k = kind();
        if (k.isEmpty()) return;
        AJUSTAR_GRIDPRODUTO();
        for (QGroupBox* f : {FRACODIGOPECA, FRAPROCURA, FRAPNCLIENTE, FRAGRID}) f->hide();
        LBLCODPROCURA.clear();
        TXTPESQUISA->clear();
        TXTPNCLIENTE->clear();
        // A product found by part number restricts only the searches of its own kind.
        LBLCODPROD->clear();
        struct Prompt {
            const char* kind;
            const char* prompt;
        };
        static constexpr Prompt kNameKinds[] = {
            {"DIRETO GRID", "NOME DO PRODUTO"},      {"DG-MODELO", "NOME DO MODELO"},
            {"DG-TITULO", "NOME DO TITULO"},         {"DG-GRUPO", "NOME DO GRUPO"},
            {"DG-FABRICANTE", "NOME DO FABRICANTE"}, {"DG-MARCA", "NOME DA MARCA"},
        };
        if (const products::ListKind* lk = products::listKind(k)) {
            FRAPROCURA->show();
            CMBPROCURAR->clear();
            FRAPROCURA->setTitle(QString::fromUtf8(lk->caption));
            PREENCHER_COMBO(CMBPROCURAR, QString::fromLatin1(lk->table), QString::fromLatin1(lk->nameColumn));
            return;
        }
        if (k == QLatin1String("CODIGO") || k == QLatin1String("CODPROD") ||
            k == QLatin1String("PARTNUMBER")) {
            const bool partNumber = k == QLatin1String("PARTNUMBER");
            FRACODIGOPECA->show();
            LBLMCODIGO->setText(k);
            TXTCODIGOESTOQUE->clear();
            TXTCODIGOESTOQUE->setFocus();
            FRACODIGOPECA->setTitle(partNumber ? QStringLiteral("INFORME O PARTNUMBER E TECLE ENTER")
                                               : QStringLiteral("INFORME O CODIGO E TECLE ENTER "));
            limitToColumnWidth(TXTCODIGOESTOQUE, 25);
            TXTCODIGOESTOQUE->setFixedWidth(twips(partNumber ? 3375 : 1215));
            return;
        }
        for (const Prompt& p : kNameKinds) {
            if (k != QString::fromLatin1(p.kind)) continue;
            FRAGRID->show();
            LBLMNOME->setText(QString::fromLatin1(p.prompt));
            TXTPESQUISA->setFocus();
            return;
        }
        if (k == QLatin1String("PN CLIENTE") || k == QLatin1String("PN FORNECEDOR")) {
            FRAPNCLIENTE->show();
            PREENCHER_COMBO_FILTRO_TEXTO(
                CMBPARTN, QStringLiteral("SIS_PRODUTO_PARTN"), QStringLiteral("PARTN"),
                QStringLiteral("IDtRS"),
                k == QLatin1String("PN CLIENTE") ? QStringLiteral("1") : QStringLiteral("4"));
            CMBPARTN_Click();
        }
    });
}

void SIS_FRMACESSO_CSTPRODUTO::TXTPESQUISA_Enter() {
    trap(traps()["TXTPESQUISA_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (TXTPESQUISA->text().isEmpty()) return;
        if (kind() == QLatin1String("DIRETO GRID"))
            CARREGAR_GRIDPRODUTO();
        else
            CARREGAR_GRIDDBGRID();
    });
}

// In the detailed typing mode every change of the text is a search of its own.
void SIS_FRMACESSO_CSTPRODUTO::TXTPESQUISA_Change() {
    trap(traps()["TXTPESQUISA_Change"], LBLPSE, LBLPRC, [&] {
        if (FRAGRID->title() != BUSCA_DETALHADA || TXTPESQUISA->text().isEmpty()) return;
        if (kind() == QLatin1String("DIRETO GRID"))
            CARREGAR_GRIDPRODUTO();
        else
            CARREGAR_GRIDDBGRID();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::TXTCODIGOESTOQUE_Enter() {
    trap(traps()["TXTCODIGOESTOQUE_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (kind() == QLatin1String("CODIGO")) {
            db::Handle h;
            if (!products::productCodeExists(veldrano(h), TXTCODIGOESTOQUE->text())) {
                noRecord();
                AJUSTAR_GRIDPRODUTO();
                return;
            }
        }
        CARREGAR_GRIDPRODUTO();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::CMBPROCURAR_Click() {
    trap(traps()["CMBPROCURAR_Click"], LBLPSE, LBLPRC, [&] {
        const QString name = CMBPROCURAR->currentText();
        if (name.isEmpty()) return;
        if (const products::ListKind* lk = products::listKind(kind())) {
            db::Handle h;
            const std::optional<qint64> code = products::listEntryCode(veldrano(h), *lk, name);
            // A name that no row has lists nothing, rather than the products of an earlier choice.
            if (!code) {
                noRecord();
                AJUSTAR_GRIDPRODUTO();
                return;
            }
            LBLCODPROCURA = QString::number(*code);
        }
        CARREGAR_GRIDPRODUTO();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::CMBPARTN_Click() {
    trap(traps()["CMBPARTN_Click"], LBLPSE, LBLPRC, [&] {
        const QString partner = CMBPARTN->currentText();
        if (partner.isEmpty()) return;
        const QString k = kind();
        LBLcPARTN.clear();
        if (k == QLatin1String("PN CLIENTE") || k == QLatin1String("PN FORNECEDOR")) {
            db::Handle h;
            if (auto code =
                    products::partnerCode(veldrano(h), partner, k == QLatin1String("PN CLIENTE") ? 1 : 4))
                LBLcPARTN = QString::number(*code);
        }
        TXTPNCLIENTE->clear();
        TXTPNCLIENTE->setFocus();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::TXTPNCLIENTE_Enter() {
    trap(traps()["TXTPNCLIENTE_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (TXTPNCLIENTE->text().isEmpty()) {
            ui().message(QStringLiteral("POR FAVOR INFORME O PARTNUMBER QUE DESEJA CONSULTAR"));
            return;
        }
        if (CMBPARTN->currentText().isEmpty()) {
            ui().message(QStringLiteral("POR FAVOR INFORME O PARTN QUE DESEJA CONSULTAR"));
            return;
        }
        const auto partner = hiddenKey(LBLcPARTN);
        if (!partner) return showRefusal(partner.refusal());
        const auto pnKind = kind() == QLatin1String("PN CLIENTE") ? products::PartNumberKind::Customer
                                                                  : products::PartNumberKind::Supplier;
        db::Handle h;
        const std::optional<qint64> product =
            products::productByPartNumber(veldrano(h), pnKind, TXTPNCLIENTE->text(), *partner);
        if (!product) {
            noRecord();
            AJUSTAR_GRIDPRODUTO();
            return;
        }
        LBLCODPROD->setText(QString::number(*product));
        CARREGAR_GRIDPRODUTO();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::GRIDESTOQUE_Click() {
    trap(traps()["GRIDESTOQUE_Click"], LBLPSE, LBLPRC, [&] {
        const int row = GRIDESTOQUE->row();
        if (row <= 0) return;
        if (GRIDESTOQUE->textMatrix(row, 0) == MARCADOR) {
            LBLCODPROCURA = GRIDESTOQUE->textMatrix(row, 2);
            CARREGAR_GRIDPRODUTO();
            return;
        }
        LBLCODPROD->setText(GRIDESTOQUE->textMatrix(row, 0));
        LBLPROCESSO = QStringLiteral("SEL");
        INICIAR_TELA();
    });
}

bool SIS_FRMACESSO_CSTPRODUTO::searchState(products::ProductQuery& q) {
    q.kind = kind();
    q.nameText = TXTPESQUISA->text();
    q.match = match();
    q.codeText = TXTCODIGOESTOQUE->text();
    q.onHandOnly = OPTATUAL->isChecked();
    q.order = CMBORDEM->currentText();
    // Under "CODPROD" a text that is no whole number finds nothing, without a query.
    if (q.kind == QLatin1String("CODPROD")) {
        const auto typed = hiddenKey(TXTCODIGOESTOQUE->text());
        if (!typed) {
            showRefusal(typed.refusal());
            return false;
        }
        q.typedKey = *typed;
    }
    const auto listCode = hiddenKey(LBLCODPROCURA);
    const auto product = hiddenKey(LBLCODPROD->text());
    const auto line = hiddenKey(LBLCPE);
    for (const auto* o : {&listCode, &product, &line}) {
        if (!*o) {
            showRefusal(o->refusal());
            return false;
        }
    }
    q.listCode = *listCode;
    q.product = *product;
    if (CmbProducao->currentText() != QLatin1String("TODOS")) q.productionLine = *line;
    return true;
}

void SIS_FRMACESSO_CSTPRODUTO::AJUSTAR_GRIDPRODUTO() {
    trap(traps()["AJUSTAR_GRIDPRODUTO"], LBLPSE, LBLPRC, [&] {
        GRIDESTOQUE->show();
        layOut(*GRIDESTOQUE, kProductColumns);
    });
}

void SIS_FRMACESSO_CSTPRODUTO::CARREGAR_GRIDPRODUTO() {
    trap(traps()["CARREGAR_GRIDPRODUTO"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDPRODUTO();
        if (products::kindListsNothing(kind())) {
            ui().message(SEM_LIGACAO, TITULO, Icon::Information);
            return;
        }
        products::ProductQuery q;
        if (!searchState(q)) return;
        db::Handle h;
        db::RecordSet rs = products::productList(veldrano(h), q);
        if (rs.empty()) {
            ui().message(NENHUM_ITEM);
            return;
        }
        fillRows(GRIDESTOQUE, std::move(rs));
        GRIDESTOQUE->show();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::AJUSTAR_GRIDDADOS() {
    trap(traps()["AJUSTAR_GRIDDADOS"], LBLPSE, LBLPRC, [&] { layOut(*GRIDESTOQUE, kListColumns); });
}

void SIS_FRMACESSO_CSTPRODUTO::CARREGAR_GRIDDBGRID() {
    trap(traps()["CARREGAR_GRIDDBGRID"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDDADOS();
        const products::GridListKind* gk = products::gridListKind(kind());
        std::vector<products::ListEntry> entries;
        if (gk) {
            db::Handle h;
            entries = products::listEntries(veldrano(h), *gk, TXTPESQUISA->text(), match());
        }
        if (entries.empty()) {
            noRecord();
            return;
        }
        GRIDESTOQUE->hide();
        GRIDESTOQUE->setRows(static_cast<int>(entries.size()) + 1);
        const QString word = QString::fromLatin1(gk->word);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            GRIDESTOQUE->setTextMatrix(r, 0, MARCADOR);
            GRIDESTOQUE->setTextMatrix(r, 1, word);
            GRIDESTOQUE->setTextMatrix(r, 2, QString::number(entries[i].code));
            GRIDESTOQUE->setTextMatrix(r, 3, entries[i].name);
        }
        GRIDESTOQUE->setRow(static_cast<int>(entries.size()));
        GRIDESTOQUE->show();
        COLORIRGRID_PESQUISA();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::COLORIRGRID_PESQUISA() {
    trap(traps()["COLORIRGRID_PESQUISA"], LBLPSE, LBLPRC, [&] {
        const QString k = kind();
        QColor colour;
        if (k == QLatin1String("DG-TITULO"))
            colour = colourNumber(65280);
        else if (k == QLatin1String("DG-MARCA"))
            colour = colourNumber(16777088);
        else if (k == QLatin1String("DG-GRUPO"))
            colour = colourNumber(65535);
        else
            return;
        for (int r = 1; r < GRIDESTOQUE->rows(); ++r)
            for (int c = 0; c < GRIDESTOQUE->cols(); ++c) GRIDESTOQUE->setCellBackColor(r, c, colour);
    });
}

// "Geral" and "Atual" load the list again at once only for the kinds whose criterion is filled.
void SIS_FRMACESSO_CSTPRODUTO::OPTESTOQUE_Click(const char* procedure) {
    trap(traps()[procedure], LBLPSE, LBLPRC, [&] {
        const QString k = kind();
        const auto in = [&](std::initializer_list<const char*> kinds) {
            for (const char* n : kinds)
                if (k == QString::fromUtf8(n)) return true;
            return false;
        };
        bool reload = false;
        if (in({"TITULO", "GRUPO", "FABRICANTE", "MODELO", "TABELA", "DESCRIÇÃO"}))
            reload = !LBLCODPROCURA.isEmpty();
        else if (in({"CODIGO", "PARTNUMBER", "SERIE"}))
            reload = !TXTCODIGOESTOQUE->text().isEmpty();
        else if (k == QLatin1String("DIRETO GRID"))
            reload = !TXTPESQUISA->text().isEmpty();
        if (reload) CARREGAR_GRIDPRODUTO();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::CMBPRODUCAO_Click() {
    trap(traps()["CMBPRODUCAO_Click"], LBLPSE, LBLPRC, [&] {
        const QString name = CmbProducao->currentText();
        if (name.isEmpty()) return;
        db::Handle h;
        const std::optional<qint64> code = products::productionLineCode(veldrano(h), name);
        LBLCPE = QString::number(code.value_or(0));
        if (!CMBPROCURAR->currentText().isEmpty()) CMBPROCURAR_Click();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::emptyProductLabels() {
    for (QLabel* l : {LBLCODIGO, LBLPRODUTO, LBLPNCLIENTE, LBLCLASSEFISCAL, LBLFABRICANTE, LBLMARCA, LBLuCOM,
                      LBLuTRIB, LBLNCM, LBLSTATUS_SITPECA})
        l->clear();
    LBLQTD_ATUAL.clear();
    LBLSPE.clear();
}

void SIS_FRMACESSO_CSTPRODUTO::MOSTRAR_DADOS() {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        // A product the read does not find shows nothing rather than the previous product's data.
        emptyProductLabels();
        const auto key = hiddenKey(LBLCODPROD->text());
        std::optional<products::ProductDetail> d;
        if (key && *key) {
            db::Handle h;
            d = products::productDetail(veldrano(h), **key);
        }
        if (d) {
            LBLCODIGO->setText(d->codigo);
            LBLPRODUTO->setText(d->nome);
            LBLPNCLIENTE->setText(d->pnCliente);
            LBLCLASSEFISCAL->setText(d->ncm);
            LBLFABRICANTE->setText(d->fabricante);
            LBLMARCA->setText(d->marca);
            LBLuCOM->setText(d->uCom);
            LBLuTRIB->setText(d->uTrib);
            LBLNCM->setText(d->ncm);
            LBLQTD_ATUAL = d->quantity;
            if (d->status) {
                LBLSPE = *d->status;
                LBLSTATUS_SITPECA->setText(d->statusText);
            }
        }
        const qsizetype length = LBLPRODUTO->text().size();
        QFont f = LBLPRODUTO->font();
        if (length <= 30)
            f.setPointSizeF(18);
        else if (length <= 51)
            f.setPointSizeF(12);
        else if (length <= 100)
            f.setPointSizeF(10);
        LBLPRODUTO->setFont(f);
        CARREGAR_GRIDPNCLIENTE();
    });
}

void SIS_FRMACESSO_CSTPRODUTO::AJUSTAR_GRIDPNCLIENTE() {
    trap(traps()["AJUSTAR_GRIDPNCLIENTE"], LBLPSE, LBLPRC,
         [&] { layOut(*GRIDPNCLIENTE, kPartNumberColumns); });
}

void SIS_FRMACESSO_CSTPRODUTO::CARREGAR_GRIDPNCLIENTE() {
    trap(traps()["CARREGAR_GRIDPNCLIENTE"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDPNCLIENTE();
        const auto key = hiddenKey(LBLCODPROD->text());
        if (!key || !*key) return;
        db::Handle h;
        db::RecordSet rs = products::clientPartNumbers(veldrano(h), **key);
        if (!rs.empty()) fillRows(GRIDPNCLIENTE, std::move(rs));
        GRIDPNCLIENTE->show();
    });
}

}  // namespace vel
