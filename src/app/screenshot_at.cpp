/*
 * Saves at most one picture per run, timed by frame time less time away.
 */
#include "app/screenshot_at.h"

#include <cstdio>

#include "platform/gfx/screenshot.h"

namespace wr::app {

bool ScreenshotAt::afterDraw(const Engine& engine, int widthPx, int heightPx) {
    if (taken_ || !at_ || engine.time.frameTime - engine.time.awayTime + 1e-6 < *at_) return true;
    // Set before the write, so a failed save is not retried and missed() reports nothing.
    taken_ = true;
    std::string error;
    if (gfx::saveScreenshot(path_, widthPx, heightPx, &error)) return true;
    std::fprintf(stderr, "wardround: %s\n", error.c_str());
    return false;
}

}  // namespace wr::app
