/*
 * Lets a test hear what is played: a PulseAudio daemon runs under a temporary home with one null
 * sink, a recorder thread reads that sink's monitor through parec, and tones() finds where a given
 * frequency sounds in the samples. The server is started by its constructor, and clients, the
 * recorder included, reach it only through clientEnvironment(), so the recorder must be built from
 * that environment. The recorder's thread appends samples and moves the recording's start time
 * under one mutex, which samples() and timeAt() take as well. stop() joins the thread, and the
 * destructor calls it too.
 */
#include "soundrecording.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numbers>

// PrivateSoundServer

PrivateSoundServer::PrivateSoundServer()
{
    // The server keeps its socket in the runtime folder, which must be the owner's alone.
    const QString runtime = m_home.filePath("run");
    // When the home is not valid or the folder cannot be made owner-only, start() is never called,
    // so m_pid stays 0: isRunning() is false and stop(), freeze() and thaw() do nothing.
    if (!m_home.isValid() || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        m_failure = "no runtime folder";
        return;
    }
    start();
}

PrivateSoundServer::~PrivateSoundServer()
{
    stop();
}

bool PrivateSoundServer::start()
{
    QProcess server;
    server.setProcessEnvironment(clientEnvironment());
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Daemonized, it returns once the server is ready or has failed.
    server.start("pulseaudio", {"--daemonize", "--no-cpu-limit", "-n", "--exit-idle-time=-1",
                                "--load=module-null-sink sink_name=rec",
                                "--load=module-native-protocol-unix",
                                "--load=module-cli-protocol-unix"});
    // waitForFinished is false on a 20 s time-out; a non-zero exit is the daemon's own failure,
    // and with merged channels readAll() holds its message.
    if (!server.waitForFinished(20000) || server.exitCode() != 0) {
        m_failure = "pulseaudio did not start: " + QString::fromLocal8Bit(server.readAll()).trimmed();
        if (server.state() != QProcess::NotRunning)
            server.kill();
        return false;
    }
    // The pid file lies under "run" because clientEnvironment() sets XDG_RUNTIME_DIR there;
    // unreadable or non-numeric contents leave m_pid at 0 or set it to 0.
    QFile pidFile(m_home.filePath("run/pulse/pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        m_pid = pidFile.readAll().trimmed().toLongLong();
    if (m_pid <= 0)
        m_failure = "pulseaudio left no process id";
    return m_pid > 0;
}

void PrivateSoundServer::stop()
{
    // The m_pid guard matters: kill() with pid 0 would signal the test's whole process group. The
    // same guard sits in freeze() and thaw().
    if (m_pid <= 0)
        return;
    // Gone before its runtime folder is removed or a new one starts there.
    thaw();
    ::kill(pid_t(m_pid), SIGTERM);
    // Signal 0 only checks that the process exists. The wait gives up after 5 s, and m_pid is
    // cleared either way.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    while (::kill(pid_t(m_pid), 0) == 0 && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_pid = 0;
}

bool PrivateSoundServer::restart()
{
    // start() reuses the same home, so the socket path in clientEnvironment() stays valid for
    // clients across a restart.
    stop();
    return start();
}

void PrivateSoundServer::freeze()
{
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGSTOP);
}

void PrivateSoundServer::thaw()
{
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
}

bool PrivateSoundServer::pactl(const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(clientEnvironment());
    tool.start("pactl", arguments);
    // A time-out, a crash or a non-zero exit all give false.
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QProcessEnvironment PrivateSoundServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtime = m_home.filePath("run");
    environment.insert("HOME", m_home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // Clients find this daemon through its socket. An inherited PULSE_SINK is removed because it
    // could name a sink other than "rec", the only one this server loads.
    environment.insert("PULSE_SERVER", "unix:" + runtime + "/pulse/native");
    environment.remove("PULSE_SINK");
    return environment;
}

bool PrivateSoundServer::endPlayback() const
{
    QProcess list;
    list.setProcessEnvironment(clientEnvironment());
    list.start("pactl", {"list", "short", "sink-inputs"});
    if (!list.waitForFinished(20000))
        return false;
    bool ended = false;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        // Each line of the short listing starts with the stream index before a tab, as in
        // "12\t0\t..." giving "12". The empty text after the last newline is skipped.
        const QByteArray index = line.split('\t').value(0);
        if (index.isEmpty())
            continue;
        QProcess kill;
        kill.setProcessEnvironment(clientEnvironment());
        kill.start("pacmd", {"kill-sink-input", QString::fromLatin1(index)});
        // True once any single kill succeeds.
        if (kill.waitForFinished(20000) && kill.exitStatus() == QProcess::NormalExit && kill.exitCode() == 0)
            ended = true;
    }
    return ended;
}

// MonitorRecorder

MonitorRecorder::MonitorRecorder(const QProcessEnvironment &environment)
    : m_environment(environment)
{
}

MonitorRecorder::~MonitorRecorder()
{
    stop();
}

bool MonitorRecorder::start()
{
    // start() polls every 5 ms, for up to 20 s, until record() reports its first samples or a
    // failure.
    m_thread = std::thread([this] { record(); });
    const auto deadline = SteadyClock::now() + std::chrono::seconds(20);
    while (!m_started && !m_failed && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return m_started;
}

void MonitorRecorder::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
}

void MonitorRecorder::record()
{
    QProcess parec;
    parec.setProcessEnvironment(m_environment);
    parec.start("parec", {"--device=rec.monitor", "--format=s16le", "--channels=1",
                          QString("--rate=%1").arg(Rate), "--latency-msec=5", "--raw"});
    if (!parec.waitForStarted(10000)) {
        m_failed = true;
        return;
    }
    QByteArray pending;
    qint64 frames = 0;
    while (!m_stopping) {
        // The 100 ms wait lets m_stopping be noticed soon after stop(). If parec has exited, the
        // recording has failed.
        if (!parec.waitForReadyRead(100)) {
            if (parec.state() == QProcess::NotRunning) {
                m_failed = true;
                break;
            }
            continue;
        }
        const SteadyClock::time_point arrived = SteadyClock::now();
        pending += parec.readAllStandardOutput();
        // Only whole 16-bit samples are decoded: from 7 bytes, 6 are used and 1 waits in pending
        // for the next read.
        const qsizetype whole = pending.size() / 2 * 2;
        std::lock_guard lock(m_mutex);
        for (qsizetype at = 0; at < whole; at += 2) {
            // s16le puts the low byte first; the qint16 cast restores the sign, and dividing by
            // 32768 gives -1 up to just under 1.
            const auto sample = qint16(uchar(pending[at]) | uchar(pending[at + 1]) << 8);
            m_samples.push_back(sample / 32768.0f);
        }
        pending.remove(0, whole);
        frames = qint64(m_samples.size());
        // The piece's arrival time minus the length of everything recorded so far is the latest
        // the recording can have begun. For example, 4410 frames put that 100 ms before arrival.
        // The minimum over all pieces keeps the tightest bound.
        const auto began = arrived - std::chrono::nanoseconds(frames * 1'000'000'000 / Rate);
        m_begin = std::min(m_begin, began);
        m_started = true;
    }
    parec.kill();
    parec.waitForFinished(5000);
}

std::vector<float> MonitorRecorder::samples() const
{
    std::lock_guard lock(m_mutex);
    return m_samples;
}

SteadyClock::time_point MonitorRecorder::timeAt(double seconds) const
{
    std::lock_guard lock(m_mutex);
    return m_begin + std::chrono::nanoseconds(qint64(seconds * 1e9));
}

// Onsets

namespace {

// The amplitude of one frequency in a Hann-windowed stretch (Goertzel).
double amplitude(const float *samples, int count, double hertz, int rate)
{
    // Goertzel's recurrence coefficient, 2cos(2πf/rate). count must be above 1, or the Hann term
    // divides by zero.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    double previous = 0, beforeThat = 0;
    for (int n = 0; n < count; ++n) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (count - 1));
        const double current = samples[n] * hann + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = current;
    }
    // The squared magnitude of the bin, from the last two values of the recurrence.
    const double power = previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
    // A Hann window passes half of a tone's amplitude.
    return 4 * std::sqrt(std::max(power, 0.0)) / count;
}

} // namespace

