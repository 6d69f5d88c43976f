#pragma once

#include <QWidget>
#include <optional>

#include "common/refusal.h"
#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/screen_host.h"
#include "system/ticket_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vel {

class FlexGrid;
class MaskedDateBox;
class ReportWriter;

// The support ticket screen: a user files a ticket, consults one by number or searches the list;
// the support team (access level 5) lists the open tickets, answers and concludes them.
class SIS_FRMRCFI : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit SIS_FRMRCFI(QWidget* parent = nullptr);

    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    QGroupBox* FRAOPCAO;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QComboBox* CMBSEL;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA
    QGroupBox* FRAMOSTRA;
    QLabel* LBLSTATUSVELDRANO;
    QTabWidget* TABGERAL;
    // Tab 0: the place of the fact.
    QGroupBox* FRARCFI;
    QComboBox* CMBTIPO_RCFI;
    QGroupBox* FRAPESQUISA_RCFI;
    QComboBox* CMBMODULO;
    QGroupBox* FRAASSUNTO;
    QComboBox* CMBDOC_AST;
    QLabel* LBLAST_SHOWN;
    QGroupBox* FRATOPICO;
    QComboBox* CMBDOC_TOPICO;
    QLabel* LBLTOP_SHOWN;
    QGroupBox* FRAPROCEDIMENTO;
    QComboBox* CMBDOC_PROCEDIMENTO;
    QLabel* LBLTPPAST_SHOWN;
    QGroupBox* FRAPROCESSOS;
    QComboBox* CMBPROCESSOS;
    QLabel* LBLPSE_RCFI_SHOWN;
    // Tab 1: the request.
    QGroupBox* FRASOLICITA;
    QLabel* LBLRCFI_SHOWN;
    QLabel* LBLFC_DT_HR_EM_RCFI;
    QLineEdit* TXTTITULO_RCFI;
    QPlainTextEdit* TXTDETALHE_RCFI;
    QRadioButton* OPTPRI_BAIXA;
    QRadioButton* OPTPRI_MEDIA;
    QRadioButton* OPTPRI_ALTA;
    QRadioButton* OPTPRI_SUPERALTA;
    // Tab 2: the answer.
    QGroupBox* FRASOLUCAO;
    QComboBox* CMBPOSICAO_TEC;
    QComboBox* CMBSOLUCAO_TECNICA;
    QComboBox* CMBJUSTIFICATIVA_RCFI;
    QPlainTextEdit* TXTSOLUCAO;
    MaskedDateBox* MSKDT_FIM;
    QPlainTextEdit* TXTDESENVOLVEDOR;  // tab 4
    // Tab 6: the search.
    QGroupBox* FRAPESQUISA;
    QGroupBox* FRARAZAOSOCIAL;
    QComboBox* CMBTIPORAZAO;
    QLabel* LBLTIPORS;
    QComboBox* CMBRAZAOSOCIAL;
    QGroupBox* FRAMOSTRARRS;
    QLabel* LBLRAZAOSOCIAL;
    QGroupBox* FRADATAS;
    QComboBox* CMBFILTRO;
    QLabel* LBLMFILTRAR;
    QComboBox* CMBDATA;
    QLabel* LBLMSEL;
    QLineEdit* MSKDATA;
    QLabel* LBLMDATA;
    MaskedDateBox* MSKDATAINICIO;
    QLabel* LBLINICIO;
    MaskedDateBox* MSKDATAFIM;
    QLabel* LBLFIM;
    QComboBox* CMBSTATUS;
    QLabel* LBLMSPS;
    QLineEdit* TXTNUMERO;
    // Tab 7: the list.
    QGroupBox* FRARESULTADO;
    FlexGrid* GRIDDADOS;
    QRadioButton* OPTTODOS;
    QRadioButton* OPTUSUARIO;
    QRadioButton* OPTCES;
    QGroupBox* FRARESULTADO_SELECIONADO;
    QRadioButton* OPTUSUARIO_TODOS;
    QRadioButton* OPTUSUARIO_CORRIGIR;
    QRadioButton* Option3;
    QRadioButton* OPTUSUARIO_IMPLEMENTAR;
    QGroupBox* FRADADOS;
    QPushButton* BTSOLICITAR;
    QPushButton* BTCSTA;
    QPushButton* BTPOSICAO;
    QPushButton* BTRCFIOFF;
    QPushButton* BTCONFIRMAR;
    QPushButton* BtConcluir;
    QPushButton* BTPESQUISAR;
    QPushButton* BtCancelar;
    QPushButton* BtSair;

    QString LBLSHNA;
    QString LBLRCFI;
    QString LBLIDtRCFI;
    QString LBLcMS_RCFI;
    QString LBLAST;
    QString LBLTOP;
    QString LBLTPPAST;
    QString LBLPSE_RCFI;
    QString LBLpTecSis;
    QString LBLsTecSis;
    QString LBLjRCFI;
    QString LBLSPS;
    QString LBLSPS_NEW;
    QString LBLIDtRS;
    QString LBLcRS;
    QString LBLIDcRS;
    QString LBLMATRIZ;

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // The blank paper ticket, on any writer.
    static void IMPRIMIR_RCFI_OFF(ReportWriter& w);

    enum Tab {
        kRcfi = 0,
        kDiagnostico,
        kSolucao,
        kPosicaoUs,
        kDesenvolv,
        kEstatistica,
        kPesquisa,
        kResultado,
        kInformacao
    };

  private:
    void buildSearchTab(QWidget* tab);
    void buildResultTab(QWidget* tab);
    void connectSearch();
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_DADOS();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    bool CONSISTE();
    void enterStep(const QString& stepText);
    void startRequest();
    void CMBSEL_Click();
    void BTCONFIRMAR_Click();
    void BtConcluir_Click();
    void BTPESQUISAR_Click();
    void BtCancelar_Click();
    void BTRCFIOFF_Click();
    void ATUALIZAR_PESQUISA();
    void CMBTIPO_RCFI_Click();
    void CMBMODULO_Click();
    void CMBDOC_AST_Click();
    void CMBDOC_TOPICO_Click();
    void CMBDOC_PROCEDIMENTO_Click();
    void CMBPROCESSOS_Click();
    void CMBPOSICAO_TEC_Click();
    void CMBSOLUCAO_TECNICA_Click();
    void CMBJUSTIFICATIVA_RCFI_Click();
    void TXTNUMERO_Enter();
    void OPT_Click(const char* procedure);
    void AJUSTAR_GRIDFLUXO_TRABALHO();
    void CARREGAR_GRIDFLUXO_TRABALHO(bool openScope);
    // Search tab.
    void CMBTIPORAZAO_Click();
    void CMBRAZAOSOCIAL_Click();
    void LBLRAZAOSOCIAL_Click(const char* procedure = "LBLRAZAOSOCIAL_Click");
    void CMBFILTRO_Click();
    void CMBDATA_Click();
    void LBLMFILTRAR_Click(const char* procedure = "LBLMFILTRAR_Click");
    void LBLMDATA_Click();
    void dateBoxLeft(QLineEdit* box, bool resetWhenRefused, const char* procedure);
    void CMBSTATUS_Click();
    void LBLMSPS_Click();
    void GRIDDADOS_Click();
    // The date condition of the search tab; a refusal for a partial or impossible value.
    Outcome<std::optional<TicketDateFilter>> dateFilter() const;
    bool searchFromPosition_ = false;
};

}  // namespace vel
