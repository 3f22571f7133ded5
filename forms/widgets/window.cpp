#include "window.h"

namespace forms {

Window::Window(Border border, const QRect &clientArea, const QString &caption)
    : QWidget(nullptr, border == Border::None ? Qt::Tool | Qt::FramelessWindowHint : Qt::Window)
{
    setWindowTitle(caption);
    setGeometry(clientArea);
    if (border == Border::None)
        setFixedSize(clientArea.size());
}

void Window::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    OnFormLoad();
}

} // namespace forms
