#pragma once

#include <QGroupBox>
#include <QLabel>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vel {
class FlexGrid;
class MaskedDateBox;
}  // namespace vel

// The panels of the block screens, each a widget of its own holding its controls under their
// names; the screen (BlockScreen) wires their events to its procedures.
namespace vel::sped::blocks {

// A caption label that clears its filter when clicked.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    ClickLabel(const QString& text, QWidget* parent, const char* name);
  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The stock-movement search of the block K screen (FRAPESQUISA), with its date panel FRADATAS.
class SearchPanel : public QGroupBox {
    Q_OBJECT
  public:
    // `tlfBox`: the name that the member gives its launch-type box.
    SearchPanel(QWidget* parent, const char* tlfBox);
    QComboBox* CMBIDENTIFICAO_EMISSOR;
    QComboBox* CMBLDF;
    QComboBox* CMBMOVIMENTACAO_ESTQ;
    QComboBox* CMBTIPO_MOVE;
    QComboBox* CMBTIPONF;
    QLineEdit* TXTNR_FISCAL;
    QComboBox* CMBAAMM;
    QComboBox* CMBTIPO_TLF;
    QComboBox* CMBORDENAR;
    QComboBox* CMBRELATORIO;
    QComboBox* CMBGRID;
    // A document and a party: shown on the panel, read by no search.
    QGroupBox* FRADOC_SAIDA;
    QLineEdit* TXTDOCFISCAL;
    MaskedDateBox* MSKDTDOCFISCAL;
    QGroupBox* FRARAZAOSOCIAL;
    QComboBox* CMBTIPORAZAO;
    QComboBox* CMBRAZAOSOCIAL;
    ClickLabel* LBLMEMITENTE;
    ClickLabel* LBLMTLDF;
    ClickLabel* LBLMMVESTQ;
    ClickLabel* LBLMSETSERV;
    ClickLabel* LBLMTpNf;
    ClickLabel* LBLMNRFISCAL;
    ClickLabel* LBLMAEF;
    ClickLabel* LBLMIDTLTDF;
    ClickLabel* LBLMORDENAR;
    // Product search and the selected product.
    QGroupBox* FRAPRODUTO;
    QGroupBox* FRATIPODEESTOQUE;
    QRadioButton* OPTTIPO_COMERCIO;
    QRadioButton* OPTTIPO_SERVICO;
    QRadioButton* OPTBUSCA_CODIGO;
    QRadioButton* OPTBUSCA_NOME;
    QRadioButton* OPTBUSCA_PNCLIENTE;
    QLineEdit* TXTCODPECA;
    QLineEdit* TXTPNCLIENTE;
    ClickLabel* LBLMCSTCODIGO;
    QLabel* LBLMCSTPNPRODUTO;
    QPushButton* BTCSTPRODUTO;
    QGroupBox* FRAPRODUTO_SELECIONADO;
    QLabel* LBLCODIGO;
    QLabel* LBLPNCLIENTE;
    QLabel* LBLPRODUTO;
    QPushButton* BTAPAGADOR;
    // Date panel.
    QGroupBox* FRADATAS;
    ClickLabel* LBLMFILTRAR;
    QComboBox* CMBFILTRO;
    ClickLabel* LBLMSEL;
    QComboBox* CMBDATA;
    ClickLabel* LBLMDATA;
    QLineEdit* MSKDATA;  // "##/##/####" or "##/####" by the granularity
    ClickLabel* LBLINICIO;
    MaskedDateBox* MSKDATAINICIO;
    ClickLabel* LBLFIM;
    MaskedDateBox* MSKDATAFIM;
};

// The period panel (FRAOBTER): the period box and, on the block K screen, the stock-table box.
class PeriodPanel : public QGroupBox {
    Q_OBJECT
  public:
    PeriodPanel(QWidget* parent, bool withTables, bool withMethods = false);
    QComboBox* CMBOBTER = nullptr;  // the methods of obtaining the stock; nullptr without them
    QComboBox* CMBAAMMEstq;
    QComboBox* CMBARQUIVO;  // nullptr without tables
    QLabel* LBLMARQUIVO;
    QLabel* LBLDETALHE_PSE;
};

// The inventory inputs of the block H screen (FRAOBTER) and its totals frame (FRAESTOQUE).
class InventoryPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit InventoryPanel(QWidget* parent);
    QComboBox* CMBANO;
    QComboBox* CMBARQUIVO;
    QComboBox* CMBMOTIVO_INVENTARIO;
    MaskedDateBox* MSKDT_IVTARIO;
};

// A grid frame with its counter or totals.
class GridFrame : public QGroupBox {
    Q_OBJECT
  public:
    // With `valueLabel`: a totals line above the grid, "TOTAL ITENS" over the count and
    // `valueCaption` over the value.
    GridFrame(QWidget* parent, const char* frame, const char* grid, const char* countLabel,
              const char* countText, const char* valueLabel,
              const char* valueCaption = "TOTAL VALOR CONTABIL");
    FlexGrid* grid;
    QLabel* count;
    QLabel* value;  // nullptr when the frame has none
};

}  // namespace vel::sped::blocks
