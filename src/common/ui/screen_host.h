#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

namespace vel {

// What an opener may do to another screen before showing it, as the hand-overs between screens
// do: write one of the screen's hidden labels, then run its public INICIAR_TELA. Screens that take
// such a hand-over implement it; the others need not.
class HostedScreen {
  public:
    virtual ~HostedScreen() = default;
    virtual void setHandOverLabel(const QString& label, const QString& value) = 0;
    virtual void INICIAR_TELA() = 0;
};

// Screens are opened by name, so that a screen can open one of a later subsystem without linking
// it: the program registers one factory per screen name at start-up, and a real screen replaces
// the stand-in registered under its name.
class ScreenHost {
  public:
    using Factory = std::function<QWidget*()>;

    // Registers the factory of a screen; a later registration under the same name replaces it.
    void add(const QString& name, Factory factory);
    bool has(const QString& name) const;
    // The names registered, in order.
    QStringList names() const;

    // A new screen, loaded (its load runs while it is made). Closing it unloads it (it is deleted).
    // Throws std::runtime_error for a name without a factory.
    QWidget* create(const QString& name) const;

    // The screen of that name that stays loaded while it is only hidden (the launcher, the
    // document search): made the first time, then the same one until it is closed.
    QWidget* loaded(const QString& name);
    bool isLoaded(const QString& name) const;

    // Loads a new screen of that name and shows it modally; returns when it is closed or hidden.
    void openModal(const QString& name) const;

  private:
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<QWidget>> loaded_;
};

ScreenHost& screens();

// The hand-over interface of a screen, or nullptr when it takes none.
HostedScreen* handOver(QWidget* screen);

// Unloads a screen from inside one of its own handlers: it disappears at once and is deleted when
// the handler has returned to the event loop. Unlike a close, it runs none of the screen's exits.
void unloadScreen(QWidget* screen);

// A full-size screen's place: 12000 by 9000 twips with its frame, the frame at the top-left corner
// of the screen's available area, so the title bar shows.
void placeFullSize(QWidget* screen);

// The frame the window system draws around a window: the real one once it is framed with a title
// bar, else the title bar and borders the style gives a window (before the first show, and on
// platforms that draw none).
QMargins frameMargins(const QWidget* window);

// Moves a window so that its frame, title bar included, lies inside its screen's available area:
// one never placed is centred there, one placed partly outside is moved in.
void keepOnScreen(QWidget* window);

}  // namespace vel
