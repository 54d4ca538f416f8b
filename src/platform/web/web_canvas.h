#pragma once
// The page's canvas as the game's window: a WebGL 2 context, sized to the CSS box times the
// device pixel ratio so it stays sharp, rotation and resizes included.
#include <string>

#include "platform/gfx/ui_layout.h"

namespace wr::web {

class WebCanvas {
public:
    /// Creates the WebGL 2 context on `selector` and makes it current; false with a one-line `error`.
    bool open(const char* selector, std::string* error);
    /// Matches the drawing buffer to the CSS size x devicePixelRatio; true when it changed.
    bool fitToPage();
    int widthPx() const { return width_; }
    int heightPx() const { return height_; }
    /// CSS pixels to drawing-buffer pixels.
    double pixelRatio() const { return ratio_; }
    /// Density (device pixels per CSS pixel) and the safe-area insets (notch, home bar), pixels.
    gfx::DisplayInfo display() const;

private:
    std::string selector_;
    int width_ = 0, height_ = 0;
    double ratio_ = 1.0;
};

}  // namespace wr::web
