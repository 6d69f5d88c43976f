#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "common/db/database.h"
#include "common/refusal.h"
#include "common/screen_state.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/session_budget.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vel {
class FlexGrid;
}

namespace vel::sped {

class GenerationLock;

// The EFD ICMS/IPI generation screens: the entries of a generation (period, profile, purpose and
// folder), the taxpayer and accountant panels, the staging run "&Salvar" and the text run
// "Gerar TXT". One class for the family, configured by its generator profile. Its hidden labels are
// the ScreenState members and the plain members below; the shown labels are widgets.
class GeneratorScreen : public QDialog, public ScreenState {
    Q_OBJECT
  public:
    explicit GeneratorScreen(const GeneratorProfile& profile, QWidget* parent = nullptr);
    ~GeneratorScreen() override;

    const GeneratorProfile& profile() const { return profile_; }

    // Hidden labels.
    QString LBLFINALIDADE;                      // "0" or "1"
    QString LBLCODEMPRESA;                      // company code (CRS of SIS_RS_EMPRESA)
    QString LBLCODCONTADOR;                     // accounting firm's code
    QString LBLIDtRS;                           // party type of the last entity load
    QString LBLIDpMerc, LBLCODPROD, LBLCODIGO;  // work values of the item staging
    QString CLASSE_PESSOA;                      // class of the company record last loaded
    std::map<QString, bool> FLAG_MODELO;        // the document-model flags of the last run

    // A label of the panels (taxpayer, accountant, period, profile) by its name.
    QLabel* label(const QString& name) const;

    // Step box frame.
    QGroupBox* FRAOPCAO;
    QComboBox* CMBSEL;
    QComboBox* CMBOPCAO;
    QGroupBox* FRAGRID;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO
    QLabel* LBLAJUDA_SHOWN;    // LBLAJUDA
    QTabWidget* TABGERAL;
    QGroupBox* FRASPED;
    QGroupBox* FRASTATUS;
    QGroupBox* FRAGERAR;
    QGroupBox* FRACONSULTA;
    FlexGrid* GRIDDADOS;
    FlexGrid* GridNfiscal;
    QGroupBox* FRABLOCO0;
    // Generation entries.
    QComboBox* CMBAAMM;
    QComboBox* CMBPERFIL;
    QComboBox* CMBFINALIDADE;
    QLabel* LBLARQUIVO;
    QPushButton* DIRARQUIVOSPED;      // the folder picker
    QComboBox* CMBARQUIVO = nullptr;  // the bookkept-stock table, where the profile has the box
    QCheckBox* CHKBLOCOB;             // read by nothing
    QCheckBox* CHKBLOCOH;             // asks before the staged inventory is emptied
    // Segment markers, never shown.
    QLabel* LBLUSINA;
    QLabel* LBLARMAS;
    QLabel* LBLMEDICAMENTO;
    QLabel* LBLVeiculo;
    QLabel* LBLCOMBUSTIVEL;

    std::vector<QPushButton*> blockButtons;  // BTBLOCO0 ... BTBLOCO9, as the profile has them
    QPushButton* btajuda;
    QPushButton* BTPESQUISAR;
    QPushButton* BtSalvar;
    QPushButton* BTGERARTXT;
    QPushButton* BtCancelar;
    QPushButton* BtSair;
    QPushButton* BtAbortar = nullptr;  // where the profile has it: hidden in every state

    // The screen's procedures.
    void INICIAR_TELA();
    void CMBSEL_Click();
    void CMBAAMM_Click(int index);
    void CMBPERFIL_Click();
    void CMBFINALIDADE_Click();
    void DIRARQUIVOSPED_Click();
    void DIRARQUIVOSPED_Change(const QString& path);
    void BtSalvar_Click();
    void BTGERARTXT_Click();
    void BtCancelar_Click();
    void BtSair_Click();
    void BTAJUDA_Click();
    void BTBLOCO_Click(int index);
    // The entity and accountant loader: fills the panel of the party type (10 company, 11 accountant).
    void MOSTRAR_RAZAO(qint64 partyType, const QString& partyCode);

  private:
    void buildControls();
    QLabel* makeLabel(QWidget* parent, const char* name);
    void setHelpLine(const QString& text);
    void IDENTIFICAR_FORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_CONVFELFISCAL();
    void MOSTRAR_BOTAO();
    void MOSTRAR_OBJETOS();
    void CONSISTE();
    void MOSTRAR_DADOS();
    void IDENTIFICA_ModFISCAL();
    void AJUSTAR_GRIDESCRITA();
    // Writes the file; `written` once it took its name. The refusal to show instead of the closing
    // message: the file not written (its cause, the previous file kept), or its assessment not kept.
    Check GERAR_ARQUIVOTXT(RunContext& context, GenerationLock& lock, bool& written);
    void hideTextRunUnlessStaged();
    void setPeriod(const QString& nAEF, const QString& start, const QString& end);
    // CONSISTE's checks in their order; the first refusal with the box it sends the focus to.
    std::optional<std::pair<Refusal, QWidget*>> entryRefusal();

    // The screen's edge: its labels as the typed input of a run, or the refusal to show.
    Outcome<GenerationInput> generationInput() const;
    // The panel texts and flags of the input, as MOSTRAR_DADOS left them.
    void readPanels(GenerationInput& input) const;
    EntityLabels entityLabels() const;
    AccountantLabels accountantLabels() const;
    void showEntityLabels(const EntityLabels& e);
    void showAccountantLabels(const AccountantLabels& a);
    RunHooks runHooks(GenerationLock& lock);
    // The trap of a procedure run under the generation lock: a text file's failure and the lock's
    // loss pass through to the run, which tells them.
    void trapUnderLock(const TrapSite& site, GenerationLock& lock, const std::function<void()>& body);
    // The trap of the panels' procedures, which also run under the lock inside "&Salvar".
    void trapPanel(const TrapSite& site, const std::function<void()>& body);
    // The sessions a run works on, and the generation lock taken on its own; the refusal instead
    // when another workstation holds the lock or the server refuses one of them.
    struct RunSessions {
        db::Handle veldrano;
        db::Handle sped;
        db::Handle confvel;  // "&Salvar" only
        std::shared_ptr<GenerationLock> lock;
    };
    Outcome<RunSessions> openRunSessions(GenerationRunKind kind);
    // Runs `body` on the run's sessions under the generation lock: the refusal it gives, the lock's
    // loss anywhere in it (the lock-lost refusal), or the refusal to take the lock, to be shown once
    // the run has ended and the lock is given back.
    Check underGenerationLock(GenerationRunKind kind, const std::function<Check(RunSessions&)>& body);
    // The staging of "&Salvar" and the text run of "Gerar TXT", under the lock.
    Check stage(GenerationInput& in, RunSessions& opened);
    Check writeText(GenerationInput& in, RunSessions& opened, bool& written);

    const GeneratorProfile profile_;       // a copy: a test may hand a profile of its own
    GenerationLock* underLock_ = nullptr;  // the lock a button's run holds now, if any
    std::map<QString, QLabel*> labels_;
    WaitWindowState wait_;     // what the wait window holds between showings
    Preparation preparation_;  // the staging this screen prepared last
    QString stockTable_;       // the stock table CONSISTE accepted, quoted as its list row spells it
    QString stagedProfile_, stagedPurpose_;  // the choices of the last "&Salvar"
    qint64 stagedPeriod_ = 0;                // and its period
    QStringList stagedNotes_;                // what its run noted, for the file's closing message
};

}  // namespace vel::sped
