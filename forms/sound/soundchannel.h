#pragma once

#include "soundplayer.h"

#include <QObject>

#include <memory>

namespace forms {

// One sound on the sound thread (soundthread.h): it lives there and hands
// its plays to the sound module's player, which it makes at the first need,
// loading the module then. Without the module it stays silent.
class SoundChannel : public QObject
{
    Q_OBJECT
public:
    explicit SoundChannel(const PcmSound &sound);
    ~SoundChannel() override;

    void prepare();
    void play(SoundPlayer::Clock::time_point asked);

private:
    SoundPlayer *player();

    PcmSound m_sound;
    std::unique_ptr<SoundPlayer> m_player;
};

} // namespace forms
