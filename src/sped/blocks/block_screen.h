#pragma once

#include <QDialog>
#include <QString>

#include "common/error_logger.h"
#include "common/screen_state.h"
#include "sped/blocks/block_profile.h"
#include "sped/blocks/data/movement_search.h"
#include "sped/generator/data/generation_run.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace vel {
class FlexGrid;
}

namespace vel::sped::blocks {

class SearchPanel;
class PeriodPanel;
class InventoryPanel;
class GridFrame;

// The SPED block screens: one class for the family, configured by the member's profile. It holds
// the frame (identity, the step box and the state word, the legend, the tab set, the fixed
// buttons), the text panel and "&Exportar", the wait window's showings, and the member's panels.
// Hidden labels are the ScreenState members and the plain members below.
class BlockScreen : public QDialog, public ScreenState {
    Q_OBJECT
  public:
    explicit BlockScreen(const BlockProfile& profile, QWidget* parent = nullptr);
    ~BlockScreen() override;
    const BlockProfile& profile() const { return profile_; }

    // Hidden codes.
    QString LBLnAEF, LBLMvEstq, LBLIDtMvEstq, LBLTLDF, LBLIDF_EM, LBLtpNF, LBLIDtTLF, LBLCODPROD;
    QString LBLDT_ES;  // the chosen period's end date, ddmmyyyy
    QString LBLANO;    // the inventory year's two digits
    QString chosenInventoryTable;
    QString LBLpOEScrit;  // the code of the stock method chosen last (members with a method list)

    // Frame.
    QGroupBox* FRAOPCAO;
    QComboBox* CMBSEL;
    QComboBox* CMBOPCAO;
    QLabel* LBLSELECAO_SHOWN;
    QLabel* LBLAJUDA_SHOWN;
    QGroupBox* FRADADOS;
    QTabWidget* TABGERAL;
    // Text panel.
    QGroupBox* FRATXT;
    QLineEdit* TXTARQUIVO;
    QPushButton* DIRARQUIVOSPED;  // the folder picker
    QLabel* LBLARQUIVO;
    QPushButton* BtSalvar_TXT;
    QPushButton* BTCANCELAR_TXT;
    // Buttons.
    QPushButton* BTPESQUISAR;
    QPushButton* BTEXCEL;
    QPushButton* BTGERARTXT;
    QPushButton* BTACAO;  // the member's own button (BTOBTERESTOQUE, BTIVTARIO), or nullptr
    QPushButton* BTAJUDA;
    QPushButton* BtCancelar;
    QPushButton* BtSair;
    // Panels and grids (nullptr where the member has none).
    SearchPanel* search = nullptr;
    PeriodPanel* period = nullptr;
    InventoryPanel* inventory = nullptr;
    GridFrame* FRARESULTADO = nullptr;
    GridFrame* FRAENTRADA = nullptr;
    GridFrame* FRASAIDA = nullptr;
    GridFrame* FRATRANSF = nullptr;
    GridFrame* FRAESTOQUE = nullptr;
    FlexGrid* GRIDDADOS = nullptr;

    // The frame.
    void INICIAR_TELA();
    void CMBSEL_Click();
    void BtCancelar_Click();
    void BTSAIR_Click();
    void BTAJUDA_Click();
    void BTPESQUISAR_Click();
    void BTACAO_Click();
    // The text panel and the export.
    void BTGERARTXT_Click();
    void DIRARQUIVOSPED_Change(const QString& path);
    void BTCANCELAR_TXT_Click();
    void BtSalvar_TXT_Click();
    void BTEXCEL_Click();

    // Runs `body` under the error handler of `procedure`, with the code and name of the member's table.
    template <class F>
    void guarded(const char* procedure, F&& body);
    // The check before a search or a rebuild; true when it refused (and said why).
    bool CONSISTE();

    // What members' procedures share: the result grid's counter and tab, a refusal, the wait window.
    void showCount(QLabel* counter, qint64 n);
    void showTab(QWidget* frame, bool shown, bool select);
    int tabOf(Panel panel) const;
    void noRows();
    // Shows the wait window with the next text of the member's list, its bar at the percentage
    // that the text states; resetWait starts the list again.
    void waitStep();
    void resetWait();

    // Search panel (the block K member).
    void CARREGAR_IDtTLF();
    void ATUALIZAR_PESQUISA();
    void EXIBIR_TELA_PRODUTO();
    void OPTTIPO_COMERCIO_Click();
    void OPTBUSCA_CODIGO_Click();
    void CMBFILTRO_Click();
    void CMBDATA_Click();
    MovementFilter movementFilter() const;
    void CARREGAR_GRIDESTOQUE_MVESTQ(const MovementFilter& filter);
    void CARREGAR_GRIDS_ITENS(const MovementFilter& filter, bool entry, bool exit, bool transfer);
    // Period panel.
    void CMBAAMMEstq_Click(int index);
    void CMBARQUIVO_Click();
    void CMBOBTER_Click(int index);
    // Inventory panel.
    void CMBANO_Click();
    void MSKDT_IVTARIO_LostFocus();

  private:
    void buildFrame();
    void buildPanels();
    void wireSearch();
    void IDENTIFICAR_FORMULARIO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void setHelpLine(const QString& text);

    const BlockProfile profile_;
    QScrollArea* legendRoom_ = nullptr;  // holds FRADADOS; shown with it
    int waitIndex_ = 0;
};

template <class F>
void BlockScreen::guarded(const char* procedure, F&& body) {
    trap(profile_.traps[procedure], LBLPSE, LBLPRC, std::forward<F>(body));
}

}  // namespace vel::sped::blocks
