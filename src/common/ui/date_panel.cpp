#include "common/ui/date_panel.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>

#include "common/checks.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/caption_label.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/named.h"

namespace vel {

const DatePanelVariant kDocumentSearchDates{
    {"ANO", "DIA/MES/ANO", "DIA/MES", "DIA/ANO", "MES/ANO", "PERIODO"},
    false,
    true,
    true,
    false,
    true,
    "F-0248-00531",
    "F-0248-00532",
    "F-0248-00533",
    "F-0248-00534",
    "F-0248-00539",
    "F-0248-00540",
    "F-0248-00541",
    "F-0248-00542",
    "F-0248-00543",
    "F-0248-00545",
    "F-0248-00546",
    "F-0248-00547",
    "F-0248-00548",
    "F-0248-00549",
    "F-0248-00550",
};

const DatePanelVariant kConsultationDates{
    {"DIA/MES/ANO", "MES/ANO", "PERIODO"},
    true,
    false,
    false,
    true,
    false,
    "00014",
    "00014",
    "00104",
    "00103",
    "00022",
    "00022",
    "00022",
    "00022",
    "00022",
    "00005",
    "00004",
    "00005",
    "00004",
    "00005",
    "00125",
};

namespace {

const QString DATA_VAZIA = QStringLiteral("__/__/____");
const QString TITULO = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

void blank(QComboBox* box) {
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(QString());
}

// A date box back at its empty template, the next digit typed going to its first place.
void emptyBox(MaskedDateBox* box) {
    box->setText(box->emptyTemplate());
    box->setCursorPosition(0);
}

struct Format {
    const char* name;
    const char* mask;
    const char* caption;
};
constexpr Format kFormats[] = {
    {"ANO", "####", "ANO"},
    {"DIA/MES/ANO", "##/##/####", "DATA(DIA)"},
    {"DIA/MES", "##/##", "DIA/MES"},
    {"DIA/ANO", "##/####", "DIA/ANO"},
    {"MES/ANO", "##/####", "MES/ANO"},
};

const Format* formatOf(const QString& name) {
    for (const Format& f : kFormats)
        if (name == QLatin1String(f.name)) return &f;
    return nullptr;
}

// A part of a typed date, by position; -1 when it is not all digits (a partly typed box).
int part(const QString& text, int from, int length) {
    const QString p = text.mid(from, length);
    if (p.size() != length) return -1;
    for (QChar ch : p)
        if (!ch.isDigit()) return -1;
    return p.toInt();
}

QDate fullDate(const QString& text) {
    const int d = part(text, 0, 2), m = part(text, 3, 2), y = part(text, 6, 4);
    return d < 0 || m < 0 || y < 0 ? QDate() : QDate(y, m, d);
}

}  // namespace

// The panel's keys and focus: the lists chosen from only, Enter in the start box moving on to the
// end box, and the check on leaving a box.
class DatePanelKeys : public QObject {
  public:
    DatePanelKeys(DatePanel& panel, const DatePanelVariant& variant, QObject* parent)
        : QObject(parent), panel_(panel), variant_(variant) {}

    std::function<void(const char*, const char*)> trapKey;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (watched == panel_.CMBFILTRO && !variant_.kindTyped) {
                trapKey(variant_.kindKey, "CMBFILTRO_KeyPress");
                return true;
            }
            if (watched == panel_.CMBDATA) {
                trapKey(variant_.formatKey, "CMBDATA_KeyPress");
                return true;
            }
            if (watched == panel_.MSKDATAINICIO) trapKey(variant_.startKey, "MSKDATAINICIO_KeyPress");
            if (watched == panel_.MSKDATAFIM) trapKey(variant_.endKey, "MSKDATAFIM_KeyPress");
            if (enter && watched == panel_.MSKDATAINICIO) {
                panel_.MSKDATAFIM->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A message box taking the focus is no leaving of the box by the user.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            if (watched == panel_.MSKDATA && variant_.singleBoxCheckedOnLeaving) panel_.MSKDATA_LostFocus();
            if (watched == panel_.MSKDATAINICIO) panel_.MSKDATAINICIO_LostFocus();
            if (watched == panel_.MSKDATAFIM) panel_.MSKDATAFIM_LostFocus();
        }
        return false;
    }

  private:
    DatePanel& panel_;
    const DatePanelVariant& variant_;
};

DatePanel::DatePanel(ScreenState& host, const DatePanelVariant& variant) : host_(host), variant_(variant) {}

DatePanel::~DatePanel() {
    delete keys_;
}

