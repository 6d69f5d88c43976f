#pragma once

#include <QDialog>
#include <QString>
#include <initializer_list>
#include <map>

#include "common/error_logger.h"
#include "common/screen_state.h"
#include "common/ui/date_panel.h"
#include "common/ui/party_picker.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/data/consult_data.h"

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
}  // namespace vel

namespace vel::sped::consult {

// The SPED consultation, report and statistics screens: one class for the family, configured by
// the member's profile. It holds the frame (identity by mode, the step and report boxes, the
// three states, the nine tabs), the input check, the search dispatch and the export. Hidden
// labels are the ScreenState members and the plain members below.
class ConsultationScreen : public QDialog, public ScreenState, public PartyPicker, public DatePanel {
    Q_OBJECT
  public:
    explicit ConsultationScreen(const ConsultationProfile& profile, QWidget* parent = nullptr);
    ~ConsultationScreen() override;

    const ConsultationProfile& profile() const { return profile_; }

    // The filter keys (decimal text, empty for none).
    QString LBLCODIGO, LBLCODPROD, LBLCNOP, LBLnAEF, LBLIDtOFE, LBLIDsitDF, LBLIDF_EM, LBLtpNF, LBLTLDF,
        LBLIDtPRNF, LBLPRNF, LBLOFE, LBLIDtTLF, LBLFinNFe;
    QString FILTRO_RELATORIO;

    // Frame.
    QGroupBox* FRAOPCAO;
    QComboBox* CMBSEL;
    QComboBox* CMBOPCAO;
    QLabel* LBLAJUDA_SHOWN;
    QLabel* LBLSELECAO_SHOWN;
    QLabel* LBLMDADOS;
    QTabWidget* TABGERAL;
    QPushButton *BTCANCELAR, *BTAJUDA, *BtSair, *BTPESQUISAR, *BtImp, *BTEXCEL, *BTGERARTXT;
    // Frames of the tabs.
    QGroupBox *FRAPESQUISA, *FRANATUREZA, *FRARELATORIO, *FRAFILTRAR_DETALHES, *FRARESULTADO, *FRAIVTARIO,
        *FRAESTOQUE_ESCRITURADO, *FRAPESQUISA_PRODUTO, *FRAPRODUTO, *FRAPRODUTO_SELECIONADO,
        *FRAPESQUISA_RELNOTA, *FRAPESQUISA_RELESTQ, *FRAINFO_CALCULO, *FRADADOS, *FRATXT;
    // Boxes the input check and the searches read.
    QComboBox *CMBMODREL_IVTARIO, *CMBANOIVTARIO, *CMBTABELAIVTARIO, *CMBAAMMEstq, *CMBARQUIVO, *CMBAAMM;
    QLineEdit* TXTNR_FISCAL;
    // The text-extract panel.
    QLineEdit* TXTARQUIVO;
    QLabel* LBLARQUIVO;
    QPushButton *DIRARQUIVOSPED, *BtSalvar_TXT, *BTCANCELAR_TXT;
    FlexGrid* GRIDDADOS;
    QLabel* LBLITENSELECIONADOS;
    QLabel* LBLTOTAL;
    // The inventory and the detailed inventory of one product.
    QString LBLANO, TABELA_IVTARIO, TABELA_ESTQESCR;
    QComboBox* CMBORDERNAR1;
    FlexGrid* GRIDRELNOTA;
    QLabel *LBLITENSELECIONADOS_RELNOTA, *LBLTOTAL_RELNOTA;
    QLabel *LBLvPONDERADO, *LBLvIVTARIO, *LBLvDIFERENCA, *LBLQTDE_IVTARIO, *LBLvTotalIVTARIADO,
        *LBLvTotalPONDERADO, *LBLvTotalDIFRENCA;

    void INICIAR_TELA();
    void CMBSEL_Click();
    void CMBOPCAO_Click();
    void BTPESQUISAR_Click();
    void BTEXCEL_Click();
    void BTCANCELAR_Click();
    void BtSair_Click();
    void IDENTIFICAR_RELATORIO();
    void BtImp_Click();
    void BTGERARTXT_Click();
    void DIRARQUIVOSPED_Click();
    void BTCANCELAR_TXT_Click();
    void BtSalvar_TXT_Click();
    // Answers true when the entries allow a search; a refusal has been shown.
    bool CONSISTE();
    void CARREGAR_GRIDSPED_BLOCO_0200();
    void CMBANOIVTARIO_Click();
    void CMBTABELAIVTARIO_Click();
    void CARREGAR_GRIDSPED_BLOCOH_CONTMATIC();
    void CARREGAR_GRIDIVTARIO_DETALHADO();
    void CMBAAMMEstq_Click();
    void CMBARQUIVO_Click();
    void CARREGAR_GRIDESTQESCR();

