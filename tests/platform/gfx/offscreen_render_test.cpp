// Draws a tiny scene in a real GL ES window (offscreen driver, no display needed) and reads
// the pixels back. Skipped where no GL window can be opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/renderer3d.h"
#include "platform/gfx/screenshot.h"
#include "platform/gfx/ui_batch.h"
#include "platform/gfx/ui_renderer.h"
#include "platform/sdl/window.h"

namespace wr::gfx {
namespace {

constexpr int kW = 320, kH = 240;
// In bytes this is 140, 191, 242 (0.55 * 255 = 140.25 and so on), the numbers the tests look for
// when they count sky pixels.
constexpr Color kSky{0.55f, 0.75f, 0.95f, 1.0f};
const Rect kLabel{80, 190, 160, 36};

// Opens a window of its own for each test and fills one small scene, which render() draws and
// reads back as RGBA bytes.
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a driver chosen by the caller wins
        sdl::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.vsync = false;
        std::string error;
        // A skip here keeps the test body from running, but TearDown still runs, so the shutdown
        // calls must cope with parts that were not started.
        if (!window.open(config, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(font.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
        // The window comes first because both renderers need its GL context, and the font is
        // loaded before the UI renderer is given it.
        ASSERT_TRUE(scene.init(&error)) << error;
        ASSERT_TRUE(ui.init(font, &error)) << error;
        batch.setFont(&font);
        // The drawable may differ in pixels from the size asked for, so the tests measure with w
        // and h and not with kW and kH.
        w = window.drawableWidth();
        h = window.drawableHeight();

        list.instances.push_back({Shape::Plane, trs({0, 0, 0}, {}, {2, 1, 2}), {0.55f, 0.6f, 0.5f, 1}});
        const Color colours[3] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}, {0.95f, 0.8f, 0.1f, 1}};
        // Red, blue and yellow boxes stand at x -3, 0 and 3, turned by 0, 30 and 60 degrees. Their
        // centres are at 0.75, half their size, which puts them on the floor.
        for (int i = 0; i < 3; ++i) {
            list.instances.push_back({Shape::Box, trs({-3.0f + 3.0f * i, 0.75f, 0}, fromEuler({0, 30.0f * i, 0}),
                                                      {1.5f, 1.5f, 1.5f}), colours[i]});
            list.shadows.push_back({{-3.0f + 3.0f * i, 0, 0}, 1.4f, 0.4f});
        }
        camera.position = {0, 7, -10};
        camera.rotation = lookRotation(Vec3{0, 0, 0} - camera.position);
    }
    void TearDown() override {
        // GL objects can be freed only while their context lives, so the window closes last.
        ui.shutdown();
        scene.shutdown();
        window.close();
    }

    // Draws the scene first and the UI over it. The batch is emptied each time, or a label from an
    // earlier call would be drawn again. Pixels are read before the swap, as the back buffer's
    // content is undefined after it.
    std::vector<std::uint8_t> render(bool withLabel) {
        clearFrame(w, h, kSky);
        scene.draw(list, camera, Lighting{}, w, h);
        batch.clear();
        if (withLabel) batch.drawTextInRect(kLabel, "Ward 12", 28, {0.1f, 0.1f, 0.1f, 1}, FontStyle::Bold);
        ui.draw(batch, w, h);
        std::vector<std::uint8_t> pixels = readFramebuffer(w, h);
        window.swap();
        return pixels;
    }

    // RGB of pixel (x, y) with y up, in a top-row-first buffer.
    const std::uint8_t* at(const std::vector<std::uint8_t>& px, int x, int yUp) const {
        // Row 0 of the buffer is the top, so y 0 is found in row h - 1; each pixel takes four
        // bytes.
        return &px[(static_cast<std::size_t>(h - 1 - yUp) * w + x) * 4];
    }

