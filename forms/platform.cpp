/*
 * Application-wide actions: a modal message box with an OK button, a counted beep, and ending the
 * program.
 */
#include "platform.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

namespace {
// Counts beep() calls for beepCount().
int beeps = 0;
}

void messageBox(const QString &message, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, message, QMessageBox::Ok);
    box.exec();
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}

void endProgram()
{
    QApplication::closeAllWindows();
    // Closes all windows first, then ends the event loop with code 0.
    QApplication::exit(0);
}

} // namespace forms