template <class F>
void DatePanel::guard(const char* code, const char* routine, F&& body) {
    const QByteArray location = datePanelLocation(routine, code);
    trap(location.constData(), routine, host_.LBLPSE, host_.LBLPRC, std::forward<F>(body));
}

void DatePanel::buildDatePanel(QWidget* parent) {
    FRADATAS = named(new QGroupBox(QStringLiteral("TEMPO"), parent), "FRADATAS");
    auto* d = new QGridLayout(FRADATAS);
    LBLMFILTRAR = named(new CaptionLabel(QStringLiteral("Filtrar Por Data"), FRADATAS), "LBLMFILTRAR");
    CMBFILTRO = named(new QComboBox(FRADATAS), "CMBFILTRO");
    if (variant_.kindTyped) {
        CMBFILTRO->setEditable(true);
        CMBFILTRO->setInsertPolicy(QComboBox::NoInsert);
    }
    LBLMSEL = named(new CaptionLabel(QStringLiteral("Opcoes de Filtro "), FRADATAS), "LBLMSEL");
    CMBDATA = named(new QComboBox(FRADATAS), "CMBDATA");
    LBLMDATA = named(new CaptionLabel(QStringLiteral("DATA"), FRADATAS), "LBLMDATA");
    MSKDATA = named(new MaskedDateBox(FRADATAS), "MSKDATA");
    LBLINICIO = named(new CaptionLabel(QStringLiteral("INICIO:"), FRADATAS), "LBLINICIO");
    MSKDATAINICIO = named(new MaskedDateBox(FRADATAS), "MSKDATAINICIO");
    LBLFIM = named(new CaptionLabel(QStringLiteral("FIM.:"), FRADATAS), "LBLFIM");
    MSKDATAFIM = named(new MaskedDateBox(FRADATAS), "MSKDATAFIM");
    d->addWidget(LBLMFILTRAR, 0, 0);
    d->addWidget(CMBFILTRO, 0, 1);
    d->addWidget(LBLMSEL, 1, 0);
    d->addWidget(CMBDATA, 1, 1);
    d->addWidget(LBLMDATA, 2, 0);
    d->addWidget(MSKDATA, 2, 1);
    d->addWidget(LBLINICIO, 3, 0);
    d->addWidget(MSKDATAINICIO, 3, 1);
    d->addWidget(LBLFIM, 4, 0);
    d->addWidget(MSKDATAFIM, 4, 1);

    QObject* ctx = FRADATAS;
    const auto onChoice = [&](QComboBox* box, void (DatePanel::*handler)()) {
        QObject::connect(box, &QComboBox::activated, ctx, [this, handler] { (this->*handler)(); });
    };
    const auto onClick = [&](CaptionLabel* label, void (DatePanel::*handler)()) {
        QObject::connect(label, &CaptionLabel::clicked, ctx, [this, handler] { (this->*handler)(); });
    };
    onChoice(CMBFILTRO, &DatePanel::CMBFILTRO_Click);
    onChoice(CMBDATA, &DatePanel::CMBDATA_Click);
    onClick(LBLMFILTRAR, &DatePanel::LBLMFILTRAR_Click);
    onClick(LBLMSEL, &DatePanel::LBLMSEL_Click);
    onClick(LBLMDATA, &DatePanel::LBLMDATA_Click);
    onClick(LBLINICIO, &DatePanel::LBLINICIO_Click);
    onClick(LBLFIM, &DatePanel::LBLFIM_Click);
    auto* keys = new DatePanelKeys(*this, variant_, FRADATAS);
    keys_ = keys;
    keys->trapKey = [this](const char* code, const char* routine) { guard(code, routine, [] {}); };
    for (QObject* o : std::initializer_list<QObject*>{CMBFILTRO, CMBDATA, MSKDATA, MSKDATAINICIO, MSKDATAFIM})
        o->installEventFilter(keys);
}

bool DatePanel::offers(const QString& format) const {
    for (const char* f : variant_.formats)
        if (format == QLatin1String(f)) return true;
    return false;
}

void DatePanel::fillDateKinds(const QStringList& kinds, const QString& shown) {
    CMBFILTRO->clear();
    CMBFILTRO->addItems(kinds);
    const int i = CMBFILTRO->findText(shown, Qt::MatchExactly);
    CMBFILTRO->setCurrentIndex(i);
    if (CMBFILTRO->isEditable()) CMBFILTRO->setEditText(i >= 0 ? shown : QString());
    CMBFILTRO_Click();
}

void DatePanel::hideBoxes() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{MSKDATAINICIO, MSKDATAFIM, MSKDATA, LBLINICIO, LBLFIM, LBLMDATA})
        w->hide();
}

