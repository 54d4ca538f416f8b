#pragma once
// Reading the default framebuffer back and saving it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace wr::gfx {

/// RGBA bytes of the framebuffer, top row first, alpha forced opaque; call after drawing
/// and before the swap.
std::vector<std::uint8_t> readFramebuffer(int widthPx, int heightPx);

/// Writes RGBA bytes (top row first) as a PNG; false with a one-line `error`.
bool writePng(const std::string& path, int widthPx, int heightPx,
              const std::vector<std::uint8_t>& rgba, std::string* error);

/// readFramebuffer then writePng.
bool saveScreenshot(const std::string& path, int widthPx, int heightPx, std::string* error);

}  // namespace wr::gfx
