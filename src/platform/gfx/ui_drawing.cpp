/*
 * Walks the placed widgets in order and turns each into batch calls, so the order of the list
 * decides what covers what. drawWidgets() picks a drawing helper by the widget's kind, and the
 * helpers translate the widget's own colour, alignment and fill types into the batch's through the
 * toGfx() overloads. Labels take the size, line break and rect already fitted for them, or work
 * out their own when there are none. spriteForName() serves both the drawing and the check for a
 * dialog's panel. The joystick is drawn by a separate call.
 */
#include "platform/gfx/ui_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/gfx/arrow_drawing.h"
#include "platform/gfx/ui_counter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/label.h"

namespace wr::gfx {

namespace {

Color toGfx(wr::Color c) { return {c.r, c.g, c.b, c.a}; }

constexpr float kLabelMarginPoints = 8.0f;  // a grown label keeps this far from the screen's sides

FillMethod toGfx(wr::FillMethod f) {
    switch (f) {
        case wr::FillMethod::None: return FillMethod::None;
        case wr::FillMethod::Horizontal: return FillMethod::Horizontal;
        case wr::FillMethod::Radial: return FillMethod::Radial;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new method is not handled.
    return FillMethod::None;
}

HAlign toGfx(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return HAlign::Left;
        case TextAlign::Center: return HAlign::Centre;
        case TextAlign::Right: return HAlign::Right;
    }
    return HAlign::Centre;
}

// Never smaller than the label's smallest capitals, however small the screen's scale.
float labelTextSize(const Label& l, float scale, float pointPx, const UiBatch& batch) {
    // Height of the capitals per pixel of text size, which turns the smallest capitals into a text
    // size: minCap 10 at 2 pixels a point with 0.7 per pixel gives 20 / 0.7, about 28.6 pixels.
    // With 0 there is no floor, and no division.
    const float perCap = batch.capHeight(1.0f, FontStyle::Bold);
    return std::max(l.fontSize * scale, perCap > 0.0f ? l.minCap * pointPx / perCap : 0.0f);
}

// Grown past its box, it stays on the screen: the box widens round the text, then moves in.
Rect grownRound(const Label& l, Rect r, float size, float pointPx, float screenWidth, const UiBatch& batch) {
    const float width = batch.measureText(l.text, size, FontStyle::Bold);
    if (width <= r.w) return r;
    // The aligned edge stays put: a box at 100, 80 wide, round a text of 120 moves to 80 when
    // centred, to 60 when right-aligned, and stays at 100 when left-aligned.
    const float grow = width - r.w;
    if (l.align == TextAlign::Center) r.x -= grow * 0.5f;
    else if (l.align == TextAlign::Right) r.x -= grow;
    r.w = width;
    if (screenWidth > 0.0f && !l.worldSpace) {
        const float margin = kLabelMarginPoints * pointPx;
        // When the text is wider than the room between the margins, the max keeps clamp's bounds
        // in order and the text starts at the left margin.
        r.x = std::clamp(r.x, margin, std::max(margin, screenWidth - margin - r.w));
    }
    return r;
}

void drawLine(const Label& l, Rect r, std::string_view text, float size, float scale, UiBatch& batch) {
    const Color c = toGfx(l.color);
    // A soft drop shadow keeps light text readable over the light floor.
    const float d = std::max(1.0f, 2.0f * scale);
    // Drawn first so the text covers it, and offset right and down (y is up). Its alpha follows
    // the label's, so both fade together.
    batch.drawTextInRect({r.x + d, r.y - d, r.w, r.h}, text, size, {0.05f, 0.08f, 0.12f, 0.45f * c.a},
                         FontStyle::Bold, toGfx(l.align));
    batch.drawTextInRect(r, text, size, c, FontStyle::Bold, toGfx(l.align));
}

void drawLabel(const PlacedWidget& p, const Label& l, float scale, float pointPx, float screenWidth, UiBatch& batch,
               const CounterFrame* counter) {
    if (l.text.empty()) return;
    // Comes before the line-break cases: a counter uses the fitted size but is always one line.
    if (l.style == LabelStyle::Counter) {
        const float size = p.textPx > 0.0f ? p.textPx : labelTextSize(l, scale, pointPx, batch);
        drawCounter(batch, p.rect, l.text, size, toGfx(l.align), toGfx(l.color), counter, scale, screenWidth);
        return;
    }
    if (p.textPx <= 0.0f) {  // not fitted: its own size, or its floor, widened round the text
        const float size = labelTextSize(l, scale, pointPx, batch);
        drawLine(l, grownRound(l, p.rect, size, pointPx, screenWidth, batch), l.text, size, scale, batch);
        return;
    }
    // A break at or past the end counts as one line, which keeps the substr calls below in range.
    if (p.lineBreak == 0 || p.lineBreak >= l.text.size()) {
        drawLine(l, p.rect, l.text, p.textPx, scale, batch);
        return;
    }
    const std::string_view text = l.text;
    const float half = p.rect.h * 0.5f;
    // With y up, the first line takes the upper half. "Buy more" broken at 3 gives "Buy" here and
    // "more" below, the space skipped by the + 1.
    drawLine(l, {p.rect.x, p.rect.y + half, p.rect.w, half}, text.substr(0, p.lineBreak), p.textPx, scale, batch);
    drawLine(l, {p.rect.x, p.rect.y, p.rect.w, half}, text.substr(p.lineBreak + 1), p.textPx, scale, batch);
}

void drawButtonWidget(const Button& b, Rect r, float scale, UiBatch& batch) {
    ButtonStyle style;
    style.face = toGfx(b.color);
    style.cornerRadius = 14.0f * scale;
    // The label is passed empty, so only the face is drawn here. A button that is not interactable
    // is never drawn pressed.
    batch.drawButton(r, {}, b.pressedLook && b.interactable, b.interactable, style);
}

void drawImageWidget(const Image& img, Rect r, UiBatch& batch) {
    // No name means a square; an unknown name still shows, as a rounded square.
    const Sprite sprite = img.sprite.empty() ? Sprite::Square
                                             : spriteForName(img.sprite).value_or(Sprite::RoundedSquare);
    batch.drawImage(r, sprite, toGfx(img.color), toGfx(img.fillMethod), img.fillAmount);
}

void drawRawImage(const RawImage& img, Rect r, float scale, UiBatch& batch) {
    // No texture files ship: a named texture that matches a drawn icon shows it, else a tile.
    if (auto s = spriteForName(img.texture)) {
        batch.drawImage(r, *s, toGfx(img.color));
        return;
    }
    batch.drawRect(r, toGfx(img.color), std::min(r.w, r.h) * 0.2f);
    batch.drawRectOutline(r, {0, 0, 0, 0.2f}, std::min(r.w, r.h) * 0.2f, std::max(1.0f, 2.0f * scale));
}

}  // namespace

std::optional<Sprite> spriteForName(std::string_view name) {
    std::string lower;
    // The cast matters: tolower is undefined for a negative char, which bytes outside ASCII can
    // be.
    for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Keys must be in lower case, since the name is lowered before the comparison; one with a
    // capital would never match.
    static constexpr std::pair<std::string_view, Sprite> kNames[] = {
        {"square", Sprite::Square}, {"roundedsquare", Sprite::RoundedSquare},
        {"circle", Sprite::Circle}, {"ring", Sprite::Ring},
        {"pill", Sprite::Pill},     {"syrup", Sprite::Syrup},
        {"coin", Sprite::Coin},     {"lock", Sprite::Lock},
        {"tick", Sprite::Tick},     {"panel", Sprite::RoundedSquare},
        {"button", Sprite::RoundedSquare}, {"ring_back", Sprite::Ring},
        {"sound_on", Sprite::SoundOn},     {"sound_off", Sprite::SoundOff},
        {"music_on", Sprite::MusicOn},     {"music_off", Sprite::MusicOff},
        {"vibrate_on", Sprite::VibrateOn}, {"vibrate_off", Sprite::VibrateOff},
        {"gear", Sprite::Gear},
        {"bubble", Sprite::Bubble},          {"icon_stack", Sprite::IconStack},
        {"icon_speed", Sprite::IconSpeed},   {"icon_time", Sprite::IconTime},
        {"icon_skill", Sprite::IconSkill},   {"icon_cashier", Sprite::IconCashier},
        {"icon_helper", Sprite::IconHelper}, {"dashed_frame", Sprite::DashedFrame},
    };
    for (const auto& [n, s] : kNames)
        if (n == lower) return s;
    return std::nullopt;
}

// Tests the shape a name maps to, so "panel" and "button" count as plain too. An unknown name does
// not, although drawImageWidget() draws it as a rounded square.
bool isPlainPanel(const Image& image) {
    if (image.sprite.empty()) return true;
    const std::optional<Sprite> sprite = spriteForName(image.sprite);
    return sprite && (*sprite == Sprite::Square || *sprite == Sprite::RoundedSquare);
}

bool headsADialog(const std::vector<PlacedWidget>& placed, ObjectHandle head, float w, float h) {
    constexpr float kDialogShare = 0.1f;  // of the screen
    for (const PlacedWidget& p : placed) {
        // The kind is checked before the cast to Image below. On a 1000 x 2000 screen the panel
        // must cover more than 200,000 square pixels: 600 x 500 does, 400 x 400 does not.
        if (p.depth >= 0.0f || p.kind != WidgetKind::Image || !p.widget || !(p.widget->object().handle() == head)) continue;
        if (isPlainPanel(static_cast<const Image&>(*p.widget)) && p.rect.w * p.rect.h > kDialogShare * w * h) return true;
    }
    return false;
}

void drawWidgets(const std::vector<PlacedWidget>& placed, float screenScale, UiBatch& batch, float pointPx,
                 float screenWidth, const UiMotion* motion) {
    for (const PlacedWidget& p : placed) {
        const Widget* w = p.widget.get();
        if (!w) continue;
        const float scale = p.scale > 0.0f ? p.scale : screenScale;
        // Set for each widget, so one widget's fade does not carry over to the next.
        batch.setOpacity(p.opacity);
        // The casts are unchecked: `kind` must match the widget's real type.
        switch (p.kind) {
            case WidgetKind::Label:
                drawLabel(p, static_cast<const Label&>(*w), scale, pointPx, screenWidth, batch,
                          motion ? motion->counter(w->object().handle()) : nullptr);
                break;
            case WidgetKind::Button: drawButtonWidget(static_cast<const Button&>(*w), p.rect, scale, batch); break;
            case WidgetKind::Image:
                // "Arrow" is not among spriteForName()'s names and needs the direction it points
                // in; without this case it would come out as a rounded square.
                if (static_cast<const Image&>(*w).sprite == "Arrow")
                    drawArrow(batch, p.rect, p.pointing, toGfx(w->color));
                else
                    drawImageWidget(static_cast<const Image&>(*w), p.rect, batch);
                break;
            case WidgetKind::RawImage: drawRawImage(static_cast<const RawImage&>(*w), p.rect, scale, batch); break;
        }
    }
    // Back to full, so what is drawn into the batch afterwards is not faded by the last widget.
    batch.setOpacity(1.0f);
}

void drawJoystick(const JoystickView& j, float scale, UiBatch& batch) {
    if (!j.visible) return;
    const float ring = 90.0f * scale, knob = 38.0f * scale;
    Vec2 k = j.knob;
    const float dx = k.x - j.origin.x, dy = k.y - j.origin.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Keeps the knob's centre within the ring less half the knob's radius, in the finger's
    // direction. At scale 1 the limit is 90 - 19 = 71: a finger 142 pixels away gives s = 0.5, and
    // the knob then reaches 19 pixels past the ring.
    if (len > ring - knob * 0.5f && len > 0.0f) {
        const float s = (ring - knob * 0.5f) / len;
        k = {j.origin.x + dx * s, j.origin.y + dy * s};
    }
    batch.drawCircle(j.origin, ring, {0.0f, 0.0f, 0.0f, 0.18f});
    batch.drawRing(j.origin, ring, std::max(2.0f, 5.0f * scale), {1.0f, 1.0f, 1.0f, 0.7f});
    batch.drawCircle(k, knob, {1.0f, 1.0f, 1.0f, 0.85f});
}

}  // namespace wr::gfx
