/*
 * Turns two font files into one square texture of signed distance fields and lays text out over
 * it. Loading reads both fonts, then either accepts a packed atlas whose stamp matches them or
 * bakes the glyphs afresh, filling the pixels, glyph tables and metrics that the text calls read.
 * Measuring and layout walk the UTF-8 text and pick glyphs in the same way, so they step the pen
 * alike. Stored metrics are in pixels at the bake size and are scaled on each query. Load first:
 * without glyph tables, text measures zero wide and yields no quads.
 */
#include "platform/gfx/font_atlas.h"

#include <algorithm>
#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace wr::gfx {
namespace {

// In one read of its known size: byte by byte costs a slow phone's page tens of milliseconds.
// Through stdio, so the browser's download carries no file streams.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    // An empty file fails here, and so does one whose size cannot be told: size is then still -1,
    // or the -1 that ftell returns.
    bool ok = size > 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), in) == out.size();
    }
    std::fclose(in);
    return ok;
}

std::uint32_t readBe32(const std::vector<unsigned char>& b, std::size_t at) {
    // Each byte is widened before its shift, since 0x80 or more moved up 24 bits as an int would
    // reach the sign bit. The caller makes sure that four bytes exist at `at`.
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// stb_truetype trusts its input: check the table directory fits before handing bytes over,
// so a truncated or foreign file is refused instead of read out of bounds.
bool plausibleFontFile(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return false;
    const std::uint32_t tag = readBe32(b, 0);
    // Only these two TrueType signatures pass; OpenType fonts with CFF outlines ('OTTO') and
    // collections ('ttcf') are refused.
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */) return false;
    const std::size_t tables = static_cast<std::size_t>(b[4]) << 8 | b[5];
    // The header takes 12 bytes and each table record 16, so 10 tables need at least 172 bytes.
    if (tables == 0 || 12 + 16 * tables > b.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        // Held in 64 bits so that the sum below cannot wrap: in 32 bits 0xFFFFFFF0 + 0x20 would
        // come to 0x10 and pass.
        const std::uint64_t offset = readBe32(b, record + 8);
        const std::uint64_t length = readBe32(b, record + 12);
        if (offset + length > b.size()) return false;
    }
    return true;
}

}  // namespace

// `pos` must be below text.size() on entry. Every path moves it forward, which lets the loops in
// measure() and layout() end.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) { cp = b0; }
    else if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else { ++pos; return '?'; }
    if (pos + extra >= text.size() && extra > 0) {  // sequence cut off at the end
        pos = text.size();
        return '?';
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        // The offending byte is left for the next call, so E2 41 42 reads as '?', 'A', 'B'.
        if ((b & 0xC0) != 0x80) { pos += i; return '?'; }
        // Each continuation byte adds six low bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
        // 233.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += 1 + extra;
    return cp;
}

namespace {

bool readFonts(const std::string& fontDir, std::vector<unsigned char>& regular,
               std::vector<unsigned char>& bold, std::string* error) {
    const std::string regularPath = fontDir + "/" + std::string(kRegularFontFile);
    const std::string boldPath = fontDir + "/" + std::string(kBoldFontFile);
    if (!readFile(regularPath, regular)) {
        if (error) *error = "cannot read font " + regularPath;
        return false;
    }
    if (!readFile(boldPath, bold)) {
        if (error) *error = "cannot read font " + boldPath;
        return false;
    }
    return true;
}

}  // namespace

bool FontAtlas::load(const std::string& fontDir, std::string* error) {
    std::vector<unsigned char> regular, bold;
    return readFonts(fontDir, regular, bold, error) && loadFromMemory(regular, bold, error);
}

