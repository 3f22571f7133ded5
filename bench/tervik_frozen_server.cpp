// tervik beside a sound server that takes connections and answers none (its
// process stopped with SIGSTOP), as a user meets it: the real program in a
// window on Xvfb, clicked with xdotool.
//   tervik_frozen_server [runs]
// Times, from launch, the board showing; from a cell's click, the answer
// button "ОТВЕТ" showing with "STOP"; and from the board's closing, the end
// of the program. Goals on the medians: the board shows within 1000 ms,
// "ОТВЕТ" 4000 ms after the click, give or take 100 ms, and the program ends
// within 1000 ms. Exits with 1 when a goal is missed, with 2 when it cannot
// measure.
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

double msSince(SteadyClock::time_point from)
{
    return millisecondsBetween(from, SteadyClock::now());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::clamp(argc > 1 ? std::atoi(argv[1]) : 5, 1, 12);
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
    server.freeze();

    std::vector<double> shows, stops, ends;
    for (int run = 1; run <= runs; ++run) {
        TervikWindow tervik(server.clientEnvironment(), display);
        const SteadyClock::time_point launch = SteadyClock::now();
        const bool shown = tervik.start(GiveUp);
        shows.push_back(msSince(launch));
        if (!shown) {
            std::printf("run %d: the board did not show within %lld ms\n", run, (long long)GiveUp.count());
            continue;
        }
        const SteadyClock::time_point click = tervik.clickCell(run);
        while (!tervik.answerButtonShows() && msSince(click) < GiveUp.count())
            std::this_thread::sleep_for(milliseconds(5));
        stops.push_back(msSince(click));
        const SteadyClock::time_point closing = SteadyClock::now();
        tervik.close(GiveUp);
        ends.push_back(msSince(closing));
        std::printf("run %d: board shown after %.0f ms, \"ОТВЕТ\" %.0f ms after the click, "
                    "ended %.0f ms after the close\n",
                    run, shows.back(), stops.back(), ends.back());
    }
    if (stops.empty()) {
        std::printf("frozen sound server: the board never showed; goal: within %.0f ms\n", ShowGoalMs);
        return 1;
    }
    const double show = median(shows), stop = median(stops), end = median(ends);
    std::printf("frozen sound server (medians of %d): board shown after %.0f ms (at most %.0f), "
                "\"ОТВЕТ\" %.0f ms after the click (%.0f ± %.0f), ended %.0f ms after the close "
                "(at most %.0f)\n",
                runs, show, ShowGoalMs, stop, StopMs, StopGoalMs, end, EndGoalMs);
    const bool met = show <= ShowGoalMs && std::abs(stop - StopMs) <= StopGoalMs && end <= EndGoalMs;
    server.thaw();
    return met ? 0 : 1;
}
