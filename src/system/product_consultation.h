#pragma once

#include <QLabel>
#include <QWidget>

#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/screen_host.h"
#include "system/product_search.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vel {

class FlexGrid;

// A label that answers a click, as the screen's prompt labels do.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The product consultation: the user searches the product master by name, code, part number or a
// classification, opens one product's detail and part numbers, and leaves. It writes nothing and
// hands nothing back to the screen that opened it. Typed text keeps its case.
class SIS_FRMACESSO_CSTPRODUTO : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit SIS_FRMACESSO_CSTPRODUTO(QWidget* parent = nullptr);

    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    static constexpr int kFormCode = 228;
    static constexpr int kTabPesquisar = 0;
    static constexpr int kTabProduto = 1;
    static constexpr int kTabFoto = 2;

    // Frame and state.
    QTabWidget* TABGERAL;
    QPushButton* BTVOLTAR;
    QPushButton* BTCONFIRMAR;
    QPushButton* BTPESQUISAR;
    QPushButton* BTAJUDA;
    QPushButton* BtSair;
    QGroupBox* FRAPESQUISA;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QLabel* LBLSEL_SHOWN;      // LBLSEL
    QLabel* LBLOPERACAO;
    QLabel* LBLESTOQUE;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA

    // Search tab.
    QGroupBox* FRAPESQUISAR;
    QComboBox* CMBCSTESTOQUE;
    QComboBox* CmbProducao;
    QComboBox* CMBORDEM;
    QGroupBox* FRAESTOQUE;
    QRadioButton* OPTATUAL;
    QRadioButton* OPTGERAL;
    FlexGrid* GRIDESTOQUE;
    QGroupBox* FRAPNCLIENTE;
    QLineEdit* TXTPNCLIENTE;
    QComboBox* CMBPARTN;
    QGroupBox* FRAPROCURA;
    QComboBox* CMBPROCURAR;
    QGroupBox* FRAGRID;
    QLineEdit* TXTPESQUISA;
    QRadioButton* OPTCOMECA;
    QRadioButton* OPTFIM;
    QRadioButton* OPTQQPARTE;
    ClickLabel* LBLLIMPARPESQUISA;
    ClickLabel* LBLMNOME;
    QGroupBox* FRACODIGOPECA;
    QLineEdit* TXTCODIGOESTOQUE;
    ClickLabel* LBLMCODIGO;

    // Product tab.
    QGroupBox* FRAPRODUTO;
    QLabel* LBLCODPROD;
    QLabel* LBLCODIGO;
    QLabel* LBLPRODUTO;
    QLabel* LBLCLASSEFISCAL;
    QLabel* LBLNCM;
    QLabel* LBLuCOM;
    QLabel* LBLuTRIB;
    QLabel* LBLMARCA;
    QLabel* LBLFABRICANTE;
    QGroupBox* FRASPE;
    QLabel* LBLSTATUS_SITPECA;
    QGroupBox* FRAPNCLIENTE_COMERCIO;
    FlexGrid* GRIDPNCLIENTE;
    QGroupBox* FRAPNCLIENTE_SERVICO;  // FRAPNCLIENTE_SERVIÇO
    QLabel* LBLPNCLIENTE;
    QGroupBox* FRACOMSERV;
    QRadioButton* OPTTIPO_COMERCIO;
    QRadioButton* OPTTIPO_SERVICO;
    QGroupBox* FRAFOTO;

    // Hidden labels.
    QString LBLTE;
    QString LBLCPE;
    QString LBLCODPROCURA;
    QString LBLcPARTN;
    QString LBLQTD_ATUAL;
    QString LBLSPE;

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // Handlers the tests and the opening screens drive.
    void CMBCSTESTOQUE_Click();
    void CMBPROCURAR_Click();
    void CMBPARTN_Click();
    void CMBPRODUCAO_Click();
    void GRIDESTOQUE_Click();
    void BTCONFIRMAR_Click();
    void BtSair_Click();
    void BTPESQUISAR_Click();
    void CARREGAR_GRIDPRODUTO();
    void CARREGAR_GRIDDBGRID();
    void COLORIRGRID_PESQUISA();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildSearchTab(QWidget* tab);
    void buildProductTab(QWidget* tab);
    void connectControls();
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void IDENTIFICAR_OPERACAO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void CONSISTE();
    void MOSTRAR_DADOS();
    void AJUSTAR_GRIDPNCLIENTE();
    void CARREGAR_GRIDPNCLIENTE();
    void AJUSTAR_GRIDPRODUTO();
    void AJUSTAR_GRIDDADOS();
    void LBLMNOME_Click();
    void TXTPESQUISA_Change();
    void TXTPESQUISA_Enter();
    void TXTCODIGOESTOQUE_Enter();
    void TXTPNCLIENTE_Enter();
    void OPTESTOQUE_Click(const char* procedure);
    void toggleTypingMode();
    void emptyProductLabels();

    // The search state typed at the screen's edge; false when a typed value was refused (the
    // refusal has been shown and the grid emptied).
    bool searchState(products::ProductQuery& q);
    products::Match match() const;
    QString kind() const;
};

}  // namespace vel
