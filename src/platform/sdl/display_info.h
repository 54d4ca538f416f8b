#pragma once
// What the window's screen is like for laying out the UI: density from SDL's display DPI
// (or the window's pixel ratio when the driver reports none) and the safe-area insets.
// WR_DPI (dots per inch) and WR_SAFE_AREA ("top,right,bottom,left" in points) override them.
#include <string>

#include "platform/gfx/ui_layout.h"

namespace wr::sdl {

class Window;

/// Density and insets of `window`'s screen; `warning` gets one line for an override that
/// could not be read (then ignored).
gfx::DisplayInfo readDisplayInfo(const Window& window, std::string* warning);

/// Parses "top,right,bottom,left" (points, each >= 0) into `display`'s insets in pixels;
/// false (insets untouched) when they leave nothing of a screen of w x h pixels (0: unknown).
bool parseSafeArea(const char* text, gfx::DisplayInfo* display, int widthPx = 0, int heightPx = 0);

}  // namespace wr::sdl
