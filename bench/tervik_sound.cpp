// Times the board's sounds as a listener hears them: each of the five beeps
// of a countdown and the bell at "STOP", from the step that makes each one
// to its onset in a recording of the default audio output.
//   tervik_sound [countdowns]
// Runs its own sound server with a null sink and records its monitor, so
// nothing is heard. Prints one line a countdown, then the median errors;
// exits with 1 when either median is over 20 ms, with 2 when it cannot
// measure.
#include "form1.h"
#include "median.h"
#include "soundrecording.h"

#include "forms/widgets/controls.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using tervik::Form1;

namespace {

constexpr double BeepHertz = 880;
constexpr double BellHertz = 1300;
constexpr double GoalMs = 20;

// Notes when each timer event began: a tick's step starts there.
class TimerEventClock : public QObject
{
public:
    SteadyClock::time_point lastTimerEvent;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            lastTimerEvent = SteadyClock::now();
        return false;
    }
};

// The first onset from a little before the step to half a second after it,
// in milliseconds from the step.
std::optional<double> onsetAfter(SteadyClock::time_point step, const std::vector<double> &onsets,
                                 const MonitorRecorder &recorder)
{
    for (double onset : onsets) {
        const double ms = millisecondsBetween(step, recorder.timeAt(onset));
        if (ms > -100 && ms < 500)
            return ms;
    }
    return std::nullopt;
}

void exportEnvironment(const QProcessEnvironment &environment)
{
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER"})
        qputenv(name, environment.value(name).toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    const int countdowns = std::clamp(argc > 1 ? std::atoi(argv[1]) : 4, 1, 12);
    PrivateSoundServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "tervik_sound: %s\n", qPrintable(server.failure()));
        return 2;
    }
    exportEnvironment(server.clientEnvironment());
    MonitorRecorder recorder(server.clientEnvironment());
    if (!recorder.start()) {
        std::fprintf(stderr, "tervik_sound: parec records nothing\n");
        return 2;
    }

    QApplication app(argc, argv);
    Form1 form;
    form.load();
    form.show();

    TimerEventClock timerEvents;
    app.installEventFilter(&timerEvents);
    auto *label5 = form.findChild<forms::Label *>("Label5");
    auto *timer1 = form.findChild<forms::Timer *>("Timer1");

    std::vector<std::vector<SteadyClock::time_point>> steps;
    int cell = 0;
    auto clickNextCell = [&] {
        ++cell;
        steps.push_back({SteadyClock::now()});
        form.findChild<forms::OptionButton *>(QString("Option%1").arg(cell))->click();
    };
    // Connected after the board's own handler, so it runs after each step.
    QObject::connect(timer1, &forms::Timer::Tick, [&] {
        steps.back().push_back(timerEvents.lastTimerEvent);
        if (label5->caption() != "STOP")
            return;
        // The next countdown once the bell has died away.
        if (int(steps.size()) == countdowns)
            QTimer::singleShot(1500, &app, &QApplication::quit);
        else
            QTimer::singleShot(1500, clickNextCell);
    });
    QTimer::singleShot(1000, clickNextCell);
    app.exec();
    recorder.stop();

    const std::vector<float> samples = recorder.samples();
    const std::vector<double> beeps = toneOnsets(samples, MonitorRecorder::Rate, BeepHertz);
    const std::vector<double> bells = toneOnsets(samples, MonitorRecorder::Rate, BellHertz);
    std::vector<double> beepErrors, bellErrors;
    bool missing = false;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        std::printf("countdown %zu: beeps", k + 1);
        for (const SteadyClock::time_point step : steps[k]) {
            const std::optional<double> beep = onsetAfter(step, beeps, recorder);
            if (beep) {
                beepErrors.push_back(std::fabs(*beep));
                std::printf(" %+.1f", *beep);
            } else {
                missing = true;
                std::printf(" none");
            }
        }
        const std::optional<double> bell = onsetAfter(steps[k].back(), bells, recorder);
        if (bell) {
            bellErrors.push_back(std::fabs(*bell));
            std::printf(", bell %+.1f ms from its step\n", *bell);
        } else {
            missing = true;
            std::printf(", no bell\n");
        }
    }
    if (missing || beepErrors.empty() || bellErrors.empty()) {
        std::printf("sound: a beep or a bell was not heard (%zu beep and %zu bell onsets in %.1f s)\n",
                    beeps.size(), bells.size(), double(samples.size()) / MonitorRecorder::Rate);
        return 1;
    }
    const double beepMedian = median(beepErrors);
    const double bellMedian = median(bellErrors);
    std::printf("sound: median onset error of the beeps %.1f ms (%zu), of the bell %.1f ms (%zu); "
                "goal at most %.0f ms\n",
                beepMedian, beepErrors.size(), bellMedian, bellErrors.size(), GoalMs);
    return beepMedian <= GoalMs && bellMedian <= GoalMs ? 0 : 1;
}
