#pragma once

#include <QDialog>
#include <QString>

#include "books/computation/period_adjustment.h"
#include "common/refusal.h"
#include "common/screen_state.h"
#include "common/trap_site.h"

class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vel {
class FlexGrid;
class MaskedDateBox;
namespace db {
class Connection;
}
}  // namespace vel

namespace vel::books {

class PeriodBatchTab;
struct BookFields;
struct BookHeader;
struct BookLabels;
struct DocumentRecord;

// The hidden labels of the adjustment screen: the document's keys and codes, its tax settings, the
// stock movement written last and the tax summary of the last book run.
struct AdjustmentLabels {
    QString LBLtpNF, LBLIDF_EM, LBLnAEF_ATUAL, LBLcPART, LBLIDtRS, LBLCRS, LBLTLDF, LBLOFE, LBLIDtOFE,
        LBLIDsitDF, LBLAAMM, LBLCFOP, LBLIDtRMERC, LBLTE, LBLcRT, LBLpSN, LBLcRT_Emit, LBLcTF, LBLPSCM;
    qint64 nMvEstq_ATUAL = 0;
    qint64 nLFI_ATUAL = 0;
};

// The fiscal book adjustment screen: finds one own NF-e of the books by its fiscal number, shows
// its header, parties, tax settings and items, and edits its book fields; it also hosts the
// stock, period and book-computation procedures, which take the document from its labels.
// The class is spread over several files: the spine here, the controls, the document views and
// the book-field edits each in their own; the period's list is a widget of its own. Its controls
// are its own: other code finds them by their object names.
class FISCAL_FRMESCRITA_FISCAL_AJUSTE : public QDialog, public ScreenState {
    Q_OBJECT
  public:
    static constexpr int kFormCode = 756;
    // Where each procedure records its failure; the steps of the book run and of the stock
    // movements that run outside the screen keep theirs beside their code.
    static const TrapTable& traps();

    explicit FISCAL_FRMESCRITA_FISCAL_AJUSTE(QWidget* parent = nullptr);

    // ---- The spine. ----
    void INICIAR_TELA();
    void CONSISTE();
    void CMBSEL_Click();
    void CMBOPCAO_Click();
    void BTCANCELAR_Click();
    void BtSair_Click();

    // ---- The document views. ----
    void MOSTRAR_DADOS();
    void MOSTRAR_RAZAO();
    void MOSTRAR_DADOS_FISCAIS();
    void AJUSTAR_GRIDRELNOTA();
    void CARREGAR_GRIDRELNOTA();

    // ---- The book-field edits and the two book writers. ----
    void BTALTERAR_Click();
    void CMBAAMM_Click(int index);
    void CMBSITUACAO_DF_Click();
    void CMBOPERACAO_ESPECIFICA_Click();
    void CMBTIPO_OPFE_Click();
    void CMBLDF_Click();
    void CMBTIPO_TLF_Click();
    void BtSalvar_Click();
    void BTANULARSEL_Click();
    // Both run on the caller's connection, inside the caller's transaction; a failure leaves as a
    // StepError of the writer, so that the save rolls back before the error is registered.
    void GRAVAR_FISCAL_ARQLF(db::Connection& c);
    void GRAVAR_FISCAL_ARQSF(db::Connection& c);

    // Whether the header query of the document shown found its live FISCAL_ARQLF row. Without it
    // the labels hold no document, and nothing may be written for it: the procedure shows the
    // refusal and answers true.
    bool documentLive() const { return documentLive_; }
    bool refuseWithoutLiveDocument();

    // The hidden labels as they stand, for the screens and tests that read them.
    AdjustmentLabels labels() const;

    // ---- The book-line and period-list grids. ----
    void CARREGAR_GRIDFISCAL_ARQSF_RELNOTA();
    void CMBGRID_Click();
    void CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF();

    // ---- The period choice. ----
    void CMBAAMM_SEL_Click(int index);
    void LBLMAEF_Click();
    void BTAJUSTARAEF_Click();

    // ---- The book run, the stock movement and the period batch. ----
    void BTESCRITAFISCAL_Click();
    void BTMvESTQ_Click();
    void BTEFETUARAJUSTE_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // ---- Hidden labels: the document's keys and codes, and the tax settings. ----
    QString LBLtpNF;
    QString LBLIDF_EM;
    QString LBLnAEF_ATUAL;
    QString LBLcPART;
    QString LBLIDtRS;
    QString LBLCRS;
    QString LBLTLDF;
    QString LBLOFE;
    QString LBLIDtOFE;
    QString LBLIDsitDF;
    QString LBLAAMM;
    QString LBLCFOP;
    QString LBLIDtRMERC;
    QString LBLTE;
    QString LBLcRT;
    QString LBLpSN;
    QString LBLcRT_Emit;
    QString LBLcTF;
    QString LBLPSCM;
    // The stock movement written last and the tax summary of the last book run.
    qint64 nMvEstq_ATUAL = 0;
    qint64 nLFI_ATUAL = 0;

    // ---- Option frame. ----
    QGroupBox* FRAOPCAO;
    QComboBox* CMBSEL;
    QComboBox* CMBOPCAO;
    QGroupBox* FRAPESQUISA;
    QLabel* LBLMOSTRAOS;
    QLineEdit* TXTNUMERO;
    QGroupBox* FRAAEF;
    QComboBox* CMBAAMM_SEL;  // each entry keeps its period number (item data)
    QLabel* LBLMAEF;
    QPushButton* BTAJUSTARAEF;
    QLabel* LBLAJUDA_SHOWN;  // the help line, LBLAJUDA
    QGroupBox* FRADADOS;
    QGroupBox* FRAMOSTRA;
    QLabel* LBLSTATUSVELDRANO;

