#include "xwindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {

Display *display(void *handle)
{
    return static_cast<Display *>(handle);
}

} // namespace

// A busy Xvfb now and then turns a connection away at once (connect()
// fails with EAGAIN, or the server resets it): it is tried again a while.
XWindowClient::XWindowClient(const QString &name)
{
    for (int attempt = 0; attempt < 100 && !m_display; ++attempt) {
        m_display = XOpenDisplay(name.toLocal8Bit().constData());
        if (!m_display)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

XWindowClient::~XWindowClient()
{
    if (m_display)
        XCloseDisplay(display(m_display));
}

std::optional<QRgb> XWindowClient::pixel(unsigned long window, int x, int y) const
{
    if (!m_display)
        return std::nullopt;
    XImage *image = XGetImage(display(m_display), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The screen is 24-bit true colour: red, green and blue in that order.
    return QRgb(value & 0xFFFFFF);
}

bool XWindowClient::requestClose(unsigned long window) const
{
    if (!m_display)
        return false;
    Display *x = display(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    XFlush(x);
    return sent;
}
