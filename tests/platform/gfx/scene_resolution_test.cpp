// The scene's pixel budget: the size chosen for screens, densities and budgets, and the steps
// of the scale that follow frame times.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/scene_resolution.h"

namespace wr::gfx {
namespace {

// The wanted sizes fit a width rounded down and a height then taken from that width. For 1170 x
// 2532 the factor is sqrt(1000000 / 2962440), about 0.581: the width is 679, and 679 * 2532 / 1170
// gives 1469. The scale works on the budgeted size, so 0.5 gives 339 and not 585.
TEST(SceneResolution, SizeForScreensDensitiesAndBudgets) {
    struct Case {
        const char* what;
        int w, h;
        PixelBudget budget;
        float scale;
        int wantW, wantH, wantSamples;
    };
    const PixelBudget phone;  // a million pixels, a million samples
    const PixelBudget roomy{4'000'000, 16'000'000};
    // Samples are all or nothing: 4 when four times the chosen pixels fit the sample budget, else
    // 0. 390 x 844 needs 1,316,640 and gets none; at scale 0.7 it is 272 x 588, needs 639,744 and
    // gets 4.
    const Case cases[] = {
        {"phone at 1x fits whole, no room for samples", 390, 844, phone, 1.0f, 390, 844, 0},
        {"phone at 3x: a million pixels, its shape kept", 1170, 2532, phone, 1.0f, 679, 1469, 0},
        {"phone at 2x sideways", 1688, 780, phone, 1.0f, 1471, 679, 0},
        {"desktop 720p fits whole", 1280, 720, phone, 1.0f, 1280, 720, 0},
        {"desktop 1080p is brought to the budget", 1920, 1080, phone, 1.0f, 1333, 749, 0},
        {"small window multisampled within the budget", 480, 320, phone, 1.0f, 480, 320, 4},
        {"roomy budget multisamples 720p", 1280, 720, roomy, 1.0f, 1280, 720, 4},
        {"roomy budget caps a 4K screen, samples within it", 3840, 2160, roomy, 1.0f, 2666, 1499, 4},
        {"battery saver step at 1x", 390, 844, phone, 0.7f, 272, 588, 4},
        {"lowest step at 3x", 1170, 2532, phone, 0.5f, 339, 733, 4},
        {"no budget: the drawable", 1170, 2532, PixelBudget{0, 0}, 1.0f, 1170, 2532, 0},
        {"a scale past 1 is the drawable", 390, 844, phone, 2.0f, 390, 844, 0},
        {"a one-pixel drawable", 1, 1, phone, 0.5f, 1, 1, 4},
        {"nothing to draw", 0, 600, phone, 1.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneSize s = chooseSceneSize(c.w, c.h, c.budget, c.scale);
        EXPECT_EQ(s.widthPx, c.wantW);
        EXPECT_EQ(s.heightPx, c.wantH);
        EXPECT_EQ(s.samples, c.wantSamples);
        // A pixel budget of 0 means no limit, so there is nothing to compare with.
        if (c.budget.pixels > 0 && s.widthPx > 0) {
            EXPECT_LE(static_cast<std::int64_t>(s.widthPx) * s.heightPx, c.budget.pixels);
        }
        // Drawing straight to the screen needs the exact drawable size and no multisampling;
        // either difference calls for a separate target.
        EXPECT_EQ(s.direct(c.w, c.h), c.wantW == c.w && c.wantH == c.h && c.wantSamples == 0);
    }
}

// Frames of `ms` milliseconds for `seconds` of real time.
void run(SceneScaler& s, double ms, double seconds) {
    // The small slack stops rounding in t from adding a frame, so 2000 ms for 2 seconds is one
    // frame. A frame begun before the end counts whole: 33.3 ms for 1.01 seconds is 31 frames,
    // just past the second that 30 frames (0.999) would miss.
    for (double t = 0.0; t < seconds - 1e-9; t += ms / 1000.0) s.frameTook(ms / 1000.0);
}

TEST(SceneResolution, ScaleStepsDownOnLongFramesAndBackUpOnShortOnes) {
    struct Phase {
        double ms, seconds;
    };
    struct Case {
        const char* what;
        bool saver;
        std::vector<Phase> phases;
        int wantStep;
        bool fromStart = false;  // else the phases follow the start's warm-up, spent at 60 fps
    };
    // Step 0 is the whole scene, and higher steps are smaller. A step down takes one second of
    // long frames, a step up three seconds of short ones: 2.05 seconds at 33.3 ms reach step 2,
    // then 3.05 seconds at 16.7 ms return to 1.
    const Case cases[] = {
        {"steady 60 fps stays whole", false, {{16.7, 10}}, 0},
        {"a second of 30 fps steps down once", false, {{33.3, 1.01}}, 1},
        {"long frames for less than a second: no step yet", false, {{16.7, 0.5}, {33.3, 0.45}}, 0},
        {"slow for five seconds: five seconds, four steps (the lowest holds)", false, {{50, 5.1}}, 4},
        {"a few long frames in a second of short ones: no step", false, {{16.7, 0.8}, {40, 0.12}, {16.7, 0.5}}, 0},
        {"down two, then three short seconds bring one back", false, {{33.3, 2.05}, {16.7, 3.05}}, 1},
        {"two short seconds are not enough to step up", false, {{33.3, 1.01}, {16.7, 2.0}}, 1},
        {"middling frames (between short and long) hold the step", false, {{33.3, 1.01}, {19, 10}}, 1},
        {"the app away (a long gap) is not a slow frame", false, {{16.7, 0.5}, {2000, 2}, {16.7, 0.4}}, 0},
        {"battery saver starts lower", true, {{16.7, 0.1}}, SceneScaler::kBatterySaverStep},
        {"battery saver never steps above its own", true, {{16.7, 20}}, SceneScaler::kBatterySaverStep},
        {"battery saver still steps down on long frames", true, {{33.3, 1.01}}, SceneScaler::kBatterySaverStep + 1},
        {"a slow start is not judged", false, {{200, 1.9}, {16.7, 1.5}}, 0, true},
        {"slow on past the start: one step after its first judged second", false, {{50, 3.1}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneScaler s;
        s.setBatterySaver(c.saver);
        // Frames in the warm-up are not judged. Without this run the first phase of an ordinary
        // case would be partly swallowed, and its seconds would no longer match the steps
        // expected.
        if (!c.fromStart) run(s, 16.7, SceneScaler::kWarmUpSeconds);
        for (const Phase& p : c.phases) run(s, p.ms, p.seconds);
        EXPECT_EQ(s.step(), c.wantStep);
        // The step is an index into kSteps, so wantStep has to stay within that table.
        EXPECT_FLOAT_EQ(s.scale(), SceneScaler::kSteps[c.wantStep]);
    }
}

TEST(SceneResolution, BatterySaverOffGivesTheWholeSceneBack) {
    SceneScaler s;
    s.setBatterySaver(true);
    EXPECT_LT(s.scale(), 1.0f);
    // No frames run in between: switching the saver off returns to step 0 at once, without earning
    // each step with short frames.
    s.setBatterySaver(false);
    EXPECT_EQ(s.step(), 0);
}

}  // namespace
}  // namespace wr::gfx
