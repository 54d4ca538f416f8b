#include "platform/audio/game_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace wr::audio {
namespace {

class GameClipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { clips_ = new GameClips(makeGameClips()); }
    static void TearDownTestSuite() { delete clips_; }
    static GameClips* clips_;
};
GameClips* GameClipsTest::clips_ = nullptr;

TEST_F(GameClipsTest, EveryClipIsAudibleAndWithinRange) {
    for (const char* name : {"click", "purchase", "pickup", "unlock", "coin", "recover", "music"}) {
        const AudioClip* clip = clips_->find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        ASSERT_FALSE(clip->samples.empty()) << name;
        // Sum of squares, kept in double. The root of its mean must pass 0.01, so a lone 1.0 among
        // 20000 zeros gives about 0.007 and fails.
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(std::sqrt(energy / clip->samples.size()), 0.01) << name << " is near silent";
        // The music is an eight-bar tune; effects stay short.
        EXPECT_LT(clip->seconds(), clip == &clips_->music ? 20.0 : 10.0) << name;
    }
    EXPECT_EQ(clips_->find("nope"), nullptr);
}

TEST_F(GameClipsTest, EffectsStartAndEndAtSilence) {
    for (const AudioClip* clip : {&clips_->click, &clips_->purchase, &clips_->pickup,
                                  &clips_->unlock, &clips_->coin, &clips_->recover}) {
        EXPECT_NEAR(clip->samples.front(), 0.0f, 1e-3f) << clip->name;
        EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f) << clip->name;
    }
}

TEST_F(GameClipsTest, MusicLoopSeamIsNoBiggerThanAnOrdinaryStep) {
    const std::vector<float>& s = clips_->music.samples;
    EXPECT_GE(clips_->music.seconds(), 3.0);
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // A looping voice plays the jump from the last sample back to the first; if it exceeded the
    // largest step inside the clip, it could be heard as a click.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    // Wrapped tails keep the opening as full as the rest: no fade in from silence each loop.
    const auto rms = [&](std::size_t from, std::size_t count) {
        double e = 0.0;
        for (std::size_t i = from; i < from + count; ++i) e += static_cast<double>(s[i]) * s[i];
        return std::sqrt(e / count);
    };
    const std::size_t tenth = kSampleRate / 10;
    EXPECT_GT(rms(0, tenth), 0.3 * rms(s.size() / 2, tenth));
}

// Share of a clip's energy above `hz`: Hann-windowed blocks of 0.1 s (10 Hz bins), the bins up
// to `hz` found by Goertzel, the whole block's energy by Parseval.
double shareAbove(const std::vector<float>& s, double hz) {
    constexpr std::size_t kN = kSampleRate / 10;
    const int lowBins = static_cast<int>(hz * kN / kSampleRate);
    std::vector<double> w(kN);
    for (std::size_t i = 0; i < kN; ++i) w[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / kN);
    double total = 0.0, low = 0.0;
    for (std::size_t at = 0; at + kN <= s.size(); at += kN) {
        double energy = 0.0;
        for (std::size_t i = 0; i < kN; ++i) energy += std::pow(w[i] * s[at + i], 2);
        total += kN * energy;  // the sum of |X_k|^2 over all bins
        for (int k = 0; k <= lowBins; ++k) {
            const double c = 2.0 * std::cos(2.0 * M_PI * k / kN);
            double s1 = 0.0, s2 = 0.0;
            for (std::size_t i = 0; i < kN; ++i) {
                const double s0 = w[i] * s[at + i] + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
            low += k == 0 ? power : 2.0 * power;  // bin k and its mirror N - k
        }
    }
    return total > 0.0 ? 1.0 - low / total : 0.0;
}

TEST_F(GameClipsTest, MusicLivesAbovePhoneSpeakersBassRollOff) {
    // A phone gives little below 300 Hz: the bass speaks through its overtones, so the tune
    // keeps three quarters of its energy above.
    EXPECT_GT(shareAbove(clips_->music.samples, 300.0), 0.75);
    // The measure itself: a 200 Hz tone is all below, a 1 kHz tone all above.
    for (const auto& [hz, above] : {std::pair{200.0f, false}, std::pair{1000.0f, true}}) {
        std::vector<float> tone = silence(1.0);
        addNote(tone, {0.0, 1.0, hz, 0.0f, 0.5f, 0.01, 0.0f, Wave::Sine});
        EXPECT_NEAR(shareAbove(tone, 300.0), above ? 1.0 : 0.0, 0.01) << hz;
    }
}

}  // namespace
}  // namespace wr::audio
