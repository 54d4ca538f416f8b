/*
 * Rewrites the placed rects and scales in place, so it wants a freshly laid-out list each frame; a
 * list passed twice would be scaled twice. State between frames lives in a track per object,
 * holding when it was last seen and when its motion began. A pop or bump is then computed from the
 * time elapsed since that start.
 */
#include "platform/sdl/ui_motion.h"

#include <functional>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/render/tween.h"
#include "platform/ui/label.h"

namespace wr::gfx {

namespace {

// With pivot x 200 and k 0.6, a rect at x 100 and 50 wide moves to x 140 and becomes 30 wide.
Rect scaledAbout(const Rect& r, Vec2 pivot, float k) {
    return {pivot.x + (r.x - pivot.x) * k, pivot.y + (r.y - pivot.y) * k, r.w * k, r.h * k};
}

}  // namespace

// Growing may move the tracks, so a reference from an earlier call must not be used after the next
// one.
UiMotion::Track& UiMotion::track(ObjectHandle h) {
    if (h.index >= tracks_.size()) tracks_.resize(h.index + 1);
    Track& t = tracks_[h.index];
    // A different handle at this index means another object has taken it; it starts with fresh
    // state.
    if (t.handle != h) t = Track{h};
    return t;
}

void UiMotion::apply(std::vector<PlacedWidget>& placed, double now) {
    const bool learning = frame_ == 0;
    const std::uint64_t frame = ++frame_;
    for (PlacedWidget& p : placed) {
        Widget* w = p.widget.get();
        if (!w) continue;
        float k = 1.0f;
        Vec2 pivot = p.pivot;
        if (p.depth < 0.0f && !p.group.isNull()) {
            Track& g = track(p.group);
            // The first widget of a group stamps the frame; its siblings then share the same start
            // time and size.
            if (g.seenFrame != frame) {
                // Absent last frame: it has just come on screen.
                if (g.seenFrame + 1 != frame && !learning) g.shownAt = now;
                g.seenFrame = frame;
            }
            const float t = static_cast<float>((now - g.shownAt) / kPopSeconds);
            if (t < 1.0f) k = kPopFrom + (1.0f - kPopFrom) * tween::pop(t);
        }
        if (p.kind == WidgetKind::Label) {
            Track& l = track(w->object().handle());
            const std::size_t hash = std::hash<std::string_view>{}(static_cast<const Label*>(w)->text);
            if (hash != l.textHash) {
                if (l.seenFrame != 0 && !learning) l.changedAt = now;
                l.textHash = hash;
            }
            // For a label this marks it as known, so its first text is learned without a bump.
            if (l.seenFrame == 0) l.seenFrame = frame;
            const float t = static_cast<float>((now - l.changedAt) / kBumpSeconds);
            if (t < 1.0f) {
                const float bump = 1.0f + kBumpGrowth * tween::bump(t);
                // A label bumps about its own centre, inside whatever its group does.
                const Rect grown = scaledAbout(p.rect, p.rect.centre(), bump);
                p.rect = grown;
                // A scale of 0 counts as 1 here, so the bump shows on labels that had none set.
                p.scale = (p.scale > 0.0f ? p.scale : 1.0f) * bump;
            }
        }
        if (k != 1.0f) {
            p.rect = scaledAbout(p.rect, pivot, k);
            if (p.scale > 0.0f) p.scale *= k;
        }
    }
}

}  // namespace wr::gfx
