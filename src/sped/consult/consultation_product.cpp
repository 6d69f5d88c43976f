// The consultation screen's product picker: the search by code, name or customer part number within
// a stock type, the chosen product's face, its clearing and the detailed product consultation.
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/ui/caption_label.h"
#include "common/ui/named.h"
#include "common/ui/product_consultation_opener.h"
#include "sped/consult/consultation_screen.h"

namespace vel::sped::consult {

namespace {

// Enter searches; the listed characters are dropped; every other key passes.
class ProductKeys : public QObject {
  public:
    ProductKeys(QObject* parent, QString dropped, std::function<void()> enter, std::function<void()> trapKey)
        : QObject(parent),
          dropped_(std::move(dropped)),
          enter_(std::move(enter)),
          trapKey_(std::move(trapKey)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        trapKey_();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enter_();
            return true;
        }
        return !key->text().isEmpty() && dropped_.contains(key->text());
    }

  private:
    QString dropped_;
    std::function<void()> enter_;
    std::function<void()> trapKey_;
};

void setPointSize(QLabel* label, int size) {
    QFont f = label->font();
    f.setPointSize(size);
    label->setFont(f);
}

int nameSize(qsizetype length) {
    if (length <= 10) return 24;
    if (length <= 20) return 20;
    if (length <= 30) return 18;
    return 8;
}

}  // namespace

void ConsultationScreen::buildProductPicker() {
    auto* search = new QGridLayout;
    static_cast<QVBoxLayout*>(FRAPRODUTO->layout())->addLayout(search);
    OPTBUSCA_CODIGO = named(new QRadioButton(QStringLiteral("CODIGO"), FRAPRODUTO), "OPTBUSCA_CODIGO");
    OPTBUSCA_NOME = named(new QRadioButton(QStringLiteral("NOME DO PRODUTO"), FRAPRODUTO), "OPTBUSCA_NOME");
    OPTBUSCA_PNCLIENTE =
        named(new QRadioButton(QStringLiteral("PN CLIENTE"), FRAPRODUTO), "OPTBUSCA_PNCLIENTE");
    search->addWidget(OPTBUSCA_CODIGO, 0, 0);
    search->addWidget(OPTBUSCA_NOME, 0, 1);
    search->addWidget(OPTBUSCA_PNCLIENTE, 0, 2);
    LBLMCSTCODIGO =
        named(new CaptionLabel(QStringLiteral("TECLE O BOTAO PARA UMA BUSCA DETALHADA OU INFORME O "
                                              "PARAMETRO SELECIONADO E TECLE ENTER"),
                               FRAPRODUTO),
              "LBLMCSTCODIGO");
    LBLMCSTCODIGO->setWordWrap(true);
    search->addWidget(LBLMCSTCODIGO, 1, 0, 1, 3);
    TXTCODPECA = named(new QLineEdit(FRAPRODUTO), "TXTCODPECA");
    search->addWidget(TXTCODPECA, 2, 0, 1, 3);
    LBLMCSTPNPRODUTO = named(new QLabel(FRAPRODUTO), "LBLMCSTPNPRODUTO");
    TXTPNCLIENTE = named(new QLineEdit(FRAPRODUTO), "TXTPNCLIENTE");
    search->addWidget(LBLMCSTPNPRODUTO, 3, 0);
    search->addWidget(TXTPNCLIENTE, 3, 1, 1, 2);
    FRATIPODEESTOQUE = named(new QGroupBox(FRAPRODUTO), "FRATIPODEESTOQUE");
    auto* stock = new QHBoxLayout(FRATIPODEESTOQUE);
    OPTTIPO_COMERCIO =
        named(new QRadioButton(QStringLiteral("COMERCIO"), FRATIPODEESTOQUE), "OPTTIPO_COMERCIO");
    OPTTIPO_SERVICO = named(new QRadioButton(QStringLiteral("SERVIÇO"), FRATIPODEESTOQUE), "OPTTIPO_SERVICO");
    stock->addWidget(OPTTIPO_COMERCIO);
    stock->addWidget(OPTTIPO_SERVICO);
    search->addWidget(FRATIPODEESTOQUE, 4, 0, 1, 2);
    BTCSTPRODUTO = named(new QPushButton(FRAPRODUTO), "BTCSTPRODUTO");
    BTCSTPRODUTO->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->addWidget(BTCSTPRODUTO, 4, 2);

    auto* chosen = new QGridLayout;
    static_cast<QVBoxLayout*>(FRAPRODUTO_SELECIONADO->layout())->addLayout(chosen);
    auto* heading =
        named(new QLabel(QStringLiteral("     CODIGO              PN CLIENTE                           "
                                        "                   NOME DO PRODUTO"),
                         FRAPRODUTO_SELECIONADO),
              "LBL");
    chosen->addWidget(heading, 0, 0, 1, 3);
    LBLCODIGO_SHOWN = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLCODIGO");
    LBLPNCLIENTE_SHOWN = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLPNCLIENTE");
    LBLPRODUTO_SHOWN = named(new QLabel(FRAPRODUTO_SELECIONADO), "LBLPRODUTO");
    chosen->addWidget(LBLCODIGO_SHOWN, 1, 0);
    chosen->addWidget(LBLPNCLIENTE_SHOWN, 1, 1);
    chosen->addWidget(LBLPRODUTO_SHOWN, 1, 2);
    BTAPAGADOR = named(new QPushButton(FRAPRODUTO_SELECIONADO), "BTAPAGADOR");
    BTAPAGADOR->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    chosen->addWidget(BTAPAGADOR, 1, 3);
    LBLTITEM_SHOWN = named(new QLabel(FRAPESQUISA_PRODUTO), "LBLTITEM");
    FRAPESQUISA_PRODUTO->layout()->addWidget(LBLTITEM_SHOWN);

    connect(OPTBUSCA_CODIGO, &QRadioButton::clicked, this, [this] { OPTBUSCA_CODIGO_Click(); });
    connect(OPTBUSCA_NOME, &QRadioButton::clicked, this, [this] { OPTBUSCA_NOME_Click(); });
    connect(OPTBUSCA_PNCLIENTE, &QRadioButton::clicked, this, [this] { OPTBUSCA_PNCLIENTE_Click(); });
    connect(OPTTIPO_COMERCIO, &QRadioButton::clicked, this, [this] { OPTTIPO_COMERCIO_Click(); });
    connect(OPTTIPO_SERVICO, &QRadioButton::clicked, this, [this] { OPTTIPO_SERVICO_Click(); });
    connect(BTCSTPRODUTO, &QPushButton::clicked, this, [this] { BTCSTPRODUTO_Click(); });
    connect(BTAPAGADOR, &QPushButton::clicked, this, [this] { BTAPAGADOR_Click(); });
    connect(LBLMCSTCODIGO, &CaptionLabel::clicked, this, [this] { LBLMCSTCODIGO_Click(); });
    TXTCODPECA->installEventFilter(new ProductKeys(
        TXTCODPECA, QStringLiteral(",."), [this] { EXIBIR_TELA_PRODUTO(); },
        [this] { guarded("TXTCODPECA_KeyPress", "00005", [] {}); }));
    TXTPNCLIENTE->installEventFilter(new ProductKeys(
        TXTPNCLIENTE, QStringLiteral(","), [this] { EXIBIR_TELA_PRODUTO(); },
        [this] { guarded("TXTPNCLIENTE_KeyPress", "00006", [] {}); }));
}

