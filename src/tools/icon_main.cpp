// wardround_icon: draws the game's icon (a red cross on a white disc, on a rounded green tile)
// with the game's own UI renderer in a hidden window and saves it as a PNG with transparent
// corners. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/renderer3d.h"
#include "platform/gfx/screenshot.h"
#include "platform/gfx/ui_batch.h"
#include "platform/gfx/ui_renderer.h"
#include "platform/sdl/window.h"

namespace {

using namespace wr::gfx;

void drawEmblem(UiBatch& b, float size) {
    const float k = size / 256.0f;
    const float inset = 10.0f * k, radius = 52.0f * k;
    const Rect tile{inset, inset, size - 2 * inset, size - 2 * inset};
    b.drawRect(tile, {0.10f, 0.42f, 0.36f, 1}, radius);  // the darker lip along the bottom
    b.drawRect({tile.x, tile.y + 6.0f * k, tile.w, tile.h - 6.0f * k}, {0.22f, 0.68f, 0.56f, 1}, radius);
    const Vec2 c{size * 0.5f, size * 0.5f + 3.0f * k};
    b.drawCircle({c.x, c.y - 5.0f * k}, 82.0f * k, {0.08f, 0.36f, 0.30f, 0.45f});  // soft drop shadow
    b.drawCircle(c, 82.0f * k, {0.98f, 0.98f, 0.96f, 1});
    const float arm = 108.0f * k, bar = 34.0f * k, round = 7.0f * k;
    const Color red{0.86f, 0.16f, 0.17f, 1};
    b.drawRect({c.x - arm / 2, c.y - bar / 2, arm, bar}, red, round);
    b.drawRect({c.x - bar / 2, c.y - arm / 2, bar, arm}, red, round);
}

// The same frame over black and over white tells each pixel's coverage, so the corners come
// out transparent even though the framebuffer's own alpha is not kept.
std::vector<std::uint8_t> unblend(const std::vector<std::uint8_t>& onBlack, const std::vector<std::uint8_t>& onWhite) {
    std::vector<std::uint8_t> out(onBlack.size());
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        int cover = 0;
        for (int ch = 0; ch < 3; ++ch) cover += 255 - (onWhite[i + ch] - onBlack[i + ch]);
        const int a = std::clamp(cover / 3, 0, 255);
        for (int ch = 0; ch < 3; ++ch)
            out[i + ch] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, onBlack[i + ch] * 255 / a));
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

int run(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: wardround_icon FONT_DIR OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 4 ? std::atoi(argv[3]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "wardround_icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    wr::sdl::Window window;
    wr::sdl::WindowConfig config;
    config.title = "Ward Round icon";
    config.width = config.height = size;
    config.resizable = false;
    config.vsync = false;
    config.hidden = true;
    std::string error;
    FontAtlas font;
    UiRenderer ui;
    if (!window.open(config, &error) || !font.load(argv[1], &error) || !ui.init(font, &error)) {
        std::fprintf(stderr, "wardround_icon: %s\n", error.c_str());
        return 1;
    }
    if (window.drawableWidth() != size || window.drawableHeight() != size) {
        std::fprintf(stderr, "wardround_icon: got a %dx%d drawable, not %dx%d\n", window.drawableWidth(),
                     window.drawableHeight(), size, size);
        return 1;
    }
    UiBatch batch(&font);
    drawEmblem(batch, static_cast<float>(size));
    std::vector<std::uint8_t> layers[2];
    for (int i = 0; i < 2; ++i) {
        const float bg = static_cast<float>(i);
        clearFrame(size, size, {bg, bg, bg, 1});
        ui.draw(batch, size, size);
        layers[i] = readFramebuffer(size, size);
        window.swap();
    }
    const bool ok = writePng(argv[2], size, size, unblend(layers[0], layers[1]), &error);
    ui.shutdown();
    window.close();
    if (!ok) std::fprintf(stderr, "wardround_icon: %s\n", error.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv); }
