#include "soundthread.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace forms {

namespace {

// How long the end of the application waits for the thread to finish.
constexpr int FinishBoundMs = 250;

// Deleted once it has finished, never before: a running thread must not be
// destroyed. One still waiting on a sound server that has stopped answering
// is left behind, and stays named here.
QThread *thread = nullptr;

void finishSoundThread()
{
    thread->quit();
    if (thread->wait(QDeadlineTimer(FinishBoundMs))) {
        delete thread;
        thread = nullptr;
    }
}

// At the end of the process. A thread left behind holds locks of Qt's sound
// system that the system's own exit handlers take, so the process would
// wait for the server after all: it ends here, without them. Nothing is
// left to save by now.
void endWithoutWaitingOnSound(int status, void *)
{
    if (thread) {
        std::fflush(nullptr);
        ::_exit(status);
    }
}

} // namespace

QThread *soundThread()
{
    if (!thread) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("sound"));
        // What it is given to do waits until the windows have shown.
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (thread)
                thread->start();
        });
        // Run when the application ends, after its windows are gone.
        qAddPostRoutine(finishSoundThread);
    }
    return thread;
}

void endProcessWithoutWaitingOnSound()
{
    static const bool registered = ::on_exit(endWithoutWaitingOnSound, nullptr) == 0;
    Q_UNUSED(registered);
}

} // namespace forms
