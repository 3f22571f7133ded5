/*
 * Hands a PCM sound's prepare and play calls to a SoundPlayer made by a function exported from a
 * library. The library sits at a fixed path relative to the program's folder. The lookup runs once
 * per process and its result, found or not, is kept. Each channel makes its player on the first
 * call that needs it; with no library both calls do nothing.
 */
#include "soundchannel.h"

#include "soundmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace forms {

namespace {

using CreatePlayer = SoundPlayer *(const PcmSound &);

// The module's entry point, loaded once; nullptr when it cannot be.
CreatePlayer *soundModule()
{
    // A static local is set up once, even when several threads call at the same time, so a failed
    // lookup is not tried again.
    static CreatePlayer *create = [] {
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(soundModuleFromProgram()));
        auto *found = reinterpret_cast<CreatePlayer *>(module.resolve("formsCreateSoundPlayer"));
        if (!found)
            qWarning("No sound: %s", qPrintable(module.errorString()));
        return found;
    }();
    return create;
}

} // namespace

SoundChannel::SoundChannel(const PcmSound &sound)
    : m_sound(sound)
{
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::prepare()
{
    if (SoundPlayer *made = player())
        made->prepare();
}

void SoundChannel::play(SoundPlayer::Clock::time_point asked)
{
    if (SoundPlayer *made = player())
        made->play(asked);
}

SoundPlayer *SoundChannel::player()
{
    // If the module's function returns nullptr, m_player stays empty and the next call tries
    // again.
    if (!m_player) {
        if (CreatePlayer *create = soundModule())
            m_player.reset(create(m_sound));
    }
    return m_player.get();
}

} // namespace forms
