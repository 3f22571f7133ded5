#pragma once

#include "mediaerror.h"

#include <QApplication>
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

namespace forms {

// A top-level window of fixed layout. Its handlers are member functions of
// the derived class; its state lives in members.
class Window : public QWidget
{
    Q_OBJECT
public:
    enum class Border {
        None,    // no border, no title bar, no taskbar button; cannot be moved or resized
        Sizable, // title bar with system menu, minimize, maximize and close
    };

    // The client area's place on the screen and its size, in pixels.
    Window(Border border, const QRect &clientArea, const QString &caption = {});

    // Raises the Load event once; later calls do nothing.
    void load();
    bool isLoaded() const { return m_loaded; }

protected:
    // The handler of the Load event.
    virtual void OnFormLoad() {}

private:
    bool m_loaded = false;
};

// What the session's environment says about the display.
struct DisplayEnvironment
{
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray x11Display;     // DISPLAY
    QByteArray qtPlatform;     // QT_QPA_PLATFORM

    static DisplayEnvironment current();
};

// The platform to ask Qt for, or empty for Qt's own choice. Qt's Wayland
// platform cannot place a window, so it would ignore the windows' stored
// places: in a Wayland session that also offers an X display (XWayland),
// X11 comes first. A platform already named is left as it is.
QByteArray preferredPlatform(const DisplayEnvironment &environment);

// Sets QT_QPA_PLATFORM to the preferred platform, if there is one; to be
// called before the application is made.
void choosePlatform();

// Says in a message box that the program cannot start, and why.
void showStartupFailure(const QString &cause);

// Creates the start-up window hidden, raises its Load, shows it and runs
// the event loop until the program ends. A built-in picture, cursor or
// sound that cannot be read is reported in a message box, and the program
// ends with status 1.
template <class StartupWindow>
int runStartupWindow()
{
    std::unique_ptr<StartupWindow> window;
    try {
        window = std::make_unique<StartupWindow>();
        window->load();
    } catch (const MediaError &error) {
        showStartupFailure(QString::fromUtf8(error.what()));
        return 1;
    }
    window->show();
    return QApplication::exec();
}

// The start-up of a program whose first window is StartupWindow.
template <class StartupWindow>
int runProgram(int argc, char **argv)
{
    choosePlatform();
    QApplication app(argc, argv);
    return runStartupWindow<StartupWindow>();
}

} // namespace forms