void ConsultationScreen::searchKind(QRadioButton* option) {
    option->setChecked(true);
    FRATIPODEESTOQUE->show();
    const bool code = option == OPTBUSCA_CODIGO;
    TXTCODPECA->setVisible(code);
    LBLMCSTCODIGO->setVisible(code);
    TXTPNCLIENTE->setVisible(!code);
    LBLMCSTPNPRODUTO->setVisible(!code);
    if (!code)
        LBLMCSTPNPRODUTO->setText(option == OPTBUSCA_NOME ? QStringLiteral("PRODUTO")
                                                          : QStringLiteral("PN CLIENTE"));
    TXTPNCLIENTE->clear();
    TXTCODPECA->clear();
    if (code)
        setTabOrder(TXTCODPECA, OPTBUSCA_CODIGO);
    else
        TXTPNCLIENTE->setFocus();
}

void ConsultationScreen::OPTBUSCA_CODIGO_Click() {
    guarded("OPTBUSCA_CODIGO_Click", "00008", [&] { searchKind(OPTBUSCA_CODIGO); });
}

void ConsultationScreen::OPTBUSCA_NOME_Click() {
    guarded("OPTBUSCA_NOME_Click", "00009", [&] { searchKind(OPTBUSCA_NOME); });
}

void ConsultationScreen::OPTBUSCA_PNCLIENTE_Click() {
    guarded("OPTBUSCA_PNCLIENTE_Click", "00010", [&] { searchKind(OPTBUSCA_PNCLIENTE); });
}

