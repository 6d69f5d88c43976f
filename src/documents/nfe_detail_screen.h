#pragma once

#include <QHash>
#include <QWidget>

#include "common/screen_state.h"
#include "common/ui/screen_host.h"
#include "documents/detail_screen_kit.h"
#include "documents/nfe_header_data.h"
#include "documents/nfe_screen_profile.h"

namespace vel::documents {

// The read-only NF-e detail screens, one class for the family: the profile of each member names
// what differs (identity, keys, tabs, header mapping, party, grids, windows).
class NfeDetailScreen : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit NfeDetailScreen(const NfeScreenProfile& profile, QWidget* parent = nullptr);

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // The text of one of the screen's labels (hidden or shown); empty for a label never filled.
    QString text(const QString& label) const;
    QLabel* labelWidget(const QString& label) const;

    // Screen values that MOSTRAR_DADOS leaves for the tab rules and the grids.
    QString FLAG_REFNFE;
    qint64 CODIGO_TRANSPORTE = 0;
    qint64 CODIGO_EMBALAGEM = 0;
    // The incoming members' screen values: each opening starts them at 0.
    qint64 SPS_ATUAL = 0;
    qint64 BAIXA_OCF_ATUAL = 0;
    QString AAMM_ATUAL;  // kept for the reports; nothing shows it
    QString CFOP_ATUAL;

    QTabWidget* TABGERAL;
    QTabWidget* TABDADOS;
    QTabWidget* TABPRENOTA;
    QTabWidget* TABPRODUTO;
    QTabWidget* TABFIN;
    QGroupBox* FRASTATUS_VELDRANO;
    QGroupBox* FRAPRODUTOSEL;
    QLabel* LBLMSGPRODUTO;
    QGroupBox* FRATRANSPORTADORA;
    QGroupBox* FRACOLETA;
    FlexGrid* GRIDPEDIDO;
    FlexGrid* GRIDRELNOTA;
    FlexGrid* GRIDRELDADOS;
    FlexGrid* GRIDESPECIEVOL;
    FlexGrid* GRIDRELNOTA_ARQSF;
    FlexGrid* GRIDRefDF;
    FlexGrid* GRIDRELFAT;
    FlexGrid* GRIDPAGAMENTO;
    FlexGrid* GRIDINFOPag;
    FlexGrid* GRIDMAODEOBRA;
    FlexGrid* GRIDINSUMO;
    QPushButton* BtSair;
    QPushButton* BTRPROD;
    QPushButton* BTFFD;
    QPushButton* BTFEF;
    QPushButton* BTDANFE;
    QPushButton* BTXML;
    QPushButton* BTPDF;
    QPushButton* BTAJUDA;
    QPushButton* BTEMITENTE;
    QPushButton* BTDESTINATARIO;
    QPushButton* BTDETALHAR;
    QPushButton* BTANULARSEL;
    QPushButton* BTTRANSPORTE;

  private:
    template <class Screen>
    friend void kit::startScreen(Screen&);
    void buildWindow();
    QGroupBox* frame(const char* name, QWidget* parent, const QString& caption = {});
    QLabel* ensureLabel(const QString& name, const QString& frameName);
    void setLabel(const QString& name, const QString& value);

    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_DADOS();
    void applyHeader(const NfeHeader& h);
    void applyRule(const HeaderRule& r, const NfeHeader& h);
    void partyStep(db::Connection& c);
    void MOSTRAR_OBJETOS();
    void hideEverything();
    void showNamed(const char* name);
    void runLoader(Loader load);
    // One of the screen's own grids: its layout and its load each under their own trap; the key is
    // read from a label, and an empty key reads nothing. `say`: the empty result shows the grid's
    // message.
    void loadOwnGrid(FlexGrid& grid, const grids::GridTable& table, const char* layout, const char* load,
                     const char* keyLabel, grids::GridRows (*read)(db::Connection&, qint64),
                     bool say = false);
    // A grid's layout procedure: the grid laid out by its table under the procedure's own trap.
    void layOutUnder(const char* procedure, FlexGrid& grid, const grids::GridTable& table);
    void EXIBIR_TELA_TRANSPORTE();
    void GRIDPEDIDO_Click(int row);
    void BTDETALHAR_Click();
    void BTANULARSEL_Click();
    void BTTRANSPORTE_Click();
    void BTEMITENTE_Click();
    void BTDESTINATARIO_Click();
    void showParty(const QString& side, bool company);
    void openWindow(const char* name);
    void publish();
    // The printouts (nfe_detail_reports.cpp).
    void connectReportButtons();
    void BTRPROD_Click();
    void BTFFD_Click();
    void BTFEF_Click();
    // The incoming members' steps.
    std::optional<NfeHeader> readHeader(db::Connection& c, qint64 NR_FISCAL);
    void MOSTRAR_RAZAO(db::Connection& c);
    void CARREGAR_GRIDPEDIDO();
    void CARREGAR_GRIDPAGAMENTO();
    void CARREGAR_GRIDRELRMR();
    void MOSTRAR_OBJETO_TRANSPORTE();
    void loadReceiptGrid(Loader load);
    FlexGrid* ensureGrid(const char* name, const char* frameName);
    QHash<QString, FlexGrid*> grids_;
    QHash<QString, QComboBox*> combos_;

    const NfeScreenProfile& p_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QGroupBox*> frames_;
    QHash<QString, QTabWidget*> tabSets_;
};

// Registers the members of the family under their screen names.
void registerNfeDetailScreens(ScreenHost& host);

}  // namespace vel::documents
