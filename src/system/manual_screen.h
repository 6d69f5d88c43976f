/*
 * Declares a Qt screen whose widgets are public pointers and whose handlers are private. Labels
 * reach it by name through setHandOverLabel, and INICIAR_TELA starts it; both override virtual
 * functions of its bases. The printing routine takes each printout as a callable over a
 * ReportWriter, so a caller supplies only what differs from one printout to the next.
 */
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/screen_host.h"

// Forward declarations are enough while the class holds only pointers to these widgets. Code that
// calls into one of them must include its full header.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vel {

class FlexGrid;
class ReportWriter;
struct TreeBranch;

// The process manual: the documentation registry's tree with its printouts, the revision level of
// the form catalogue by module, and the folder and course labels. It only reads.
class SIS_FRMAJUDA_MANUAL_PROCESSO : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    // A parent given here owns the screen under Qt's rules and deletes it along with itself.
    explicit SIS_FRMAJUDA_MANUAL_PROCESSO(QWidget* parent = nullptr);

    // Where each procedure records its failure.
    static const TrapTable& traps();

    // These pointers have no initialiser, so none may be read before the constructor's building
    // code has assigned it.
    QGroupBox* FRAOPCAO;
    QLabel* LBLSELECAO_SHOWN;
    QComboBox* CMBSEL;
    QLabel* LBLAJUDA_SHOWN;
    QLabel* LBLPRINT;
    FlexGrid* GRIDDADOS;
    QTabWidget* TABGERAL;
    QGroupBox* FRADADOS;
    QComboBox* CMBDOC_AST;
    QLabel* LBLLAST_SHOWN;
    QPushButton* BTimprAST;
    QPushButton* BTimprTABAST;
    QPushButton* BTAFSD;
    QGroupBox* FRATOPICO;
    QComboBox* CMBDOC_TOPICO;
    QLabel* LBLTOP_SHOWN;
    QPushButton* BTimprTOP;
    QPushButton* BTimprTABTOP;
    QGroupBox* FRAPROCEDIMENTO;
    QComboBox* CMBDOC_PROCEDIMENTO;
    QLabel* LBLPRC_SHOWN;
    QPushButton* BTimprPRC;
    QPushButton* BTimprTABPRC;
    QGroupBox* FRAPROCESSOS;
    QComboBox* CMBPROCESSOS;
    QLabel* LBLPSE_SHOWN;
    QPushButton* BTimprPSE;
    QPushButton* BTimprTABPSE;
    QGroupBox* FRARELATORIO;
    QComboBox* CMBRELATORIO;
    QComboBox* CMBRPS;
    QLabel* LBLcREL_SHOWN;
    QLabel* LBLIDprint;
    QPushButton* BTRELATORIO;
    QPushButton* BTRPS;
    QTabWidget* TABFORMULARIO;
    QLabel* LBLTOTALFORMULARIO;
    QLabel* LBLpTOTALFORN;
    QLabel* LBLTOTALREV18;
    QLabel* LBLpTOTALREV18;
    // Nineteen slots let a number from 1 to 18 index the arrays directly, so 18 is the last valid
    // index. The braces start each slot as null, slot 0 included.
    std::array<QLabel*, 19> LBLFORN{}, LBLpFORN{}, LBLREV18{}, LBLpREV18{}, LBLpMODULO{};  // 1 to 18
    QLineEdit* TXTPASTA;
    QLineEdit* TXTQTDPASTA;
    QRadioButton* OPTUNICA;
    QRadioButton* OPTQTDE;
    QPushButton* BTETIQUETA;
    QLineEdit* TXTASF;
    QLineEdit* TXTNOME_ASF;
    QLineEdit* TXTDETALHEAFS;
    QPushButton* BTETQASF;
    QPushButton* BTCANCELAR;
    QPushButton* BTSAIR;

    QString LBLLAST;
    QString LBLTOP;

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

  private:
    QWidget* buildTree(QWidget* tab);
    QWidget* buildRevision(QWidget* tab);
    QWidget* buildLabels(QWidget* tab);
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void AJUSTAR_GRIDFLUXO_TRABALHO();
    void MOSTRAR_VELDRANO18();
    void CMBSEL_Click();
    void CMBDOC_AST_Click();
    void CMBDOC_TOPICO_Click();
    void CMBDOC_PROCEDIMENTO_Click();
    void CMBPROCESSOS_Click();
    void CMBRELATORIO_Click();
    void CMBRPS_Click();
    // TreeBranch is returned by value, so a caller needs its full definition, not just the forward
    // declaration above.
    TreeBranch branch() const;
    // The printer of the kind for this workstation, then the printout, then its message.
    void print(const char* procedure, const QString& kind, const char* printProcedure,
               const std::function<void(ReportWriter&)>& printout, const QString& done);
};

}  // namespace vel