bool FontAtlas::load(const std::string& fontDir, const std::string& atlasPath, std::string* error,
                     std::string* note) {
    std::vector<unsigned char> regular, bold;
    // The fonts are needed even when a packed atlas exists, because its stamp is checked against
    // their bytes.
    if (!readFonts(fontDir, regular, bold, error)) return false;
    std::vector<unsigned char> packed;
    std::string why;
    if (atlasPath.empty()) {
        why = "no packed glyph atlas";
    } else if (!readFile(atlasPath, packed)) {
        why = "cannot read glyph atlas " + atlasPath;
    } else if (unpack(packed, fontsStamp(regular, bold), &why)) {
        return true;
    } else {
        // unpack() words its reason to follow the file's name, as in "glyph atlas X was baked from
        // other fonts".
        why = "glyph atlas " + atlasPath + " " + why;
    }
    if (note) *note = why + "; baking it from the fonts";
    return loadFromMemory(regular, bold, error);
}

bool FontAtlas::loadFromMemory(const std::vector<unsigned char>& regular,
                               const std::vector<unsigned char>& bold, std::string* error) {
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    constexpr int kCount = kLastChar - kFirstChar + 1;
    // Shelves, left to right then top to bottom: the glyph set is fixed and small.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool ok = true;
    // Both faces share one set of shelves: bold carries on where regular stopped.
    for (int i = 0; i < 2 && ok; ++i) {
        const std::vector<unsigned char>& bytes = i == 0 ? regular : bold;
        Face& f = i == 0 ? regular_ : bold_;
        stbtt_fontinfo info;
        if (!plausibleFontFile(bytes) || !stbtt_InitFont(&info, bytes.data(), 0)) {
            if (error) *error = std::string(i == 0 ? "regular" : "bold") + " font file is not a TrueType font";
            ok = false;
            break;
        }
        // Makes ascent less descent come to kBakePx, so font units times this scale are bake
        // pixels.
        const float scale = stbtt_ScaleForPixelHeight(&info, kBakePx);
        f.glyphs.assign(kCount, Glyph{});
        for (int c = 0; c < kCount && ok; ++c) {
            const int cp = kFirstChar + c;
            // The shipped fonts hold only the characters the game shows; the rest draw as '?'.
            if (cp != ' ' && stbtt_FindGlyphIndex(&info, cp) == 0) continue;
            f.glyphs[c].present = true;
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
            Glyph& g = f.glyphs[c];
            g.advance = advance * scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            // The field falls by 128 / 5 = 25.6 per pixel, so it goes from 128 on the edge to 0 at
            // five pixels outside, just where the padding ends.
            unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, cp, kSdfPadding, kSdfEdge,
                                                       static_cast<float>(kSdfEdge) / kSdfPadding, &w, &h, &xoff, &yoff);
            if (!sdf) continue;  // a space: advance only
            // The extra 1 keeps an empty pixel column after each glyph, and the new shelf starts
            // one row below the tallest glyph of the last.
            if (shelfX + w + 1 > kAtlasSize) {
                shelfX = 1;
                shelfY += shelfHeight + 1;
                shelfHeight = 0;
            }
            if (shelfY + h + 1 > kAtlasSize) {
                stbtt_FreeSDF(sdf, nullptr);
                if (error) *error = "glyph atlas is too small for the fonts";
                ok = false;
                break;
            }
            for (int y = 0; y < h; ++y)
                std::copy(sdf + y * w, sdf + (y + 1) * w,
                          pixels_.begin() + static_cast<std::ptrdiff_t>((shelfY + y) * kAtlasSize + shelfX));
            stbtt_FreeSDF(sdf, nullptr);
            // The quad keeps a little of the padding: room for the outline, no more.
            const int trim = kSdfPadding - kSdfOutlineRoom;
            // Texture rectangle and offsets lose the same 5 - 2 = 3 pixels a side, so the glyph
            // does not shift: a field 30 wide at x 1 gives x0 = 4 and x1 = 28.
            g.x0 = static_cast<std::uint16_t>(shelfX + trim);
            g.y0 = static_cast<std::uint16_t>(shelfY + trim);
            g.x1 = static_cast<std::uint16_t>(shelfX + w - trim);
            g.y1 = static_cast<std::uint16_t>(shelfY + h - trim);
            g.xoff = static_cast<float>(xoff + trim);
            g.yoff = static_cast<float>(yoff + trim);
            g.xoff2 = static_cast<float>(xoff + w - trim);
            g.yoff2 = static_cast<float>(yoff + h - trim);
            // Steps by the full field width, not the trimmed one, as the whole field was copied.
            shelfX += w + 1;
            shelfHeight = std::max(shelfHeight, h);
        }
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        f.ascent = asc * scale;
        f.descent = desc * scale;
        f.lineGap = gap * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        f.capHeight = stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) ? y1 * scale : f.ascent * 0.8f;
    }
    // Empty pixels make loaded() false after a failed bake.
    if (!ok) pixels_.clear();
    return ok;
}

