#pragma once

#include "soundplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>

class QAudioSink;
class QIODevice;
class QMediaDevices;

namespace forms {

// Plays one sound through the default audio output, with Qt's sound system.
// Part of the sound module: it lives on the sound thread, and every call
// into Qt's sound system is made there.
//
// The output is opened at a play and closed once the sound has been quiet a
// while, so that each run of plays goes to the output that is the default
// then, from the server that runs then. An output that has failed (its
// server restarted, its device went away) or that is no longer the default
// is closed, and the next play opens it anew.
class SoundOutput : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    // A play asked for longer ago than this is dropped: it would no longer
    // go with what it was asked for.
    static constexpr std::chrono::milliseconds MaxDelay{250};

    explicit SoundOutput(const PcmSound &sound);
    ~SoundOutput() override;

    void prepare() override;
    void play(Clock::time_point asked) override;

private:
    bool open();
    void feed();
    void close();
    bool isWorking() const;
    void closeIfNoLongerDefault();
    int bufferMs() const;

    QAudioFormat m_format;
    QByteArray m_samples;
    QMediaDevices *m_devices = nullptr;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_output = nullptr;
    QAudioDevice m_device;
    // What is still to go to the output, and when it last took some.
    QByteArray m_pending;
    Clock::time_point m_lastTaken;
    QTimer m_feeder;
    QTimer m_closer;
};

} // namespace forms
