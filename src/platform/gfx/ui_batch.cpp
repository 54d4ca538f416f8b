/*
 * Turns shapes, text and images into one vertex list, four vertices per quad, in call order.
 * Shapes pass through shapeQuad, while glyphs are appended directly with texture coordinates and a
 * different mode. The current fill is shared state: drawImage sets it around its drawing, and
 * stampFill copies it into each vertex made meanwhile. Coordinates are pixels with y growing
 * upward.
 */
#include "platform/gfx/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace wr::gfx {
namespace {

constexpr float kAaPad = 1.0f;  // one pixel of quad beyond the shape for its soft edge

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void setColor(UiVertex& v, Color c) {
    v.rgba[0] = toByte(c.r);
    v.rgba[1] = toByte(c.g);
    v.rgba[2] = toByte(c.b);
    v.rgba[3] = toByte(c.a);
}

// Alpha is kept, so a darkened colour stays as opaque as it was.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// Opacity and font are left alone and carry over into the next batch.
void UiBatch::clear() {
    vertices_.clear();
    fill_ = {};
}

// Stores the fill area as centre and half size: x 10 and width 40 give cx 30 and chw 20. All
// corners of a quad get equal values, so interpolation leaves them constant.
void UiBatch::stampFill(UiVertex& v) const {
    v.fillKind = static_cast<float>(fill_.method);
    v.fillAmount = fill_.amount;
    v.cx = fill_.area.x + fill_.area.w * 0.5f;
    v.cy = fill_.area.y + fill_.area.h * 0.5f;
    v.chw = fill_.area.w * 0.5f;
    v.chh = fill_.area.h * 0.5f;
}

// `axis` must have unit length, since it and its perpendicular scale the corner offsets directly.
// The local coordinates stay unrotated and include the padding: hw 20 gives lx from -21 to 21.
void UiBatch::shapeQuad(Vec2 c, Vec2 axis, float hw, float hh, float radius, float stroke,
                        Color col) {
    if (hw <= 0.0f || hh <= 0.0f || col.a <= 0.0f) return;
    const Vec2 up{-axis.y, axis.x};
    const float ex = hw + kAaPad, ey = hh + kAaPad;
    const float corners[4][2] = {{-ex, -ey}, {ex, -ey}, {ex, ey}, {-ex, ey}};
    // A radius above the shorter half side is cut to it, so a 100 by 20 rectangle with radius 50
    // gets 10 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    for (const auto& k : corners) {
        UiVertex v;
        v.x = c.x + axis.x * k[0] + up.x * k[1];
        v.y = c.y + axis.y * k[0] + up.y * k[1];
        v.lx = k[0];
        v.ly = k[1];
        v.hw = hw;
        v.hh = hh;
        v.radius = radius;
        v.stroke = stroke;
        v.mode = 0.0f;
        stampFill(v);
        setColor(v, {col.r, col.g, col.b, col.a * opacity_});
        vertices_.push_back(v);
    }
}

void UiBatch::drawRect(Rect r, Color c, float cornerRadius) {
    shapeQuad(r.centre(), {1, 0}, r.w * 0.5f, r.h * 0.5f, cornerRadius, 0.0f, c);
}

void UiBatch::drawRectOutline(Rect r, Color c, float cornerRadius, float thickness) {
    shapeQuad(r.centre(), {1, 0}, r.w * 0.5f, r.h * 0.5f, cornerRadius, thickness, c);
}

void UiBatch::drawCircle(Vec2 centre, float radius, Color c) {
    shapeQuad(centre, {1, 0}, radius, radius, radius, 0.0f, c);
}

void UiBatch::drawRing(Vec2 centre, float radius, float thickness, Color c) {
    shapeQuad(centre, {1, 0}, radius, radius, radius, thickness, c);
}

