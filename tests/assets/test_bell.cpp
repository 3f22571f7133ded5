// The quiz board's bell clip: its layout as a WAVE file and its sound,
// measured from the samples.
#include "assetfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Frames is the number of stereo frames. The chunk test checks it against the fact chunk and
// against the data size, 73144 / 4.
constexpr int Rate = 22050;
constexpr int Frames = 18286;

class Bell : public testing::Test
{
protected:
    // 12 bytes of RIFF header, 24 of fmt chunk, 12 of fact chunk and 8 of data chunk header put
    // the first sample at byte 56, as the chunk test's offsets confirm.
    static constexpr qsizetype SamplesAt = 56;

    QByteArray wave = readAsset("bell.wav");

    qint16 sample(int frame, int channel) const
    {
        // Each frame is four bytes, a left and then a right 16-bit sample. The cast makes the
        // little-endian word signed. Frame 1, right channel, is at 56 + 4 + 2 = 62.
        return qint16(le16(wave, SamplesAt + 4 * frame + 2 * channel));
    }

    std::vector<double> left() const
    {
        // Only the left channel is taken, since another test requires both channels to be equal
        // sample for sample.
        std::vector<double> samples(Frames);
        for (int frame = 0; frame < Frames; ++frame)
            samples[frame] = sample(frame, 0);
        return samples;
    }
};

// The root mean square of count samples starting at from. The caller keeps the range inside the
// vector.
double rms(const std::vector<double> &samples, int from, int count)
{
    double sum = 0;
    for (int i = from; i < from + count; ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / count);
}

// Strength of one frequency in the first `count` samples (Goertzel), seen
// through a Hann window or through none.
double strength(const std::vector<double> &samples, int count, double hertz, bool hann = true)
{
    // The angle a sample of the probed frequency turns through: 1300 Hz at 22050 Hz gives about
    // 0.37 rad.
    const double w = 2 * std::numbers::pi * hertz / Rate;
    double previous = 0, beforeThat = 0;
    for (int n = 0; n < count; ++n) {
        // The Hann weight rises from 0 at sample 0 to 1 in the middle and falls back to 0 at
        // sample count - 1, which softens the abrupt cut at the ends of the stretch.
        const double weight = hann ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (count - 1)) : 1.0;
        const double current = samples[n] * weight + 2 * std::cos(w) * previous - beforeThat;
        beforeThat = previous;
        previous = current;
    }
    // The magnitude comes from the last two filter states. It grows with count and depends on the
    // window, so strengths compare only within one Spectrum.
    return std::sqrt(previous * previous + beforeThat * beforeThat
                     - 2 * std::cos(w) * previous * beforeThat);
}

struct Peak
{
    double hertz;
    double strength;
};

// One way of taking the spectrum of the clip's start.
struct Spectrum
{
    const char *name;
    int frames;
    bool hann;
    double fromHertz;
    double toHertz;
    double stepHertz;
};

// The first way probes 4410 frames at 981 frequencies, the second 8192 frames at 157. The test
// must pass under both, so its ranking does not rest on one choice of window and grid.
const Spectrum Spectra[] = {
    {"first 0.2 s, Hann window, 10 Hz steps", Rate / 5, true, 200, 10000, 10},
    {"first 8192 frames, no window, 50 Hz steps", 8192, false, 200, 8000, 50},
};

// The local maxima of the spectrum, strongest first.
std::vector<Peak> spectrumPeaks(const std::vector<double> &samples, const Spectrum &how)
{
    std::vector<Peak> spectrum;
    for (double hertz = how.fromHertz; hertz <= how.toHertz; hertz += how.stepHertz)
        spectrum.push_back({hertz, strength(samples, how.frames, hertz, how.hann)});
    std::vector<Peak> peaks;
    for (size_t i = 1; i + 1 < spectrum.size(); ++i) {
        // A point must be strictly above its left neighbour but only not below its right one, so a
        // flat top of equal values yields a single peak, its leftmost point. The first and last
        // points are never peaks.
        if (spectrum[i].strength > spectrum[i - 1].strength
            && spectrum[i].strength >= spectrum[i + 1].strength)
            peaks.push_back(spectrum[i]);
    }
    // Sorted strongest first, so peaks[0] is the strongest peak and a find_if over the list meets
    // stronger peaks before weaker ones.
    std::sort(peaks.begin(), peaks.end(),
              [](const Peak &a, const Peak &b) { return a.strength > b.strength; });
    return peaks;
}

