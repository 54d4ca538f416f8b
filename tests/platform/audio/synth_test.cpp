#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth.h"

namespace wr::audio {
namespace {

TEST(Synth, ASteadySineNoteFollowsTheTrueSineAndItsDecay) {
    struct Case {
        float decay;
        bool wrap;
        double start;  // seconds; with wrap the note begins near the end and runs on at the start
    };
    const Case cases[] = {{0.0f, false, 0.0}, {3.0f, false, 0.0}, {3.0f, true, 0.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decay);
        std::vector<float> s = silence(0.2);
        const double attack = 0.001, length = 0.15;
        addNote(s, {c.start, length, 440.0f, 0.0f, 0.5f, attack, c.decay, Wave::Sine}, c.wrap);
        float worst = 0.0f;
        // Past the attack and before the release tail, each sample is gain * env * sin.
        for (int i = static_cast<int>(0.01 * kSampleRate); i < static_cast<int>(0.13 * kSampleRate); ++i) {
            const double t = static_cast<double>(i + 1) / kSampleRate;  // phase advances before the first sample
            const double env = std::exp(-c.decay * (static_cast<double>(i) / kSampleRate - attack));
            const double want = 0.5 * env * std::sin(2.0 * 3.141592653589793 * 440.0 * t);
            const std::size_t at = (static_cast<std::size_t>(c.start * kSampleRate) + i) % s.size();
            worst = std::max(worst, static_cast<float>(std::fabs(s[at] - want)));
        }
        EXPECT_LT(worst, 2e-3f);
    }
}

}  // namespace
}  // namespace wr::audio
