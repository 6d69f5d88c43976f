#include "documents/detail_screen_kit.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/error_logger.h"
#include "common/screen_state.h"
#include "common/shared_state.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "common/ui/scrolling_page.h"
#include "documents/field_captions.h"

namespace vel::documents::kit {

namespace {

// Keeps a caption shown exactly while its value control is shown.
class CaptionFollower : public QObject {
  public:
    CaptionFollower(QLabel* caption, QWidget* value) : QObject(caption), caption_(caption) {
        value->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent) caption_->show();
        if (event->type() == QEvent::HideToParent) caption_->hide();
        return false;
    }

  private:
    QLabel* caption_;
};

// The value control in its frame, on one line with its caption when the field has one.
void placeCaptioned(QWidget* value, const QString& name, QWidget* frame) {
    const QString text = fieldCaption(name);
    if (text.isEmpty()) {
        frame->layout()->addWidget(value);
        return;
    }
    auto* line = new QWidget(frame);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(text, line);
    caption->setObjectName(QStringLiteral("CAPTION_") + name);
    row->addWidget(caption);
    value->setParent(line);
    row->addWidget(value, 1);
    frame->layout()->addWidget(line);
    new CaptionFollower(caption, value);
}

}  // namespace

QGroupBox* addFrame(QHash<QString, QGroupBox*>& frames, const char* name, QWidget* parent,
                    const QString& caption) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(f);
    frames.insert(QString::fromLatin1(name), f);
    if (parent->layout()) parent->layout()->addWidget(f);
    return f;
}

QPushButton* addButton(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (parent->layout()) parent->layout()->addWidget(b);
    return b;
}

QPushButton* addPictureButton(const char* name, QStyle::StandardPixmap picture, QWidget* parent) {
    QPushButton* b = addButton(name, QString(), parent);
    b->setIcon(b->style()->standardIcon(picture, nullptr, b));
    return b;
}

QComboBox* addBox(const QString& name, QWidget* parent) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    // A value box of a detail screen shows what the document holds and takes no typing, on every
    // member, whether or not its screen also greys it once filled.
    b->setEditable(true);
    b->lineEdit()->setReadOnly(true);
    placeCaptioned(b, name, parent);
    return b;
}

QLineEdit* addTextBox(const QString& name, QWidget* parent, const QString& mask) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    if (!mask.isEmpty()) t->setInputMask(mask);
    placeCaptioned(t, name, parent);
    return t;
}

QPushButton* addButton(const char* name, const QString& caption, QWidget* parent, QLayout* row) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

FlexGrid* addGrid(const char* name, QWidget* parent) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(g);
    return g;
}

QLabel* ensureLabel(QHash<QString, QLabel*>& labels, const QString& name, QGroupBox* frame) {
    if (QLabel* l = labels.value(name)) return l;
    auto* l = new QLabel(frame);
    l->setObjectName(name);
    placeCaptioned(l, name, frame);
    labels.insert(name, l);
    return l;
}

void recaption(QWidget* screen, std::span<const OwnCaption> captions) {
    for (const OwnCaption& c : captions)
        if (auto* caption =
                screen->findChild<QLabel*>(QStringLiteral("CAPTION_") + QString::fromLatin1(c.control)))
            caption->setText(QString::fromUtf8(c.caption));
}

void enterForm(QWidget* screen, ScreenState& s, const char* identityTag) {
    placeFullSize(screen);
    SharedState& st = state();
    st.FORMULARIO_ATUAL = QString::fromUtf8(identityTag);
    st.ENTR_FORM = st.OUTRO_FORM;
    st.TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
    s.LBLPROCESSO = INICIAR;
}

void connectExit(QWidget* screen, ScreenState& s, QPushButton* exit, const TrapSite& site) {
    QObject::connect(exit, &QPushButton::clicked, screen,
                     [screen, &s, site] { trap(site, s.LBLPSE, s.LBLPRC, [&] { screen->close(); }); });
    exitOnEscape(screen, exit);
}

void connectHelp(QWidget* screen, ScreenState& s, QPushButton* help, const TrapSite& site) {
    QObject::connect(help, &QPushButton::clicked, screen,
                     [&s, site] { trap(site, s.LBLPSE, s.LBLPRC, [] {}); });
}

bool has(const TrapTable& traps, const char* procedure) {
    for (const TrapSite& t : traps.sites())
        if (t.procedure == procedure) return true;
    return false;
}

void handOver(ScreenState& s, const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) s.LBLPROCESSO = value;
}

