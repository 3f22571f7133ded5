#pragma once

// Looking at and closing another program's window on an X display, as a
// user and a window manager do.
#include <QRgb>
#include <QString>

#include <optional>

class XWindowClient
{
public:
    explicit XWindowClient(const QString &display);
    ~XWindowClient();
    XWindowClient(const XWindowClient &) = delete;
    XWindowClient &operator=(const XWindowClient &) = delete;

    bool isConnected() const { return m_display != nullptr; }

    // The colour of one pixel of a window, in the window's own coordinates.
    std::optional<QRgb> pixel(unsigned long window, int x, int y) const;
    // Asks the window to close, as a window manager does for its close box.
    bool requestClose(unsigned long window) const;

private:
    void *m_display = nullptr;
};
