/*
 * Turns the scene's widgets into a sorted list of screen rectangles, which serves both for drawing
 * and for finding the button under a finger. The object tree is walked from its roots, each
 * enabled widget is placed by its anchor or by projecting its object, and the list is then sorted
 * by depth. Coordinates are pixels with y up. Hit tests read the list backwards, so they depend on
 * the order the sort leaves.
 */
#include "platform/sdl/ui_layout.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/label.h"

namespace wr::gfx {

float uiScale(float widthPx, float heightPx) {
    // The tighter side decides: 1280 x 720 gives min(1.6, 1) = 1, and 720 x 1280 gives min(0.9,
    // 1.78) = 0.9.
    const float s = std::min(widthPx / kNarrowestWidth, heightPx / kReferenceHeight);
    return s > 0.0f ? s : 1.0f;
}

Vec2 anchorPoint(Anchor anchor, float w, float h) {
    switch (anchor) {
        case Anchor::TopLeft: return {0.0f, h};
        case Anchor::Top: return {w * 0.5f, h};
        case Anchor::TopRight: return {w, h};
        case Anchor::Left: return {0.0f, h * 0.5f};
        case Anchor::Center: return {w * 0.5f, h * 0.5f};
        case Anchor::Right: return {w, h * 0.5f};
        case Anchor::BottomLeft: return {0.0f, 0.0f};
        case Anchor::Bottom: return {w * 0.5f, 0.0f};
        case Anchor::BottomRight: return {w, 0.0f};
    }
    // Reached only by a value outside the enumerators, which is treated as the centre.
    return {w * 0.5f, h * 0.5f};
}

Rect projectedRect(Vec2 p, Vec3 offset, Vec3 size, float scale) {
    // The offset moves the centre, not a corner: point (640, 360), offset (100, 0) and size 200 x
    // 50 at scale 1 give x 640, y 335.
    const float cw = size.x * scale, ch = size.y * scale;
    return {p.x + offset.x * scale - cw * 0.5f, p.y + offset.y * scale - ch * 0.5f, cw, ch};
}

Rect anchoredRect(Anchor anchor, Vec3 offset, Vec3 size, float w, float h, float scale) {
    return projectedRect(anchorPoint(anchor, w, h), offset, size, scale);
}

bool contains(const Rect& r, float x, float y) {
    // Right and top edges are excluded, so two rects sharing an edge never both claim a point on
    // it.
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

void visit(const GameObject& o, const Mat4& viewProj, float w, float h, float scale,
           std::vector<PlacedWidget>& out) {
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        auto* widget = dynamic_cast<Widget*>(c.get());
        WidgetKind kind = WidgetKind::Label;
        if (!widget || !widget->isEnabled() || !kindOf(*widget, &kind)) continue;
        Rect r;
        if (widget->worldSpace) {
            const ScreenPoint s = worldToScreen(viewProj, o.position(), w, h);
            // Drops objects behind the camera or past the far end of the depth range.
            if (!s.inFront || s.depth > 1.0f) continue;
            r = projectedRect({s.x, s.y}, widget->offset, widget->size, scale);
            if (r.x > w || r.y > h || r.x + r.w < 0.0f || r.y + r.h < 0.0f) continue;
            // Clamping at 0 keeps world-space depths above the -1 of screen-space widgets, which
            // the sort relies on.
            out.push_back({Ref<Widget>(widget), kind, r, std::max(s.depth, 0.0f)});
        } else {
            r = anchoredRect(widget->anchor, widget->offset, widget->size, w, h, scale);
            out.push_back({Ref<Widget>(widget), kind, r});
        }
    }
    // Children follow their parent, so in screen space they are drawn over it.
    for (const GameObject* child : o.children()) visit(*child, viewProj, w, h, scale, out);
}

}  // namespace

void layoutWidgets(const Scene& scene, const Mat4& viewProj, float w, float h,
                   std::vector<PlacedWidget>& out) {
    out.clear();
    const float scale = uiScale(w, h);
    for (const GameObject* root : scene.roots()) visit(*root, viewProj, w, h, scale, out);
    // Screen-space widgets keep depth -1, so they sort after the world and keep their tree order.
    std::stable_sort(out.begin(), out.end(),
                     [](const PlacedWidget& a, const PlacedWidget& b) { return a.depth > b.depth; });
}

Button* buttonAt(const std::vector<PlacedWidget>& placed, float x, float y) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // Other kinds are passed over, so a label or image on top of a button does not block it.
        if (it->kind != WidgetKind::Button || !contains(it->rect, x, y)) continue;
        auto* button = static_cast<Button*>(it->widget.get());
        // The search ends at the topmost button even when it is not interactable, so a tap does
        // not fall through to one beneath.
        return button && button->interactable ? button : nullptr;
    }
    return nullptr;
}

}  // namespace wr::gfx