void ConsultationScreen::OPTTIPO_COMERCIO_Click() {
    guarded("OPTTIPO_COMERCIO_Click", "00011", [&] {
        OPTTIPO_COMERCIO->setChecked(true);
        FRAPRODUTO->setTitle(QStringLiteral("ESTOQUE"));
    });
}

void ConsultationScreen::OPTTIPO_SERVICO_Click() {
    guarded("OPTTIPO_SERVICO_Click", "000012", [&] {
        OPTTIPO_SERVICO->setChecked(true);
        FRAPRODUTO->setTitle(QStringLiteral("PRODUTO"));
    });
}

void ConsultationScreen::EXIBIR_TELA_PRODUTO() {
    guarded("EXIBIR_TELA_PRODUTO", "00007", [&] {
        const ProductSearch kind = OPTBUSCA_NOME->isChecked()        ? ProductSearch::Name
                                   : OPTBUSCA_PNCLIENTE->isChecked() ? ProductSearch::CustomerPart
                                                                     : ProductSearch::Code;
        const QString text = kind == ProductSearch::Code ? TXTCODPECA->text() : TXTPNCLIENTE->text();
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const std::optional<FoundProduct> found =
            findProduct(h.connection(), kind, OPTTIPO_SERVICO->isChecked(), text);
        if (!found) {
            // The product of an earlier search goes with its face: a product no longer shown does not
            // go on narrowing the searches.
            forgetProduct();
            showProductFace();
            ui().message(
                kind == ProductSearch::Code
                    ? QStringLiteral("NÃO FOI LOCALIZADO O CODIGO PESQUISADO NA TABELA DE PRODUTOS")
                : kind == ProductSearch::Name
                    ? QStringLiteral("NÃO FOI LOCALIZADO O NOME PESQUISADO NA TABELA DE PRODUTOS")
                    : QStringLiteral("NÃO FOI LOCALIZADO O PN DO CLIENTE PESQUISADO NA TABELA DE PRODUTOS"));
            return;
        }
        LBLTITEM = found->TIPO_ITEM.value_or(QString());
        LBLCODPROD = QString::number(found->CODPROD);
        LBLCODIGO = found->CODIGO.value_or(QString());
        LBLPRODUTO = found->NOME_PRODUTO.value_or(QString());
        LBLPNCLIENTE = found->PN_CLIENTE.value_or(QString());
        LBLTITEM_SHOWN->setText(LBLTITEM);
        LBLCODIGO_SHOWN->setText(LBLCODIGO);
        LBLPRODUTO_SHOWN->setText(LBLPRODUTO);
        LBLPNCLIENTE_SHOWN->setText(LBLPNCLIENTE);
        if (found->NOME_PRODUTO) setPointSize(LBLPRODUTO_SHOWN, nameSize(LBLPRODUTO.size()));
        if (found->PN_CLIENTE) {
            const qsizetype n = LBLPNCLIENTE.size();
            if (n <= 8)
                setPointSize(LBLPNCLIENTE_SHOWN, 24);
            else if (n <= 12)
                setPointSize(LBLPNCLIENTE_SHOWN, 18);
            else if (n <= 30)
                setPointSize(LBLPNCLIENTE_SHOWN, 10);
        }
        showProductFace();
        ATUALIZAR_PESQUISA();
    });
}

void ConsultationScreen::forgetProduct() {
    for (QString* l : {&LBLCODPROD, &LBLCODIGO, &LBLPNCLIENTE, &LBLPRODUTO}) l->clear();
    for (QLabel* l : {LBLCODIGO_SHOWN, LBLPNCLIENTE_SHOWN, LBLPRODUTO_SHOWN}) l->clear();
}

void ConsultationScreen::showProductFace() {
    FRAPRODUTO->setVisible(LBLCODPROD.isEmpty());
    FRAPRODUTO_SELECIONADO->setVisible(!LBLCODPROD.isEmpty());
}

void ConsultationScreen::BTAPAGADOR_Click() {
    guarded("BTAPAGADOR_Click", "00013", [&] {
        forgetProduct();
        TXTCODPECA->clear();
        TXTPNCLIENTE->clear();
        showProductFace();
    });
}

void ConsultationScreen::LBLMCSTCODIGO_Click() {
    guarded("LBLMCSTCODIGO_Click", "00003", [&] { TXTCODPECA->clear(); });
}

void ConsultationScreen::BTCSTPRODUTO_Click() {
    guarded("BTCSTPRODUTO_Click", "00009", [&] { openProductConsultation(LBLFORMULARIO); });
}

}  // namespace vel::sped::consult
