/*
 * Works out a window's pixel density and safe-area insets for laying out the UI. The density is
 * settled first, from the window's pixel ratio, then the display's DPI, then WR_DPI, each usable
 * later source replacing the earlier one. WR_SAFE_AREA has to come after that, because its insets
 * are given in points and are turned into pixels with the final density.
 */
#include "platform/sdl/display_info.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/safe_text.h"
#include "platform/sdl/window.h"

namespace wr::sdl {

bool parseSafeArea(const char* text, gfx::DisplayInfo* d, int widthPx, int heightPx) {
    float v[4] = {};
    // Catches trailing text: "1,2,3,4x" converts five items and "1,2,3" only three, and both are
    // refused because exactly four must convert.
    char tail = 0;
    if (!text || std::sscanf(text, "%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4) return false;
    // The range test is negated so that NaN, which %f can read, fails it too.
    for (float x : v)
        if (!(x >= 0.0f && x < 10000.0f)) return false;
    const float k = d->pixelsPerPoint;
    // Insets that meet or cross leave no screen to lay anything out on.
    if (widthPx > 0 && (v[1] + v[3]) * k >= static_cast<float>(widthPx)) return false;
    if (heightPx > 0 && (v[0] + v[2]) * k >= static_cast<float>(heightPx)) return false;
    d->insetTop = v[0] * k;
    d->insetRight = v[1] * k;
    d->insetBottom = v[2] * k;
    d->insetLeft = v[3] * k;
    return true;
}

gfx::DisplayInfo readDisplayInfo(const Window& window, std::string* warning) {
    gfx::DisplayInfo d;
    const int ww = window.windowWidth(), dw = window.drawableWidth();
    d.pixelsPerPoint = ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float ddpi = 0.0f;
    const int display = window.handle() ? SDL_GetWindowDisplayIndex(window.handle()) : -1;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        d.pixelsPerPoint = ddpi / gfx::kPointDpi;
    if (const char* dpi = std::getenv("WR_DPI"); dpi && *dpi) {
        char* end = nullptr;
        const float v = std::strtof(dpi, &end);
        // The whole text must be consumed, so "160abc" is refused although strtof reads 160 from
        // it.
        if (end && *end == '\0' && v >= 20.0f && v <= 2000.0f) d.pixelsPerPoint = v / gfx::kPointDpi;
        else if (warning) *warning = "WR_DPI \"" + shownName(dpi, 40) + "\" is not a density between 20 and 2000; ignored";
    }
    if (const char* safe = std::getenv("WR_SAFE_AREA");
        safe && *safe && !parseSafeArea(safe, &d, window.drawableWidth(), window.drawableHeight()) && warning)
        *warning = "WR_SAFE_AREA \"" + shownName(safe, 40) +
                   "\" is not top,right,bottom,left in points inside the screen; ignored";
    return d;
}

}  // namespace wr::sdl