// The ends are round and reach half the thickness past each point: length 10 and thickness 4 give
// half length 7 and radius 2. Points that nearly coincide take a fixed axis, which avoids dividing
// by zero and leaves a dot.
void UiBatch::drawLine(Vec2 a, Vec2 b, float thickness, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const Vec2 axis = len > 1e-4f ? Vec2{dx / len, dy / len} : Vec2{1, 0};
    const float r = thickness * 0.5f;
    shapeQuad({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, axis, len * 0.5f + r, r, r, 0.0f, c);
}

void UiBatch::drawText(std::string_view text, Vec2 baselineLeft, float sizePx, Color c,
                       FontStyle style) {
    if (font_ == nullptr || !font_->loaded() || sizePx <= 0.0f) return;
    glyphScratch_.clear();
    font_->layout(text, baselineLeft.x, baselineLeft.y, sizePx, style, glyphScratch_);
    for (const GlyphQuad& q : glyphScratch_) {
        // Same corner order as shapeQuad, so both kinds of quad can share one index pattern.
        const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
        const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v0, q.v0, q.v1, q.v1};
        for (int i = 0; i < 4; ++i) {
            UiVertex v;
            v.x = xs[i];
            v.y = ys[i];
            v.u = us[i];
            v.v = vs[i];
            v.mode = 1.0f;
            stampFill(v);
            setColor(v, {c.r, c.g, c.b, c.a * opacity_});
            vertices_.push_back(v);
        }
    }
}

float UiBatch::capHeight(float sizePx, FontStyle style) const {
    // Without a font a rough cap height still lets callers lay things out, though no text is
    // drawn.
    if (font_ == nullptr || !font_->loaded()) return sizePx * 0.7f;
    return font_->capHeight(sizePx, style);
}

float UiBatch::measureText(std::string_view text, float sizePx, FontStyle style) const {
    if (font_ == nullptr || !font_->loaded()) return 0.0f;
    return font_->measure(text, sizePx, style);
}

void UiBatch::drawTextInRect(Rect r, std::string_view text, float sizePx, Color c,
                             FontStyle style, HAlign align) {
    if (font_ == nullptr || !font_->loaded()) return;
    const float width = font_->measure(text, sizePx, style);
    float x = r.x;
    if (align == HAlign::Centre) x = r.x + (r.w - width) * 0.5f;
    if (align == HAlign::Right) x = r.x + r.w - width;
    // Centre the capitals' box.
    const float capHeight = font_->capHeight(sizePx, style);
    // In a rectangle 40 high with capitals 14 high, the baseline sits 13 above r.y; descenders are
    // not counted.
    const float baseline = r.y + (r.h - capHeight) * 0.5f;
    drawText(text, {x, baseline}, sizePx, c, style);
}

void UiBatch::drawButton(Rect r, std::string_view label, bool pressed, bool interactable,
                         const ButtonStyle& style) {
    const Color face = interactable ? style.face : style.disabledFace;
    const Color textColor = interactable ? style.text : style.disabledText;
    // At least 2 pixels, so small buttons keep a visible edge; a height of 50 gives 4.
    const float ledge = std::max(2.0f, std::round(r.h * 0.08f));
    // The raised face sits one ledge higher and uncovers the darker copy beneath it; pressed, it
    // drops to the bottom and that copy is skipped.
    const Rect top{r.x, r.y + (pressed ? 0.0f : ledge), r.w, r.h - ledge};
    if (!pressed) drawRect({r.x, r.y, r.w, r.h - ledge}, scaled(face, 0.68f), style.cornerRadius);
    drawRect(top, pressed ? scaled(face, 0.86f) : face, style.cornerRadius);
    // A lighter band along the upper edge reads as a raised, lit face.
    drawRectOutline(top, Color{1, 1, 1, pressed ? 0.08f : 0.18f}, style.cornerRadius, 2.0f);
    float size = top.h * 0.45f;
    const float width = measureText(label, size, FontStyle::Bold);
    const float room = top.w - 2.0f * style.cornerRadius;
    // Shrinks only labels that are too wide: 125 wide in a room of 100 scales the size by 0.8. The
    // floor of 1 keeps the size positive when the corners use up the whole width.
    if (width > room && width > 0.0f) size *= std::max(room, 1.0f) / width;
    drawTextInRect(top, label, size, textColor, FontStyle::Bold, HAlign::Centre);
}

void UiBatch::drawImage(Rect r, Sprite sprite, Color tint, FillMethod fill, float fillAmount) {
    // Must be set before the parts are drawn, because vertices copy it as they are made, and reset
    // afterwards so later shapes are not cut by this image's fill.
    fill_ = {fill, std::clamp(fillAmount, 0.0f, 1.0f), r};
    // An unfilled image ignores the amount, so it is drawn even at 0; with another method, 0 draws
    // nothing.
    if (fill == FillMethod::None || fill_.amount > 0.0f) drawSpriteParts(r, sprite, tint);
    fill_ = {};
}

}  // namespace wr::gfx
