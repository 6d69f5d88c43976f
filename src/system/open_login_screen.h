#pragma once

#include <QWidget>

#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/screen_host.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vel {

// What a user meets at login when an earlier access of theirs was never closed: they file a ticket
// of type 4 ("LOG ABERTO") saying which process they were in, which closes every open access row
// of theirs and ends the program. Every other way out ends the program and leaves the rows open.
class SIS_FRMRCFI_LOG : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit SIS_FRMRCFI_LOG(QWidget* parent = nullptr);

    // Where each procedure records its failure.
    static const TrapTable& traps();

    QGroupBox* FRAOPCAO;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QLabel* LBLSEL_SHOWN;      // LBLSEL
    QLabel* LBLAJUDA_SHOWN;    // LBLAJUDA
    QGroupBox* FRAMOSTRA;
    QTabWidget* TABGERAL;
    QGroupBox* FRADADOS;
    QGroupBox* FRAPESQUISA_RCFI;
    QGroupBox* FRAASSUNTO;
    QComboBox* CMBDOC_AST;
    QGroupBox* FRATOPICO;
    QComboBox* CMBDOC_TOPICO;
    QLabel* LBLTOP_SHOWN;  // LBLTOP
    QGroupBox* FRAPROCEDIMENTO;
    QComboBox* CMBDOC_PROCEDIMENTO;
    QLabel* LBLTPPAST_SHOWN;  // LBLTPPAST
    QGroupBox* FRAPROCESSOS;
    QComboBox* CMBPROCESSOS;
    QLabel* LBLPSE_SHOWN;  // LBLPSE
    QGroupBox* FRASOLICITA;
    QLabel* LBLRCFI_SHOWN;  // LBLRCFI
    QPlainTextEdit* TXTDETALHE_ASSUNTO;
    QRadioButton* OPTPRI_BAIXA;
    QRadioButton* OPTPRI_MEDIA;
    QRadioButton* OPTPRI_ALTA;
    QRadioButton* OPTPRI_SUPERALTA;
    QGroupBox* FRASOLUCAO;
    QCheckBox* CHKVER;
    QPushButton* BtSair;
    QPushButton* BTCONFIRMAR;
    QPushButton* BtCancelar;

    // Hidden labels written by the login, and the chosen codes.
    QString LBLCUS;
    QString LBLCMS;
    QString LBLAST;
    QString LBLTOP;
    QString LBLTPPAST;
    QString LBLRCFI;

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;
    void BTCONFIRMAR_Click();
    void BtSair_Click();

    static constexpr int kTabRcfi = 0;
    static constexpr int kTabDiagnostico = 1;
    static constexpr int kTabSolucao = 2;

  protected:
    // The screen is the program's only window: closing it ends the program, rows left open.
    void closeEvent(QCloseEvent* e) override;

  private:
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void CMBDOC_AST_Click();
    void CMBDOC_TOPICO_Click();
    void CMBDOC_PROCEDIMENTO_Click();
    void CMBPROCESSOS_Click();
    void TXTDETALHE_ASSUNTO_Change();
    void CHKVER_Click();
    bool CONSISTE();
    void GRAVAR_RCFI();
    QString priority() const;
    bool trimming_ = false;
};

}  // namespace vel
