// The real game in a real (offscreen) GL window: a screenshot of the hospital at a fixed
// game time. Skipped where no GL window can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "support/env_override.h"
#include "support/run_game.h"

namespace wr {
namespace {

using test::EnvOverride;

struct Pixels {
    int w = 0, h = 0;
    std::string rgb;  // 3 bytes a pixel, top row first
    // Gives 0xRRGGBB. Going through unsigned char keeps bytes of 0x80 and above from
    // sign-extending into the other channels. There is no bounds check, so x and yFromTop must lie
    // within w and h.
    unsigned colour(int x, int yFromTop) const {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * w + x) * 3;
        return static_cast<unsigned char>(rgb[i]) << 16 | static_cast<unsigned char>(rgb[i + 1]) << 8 |
               static_cast<unsigned char>(rgb[i + 2]);
    }
};

// Sums the absolute gaps of the three channels, from 0 to 765: 0x102030 against black gives 16 +
// 32 + 48 = 96.
int difference(unsigned a, unsigned b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255));
    return d;
}

class Screenshot : public ::testing::Test {
protected:
    // As fixture members, the overrides are in place before a test body launches the game.
    EnvOverride video{"SDL_VIDEODRIVER", "offscreen"};
    EnvOverride audio{"SDL_AUDIODRIVER", "dummy"};
    EnvOverride display{"DISPLAY", nullptr};
    EnvOverride wayland{"WAYLAND_DISPLAY", nullptr};
    std::string dir = test::freshDir("shot");

    test::RunResult shoot(const std::string& file) {
        return test::runGame({"--data-dir", dir, "--screenshot", file, "--at", "3", "--seconds", "4"});
    }
};

TEST_F(Screenshot, HospitalAtThreeSecondsShowsTheSceneAndTheCurrency) {
    const test::RunResult r = shoot(dir + "/shot.png");
    // This has to come before the exit code is judged: a machine without a GL window skips the
    // test, it does not fail it.
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string png = test::readText(dir + "/shot.png");
    // 33 bytes are the 8-byte signature and the whole 25-byte IHDR chunk, so the fixed offsets
    // read below stay inside the string.
    ASSERT_GT(png.size(), 33u);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    const auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    EXPECT_EQ(be32(16), 1280u);
    EXPECT_EQ(be32(20), 720u);

    Pixels px;
    int channels = 0;
    // Asking for 3 channels makes the buffer w * h * 3 bytes whatever the file stores; `channels`
    // only receives the file's own count.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                static_cast<int>(png.size()), &px.w, &px.h, &channels, 3);
    ASSERT_NE(data, nullptr);
    px.rgb.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(px.w) * px.h * 3);
    stbi_image_free(data);

    std::set<unsigned> colours;
    for (int y = 0; y < px.h; y += 2)
        for (int x = 0; x < px.w; x += 2) colours.insert(px.colour(x, y));
    EXPECT_GT(colours.size(), 50u) << "the picture is nearly blank";

    // TXT_Currency: anchor TopRight, offset (-110, -50), 160 x 56 -> x 1090..1250, rows 22..78.
    const int left = 1090, right = 1250, top = 22, bottom = 78;
    // The background is the commonest colour in a ring just outside the label: rows 8, 12, 88 and
    // 92, and column 1262, 696 samples in all.
    std::map<unsigned, int> around;
    for (int x = left; x < right; ++x) {
        for (int y : {top - 14, top - 10, bottom + 10, bottom + 14}) ++around[px.colour(x, y)];
    }
    for (int y = top; y < bottom; ++y) ++around[px.colour(right + 12, y)];
    unsigned background = 0;
    int most = 0;
    for (const auto& [c, n] : around)
        if (n > most) most = n, background = c;
    // Text counts as pixels more than 60 from that background in summed channels; 150 of the
    // label's 8960 is under 2%.
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) differing += difference(px.colour(x, y), background) > 60 ? 1 : 0;
    EXPECT_GT(differing, 150) << "no currency text over the background";
}

TEST_F(Screenshot, WithoutSecondsTheRunEndsOnceItsPictureIsSaved) {
    const test::RunResult r = test::runGame({"--data-dir", dir, "--screenshot", dir + "/shot.png", "--at", "0.5"});
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readText(dir + "/shot.png").substr(1, 3), "PNG");
}

TEST_F(Screenshot, UnwritableScreenshotIsOneLineAndExitTwo) {
    const test::RunResult r = shoot("/nonexistent-folder/shot.png");
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, 2);
    // On an empty string both find and size() - 1 would give npos and the next check would pass,
    // so emptiness is ruled out first.
    ASSERT_FALSE(r.err.empty());
    // The first newline being the last character means exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("/nonexistent-folder/shot.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace wr
