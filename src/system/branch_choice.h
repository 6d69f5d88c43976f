#pragma once

#include <QWidget>

#include "common/screen_state.h"
#include "common/trap_site.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vel {

class BranchChoiceCaller;

// The head-office and branch choice: narrows a head office picked on the calling screen to itself
// ("MATRIZ"), one of its branches ("FILIAL") or both ("MATRIZ E FILIAIS"). Only the fiscal document
// search (tag "DETALHE DOC FISCAL", compared whole and case-sensitively) gets the choice back; for
// any other caller both buttons only close the screen. It writes nothing to the database.
class SIS_SUBFRMFILIAL : public QWidget, public ScreenState {
    Q_OBJECT
  public:
    explicit SIS_SUBFRMFILIAL(QWidget* parent = nullptr);

    static constexpr int kFormCode = 184;
    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    QPushButton* BtCancela;
    QPushButton* BtConfirma;
    QGroupBox* FRAFILIAL;
    QRadioButton* OPTMATRIZ;
    QRadioButton* OPTFILIAL;
    QRadioButton* OPTMATRIZFILIAL;
    QComboBox* CMBRAZAO;
    QLabel* LBLSELECAO_SHOWN;  // LBLSELECAO

    // Hidden labels.
    QString LBLcMZ;
    QString LBLMATRIZ;
    QString LBLIDtRS;
    QString LBLcRS;
    QString LBLCNPJ;

    void INICIAR_TELA();
    void CMBRAZAO_Click();
    void BtConfirma_Click();
    void BtCancela_Click();

  private:
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void IDENTIFICAR_OUTROFORMULARIO();
    void CARREGAR_COMBO();
    void MOSTRAR_OBJETOS();
    void MOSTRAR_BOTOES();
    void OPTFILIAL_Click();
    void OPTMATRIZ_Click();
    void OPTMATRIZFILIAL_Click();
    void setChoiceText(const QString& text);
    // The document search, when this screen was opened by it and it is loaded.
    BranchChoiceCaller* documentSearch() const;
};

}  // namespace vel
