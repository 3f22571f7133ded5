#pragma once

// Hearing what the board plays: a private sound server with a null sink, a
// recorder of that sink's monitor, and the onsets of tones in the recording.
// Used by the sound test and by the sound benchmark.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using SteadyClock = std::chrono::steady_clock;

// A PulseAudio server of our own under a fresh runtime folder, with one null
// sink "rec" that every client plays to and whose monitor can be recorded.
// Started by the constructor, stopped by the destructor.
class PrivateSoundServer
{
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    bool isRunning() const { return m_pid > 0; }
    // Why the server did not start.
    QString failure() const { return m_failure; }

    // What a client needs to find the server.
    QProcessEnvironment clientEnvironment() const;

    // Stops the server, as a desktop does when it restarts its sound
    // service, and starts a new one in its place.
    bool restart();
    // Stops the server for good.
    void stop();
    // Stops the server's process where it is (SIGSTOP), so that it takes
    // connections and answers none, and lets it go on again (SIGCONT).
    void freeze();
    void thaw();
    // Runs pactl against the server; true when it succeeds.
    bool pactl(const QStringList &arguments) const;
    // Ends every stream that plays to the server, as the server does when
    // their device goes away; true when there was one to end.
    bool endPlayback() const;

private:
    bool start();

    QTemporaryDir m_home;
    qint64 m_pid = 0;
    QString m_failure;
};

// Records the null sink's monitor with parec, mono, in a thread of its own,
// and notes when each piece of the recording came in, so that a place in
// the recording can be told as a time on the steady clock.
class MonitorRecorder
{
public:
    static constexpr int Rate = 44100;

    explicit MonitorRecorder(const QProcessEnvironment &environment);
    ~MonitorRecorder();

    // Starts parec and returns once the first samples have come in.
    bool start();
    void stop();

    // The samples so far, from -1 to 1.
    std::vector<float> samples() const;
    // The steady-clock time of a place in the recording, in seconds from its
    // start. A piece can come late, never early, so the piece that came the
    // soonest after its samples fixes when the recording began.
    SteadyClock::time_point timeAt(double seconds) const;

private:
    void record();

    QProcessEnvironment m_environment;
    std::thread m_thread;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_started = false;
    std::atomic<bool> m_failed = false;
    mutable std::mutex m_mutex;
    std::vector<float> m_samples;
    SteadyClock::time_point m_begin = SteadyClock::time_point::max();
};

// A tone heard in a recording: where it sets in and how long it lasts, in
// seconds.
struct Tone
{
    double onset;
    double length;
};

// Where a tone of the given frequency sounds: it sets in where its level
// rises through half its loudest after having fallen under a quarter of it,
// and lasts until its level falls under that quarter again (or the
// recording ends); a tone under 5% of full scale is not heard at all. The
// level is taken over 10 ms windows.
std::vector<Tone> tones(const std::vector<float> &samples, int rate, double hertz);

// The onsets of those tones, in seconds from the recording's start.
std::vector<double> toneOnsets(const std::vector<float> &samples, int rate, double hertz);

// Milliseconds from one time to another.
double millisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to);
