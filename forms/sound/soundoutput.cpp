#include "soundoutput.h"

#include <QAudioSink>
#include <QMediaDevices>

#include <mutex>

namespace forms {

namespace {

// How long an output stays open after its sound has ended, so that the
// plays of one countdown, a second apart, find it open.
constexpr int KeepOpenMs = 2000;
// How much longer than its buffer lasts an output may take nothing before
// it counts as stuck.
constexpr int StallMs = 1000;
// How often the rest of a sound is given to the output.
constexpr int FeedEveryMs = 10;

// Qt's sound system says, when it looks for the sound server and finds none
// (at the start, and again when the server has gone away), that it cannot
// reach it. To the programs that only means silence, so that line is left
// out; every other message goes on to the handler before.
constexpr char NoServerMessage[] = "PulseAudioService: pa_context_connect() failed";

// The handler before ours. It is set while ours is being installed, so ours
// waits for that: a message can come from any thread meanwhile.
std::mutex handlerMutex;
QtMessageHandler previousHandler = nullptr;

void skipNoServerMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String(NoServerMessage))
        return;
    QtMessageHandler previous;
    {
        const std::lock_guard<std::mutex> lock(handlerMutex);
        previous = previousHandler;
    }
    previous(type, context, message);
}

// Installed once, for as long as the program runs.
void installNoServerFilter()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        const std::lock_guard<std::mutex> lock(handlerMutex);
        previousHandler = qInstallMessageHandler(skipNoServerMessage);
    });
}

} // namespace

SoundOutput::SoundOutput(const PcmSound &sound)
    : m_samples(sound.samples)
    , m_feeder(this)
    , m_closer(this)
{
    m_format.setChannelCount(sound.channels);
    m_format.setSampleRate(sound.sampleRate);
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_feeder.setInterval(FeedEveryMs);
    connect(&m_feeder, &QTimer::timeout, this, &SoundOutput::feed);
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
    // The output starts once its buffer is full, so the sound is followed
    // by silence enough to fill it even when the sound is shorter. Played
    // again while it sounds, it starts anew once what the output holds
    // already has sounded.
    m_closer.stop();
    m_pending = m_samples + QByteArray(m_sink->bufferSize(), '\0');
    m_lastTaken = Clock::now();
    feed();
}

// Gives the output as much of the rest as it takes now, and comes back for
// more while some is left. An output that stops working, or that takes
// nothing for longer than its buffer lasts, is closed with the rest.
void SoundOutput::feed()
{
    if (!isWorking()) {
        close();
        return;
    }
    qsizetype room = qMin(qsizetype(m_sink->bytesFree()), m_pending.size());
    room -= room % m_format.bytesPerFrame();
    if (room > 0) {
        m_output->write(m_pending.constData(), room);
        m_pending.remove(0, room);
        m_lastTaken = Clock::now();
    } else if (Clock::now() - m_lastTaken > std::chrono::milliseconds(bufferMs() + StallMs)) {
        close();
        return;
    }
    if (!m_pending.isEmpty()) {
        if (!m_feeder.isActive())
            m_feeder.start();
        return;
    }
    m_feeder.stop();
    m_closer.start(bufferMs() + KeepOpenMs);
}

void SoundOutput::prepare()
{
    if (m_devices)
        return;
    installNoServerFilter();
    m_devices = new QMediaDevices(this);
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &SoundOutput::closeIfNoLongerDefault);
}

bool SoundOutput::open()
{
    prepare();
    m_device = QMediaDevices::defaultAudioOutput();
    if (m_device.isNull())
        return false;
    m_sink = new QAudioSink(m_device, m_format, this);
    // The server keeps about half of what is asked for as the buffer, and
    // a sound that fits in it goes in at once: it plays whole even when this
    // thread is held up meanwhile (opening another output, say).
    m_sink->setBufferSize(2 * m_samples.size());
    m_output = m_sink->start();
    if (!m_output) {
        close();
        return false;
    }
    return true;
}

void SoundOutput::close()
{
    m_feeder.stop();
    m_pending.clear();
    m_closer.stop();
    m_output = nullptr;
    m_device = QAudioDevice();
    delete m_sink;
    m_sink = nullptr;
}

// Whether the open output can still be written to. One whose server went
// away is stopped with an error; one whose stream the server ended (its
// device was removed, say) tells its room as less than none.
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

// How long the output's buffer takes to sound.
int SoundOutput::bufferMs() const
{
    return int(m_format.durationForBytes(qint32(m_sink->bufferSize())) / 1000);
}

} // namespace forms

extern "C" Q_DECL_EXPORT forms::SoundPlayer *formsCreateSoundPlayer(const forms::PcmSound &sound)
{
    return new forms::SoundOutput(sound);
}
