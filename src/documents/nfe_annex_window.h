#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/screen_state.h"
#include "common/trap_site.h"

class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vel::documents {

// What tells the item window and the transport window apart in their common frame.
struct NfeAnnexTraits {
    const char* screenName;
    int formCode;                      // LBLCFS, the documentation registry's form code
    const char* caption;               // the window's title
    const char* identityTag;           // FORMULARIO_ATUAL, LBLFORMULARIO
    std::vector<const char*> callers;  // the openers' tags whose keys are copied
    const char* keyCaptionName;        // the top line's third caption
    const char* keyCaption;
    const char* keyLabel;   // and its label
    bool takesItemKey;      // the item key comes from the opener (else from the query)
    bool takesProcessStep;  // LBLPSE comes from the opener
    bool namesFiscalKey;    // a recognised caller turns "NR FISCAL .:" into "NR FISCAL"
    TrapTable traps;        // the window's procedures and where each records its failure
};

// The common frame of the NF-e detail screens' annex windows: the top line with the document's keys
// and the exit, the identification by the window's form code, and the hand-over of the keys from
// the opener's request, copied only for a caller the window knows. Each window adds its data step
// and its show step, and starts the load once its controls are built.
class NfeAnnexWindow : public QWidget, public ScreenState {
    Q_OBJECT
  public:
    // The caption of one of the window's labels, shown or hidden; empty for an unknown name.
    QString text(const QString& label) const;
    QLabel* labelWidget(const QString& label) const { return labels_.value(label); }
    // A frame of the window by its name; nullptr for an unknown one.
    QGroupBox* frameWidget(const QString& name) const { return frames_.value(name); }

    // The keys handed over, as the window holds them.
    std::optional<qint64> NR_FISCAL;
    std::optional<qint64> IDpRnf;

    QGroupBox* FRAOPCAO;
    QPushButton* BTSAIR;

  protected:
    NfeAnnexWindow(const NfeAnnexTraits& traits, QWidget* parent);

    // Form_Load: runs the whole load; the derived window calls it at the end of its constructor.
    void Form_Load();
    virtual void MOSTRAR_DADOS() = 0;
    virtual void MOSTRAR_OBJETOS() = 0;

    // A label of the window under its name, in a grid at (row, column).
    QLabel* addLabel(const QString& name, QGridLayout* grid, int row, int column, const QString& text = {});
    void setLabel(const QString& name, const QString& value);
    // A frame under `parent`, its controls laid out in a grid from the top, kept under its name.
    QGroupBox* frame(const char* name, QWidget* parent, const char* caption = nullptr);
    // A tab set placed in `parent`'s layout, and a page of it laid out like a frame.
    static QTabWidget* tabSet(const char* name, QWidget* parent);
    static QWidget* page(QTabWidget* set, const char* caption);

    const NfeAnnexTraits& t_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QGroupBox*> frames_;

  private:
    void INICIAR_TELA();
    void IDENTIFICAR_FORMULARIO();
    void IDENTIFICAR_OUTROFORMULARIO();
};

// A number through the mask "000000000": zeros in front up to nine digits.
QString nineDigits(qint64 n);

}  // namespace vel::documents
