#pragma once

#include <QHash>

#include "documents/nfe_annex_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace vel {
class FlexGrid;
}

namespace vel::documents {

// The transport window of the own NF-e detail screens: carrier, freight, the ICMS retained on the
// transport, vehicle, ferry or wagon and the first volume of the document's transport record,
// read-only.
class FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE : public NfeAnnexWindow {
    Q_OBJECT
  public:
    explicit FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE(QWidget* parent = nullptr);

    QTabWidget* TABGERAL;
    QTabWidget* TABMODAL;
    QCheckBox* CHKICMS;
    QCheckBox* CHKREBOQUE;
    QLineEdit* TXTplaca_reboque;
    QComboBox* CMBLUF_reboque;
    QLineEdit* TXTRNTC_reboque;
    QPushButton* BTCONFIRMARDETPROD;
    QPushButton* BTCANCELARDETPROD;
    QPushButton* Command1;
    QPushButton* Command2;
    FlexGrid* GridReboque;
    FlexGrid* GRIDESPECIEVOL;
    FlexGrid* GRIDLacreVolume;

  protected:
    void MOSTRAR_DADOS() override;
    void MOSTRAR_OBJETOS() override;

  private:
    void build();
    void MOSTRAR_BOTOES();
};

}  // namespace vel::documents
