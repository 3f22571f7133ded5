#pragma once

// tervik as a user meets it: the real program in a window on an X server of
// its own, clicked with xdotool and looked at through Xlib. Used by the
// sound test and by the benchmark of a sound server that answers nothing.
#include "xwindow.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// An X server of our own on a free display.
class VirtualDisplay
{
public:
    ~VirtualDisplay();
    bool start();
    QString name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};

// Runs xdotool to its end and gives back what it printed; says whether it
// succeeded when asked.
QString xdotool(const QProcessEnvironment &environment, const QStringList &arguments,
                bool *succeeded = nullptr);

// tervik started on a display, with the environment given (its sound
// server, say). The program is killed when this goes, if it still runs.
class TervikWindow
{
public:
    using Clock = std::chrono::steady_clock;

    // The tervik of this build.
    static QString builtProgram();

    // The environment gains the display and the X11 platform.
    TervikWindow(const QProcessEnvironment &environment, const VirtualDisplay &display,
                 const QString &program = builtProgram());
    ~TervikWindow();

    // Starts tervik and waits at most that long for its board to show;
    // false when it did not.
    bool start(std::chrono::milliseconds bound);
    QProcessEnvironment environment() const { return m_environment; }

    // Clicks cell n (1 to 12) and gives back when.
    Clock::time_point clickCell(int n);
    // Whether the answer button "ОТВЕТ" shows on the board.
    bool answerButtonShows() const;
    // Closes the board as a window manager does for its close box, and
    // waits at most that long for the program to end; true when it ended
    // then, with status 0. How it ended is told by howItEnded().
    bool close(std::chrono::milliseconds bound);
    // "running", "status N" or "killed by signal N".
    QString howItEnded() const;
    // What the program has written to its standard error so far.
    QString errorOutput() const;
    // The files that the running program has mapped into its memory, as
    // /proc/PID/maps names them.
    QStringList mappedFiles() const;

private:
    QProcessEnvironment m_environment;
    std::unique_ptr<XWindowClient> m_x;
    QString m_program;
    QTemporaryDir m_errorFolder;
    QProcess m_tervik;
    QString m_board;
};