    sdl::Window window;
    FontAtlas font;
    Renderer3D scene;
    UiRenderer ui;
    UiBatch batch;
    DrawList3D list;
    Camera3D camera;
    int w = 0, h = 0;
};

TEST_F(OffscreenRenderTest, SceneIsDrawnWithFewInstancedDrawCalls) {
    const std::vector<std::uint8_t> px = render(false);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w) * h * 4);
    std::set<std::uint32_t> colours;
    int sky = 0, reddish = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        if (px[i] == 140 && px[i + 1] == 191 && px[i + 2] == 242) ++sky;
        if (px[i] > 120 && px[i + 1] < 80 && px[i + 2] < 80) ++reddish;
    }
    EXPECT_GT(colours.size(), 20u) << "picture is blank";
    // At 320 x 240 this asks for more than 3840 sky pixels.
    EXPECT_GT(sky, w * h / 20) << "clear colour missing";
    EXPECT_GT(reddish, 200) << "the red box is missing";
    // The middle of the screen looks at the floor and the blue box, never at the sky.
    const std::uint8_t* mid = at(px, w / 2, h / 2);
    EXPECT_FALSE(mid[0] == 140 && mid[1] == 191 && mid[2] == 242);
    // Plane, boxes and shadows: three draws however many boxes there are.
    EXPECT_EQ(scene.stats().drawCalls, 3);
    // The floor is 2 triangles, a box 12 and a shadow 2, so 2 + 36 + 6 = 44.
    EXPECT_EQ(scene.stats().triangles, 2 + 3 * 12 + 3 * 2);
}

// Each look (round, flat, floor tiles, decal) at the precision phones get and at the one a
// software GL gets: both build, and half floats draw the same picture as full ones, out in
// a corner of a hospital-sized floor where half floats have the fewest bits to spare.
TEST_F(OffscreenRenderTest, HalfAndFullPrecisionDrawTheSamePicture) {
    // Between 32 and 64 a half float moves in steps of 1/32, far coarser than near the origin.
    const Vec3 o{38, 0, 38};
    DrawList3D looks;
    looks.instances.push_back({Shape::Plane, trs(o, {}, {2, 1, 2}), {0.8f, 0.78f, 0.7f, 1}, Pattern::FloorTiles});
    // The decals lie 0.01 above the floor; at the same height the two surfaces would fight over
    // the depth test.
    looks.instances.push_back({Shape::Plane, trs(o + Vec3{-2, 0.01f, -2}, {}, {0.3f, 1, 0.3f}), {0.2f, 0.8f, 0.4f, 1}, Pattern::Decal});
    looks.instances.push_back({Shape::Plane, trs(o + Vec3{2, 0.01f, -2}, {}, {0.3f, 1, 0.3f}), {0.9f, 0.8f, 0.2f, 0.6f}, Pattern::Decal});
    looks.instances.push_back({Shape::Sphere, trs(o + Vec3{2, 1, 1}, {}, {1.5f, 1.5f, 1.5f}), {0.9f, 0.3f, 0.3f, 1}});
    looks.instances.push_back({Shape::Capsule, trs(o + Vec3{-2, 1, 1}, {}, {0.8f, 0.8f, 0.8f}), {0.3f, 0.4f, 0.9f, 1}});
    looks.instances.push_back({Shape::Box, trs(o + Vec3{0, 0.5f, 2}, fromEuler({0, 20, 0}), {1, 1, 1}), {0.9f, 0.9f, 0.9f, 1}});
    Camera3D view = camera;
    // The eye moves by the same offset as the scene and keeps its rotation, so the framing is that
    // of the other tests.
    view.position = camera.position + o;
    Lighting light;
    light.rim = {0.2f, 0.18f, 0.16f, 1};
    std::vector<std::uint8_t> pictures[2];
    const FloatPrecision precisions[2] = {FloatPrecision::Medium, FloatPrecision::High};
    for (int i = 0; i < 2; ++i) {
        // The precision is chosen in init(), so each picture needs its own renderer, shut down
        // again while the window is open.
        Renderer3D r;
        std::string error;
        ASSERT_TRUE(r.init(&error, precisions[i])) << error;
        clearFrame(w, h, kSky);
        r.draw(looks, view, light, w, h);
        EXPECT_EQ(r.stats().drawCalls, 6);
        pictures[i] = readFramebuffer(w, h);
        r.shutdown();
    }
    int far = 0, sky = 0;
    for (std::size_t i = 0; i < pictures[0].size(); i += 4) {
        // Counts colour channels, not pixels, that differ by more than 6 of 255. At 320 x 240
        // fewer than 384 of them may do so.
        for (int c = 0; c < 3; ++c) far += std::abs(pictures[0][i + c] - pictures[1][i + c]) > 6 ? 1 : 0;
        sky += pictures[1][i] == 140 && pictures[1][i + 1] == 191 && pictures[1][i + 2] == 242 ? 1 : 0;
    }
    // Without this, two empty pictures would pass as equal.
    EXPECT_LT(sky, w * h * 3 / 4) << "the scene is missing";
    EXPECT_LT(far, w * h / 200) << "half floats change the picture";
}

