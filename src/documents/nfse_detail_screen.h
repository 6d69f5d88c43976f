#pragma once

#include <QHash>
#include <QWidget>
#include <optional>

#include "common/screen_state.h"
#include "common/ui/screen_host.h"
#include "documents/detail_screen_kit.h"
#include "documents/nfse_screen_profile.h"

class QPlainTextEdit;
class QRadioButton;

namespace vel::documents {

// The read-only NFS-e detail screens, one class for the family: the own NFS-e keyed by its service
// pre-note and the received NFS-e keyed by its launch. The profile of each member names what
// differs (identity, key, tabs, fields, grids, messages).
class NfseDetailScreen : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit NfseDetailScreen(const NfseScreenProfile& profile, QWidget* parent = nullptr);

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

    // The text of one of the screen's controls by name (label, option box, text box, hidden
    // state label); empty for one never filled.
    QString text(const QString& control) const;
    // Writes a value control by name, as the record rules do.
    void setText(const QString& control, const QString& value);

    QTabWidget* TABGERAL = nullptr;
    QGroupBox* FRASTATUS_VELDRANO = nullptr;
    QLabel* LBLSTATUS_VELDRANO = nullptr;
    FlexGrid* GRIDDADOS = nullptr;  // own NFS-e only
    FlexGrid* GRIDFATURAMENTO = nullptr;
    FlexGrid* GRIDRELDADOS = nullptr;
    FlexGrid* GRIDFATURA = nullptr;
    FlexGrid* GRIDINFOPag = nullptr;
    FlexGrid* GRIDDUPLICATA = nullptr;
    FlexGrid* GRIDFINANCEIRO = nullptr;
    QLabel* LBLITENSELECIONADOS_fat = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* CMBTIPO_RPS = nullptr;
    QComboBox* CMBNATUREZANFSE = nullptr;
    QComboBox* CMBRETER_FONTE = nullptr;
    QComboBox* CMBOBRA = nullptr;
    QComboBox* CMBARTE = nullptr;
    QComboBox* CMBOBRA_CADE = nullptr;
    QPlainTextEdit* TXTDESCRICAO_SERVICO = nullptr;
    QRadioButton* OPTISS_SIM = nullptr;
    QRadioButton* OPTISS_NAO = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BTDANFE = nullptr;
    QPushButton* BTXML = nullptr;
    QPushButton* BTPDF = nullptr;
    QPushButton* BTAJUDA = nullptr;  // own NFS-e only
    QPushButton* BtSair = nullptr;
    QPushButton* BTEMITENTE = nullptr;
    QPushButton* BTDESTINATARIO = nullptr;

    QTabWidget* tabSet(const QString& name) const { return tabSets_.value(name); }
    QGroupBox* frameNamed(const QString& name) const { return frames_.value(name); }

  private:
    template <class Screen>
    friend void kit::startScreen(Screen&);
    void buildWindow();
    QGroupBox* frame(const char* name, QWidget* parent, const QString& caption = {});
    QLabel* ensureLabel(const QString& name, const QString& frameName);

    void Form_Load();
    void LIMPAR_CAMPOS();
    void IDENTIFICAR_FORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_DADOS();
    void clearValues();
    void fill(const FillRule& rule, const NfeHeader& row);
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS();
    void showNamed(const char* name);
    void runStep(const ObjectStep& step);
    void CARREGAR_GRIDFAT();
    void CARREGAR_GRIDARQRELFAT();
    void CARREGAR_GRIDFATURA_NFe();
    void CARREGAR_GRID_PAGAMENTO();
    void CARREGAR_GRIDINFOPag_DESPESA();
    void BtCancelar_Click();
    void GRIDDADOS_Click();

    const NfseScreenProfile& p_;
    std::optional<qint64> key_;  // the document shown, as the search's request typed it
    QHash<QString, QLabel*> labels_;
    QHash<QString, QGroupBox*> frames_;
    QHash<QString, QTabWidget*> tabSets_;
    QHash<QString, QComboBox*> boxes_;
};

// Registers the members of the family under their screen names.
void registerNfseDetailScreens(ScreenHost& host);

}  // namespace vel::documents
