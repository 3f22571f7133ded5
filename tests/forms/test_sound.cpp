// Built-in sounds that cannot be read: the player refuses them, and a
// program whose start-up meets one says so and ends.
#include "forms/sound/beepsound.h"
#include "forms/sound/soundthread.h"
#include "forms/sound/soundobject.h"
#include "forms/sound/wavesound.h"
#include "forms/widgets/window.h"

#include "testsupport.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace forms;

namespace {

// A RIFF WAVE file with one "fmt " chunk and one "data" chunk.
QByteArray waveFile(quint16 encoding, quint16 bitsPerSample, qint32 dataSize, int dataBytes)
{
    auto le16 = [](quint16 v) {
        QByteArray bytes;
        bytes.append(char(v & 0xFF)).append(char(v >> 8));
        return bytes;
    };
    auto le32 = [&](quint32 v) { return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16)); };
    const quint16 channels = 1;
    const quint32 rate = 22050;
    const quint16 frameBytes = quint16(channels * bitsPerSample / 8);
    QByteArray fmt = le16(encoding) + le16(channels) + le32(rate) + le32(rate * frameBytes)
                     + le16(frameBytes) + le16(bitsPerSample);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt
                      + QByteArray("data") + le32(quint32(dataSize)) + QByteArray(dataBytes, '\0');
    return "RIFF" + le32(quint32(body.size())) + body;
}

struct SoundCase
{
    const char *name;
    QByteArray bytes;
};

