#include "soundthread.h"

#include "forms/widgets/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace forms {

namespace {

// How long the end of the application waits for the thread to finish.
constexpr int FinishBoundMs = 250;

// Deleted once it has finished or when it never started, never while it
// runs: a running thread must not be destroyed. One still waiting on a
// sound server that has stopped answering is left behind, and stays named
// here.
QThread *theSoundThread = nullptr;

// Starts the sound thread once a program window has been drawn: it waits
// for the first paint in a window (a message box is none), then for the
// event loop to come back, by which time the window's content has gone to
// the screen.
class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    static bool isInProgramWindow(QObject *object)
    {
        auto *widget = qobject_cast<QWidget *>(object);
        return widget && qobject_cast<Window *>(widget->window());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && isInProgramWindow(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                if (theSoundThread)
                    theSoundThread->start();
            });
            deleteLater();
        }
        return false;
    }
};

// At the end of the process, when the thread was left behind. It holds
// locks of Qt's sound system that the system's own exit handlers take, so
// those would wait for the server after all, or abort on a lock that is
// still held: the process ends here, without them. Nothing is left to save
// by now.
void endWithoutWaitingOnSound(int status, void *)
{
    std::fflush(nullptr);
    ::_exit(status);
}

void finishSoundThread()
{
    if (theSoundThread->isRunning()) {
        theSoundThread->quit();
        if (!theSoundThread->wait(QDeadlineTimer(FinishBoundMs))) {
            // Exit handlers run in the reverse order of their making, and
            // Qt's sound system made its own while it was used, before
            // this: this one runs first.
            ::on_exit(endWithoutWaitingOnSound, nullptr);
            return;
        }
    }
    delete theSoundThread;
    theSoundThread = nullptr;
}

} // namespace

QThread *soundThread()
{
    if (!theSoundThread) {
        theSoundThread = new QThread;
        theSoundThread->setObjectName(QStringLiteral("sound"));
        QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher(QCoreApplication::instance()));
        // Run when the application ends, after its windows are gone.
        qAddPostRoutine(finishSoundThread);
    }
    return theSoundThread;
}

bool soundThreadRuns()
{
    return theSoundThread && theSoundThread->isRunning();
}

} // namespace forms
