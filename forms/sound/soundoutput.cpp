#include "soundoutput.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace forms {

namespace {

// How long an output stays open after its sound has ended, so that the
// plays of one countdown, a second apart, find it open.
constexpr int KeepOpenMs = 2000;

// Qt's sound system says once, when it first looks for the sound server,
// that it cannot reach it. To the programs that only means silence, so that
// one line is left out; every other message goes on to the handler before.
constexpr char NoServerMessage[] = "PulseAudioService: pa_context_connect() failed";
QtMessageHandler previousHandler = nullptr;

void skipNoServerMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String(NoServerMessage))
        return;
    previousHandler(type, context, message);
}

} // namespace

SoundOutput::SoundOutput(const QAudioFormat &format, const QByteArray &samples)
    : m_format(format)
    , m_samples(samples)
    , m_closer(this)
{
    m_closer.setSingleShot(true);
    connect(&m_closer, &QTimer::timeout, this, &SoundOutput::close);
}

SoundOutput::~SoundOutput()
{
    close();
}

void SoundOutput::play(Clock::time_point asked)
{
    if (Clock::now() - asked > MaxDelay)
        return;
    if (!isWorking())
        close();
    if (!m_sink && !open())
        return;
    // The output starts once its buffer is full, and the buffer is made to
    // hold the whole sound: it goes in at once, followed by silence where
    // the buffer is larger.
    QByteArray sound = m_samples;
    sound.append(qMax(qsizetype(0), m_sink->bufferSize() - sound.size()), '\0');
    qsizetype room = qMin(qsizetype(m_sink->bytesFree()), sound.size());
    room -= room % m_format.bytesPerFrame();
    m_output->write(sound.constData(), room);
    m_closer.start(durationMs(sound.size()) + KeepOpenMs);
}

void SoundOutput::prepare()
{
    if (m_devices)
        return;
    previousHandler = qInstallMessageHandler(skipNoServerMessage);
    m_devices = new QMediaDevices(this);
    qInstallMessageHandler(previousHandler);
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &SoundOutput::closeIfNoLongerDefault);
}

bool SoundOutput::open()
{
    prepare();
    m_device = QMediaDevices::defaultAudioOutput();
    if (m_device.isNull())
        return false;
    m_sink = new QAudioSink(m_device, m_format, this);
    m_sink->setBufferSize(m_samples.size());
    m_output = m_sink->start();
    if (!m_output) {
        close();
        return false;
    }
    return true;
}

void SoundOutput::close()
{
    m_closer.stop();
    m_output = nullptr;
    m_device = QAudioDevice();
    delete m_sink;
    m_sink = nullptr;
}

// Whether the open output can still be written to. One whose server went
// away is stopped with an error; one whose stream the server ended (its
// device was removed, say) has no room at all.
bool SoundOutput::isWorking() const
{
    return m_sink && m_sink->state() != QAudio::StoppedState && m_sink->error() != QAudio::FatalError
           && m_sink->error() != QAudio::OpenError && m_sink->error() != QAudio::IOError
           && m_sink->bytesFree() >= 0;
}

void SoundOutput::closeIfNoLongerDefault()
{
    if (m_sink && QMediaDevices::defaultAudioOutput() != m_device)
        close();
}

int SoundOutput::durationMs(qsizetype bytes) const
{
    return int(m_format.durationForBytes(qint32(bytes)) / 1000);
}

} // namespace forms
