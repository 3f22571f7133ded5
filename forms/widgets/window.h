#pragma once

#include <QApplication>
#include <QRect>
#include <QString>
#include <QWidget>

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

// The start-up: create the start-up window hidden, raise its Load, show it
// and run the event loop until the program ends.
template <class StartupWindow>
int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    StartupWindow window;
    window.load();
    window.show();
    return app.exec();
}

} // namespace forms