TEST_F(OffscreenRenderTest, LabelChangesOnlyItsOwnRegion) {
    const std::vector<std::uint8_t> plain = render(false);
    const std::vector<std::uint8_t> labelled = render(true);
    EXPECT_GT(ui.stats().drawCalls, 0);
    int changedInside = 0, changedOutside = 0, dark = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* a = at(plain, x, y);
            const std::uint8_t* b = at(labelled, x, y);
            const bool changed = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            // Glyphs may reach 8 pixels above and below the rectangle, but not past its sides.
            const bool inside = x >= kLabel.x && x < kLabel.x + kLabel.w && y >= kLabel.y - 8 &&
                                y < kLabel.y + kLabel.h + 8;
            (inside ? changedInside : changedOutside) += changed ? 1 : 0;
            // The text colour 0.1 is about 25 in bytes, well under 60 even where an edge is
            // slightly blended.
            if (inside && b[0] < 60 && b[1] < 60 && b[2] < 60) ++dark;
        }
    }
    EXPECT_GT(changedInside, 300) << "no text drawn";
    EXPECT_EQ(changedOutside, 0) << "text spilled outside its rect";
    EXPECT_GT(dark, 100) << "text is not in its colour";
}

// A radial fill shows the part of the image clockwise from the top up to its amount.
TEST_F(OffscreenRenderTest, RadialFillShowsItsSweepOnly) {
    const struct {
        float amount;
        float degrees;  // clockwise from the top
        bool shown;
    } cases[] = {
        {0.2f, 30, true},  {0.2f, 100, false}, {0.2f, 330, false}, {0.6f, 100, true},  {0.6f, 200, true},
        {0.6f, 240, false}, {0.6f, 300, false}, {0.9f, 200, true},  {0.9f, 300, true},  {0.9f, 345, false},
    };
    // The centre is (160, 120), and samples lie 35 from it, inside the half-width of 50. An amount
    // of 0.2 sweeps 72 degrees, so 30 is covered and 100 is not; 330 would be covered if the sweep
    // ran the other way.
    const Rect box{110, 70, 100, 100};
    for (const auto& c : cases) {
        clearFrame(w, h, kSky);
        batch.clear();
        batch.drawImage(box, Sprite::Square, {0.9f, 0.1f, 0.1f, 1}, FillMethod::Radial, c.amount);
        ui.draw(batch, w, h);
        const std::vector<std::uint8_t> px = readFramebuffer(w, h);
        // Clockwise from the top with y up means sine for x and cosine for y: 100 degrees gives
        // pixel (194, 113).
        const float a = c.degrees * kDegToRad;
        const std::uint8_t* p = at(px, static_cast<int>(box.centre().x + 35 * std::sin(a)),
                                   static_cast<int>(box.centre().y + 35 * std::cos(a)));
        // The fill is about 230 red and 25 green, while the sky has only 140 red, so the two
        // cannot be confused.
        EXPECT_EQ(p[0] > 200 && p[1] < 60, c.shown) << "amount " << c.amount << " at " << c.degrees << " degrees";
    }
}

TEST_F(OffscreenRenderTest, ScreenshotIsWrittenAsPng) {
    render(false);
    // render() ends with a swap, so the scene is drawn once more and left in the back buffer for
    // the screenshot.
    clearFrame(w, h, kSky);
    scene.draw(list, camera, Lighting{}, w, h);
    const std::string path = ::testing::TempDir() + "wr_offscreen_shot.png";
    std::string error;
    ASSERT_TRUE(saveScreenshot(path, w, h, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with one non-text byte, then these three letters.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());
    // A failed save must return false and name the path in its error.
    EXPECT_FALSE(saveScreenshot("/nonexistent-dir/shot.png", w, h, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace wr::gfx
