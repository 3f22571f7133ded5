#include "platform.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

namespace {
int beeps = 0;
void (*playBeepSound)() = nullptr;
}

void messageBox(const QString &message, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, message, QMessageBox::Ok);
    // Closing the box must not end the program, also when every other
    // window is borderless (those do not keep Qt's event loop alive).
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.exec();
}

void beep()
{
    ++beeps;
    if (playBeepSound)
        playBeepSound();
    else
        QApplication::beep();
}

void setBeepSound(void (*play)())
{
    playBeepSound = play;
}

int beepCount()
{
    return beeps;
}

void endProgram()
{
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

} // namespace forms
