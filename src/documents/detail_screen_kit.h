#pragma once

#include <QHash>
#include <QString>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "common/db/database.h"
#include "common/decimal.h"
#include "common/trap_site.h"
#include "common/ui/scrolling_page.h"
#include "documents/field_captions.h"
#include "documents/tab_set_shape.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vel {
class FlexGrid;
class HostedScreen;
struct ScreenState;
}  // namespace vel

// What the read-only document detail screens build and show alike: their frames, buttons, labels
// and grids, the hidden state labels, and the one place that turns a header column into the text
// a label shows.
namespace vel::documents::kit {

// The state words of LBLPROCESSO.
inline const QString INICIAR = QStringLiteral("INICIAR");
inline const QString INFORMAR = QStringLiteral("INFORMAR");
inline const QString SEL = QStringLiteral("SEL");

// ---- widgets

// A frame under `parent` (placed in its layout when it has one), kept in `frames` by its name.
QGroupBox* addFrame(QHash<QString, QGroupBox*>& frames, const char* name, QWidget* parent,
                    const QString& caption = {});
// A button under `parent`, placed in its layout when it has one, or in `row`.
QPushButton* addButton(const char* name, const QString& caption, QWidget* parent);
QPushButton* addButton(const char* name, const QString& caption, QWidget* parent, QLayout* row);
// A button that shows a picture and no caption, placed in `parent`'s layout.
QPushButton* addPictureButton(const char* name, QStyle::StandardPixmap picture, QWidget* parent);
// An option box placed in `parent`'s layout; its typing is taken and never read.
QComboBox* addBox(const QString& name, QWidget* parent);
// A text box beside its caption in `parent`'s layout; an input mask makes it a masked box.
QLineEdit* addTextBox(const QString& name, QWidget* parent, const QString& mask = {});
// A grid placed in `parent`'s layout.
FlexGrid* addGrid(const char* name, QWidget* parent);
// The label `name`, made in `frame` and kept in `labels` the first time it is asked for.
QLabel* ensureLabel(QHash<QString, QLabel*>& labels, const QString& name, QGroupBox* frame);
// Gives the captioned controls of `screen` the captions its own layout names them by.
void recaption(QWidget* screen, std::span<const OwnCaption> captions);

// ---- flow

// Opens a detail screen: full size, its tag the current form, the opener's the entry, started
// afresh.
void enterForm(QWidget* screen, ScreenState& s, const char* identityTag);
// Moves `controls` (a captioned value with its caption) into one row at the top of `frame`, in
// their order; the frame's other controls stay below, one a line.
void lineUpFirst(QGroupBox* frame, std::initializer_list<QWidget*> controls);
// Takes the scrolling page of `frame` off its scroll area: the page then gets the tab's room and
// its grids scroll themselves, rather than scrolling inside a scrolling page that leaves them a
// strip and hides what the page shows below them.
void letGridsScroll(QWidget* frame);
// "&Sair" closes the screen, and Esc does what it does; a help button has an empty action: each
// under its own trap.
void connectExit(QWidget* screen, ScreenState& s, QPushButton* exit, const TrapSite& site);
void connectHelp(QWidget* screen, ScreenState& s, QPushButton* help, const TrapSite& site);
// Whether a member's table names the procedure: a member without it has no such control.
bool has(const TrapTable& traps, const char* procedure);
// The start every detail screen runs: afresh it clears its fields and identifies itself; it fills
// its option boxes; on a chosen document it shows the document; then it shows its objects.
template <class Screen>
void startScreen(Screen& s) {
    if (s.LBLPROCESSO == INICIAR) {
        s.LIMPAR_CAMPOS();
        s.IDENTIFICAR_FORMULARIO();
    }
    s.CARREGAR_COMBO();
    if (s.LBLPROCESSO == SEL) s.MOSTRAR_DADOS();
    s.MOSTRAR_OBJETOS();
}
// The opener's write after the load: only the state word is taken, and nothing reacts to it.
void handOver(ScreenState& s, const QString& label, const QString& value);
// Sets the state word and starts the screen again, under the routine's trap.
void restartAs(HostedScreen& screen, ScreenState& s, const QString& word, const TrapSite& site);

// The hidden state labels every detail screen answers for by name; none for another name.
std::optional<QString> stateLabel(const ScreenState& s, const QString& label);

// The detail screens' tab pages scroll rather than make the window grow (the shared helper).
using vel::addScrollingTab;
using vel::scrolling;

// Builds a screen's tab sets into `sets`: each tab a page holding its inner tab set or, through
// `makeFrame`, its frame on a scrolling page.
void buildTabSets(const std::vector<TabSetShape>& shapes, QWidget* owner, QHash<QString, QTabWidget*>& sets,
                  const std::function<void(const char* frame, QWidget* page)>& makeFrame);

// Every tab of every set hidden, and every set but `main`.
void hideTabs(const QHash<QString, QTabWidget*>& tabSets, QTabWidget* main);
// Shows a tab ("SET/index", showing its set too) or a frame by name.
void showNamed(const QHash<QString, QTabWidget*>& tabSets, const QHash<QString, QGroupBox*>& frames,
               const QString& name);

// ---- header columns to display text

// dd/mm/yyyy from the column's date (its first ten characters).
QString columnDate(const QString& v);
// HH:mm:ss from the column's time; a text that is no time stays as it is.
QString columnTime(const QString& v);
// A Null column shows nothing.
QString dateOrEmpty(const std::optional<QString>& v);
QString timeOrEmpty(const std::optional<QString>& v);
// At least `width` digits, zeros in front.
QString digitsOrEmpty(const std::optional<QString>& v, int width);
// By the amount mask; a Null column shows `nullText`.
QString amountOr(const std::optional<QString>& v, QStringView mask, const QString& nullText);

// The text a code table gives a code: by text the last entry with that code, by number the first
// entry of the same value, else `other`; none leaves the text as it was. A code that is no number
// in a numeric table is an error of the column.
template <class Entry>
std::optional<QString> codeTableText(const QString& code, std::span<const Entry> table, bool numeric,
                                     const char* other, const char* column) {
    std::optional<QString> text;
    if (!numeric) {
        for (const Entry& e : table)
            if (code == QLatin1String(e.code)) text = QString::fromUtf8(e.text);
        return text;
    }
    const std::optional<Decimal> n = Decimal::parse(code);
    if (!n) throw std::invalid_argument(std::string("not a number: ") + column);
    for (const Entry& e : table)
        if (*n == Decimal::parse(QString::fromLatin1(e.code)).value_or(Decimal()))
            return QString::fromUtf8(e.text);
    if (other) text = QString::fromUtf8(other);
    return text;
}

// ---- reads

// The rows `load` reads for a key; no key reads nothing and opens no connection.
template <class Load>
auto readByKey(const std::optional<qint64>& key, Load&& load)
    -> decltype(load(std::declval<db::Connection&>(), qint64{})) {
    if (!key) return {};
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    return load(veldrano.connection(), *key);
}

}  // namespace vel::documents::kit
