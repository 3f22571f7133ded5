#pragma once

#include "soundplayer.h"
#include "forms/widgets/mediaerror.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace forms {

class SoundChannel;

// A sound file that cannot be read.
class SoundError : public MediaError
{
public:
    using MediaError::MediaError;
};

// A sound from a 16-bit PCM WAVE file, played through the default audio
// output. load() reads the file; play() hands the sound to the sound thread
// (forms/sound/soundthread.h) and returns at once. Whatever the sound server
// does (absent, slow, frozen or restarting), nothing here waits on it: the
// worst it can do is keep the sound from being heard.
class WaveSound : public QObject
{
    Q_OBJECT
public:
    explicit WaveSound(QObject *parent = nullptr);
    ~WaveSound() override;

    // The file, e.g. in the program's resources ("qrc:/..."). Throws
    // SoundError when it cannot be read or is no 16-bit PCM WAVE file, and
    // then holds no sound at all.
    void load(const QUrl &source);
    // The file loaded, or an empty address when none is.
    QUrl source() const { return m_source; }
    // The samples loaded, whole frames only.
    QByteArray samples() const { return m_sound.samples; }
    int bytesPerFrame() const { return m_sound.bytesPerFrame(); }

    void play();

private:
    void unload();

    QUrl m_source;
    PcmSound m_sound;
    // Lives on the sound thread, which deletes it when it finishes.
    // Deleted here when the thread does not run.
    QPointer<SoundChannel> m_channel;
};

} // namespace forms