    QTabWidget* TABGERAL;
    // Tab 0 "DFe".
    QGroupBox* FRADFe;
    QLabel* LBLSERIE;
    QLabel* LBLNUM_DOC;
    QLabel* LBLDT_DOC;
    QLabel* LBLTIPO_NF;
    QLabel* LBLNR_FISCAL;
    QLabel* LBLMPROTOCOLO;
    QLabel* LBLPROTOCOLO;
    QLabel* LBLvTotBCICMS;
    QLabel* LBLvTotICMS;
    QLabel* LBLvTotBCIST;
    QLabel* LBLvTotIST;
    QLabel* LBLvTotPROD;
    QLabel* LBLvTotFrete;
    QLabel* LBLvTotSeguro;
    QLabel* LBLvTotDESC;
    QLabel* LBLvTotOUTROS;
    QLabel* LBLvTotIPI;
    QLabel* LBLvTotNF;
    QLineEdit* TXTCHAVE;
    QLabel* LBLTIPO_RS_EMIT;
    QLabel* LBLEMITENTE;
    QLabel* LBLTIPO_RS_DEST;
    QLabel* LBLDESTINATARIO;
    // Tab 1 "Escrita Fiscal".
    QGroupBox* FRAESCRITA;
    QComboBox* CMBTIPO_OPFE;
    QLabel* LBLIDENTIFICA_EMITENTE;
    QComboBox* CMBOPERACAO_ESPECIFICA;
    QComboBox* CMBLDF;
    QLabel* LBLMIDTLTDF;
    QComboBox* CMBTIPO_TLF;
    QLabel* LBLIDtTLF;
    QLabel* LBLIDmDF;
    QLabel* LBLModDocFiscal;
    QComboBox* CMBSITUACAO_DF;
    QComboBox* CMBNATUREZAOP;
    QLabel* LBLCNOP;
    QLabel* LBLnAEF;
    QComboBox* CMBAAMM;  // each entry keeps its period number (item data)
    QComboBox* CMBCFOP;
    MaskedDateBox* MSKDT_LDF;
    QLabel* LBLDT_VDF;
    QLabel* LBLdSaiEnt;
    QLabel* LBLhSaiEnt;
    // Tab 2 "Produto(s)".
    QGroupBox* FRAPRODUTO;
    FlexGrid* GRIDRELNOTA;
    QLabel* LBLITEM;
    QLabel* LBLQTDEITEM;
    QGroupBox* FRAPRODUTOSEL;
    QLabel* LBLITEMSEL;
    QLabel* LBLCODIGOSEL;
    QLabel* LBLNOMEPRODUTOSEL;
    QPushButton* BTANULARSEL;
    // Tab 3 "Escrituração".
    QGroupBox* FRARELNOTA_ARQSF;
    FlexGrid* GRIDDADOS;
    QComboBox* CMBGRID;
    QLabel* LBLTOTITEM_e;
    QGroupBox* FRAPRODUTOSEL_ARQSF;
    // Tab 4 "SPED Fiscal".
    QTabWidget* TABSPED;
    QGroupBox* FRASPED_C170;
    QGroupBox* FRASPED_C190;
    QGroupBox* FRASPED_C191;
    FlexGrid* GRIDSPED_C170;
    FlexGrid* GRIDSPED_C190;
    FlexGrid* GRIDSPED_C191;
    // Tabs 5 to 7.
    QGroupBox* FRAARQLC;
    FlexGrid* GRIDARQLC;
    QGroupBox* FRAAPURACAO_ICMS;
    QGroupBox* FRAAPURACAO_IPI;

    QPushButton* BtSair;
    QPushButton* BTAJUDA;
    QPushButton* BtCancelar;
    QPushButton* BTALTERAR;
    QPushButton* BtSalvar;
    QPushButton* BTMvESTQ;
    QPushButton* BTESCRITAFISCAL;
    QPushButton* BTEFETUARAJUSTE;

    PeriodBatchTab* TABAJUSTE;  // tab 8 "AJUSTES"

    void buildControls();
    void setHelpLine(const QString& text);
    void connectControls();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_OBJETOS();
    void MOSTRAR_BOTOES();
    bool TXTNUMERO_KeyPress(QKeyEvent* event);
    void CARREGAR_IDtTLF();
    bool MSKDT_LDF_KeyPress(int key);
    void MSKDT_LDF_LostFocus();
    void clearDocument();
    void showDocument(const DocumentRecord& d);
    void refuseNumber(const Refusal& r);
    void AJUSTAR_GRIDFISCAL();
    void AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF();
    // The book fields and the book header as the screen holds them, for its two writers.
    BookFields bookFields() const;
    BookHeader bookHeader() const;
    // The labels the book computation leaves behind.
    void takeBookLabels(const BookLabels& l);
    void showNoLiveDocument();
    void fillPeriodBox(QComboBox* box);

    // The period's documents as listed in GRIDAJUSTE, row by row, with what the grid does not show.
    std::vector<PeriodListRow> periodRows_;
    // The width of FISCAL_ARQLF.CFOP: a longer CFOP cannot be stored, so it cannot be typed.
    static constexpr int kCfopWidth = 10;
    bool documentLive_ = false;
    bool checkingDate_ = false;
    qint64 shownNumber_ = 0;  // the fiscal number typed, as the checks and the views take it
};

}  // namespace vel::books
