/*
 * Feeds made-up stereo signals through a Limiter and checks three things: below the ceiling the
 * output is the input, only later; above it the true peak is held down yet stays loud; after a
 * loud stretch the gain comes back. A Signal gives one sample per frame and channel, render() lays
 * these out as interleaved left and right pairs, and limit() sends them through in uneven blocks.
 * truePeak() then measures the result independently of the limiter. Each case builds a new
 * Limiter, because delayed samples and gain carry over from one process() call to the next.
 */
#include "platform/audio/limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/game_clips.h"
#include "platform/audio/mixer.h"  // its ceiling

namespace wr::audio {
namespace {

// Fixed-size state only: nothing on the heap, so the audio thread never allocates in it.
static_assert(std::is_trivially_copyable_v<Limiter>);

constexpr double kPi = 3.141592653589793;
// The level 1 dB below full scale as a linear factor, about 0.891.
const float kMinusOneDbtp = static_cast<float>(std::pow(10.0, -1.0 / 20.0));

using Signal = std::function<float(int frame, int channel)>;

// `frames` of the signal, then `tail` frames of silence.
std::vector<float> render(const Signal& signal, int frames, int tail = 0) {
    // Sized in samples, two per frame, and zeroed, so the tail needs no writing of its own.
    std::vector<float> s(2 * static_cast<std::size_t>(frames + tail), 0.0f);
    for (int f = 0; f < frames; ++f)
        for (int ch = 0; ch < 2; ++ch) s[2 * f + ch] = signal(f, ch);
    return s;
}

// Runs `in` through `limiter` in blocks of uneven sizes, as a device's callback might ask.
std::vector<float> limit(Limiter& limiter, std::vector<float> in) {
    // For 6000 frames the six sizes, 1929 frames together, go round three times, then come 1, 7,
    // 64 and a last block cut from 500 to 141. The limiter's state has to carry across these
    // joins.
    static constexpr int kBlocks[] = {1, 7, 64, 500, 1024, 333};
    const int frames = static_cast<int>(in.size() / 2);
    for (int at = 0, b = 0; at < frames; ++b) {
        const int n = std::min(kBlocks[b % 6], frames - at);
        limiter.process(in.data() + 2 * at, n);
        at += n;
    }
    return in;
}

// Peak between the samples too, read at 8 times the rate through a long windowed sinc: a
// stricter look than the limiter's own short estimate.
float truePeak(const std::vector<float>& stereo) {
    constexpr int kHalf = 32, kOver = 8;
    static const std::vector<double> kernel = [] {  // [phase][tap], taps f-31 .. f+32
        std::vector<double> k;
        // Eight rows of 64 weights, one row per eighth of a frame. Row 0 falls on the samples
        // themselves: its weight is 1 at j = 0 and practically 0 elsewhere. The cosine window
        // fades the sinc to 0 at 32 frames away, so cutting it off there leaves no step.
        for (int p = 0; p < kOver; ++p) {
            for (int j = -kHalf + 1; j <= kHalf; ++j) {
                const double u = static_cast<double>(p) / kOver - j;
                const double sinc = u == 0.0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
                k.push_back(sinc * (0.5 + 0.5 * std::cos(kPi * u / kHalf)));
            }
        }
        return k;
    }();
    const int frames = static_cast<int>(stereo.size() / 2);
    double peak = 0.0;
    for (int ch = 0; ch < 2; ++ch) {
        for (int f = 0; f + 1 < frames; ++f) {
            for (int p = 0; p < kOver; ++p) {
                const double* k = &kernel[static_cast<std::size_t>(p) * 2 * kHalf];
                double v = 0.0;
                // Taps beyond either end of the signal are skipped, which counts them as silence.
                // The index turns j = f - 31 into 0 and j = f + 32 into 63.
                for (int j = std::max(0, f - kHalf + 1); j <= std::min(frames - 1, f + kHalf); ++j)
                    v += stereo[2 * j + ch] * k[j - f + kHalf - 1];
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return static_cast<float>(peak);
}

// Hashes the frame and channel instead of running a generator, so a sample has the same value in
// whatever order it is asked for. The unsigned products wrap by definition, and the low 16 bits
// map to -1 up to just under 1.
float noise(int frame, int channel) {
    std::uint32_t x = static_cast<std::uint32_t>(frame * 2 + channel) * 2654435761u + 12345u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffff) / 32768.0f - 1.0f;
}

float sine(double hz, int frame, double phase = 0.0) {
    return static_cast<float>(std::sin(2.0 * kPi * hz * frame / kSampleRate + phase));
}

TEST(Limiter, BelowTheCeilingTheOutputIsTheInputLateByItsLatency) {
    struct Case {
        const char* name;
        Signal signal;
    };
    const Case cases[] = {
        {"silence", [](int, int) { return 0.0f; }},
        {"sine at half scale", [](int f, int) { return 0.5f * sine(1000.0, f); }},
        {"noise", [](int f, int ch) { return 0.3f * noise(f, ch); }},
        {"steady level", [](int, int ch) { return ch ? -0.7f : 0.7f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kFrames = 6000;
        const std::vector<float> in = render(c.signal, kFrames);
        // No case goes past 0.7, below the 0.84 ceiling, so the gain has no reason to leave 1 and
        // the comparison can be exact.
        Limiter limiter(1.0f, 0.84f);
        const std::vector<float> out = limit(limiter, in);
        const int lag = Limiter::latencyFrames();
        for (int f = 0; f < kFrames; ++f) {
            for (int ch = 0; ch < 2; ++ch) {
                // The first lag frames are the empty delay running out; output frame lag then
                // carries input frame 0. The last lag input frames never come out here, as no tail
                // is rendered.
                const float want = f < lag ? 0.0f : in[2 * (f - lag) + ch];
                ASSERT_EQ(out[2 * f + ch], want) << "frame " << f;
            }
        }
        EXPECT_EQ(limiter.currentGain(), 1.0f);
    }
}

// White noise with its top octaves rolled off, as real sounds have them (two one-pole filters).
const std::vector<float>& softNoise() {
    // Built once and kept: each filter step needs the one before it, while a Signal is asked for
    // single samples. Its 6000 frames must cover what the test below renders.
    static const std::vector<float> s = [] {
        std::vector<float> out(2 * 6000);
        for (int ch = 0; ch < 2; ++ch) {
            float a = 0.0f, b = 0.0f;
            for (int f = 0; f < 6000; ++f) {
                a += 0.6f * (noise(f, ch) - a);
                b += 0.6f * (a - b);
                out[2 * f + ch] = b;
            }
        }
        return out;
    }();
    return s;
}

TEST(Limiter, HotInputsStayUnderTheTruePeakCeilingYetStayLoud) {
    // Static, so the lambdas in the table can use it without a capture.
    static const GameClips clips = makeGameClips();
    struct Case {
        const char* name;
        float gain;  // before limiting
        Signal signal;
    };
    const Case cases[] = {
        {"sine 12 dB over", 1.0f, [](int f, int) { return 4.0f * sine(1000.0, f); }},
        // Samples read 0.71 but the wave between them reaches 1: a sample-peak limiter misses it.
        {"quarter-rate sine between its samples", 1.0f,
         [](int f, int) { return sine(kSampleRate / 4.0, f, kPi / 4); }},
        {"one click after silence", 1.0f, [](int f, int) { return f == 3000 ? 3.0f : 0.0f; }},
        {"noise through the input gain", 4.0f, [](int f, int ch) { return softNoise()[2 * f + ch]; }},
        {"the game's click, 12 dB over", 4.0f,
         [](int f, int) { return f < static_cast<int>(clips.click.samples.size()) ? clips.click.samples[f] : 0.0f; }},
        {"the music, 12 dB over", 4.0f, [](int f, int) { return clips.music.samples[f]; }},
        {"loud left, quiet right", 1.0f,
         [](int f, int ch) { return ch ? 0.05f * sine(440.0, f) : 2.0f * sine(440.0, f); }},
        {"bursts of 20 ms", 2.0f,
         [](int f, int) { return (f / 960) % 2 ? 0.0f : 1.2f * sine(3000.0, f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter limiter(c.gain, Mixer::kCeiling);
        // The tail pushes the last delayed input out, then adds 64 silent frames in which
        // truePeak() can see any ringing after it.
        const std::vector<float> out = limit(limiter, render(c.signal, 6000, Limiter::latencyFrames() + 64));
        const float peak = truePeak(out);
        EXPECT_LE(peak, kMinusOneDbtp);
        // Without a lower bound, a limiter that muted everything would pass.
        EXPECT_GT(peak, 0.8f * Mixer::kCeiling) << "turned down far more than the ceiling asks";
    }
}

TEST(Limiter, GainComesBackAfterALoudMoment) {
    Limiter limiter(1.0f, 0.84f, 0.12f);
    std::vector<float> loud = render([](int f, int) { return 3.0f * sine(500.0, f); }, 4800);
    limiter.process(loud.data(), 4800);
    // Peaks of 3.0 held to 0.84 need a gain of about 0.84 / 3 = 0.28.
    EXPECT_LT(limiter.currentGain(), 0.3f);
    std::vector<float> quiet = render([](int f, int) { return 0.3f * sine(500.0, f); }, kSampleRate);
    // The same limiter goes on, so the lowered gain is where this quiet second starts; peaks of
    // 0.3 need no reduction.
    limiter.process(quiet.data(), kSampleRate);
    EXPECT_GT(limiter.currentGain(), 0.99f) << "a second after, the quiet part plays at its own level";
}

}  // namespace
}  // namespace wr::audio