void DatePanel::CMBFILTRO_Click() {
    guard(variant_.kindClick, "CMBFILTRO_Click", [&] {
        if (CMBFILTRO->currentText().isEmpty()) return;
        hideBoxes();
        CMBDATA->clear();
        for (const char* f : variant_.formats) CMBDATA->addItem(QString::fromLatin1(f));
        blank(CMBDATA);
    });
}

QString DatePanel::emptyTemplateOf(const QString& format) const {
    if (const Format* f = formatOf(format))
        return QString::fromLatin1(f->mask).replace(QLatin1Char('#'), QLatin1Char('_'));
    return DATA_VAZIA;
}

void DatePanel::CMBDATA_Click() {
    guard(variant_.formatClick, "CMBDATA_Click", [&] {
        hideBoxes();
        ATUALIZAR_PESQUISA();
        const QString format = CMBDATA->currentText();
        if (!offers(format)) return;
        if (format == QLatin1String("PERIODO")) {
            for (QWidget* w : std::initializer_list<QWidget*>{MSKDATAINICIO, MSKDATAFIM, LBLINICIO, LBLFIM})
                w->show();
            for (MaskedDateBox* b : {MSKDATAINICIO, MSKDATAFIM}) {
                emptyBox(b);
                b->setEnabled(true);
            }
            MSKDATAINICIO->setFocus(Qt::OtherFocusReason);
            if (variant_.refreshTwice) ATUALIZAR_PESQUISA();
            return;
        }
        const Format* f = formatOf(format);
        if (!f) return;
        MSKDATA->setMask(QString::fromLatin1(f->mask));
        LBLMDATA->setText(QString::fromLatin1(f->caption));
        LBLMDATA->show();
        MSKDATA->show();
        MSKDATA->setEnabled(true);
        MSKDATA->setFocus(Qt::OtherFocusReason);
        if (variant_.refreshTwice) ATUALIZAR_PESQUISA();
    });
}

void DatePanel::LBLMFILTRAR_Click() {
    guard(variant_.kindReset, "LBLMFILTRAR_Click", [&] {
        blank(CMBDATA);
        CMBFILTRO_Click();
        ATUALIZAR_PESQUISA();
    });
}

void DatePanel::LBLMSEL_Click() {
    guard(variant_.formatReset, "LBLMSEL_Click", [&] {
        blank(CMBDATA);
        CMBFILTRO_Click();
        ATUALIZAR_PESQUISA();
    });
}

void DatePanel::LBLMDATA_Click() {
    guard(variant_.dateReset, "LBLMDATA_Click", [&] {
        emptyBox(MSKDATA);
        ATUALIZAR_PESQUISA();
        MSKDATA->setFocus(Qt::OtherFocusReason);
    });
}

void DatePanel::LBLINICIO_Click() {
    guard(variant_.startReset, "LBLINICIO_Click", [&] {
        emptyBox(MSKDATAINICIO);
        ATUALIZAR_PESQUISA();
        MSKDATAINICIO->setFocus(Qt::OtherFocusReason);
    });
}

void DatePanel::LBLFIM_Click() {
    guard(variant_.endReset, "LBLFIM_Click", [&] {
        emptyBox(MSKDATAFIM);
        ATUALIZAR_PESQUISA();
        MSKDATAFIM->setFocus(Qt::OtherFocusReason);
    });
}

bool DatePanel::singleBoxCheck() {
    const QString text = MSKDATA->text();
    const QString format = CMBDATA->currentText();
    if (text == emptyTemplateOf(format)) return true;
    if (format == QLatin1String("DIA/MES/ANO")) return VALIDAR_DATA(text);
    if (format == QLatin1String("ANO")) return VALIDAR_ANO(text);
    if (format == QLatin1String("DIA/MES")) return VALIDAR_DIA_MES(text);
    if (format == QLatin1String("DIA/ANO")) return VALIDAR_DIA_ANO(text);
    if (format == QLatin1String("MES/ANO")) return VALIDAR_MES_ANO(text);
    return true;
}

