#pragma once

// Helpers shared by the test programs: reaching a control that must be
// there, and answering the modal boxes that code under test opens.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Fails the running test and ends it (see testrunner.cpp).
inline void requireFound(const QObject *found, const QString &name)
{
    ASSERT_NE(found, nullptr) << "no control " << name.toStdString();
}

// The child of `parent` with that object name. A missing one ends the
// calling test with a failure, so callers may use the result at once.
template <class Child>
Child *requireChild(const QObject &parent, const QString &name)
{
    auto *found = parent.findChild<Child *>(name);
    requireFound(found, name);
    return found;
}

// Runs `action` and hands every message box that it opens to `answer`,
// which must close the box. `answer` runs inside the box's event loop:
// check there with EXPECT_*, not ASSERT_*. A modal window still open
// `boundMs` after the action began, or after the last answer, fails the
// test and is closed here, so exec() can never wait for good. Gives back
// how many boxes were answered; a caller that wants a box checks that.
inline int answerModalBoxes(const std::function<void()> &action,
                            const std::function<void(QMessageBox &)> &answer, int boundMs = 5000)
{
    int answered = 0;
    QPointer<QMessageBox> lastAnswered;
    QElapsedTimer clock;
    QTimer watcher;
    watcher.setInterval(10);
    watcher.callOnTimeout([&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box != lastAnswered) {
            lastAnswered = box;
            ++answered;
            clock.start();
            answer(*box);
        } else if (clock.elapsed() > boundMs) {
            ADD_FAILURE() << "a modal window stayed open: " << modal->windowTitle().toStdString();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    clock.start();
    watcher.start();
    action();
    return answered;
}

// Ends whatever event loop runs after `ms`, with status 99, so that a test
// of code that should return without running one cannot wait for good.
class EventLoopDeadline
{
public:
    explicit EventLoopDeadline(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QApplication::closeAllWindows();
            QApplication::exit(99);
        });
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

// Clicks a box's OK button, as the user does.
inline void clickOk(QMessageBox &box)
{
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    EXPECT_NE(ok, nullptr) << "no OK button";
    if (ok)
        ok->click();
}
