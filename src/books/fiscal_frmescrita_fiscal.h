#pragma once

#include <QDialog>
#include <QString>

#include "common/screen_state.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace vel {
class FlexGrid;
class TrapTable;
class MaskedDateBox;
}  // namespace vel

namespace vel::books {

// The assessment period screen: opens (step 260) and closes (step 261) the periods of the fiscal
// books. Its hidden labels are the ScreenState members.
class FISCAL_FRMESCRITA_FISCAL : public QDialog, public ScreenState {
    Q_OBJECT
  public:
    static constexpr int kFormCode = 751;

    explicit FISCAL_FRMESCRITA_FISCAL(QWidget* parent = nullptr);

    // Where each procedure records its failure.
    static const TrapTable& traps();

    // Hidden labels beside the ScreenState ones.
    QString LBLSPS_NEW;

    // Option frame.
    QGroupBox* FRAOPCAO;
    QComboBox* CMBSEL;
    QComboBox* CMBOPCAO;
    QLabel* LBLAJUDA_SHOWN;  // the help line, LBLAJUDA

    QTabWidget* TABGERAL;
    // Tab 0: opening.
    QGroupBox* FRAABERTURA;
    QLabel* LBLRAZAOSOCIAL;
    QLabel* LBLCNPJ;
    QLabel* LBLIE;
    QLabel* LBLCODEMPRESA;
    QLabel* LBLnAEF;
    QLabel* LBLUF;
    QLabel* LBLIND_APUR;
    QLabel* LBLINDICADOR_APURACAO;
    MaskedDateBox* MSKDATAINICIO;
    MaskedDateBox* MSKDATAFIM;
    QLabel* LBLFCDTHR_EMISSAO;
    // Tab 1: closing.
    QGroupBox* FRAFECHAR_DETALHE;
    QLabel* LBLAAMM;
    QLabel* LBLNR_DF_I;
    QLabel* LBLNR_DF_F;
    QLabel* LBLQTD_DocP;
    QLabel* LBLQTD_DocT;
    QLabel* LBLQTD_DocE;
    QLabel* LBLQTD_DocS;
    QLabel* LBLFCDTHR_ENCERRAMENTO;
    QGroupBox* FRAFECHAMENTO;
    FlexGrid* GridCorpoNf;
    // Tab 2 and tab 3.
    QGroupBox* FRADETALHE;
    QGroupBox* FRASPED;
    QComboBox* CMB1010;
    QComboBox* CMB1100;
    QComboBox* CMB1200;
    QComboBox* CMB1300;
    QComboBox* CMB1400;
    QComboBox* CMB1960;
    QComboBox* CMB1970;
    QComboBox* CMB1980;
    QLabel* LBL1500;
    QLabel* LBL1600;
    QLabel* LBL1700;
    QLabel* LBL1800;

    FlexGrid* GRIDDADOS;

    QPushButton* BtSalvar;
    QPushButton* BtCancelar;
    QPushButton* BtSair;
    QPushButton* BTAJUDA;

    QMenu* MNU_ESCRITA;
    QAction* MNUAJUSTE;
    QAction* MNUCADDOCOF;

    // The screen's procedures.
    void INICIAR_TELA();
    void CMBSEL_Click();
    void BtSalvar_Click();
    void BtCancelar_Click();
    void BtSair_Click();
    void BTAJUDA_Click();
    void MNUAJUSTE_Click();
    void GRIDDADOS_Click(int row);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void setHelpLine(const QString& text);
    void LIMPAR_CAMPOS();
    void IDENTIFICAR_FORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_DADOS();
    void MOSTRAR_OBJETOS();
    void MOSTRAR_BOTOES();
    void CONSISTE();
    void ATUALIZAR_STATUS_VELDRANO();
    void GRAVAR_fiscal_arqsf_aef();
    void GRAVAR_FISCAL_SPED1_1010();
    void AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL();
    void CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL();
    void showOpeningData();
    void showIndicator();
    bool MSKDATAINICIO_KeyPress(int key);
    bool MSKDATAFIM_KeyPress(int key);
    void dateBoxLostFocus(MaskedDateBox* box, const char* procedure);

    bool checking_ = false;  // a refused date moves the focus back: no second check meanwhile
};

}  // namespace vel::books
