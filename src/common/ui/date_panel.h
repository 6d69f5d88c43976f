#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/date_rule.h"
#include "common/screen_state.h"

class QComboBox;
class QObject;
class QGroupBox;
class QWidget;

namespace vel {

class CaptionLabel;
class MaskedDateBox;

// How one screen's date panel differs: the formats it offers, whether its date kind may be typed
// into, whether the single box is checked on leaving, whether a date refused on leaving is followed
// by "POR FAVOR INFORME A DATA CORRETA" and whether a refused start or end box takes the focus back,
// whether a format choice refreshes the search once (before showing its boxes) or twice, and the
// location codes of its procedures (as the screen's datePanelLocation maps them).
struct DatePanelVariant {
    std::vector<const char*> formats;  // "PERIODO" among them where offered
    bool kindTyped;
    bool singleBoxCheckedOnLeaving;
    bool correctDateMessage;
    bool refusedBoxKeepsFocus;
    bool refreshTwice;
    const char *kindClick, *kindKey, *formatClick, *formatKey, *kindReset, *formatReset, *dateReset,
        *startReset, *endReset, *singleLeave, *startKey, *startLeave, *endKey, *endLeave, *check;
};

extern const DatePanelVariant kDocumentSearchDates;
extern const DatePanelVariant kConsultationDates;

// The date filter panel of the search screens (frame FRADATAS, "TEMPO"): a date kind, a date
// format, and the single date box or the two period boxes; its check before a search and the rule
// the queries apply. A screen inherits it: the controls and procedures become the screen's own
// under their names; the screen places FRADATAS, fills the date kinds and refreshes its search.
class DatePanel {
  public:
    QGroupBox* FRADATAS = nullptr;
    QComboBox* CMBFILTRO = nullptr;
    CaptionLabel* LBLMFILTRAR = nullptr;
    QComboBox* CMBDATA = nullptr;
    CaptionLabel* LBLMSEL = nullptr;
    CaptionLabel* LBLMDATA = nullptr;
    MaskedDateBox* MSKDATA = nullptr;
    CaptionLabel* LBLINICIO = nullptr;
    MaskedDateBox* MSKDATAINICIO = nullptr;
    CaptionLabel* LBLFIM = nullptr;
    MaskedDateBox* MSKDATAFIM = nullptr;

    void CMBFILTRO_Click();
    void CMBDATA_Click();
    void LBLMFILTRAR_Click();
    void LBLMSEL_Click();
    void LBLMDATA_Click();
    void LBLINICIO_Click();
    void LBLFIM_Click();
    void MSKDATA_LostFocus();
    void MSKDATAINICIO_LostFocus();
    void MSKDATAFIM_LostFocus();
    // The date check before a search: true when accepted; a refusal has been shown and FLAG_VER
    // reads "VER".
    bool CONSISTE_TEMPO();
    // The panel's rule as the boxes hold it; a box at its empty template or partly typed gives none.
    DateRule dateRule() const;
    // The date kinds, `shown` chosen among them and its choice run, which offers the formats.
    void fillDateKinds(const QStringList& kinds, const QString& shown);

  protected:
    DatePanel(ScreenState& host, const DatePanelVariant& variant);
    // Stops watching the boxes before the screen's widgets go, so that their last focus change
    // runs no check of a panel that is gone.
    virtual ~DatePanel();
    // Makes FRADATAS with its controls as a child of `parent`; the screen lays it out.
    void buildDatePanel(QWidget* parent);
    virtual void ATUALIZAR_PESQUISA() = 0;
    virtual QByteArray datePanelLocation(const char* routine, const char* code) const {
        (void)routine;
        return QByteArray(code);
    }

  private:
    template <class F>
    void guard(const char* code, const char* routine, F&& body);
    bool offers(const QString& format) const;
    QString emptyTemplateOf(const QString& format) const;
    bool singleBoxCheck();
    void startOrEndLeft(MaskedDateBox* box, const char* code, const char* routine);
    void refusedOnLeaving(MaskedDateBox* box);
    void hideBoxes();

    ScreenState& host_;
    const DatePanelVariant& variant_;
    QObject* keys_ = nullptr;
};

}  // namespace vel
