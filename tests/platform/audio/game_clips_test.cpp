/*
 * Checks the generated clips as raw samples: loud enough to hear, finite and within full scale,
 * free of jumps at the ends, and, for the music, able to loop. The whole suite reads one shared
 * GameClips, built before the first test and deleted after the last, so tests must leave it
 * unchanged.
 */
#include "platform/audio/game_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

}  // namespace
}  // namespace wr::audio
