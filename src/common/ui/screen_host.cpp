#include "common/ui/screen_host.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

#include "common/interaction.h"
#include "common/screen_state.h"

namespace vel {

namespace {

// Places a screen on screen when it is first shown, after its load has sized it.
class PlaceOnFirstShow : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            keepOnScreen(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

QRect availableArea(const QWidget* window) {
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

}  // namespace

void ScreenHost::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool ScreenHost::has(const QString& name) const {
    return factories_.count(name) != 0;
}

QStringList ScreenHost::names() const {
    QStringList all;
    for (const auto& f : factories_) all << f.first;
    return all;
}

QWidget* ScreenHost::create(const QString& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::runtime_error(("no screen registered as " + name).toStdString());
    QWidget* screen = it->second();
    screen->setAttribute(Qt::WA_DeleteOnClose, true);
    if (screen->objectName().isEmpty()) screen->setObjectName(name);
    screen->installEventFilter(new PlaceOnFirstShow(screen));
    return screen;
}

QWidget* ScreenHost::loaded(const QString& name) {
    QPointer<QWidget>& kept = loaded_[name];
    if (!kept) kept = create(name);
    return kept;
}

bool ScreenHost::isLoaded(const QString& name) const {
    auto it = loaded_.find(name);
    return it != loaded_.end() && !it->second.isNull();
}

void ScreenHost::openModal(const QString& name) const {
    ui().openModal(create(name));
}

ScreenHost& screens() {
    static ScreenHost host;
    return host;
}

HostedScreen* handOver(QWidget* screen) {
    return dynamic_cast<HostedScreen*>(screen);
}

void unloadScreen(QWidget* screen) {
    screen->hide();
    screen->deleteLater();
}

void placeFullSize(QWidget* screen) {
    const QMargins m = frameMargins(screen);
    const QRect frame(availableArea(screen).topLeft(), QSize(twips(12000), twips(9000)));
    screen->setGeometry(frame.marginsRemoved(m));
}

QMargins frameMargins(const QWidget* window) {
    const QRect framed = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins real(client.left() - framed.left(), client.top() - framed.top(),
                        framed.right() - client.right(), framed.bottom() - client.bottom());
    const QStyle* s = window->style();
    const int titleBar = s->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    if (real.top() >= titleBar) return real;
    const int border =
        std::max(real.left(), s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
    return {border, titleBar + border, border, border};
}

void keepOnScreen(QWidget* window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    const QMargins m = frameMargins(window);
    QRect frame = window->geometry().marginsAdded(m);
    if (!window->testAttribute(Qt::WA_Moved)) frame.moveCenter(area.center());
    // A frame larger than the area keeps its title bar and left edge in.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    const QRect client = frame.marginsRemoved(m);
    if (client.topLeft() != window->geometry().topLeft()) window->setGeometry(client);
}

}  // namespace vel
