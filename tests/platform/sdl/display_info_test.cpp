#include "platform/sdl/display_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/window.h"
#include "support/env_override.h"

namespace wr {
namespace {

TEST(DisplayInfo, SafeAreaInsetsMustLeaveSomeScreen) {
    const struct {
        const char* text;
        int width, height;
        bool taken;
    } cases[] = {
        {"47,0,34,0", 390, 844, true},
        {"47,0,34,0", 0, 0, true},        // screen not known yet: only the form is checked
        {"500,0,400,0", 390, 844, false},  // top and bottom meet
        {"0,200,0,190", 390, 844, false},  // left and right meet
        {"0,0,844,0", 390, 844, false},
        {"47,0,34,0\nx", 390, 844, false},
        {"-1,0,0,0", 390, 844, false},
    };
    for (const auto& c : cases) {
        gfx::DisplayInfo d;
        EXPECT_EQ(sdl::parseSafeArea(c.text, &d, c.width, c.height), c.taken) << c.text;
        if (!c.taken) {
            EXPECT_EQ(d.insetTop + d.insetBottom + d.insetLeft + d.insetRight, 0.0f) << c.text;
        }
    }
}

// "Window" in the name: SDL and Mesa leak a few KB at exit, so the sanitizer run checks it without leak checks.
TEST(DisplayInfoWindow, AWarningQuotesAShortCleanedValueOnOneLine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdl::Window window;
    sdl::WindowConfig config;
    config.width = 390;
    config.height = 844;
    config.vsync = false;
    std::string error;
    if (!window.open(config, &error)) GTEST_SKIP() << error;
    const std::string huge(100000, '9');
    const struct {
        const char* variable;
        std::string value;
        std::string warning;
    } cases[] = {
        {"WR_DPI", "326\nWR_DPI ok", "WR_DPI \"326?WR_DPI ok\" is not a density between 20 and 2000; ignored"},
        {"WR_DPI", huge, "WR_DPI \"" + std::string(40, '9') + "...\" is not a density between 20 and 2000; ignored"},
        {"WR_SAFE_AREA", "900,0,900,0",
         "WR_SAFE_AREA \"900,0,900,0\" is not top,right,bottom,left in points inside the screen; ignored"},
    };
    for (const auto& c : cases) {
        test::EnvOverride env(c.variable, c.value.c_str());
        std::string warning;
        const gfx::DisplayInfo d = sdl::readDisplayInfo(window, &warning);
        EXPECT_EQ(warning, c.warning);
        EXPECT_EQ(d.insetTop, 0.0f);
    }
    window.close();
}

}  // namespace
}  // namespace wr
