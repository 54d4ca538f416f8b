/*
 * Plays small hand-made clips through a Mixer and compares the mixed stereo frames with sums
 * worked out by hand. Constant clips make levels easy to predict, and a ramp shows which clip
 * frame was played. Each test starts voices with play(), keeps the returned ids to change, stop or
 * query them, and moves time on only by mixing, since a voice's position advances with the frames
 * mixed. Raw output keeps the limiter's delay and the master gain out of the expected numbers.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wr::audio {
namespace {

// The voices' arithmetic is read from the raw sum; the last test reads the mastered output.

AudioClip constantClip(float value, std::size_t n) { return {"const", std::vector<float>(n, value)}; }

// Values run from 1/(n+1) to n/(n+1), so no two frames are alike, none can pass for silence and
// none reaches the clamp at 1.
AudioClip rampClip(std::size_t n) {
    AudioClip c{"ramp", {}};
    for (std::size_t i = 0; i < n; ++i) c.samples.push_back(static_cast<float>(i + 1) / (n + 1));
    return c;
}

std::vector<float> mixFrames(Mixer& m, int frames) {
    // Filled with 99 so that a sample mix() leaves unwritten, or adds to instead of overwriting,
    // stands out.
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, SumsVoicesScaledByVoiceAndListenerVolume) {
    struct Case {
        float listener;
        float expected;
    };
    // 0.4 at volume 1 plus 0.6 at volume 0.5 is 0.7 before the listener scales it.
    for (const Case c : {Case{1.0f, 0.7f}, Case{0.6f, 0.42f}, Case{0.0f, 0.0f}}) {
        Mixer m{Mixer::Output::Raw};
        const AudioClip a = constantClip(0.4f, 64), b = constantClip(0.6f, 64);
        m.play(&a, 1.0f, false);
        m.play(&b, 0.5f, false);
        // Set after both voices have started, so it has to act on voices already playing.
        m.setListenerVolume(c.listener);
        const std::vector<float> out = mixFrames(m, 16);
        for (float s : out) EXPECT_NEAR(s, c.expected, 1e-6f) << "listener " << c.listener;
    }
}

TEST(Mixer, VolumeChangeAppliesToAPlayingVoiceAndOutputIsClamped) {
    Mixer m{Mixer::Output::Raw};
    const AudioClip loud = constantClip(0.9f, 64);
    const VoiceId v = m.play(&loud, 1.0f, true);
    m.play(&loud, 1.0f, true);
    // The raw sum is 0.9 + 0.9 = 1.8, clamped to 1.
    EXPECT_FLOAT_EQ(mixFrames(m, 4)[0], 1.0f);
    m.setVolume(v, 0.0f);
    // With one voice muted, the very first frame after the change already holds the other's 0.9
    // alone.
    EXPECT_NEAR(mixFrames(m, 4)[1], 0.9f, 1e-6f);
}

TEST(Mixer, LoopRepeatsTheClipWithoutAGapAcrossBufferBoundaries) {
    Mixer m{Mixer::Output::Raw};
    const AudioClip clip = rampClip(37);
    m.play(&clip, 1.0f, true);
    std::vector<float> left;
    for (int chunk : {5, 64, 1, 13, 30}) {  // odd sizes so wraps land mid-buffer
        const std::vector<float> out = mixFrames(m, chunk);
        for (int f = 0; f < chunk; ++f) left.push_back(out[2 * f]);
    }
    // 5 + 64 + 1 + 13 + 30 = 113 frames, three passes of 37 plus 2. The wraps at frames 37, 74 and
    // 111 fall inside the chunks of 64, 13 and 30.
    ASSERT_EQ(left.size(), 113u);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_FLOAT_EQ(left[i], clip.samples[i % clip.samples.size()]) << "frame " << i;
    }
}

TEST(Mixer, OneShotStopsAtItsEnd) {
    for (int length : {10, 16}) {  // ends mid-buffer, and exactly on the buffer's last frame
        Mixer m{Mixer::Output::Raw};
        const AudioClip clip = constantClip(0.5f, static_cast<std::size_t>(length));
        const VoiceId v = m.play(&clip, 1.0f, false);
        const std::vector<float> out = mixFrames(m, 16);
        for (int f = 0; f < 16; ++f) {
            EXPECT_FLOAT_EQ(out[2 * f], f < length ? 0.5f : 0.0f) << "length " << length;
        }
        // The voice must be freed by the same mix() call that plays its last frame, even when the
        // clip ends exactly with the buffer.
        EXPECT_FALSE(m.isPlaying(v));
        EXPECT_EQ(m.activeVoices(), 0);
    }
}

TEST(Mixer, StaleIdDoesNotTouchTheVoiceThatReusedItsSlot) {
    Mixer m{Mixer::Output::Raw};
    const AudioClip clip = constantClip(0.5f, 64);
    const VoiceId first = m.play(&clip, 1.0f, false);
    m.stop(first);
    const VoiceId second = m.play(&clip, 1.0f, false);
    // The checks below mean something only if the slot really was reused; the two ids must then
    // differ in more than their slot.
    EXPECT_EQ(first.slot, second.slot);
    m.stop(first);
    m.setVolume(first, 0.0f);
    EXPECT_TRUE(m.isPlaying(second));
    EXPECT_FALSE(m.isPlaying(first));
    EXPECT_NEAR(mixFrames(m, 1)[0], 0.5f, 1e-6f);
}

TEST(Mixer, FullMixerCutsTheOneShotNearestItsEndButNeverALoop) {
    Mixer m{Mixer::Output::Raw};
    const AudioClip shortClip = constantClip(0.01f, 8), longClip = constantClip(0.01f, 1000);
    const AudioClip music = constantClip(0.01f, 100);
    const VoiceId loop = m.play(&music, 1.0f, true);
    const VoiceId nearlyDone = m.play(&shortClip, 1.0f, false);
    // Starts at 2 because the loop and the short clip already hold two voices; this takes the
    // rest.
    for (int i = 2; i < Mixer::kMaxVoices; ++i) m.play(&longClip, 1.0f, false);
    mixFrames(m, 6);  // the short clip is now 6/8 through, the long ones 6/1000
    const VoiceId extra = m.play(&longClip, 1.0f, false);
    EXPECT_TRUE(extra.valid());
    EXPECT_FALSE(m.isPlaying(nearlyDone));
    EXPECT_TRUE(m.isPlaying(loop));

    Mixer loopsOnly{Mixer::Output::Raw};
    // With loops in every voice there is nothing that may be cut, so the new sound is refused with
    // an invalid id.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) loopsOnly.play(&music, 1.0f, true);
    EXPECT_FALSE(loopsOnly.play(&shortClip, 1.0f, false).valid());
}

TEST(Mixer, EmptyOrMissingClipPlaysNothing) {
    Mixer m{Mixer::Output::Raw};
    const AudioClip empty{"empty", {}};
    EXPECT_FALSE(m.play(&empty, 1.0f, false).valid());
    EXPECT_FALSE(m.play(nullptr, 1.0f, true).valid());
    // A mixer with no voices still has to write zeros over the buffer's filler.
    for (float s : mixFrames(m, 8)) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, MasteredOutputIsTheRaisedSumLateByTheLimiterAndHeldUnderTheCeiling) {
    const AudioClip quiet{"quiet", std::vector<float>(64, 0.2f)};
    Mixer m;  // mastered, as the game's devices play it
    m.play(&quiet, 1.0f, true);
    const int lag = Limiter::latencyFrames();
    // The lag frames hold the delay's silence, and the 32 after them show the raised signal.
    std::vector<float> out(2 * static_cast<std::size_t>(lag + 32));
    m.mix(out.data(), lag + 32);
    for (int f = 0; f < lag + 32; ++f)
        EXPECT_NEAR(out[2 * f], f < lag ? 0.0f : 0.2f * Mixer::kMasterGain, 1e-6f) << "frame " << f;

    const AudioClip loud{"loud", std::vector<float>(64, 0.9f)};
    // Four more loops bring the sum to 0.2 + 4 * 0.9 = 3.8 before the master gain, far over the
    // ceiling.
    for (int i = 0; i < 4; ++i) m.play(&loud, 1.0f, true);
    std::vector<float> later(2 * 4800);
    m.mix(later.data(), 4800);
    // Only the second half is judged, giving the limiter 2400 frames to settle. The input is
    // constant by then, so the output should sit just under the ceiling, neither over it nor much
    // below.
    for (int f = 2400; f < 4800; ++f) {
        EXPECT_LE(std::fabs(later[2 * f]), Mixer::kCeiling + 1e-6f) << "frame " << f;
        EXPECT_GT(std::fabs(later[2 * f]), 0.9f * Mixer::kCeiling) << "frame " << f;
    }
}

}  // namespace
}  // namespace wr::audio