    // The filter lists: the coded boxes with their captions, the launch panel and its cascade.
    QString LBLSPS;
    QGroupBox* FRATIPONF;
    QComboBox *CMBNATUREZA_OP, *CMBTIPOPRENOTA, *CMBPRENOTA, *CMBTIPO_OPFE, *CMBOPERACAO_ESPECIFICA,
        *CMBFINNFe, *CMBSTATUS, *CMBSITUACAO_DF, *CMBORDENAR, *CMBRELATORIO, *CMBGRID, *CMBLDF,
        *CMBIDENTIFICAO_EMISSOR, *CMBTIPO_NF, *CMBTIPO_TLF;
    CaptionLabel *LBLMAEF, *LBLMNRFISCAL, *LBLMNATUREZAOP, *LBLMTIPOOFE, *LBLMOFE, *LBLMFINALIDADE,
        *LBLMPRENOTA, *LBLMTIPOPRENOTA, *LBLMSTATUS, *LBLMSITDF, *LBLMORDENAR, *LBLMTLDF, *LBLMIDTLTDF,
        *LBLMTpNf;
    QLabel *LBLMEMITENTE, *LBLMSGSISTEMA;
    QPushButton* BTAPAGAESCRITA;
    void ATUALIZAR_PESQUISA() override;
    void CMBNATUREZA_OP_Click();
    void CMBORDENAR_Click();
    void CMBLDF_Click();
    void CMBIDENTIFICAO_EMISSOR_Click();
    void CMBTIPO_NF_Click();
    void CMBTIPO_TLF_Click();
    void LBLMTLDF_Click();
    void LBLMIDTLTDF_Click();
    void LBLMTpNf_Click();
    void BTAPAGAESCRITA_Click();
    void CARREGAR_COMBO_TIPO_TLF();
    void CARREGAR_COMBO_EMISSOR();
    void CARREGAR_COMBO_TIPO_NF();

    // The product picker: its two faces, its search and the product consultation it opens.
    QString LBLPRODUTO, LBLPNCLIENTE, LBLTITEM;
    QRadioButton *OPTBUSCA_CODIGO, *OPTBUSCA_NOME, *OPTBUSCA_PNCLIENTE, *OPTTIPO_COMERCIO, *OPTTIPO_SERVICO;
    QLineEdit *TXTCODPECA, *TXTPNCLIENTE;
    QGroupBox* FRATIPODEESTOQUE;
    CaptionLabel* LBLMCSTCODIGO;
    QLabel *LBLMCSTPNPRODUTO, *LBLCODIGO_SHOWN, *LBLPNCLIENTE_SHOWN, *LBLPRODUTO_SHOWN, *LBLTITEM_SHOWN;
    QPushButton *BTCSTPRODUTO, *BTAPAGADOR;
    void EXIBIR_TELA_PRODUTO();
    void OPTBUSCA_CODIGO_Click();
    void OPTBUSCA_NOME_Click();
    void OPTBUSCA_PNCLIENTE_Click();
    void OPTTIPO_COMERCIO_Click();
    void OPTTIPO_SERVICO_Click();
    void BTCSTPRODUTO_Click();
    void BTAPAGADOR_Click();
    void LBLMCSTCODIGO_Click();

    QByteArray locationOf(const char* procedure, const char* sequence) const;
    // The name the member records an error of the family's procedure under.
    const char* recordedName(const char* procedure) const;
    template <class F>
    void guarded(const char* procedure, const char* sequence, F&& body);

  protected:
    void partyChosen() override;
    QByteArray partyPickerLocation(const char* routine, const char* code) const override;
    QByteArray datePanelLocation(const char* routine, const char* code) const override;

  private:
    struct CodedFilter;
    static const CodedFilter kCodedFilters[];
    void buildFrame();
    void buildFilters(QWidget* search, QWidget* details);
    void buildProductPicker();
    void searchKind(QRadioButton* option);
    // The chosen-product face while a product is chosen, the search face otherwise.
    void showProductFace();
    void forgetProduct();
    void fillFilterLists();
    // What a box shows is what filters: a code stands only while its box shows the text it was
    // chosen by; any other text, an emptied box or a refilled list takes the code away.
    void bindCode(QComboBox* box, QString* code);
    void setCode(QComboBox* box, QString* code, qint64 value);
    // Shows `text` in the box, as one of its entries when the list holds it.
    static void putText(QComboBox* box, const QString& text);
    void codedChoice(const CodedFilter& f);
    // Every key typed into the box is dropped: it is chosen from its list only.
    void dropKeys(QComboBox* box, const char* routine, const char* sequence);
    void captionClick(const CodedFilter& f);
    std::map<QComboBox*, QString> chosenText_;
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void LIMPAR_FILTROS();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void CARREGAR_COMBO();
    void showTab(int tab, bool select);
    void AJUSTAR_GRIDSPED_BLOCO_0200();
    void buildTextPanel();
    void buildInventory();
    void fillInventoryLists();
    // The inventory's total, under its caption, beside the inventory's rows only.
    void showInventoryTotal(bool shown);
    // A changed input of the inventory search takes the results of the search before out of view.
    void forgetInventoryResult();
    QLabel* inventoryTotalCaption_ = nullptr;
    // The line of the step, the report, the filters (`filter`) and the order shown in `order`.
    QString reportLine(const QComboBox* order, const QString& filter) const;
    void IMPRESSAO(ReportWriter& w);
    void IMPRIMIR_RELATORIO_BLOCO_0200(ReportWriter& w);
    void IMPRIMIR_RELATORIO_ESTOQUE_K200(ReportWriter& w);
    void IMPRIMIR_RELATORIO_IVTARIO_DETALHADO(ReportWriter& w);
    void fillStockLists();
    void GERAR_ARQUIVOTXT();
    const ConsultationMode* mode() const;
    // Rewrites the numbers of `columns` from the database's text ("18.00", "100.0000") into the plain
    // form the workstation shows a number in ("18", "100", "2,5"), the one form of a value shown
    // without a format mask.
    static void plainNumbers(FlexGrid& grid, std::initializer_list<int> columns);

    const ConsultationProfile& profile_;
};

template <class F>
void ConsultationScreen::guarded(const char* procedure, const char* sequence, F&& body) {
    const QByteArray code = locationOf(procedure, sequence);
    trap(code.constData(), recordedName(procedure), LBLPSE, LBLPRC, std::forward<F>(body));
}

}  // namespace vel::sped::consult
