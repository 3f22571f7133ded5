// What a listener hears: tervik in a real window on an X server of its own,
// playing to a private sound server whose null sink is recorded. A click on
// a cell must give five beeps a second apart and the bell at "STOP".
#include "soundrecording.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

constexpr double BeepHertz = 880;
constexpr double BellHertz = 1300;
// The middle of cell 7 in the board's client area, in pixels.
constexpr int Cell7X = (4560 + 2295 / 2) / 15;
constexpr int Cell7Y = (2040 + 2025 / 2) / 15;

bool installed(const char *tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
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

// The onsets of a tone, in milliseconds from a time.
std::vector<double> onsetsFrom(SteadyClock::time_point from, const MonitorRecorder &recorder,
                               double hertz)
{
    std::vector<double> onsets;
    for (double seconds : toneOnsets(recorder.samples(), MonitorRecorder::Rate, hertz))
        onsets.push_back(millisecondsBetween(from, recorder.timeAt(seconds)));
    return onsets;
}

std::string listed(const std::vector<double> &values)
{
    std::ostringstream text;
    for (double value : values)
        text << value << " ";
    return text.str();
}

} // namespace

TEST(TervikSound, ACellClickSoundsFiveBeepsASecondApartAndTheBellAtStop)
{
    for (const char *tool : {"pulseaudio", "parec", "Xvfb", "xdotool"}) {
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed: nothing to record the board's sound with";
    }
    PrivateSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "no private sound server here: " << server.failure().toStdString();
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";

    QProcessEnvironment environment = server.clientEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    MonitorRecorder recorder(environment);
    ASSERT_TRUE(recorder.start()) << "parec records nothing";

    QProcess tervik;
    tervik.setProcessEnvironment(environment);
    tervik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tervik.start(TERVIK_PATH, {});
    ASSERT_TRUE(tervik.waitForStarted(10000));
    const QString board = xdotool(environment, {"search", "--sync", "--onlyvisible", "--class", "tervik"})
                              .section('\n', 0, 0);
    ASSERT_FALSE(board.isEmpty()) << "the board did not show";

    const SteadyClock::time_point click = SteadyClock::now();
    xdotool(environment, {"mousemove", "--window", board, QString::number(Cell7X), QString::number(Cell7Y),
                          "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    recorder.stop();
    tervik.kill();
    tervik.waitForFinished(5000);

    // Bounds that a loaded machine and a sanitized build keep; how close the
    // sounds come to their steps is measured by bench/tervik_sound.sh.
    const std::vector<double> beeps = onsetsFrom(click, recorder, BeepHertz);
    const std::vector<double> bells = onsetsFrom(click, recorder, BellHertz);
    SCOPED_TRACE("beeps at " + listed(beeps) + "ms, bell at " + listed(bells) + "ms from the click");
    ASSERT_EQ(beeps.size(), 5u);
    EXPECT_GT(beeps[0], -20);
    EXPECT_LT(beeps[0], 1500);
    for (std::size_t k = 1; k < beeps.size(); ++k)
        EXPECT_NEAR(beeps[k] - beeps[k - 1], 1000, 250) << "beep " << k + 1;
    ASSERT_EQ(bells.size(), 1u);
    EXPECT_NEAR(bells[0] - beeps[0], 4000, 300);
    EXPECT_NEAR(bells[0], beeps[4], 150) << "the bell sounds over the fifth beep";
}
