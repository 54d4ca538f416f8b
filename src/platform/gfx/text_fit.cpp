#include "platform/gfx/text_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace wr::gfx {

namespace {

constexpr float kMarginPoints = 8.0f;  // a text keeps this far from the safe area's sides
constexpr float kPadding = 0.3f;       // of the size, round a line's capitals (half above, half below)

// The object whose widgets make one sign in the world (a pad's coin, price and what it sells).
const GameObject* signOf(const PlacedWidget& p) {
    const GameObject& o = p.widget->object();
    return o.parent() ? o.parent() : &o;
}

// A sign's texts drawn larger than the layout's scale (kept at their smallest capitals, or a
// larger-text setting) would crowd one another: the parts of each sign spread from their
// points as much as its most enlarged text grew.
void spreadSigns(std::vector<PlacedWidget>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedWidget& first = placed[i];
        if (first.depth < 0.0f || !first.widget) continue;
        const GameObject* owner = signOf(first);
        bool seenBefore = false;
        for (std::size_t j = 0; j < i && !seenBefore; ++j)
            seenBefore = placed[j].depth >= 0.0f && placed[j].widget && signOf(placed[j]) == owner;
        if (seenBefore) continue;
        float grown = 1.0f;
        for (std::size_t j = i; j < placed.size(); ++j) {
            const PlacedWidget& p = placed[j];
            if (p.depth < 0.0f || p.kind != WidgetKind::Label || !p.widget || signOf(p) != owner) continue;
            const float asked = static_cast<const Label&>(*p.widget).fontSize * p.scale;
            if (asked > 0.0f && !static_cast<const Label&>(*p.widget).text.empty()) grown = std::max(grown, p.textPx / asked);
        }
        if (grown <= 1.0f) continue;
        for (std::size_t j = i; j < placed.size(); ++j) {
            PlacedWidget& p = placed[j];
            if (p.depth < 0.0f || p.pinned || !p.widget || signOf(p) != owner) continue;  // a pinned one waits at the edge
            const Vec2 c = p.rect.centre();
            const float w = p.kind == WidgetKind::Label ? p.rect.w : p.rect.w * grown;
            const float h = p.kind == WidgetKind::Label ? p.rect.h : p.rect.h * grown;
            const Vec2 at{p.pivot.x + (c.x - p.pivot.x) * grown, p.pivot.y + (c.y - p.pivot.y) * grown};
            p.rect = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        }
    }
}

// A panel behind a screen text (the picture the label hangs from: the hint line's strip, a
// notice's plate) grows to hold the text as fitted, with a little room round it.
void growPanels(std::vector<PlacedWidget>& placed, const FontAtlas& font) {
    for (const PlacedWidget& p : placed) {
        if (p.kind != WidgetKind::Label || p.depth >= 0.0f || !p.widget || !p.widget->object().parent()) continue;
        if (static_cast<const Label&>(*p.widget).text.empty()) continue;
        const GameObject* holder = p.widget->object().parent();
        for (PlacedWidget& panel : placed) {
            if (panel.kind != WidgetKind::Image || panel.depth >= 0.0f || !panel.widget ||
                &panel.widget->object() != holder || !isPlainPanel(static_cast<const Image&>(*panel.widget)))
                continue;
            const float room = font.capHeight(p.textPx, FontStyle::Bold) * 0.5f;
            const Rect need{p.rect.x - room, p.rect.y - room * 0.5f, p.rect.w + 2.0f * room, p.rect.h + room};
            Rect& r = panel.rect;
            const float x0 = std::min(r.x, need.x), y0 = std::min(r.y, need.y);
            r = {x0, y0, std::max(r.x + r.w, need.x + need.w) - x0, std::max(r.y + r.h, need.y + need.h) - y0};
        }
    }
}

}  // namespace

TextLines fitLines(std::string_view text, float preferredPx, float floorPx, float roomPx, const FontAtlas& font) {
    floorPx = std::min(floorPx, preferredPx);
    const float unit = font.measure(text, 1.0f, FontStyle::Bold);  // widths grow in step with the size
    if (unit <= 0.0f || unit * preferredPx <= roomPx) return {preferredPx, 0, unit * preferredPx};
    if (unit * floorPx <= roomPx) return {roomPx / unit, 0, roomPx};
    // The break that leaves the narrower widest line.
    std::size_t best = 0;
    float bestWidth = unit;
    for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) {
        const float widest = std::max(font.measure(text.substr(0, at), 1.0f, FontStyle::Bold),
                                      font.measure(text.substr(at + 1), 1.0f, FontStyle::Bold));
        if (widest < bestWidth) {
            bestWidth = widest;
            best = at;
        }
    }
    if (best == 0) return {floorPx, 0, unit * floorPx};
    const float size = std::clamp(roomPx / bestWidth, floorPx, preferredPx);
    return {size, best, bestWidth * size};
}

float textHeight(const FontAtlas& font, float sizePx, int lines) {
    return static_cast<float>(std::max(lines, 1)) * (font.capHeight(sizePx, FontStyle::Bold) + kPadding * sizePx);
}

float preferredTextPx(const Label& label, float scale, const TextSettings& settings) {
    return label.fontSize * scale * settings.textScale;
}

float floorTextPx(const Label& label, const TextSettings& settings, const FontAtlas& font) {
    const float perCap = font.capHeight(1.0f, FontStyle::Bold);
    return perCap > 0.0f ? label.minCap * settings.pointPx * settings.textScale / perCap : 0.0f;
}

void fitTexts(std::vector<PlacedWidget>& placed, const Rect& safe, const FontAtlas& font,
              const TextSettings& settings) {
    const float margin = kMarginPoints * settings.pointPx;
    const float screenRoom = std::max(safe.w - 2.0f * margin, 1.0f);
    for (PlacedWidget& p : placed) {
        const Widget* w = p.widget.get();
        if (p.kind != WidgetKind::Label || !w) continue;
        const auto& label = static_cast<const Label&>(*w);
        const float floor = floorTextPx(label, settings, font);
        // Never below its floor, however small the screen's scale.
        const float preferred = std::max(preferredTextPx(label, p.scale > 0.0f ? p.scale : 1.0f, settings), floor);
        p.textPx = preferred;
        p.lineBreak = 0;
        if (label.text.empty()) continue;
        const float room = label.worldSpace ? screenRoom : std::min(p.rect.w, screenRoom);
        TextLines t = fitLines(label.text, preferred, floor, room, font);
        if (t.width > screenRoom) t = fitLines(label.text, preferred, floor, screenRoom, font);
        const float h = textHeight(font, t.sizePx, t.lineBreak ? 2 : 1);
        float x = p.rect.x;
        if (label.align == TextAlign::Center) x += (p.rect.w - t.width) * 0.5f;
        else if (label.align == TextAlign::Right) x += p.rect.w - t.width;
        float y = p.rect.y + (p.rect.h - h) * 0.5f;
        if (!label.worldSpace) {
            x = std::clamp(x, safe.x + margin, std::max(safe.x + margin, safe.x + safe.w - margin - t.width));
            y = std::clamp(y, safe.y, std::max(safe.y, safe.y + safe.h - h));
        }
        p.rect = {x, y, t.width, h};
        p.textPx = t.sizePx;
        p.lineBreak = t.lineBreak;
    }
    spreadSigns(placed);
    growPanels(placed, font);
}

}  // namespace wr::gfx
