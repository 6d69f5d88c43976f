#pragma once

#include <QMap>
#include <QWidget>

#include "common/screen_state.h"
#include "common/ui/screen_host.h"

class QLabel;
class QPushButton;

namespace vel {

// What the shell relies on of a screen that a later subsystem brings: its identity and the shared
// state its load sets, and an exit that returns to the opener.
struct StandInTraits {
    enum class Tag {
        None,
        ToLblOutroForm,  // OUTRO_FORM is copied into LBLOUTROFORM (the consultation screens)
        ToEntrForm,      // OUTRO_FORM is copied into ENTR_FORM (the document search)
        FromEntrForm,    // ENTR_FORM is copied into OUTRO_FORM (the help menu)
        ToLblEntrForm,   // OUTRO_FORM is kept in LBLENTRFORM (the NF-e item and transport windows)
    };
    struct Mode {
        const char* word;  // OUTRO_FORM: "CSTA", "REL", "EST"
        const char* prc;
        const char* caption;
    };
    // The help line a screen shows for the tag its caller left in OUTRO_FORM.
    struct HelpLine {
        const char* tag;
        const char* text;
    };
    const char* screenName;
    int formCode;
    const char* identityTag;
    bool setsFormularioAtual;
    bool setsLblFormulario;
    const char* telaAberturaAtiva;  // nullptr: left as it is
    Tag tag = Tag::None;
    std::vector<Mode> modes = {};
    std::vector<HelpLine> helpLines = {};
    bool showsDocumentRequest = false;  // a detail screen of the document search
};

const std::vector<StandInTraits>& standInScreens();

// One stand-in class for all those screens, configured by its traits; each is replaced by the
// real screen when its subsystem registers it under the same name.
class StandInScreen : public QWidget, public ScreenState, public HostedScreen {
    Q_OBJECT
  public:
    explicit StandInScreen(const StandInTraits& traits, QWidget* parent = nullptr);

    QLabel* LBLSELECAO_SHOWN;
    QLabel* LBLAJUDA_SHOWN;  // empty for a tag the screen has no help line for
    QPushButton* BtSair;
    QLabel* DOCUMENT_REQUEST;               // the document search's request, for its detail screens
    QMap<QString, QString> handOverLabels;  // what an opener wrote besides LBLPROCESSO

    void setHandOverLabel(const QString& label, const QString& value) override;
    void INICIAR_TELA() override;

  private:
    void Form_Load();
    const StandInTraits& t_;
    QByteArray code_;
};

// Registers every stand-in under its screen's name.
void registerStandInScreens(ScreenHost& host);

}  // namespace vel
