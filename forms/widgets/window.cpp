/*
 * Builds top-level windows and raises their Load handler once. It also picks the Qt platform from
 * the session's environment before the application exists, and reports a start-up failure in a
 * message box.
 */
#include "window.h"

#include "platform.h"

namespace forms {

// A borderless window is a frameless tool window fixed at its layout size; a sizable one is an
// ordinary window.
Window::Window(Border border, const QRect &clientArea, const QString &caption)
    : QWidget(nullptr, border == Border::None ? Qt::Tool | Qt::FramelessWindowHint : Qt::Window)
{
    setWindowTitle(caption);
    setGeometry(clientArea);
    if (border == Border::None)
        setFixedSize(clientArea.size());
}

DisplayEnvironment DisplayEnvironment::current()
{
    return {qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"),
            qgetenv("QT_QPA_PLATFORM")};
}

QByteArray preferredPlatform(const DisplayEnvironment &environment)
{
    const bool wayland = !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
    // The result is empty unless the session is Wayland, an X display is named and no platform is
    // set yet. A Wayland session with DISPLAY set and QT_QPA_PLATFORM unset gives "xcb;wayland".
    if (!wayland || environment.x11Display.isEmpty() || !environment.qtPlatform.isEmpty())
        return {};
    // Wayland stays as the way out when the X display does not answer.
    return "xcb;wayland";
}

void choosePlatform()
{
    const QByteArray platform = preferredPlatform(DisplayEnvironment::current());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

void Window::load()
{
    if (m_loaded)
        return;
    // The flag is set before the handler runs, so a call to load() from inside OnFormLoad returns
    // at once, and a handler that throws still leaves the window marked loaded.
    m_loaded = true;
    OnFormLoad();
}

void showStartupFailure(const QString &cause)
{
    messageBox(QStringLiteral("Программа не может начать работу: не удалось прочитать "
                              "встроенную в неё картинку, курсор или звук.\n\n%1")
                   .arg(cause),
               QApplication::applicationName());
}

} // namespace forms