const FontAtlas::Glyph* FontAtlas::glyphFor(const Face& f, std::uint32_t cp) const {
    if (f.glyphs.empty()) return nullptr;
    // Codes 127 to 159 are control characters inside the table's range. The range test must come
    // before the subtraction below, which would wrap for codes under 32.
    if (cp < static_cast<std::uint32_t>(kFirstChar) || cp > static_cast<std::uint32_t>(kLastChar) ||
        (cp >= 127 && cp < 160)) {
        cp = '?';
    }
    const Glyph* g = &f.glyphs[cp - kFirstChar];
    // If the font lacks '?' as well, its blank entry adds no width and no quad.
    return g->present ? g : &f.glyphs['?' - kFirstChar];
}

bool FontAtlas::hasGlyph(std::uint32_t cp) const {
    if (cp < static_cast<std::uint32_t>(kFirstChar) || cp > static_cast<std::uint32_t>(kLastChar) ||
        (cp >= 127 && cp < 160) || regular_.glyphs.empty())
        return false;
    return regular_.glyphs[cp - kFirstChar].present && bold_.glyphs[cp - kFirstChar].present;
}

float FontAtlas::lineHeight(float sizePx, FontStyle style) const {
    const Face& f = face(style);
    // The descent is negative, so subtracting it adds its depth; with no line gap the result is
    // sizePx itself.
    return (f.ascent - f.descent + f.lineGap) * sizePx / kBakePx;
}

float FontAtlas::ascent(float sizePx, FontStyle style) const {
    return face(style).ascent * sizePx / kBakePx;
}

float FontAtlas::capHeight(float sizePx, FontStyle style) const {
    return face(style).capHeight * sizePx / kBakePx;
}

float FontAtlas::descent(float sizePx, FontStyle style) const {
    return -face(style).descent * sizePx / kBakePx;
}

float FontAtlas::measure(std::string_view text, float sizePx, FontStyle style) const {
    const Face& f = face(style);
    const float scale = sizePx / kBakePx;
    float widest = 0.0f, line = 0.0f;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, pos);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        if (const Glyph* g = glyphFor(f, cp)) line += g->advance * scale;
    }
    // The last line has no '\n' to close it, so it is compared here.
    return std::max(widest, line);
}

void FontAtlas::layout(std::string_view text, float x, float baselineY, float sizePx,
                       FontStyle style, std::vector<GlyphQuad>& out) const {
    const Face& f = face(style);
    const float scale = sizePx / kBakePx;
    const float inv = 1.0f / kAtlasSize;
    float penX = x, penY = baselineY;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, pos);
        if (cp == '\n') {
            penX = x;
            penY -= lineHeight(sizePx, style);
            continue;
        }
        const Glyph* g = glyphFor(f, cp);
        if (g == nullptr) continue;
        // A space has an empty rectangle: no quad, but the pen still moves on below.
        if (g->x1 > g->x0) {
            GlyphQuad q;
            q.x0 = penX + g->xoff * scale;
            q.x1 = penX + g->xoff2 * scale;
            // With yoff = -30 and yoff2 = 2 at bake size, the quad runs from 2 below the baseline
            // to 30 above it.
            q.y0 = penY - g->yoff2 * scale;  // bottom edge: stb's offsets grow downwards
            q.y1 = penY - g->yoff * scale;
            q.u0 = g->x0 * inv;
            q.u1 = g->x1 * inv;
            q.v0 = g->y1 * inv;  // v of the bottom edge
            q.v1 = g->y0 * inv;
            out.push_back(q);
        }
        penX += g->advance * scale;
    }
}

}  // namespace wr::gfx
