#pragma once

#include <QWidget>

#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/screen_host.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vel {

// The help menu: the process manual, the support tickets, a help line after the screen the user
// came from, and the look-up of what a workflow status code means. It only reads.
class SIS_FRMAJUDA : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit SIS_FRMAJUDA(QWidget* parent = nullptr);

    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    QGroupBox* FRAOPCAO;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QComboBox* CMBSEL;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA
    QTabWidget* TABGERAL;
    QGroupBox* FRASTATUS;
    QGroupBox* FRADADOS;
    QComboBox* CMBTIPODESPS;
    QLineEdit* TXTNUMERO;
    QComboBox* CMBSTATUS;
    QGroupBox* FRASPS;
    QLabel* LBLSPS_SHOWN;  // LBLSPS
    QLabel* LBLSTATUS;
    QLabel* LBLDETALHE;
    QLabel* LBLOUTPSE;
    QLabel* LBLPROCESSOPSE;
    QGroupBox* FRAMOSTRAR;
    QPushButton* BTMANUALOPERACAO;
    QPushButton* BTSUPORTETECNICO;
    QPushButton* BTMANUALCONSULTARAPIDA;
    QPushButton* BTDSIC;
    QPushButton* BTFALECONOSCO;
    QPushButton* BTSAIR;
    QPushButton* BTCANCELAR;

    QString LBLSHNA;
    QString LBLIDsps;
    QString LBLSPS;

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    static constexpr int kTabStatus = 0;
    static constexpr int kTabInformacao = 8;

  private:
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void MOSTRAR_DADOS(std::optional<qint64> sps);
    void CMBSEL_Click();
    void CMBTIPODESPS_Click();
    void CMBSTATUS_Click();
    void TXTNUMERO_Enter();
    void notAvailable(const char* procedure);
};

}  // namespace vel
