#pragma once
// Glyph atlas baked from the shipped TTF files as signed distance fields (sharp at any size,
// with room for an outline), and text layout over it. The build bakes it once into a packed
// file (kAtlasFile) that start-up reads instead. Pure CPU: the UI renderer uploads pixels().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wr::gfx {

enum class FontStyle : std::uint8_t { Regular, Bold };

/// The shipped faces (content/fonts): a rounded display face cut down to the characters the
/// game shows (scripts/subset-fonts makes them).
inline constexpr const char* kRegularFontFile = "WardRoundRounded-Regular.ttf";
inline constexpr const char* kBoldFontFile = "WardRoundRounded-Bold.ttf";
/// Both faces baked by the build (wardround_atlas), next to the fonts it was made from.
inline constexpr const char* kAtlasFile = "WardRoundRounded.atlas";

/// One glyph to draw: screen pixels (y up) and atlas texture coordinates (0..1, v down).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class FontAtlas {
public:
    static constexpr int kAtlasSize = 1024;  ///< square, one byte of distance per pixel
    static constexpr float kBakePx = 48.0f;  ///< glyph height baked; other sizes scale it
    static constexpr int kSdfPadding = 5;    ///< baked pixels of field round each glyph
    static constexpr int kSdfEdge = 128;     ///< the value on the glyph's edge; inside is higher
    static constexpr int kSdfOutlineRoom = 2;  ///< baked pixels of field the quads keep outside the ink

    /// Reads kRegularFontFile and kBoldFontFile from `fontDir` and bakes both;
    /// false with a one-line `error` when a file is missing or not a font.
    bool load(const std::string& fontDir, std::string* error);
    /// Bakes from TTF bytes already in memory.
    bool loadFromMemory(const std::vector<unsigned char>& regular,
                        const std::vector<unsigned char>& bold, std::string* error);
    /// Reads the packed atlas at `atlasPath` when it was made from the fonts in `fontDir`; a
    /// missing, damaged or stale one is baked afresh from the fonts, and `note` (if given) gets
    /// one line saying why. False with `error` only when the fonts themselves cannot be read.
    bool load(const std::string& fontDir, const std::string& atlasPath, std::string* error,
              std::string* note);
    bool loaded() const { return !pixels_.empty(); }

    /// The packed file: both faces' metrics and glyphs and the used rows of pixels(), stamped
    /// with `fontsStamp` (fontsStamp() of the fonts it was baked from).
    std::vector<std::uint8_t> pack(std::uint64_t fontsStamp) const;
    /// Reads a pack() made from fonts stamped `fontsStamp`; false with one line in `error` when
    /// the bytes are damaged, of another layout, or from other fonts (the atlas is then empty).
    bool unpack(const std::vector<std::uint8_t>& file, std::uint64_t fontsStamp, std::string* error);
    /// What a packed atlas records of the fonts it came from.
    static std::uint64_t fontsStamp(const std::vector<unsigned char>& regular,
                                    const std::vector<unsigned char>& bold);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    /// Width in pixels of the widest line of `text` (UTF-8) at `sizePx`.
    float measure(std::string_view text, float sizePx, FontStyle style) const;
    /// Height of one line in pixels (baseline to baseline) at `sizePx`.
    float lineHeight(float sizePx, FontStyle style) const;
    /// Pixels from the baseline up to the top of capitals / down to the lowest descender.
    float ascent(float sizePx, FontStyle style) const;
    float descent(float sizePx, FontStyle style) const;
    /// Height of a capital 'H' above the baseline.
    float capHeight(float sizePx, FontStyle style) const;

    /// Appends the quads of `text` whose first baseline starts at (x, baselineY), y up;
    /// later lines ('\n') go downwards.
    void layout(std::string_view text, float x, float baselineY, float sizePx, FontStyle style,
                std::vector<GlyphQuad>& out) const;

    /// Whether both faces draw `codepoint` as itself; any other character draws as '?'.
    bool hasGlyph(std::uint32_t codepoint) const;

private:
    struct Glyph {
        std::uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0, advance = 0;  // bake pixels, y down
        bool present = false;  // the font has this character
    };
    struct Face {
        std::vector<Glyph> glyphs;  // kFirstChar .. kLastChar
        float ascent = 0, descent = 0, lineGap = 0;  // bake pixels; descent negative
        float capHeight = 0;                          // bake pixels
    };
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 255;

    const Face& face(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
    const Glyph* glyphFor(const Face& f, std::uint32_t codepoint) const;

    std::vector<std::uint8_t> pixels_;
    Face regular_;
    Face bold_;
};

/// Next code point of UTF-8 text at `pos` (advanced past it); malformed bytes read as '?'.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace wr::gfx
