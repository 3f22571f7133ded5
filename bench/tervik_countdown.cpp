// Times the countdown of the board: from the click on a cell to "STOP".
//   tervik_countdown [countdowns]
// Prints one line a countdown and then the median error against 4000 ms.
// "STOP" is taken at the start of the tick that shows it (the caption is set
// a few microseconds into that tick); the end of the whole step, with the
// bell, is printed beside it.
#include "form1.h"
#include "median.h"

#include "forms/widgets/controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using tervik::Form1;

namespace {

// Notes when the last timer event began, whatever object it was for.
class TimerEventClock : public QObject
{
public:
    explicit TimerEventClock(const QElapsedTimer &clock) : m_clock(clock) {}
    qint64 lastTimerEventNs = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            lastTimerEventNs = m_clock.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};


} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int countdowns = std::clamp(argc > 1 ? std::atoi(argv[1]) : 10, 1, 12);

    Form1 form;
    form.load();
    form.show();

    QElapsedTimer clock;
    clock.start();
    TimerEventClock timerEvents(clock);
    app.installEventFilter(&timerEvents);

    auto *label5 = form.findChild<forms::Label *>("Label5");
    auto *timer1 = form.findChild<forms::Timer *>("Timer1");
    std::vector<double> stopMs;
    qint64 clickNs = 0;
    int cell = 0;

    auto clickNextCell = [&] {
        ++cell;
        auto *option = form.findChild<forms::OptionButton *>(QString("Option%1").arg(cell));
        clickNs = clock.nsecsElapsed();
        option->click();
    };

    // Connected after the board's own handler, so it runs after each step.
    QObject::connect(timer1, &forms::Timer::Tick, [&] {
        if (label5->caption() != "STOP")
            return;
        const double stop = (timerEvents.lastTimerEventNs - clickNs) / 1e6;
        const double stepDone = (clock.nsecsElapsed() - clickNs) / 1e6;
        stopMs.push_back(stop);
        std::printf("countdown %2d: STOP %.2f ms after the click (step done at %.2f ms)\n", cell, stop,
                    stepDone);
        if (int(stopMs.size()) == countdowns)
            QApplication::quit();
        else
            QTimer::singleShot(200, clickNextCell);
    });

    QTimer::singleShot(500, clickNextCell);
    app.exec();

    std::vector<double> errors;
    for (double ms : stopMs)
        errors.push_back(std::fabs(ms - 4000));
    std::printf("median STOP %.2f ms, median error %.2f ms over %zu countdowns\n", median(stopMs),
                median(errors), stopMs.size());
    return 0;
}
