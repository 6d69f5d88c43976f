#pragma once

#include <QWidget>

#include "common/screen_state.h"
#include "common/trap_site.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vel {

class FlexGrid;

// What tells the five SPED module frames apart.
struct SpedModuleTraits {
    const char* screenName;
    const char* caption;
    int formCode;
    const char* identityTag;
    const char* locationPrefix;  // "S-0421-"
    const char* helpLine;
    // The ECF frame: an empty pre-invoice grid, keys keep their case, no "&Salvar" and "Gerar TXT",
    // "&Cancelar" shown after any pick, and INICIAR_TELA works only in the state "INICIAR".
    bool ecf = false;
    // The procedures whose sequence or stored name differs from the family's.
    std::vector<TrapSite> ownTraps = {};
};

// The traits of the five members, by screen name.
const SpedModuleTraits* spedModuleTraits(const QString& screenName);
const SpedModuleTraits* spedModules(int& count);

// The frame of a SPED module that holds no function yet: it identifies itself through the
// documentation registry, offers its procedure's steps, turns a pick into a state word and closes.
class SpedModuleFrame : public QWidget, public ScreenState {
    Q_OBJECT
  public:
    explicit SpedModuleFrame(const SpedModuleTraits& traits, QWidget* parent = nullptr);

    QGroupBox* FRAOPCAO;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QComboBox* CMBSEL;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA
    QComboBox* CMBOPCAO;
    QGroupBox* FRAGRID;
    QPushButton* BtSair;
    QPushButton* BtCancelar;
    QPushButton* BtSalvar = nullptr;
    QPushButton* BTGERARTXT = nullptr;
    FlexGrid* GridNfiscal;

    void INICIAR_TELA();
    void CMBSEL_Click();
    void BtCancelar_Click();
    void BtSair_Click();
    void GridNfiscal_DblClick();

    // Where each procedure's failure is recorded: the family's sequences, the member's changes,
    // behind the member's prefix.
    const TrapTable& traps() const { return traps_; }

  private:
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void LIMPAR_CAMPOS();
    void CARREGAR_COMBO();
    void MOSTRAR_BOTAO();
    void MOSTRAR_OBJETOS();
    void AJUSTAR_GRIDNFFISCAL();
    const SpedModuleTraits& t_;
    TrapTable traps_;
};

}  // namespace vel
