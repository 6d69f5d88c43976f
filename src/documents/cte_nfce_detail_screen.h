#pragma once

#include <QHash>
#include <QWidget>

#include "common/screen_state.h"
#include "common/ui/screen_host.h"
#include "documents/cte_nfce_profile.h"
#include "documents/detail_screen_kit.h"
#include "documents/nfe_header_data.h"

class QLineEdit;

namespace vel {
class ReportWriter;
}  // namespace vel

namespace vel::documents {

namespace grids {
struct GridTable;
}

// The read-only CT-e, CC-e and NFC-e detail screens, one class for the family: the profile of each
// member names what differs (identity, where the number comes from, header file, tabs, labels,
// grids, report, item choice).
class CteNfceDetailScreen : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit CteNfceDetailScreen(const CteNfceProfile& profile, QWidget* parent = nullptr);

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // The text of one of the screen's labels or option boxes; empty for one never filled.
    QString text(const QString& label) const;
    QLabel* labelWidget(const QString& label) const;
    QComboBox* box(const QString& name) const;

    // Public methods of the consultation screen that its own flow does not run.
    void MOSTRAR_STATUS();
    void CARREGAR_GRIDFATURA();
    void MOSTRAR_DADOS_FISCAIS();
    // Writes a label a caller sets before such a call (LBLNR_RECEITA).
    void setLabel(const QString& name, const QString& value);

    QTabWidget* TABGERAL;
    QGroupBox* FRASTATUS;  // FRASTATUS_VELDRANO, or FRAMOSTRA on the consultation screen
    QGroupBox* FRAPRODUTOSEL = nullptr;
    FlexGrid* GRIDITEMS;  // GRIDRELNOTA or GRIDPEDIDO, as the member names its item grid
    FlexGrid* GRIDRELDADOS;
    FlexGrid* GRIDDADOS = nullptr;
    FlexGrid* GRIDFATURA = nullptr;
    QPushButton* BtSair;
    QPushButton* BtCancelar;
    QPushButton* BTDANFE;
    QPushButton* BTXML;
    QPushButton* BTPDF;
    QPushButton* BTRPROD = nullptr;
    QPushButton* BTAJUDA = nullptr;
    QPushButton* BTDETALHAR = nullptr;
    QPushButton* BTANULARSEL = nullptr;
    QComboBox* CMBSEL = nullptr;
    QComboBox* CMBOPCAO = nullptr;
    QLineEdit* TXTNUMERO = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    template <class Screen>
    friend void kit::startScreen(Screen&);
    enum class Side { None, Issuer, Recipient };
    // The issuer box's two choices.
    static const QString OWN_ISSUE;
    static const QString OTHER_ISSUE;

    void buildWindow();
    void buildSearchBar(QWidget* parent);
    void buildInertControls();
    void buildProductFrame();
    QGroupBox* frame(const char* name, QWidget* parent, const QString& caption = {});
    QLabel* ensureLabel(const QString& name, const QString& frameName);
    void ensureFieldLabels(const Field& f);
    void clearField(const Field& f);
    QPushButton* button(const char* name, const QString& caption, QWidget* parent);
    QString label(const char* name) const { return text(QString::fromLatin1(name)); }

    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void IDENTIFICAR_OUTROFORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void showSearchLayout();
    void setShown(const char* name, bool shown);
    void MOSTRAR_DADOS();
    void emptyDocument();
    void applyField(const Field& f, const NfeHeader& h);
    void MOSTRAR_RAZAO();
    void CARREGAR_GRIDPEDIDO();
    // A grid's layout procedure: the grid laid out by its table under the procedure's own trap.
    void layOutUnder(const char* procedure, FlexGrid& grid, const grids::GridTable& table);
    void CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO();
    void CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO();
    void AJUSTAR_GRIDFISCAL_ERM();
    void CONSISTE();
    void CMBSEL_Click();
    void CMBOPCAO_Click();
    void TXTNUMERO_Enter();
    void GRIDDADOS_Click();
    void GRIDPEDIDO_Click(int row);
    void BTANULARSEL_Click();
    void BTDETALHAR_Click();
    void BtCancelar_Click();
    void BTRPROD_Click();
    void RELATORIO_RELPROD(ReportWriter& w);

    const CteNfceProfile& p_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QComboBox*> boxes_;
    QHash<QString, QGroupBox*> frames_;
    QHash<QString, QTabWidget*> tabSets_;
    QString FLAG_VER;
    Side partySide_ = Side::None;
    bool commerceLayout_ = false;  // the release grid holds the commerce layout
    // The row of the document the search handed over, so that the header is that document's and
    // no other's of the same number; none once the user types a number.
    std::optional<qint64> handedRow_;
};

// Registers the members of the family under their screen names.
void registerCteNfceDetailScreens(ScreenHost& host);

}  // namespace vel::documents
