#include "common/ui/screen_host.h"

#include <stdexcept>

#include "common/interaction.h"
#include "common/screen_state.h"

namespace vel {

void ScreenHost::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool ScreenHost::has(const QString& name) const {
    return factories_.count(name) != 0;
}

QWidget* ScreenHost::create(const QString& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::runtime_error(("no screen registered as " + name).toStdString());
    QWidget* screen = it->second();
    screen->setAttribute(Qt::WA_DeleteOnClose, true);
    if (screen->objectName().isEmpty()) screen->setObjectName(name);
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
    screen->move(0, 0);
    screen->resize(twips(12000), twips(9000));
}

}  // namespace vel
