// tervik beside a sound server that takes connections and answers none (its
// process stopped with SIGSTOP), as a user meets it: the real program in a
// window on Xvfb, clicked with xdotool.
//   tervik_frozen_server [runs]
// With the server frozen before the start, it times from launch the board
// showing; from a cell's click, the answer button "ОТВЕТ" showing with
// "STOP"; and from the board's closing, the end of the program. With the
// server frozen mid-countdown, 1.5 s after the click, it times the end of
// the program from a closing after "STOP", while the bell's output waits on
// the server. Goals on the medians: the board shows within 1000 ms, "ОТВЕТ"
// 4000 ms after the click, give or take 100 ms, and the program ends within
// 1000 ms, in both cases; and every run ends with status 0. Exits with 1
// when a goal is missed, with 2 when it cannot measure.
#include "median.h"
#include "soundrecording.h"
#include "tervikwindow.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

constexpr double ShowGoalMs = 1000;
constexpr double StopMs = 4000;
constexpr double StopGoalMs = 100;
constexpr double EndGoalMs = 1000;
// How long a run waits for each thing before it counts it as missed.
constexpr milliseconds GiveUp{10000};
// When the server freezes mid-countdown, and when the board is closed then,
// from the click.
constexpr milliseconds FreezeMidCountdown{1500};
constexpr milliseconds CloseAfterStop{5000};

double msSince(SteadyClock::time_point from)
{
    return millisecondsBetween(from, SteadyClock::now());
}

// What the runs measured, and whether each ended as it should.
struct Runs
{
    std::vector<double> shows, stops, ends;
    bool allEndedWell = true;
};

// Closes the board and notes how soon and how the program ended.
void closeBoard(TervikWindow &tervik, int run, Runs &runs)
{
    const SteadyClock::time_point closing = SteadyClock::now();
    if (!tervik.close(GiveUp)) {
        runs.allEndedWell = false;
        std::printf("run %d: closed, the program is %s\n", run, qPrintable(tervik.howItEnded()));
    }
    runs.ends.push_back(msSince(closing));
}

// The server frozen before tervik starts.
Runs frozenBeforeStart(PrivateSoundServer &server, const VirtualDisplay &display, int count)
{
    Runs runs;
    server.freeze();
    for (int run = 1; run <= count; ++run) {
        TervikWindow tervik(server.clientEnvironment(), display);
        const SteadyClock::time_point launch = SteadyClock::now();
        const bool shown = tervik.start(GiveUp);
        runs.shows.push_back(msSince(launch));
        if (!shown) {
            std::printf("run %d: the board did not show within %lld ms\n", run, (long long)GiveUp.count());
            continue;
        }
        const SteadyClock::time_point click = tervik.clickCell(run);
        while (!tervik.answerButtonShows() && msSince(click) < GiveUp.count())
            std::this_thread::sleep_for(milliseconds(5));
        runs.stops.push_back(msSince(click));
        closeBoard(tervik, run, runs);
        std::printf("run %d: board shown after %.0f ms, \"ОТВЕТ\" %.0f ms after the click, "
                    "ended %.0f ms after the close\n",
                    run, runs.shows.back(), runs.stops.back(), runs.ends.back());
    }
    server.thaw();
    return runs;
}

// The server frozen mid-countdown, the board closed after STOP.
Runs frozenMidCountdown(PrivateSoundServer &server, const VirtualDisplay &display, int count)
{
    Runs runs;
    for (int run = 1; run <= count; ++run) {
        TervikWindow tervik(server.clientEnvironment(), display);
        if (!tervik.start(GiveUp)) {
            std::printf("mid-countdown run %d: the board did not show\n", run);
            runs.allEndedWell = false;
            continue;
        }
        // Its sound thread reaches the server meanwhile.
        std::this_thread::sleep_for(milliseconds(1000));
        const SteadyClock::time_point click = tervik.clickCell(run);
        std::this_thread::sleep_until(click + FreezeMidCountdown);
        server.freeze();
        std::this_thread::sleep_until(click + CloseAfterStop);
        closeBoard(tervik, run, runs);
        server.thaw();
        std::printf("mid-countdown run %d: ended %.0f ms after the close\n", run, runs.ends.back());
    }
    return runs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = std::clamp(argc > 1 ? std::atoi(argv[1]) : 5, 1, 12);
    PrivateSoundServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "tervik_frozen_server: %s\n", qPrintable(server.failure()));
        return 2;
    }
    VirtualDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "tervik_frozen_server: Xvfb did not start\n");
        return 2;
    }

    const Runs before = frozenBeforeStart(server, display, count);
    if (before.stops.empty()) {
        std::printf("frozen sound server: the board never showed; goal: within %.0f ms\n", ShowGoalMs);
        return 1;
    }
    const Runs mid = frozenMidCountdown(server, display, count);
    if (mid.ends.empty()) {
        std::printf("sound server frozen mid-countdown: the board never showed\n");
        return 1;
    }

    const double show = median(before.shows), stop = median(before.stops), end = median(before.ends);
    const double midEnd = median(mid.ends);
    std::printf("frozen sound server (medians of %d): board shown after %.0f ms (at most %.0f), "
                "\"ОТВЕТ\" %.0f ms after the click (%.0f ± %.0f), ended %.0f ms after the close "
                "(at most %.0f)\n",
                count, show, ShowGoalMs, stop, StopMs, StopGoalMs, end, EndGoalMs);
    std::printf("sound server frozen mid-countdown (median of %d): ended %.0f ms after a close after "
                "STOP (at most %.0f)\n",
                count, midEnd, EndGoalMs);
    const bool endedWell = before.allEndedWell && mid.allEndedWell;
    if (!endedWell)
        std::printf("some runs did not end with status 0 after the close (goal: every run)\n");
    return show <= ShowGoalMs && std::abs(stop - StopMs) <= StopGoalMs && end <= EndGoalMs && midEnd <= EndGoalMs
                   && endedWell
               ? 0
               : 1;
}
