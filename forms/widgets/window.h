#pragma once

#include "picture.h"

#include <QApplication>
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

// Says in a message box that the program cannot start, and why.
void showStartupFailure(const QString &cause);

// Creates the start-up window hidden, raises its Load, shows it and runs
// the event loop until the program ends. A built-in picture or cursor that
// cannot be read is reported in a message box, and the program ends with
// status 1.
template <class StartupWindow>
int runStartupWindow()
{
    std::unique_ptr<StartupWindow> window;
    try {
        window = std::make_unique<StartupWindow>();
        window->load();
    } catch (const PictureError &error) {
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
    QApplication app(argc, argv);
    return runStartupWindow<StartupWindow>();
}

} // namespace forms
