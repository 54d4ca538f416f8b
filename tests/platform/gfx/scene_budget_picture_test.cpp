// The hospital as the presenter draws it within its pixel budget, read back from a real GL
// window (offscreen driver): at 1x density the picture is the one the whole drawable gave,
// multisampled; with the scene scaled down the UI stays at full density over it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/screenshot.h"
#include "platform/sdl/window.h"

namespace wr::gfx {
namespace {

constexpr int kW = 390, kH = 844;  // a phone upright at 1x

class SceneBudgetPicture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.vsync = false;
        config.hidden = true;
        std::string error;
        if (!window.open(config, &error)) GTEST_SKIP() << error;
        w = window.drawableWidth();
        h = window.drawableHeight();
        app::Options options;
        options.level = WR_SOURCE_DIR "/content/levels/hospital.json";
        options.dataDir = (std::filesystem::temp_directory_path() / "wr-scene-budget-picture").string();
        std::filesystem::remove_all(options.dataDir);
        ASSERT_TRUE(session.open(options, &error)) << error;
        session.start();
        for (int i = 0; i < 120; ++i) session.frame(1.0 / 60.0);  // patients walking in, the HUD up
        ASSERT_TRUE(presenter.init(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    }
    void TearDown() override {
        presenter.shutdown();
        window.close();
    }

    std::vector<std::uint8_t> draw(const PixelBudget& budget) {
        presenter.setPixelBudget(budget);
        presenter.draw(session.engine, {}, w, h);
        std::vector<std::uint8_t> pixels = readFramebuffer(w, h);
        window.swap();
        return pixels;
    }
    // Largest channel difference in a rect (pixels, y up) of two top-row-first RGBA pictures.
    int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const Rect& r) const {
        int most = 0;
        for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.x + r.w); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
                for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[at + c] - b[at + c]));
            }
        return most;
    }

    sdl::Window window;
    app::GameSession session;
    Presenter presenter;
    int w = 0, h = 0;
};

struct Difference {
    double mean = 0.0;     // per channel, 0..255
    double farShare = 0.0;  // pixels with a channel off by more than a quarter
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    long long sum = 0, far = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int e = std::abs(a[i + c] - b[i + c]);
            sum += e;
            most = std::max(most, e);
        }
        if (most > 64) ++far;
    }
    const double pixels = static_cast<double>(a.size() / 4);
    d.mean = static_cast<double>(sum) / (3.0 * pixels);
    d.farShare = static_cast<double>(far) / pixels;
    return d;
}

TEST_F(SceneBudgetPicture, AtOneXTheFrameIsTheWholeDrawablesMultisampledPicture) {
    const std::vector<std::uint8_t> whole = draw(PixelBudget{0, INT64_MAX});
    ASSERT_EQ(presenter.sceneSize().samples, kMultisamples) << "the old picture: every pixel, multisampled";
    const std::vector<std::uint8_t> budgeted = draw(PixelBudget{});
    ASSERT_TRUE(presenter.sceneSize().direct(w, h)) << "a phone at 1x fits the budget whole";
    const Difference d = compare(whole, budgeted);
    EXPECT_LT(d.mean, 1.0) << "only the edges' smoothing differs";
    EXPECT_LT(d.farShare, 0.01);
}

TEST_F(SceneBudgetPicture, ASceneScaledDownKeepsTheUiAtFullDensity) {
    const std::vector<std::uint8_t> whole = draw(PixelBudget{});
    const std::int64_t quarter = static_cast<std::int64_t>(w) * h / 4;
    const std::vector<std::uint8_t> scaled = draw(PixelBudget{quarter, 0});
    const SceneSize s = presenter.sceneSize();
    ASSERT_LE(static_cast<std::int64_t>(s.widthPx) * s.heightPx, quarter);
    ASSERT_GE(s.widthPx, w / 2 - 1);
    const Difference d = compare(whole, scaled);
    EXPECT_GT(d.mean, 0.0) << "the scene was drawn with fewer pixels";
    EXPECT_LT(d.mean, 5.0) << "the same picture, a little softer (a misplaced scene is tens)";
    // Inside every opaque button, drawn over the scene, nothing changed.
    int buttons = 0;
    for (const PlacedWidget& p : presenter.placed()) {
        if (p.kind != WidgetKind::Button || p.opacity < 1.0f || p.depth >= 0.0f) continue;
        const Rect inner{p.rect.x + p.rect.w * 0.3f, p.rect.y + p.rect.h * 0.3f, p.rect.w * 0.4f, p.rect.h * 0.4f};
        EXPECT_LE(largestDifference(whole, scaled, inner), 2) << p.widget->object().name();
        ++buttons;
    }
    EXPECT_GT(buttons, 0);
}

// A step down for long frames draws into a corner of the buffers made for the whole scene
// (no new buffers mid-game); scaled up, that corner is the picture a scene of the same size
// drawn into buffers of its own gives, to its top and right edges.
TEST_F(SceneBudgetPicture, AStepDownInTheWholeScenesBuffersIsThePictureOfItsOwnSize) {
    for (double t = 0.0; t < SceneScaler::kWarmUpSeconds + 1.05; t += 0.05) presenter.frameTook(0.05);
    const std::vector<std::uint8_t> stepped = draw(PixelBudget{});
    const SceneSize s = presenter.sceneSize();
    ASSERT_LT(s.widthPx, w) << "the long frames stepped the scene down";
    ASSERT_EQ(s.samples, 0);
    // The budget that gives a scene of that size at the top step.
    PixelBudget own{0, 0};
    for (std::int64_t p = static_cast<std::int64_t>(s.widthPx) * s.heightPx; p < (s.widthPx + 1LL) * (s.heightPx + 1LL); ++p) {
        const SceneSize o = chooseSceneSize(w, h, PixelBudget{p, 0}, 1.0f);
        if (o.widthPx == s.widthPx && o.heightPx == s.heightPx) {
            own.pixels = p;
            break;
        }
    }
    ASSERT_GT(own.pixels, 0);
    Presenter alone;
    std::string error;
    ASSERT_TRUE(alone.init(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    alone.setPixelBudget(own);
    alone.draw(session.engine, {}, w, h);
    const std::vector<std::uint8_t> single = readFramebuffer(w, h);
    window.swap();
    ASSERT_EQ(alone.sceneSize().widthPx, s.widthPx);
    ASSERT_EQ(alone.sceneSize().heightPx, s.heightPx);
    alone.shutdown();
    EXPECT_LE(largestDifference(stepped, single, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}), 1);
}

}  // namespace
}  // namespace wr::gfx
