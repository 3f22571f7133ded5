#include "window.h"

#include "platform.h"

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

void showStartupFailure(const QString &cause)
{
    messageBox(QStringLiteral("Программа не может начать работу: не удалось прочитать "
                              "встроенную в неё картинку или курсор.\n\n%1")
                   .arg(cause),
               QApplication::applicationName());
}

} // namespace forms
