// wardround_atlas FONT_DIR OUT_FILE: bakes the glyph atlas from the shipped fonts once, at build
// time, and writes it packed, so the game's start-up reads it instead of baking it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/font_atlas.h"

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using wr::gfx::FontAtlas;
    if (argc != 3) {
        std::fprintf(stderr, "usage: wardround_atlas FONT_DIR OUT_FILE\n");
        return 2;
    }
    const std::string dir = argv[1];
    FontAtlas atlas;
    std::string error;
    if (!atlas.load(dir, &error)) {
        std::fprintf(stderr, "wardround_atlas: %s\n", error.c_str());
        return 2;
    }
    const std::vector<std::uint8_t> packed = atlas.pack(FontAtlas::fontsStamp(
        readAll(dir + "/" + wr::gfx::kRegularFontFile), readAll(dir + "/" + wr::gfx::kBoldFontFile)));
    // Written aside and renamed, so an interrupted build never leaves half a file behind.
    const std::string part = std::string(argv[2]) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "wardround_atlas: cannot write %s\n", part.c_str());
            return 2;
        }
    }
    if (std::rename(part.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "wardround_atlas: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
