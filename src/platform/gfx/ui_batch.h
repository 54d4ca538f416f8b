#pragma once
// Screen-space UI geometry built on the CPU each frame: rects, rounded rects, rings, lines,
// text, code-drawn sprites and buttons. Pixels, origin bottom-left, y up. No GL here:
// UiRenderer draws a finished batch in one go.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/font_atlas.h"

namespace wr::gfx {

struct Vec2 {
    float x = 0.0f, y = 0.0f;
};

/// x, y is the bottom-left corner; pixels.
struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// Sprites drawn in code; an Image names one of these.
enum class Sprite : std::uint8_t {
    Square, RoundedSquare, Circle, Ring, Pill, Syrup, Coin, Lock, Tick,
    SoundOn, SoundOff, MusicOn, MusicOff, VibrateOn, VibrateOff, Gear,
    Bubble, IconStack, IconSpeed, IconTime, IconSkill, IconCashier, IconHelper,
    DashedFrame,  ///< a dashed outline along the whole rectangle, not a square icon
};
/// Sprite by its name ("Ring", "Coin"...), as level files write it.
std::optional<Sprite> spriteFromName(std::string_view name);

/// How much of an image shows: Horizontal grows from the left edge, Radial clockwise from top.
enum class FillMethod : std::uint8_t { None, Horizontal, Radial };

enum class HAlign : std::uint8_t { Left, Centre, Right };

struct ButtonStyle {
    Color face{0.30f, 0.72f, 0.36f, 1.0f};
    Color text{1.0f, 1.0f, 1.0f, 1.0f};
    Color disabledFace{0.62f, 0.64f, 0.66f, 1.0f};
    Color disabledText{0.86f, 0.87f, 0.88f, 1.0f};
    float cornerRadius = 12.0f;  ///< pixels
};

struct UiVertex {
    float x = 0, y = 0;                  // screen pixels
    float u = 0, v = 0;                  // atlas coordinates (text only)
    float lx = 0, ly = 0;                // position in the shape's own frame, pixels
    float hw = 0, hh = 0, radius = 0, stroke = 0;  // shape half size, corner radius, outline width
    float mode = 0, fillKind = 0, fillAmount = 1;  // 0 shape, 1 glyph; FillMethod; 0..1
    float cx = 0, cy = 0, chw = 0, chh = 0;        // fill area centre and half size
    std::uint8_t rgba[4] = {255, 255, 255, 255};
};

class UiBatch {
public:
    explicit UiBatch(const FontAtlas* font = nullptr) : font_(font) {}
    /// Text needs a baked atlas; without one text calls draw nothing and measure 0.
    void setFont(const FontAtlas* font) { font_ = font; }
    /// Multiplies the alpha of everything drawn from now on (1: as given).
    void setOpacity(float opacity) { opacity_ = opacity; }
    const FontAtlas* font() const { return font_; }

    /// Empties the batch, keeping its memory.
    void clear();

    /// Solid rectangle, corners rounded by `cornerRadius` pixels.
    void drawRect(Rect r, Color c, float cornerRadius = 0.0f);
    /// Outline of a (rounded) rectangle, `thickness` pixels wide, inside the rect.
    void drawRectOutline(Rect r, Color c, float cornerRadius, float thickness);
    void drawCircle(Vec2 centre, float radius, Color c);
    /// Ring whose outer edge has `radius`; pixels.
    void drawRing(Vec2 centre, float radius, float thickness, Color c);
    /// Thick line with round ends.
    void drawLine(Vec2 a, Vec2 b, float thickness, Color c);

    /// Text whose first baseline starts at `baselineLeft`.
    void drawText(std::string_view text, Vec2 baselineLeft, float sizePx, Color c,
                  FontStyle style = FontStyle::Regular);
    /// One line of text centred vertically in `r`, aligned horizontally as asked.
    void drawTextInRect(Rect r, std::string_view text, float sizePx, Color c,
                        FontStyle style = FontStyle::Regular, HAlign align = HAlign::Centre);
    /// Width in pixels of the widest line.
    float measureText(std::string_view text, float sizePx, FontStyle style = FontStyle::Regular) const;
    /// Height of the capitals at `sizePx`.
    float capHeight(float sizePx, FontStyle style = FontStyle::Regular) const;

    /// A sprite fitted into `r`, tinted (white keeps its own colours), partly shown by `fill`.
    void drawImage(Rect r, Sprite sprite, Color tint = {}, FillMethod fill = FillMethod::None,
                   float fillAmount = 1.0f);
    /// A button face with its label; pressed sinks it, not interactable greys it.
    void drawButton(Rect r, std::string_view label, bool pressed, bool interactable,
                    const ButtonStyle& style = {});

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    /// Four vertices per quad, in order bottom-left, bottom-right, top-right, top-left.
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    float opacity_ = 1.0f;
    struct Fill {
        FillMethod method = FillMethod::None;
        float amount = 1.0f;
        Rect area;
    };
    // A rounded box of half size (hw, hh) centred at `c`, its x axis along `axis` (unit).
    void shapeQuad(Vec2 c, Vec2 axis, float hw, float hh, float radius, float stroke, Color col);
    void drawSpriteParts(Rect r, Sprite sprite, Color tint);
    void stampFill(UiVertex& v) const;

    const FontAtlas* font_ = nullptr;
    Fill fill_;
    std::vector<UiVertex> vertices_;
    std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace wr::gfx
