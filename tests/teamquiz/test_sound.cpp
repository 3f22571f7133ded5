// What a listener hears: tervik in a real window on an X server of its own,
// playing to a private sound server whose null sink is recorded. A click on
// a cell must give five beeps a second apart and the bell at "STOP", also
// after the server has restarted or its output device was replaced; and a
// server that has stopped answering must not hold up the board.
#include "soundrecording.h"
#include "testmain.h"
#include "tervikwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

constexpr double BeepHertz = 880;
constexpr double BellHertz = 1300;
// How long each sounds at least, above a quarter of its loudest: most of
// the beep's 0.2 s and of the bell's 0.83 s.
constexpr double BeepHeardMs = 150;
constexpr double BellHeardMs = 650;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string listed(const std::vector<double> &values)
{
    std::ostringstream text;
    for (double value : values)
        text << value << " ";
    return text.str();
}

// The onsets of the beeps and of the bell, in milliseconds from a click,
// and how long each one sounds.
struct Heard
{
    std::vector<double> beeps;
    std::vector<double> bells;
    std::vector<double> beepLengths;
    std::vector<double> bellLengths;
};

Heard heardSince(SteadyClock::time_point click, const MonitorRecorder &recorder)
{
    const std::vector<float> samples = recorder.samples();
    Heard heard;
    auto note = [&](double hertz, std::vector<double> &onsets, std::vector<double> &lengths) {
        for (const Tone &tone : tones(samples, MonitorRecorder::Rate, hertz)) {
            onsets.push_back(millisecondsBetween(click, recorder.timeAt(tone.onset)));
            lengths.push_back(1000 * tone.length);
        }
    };
    note(BeepHertz, heard.beeps, heard.beepLengths);
    note(BellHertz, heard.bells, heard.bellLengths);
    return heard;
}

// Bounds that a loaded machine and a sanitized build keep; how close the
// sounds come to their steps is measured by bench/tervik_sound.sh.
void expectWholeCountdown(const Heard &heard)
{
    SCOPED_TRACE("beeps at " + listed(heard.beeps) + "ms, bell at " + listed(heard.bells)
                 + "ms from the click; beeps " + listed(heard.beepLengths) + "ms long, bell "
                 + listed(heard.bellLengths) + "ms long");
    ASSERT_EQ(heard.beeps.size(), 5u);
    EXPECT_GT(heard.beeps[0], -20);
    EXPECT_LT(heard.beeps[0], 1500);
    for (std::size_t k = 1; k < heard.beeps.size(); ++k)
        EXPECT_NEAR(heard.beeps[k] - heard.beeps[k - 1], 1000, 250) << "beep " << k + 1;
    for (std::size_t k = 0; k < heard.beeps.size(); ++k)
        EXPECT_GT(heard.beepLengths[k], BeepHeardMs) << "beep " << k + 1 << " is cut short";
    ASSERT_EQ(heard.bells.size(), 1u);
    EXPECT_GT(heard.bellLengths[0], BellHeardMs) << "the bell is cut short";
    EXPECT_NEAR(heard.bells[0] - heard.beeps[0], 4000, 300);
    // The bell's output is opened at STOP, which a sanitized build on a busy
    // machine has been seen to take 170 ms over.
    EXPECT_NEAR(heard.bells[0], heard.beeps[4], 300) << "the bell sounds over the fifth beep";
}

// tervik on a display of its own, playing to a private sound server.
class TervikSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.isRunning()) << "the private sound server did not start: "
                                          << m_server.failure().toStdString();
        ASSERT_TRUE(m_display.start()) << "Xvfb did not start";
        m_tervik = std::make_unique<TervikWindow>(m_server.clientEnvironment(), m_display);
    }

    void TearDown() override
    {
        if (HasFailure() && m_tervik)
            std::cout << "tervik's standard error:\n" << m_tervik->errorOutput().toStdString() << std::endl;
    }

    // Starts tervik and waits at most that long for its board to show.
    void startTervik(std::chrono::milliseconds bound = std::chrono::seconds(20))
    {
        ASSERT_TRUE(m_tervik->start(bound)) << "the board did not show within " << bound.count() << " ms";
    }

    // Closes the board; the program must end with status 0 within a bound
    // for a busy machine (the bench measures how soon).
    void expectClosingEndsTervik()
    {
        EXPECT_TRUE(m_tervik->close(std::chrono::seconds(3)))
            << "the closed board's program: " << m_tervik->howItEnded().toStdString();
    }

    // Opens cell n and records the countdown that follows.
    Heard hearCountdown(int n)
    {
        MonitorRecorder recorder(m_tervik->environment());
        EXPECT_TRUE(recorder.start()) << "parec records nothing";
        const SteadyClock::time_point click = m_tervik->clickCell(n);
        sleepMs(6500);
        recorder.stop();
        return heardSince(click, recorder);
    }

    PrivateSoundServer m_server;
    VirtualDisplay m_display;
    std::unique_ptr<TervikWindow> m_tervik;
};

} // namespace

