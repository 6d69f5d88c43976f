#include "common/ui/wait_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/qt_interaction.h"

namespace vel {

int waitHoldMilliseconds() {
    bool ok = false;
    int env = qEnvironmentVariableIntValue("VELDRANO_WAIT_HOLD_MS", &ok);
    if (ok && env >= 0) return env;
    return QSettings().value(QStringLiteral("WaitHoldMs"), 6000).toInt();
}

FISCAL_FRMPROGRESSBAR::FISCAL_FRMPROGRESSBAR(const QString& stepText, int percent, int holdMs,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FISCAL_FRMPROGRESSBAR"));
    setWindowTitle(QStringLiteral("BARRA DE TAREFA"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    LBLMSGAJUDA = new QLabel(QStringLiteral("POR FAVOR AGUARDE O TERMINO DO PROCESSO"), this);
    LBLMSGAJUDA->setObjectName(QStringLiteral("LBLMSGAJUDA"));
    QFont big = LBLMSGAJUDA->font();
    big.setBold(true);
    big.setPointSizeF(13.5);
    LBLMSGAJUDA->setFont(big);
    LBLMSG = new QLabel(stepText, this);
    LBLMSG->setObjectName(QStringLiteral("LBLMSG"));
    QFont step = LBLMSG->font();
    step.setBold(true);
    step.setPointSize(12);
    LBLMSG->setFont(step);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    layout->addWidget(LBLMSGAJUDA);
    layout->addWidget(LBLMSG);
    layout->addWidget(ProgressBar1);
    // The window fits the screen it opens on: the step's text wraps to the width of the request to
    // wait (a little wider, never wider than the screen leaves beside the window's frame), and the
    // window stands in the middle of the screen.
    LBLMSG->setWordWrap(true);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int width = std::min(std::max(LBLMSGAJUDA->sizeHint().width() + margins, 520), room.width() - 40);
    setFixedWidth(width);
    // Without a step's text (the first showing of a run) nothing wraps, and the layout answers no
    // height for the width: the window then takes the height its request and bar ask for, or it
    // would open one pixel high, out of sight, for the whole of its hold.
    const int forWidth = heightForWidth(width);
    setFixedHeight(forWidth > 0 ? forWidth : sizeHint().height());
    move(room.center() - rect().center());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(holdMs);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

void FISCAL_FRMPROGRESSBAR::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Timer1->start();  // the hold counts from the showing
}

}  // namespace vel
