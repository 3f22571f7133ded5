#pragma once

#include "forms/widgets/mediaerror.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QAudioSink;
class QIODevice;

namespace forms {

// A sound file that cannot be read.
class SoundError : public MediaError
{
public:
    using MediaError::MediaError;
};

// A sound from a 16-bit PCM WAVE file, played through the default audio
// output. load() reads the file and opens the output, so that play() starts
// the sound at once; play() returns at once. Played again while it sounds,
// it starts anew once what the output holds already has sounded. Without an
// audio output, or without a sound server, it is silent.
class WaveSound : public QObject
{
    Q_OBJECT
public:
    explicit WaveSound(QObject *parent = nullptr);
    ~WaveSound() override;

    // The file, e.g. in the program's resources ("qrc:/..."). Throws
    // SoundError when it cannot be read or is no 16-bit PCM WAVE file.
    void load(const QUrl &source);
    QUrl source() const { return m_source; }
    // Whether it can be heard: the file is read and the output is open.
    bool isReady() const { return m_output != nullptr; }

    void play();

private:
    void close();
    void feed();

    QUrl m_source;
    QByteArray m_samples;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_output = nullptr;
    // What is still to go to the output.
    QByteArray m_pending;
    QTimer m_feeder;
};

} // namespace forms