TEST_F(Bell, HasTheChunksInOrderWithTheirSizes)
{
    ASSERT_EQ(wave.size(), 73200);
    EXPECT_EQ(wave.mid(0, 4), "RIFF");
    EXPECT_EQ(le32(wave, 4), 73200 - 8);
    EXPECT_EQ(wave.mid(8, 4), "WAVE");
    EXPECT_EQ(wave.mid(12, 4), "fmt ");
    EXPECT_EQ(le32(wave, 16), 16);
    EXPECT_EQ(wave.mid(36, 4), "fact");
    EXPECT_EQ(le32(wave, 40), 4);
    EXPECT_EQ(le32(wave, 44), Frames);
    EXPECT_EQ(wave.mid(48, 4), "data");
    EXPECT_EQ(le32(wave, 52), 73144);
    EXPECT_EQ(73144 / 4, Frames);
}

TEST_F(Bell, IsStereoPcmAt22050HzIn16Bits)
{
    EXPECT_EQ(le16(wave, 20), 1) << "PCM";
    EXPECT_EQ(le16(wave, 22), 2) << "channels";
    EXPECT_EQ(le32(wave, 24), Rate);
    EXPECT_EQ(le32(wave, 28), 88200) << "bytes a second";
    EXPECT_EQ(le16(wave, 32), 4) << "bytes a frame";
    EXPECT_EQ(le16(wave, 34), 16) << "bits a sample";
}

TEST_F(Bell, SamplesAreEightBitStepsAlikeInBothChannelsWithPeak23040)
{
    int peak = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        ASSERT_EQ(sample(frame, 0), sample(frame, 1)) << "frame " << frame;
        // A zero low byte makes every sample a multiple of 256, and the required peak is 23040 =
        // 90 × 256.
        ASSERT_EQ(sample(frame, 0) % 256, 0) << "frame " << frame;
        peak = std::max(peak, std::abs(int(sample(frame, 0))));
    }
    EXPECT_EQ(peak, 23040);
}

// Ranked, not only present: on a fine windowed grid and on a coarse
// unwindowed one alike, the partials near 1.3 and 1.6 kHz are stronger than
// every other peak of the spectrum, and those near 3.4, 4.2 and 6.8 kHz are
// weaker but plainly there.
TEST_F(Bell, PartialsNear1300And1600HzAreTheStrongestTheOthersWeaker)
{
    const std::vector<double> samples = left();
    for (const Spectrum &how : Spectra) {
        SCOPED_TRACE(how.name);
        const std::vector<Peak> peaks = spectrumPeaks(samples, how);
        // Since peaks are sorted, this returns the strongest peak within 100 Hz of the frequency,
        // or end() if there is none.
        auto peakNear = [&](double hertz) {
            return std::find_if(peaks.begin(), peaks.end(),
                                [&](const Peak &peak) { return std::abs(peak.hertz - hertz) <= 100; });
        };
        const auto low = peakNear(1300);
        const auto high = peakNear(1600);
        ASSERT_NE(low, peaks.end()) << "no partial near 1300 Hz";
        ASSERT_NE(high, peaks.end()) << "no partial near 1600 Hz";
        // This is tighter than the 100 Hz search: a peak found at 1370 Hz passes peakNear but
        // fails here.
        EXPECT_NEAR(low->hertz, 1300, 60);
        EXPECT_NEAR(high->hertz, 1600, 60);
        // Every other peak must stay below the weaker of the pair, so the two rank first and
        // second in either order.
        const double secondStrongest = std::min(low->strength, high->strength);
        for (auto peak = peaks.begin(); peak != peaks.end(); ++peak) {
            if (peak == low || peak == high)
                continue;
            EXPECT_LT(peak->strength, secondStrongest) << "the peak at " << peak->hertz << " Hz";
        }

        // The strength at 5500 Hz stands for the level between the partials, measured the same way
        // as the peaks.
        const double quietBand = strength(samples, how.frames, 5500, how.hann);
        for (double hertz : {3400.0, 4200.0, 6800.0}) {
            const auto found = peakNear(hertz);
            ASSERT_NE(found, peaks.end()) << hertz << " Hz";
            // The peak must be at least 5% of the strongest peak and 20 times the quiet band, so a
            // faint ripple does not count as a partial.
            EXPECT_GT(found->strength, 0.05 * peaks[0].strength) << hertz << " Hz";
            EXPECT_GT(found->strength, 20 * quietBand) << hertz << " Hz";
        }
    }
}