TEST_F(TervikSound, ACellClickSoundsFiveBeepsASecondApartAndTheBellAtStop)
{
    startTervik();
    expectWholeCountdown(hearCountdown(7));
}

// Where a file of the build is in a copy of the build folder.
QString inCopy(const QString &file, const QTemporaryDir &copy)
{
    return copy.filePath(QDir(BUILD_DIR).relativeFilePath(file));
}

// Copies a file of the build to its place in a copy of the build folder.
bool copyFromBuild(const QString &file, const QTemporaryDir &copy)
{
    const QString copied = inCopy(file, copy);
    return QDir().mkpath(QFileInfo(copied).path()) && QFile::copy(file, copied)
           && QFile::setPermissions(copied, QFile(file).permissions());
}

// The build folder moved or copied whole: tervik plays through the sound
// module that came with it.
TEST_F(TervikSound, ACopiedBuildPlaysThroughItsOwnSoundModule)
{
    const QTemporaryDir copy;
    ASSERT_TRUE(copyFromBuild(TervikWindow::builtProgram(), copy));
    ASSERT_TRUE(copyFromBuild(SOUND_MODULE_PATH, copy));
    m_tervik = std::make_unique<TervikWindow>(m_server.clientEnvironment(), m_display,
                                              inCopy(TervikWindow::builtProgram(), copy));
    startTervik();
    expectWholeCountdown(hearCountdown(7));
    const QStringList mapped = m_tervik->mappedFiles();
    EXPECT_TRUE(mapped.contains(inCopy(SOUND_MODULE_PATH, copy)))
        << mapped.join("\n").toStdString();
    EXPECT_FALSE(mapped.contains(SOUND_MODULE_PATH));
}

// A tervik copied without its module plays nothing, and loads no module
// from anywhere else (from the build it came from, say): it says why it is
// silent.
TEST_F(TervikSound, ATervikWithoutItsSoundModuleLoadsNoneFromElsewhere)
{
    const QTemporaryDir copy;
    ASSERT_TRUE(copyFromBuild(TervikWindow::builtProgram(), copy));
    m_tervik = std::make_unique<TervikWindow>(m_server.clientEnvironment(), m_display,
                                              inCopy(TervikWindow::builtProgram(), copy));
    startTervik();
    const Heard heard = hearCountdown(7);
    EXPECT_TRUE(heard.beeps.empty());
    EXPECT_TRUE(heard.bells.empty());
    const QStringList mapped = m_tervik->mappedFiles();
    EXPECT_FALSE(mapped.join("\n").contains(QFileInfo(SOUND_MODULE_PATH).fileName()))
        << mapped.join("\n").toStdString();
    EXPECT_TRUE(m_tervik->errorOutput().contains("No sound")) << m_tervik->errorOutput().toStdString();
}

// A server that goes away for good while the board runs only silences it:
// the line in which Qt's sound system says that it cannot reach a server
// stays out, as it does at the start.
TEST_F(TervikSound, AServerThatGoesAwayMidGameSilencesTheBoardWithoutAWord)
{
    startTervik();
    m_tervik->clickCell(7);
    sleepMs(1500);
    m_server.stop();
    // Qt's sound system tries to reach the server again meanwhile.
    sleepMs(5000);
    m_tervik->clickCell(8);
    sleepMs(2000);
    EXPECT_FALSE(m_tervik->errorOutput().contains("pa_context_connect")) << m_tervik->errorOutput().toStdString();
    expectClosingEndsTervik();
}

// Something that happens to the sound server between two countdowns.
struct ServerFault
{
    const char *name;
    std::function<bool(PrivateSoundServer &)> happen;
};

void PrintTo(const ServerFault &fault, std::ostream *out)
{
    *out << fault.name;
}

// As when the output device is unplugged and another one comes.
bool replaceOutput(PrivateSoundServer &server)
{
    return server.pactl({"unload-module", "module-null-sink"})
           && server.pactl({"load-module", "module-null-sink", "sink_name=rec"});
}

class TervikSoundAfter : public TervikSound, public ::testing::WithParamInterface<ServerFault>
{
};

TEST_P(TervikSoundAfter, TheNextCountdownIsHeardInFull)
{
    startTervik();
    expectWholeCountdown(hearCountdown(7));
    ASSERT_TRUE(GetParam().happen(m_server));
    // Qt's sound system finds a restarted server again within a few seconds;
    // a host takes that long to read out the next question.
    sleepMs(5000);
    expectWholeCountdown(hearCountdown(8));
}

