#pragma once

// Between the sound thread and the sound module. The module holds all the
// code that calls Qt's sound system, which brings Qt Multimedia and a score
// of libraries with it; the sound thread loads it once the windows have
// shown, so that a program's start never waits for them.
#include <QByteArray>

#include <chrono>

namespace forms {

// One sound played through the default audio output. Made, used and
// deleted on the sound thread.
class SoundPlayer
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~SoundPlayer() = default;

    // Reaches the sound server and learns its outputs, so that the first
    // play need not wait for that.
    virtual void prepare() = 0;
    // Plays the sound once, unless it was asked for too long ago to go with
    // what it was asked for, or there is no output to play it through.
    virtual void play(Clock::time_point asked) = 0;
};

// The samples of a sound: 16-bit PCM, whole frames.
struct PcmSound
{
    int channels = 0;
    int sampleRate = 0;
    QByteArray samples;

    int bytesPerFrame() const { return 2 * channels; }
};

} // namespace forms

// The module's one entry point, looked up by this name.
extern "C" forms::SoundPlayer *formsCreateSoundPlayer(const forms::PcmSound &sound);
