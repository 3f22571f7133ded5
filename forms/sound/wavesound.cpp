#include "wavesound.h"

#include "soundoutput.h"
#include "soundthread.h"

#include <QFile>
#include <QThread>
#include <QTimer>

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

// The samples and their format from a RIFF WAVE file of 16-bit PCM, cut to
// whole frames; false for any other file.
bool readWave(const QByteArray &wave, QAudioFormat &format, QByteArray &samples)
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
            format.setChannelCount(int(le16(wave, body + 2)));
            format.setSampleRate(int(le32(wave, body + 4)));
            format.setSampleFormat(QAudioFormat::Int16);
        } else if (id == "data") {
            if (!pcm16 || !format.isValid())
                return false;
            samples = wave.mid(body, size - size % format.bytesPerFrame());
            return !samples.isEmpty();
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
    QAudioFormat format;
    QByteArray samples;
    if (!readWave(file.readAll(), format, samples))
        throw SoundError(QString("%1: not a 16-bit PCM WAVE file").arg(file.fileName()).toStdString());
    m_source = source;
    m_format = format;
    m_samples = samples;
    m_output = new SoundOutput(format, samples);
    m_output->moveToThread(soundThread());
    connect(soundThread(), &QThread::finished, m_output, &QObject::deleteLater);
    // The sound server is reached for once the event loop runs, when the
    // windows have been shown, so that the first play finds it; a play that
    // comes sooner reaches for it itself.
    QTimer::singleShot(0, this, [output = m_output] {
        if (output)
            QMetaObject::invokeMethod(output, &SoundOutput::prepare, Qt::QueuedConnection);
    });
}

void WaveSound::unload()
{
    m_source.clear();
    m_format = QAudioFormat();
    m_samples.clear();
    if (m_output)
        m_output->deleteLater(); // on the sound thread
    m_output.clear();
}

void WaveSound::play()
{
    if (!m_output)
        return;
    SoundOutput *output = m_output;
    const SoundOutput::Clock::time_point asked = SoundOutput::Clock::now();
    QMetaObject::invokeMethod(output, [output, asked] { output->play(asked); }, Qt::QueuedConnection);
}

} // namespace forms
