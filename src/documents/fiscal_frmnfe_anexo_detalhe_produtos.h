#pragma once

#include <QHash>
#include <QList>
#include <initializer_list>

#include "documents/nfe_annex_data.h"
#include "documents/nfe_annex_window.h"

class QTabWidget;

namespace vel {
class FlexGrid;
}

namespace vel::documents {

// The item window of the NF-e detail screens: one item, read-only, its product data and its tax
// groups laid out by the item's tax situations.
class FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS : public NfeAnnexWindow {
    Q_OBJECT
  public:
    explicit FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS(QWidget* parent = nullptr);

    // The item flags: empty until the item read finds the item.
    NfeItemFlags flags;

    QTabWidget* TABPRODUTO;
    QTabWidget* TABTRIBUTOS;
    QTabWidget* TABDETPROD;
    QPushButton* BTCONFIRMAR;
    FlexGrid* GRIDMVE;
    FlexGrid* GRIDIMPORTA;
    FlexGrid* GRIDARMAMENTO;
    FlexGrid* GRIDMEDICAMENTO;

  protected:
    void MOSTRAR_DADOS() override { EXIBIR_PEDIDO_SELECIONADO(); }
    void MOSTRAR_OBJETOS() override;

  private:
    void buildTabs();
    void EXIBIR_PEDIDO_SELECIONADO();
    void MOSTRAR_BOTOES();
    void MOSTRAR_OBJETOS_ICMS();
    void MOSTRAR_OBJETOS_IPI();
    void MOSTRAR_OBJETOS_PIS();
    void MOSTRAR_OBJETOS_COFINS();
    // A caption with the value labels named (all of its row when none is named).
    void showCaption(const QString& caption, std::initializer_list<const char*> values = {});
    void hideCaption(const QString& caption);
    void showNamed(std::initializer_list<const char*> names);
    void hideNamed(std::initializer_list<const char*> names);
    QHash<QString, QList<QLabel*>> captionRows_;  // caption name -> the value labels of its row
};

}  // namespace vel::documents