std::vector<Tone> tones(const std::vector<float> &samples, int rate, double hertz)
{
    // At 44100 Hz this gives a 441-sample window and, with integer division, a hop of 44 samples.
    const int window = rate / 100;
    const int hop = rate / 1000;
    std::vector<double> level;
    for (std::size_t start = 0; start + window <= samples.size(); start += hop)
        level.push_back(amplitude(samples.data() + start, window, hertz, rate));
    if (level.empty())
        return {};

    // The sounds that we listen for are far louder than 5% of full scale;
    // under that, a level is the edge of some other sound.
    const double loudest = *std::max_element(level.begin(), level.end());
    const double rise = std::max(0.5 * loudest, 0.05);
    // The gap between rise and fall is hysteresis, so a level that wobbles around one threshold
    // does not split a tone in two.
    const double fall = 0.5 * rise;
    // Turns a level index into seconds at the middle of its window. Index 100 gives (4400 + 220.5)
    // / 44100 ≈ 0.1048 s.
    auto centre = [&](double at) { return (at * hop + window / 2.0) / rate; };
    std::vector<Tone> found;
    bool quiet = true;
    for (std::size_t i = 1; i < level.size(); ++i) {
        if (quiet && level[i] >= rise) {
            // Where the level crossed, between the two windows' centres.
            const double between = (rise - level[i - 1]) / (level[i] - level[i - 1]);
            found.push_back({centre(double(i - 1) + between), 0});
            quiet = false;
        } else if (!quiet && level[i] < fall) {
            found.back().length = centre(double(i)) - found.back().onset;
            quiet = true;
        }
    }
    // A tone still sounding at the end lasts up to the centre of the last window.
    if (!quiet)
        found.back().length = centre(double(level.size() - 1)) - found.back().onset;
    return found;
}

std::vector<double> toneOnsets(const std::vector<float> &samples, int rate, double hertz)
{
    std::vector<double> onsets;
    for (const Tone &tone : tones(samples, rate, hertz))
        onsets.push_back(tone.onset);
    return onsets;
}

double millisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    // Negative when `to` comes before `from`.
    return std::chrono::duration<double, std::milli>(to - from).count();
}
