#include "wavesound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

namespace forms {

namespace {

// Qt's sound system says once, when it starts, that it cannot reach the
// sound server. To the programs that only means silence, so that one line
// is left out; every other message goes on to the handler before.
constexpr char NoServerMessage[] = "PulseAudioService: pa_context_connect() failed";
QtMessageHandler previousHandler = nullptr;

void skipNoServerMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String(NoServerMessage))
        return;
    previousHandler(type, context, message);
}

void startSoundSystemQuietly()
{
    previousHandler = qInstallMessageHandler(skipNoServerMessage);
    QMediaDevices::audioOutputs();
    qInstallMessageHandler(previousHandler);
}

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

// The samples and their format from a RIFF WAVE file of 16-bit PCM; false
// for any other file.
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
            samples = wave.mid(body, size);
            return pcm16 && format.isValid() && !samples.isEmpty();
        }
        at = body + size + (size & 1);
    }
    return false;
}

// Whether the system has an audio output to play sounds through.
bool hasAudioOutput()
{
    static bool started = false;
    if (!started) {
        startSoundSystemQuietly();
        started = true;
    }
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

WaveSound::WaveSound(QObject *parent)
    : QObject(parent)
{
    m_feeder.setInterval(10);
    connect(&m_feeder, &QTimer::timeout, this, &WaveSound::feed);
}

WaveSound::~WaveSound()
{
    close();
}

void WaveSound::load(const QUrl &source)
{
    close();
    m_source = source;
    QFile file(localPath(source));
    if (!file.open(QIODevice::ReadOnly))
        throw SoundError(QString("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
    QAudioFormat format;
    if (!readWave(file.readAll(), format, m_samples))
        throw SoundError(QString("%1: not a 16-bit PCM WAVE file").arg(file.fileName()).toStdString());
    if (!hasAudioOutput())
        return;
    // Pushed to, so that the output is quiet between plays and starts as
    // soon as a play gives it samples.
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    m_output = m_sink->start();
}

void WaveSound::close()
{
    m_feeder.stop();
    m_pending.clear();
    m_output = nullptr;
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
}

void WaveSound::play()
{
    if (!m_output)
        return;
    // The output starts once its buffer is full, so the sound is followed
    // by silence enough to fill it even when the sound is shorter.
    m_pending = m_samples + QByteArray(m_sink->bufferSize(), '\0');
    feed();
}

// Gives the output as much of the rest as it takes now, and comes back for
// more while some is left.
void WaveSound::feed()
{
    const qsizetype frameBytes = m_sink->format().bytesPerFrame();
    qsizetype room = qMin(qsizetype(m_sink->bytesFree()), m_pending.size());
    room -= room % frameBytes;
    if (room > 0) {
        m_output->write(m_pending.constData(), room);
        m_pending.remove(0, room);
    }
    if (m_pending.isEmpty())
        m_feeder.stop();
    else if (!m_feeder.isActive())
        m_feeder.start();
}

} // namespace forms
