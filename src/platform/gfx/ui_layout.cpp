#include "platform/gfx/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/label.h"

namespace wr::gfx {

float uiScale(float widthPx, float heightPx) {
    const float s = std::min(widthPx, heightPx) / kReferenceHeight;
    return s > 0.0f ? s : 1.0f;
}

UiMetrics uiMetrics(float w, float h, const DisplayInfo& d, const UiOptions& options) {
    UiMetrics m;
    m.scale = uiScale(w, h);
    m.minTarget = kMinTouchPoints * (d.pixelsPerPoint > 0.0f ? d.pixelsPerPoint : 1.0f);
    const float left = std::clamp(d.insetLeft, 0.0f, w * 0.4f), right = std::clamp(d.insetRight, 0.0f, w * 0.4f);
    const float bottom = std::clamp(d.insetBottom, 0.0f, h * 0.4f), top = std::clamp(d.insetTop, 0.0f, h * 0.4f);
    m.safe = {left, bottom, w - left - right, h - bottom - top};
    m.textScale = options.textScale > 0.0f ? options.textScale : 1.0f;
    m.mirrored = options.mirrored;
    return m;
}

Vec2 anchorPoint(Anchor anchor, float w, float h) { return anchorPoint(anchor, Rect{0.0f, 0.0f, w, h}); }

Vec2 anchorPoint(Anchor anchor, const Rect& a) {
    const float l = a.x, r = a.x + a.w, b = a.y, t = a.y + a.h, cx = a.x + a.w * 0.5f, cy = a.y + a.h * 0.5f;
    switch (anchor) {
        case Anchor::TopLeft: return {l, t};
        case Anchor::Top: return {cx, t};
        case Anchor::TopRight: return {r, t};
        case Anchor::Left: return {l, cy};
        case Anchor::Center: return {cx, cy};
        case Anchor::Right: return {r, cy};
        case Anchor::BottomLeft: return {l, b};
        case Anchor::Bottom: return {cx, b};
        case Anchor::BottomRight: return {r, b};
    }
    return {cx, cy};
}

Rect projectedRect(Vec2 p, Vec3 offset, Vec3 size, float scale) {
    const float cw = size.x * scale, ch = size.y * scale;
    return {p.x + offset.x * scale - cw * 0.5f, p.y + offset.y * scale - ch * 0.5f, cw, ch};
}

Rect anchoredRect(Anchor anchor, Vec3 offset, Vec3 size, float w, float h, float scale) {
    return projectedRect(anchorPoint(anchor, w, h), offset, size, scale);
}

bool contains(const Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

namespace {

bool kindOf(Widget& w, WidgetKind* kind) {
    // Most specific first: every kind is a Widget.
    if (dynamic_cast<Button*>(&w)) *kind = WidgetKind::Button;
    else if (dynamic_cast<Label*>(&w)) *kind = WidgetKind::Label;
    else if (dynamic_cast<Image*>(&w)) *kind = WidgetKind::Image;
    else if (dynamic_cast<RawImage*>(&w)) *kind = WidgetKind::RawImage;
    else return false;
    return true;
}

// A screen-space widget's scale and shift, handed down to everything under it so a dialog
// shrunk or moved to fit keeps its buttons and labels where they belong on it.
struct Group {
    float scale = 1.0f;
    Vec2 shift;
    bool fitted = false;  // set by the first screen-space widget of a subtree
    ObjectHandle root;
    Vec2 pivot;
    bool mirrored = false;  // left to right, from a listed object down
};

Rect fitInside(const Rect& safe, float margin, Anchor anchor, Vec3 offset, Vec3 size, Group* g) {
    Rect r = projectedRect(anchorPoint(anchor, safe), offset, size, g->scale);
    if (g->fitted) return {r.x + g->shift.x, r.y + g->shift.y, r.w, r.h};
    g->fitted = true;
    const Vec2 anchorAt = anchorPoint(anchor, safe);
    if (r.w > safe.w || r.h > safe.h) {
        // A margin round a shrunk dialog leaves room for the buttons on its edge to grow.
        const float roomW = std::max(safe.w - 2.0f * margin, 1.0f), roomH = std::max(safe.h - 2.0f * margin, 1.0f);
        g->scale *= std::min(roomW / std::max(r.w, 1.0f), roomH / std::max(r.h, 1.0f));
        r = projectedRect(anchorPoint(anchor, safe), offset, size, g->scale);
    }
    const auto into = [](float lo, float len, float safeLo, float safeLen) {
        if (lo < safeLo) return safeLo - lo;
        if (lo + len > safeLo + safeLen) return std::max(safeLo - lo, safeLo + safeLen - (lo + len));
        return 0.0f;
    };
    g->shift = {into(r.x, r.w, safe.x, safe.w), into(r.y, r.h, safe.y, safe.h)};
    g->pivot = {anchorAt.x + g->shift.x, anchorAt.y + g->shift.y};
    return {r.x + g->shift.x, r.y + g->shift.y, r.w, r.h};
}

// Grown to a finger's size about its centre, then kept inside the safe area.
Rect atLeast(Rect r, float side, const Rect& safe) {
    if (r.w < side) r = {r.x - (side - r.w) * 0.5f, r.y, side, r.h};
    if (r.h < side) r = {r.x, r.y - (side - r.h) * 0.5f, r.w, side};
    if (safe.w <= 0.0f || safe.h <= 0.0f) return r;
    r.x = std::clamp(r.x, safe.x, std::max(safe.x, safe.x + safe.w - r.w));
    r.y = std::clamp(r.y, safe.y, std::max(safe.y, safe.y + safe.h - r.h));
    return r;
}

// Where a kept-on-screen widget waits while its object is out of view: on the safe area's edge,
// on the line from the centre toward the object. The way is read from clip space, where it holds
// for an object behind the camera too (its projection would mirror it).
bool pinToEdge(const Mat4& viewProj, Vec3 world, float w, float h, Vec3 size, float scale, const Rect& safe,
               PlacedWidget* p) {
    const Vec4 c = viewProj * Vec4{world.x, world.y, world.z, 1.0f};
    const float cx = safe.x + safe.w * 0.5f, cy = safe.y + safe.h * 0.5f;
    // Toward the object from the screen's centre, in pixels.
    const float inv = std::fabs(c.w) > 1e-6f ? 1.0f / std::fabs(c.w) : 1.0f;
    float dx = c.x * inv * 0.5f * w + (w * 0.5f - cx), dy = c.y * inv * 0.5f * h + (h * 0.5f - cy);
    const float hw = size.x * scale * 0.5f, hh = size.y * scale * 0.5f;
    const float halfW = safe.w * 0.5f - hw, halfH = safe.h * 0.5f - hh;
    if (halfW <= 0.0f || halfH <= 0.0f || (dx == 0.0f && dy == 0.0f)) return false;
    const float t = std::min(std::fabs(dx) > 0.0f ? halfW / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 0.0f ? halfH / std::fabs(dy) : 1e30f);
    const float x = cx + dx * t, y = cy + dy * t;
    p->rect = {x - hw, y - hh, hw * 2.0f, hh * 2.0f};
    p->pinned = true;
    p->pointing = std::atan2(dy, dx);
    return true;
}

Anchor mirroredAnchor(Anchor a) {
    switch (a) {
        case Anchor::TopLeft: return Anchor::TopRight;
        case Anchor::TopRight: return Anchor::TopLeft;
        case Anchor::Left: return Anchor::Right;
        case Anchor::Right: return Anchor::Left;
        case Anchor::BottomLeft: return Anchor::BottomRight;
        case Anchor::BottomRight: return Anchor::BottomLeft;
        default: return a;
    }
}

bool listed(std::span<const ObjectHandle> handles, ObjectHandle h) {
    return std::find(handles.begin(), handles.end(), h) != handles.end();
}

bool onScreen(const ScreenPoint& s, float w, float h) {
    return s.inFront && s.depth <= 1.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= w && s.y <= h;
}

bool keepsOnScreen(const Widget& w, WidgetKind kind) {
    return kind == WidgetKind::Image && static_cast<const Image&>(w).keepOnScreen;
}

void visit(const GameObject& o, const Mat4& viewProj, float w, float h, const UiMetrics& m, Group group,
           std::vector<PlacedWidget>& out) {
    if (!o.activeInHierarchy()) return;
    if (!m.mirrored.empty() && !group.mirrored) group.mirrored = listed(m.mirrored, o.handle());
    for (const auto& c : o.components()) {
        auto* widget = dynamic_cast<Widget*>(c.get());
        WidgetKind kind = WidgetKind::Label;
        if (!widget || !widget->isEnabled() || !kindOf(*widget, &kind)) continue;
        Rect r;
        if (widget->worldSpace) {
            const ScreenPoint s = worldToScreen(viewProj, o.position(), w, h);
            if (keepsOnScreen(*widget, kind) && !onScreen(s, w, h)) {
                PlacedWidget p{Ref<Widget>(widget), kind, {}, 0.0f, m.scale, {}, {}};
                if (pinToEdge(viewProj, o.position(), w, h, widget->size, m.scale, m.safe, &p)) out.push_back(p);
                continue;
            }
            if (!s.inFront || s.depth > 1.0f) continue;
            r = projectedRect({s.x, s.y}, widget->offset, widget->size, m.scale);
            if (kind == WidgetKind::Button) r = atLeast(r, m.minTarget, Rect{});  // signs follow their object, never pushed
            // Shown while its object is in view, so the signs of one object come and go together;
            // one reaching past the screen's edge is moved in whole by the sign spacer.
            if (!onScreen(s, w, h)) continue;
            out.push_back({Ref<Widget>(widget), kind, r, std::max(s.depth, 0.0f), m.scale, {}, {s.x, s.y}});
        } else {
            const bool heads = !group.fitted;
            const Anchor anchor = group.mirrored ? mirroredAnchor(widget->anchor) : widget->anchor;
            const Vec3 offset = group.mirrored ? Vec3{-widget->offset.x, widget->offset.y, widget->offset.z} : widget->offset;
            r = fitInside(m.safe, m.minTarget * 0.25f, anchor, offset, widget->size, &group);
            if (heads) group.root = o.handle();
            if (kind == WidgetKind::Button) r = atLeast(r, m.minTarget, m.safe);
            out.push_back({Ref<Widget>(widget), kind, r, -1.0f, group.scale, group.root, group.pivot});
        }
    }
    for (const GameObject* child : o.children()) visit(*child, viewProj, w, h, m, group, out);
}

}  // namespace

void layoutWidgets(const Scene& scene, const Mat4& viewProj, float w, float h,
                   std::vector<PlacedWidget>& out) {
    layoutWidgets(scene, viewProj, w, h, uiMetrics(w, h), out);
}

void layoutWidgets(const Scene& scene, const Mat4& viewProj, float w, float h, const UiMetrics& m,
                   std::vector<PlacedWidget>& out) {
    out.clear();
    for (const GameObject* root : scene.roots()) visit(*root, viewProj, w, h, m, Group{m.scale, {}, false, {}, {}}, out);
    // Screen-space widgets keep depth -1, so they sort after the world and keep their tree order.
    // An insertion sort: stable like std::stable_sort, without its buffer from the heap each frame.
    for (std::size_t i = 1; i < out.size(); ++i) {
        PlacedWidget moving = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1].depth < moving.depth; --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

Button* buttonAt(const std::vector<PlacedWidget>& placed, float x, float y) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->kind != WidgetKind::Button || !contains(it->rect, x, y)) continue;
        auto* button = static_cast<Button*>(it->widget.get());
        return button && button->interactable ? button : nullptr;
    }
    return nullptr;
}

}  // namespace wr::gfx
