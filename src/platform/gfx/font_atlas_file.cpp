// The packed glyph atlas: what the build bakes once so that start-up only copies it.
// Layout (little-endian): magic, the bake's constants, the fonts' stamp, per face its metrics and
// glyph table, the count of pixel rows used, those rows (each less the row above), and a checksum
// of everything before it.
#include <algorithm>
#include <cstring>

#include "platform/gfx/font_atlas.h"

namespace wr::gfx {
namespace {

constexpr char kMagic[8] = {'W', 'R', 'A', 'T', 'L', 'A', 'S', '1'};

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

struct Writer {
    std::vector<std::uint8_t>& out;
    template <class T>
    void put(T v) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.insert(out.end(), b, b + sizeof(T));
    }
};

struct Reader {
    const std::vector<std::uint8_t>& in;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ok = true;
    template <class T>
    T get() {
        T v{};
        if (!ok || end - at < sizeof(T)) {
            ok = false;
            return v;
        }
        std::memcpy(&v, in.data() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
};

// What the glyph tables and pixels depend on besides the fonts: a change to any bakes afresh.
constexpr std::uint32_t kLayout[] = {FontAtlas::kAtlasSize, static_cast<std::uint32_t>(FontAtlas::kBakePx * 1000),
                                     FontAtlas::kSdfPadding, FontAtlas::kSdfEdge, FontAtlas::kSdfOutlineRoom};

}  // namespace

std::uint64_t FontAtlas::fontsStamp(const std::vector<unsigned char>& regular,
                                    const std::vector<unsigned char>& bold) {
    return fnv1a(bold.data(), bold.size(), fnv1a(regular.data(), regular.size()) ^ regular.size());
}

std::vector<std::uint8_t> FontAtlas::pack(std::uint64_t stamp) const {
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Writer w{out};
    for (std::uint32_t v : kLayout) w.put(v);
    w.put(stamp);
    std::uint32_t rows = 0;
    for (const Face* f : {&regular_, &bold_}) {
        w.put(f->ascent);
        w.put(f->descent);
        w.put(f->lineGap);
        w.put(f->capHeight);
        w.put(static_cast<std::uint32_t>(f->glyphs.size()));
        for (const Glyph& g : f->glyphs) {
            for (std::uint16_t v : {g.x0, g.y0, g.x1, g.y1}) w.put(v);
            for (float v : {g.xoff, g.yoff, g.xoff2, g.yoff2, g.advance}) w.put(v);
            w.put(static_cast<std::uint8_t>(g.present));
            if (g.x1 > g.x0) rows = std::max<std::uint32_t>(rows, g.y1 + kSdfPadding);
        }
    }
    // Only the rows glyphs reach: the rest of the square is empty.
    rows = std::min<std::uint32_t>(rows + 1, kAtlasSize);
    if (pixels_.empty()) rows = 0;
    w.put(rows);
    // Each pixel less the one above it: a distance field changes slowly, so the download's
    // compression takes a quarter more off than of the plain pixels.
    const std::size_t at = out.size();
    out.insert(out.end(), pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(rows) * kAtlasSize);
    for (std::size_t i = static_cast<std::size_t>(rows) * kAtlasSize; i-- > kAtlasSize;)
        out[at + i] = static_cast<std::uint8_t>(out[at + i] - out[at + i - kAtlasSize]);
    w.put(fnv1a(out.data(), out.size()));
    return out;
}

bool FontAtlas::unpack(const std::vector<std::uint8_t>& file, std::uint64_t stamp, std::string* error) {
    const auto refuse = [&](const char* why) {
        pixels_.clear();
        regular_ = {};
        bold_ = {};
        if (error) *error = why;
        return false;
    };
    if (file.size() < sizeof kMagic + sizeof(std::uint64_t) || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return refuse("is not a glyph atlas");
    Reader r{file, sizeof kMagic, file.size() - sizeof(std::uint64_t)};
    std::uint64_t sum = 0;
    std::memcpy(&sum, file.data() + r.end, sizeof sum);
    if (sum != fnv1a(file.data(), r.end)) return refuse("is damaged (its checksum does not match)");
    for (std::uint32_t v : kLayout)
        if (r.get<std::uint32_t>() != v) return refuse("was baked with other settings");
    if (r.get<std::uint64_t>() != stamp) return refuse("was baked from other fonts");
    constexpr std::uint32_t kCount = kLastChar - kFirstChar + 1;
    for (Face* f : {&regular_, &bold_}) {
        f->ascent = r.get<float>();
        f->descent = r.get<float>();
        f->lineGap = r.get<float>();
        f->capHeight = r.get<float>();
        if (r.get<std::uint32_t>() != kCount) return refuse("has another glyph table");
        f->glyphs.assign(kCount, Glyph{});
        for (Glyph& g : f->glyphs) {
            for (std::uint16_t* v : {&g.x0, &g.y0, &g.x1, &g.y1}) *v = r.get<std::uint16_t>();
            for (float* v : {&g.xoff, &g.yoff, &g.xoff2, &g.yoff2, &g.advance}) *v = r.get<float>();
            g.present = r.get<std::uint8_t>() != 0;
            if (g.x0 > g.x1 || g.y0 > g.y1 || g.x1 > kAtlasSize || g.y1 > kAtlasSize) return refuse("has a glyph outside it");
        }
    }
    const auto rows = r.get<std::uint32_t>();
    if (!r.ok || rows > kAtlasSize || r.end - r.at != static_cast<std::size_t>(rows) * kAtlasSize)
        return refuse("is cut short or too long");
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    std::memcpy(pixels_.data(), file.data() + r.at, static_cast<std::size_t>(rows) * kAtlasSize);
    for (std::size_t i = kAtlasSize; i < static_cast<std::size_t>(rows) * kAtlasSize; ++i)
        pixels_[i] = static_cast<std::uint8_t>(pixels_[i] + pixels_[i - kAtlasSize]);
    return true;
}

}  // namespace wr::gfx