TEST_F(Bell, StartsAtFullLevelAndWeakensSlowly)
{
    const std::vector<double> samples = left();
    // Windows of 441 frames. The loop compares each full window after the first with the first
    // window, and the last 205 frames, which do not fill a window, go unchecked.
    const int window = Rate / 50; // 20 ms
    const double start = rms(samples, 0, window);
    for (int from = window; from + window <= Frames; from += window)
        EXPECT_LE(rms(samples, from, window), start) << "at frame " << from;
    // 0.7 s is frame 15435.
    const double late = rms(samples, int(0.7 * Rate), window);
    EXPECT_GT(late, 0.2 * start) << "still ringing at 0.7 s";
    EXPECT_LT(late, 0.8 * start) << "weaker at 0.7 s";
}

TEST_F(Bell, DiesAwayInItsLast50Milliseconds)
{
    const std::vector<double> samples = left();
    // 1102 frames, 50 ms rounded down. The fade starts at frame 17184, and the reference level
    // comes from the 1102 frames before it.
    const int fade = Rate / 20;
    const int fadeStart = Frames - fade;
    const double before = rms(samples, fadeStart - fade, fade);
    // Steps of 220 frames give chunks starting at 17184, 17404, …, 18284. The min trims the last
    // chunk to the 2 frames that remain.
    const int step = fade / 5;
    double previous = before;
    for (int from = fadeStart; from < Frames; from += step) {
        const double level = rms(samples, from, std::min(step, Frames - from));
        EXPECT_LT(level, previous) << "at frame " << from;
        previous = level;
    }
    EXPECT_LT(previous, 0.15 * before);
    // The clip must end on an exact zero, not merely on a small value.
    EXPECT_EQ(sample(Frames - 1, 0), 0);
}

} // namespace

// The beep: a short mono tone, 0.2 s of 16-bit PCM, at full level within its
// first few milliseconds and well under full scale.
TEST(Beep, IsAFifthOfASecondOfMonoPcmStartingAtOnce)
{
    const QByteArray wave = readAsset("beep.wav");
    // A 44-byte header followed by 4410 mono 16-bit samples, which is 0.2 s at 22050 Hz.
    ASSERT_EQ(wave.size(), 44 + 2 * 4410);
    EXPECT_EQ(wave.mid(0, 4), "RIFF");
    EXPECT_EQ(le32(wave, 4), wave.size() - 8);
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wave, 20), 1) << "PCM";
    EXPECT_EQ(le16(wave, 22), 1) << "channels";
    EXPECT_EQ(le32(wave, 24), Rate);
    EXPECT_EQ(le16(wave, 34), 16) << "bits a sample";
    EXPECT_EQ(wave.mid(36, 4), "data");
    EXPECT_EQ(le32(wave, 40), 2 * 4410) << "0.2 s";

    int peak = 0;
    int firstFullLevel = -1;
    for (int frame = 0; frame < 4410; ++frame) {
        const int level = std::abs(int(qint16(le16(wave, 44 + 2 * frame))));
        peak = std::max(peak, level);
        // Records the first frame whose magnitude passes 11000. It must come before frame 110,
        // which is Rate / 200.
        if (firstFullLevel < 0 && level > 11000)
            firstFullLevel = frame;
    }
    // 16384 is half of the 32768 that a 16-bit sample can reach.
    EXPECT_LT(peak, 16384) << "under half of full scale";
    EXPECT_GE(firstFullLevel, 0);
    EXPECT_LT(firstFullLevel, Rate / 200) << "at full level within 5 ms";
}