class UnreadableSound : public ::testing::TestWithParam<SoundCase>
{
protected:
    QUrl write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath("sound.wav");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_P(UnreadableSound, IsRefusedWithItsName)
{
    const QUrl url = write(GetParam().bytes);
    WaveSound sound;
    try {
        sound.load(url);
        FAIL() << "loaded";
    } catch (const SoundError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(url.toLocalFile())) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSound,
    testing::Values(SoundCase{"empty", {}},
                    SoundCase{"text", "not a sound at all"},
                    SoundCase{"eight_bit", waveFile(1, 8, 100, 100)},
                    SoundCase{"compressed", waveFile(2, 16, 100, 100)},
                    SoundCase{"data_cut_short", waveFile(1, 16, 1000, 100)},
                    SoundCase{"no_samples", waveFile(1, 16, 0, 0)},
                    SoundCase{"less_than_a_frame", waveFile(1, 16, 1, 1)}),
    [](const testing::TestParamInfo<SoundCase> &info) { return std::string(info.param.name); });

TEST(UnreadableSound, AMissingFileIsRefused)
{
    WaveSound sound;
    EXPECT_THROW(sound.load(QUrl("qrc:/no/such/sound.wav")), SoundError);
}

namespace {

// A sound file in a folder of its own.
class SoundFile
{
public:
    explicit SoundFile(const QByteArray &bytes)
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString path() const { return m_dir.filePath("sound.wav"); }
    QUrl url() const { return QUrl::fromLocalFile(path()); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(ReadableSound, LoadsWithoutComplaint)
{
    const SoundFile file(waveFile(1, 16, 4410, 4410));
    WaveSound sound;
    EXPECT_NO_THROW(sound.load(file.url()));
    EXPECT_EQ(sound.source(), file.url());
    EXPECT_EQ(sound.samples().size(), 4410);
}

// A data chunk that ends inside a frame: the part frame is left out, so that
// the output is only ever given whole frames.
TEST(ReadableSound, IsCutToWholeFrames)
{
    const SoundFile file(waveFile(1, 16, 4411, 4411));
    WaveSound sound;
    sound.load(file.url());
    EXPECT_EQ(sound.samples().size(), 4410);
    EXPECT_EQ(sound.samples().size() % sound.bytesPerFrame(), 0);
}

// After a failed load the player holds nothing, and loading the same file
// again fails again: it never passes for the sound it used to hold.
TEST(UnreadableSound, LeavesThePlayerEmptyEveryTime)
{
    const SoundFile good(waveFile(1, 16, 4410, 4410));
    const SoundFile damaged("not a sound at all");
    WaveSound sound;
    sound.load(good.url());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(sound.load(damaged.url()), SoundError);
        EXPECT_TRUE(sound.source().isEmpty());
        EXPECT_TRUE(sound.samples().isEmpty());
        EXPECT_NO_THROW(sound.play());
    }
}

TEST(UnreadableSound, IsRefusedAsTheBeepEveryTime)
{
    const SoundFile damaged("not a sound at all");
    EXPECT_THROW(loadBeepSound(damaged.url()), SoundError);
    EXPECT_THROW(loadBeepSound(damaged.url()), SoundError);
}

namespace {

// A start-up window whose built-in clip is damaged.
class DamagedSoundWindow : public Window
{
public:
    DamagedSoundWindow() : Window(Border::Sizable, QRect(100, 100, 300, 200), "повреждённый звук")
    {
        auto *sound = new SoundObject(this, "OLE1", QRect(10, 10, 65, 25));
        sound->setClip(QUrl("qrc:/no/such/bell.wav"));
    }
};

} // namespace

TEST(Startup, ADamagedBuiltInSoundIsReportedAndEndsTheProgram)
{
    // Ends the event loop if the window shows in spite of its sound.
    const EventLoopDeadline deadline(10000);

    QString message;
    int status = 0;
    const int boxes = answerModalBoxes([&] { status = runStartupWindow<DamagedSoundWindow>(); },
                                       [&](QMessageBox &box) {
                                           message = box.text();
                                           clickOk(box);
                                       });

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(message.contains("картинку, курсор или звук")) << message.toStdString();
    EXPECT_TRUE(message.contains("bell.wav")) << message.toStdString();
}

namespace {

// Whether the sound module (and so Qt's sound system) is loaded into this
// process.
bool soundModuleLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libforms_sound_module");
}

// The beep of the windows below.
QUrl beepFile;

// A start-up window that has loaded the beep when it meets a damaged clip.
class FailingAfterTheBeepWindow : public Window
{
public:
    FailingAfterTheBeepWindow()
        : Window(Border::Sizable, QRect(100, 100, 300, 200), "звук и повреждённый звук")
    {
        loadBeepSound(beepFile);
        auto *sound = new SoundObject(this, "OLE1", QRect(10, 10, 65, 25));
        sound->setClip(QUrl("qrc:/no/such/bell.wav"));
    }
};

// A window with a sound, which notes whether the sound thread ran when the
// window was first painted.
class SoundWindow : public Window
{
public:
    SoundWindow() : Window(Border::Sizable, QRect(100, 100, 300, 200), "звук")
    {
        auto *sound = new SoundObject(this, "OLE1", QRect(10, 10, 65, 25));
        sound->setClip(beepFile);
    }

    bool painted = false;
    bool soundThreadRanAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!painted)
            soundThreadRanAtFirstPaint = soundThreadRuns();
        painted = true;
    }
};

} // namespace

// Loading the sound module and reaching the sound server never compete with
// the first drawing of a window, and a program whose start-up fails does
// neither. The only test here that draws a window: no other may start the
// sound thread before it.
TEST(SoundThread, StartsOnlyOnceAProgramWindowHasBeenDrawn)
{
    const SoundFile beep(waveFile(1, 16, 4410, 4410));
    beepFile = beep.url();

    int status = 0;
    // The box stays open a while, as it does for a reader.
    const auto readAndClose = [](QMessageBox &box) { QTimer::singleShot(300, &box, [&box] { clickOk(box); }); };
    const int boxes =
        answerModalBoxes([&] { status = runStartupWindow<FailingAfterTheBeepWindow>(); }, readAndClose);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(status, 1);
    QTest::qWait(200);
    EXPECT_FALSE(soundThreadRuns()) << "the start-up failure box started the sound thread";
    EXPECT_FALSE(soundModuleLoaded()) << "the start-up failure box loaded the sound module";

    SoundWindow window;
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return soundThreadRuns() && soundModuleLoaded(); }, 10000));
    EXPECT_TRUE(window.painted);
    EXPECT_FALSE(window.soundThreadRanAtFirstPaint);
}