void DatePanel::MSKDATA_LostFocus() {
    guard(variant_.singleLeave, "MSKDATA_LostFocus", [&] {
        // Each format is checked as the date check before a search checks it.
        if (!singleBoxCheck()) ui().message(QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
    });
}

void DatePanel::startOrEndLeft(MaskedDateBox* box, const char* code, const char* routine) {
    guard(code, routine, [&] {
        if (box->text() == DATA_VAZIA || VALIDAR_DATA(box->text())) return;
        if (variant_.correctDateMessage) ui().message(QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
        emptyBox(box);
        if (variant_.refusedBoxKeepsFocus) box->setFocus(Qt::OtherFocusReason);
    });
}

void DatePanel::MSKDATAINICIO_LostFocus() {
    startOrEndLeft(MSKDATAINICIO, variant_.startLeave, "MSKDATAINICIO_LostFocus");
}

void DatePanel::MSKDATAFIM_LostFocus() {
    startOrEndLeft(MSKDATAFIM, variant_.endLeave, "MSKDATAFIM_LostFocus");
}

bool DatePanel::CONSISTE_TEMPO() {
    bool accepted = false;
    guard(variant_.check, "CONSISTE_TEMPO", [&] {
        state().FLAG_VER.clear();
        const auto refuse = [&](const QString& message, QWidget* focus) {
            ui().message(message, TITULO, Icon::Information);
            if (focus) focus->setFocus(Qt::OtherFocusReason);
        };
        if (CMBFILTRO->currentText().isEmpty()) {
            refuse(QStringLiteral("FAVOR INFORMAR A DATA DE FILTRO A SER UTILIZADA NA PESQUISA"), CMBFILTRO);
            return;
        }
        const QString format = CMBDATA->currentText();
        if (format.isEmpty() || !offers(format)) {
            accepted = true;
            return;
        }
        if (format == QLatin1String("PERIODO")) {
            if (MSKDATAINICIO->text() == DATA_VAZIA) {
                refuse(QStringLiteral("FAVOR INFORMAR A DATA DE INICIO DO PERIODO PESQUISADO"),
                       MSKDATAINICIO);
                return;
            }
            if (MSKDATAFIM->text() == DATA_VAZIA) {
                refuse(QStringLiteral("FAVOR INFORMAR A DATA DE TERMINO DO PERIODO PESQUISADO"), MSKDATAFIM);
                return;
            }
            accepted = VALIDAR_DATA(MSKDATAINICIO->text()) && VALIDAR_DATA(MSKDATAFIM->text()) &&
                       VALIDAR_PERIODO(MSKDATAINICIO->text(), MSKDATAFIM->text());
            return;
        }
        if (!formatOf(format)) {
            accepted = true;
            return;
        }
        if (MSKDATA->text() == emptyTemplateOf(format)) {
            refuse(format == QLatin1String("ANO") ? QStringLiteral("FAVOR INFORMAR O ANO DA PESQUISA")
                   : format == QLatin1String("DIA/MES/ANO")
                       ? QStringLiteral("FAVOR INFORMAR A DATA A SER PESQUISADO")
                   : format == QLatin1String("MES/ANO")
                       ? QStringLiteral("FAVOR INFORMAR A DATA E O ANO A SER PESQUISADO")
                       : QStringLiteral("FAVOR INFORMAR O DIA E O MES  A SER PESQUISADO"),
                   MSKDATA);
            return;
        }
        accepted = singleBoxCheck();
    });
    if (!accepted) state().FLAG_VER = QStringLiteral("VER");
    return accepted;
}

DateRule DatePanel::dateRule() const {
    using F = DateRule::Format;
    DateRule r;
    const QString format = CMBDATA->currentText();
    if (!offers(format)) return r;
    const QString t = MSKDATA->text();
    if (format == QLatin1String("PERIODO")) {
        r.start = fullDate(MSKDATAINICIO->text());
        r.end = fullDate(MSKDATAFIM->text());
        if (r.start.isValid() && r.end.isValid()) r.format = F::Period;
        return r;
    }
    if (MSKDATA->isHidden() || t == emptyTemplateOf(format)) return r;
    if (format == QLatin1String("DIA/MES/ANO")) {
        r.date = fullDate(t);
        if (r.date.isValid()) r.format = F::DayMonthYear;
    } else if (format == QLatin1String("MES/ANO")) {
        r.month = part(t, 0, 2);
        r.year = part(t, 3, 4);
        if (r.month >= 1 && r.month <= 12 && r.year > 0) r.format = F::MonthYear;
    } else if (format == QLatin1String("ANO")) {
        r.year = part(t, 0, 4);
        if (r.year > 0) r.format = F::Year;
    } else if (format == QLatin1String("DIA/ANO")) {
        r.day = part(t, 0, 2);
        r.year = part(t, 3, 4);
        if (r.day >= 1 && r.year > 0) r.format = F::DayYear;
    } else if (format == QLatin1String("DIA/MES")) {
        r.day = part(t, 0, 2);
        r.month = part(t, 3, 2);
        if (r.day >= 1 && r.month >= 1) r.format = F::DayMonth;
    }
    return r;
}

}  // namespace vel
