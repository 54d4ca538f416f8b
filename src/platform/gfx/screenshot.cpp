#include "platform/gfx/screenshot.h"

#include <algorithm>

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace wr::gfx {

std::vector<std::uint8_t> readFramebuffer(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(widthPx) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(heightPx));
    // Framebuffer 0 stays bound and the pack alignment stays 1 after the call; neither is
    // restored.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; image files start at the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < heightPx; ++y) {
        // With heightPx 3, y = 0 copies source row 2 and y = 2 copies row 0.
        const auto src = bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (heightPx - 1 - y));
        std::copy(src, src + static_cast<std::ptrdiff_t>(row),
                  topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    // Blending can leave alpha below 255, which would show as transparency in the PNG.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool writePng(const std::string& path, int widthPx, int heightPx,
              const std::vector<std::uint8_t>& rgba, std::string* error) {
    const std::size_t expected = static_cast<std::size_t>(widthPx) * heightPx * 4;
    if (widthPx <= 0 || heightPx <= 0 || rgba.size() != expected) {
        if (error) *error = "no picture to save to " + path;
        return false;
    }
    // A name ending .jpg saves a JPEG: the web page's small stand-in picture while it loads,
    // on screen for well under a second, so its quality gives way to its download.
    constexpr int kJpegQuality = 50;
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const int written = jpeg ? stbi_write_jpg(path.c_str(), widthPx, heightPx, 4, rgba.data(), kJpegQuality)
                             : stbi_write_png(path.c_str(), widthPx, heightPx, 4, rgba.data(), widthPx * 4);
    if (!written) {
        if (error) *error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

bool saveScreenshot(const std::string& path, int widthPx, int heightPx, std::string* error) {
    return writePng(path, widthPx, heightPx, readFramebuffer(widthPx, heightPx), error);
}

}  // namespace wr::gfx
