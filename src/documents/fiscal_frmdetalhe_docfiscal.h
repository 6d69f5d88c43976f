#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "common/screen_state.h"
#include "common/trap_site.h"
#include "common/ui/date_panel.h"
#include "common/ui/party_picker.h"
#include "common/ui/screen_host.h"
#include "documents/document_search_data.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vel {

class CaptionLabel;
class FlexGrid;

// The fiscal document search: finds one fiscal document by one of its numbers, its access key or a
// set of filters and hands it to its detail screen. It writes nothing to the database; what it
// knows of the chosen document it keeps in its hidden labels and hands over as a DocumentRequest.
// It stays loaded while hidden behind the detail screen it opened.
class FISCAL_FRMDETALHE_DOCFISCAL : public QWidget,
                                    public ScreenState,
                                    public HostedScreen,
                                    public PartyPicker,
                                    public DatePanel {
    Q_OBJECT
  public:
    explicit FISCAL_FRMDETALHE_DOCFISCAL(QWidget* parent = nullptr);
    ~FISCAL_FRMDETALHE_DOCFISCAL() override;

    static constexpr int kFormCode = 166;
    // The screen's procedures and where each records its failure.
    static const TrapTable& traps();
    static constexpr int kStep = 6270;

    // Frame.
    QTabWidget* TABGERAL;
    QPushButton* BTPESQUISAR;
    QPushButton* BtCancelar;
    QPushButton* BtSair;
    QPushButton* BTAJUDA;
    QGroupBox* FRAOPCAO;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA

    // Tab 0: key entry.
    QGroupBox* FRADADOS;
    QComboBox* CMBMODELOFISCAL;
    QComboBox* CMBIDENTIFICAO_EMISSOR;
    QLabel* LBLMTIPO_NF;
    QComboBox* CMBTIPO_NF;
    QGroupBox* FRAPESQUISA;
    QComboBox* CMBTIPODOC;
    QLineEdit* TXTNUMERO;
    QGroupBox* FRACHAVE_ACESSO;
    QLineEdit* TXTCHAVE_PESQUISA;

    // Tab 1: filters.
    QGroupBox* FRAFILTRAR_DETALHES;
    QGroupBox* FRAOPCAO_CSTA;
    CaptionLabel* LBLMORDENAR;
    QComboBox* CMBORDENAR;
    QComboBox* CMBGRID;
    QComboBox* CMBTIPODE_EMISSAONFe;
    QComboBox* CMBDESTINO_OPERACAO;
    QComboBox* CMBFINALIDADE;
    QComboBox* CMBNOME_PRENOTA;
    QComboBox* CMBTIPO_OPFE;
    QComboBox* CMBOPERACAO_ESPECIFICA;
    QComboBox* CMBSITUACAO_DF;
    QComboBox* CMBNATUREZA_OPERACAO;
    QComboBox* CMBSTATUS_VELDRANO;
    CaptionLabel* LBLMFORMADEEMI;
    CaptionLabel* LBLMDESTOP;
    CaptionLabel* LBLMFINALIDADE;
    CaptionLabel* LBLMTIPOPRENOTA;
    CaptionLabel* LBLMOFE;
    CaptionLabel* LBLMTIPOOFE;
    CaptionLabel* LBLMSITDF;
    CaptionLabel* LBLMNATUREZAOP;
    CaptionLabel* LBLMSTATUS;

    // Tab 2: result.
    QGroupBox* FRARESULTADO;
    FlexGrid* GRIDDADOS;
    QLabel* LBLITENSELECIONADOS;

    // Hidden labels.
    QString LBLIDmDF, LBLmDF, LBLIDF_EM, LBLtpNF;
    QString LBLNR_DF, LBLNR_FISCAL, LBLNR_PRNFSe, LBLNR_LCDF, LBLRMX, LBLRMR;
    QString LBLtpEmis, LBLidDest, LBLFinNFe, LBLPRNF, LBLIDtOFE, LBLOFE, LBLIDsitDF, LBLCNOP, LBLSPS;

    // HostedScreen.
    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // Handlers the tests drive as the user's clicks and keys do.
    void BtCancelar_Click();
    void BtSair_Click();
    void BTAJUDA_Click();
    void BTPESQUISAR_Click();
    void CMBTIPODOC_Click();
    void TXTNUMERO_Enter();
    void TXTCHAVE_PESQUISA_Enter();
    void CMBMODELOFISCAL_Click();
    void CMBIDENTIFICAO_EMISSOR_Click();
    void CMBTIPO_NF_Click();
    void CMBORDENAR_Click();
    void LBLMORDENAR_Click();
    void GRIDDADOS_Click();
    void CARREGAR_GRIDDF_DETALHE();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct DetailFilter;
    void buildControls();
    QWidget* buildKeyTab();
    QWidget* buildFilterTab();
    QWidget* buildResultTab();
    void connectControls();
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void CARREGAR_COMBO();
    void CONSISTE();
    void ATUALIZAR_PESQUISA() override;
    void partyChosen() override;
    void AJUSTAR_GRIDDF_DETALHE();
    void openDetailScreen();
    void fillKeyKinds(const QStringList& kinds, const QString& shown);
    void fillNatures();
    void detailFilterChoice(const DetailFilter& f);
    void detailCaptionClick(const DetailFilter& f);
    // Key resolution: one step each; false when refused (the refusal has been shown).
    bool resolveKey(qint64 n);
    bool resolveAccessKey();
    bool route();
    // The typed number of TXTNUMERO, refused with a message when it is no number or too large.
    std::optional<qint64> typedNumber();
    documents::SearchFilters filters() const;

    static const DetailFilter kDetailFilters[];
};

}  // namespace vel