INSTANTIATE_TEST_SUITE_P(
    ServerFaults, TervikSoundAfter,
    testing::Values(
        // As a desktop restarts its sound service after an update.
        ServerFault{"a_server_restart", [](PrivateSoundServer &server) { return server.restart(); }},
        ServerFault{"the_output_replaced", replaceOutput}),
    [](const testing::TestParamInfo<ServerFault> &info) { return std::string(info.param.name); });

// The server ends the streams that the countdown plays to after its second
// beep, as it does when their device goes away: the rest of the countdown
// is heard all the same.
TEST_F(TervikSound, StreamsEndedMidCountdownAreOpenedAnew)
{
    startTervik();
    MonitorRecorder recorder(m_tervik->environment());
    ASSERT_TRUE(recorder.start()) << "parec records nothing";
    const SteadyClock::time_point click = m_tervik->clickCell(7);
    sleepMs(1300);
    ASSERT_TRUE(m_server.endPlayback()) << "no stream plays to the server";
    std::this_thread::sleep_until(click + std::chrono::milliseconds(6500));
    recorder.stop();
    expectWholeCountdown(heardSince(click, recorder));
}

TEST_F(TervikSound, AServerThatAnswersNothingHoldsUpNeitherTheBoardNorTheCountdown)
{
    m_server.freeze();
    // Bounds for a busy machine; the board itself shows at once, as
    // bench/tervik_frozen_server.sh measures.
    startTervik(std::chrono::seconds(5));
    EXPECT_FALSE(m_tervik->answerButtonShows());

    const SteadyClock::time_point click = m_tervik->clickCell(7);
    while (!m_tervik->answerButtonShows() && millisecondsBetween(click, SteadyClock::now()) < 10000)
        sleepMs(20);
    const double stopMs = millisecondsBetween(click, SteadyClock::now());
    EXPECT_TRUE(m_tervik->answerButtonShows());
    EXPECT_GT(stopMs, 3800) << "\"ОТВЕТ\" shows with STOP, four seconds after the click";
    EXPECT_LT(stopMs, 5500) << "\"ОТВЕТ\" shows with STOP, four seconds after the click";

    expectClosingEndsTervik();
}

// When the sound server stops answering and when the board is closed, in
// milliseconds from a cell's click.
struct FreezeMoment
{
    const char *name;
    int freezeAtMs;
    int closeAtMs;
};

void PrintTo(const FreezeMoment &moment, std::ostream *out)
{
    *out << moment.name;
}

class TervikClosedAfterFreeze : public TervikSound, public ::testing::WithParamInterface<FreezeMoment>
{
};

// Whatever the sound thread waits on when the board closes (an output that
// opens, one that plays, nothing), the program ends cleanly. Bound for a
// busy machine; the bench measures how soon.
TEST_P(TervikClosedAfterFreeze, ClosingTheBoardEndsTheProgramWithStatusZero)
{
    startTervik();
    // The sound thread has reached the server before the first click.
    sleepMs(1000);
    const FreezeMoment moment = GetParam();
    if (moment.freezeAtMs < 0)
        m_server.freeze();
    const SteadyClock::time_point click = m_tervik->clickCell(7);
    if (moment.freezeAtMs >= 0) {
        std::this_thread::sleep_until(click + std::chrono::milliseconds(moment.freezeAtMs));
        m_server.freeze();
    }
    std::this_thread::sleep_until(click + std::chrono::milliseconds(moment.closeAtMs));
    expectClosingEndsTervik();
}

// Closed after STOP, when the bell's output is being opened.
INSTANTIATE_TEST_SUITE_P(
    Moments, TervikClosedAfterFreeze,
    testing::Values(FreezeMoment{"before_the_click", -1, 5000},
                    // The click's first beep opens an output.
                    FreezeMoment{"as_the_first_output_opens", 0, 5000},
                    FreezeMoment{"while_the_first_beep_plays", 300, 5000},
                    FreezeMoment{"mid_countdown", 1500, 5000},
                    FreezeMoment{"mid_countdown_closed_at_once", 1500, 1800},
                    // Its outputs are closed two seconds after the bell.
                    FreezeMoment{"with_the_board_idle", 9000, 9500}),
    [](const testing::TestParamInfo<FreezeMoment> &info) { return std::string(info.param.name); });

namespace {

// Why nothing can be heard here: a tool missing, or no private sound server
// starts; empty when the board can be listened to.
QString whyTheBoardCannotBeHeard()
{
    for (const char *tool : {"pulseaudio", "pactl", "pacmd", "parec", "Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QString("%1 is not installed").arg(tool);
    }
    const PrivateSoundServer server;
    if (!server.isRunning())
        return "no private sound server starts: " + server.failure();
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    return runTests(argc, argv, whyTheBoardCannotBeHeard);
}
