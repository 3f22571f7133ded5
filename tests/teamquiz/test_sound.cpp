// What a listener hears: tervik in a real window on an X server of its own,
// playing to a private sound server whose null sink is recorded. A click on
// a cell must give five beeps a second apart and the bell at "STOP", also
// after the server has restarted or its output device was replaced; and a
// server that has stopped answering must not hold up the board.
#include "soundrecording.h"
#include "xwindow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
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

// A place inside the answer button "ОТВЕТ", between its caption and its
// edge, in pixels of the board's client area, and the button's face colour.
constexpr int AnswerX = 10320 / 15 + 4;
constexpr int AnswerY = (8760 + 375 / 2) / 15;
constexpr QRgb AnswerFace = 0xFF8080;

// The middle of cell n (1 to 12) in the board's client area, in pixels.
int cellX(int n)
{
    return ((n - 1) % 4 * 2280 + 2295 / 2) / 15;
}

int cellY(int n)
{
    return ((n - 1) / 4 * 2040 + 2025 / 2) / 15;
}

bool installed(const char *tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// An X server of our own on a free display.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
    }

    bool start()
    {
        // It says its display number once it takes connections.
        m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_xvfb.waitForStarted(10000))
            return false;
        while (!m_xvfb.canReadLine() && m_xvfb.waitForReadyRead(20000)) {
        }
        m_name = ":" + QString::fromLatin1(m_xvfb.readLine()).trimmed();
        return m_name.size() > 1;
    }

    QString name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};

// Runs xdotool to its end and gives back what it printed.
QString xdotool(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(60000))
        tool.kill();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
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
    EXPECT_NEAR(heard.bells[0], heard.beeps[4], 150) << "the bell sounds over the fifth beep";
}

// tervik on a display of its own, playing to a private sound server.
class TervikSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"pulseaudio", "pactl", "pacmd", "parec", "Xvfb", "xdotool"}) {
            if (!installed(tool))
                GTEST_SKIP() << tool << " is not installed: nothing to record the board's sound with";
        }
        if (!m_server.isRunning())
            GTEST_SKIP() << "no private sound server here: " << m_server.failure().toStdString();
        ASSERT_TRUE(m_display.start()) << "Xvfb did not start";
        m_environment = m_server.clientEnvironment();
        m_environment.insert("DISPLAY", m_display.name());
        m_environment.insert("QT_QPA_PLATFORM", "xcb");
        m_environment.remove("WAYLAND_DISPLAY");
    }

    void TearDown() override
    {
        if (m_tervik.state() != QProcess::NotRunning) {
            m_tervik.kill();
            m_tervik.waitForFinished(5000);
        }
    }

    // Starts tervik and waits at most that long for its board to show.
    void startTervik(int boundMs = 20000)
    {
        m_tervik.setProcessEnvironment(m_environment);
        m_tervik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer started;
        started.start();
        m_tervik.start(TERVIK_PATH, {});
        ASSERT_TRUE(m_tervik.waitForStarted(10000));
        while (started.elapsed() < boundMs) {
            m_board = xdotool(m_environment, {"search", "--onlyvisible", "--class", "tervik"}).section('\n', 0, 0);
            if (!m_board.isEmpty())
                return;
            sleepMs(20);
        }
        FAIL() << "the board did not show within " << boundMs << " ms";
    }

    SteadyClock::time_point clickCell(int n)
    {
        const SteadyClock::time_point click = SteadyClock::now();
        xdotool(m_environment, {"mousemove", "--window", m_board, QString::number(cellX(n)),
                                QString::number(cellY(n)), "click", "1"});
        return click;
    }

    // Opens cell n and records the countdown that follows.
    Heard hearCountdown(int n)
    {
        MonitorRecorder recorder(m_environment);
        EXPECT_TRUE(recorder.start()) << "parec records nothing";
        const SteadyClock::time_point click = clickCell(n);
        sleepMs(6500);
        recorder.stop();
        return heardSince(click, recorder);
    }

    bool answerButtonShows(const XWindowClient &x) const
    {
        const std::optional<QRgb> colour = x.pixel(m_board.toULong(), AnswerX, AnswerY);
        return colour && (*colour & 0xFFFFFF) == AnswerFace;
    }

    PrivateSoundServer m_server;
    VirtualDisplay m_display;
    QProcessEnvironment m_environment;
    QProcess m_tervik;
    QString m_board;
};

} // namespace

TEST_F(TervikSound, ACellClickSoundsFiveBeepsASecondApartAndTheBellAtStop)
{
    startTervik();
    expectWholeCountdown(hearCountdown(7));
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
    MonitorRecorder recorder(m_environment);
    ASSERT_TRUE(recorder.start()) << "parec records nothing";
    const SteadyClock::time_point click = clickCell(7);
    sleepMs(1300);
    ASSERT_TRUE(m_server.endPlayback()) << "no stream plays to the server";
    std::this_thread::sleep_until(click + std::chrono::milliseconds(6500));
    recorder.stop();
    expectWholeCountdown(heardSince(click, recorder));
}

TEST_F(TervikSound, AServerThatAnswersNothingHoldsUpNeitherTheBoardNorTheCountdown)
{
    m_server.freeze();
    // Bounds for a busy machine; the board itself shows at once.
    startTervik(5000);
    XWindowClient x(m_display.name());
    ASSERT_TRUE(x.isConnected());
    EXPECT_FALSE(answerButtonShows(x));

    const SteadyClock::time_point click = clickCell(7);
    while (!answerButtonShows(x) && millisecondsBetween(click, SteadyClock::now()) < 10000)
        sleepMs(20);
    const double stopMs = millisecondsBetween(click, SteadyClock::now());
    EXPECT_TRUE(answerButtonShows(x));
    EXPECT_GT(stopMs, 3800) << "\"ОТВЕТ\" shows with STOP, four seconds after the click";
    EXPECT_LT(stopMs, 5500) << "\"ОТВЕТ\" shows with STOP, four seconds after the click";

    ASSERT_TRUE(x.requestClose(m_board.toULong()));
    EXPECT_TRUE(m_tervik.waitForFinished(3000)) << "the closed board left its program running";
    EXPECT_EQ(m_tervik.exitStatus(), QProcess::NormalExit);
}
