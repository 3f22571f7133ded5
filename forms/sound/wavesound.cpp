#include "wavesound.h"

#include "soundchannel.h"
#include "soundthread.h"

#include <QFile>
#include <QThread>

namespace forms {

namespace {

QString localPath(const QUrl &source)
{
    return source.scheme() == "qrc" ? ":" + source.path() : source.toLocalFile();
}

quint32 le16(const QByteArray &data, qsizetype at)
{
    return uchar(data[at]) | uchar(data[at + 1]) << 8;
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    return le16(data, at) | le16(data, at + 2) << 16;
}

// The sound in a RIFF WAVE file of 16-bit PCM, cut to whole frames; false
// for any other file.
bool readWave(const QByteArray &wave, PcmSound &sound)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    bool pcm16 = false;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = le32(wave, at + 4);
        const qsizetype body = at + 8;
        if (body + size > wave.size())
            return false;
        if (id == "fmt " && size >= 16) {
            pcm16 = le16(wave, body) == 1 && le16(wave, body + 14) == 16;
            sound.channels = int(le16(wave, body + 2));
            sound.sampleRate = int(le32(wave, body + 4));
        } else if (id == "data") {
            if (!pcm16 || sound.channels < 1 || sound.sampleRate < 1)
                return false;
            sound.samples = wave.mid(body, size - size % sound.bytesPerFrame());
            return !sound.samples.isEmpty();
        }
        at = body + size + (size & 1);
    }
    return false;
}

} // namespace

WaveSound::WaveSound(QObject *parent)
    : QObject(parent)
{
}

WaveSound::~WaveSound()
{
    unload();
}

void WaveSound::load(const QUrl &source)
{
    unload();
    QFile file(localPath(source));
    if (!file.open(QIODevice::ReadOnly))
        throw SoundError(QString("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
    PcmSound sound;
    if (!readWave(file.readAll(), sound))
        throw SoundError(QString("%1: not a 16-bit PCM WAVE file").arg(file.fileName()).toStdString());
    m_source = source;
    m_sound = sound;
    m_channel = new SoundChannel(sound);
    m_channel->moveToThread(soundThread());
    connect(soundThread(), &QThread::finished, m_channel, &QObject::deleteLater);
    // So that the first play finds the sound module loaded and the server
    // reached.
    QMetaObject::invokeMethod(m_channel, &SoundChannel::prepare, Qt::QueuedConnection);
}

void WaveSound::unload()
{
    m_source.clear();
    m_sound = PcmSound();
    // A thread that does not run takes no events, nor any deletion asked
    // of it: its objects are deleted here.
    if (m_channel && soundThreadRuns())
        m_channel->deleteLater();
    else
        delete m_channel;
    m_channel.clear();
}

void WaveSound::play()
{
    if (!m_channel)
        return;
    SoundChannel *channel = m_channel;
    const SoundPlayer::Clock::time_point asked = SoundPlayer::Clock::now();
    QMetaObject::invokeMethod(channel, [channel, asked] { channel->play(asked); }, Qt::QueuedConnection);
}

} // namespace forms