void restartAs(HostedScreen& screen, ScreenState& s, const QString& word, const TrapSite& site) {
    trap(site, s.LBLPSE, s.LBLPRC, [&] {
        s.LBLPROCESSO = word;
        screen.INICIAR_TELA();
    });
}

std::optional<QString> stateLabel(const ScreenState& s, const QString& label) {
    if (label == QLatin1String("LBLPROCESSO")) return s.LBLPROCESSO;
    if (label == QLatin1String("LBLPSE")) return s.LBLPSE;
    if (label == QLatin1String("LBLPRC")) return s.LBLPRC;
    if (label == QLatin1String("LBLCFS")) return s.LBLCFS;
    if (label == QLatin1String("LBLFORMULARIO")) return s.LBLFORMULARIO;
    return std::nullopt;
}

void buildTabSets(const std::vector<TabSetShape>& shapes, QWidget* owner, QHash<QString, QTabWidget*>& sets,
                  const std::function<void(const char* frame, QWidget* page)>& makeFrame) {
    // Every set exists before any page asks for its inner set.
    for (const TabSetShape& shape : shapes) {
        auto* set = new QTabWidget(owner);
        set->setObjectName(QString::fromLatin1(shape.name));
        sets.insert(set->objectName(), set);
    }
    for (const TabSetShape& shape : shapes) {
        QTabWidget* set = sets.value(QString::fromLatin1(shape.name));
        for (const auto& [caption, content] : shape.tabs) {
            // An inner tab set scrolls on its own pages.
            if (content && QByteArray(content).startsWith("TAB")) {
                auto* page = new QWidget(set);
                (new QVBoxLayout(page))->addWidget(sets.value(QString::fromLatin1(content)));
                set->addTab(page, QString::fromUtf8(caption));
                continue;
            }
            QWidget* page = addScrollingTab(set, QString::fromUtf8(caption));
            if (content) makeFrame(content, page);
        }
    }
}

void lineUpFirst(QGroupBox* frame, std::initializer_list<QWidget*> controls) {
    auto* column = qobject_cast<QBoxLayout*>(frame->layout());
    if (!column) return;
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) {
        // A captioned value moves with its caption.
        QWidget* line = control->parentWidget() != frame ? control->parentWidget() : control;
        column->removeWidget(line);
        row->addWidget(line);
    }
    column->insertLayout(0, row);
}

void letGridsScroll(QWidget* frame) {
    // The frame's page sits on a scroll area's viewport; the area is the tab of its set.
    QWidget* page = frame->parentWidget();
    QWidget* viewport = page ? page->parentWidget() : nullptr;
    auto* area = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    if (!area || area->widget() != page) return;
    QTabWidget* set = nullptr;
    for (QWidget* w = area->parentWidget(); w && !set; w = w->parentWidget())
        set = qobject_cast<QTabWidget*>(w);
    if (!set) return;
    const int index = set->indexOf(area);
    if (index < 0) return;
    const QString caption = set->tabText(index);
    area->takeWidget();
    set->removeTab(index);
    set->insertTab(index, page, caption);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    delete area;
}

void hideTabs(const QHash<QString, QTabWidget*>& tabSets, QTabWidget* main) {
    for (QTabWidget* set : tabSets) {
        for (int t = 0; t < set->count(); ++t) set->setTabVisible(t, false);
        if (set != main) set->hide();
    }
}

void showNamed(const QHash<QString, QTabWidget*>& tabSets, const QHash<QString, QGroupBox*>& frames,
               const QString& name) {
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        QTabWidget* set = tabSets.value(name.left(slash));
        set->show();
        set->setTabVisible(name.mid(slash + 1).toInt(), true);
        return;
    }
    if (QGroupBox* f = frames.value(name)) f->show();
}

QString columnDate(const QString& v) {
    return toDisplayDate(QDate::fromString(v.left(10), Qt::ISODate));
}

QString columnTime(const QString& v) {
    const QTime t = QTime::fromString(v.left(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : v;
}

QString dateOrEmpty(const std::optional<QString>& v) {
    return v ? columnDate(*v) : QString();
}

QString timeOrEmpty(const std::optional<QString>& v) {
    return v ? columnTime(*v) : QString();
}

QString digitsOrEmpty(const std::optional<QString>& v, int width) {
    return v ? v->rightJustified(width, QLatin1Char('0')) : QString();
}

QString amountOr(const std::optional<QString>& v, QStringView mask, const QString& nullText) {
    return v ? Decimal::fromFieldOrZero(*v).format(mask) : nullText;
}

}  // namespace vel::documents::kit
