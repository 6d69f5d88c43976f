/*
 * Builds the shell shared by the NF-e annex windows and takes over the keys of the screen that
 * opened them; NfeAnnexTraits supplies what differs between windows. The constructor lays out the
 * top frame and registers its labels by name, and frame, tabSet and page add further content below
 * it. Form_Load exchanges identity tags through the shared state and starts INICIAR_TELA, which
 * identifies the window, copies the placed request if its tag fits, and then shows the data.
 */
#include "documents/nfe_annex_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/doc_registry.h"
#include "common/error_logger.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/detail_screen_kit.h"
#include "documents/nfe_annex_request.h"

namespace vel::documents {

// Pads to nine digits with the sign kept outside: 1234 gives "000001234" and -1234 gives
// "-000001234". Longer numbers are not cut. The minus is removed from the text, so the lowest
// qint64 never has to be negated.
QString nineDigits(qint64 n) {
    const QString digits = QString::number(n).remove(QLatin1Char('-')).rightJustified(9, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

NfeAnnexWindow::NfeAnnexWindow(const NfeAnnexTraits& traits, QWidget* parent) : QWidget(parent), t_(traits) {
    setObjectName(QString::fromLatin1(t_.screenName));
    setWindowTitle(QString::fromUtf8(t_.caption));
    // The window deletes itself when closed, so a pointer kept by its opener dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    FRAOPCAO = new QGroupBox(this);
    FRAOPCAO->setObjectName(QStringLiteral("FRAOPCAO"));
    root->addWidget(FRAOPCAO);
    auto* top = new QGridLayout(FRAOPCAO);
    BTSAIR = new QPushButton(FRAOPCAO);
    BTSAIR->setObjectName(QStringLiteral("BTSAIR"));
    BTSAIR->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BTSAIR->setIconSize(QSize(32, 32));
    top->addWidget(BTSAIR, 0, 0, 2, 1);
    // The band across the top frame that names the window's procedure.
    auto* selecao = new QLabel(FRAOPCAO);
    selecao->setObjectName(QStringLiteral("LBLSELECAO"));
    selecao->setFrameShape(QFrame::Panel);
    top->addWidget(selecao, 0, 1, 1, 6);
    labels_.insert(QStringLiteral("LBLSELECAO"), selecao);
    addLabel(QStringLiteral("LBLmNFVXML"), top, 1, 1, QStringLiteral("NR FISCAL .:"));
    // This label, LBLMNOTAFISCAL and LBLNR_DF start hidden; IDENTIFICAR_OUTROFORMULARIO shows them
    // once the opener is recognised.
    addLabel(QStringLiteral("LBLNR_FISCAL"), top, 1, 2)->hide();
    addLabel(QStringLiteral("LBLMNOTAFISCAL"), top, 1, 3, QStringLiteral("NOTA FISCAL .:"))->hide();
    addLabel(QStringLiteral("LBLNR_DF"), top, 1, 4)->hide();
    addLabel(QString::fromLatin1(t_.keyCaptionName), top, 1, 5, QString::fromUtf8(t_.keyCaption));
    addLabel(QString::fromLatin1(t_.keyLabel), top, 1, 6);
    kit::connectExit(this, *this, BTSAIR, t_.traps["BtSair_Click"]);
}

// The grid must already belong to a widget, because that widget becomes the label's parent.
// Registering the name is what lets setLabel and text find it.
QLabel* NfeAnnexWindow::addLabel(const QString& name, QGridLayout* grid, int row, int column,
                                 const QString& text) {
    auto* l = new QLabel(text, grid->parentWidget());
    l->setObjectName(name);
    grid->addWidget(l, row, column);
    labels_.insert(name, l);
    return l;
}

// The parent must already have a layout. The empty grid is the first item of the box, so frames
// nested later fall below the fields placed in it.
QGroupBox* NfeAnnexWindow::frame(const char* name, QWidget* parent, const char* caption) {
    auto* f = new QGroupBox(caption ? QString::fromUtf8(caption) : QString(), parent);
    f->setObjectName(QString::fromLatin1(name));
    auto* box = new QVBoxLayout(f);
    box->setAlignment(Qt::AlignTop);
    box->addLayout(new QGridLayout);
    parent->layout()->addWidget(f);
    frames_.insert(QString::fromLatin1(name), f);
    return f;
}

QTabWidget* NfeAnnexWindow::tabSet(const char* name, QWidget* parent) {
    auto* set = new QTabWidget(parent);
    set->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(set);
    return set;
}

QWidget* NfeAnnexWindow::page(QTabWidget* set, const char* caption) {
    QWidget* p = kit::addScrollingTab(set, QString::fromUtf8(caption));
    // The cast relies on addScrollingTab giving the page a QVBoxLayout.
    auto* box = static_cast<QVBoxLayout*>(p->layout());
    box->setAlignment(Qt::AlignTop);
    box->addLayout(new QGridLayout);
    return p;
}

// A name that is not registered is ignored, so a window without that label needs no check.
void NfeAnnexWindow::setLabel(const QString& name, const QString& value) {
    if (QLabel* l = labels_.value(name)) l->setText(value);
}

// The label on screen wins over a state value of the same name, as with LBLSELECAO, which exists
// as both. An unknown name gives an empty text.
QString NfeAnnexWindow::text(const QString& label) const {
    if (QLabel* l = labels_.value(label)) return l->text();
    if (const std::optional<QString> s = kit::stateLabel(*this, label)) return *s;
    if (label == QLatin1String("LBLENTRFORM")) return LBLENTRFORM;
    return QString();
}

void NfeAnnexWindow::Form_Load() {
    trap(t_.traps["Form_Load"], LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        SharedState& st = state();
        st.FORMULARIO_ATUAL = QString::fromUtf8(t_.identityTag);
        LBLFORMULARIO = st.FORMULARIO_ATUAL;
        // Must be copied before INICIAR_TELA, which compares it with the accepted callers and the
        // request's tag.
        LBLENTRFORM = st.OUTRO_FORM;
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void NfeAnnexWindow::INICIAR_TELA() {
    trap(t_.traps["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        // Comes first because it fills the keys; the two show steps run even when the opener was
        // not recognised and the keys stayed unset.
        IDENTIFICAR_FORMULARIO();
        MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
    });
}

void NfeAnnexWindow::IDENTIFICAR_FORMULARIO() {
    trap(t_.traps["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        // Each value feeds the next: the form code gives the procedure name, and the name gives
        // LBLPRC.
        LBLCFS = QString::number(t_.formCode);
        LBLSELECAO = OBTER_PROCEDIMENTO_FORMULARIO(LBLCFS.toLongLong());
        setLabel(QStringLiteral("LBLSELECAO"), LBLSELECAO);
        LBLPRC = QString::number(OBTER_PRC(LBLSELECAO));
        IDENTIFICAR_OUTROFORMULARIO();
    });
}

void NfeAnnexWindow::IDENTIFICAR_OUTROFORMULARIO() {
    trap(t_.traps["IDENTIFICAR_OUTROFORMULARIO"], LBLPSE, LBLPRC, [&] {
        labels_.value(QStringLiteral("LBLMNOTAFISCAL"))->hide();
        bool known = false;
        for (const char* tag : t_.callers) known = known || LBLENTRFORM == QString::fromUtf8(tag);
        // The keys come typed from the opener's request; a request another opener left hands nothing.
        const NfeAnnexRequest& r = lastNfeAnnexRequest();
        // Both tests are needed: the opener must be one this window accepts, and the request must
        // be that opener's own, since an older one stays stored. Returning here leaves the keys
        // and their labels as they were.
        if (!known || r.tag != LBLENTRFORM) return;
        // A missing step clears the text instead of showing "0".
        if (t_.takesProcessStep) LBLPSE = r.PSE ? QString::number(*r.PSE) : QString();
        if (t_.takesItemKey) {
            IDpRnf = r.IDpRnf;
            setLabel(QString::fromLatin1(t_.keyLabel), IDpRnf ? QString::number(*IDpRnf) : QString());
        }
        if (t_.namesFiscalKey) setLabel(QStringLiteral("LBLmNFVXML"), QStringLiteral("NR FISCAL"));
        NR_FISCAL = r.NR_FISCAL;
        setLabel(QStringLiteral("LBLNR_FISCAL"), NR_FISCAL ? QString::number(*NR_FISCAL) : QString());
        // The labels appear even if a key is missing; its value is then blank.
        for (const char* l : {"LBLNR_FISCAL", "LBLNR_DF", "LBLMNOTAFISCAL"})
            labels_.value(QString::fromLatin1(l))->show();
        setLabel(QStringLiteral("LBLNR_DF"), r.NR_DF ? nineDigits(*r.NR_DF) : QString());
    });
}

}  // namespace vel::documents
