#include "platform/gfx/sign_spacing.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/game_object.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace wr::gfx {

namespace {

constexpr float kGap = 3.0f;  // pixels between a moved sign and what it cleared
constexpr float kSeeThrough = 0.35f;      // a button over a sign in the world
constexpr float kEdgeShare = 0.015f;      // of the screen's short side: a sign moved in keeps off the edge

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// How far a span from `lo`, `len` long, moves to lie within 0..`size`, `margin` from its ends
// where there is room for that.
float into(float lo, float len, float size, float margin) {
    margin = std::clamp((size - len) * 0.5f, 0.0f, margin);
    if (lo < margin) return margin - lo;
    if (lo + len > size - margin) return size - margin - (lo + len);
    return 0.0f;
}

Rect united(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Everything placed with the group headed by `head`.
Rect groupBounds(const std::vector<PlacedWidget>& placed, ObjectHandle head) {
    bool any = false;
    Rect r;
    for (const PlacedWidget& p : placed) {
        if (p.depth >= 0.0f || !(p.group == head)) continue;
        r = any ? united(r, p.rect) : p.rect;
        any = true;
    }
    return r;
}

// What a sign keeps to itself: its box (a label's is its text with a little room round, see
// fitTexts) and a space either side, so two words in a row never read as one.
Rect core(const Rect& r) { return {r.x - r.w * 0.06f, r.y, r.w * 1.12f, r.h}; }

// Where a figure stands on screen: the box round its body, projected.
bool figureRect(const FigureSpot& f, const Mat4& viewProj, float w, float h, Rect* out) {
    bool any = false;
    for (const float dy : {0.0f, f.height})
        for (const float dx : {-f.radius, f.radius})
            for (const float dz : {-f.radius, f.radius}) {
                const ScreenPoint s = worldToScreen(viewProj, f.foot + Vec3{dx, dy, dz}, w, h);
                if (!s.inFront) return false;
                const Rect p{s.x, s.y, 0.0f, 0.0f};
                *out = any ? united(*out, p) : p;
                any = true;
            }
    return any;
}

// The object a sign moves with: the parent of the sign, or of the sign it hangs from (a
// bubble behind a bed's pill), so a sign and what is drawn round it never part.
const GameObject* signOwner(const Widget& widget) {
    const GameObject* at = &widget.object();
    for (const GameObject* up = at->parent(); up; up = up->parent()) {
        const Widget* holder = up->getComponent<Widget>();
        if (!holder || !holder->worldSpace) break;
        at = up;
    }
    return at->parent() ? at->parent() : at;
}

// The shortest move, if any, that takes `r` clear of every rectangle of `covers` and keeps it on
// the screen: to one side of one of them.
bool clearMove(const Rect& r, const std::vector<Rect>& covers, float w, float h, float* dx, float* dy) {
    bool found = false;
    float best = 0.0f;
    for (const Rect& c : covers) {
        if (!overlaps(r, c)) continue;
        const float moves[4][2] = {{0.0f, c.y - kGap - (r.y + r.h)},
                                   {0.0f, c.y + c.h + kGap - r.y},
                                   {c.x - kGap - (r.x + r.w), 0.0f},
                                   {c.x + c.w + kGap - r.x, 0.0f}};
        for (const auto& m : moves) {
            const Rect to{r.x + m[0], r.y + m[1], r.w, r.h};
            if (to.x < 0.0f || to.y < 0.0f || to.x + to.w > w || to.y + to.h > h) continue;
            if (std::any_of(covers.begin(), covers.end(), [&](const Rect& o) { return overlaps(to, o); })) continue;
            const float length = std::fabs(m[0]) + std::fabs(m[1]);
            if (found && length >= best) continue;
            found = true;
            best = length;
            *dx = m[0];
            *dy = m[1];
        }
    }
    return found;
}

// True when one of the owner's signs is an image kept on screen (the way to a goal).
bool pointsTheWay(const std::vector<PlacedWidget>& placed, const GameObject* owner) {
    for (const PlacedWidget& p : placed) {
        if (p.depth < 0.0f || p.kind != WidgetKind::Image || !p.widget) continue;
        const auto& image = static_cast<const Image&>(*p.widget);
        if (image.keepOnScreen && signOwner(image) == owner) return true;
    }
    return false;
}

// True when an arrow kept on screen stands over `owner` (it is moved to its target's spot).
bool isAimedAt(const std::vector<PlacedWidget>& placed, const GameObject& owner) {
    constexpr float kSameSpot = 0.01f;  // world units
    const Vec3 o = owner.position();
    for (const PlacedWidget& p : placed) {
        if (p.depth < 0.0f || p.kind != WidgetKind::Image || !p.widget) continue;
        const auto& image = static_cast<const Image&>(*p.widget);
        if (!image.keepOnScreen || signOwner(image) == &owner) continue;
        const Vec3 a = image.object().position();
        if (std::fabs(a.x - o.x) < kSameSpot && std::fabs(a.z - o.z) < kSameSpot) return true;
    }
    return false;
}

}  // namespace

void SignSpacer::clearOfTheScreensOwn(const std::vector<PlacedWidget>& placed, float w, float h) {
    covers_.clear();
    for (const PlacedWidget& p : placed) {
        if (p.depth >= 0.0f) continue;
        if (headsADialog(placed, p.group, w, h)) covers_.push_back(groupBounds(placed, p.group));
        else if (p.kind == WidgetKind::Label) covers_.push_back(p.rect);
    }
    for (Group& g : groups_) {
        if (!g.guide || g.dropped) continue;
        const Rect sign{g.bounds.x, g.bounds.y + g.shift, g.bounds.w, g.bounds.h};  // moved in x already
        float dx = 0.0f, dy = 0.0f;
        if (!clearMove(sign, covers_, w, h, &dx, &dy) || (dx == 0.0f && dy == 0.0f)) continue;
        g.shiftX += dx;
        g.shift += dy;
        g.turned = true;
    }
}

void SignSpacer::apply(std::vector<PlacedWidget>& placed, const std::vector<FigureSpot>& figures,
                       const Mat4& viewProj, float w, float h) {
    groups_.clear();
    groupOf_.assign(placed.size(), -1);
    widgetDropped_.assign(placed.size(), false);
    taken_.clear();
    for (const FigureSpot& f : figures) {
        Rect r;
        if (figureRect(f, viewProj, w, h, &r)) taken_.push_back(r);
    }
    const std::size_t figureCount = taken_.size();
    const auto coversAny = [&](const Rect& r, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (overlaps(i < figureCount ? r : core(r), taken_[i])) return true;
        return false;
    };
    // The signs of one object go together.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedWidget& p = placed[i];
        const Widget* widget = p.widget.get();
        if (p.depth < 0.0f || !widget) continue;
        const GameObject* owner = signOwner(*widget);
        int g = -1;
        for (std::size_t k = 0; k < groups_.size(); ++k)
            if (groups_[k].owner == owner) g = static_cast<int>(k);
        if (g < 0) {
            groups_.push_back({owner, p.rect, p.depth});
            groups_.back().guide = pointsTheWay(placed, owner);
            groups_.back().aimedAt = isAimedAt(placed, *owner);
            g = static_cast<int>(groups_.size()) - 1;
        } else {
            groups_[static_cast<std::size_t>(g)].bounds = united(groups_[static_cast<std::size_t>(g)].bounds, p.rect);
            groups_[static_cast<std::size_t>(g)].depth = std::min(groups_[static_cast<std::size_t>(g)].depth, p.depth);
        }
        groupOf_[i] = g;
    }
    // A sign shows whole: one with a text or a picture not placed (its point out of view: a
    // price whose coin is past the edge) is left out.
    for (Group& g : groups_) {
        for (const GameObject* part : g.owner->children()) {
            if (!part->activeInHierarchy()) continue;
            const Label* text = part->getComponent<Label>();
            const Image* picture = part->getComponent<Image>();
            const Widget* sign = text && !text->text.empty() ? static_cast<const Widget*>(text) : picture;
            if (!sign || !sign->worldSpace || !sign->isEnabled()) continue;
            bool shown = false;
            for (const PlacedWidget& p : placed) shown = shown || p.widget.get() == sign;
            if (!shown) g.dropped = true;
        }
        if (g.dropped) g.depth = -1.0f - g.depth;
    }
    // A sign whose object is off the screen would be read as another's: it goes, all but an
    // arrow that waits at the edge to show the way.
    for (Group& g : groups_) {
        if (g.dropped || g.guide) continue;
        const ScreenPoint at = worldToScreen(viewProj, g.owner->position(), w, h);
        if (!at.inFront || at.x < 0.0f || at.x > w || at.y < 0.0f || at.y > h) {
            g.dropped = true;
            g.depth = -1.0f - g.depth;
        }
    }
    // The goal's own signs first, then nearest first: what is close to the player keeps its
    // place; the way to the goal last, over them.
    for (std::size_t pass = 0; pass < groups_.size(); ++pass) {
        std::size_t best = groups_.size();
        for (std::size_t k = 0; k < groups_.size(); ++k) {
            const Group& g = groups_[k];
            if (g.depth < 0.0f) continue;  // already placed or left out
            if (best == groups_.size()) {
                best = k;
                continue;
            }
            const Group& b = groups_[best];
            const int rank = g.aimedAt ? 0 : g.guide ? 2 : 1, bestRank = b.aimedAt ? 0 : b.guide ? 2 : 1;
            if (rank != bestRank ? rank < bestRank : g.depth < b.depth) best = k;
        }
        if (best == groups_.size()) break;
        Group& g = groups_[best];
        g.depth = -1.0f - g.depth;  // done: out of the running
        // Reaching past the screen's edge, it moves in whole: never cut, never parted.
        if (g.bounds.w > w) {
            g.dropped = true;
            continue;
        }
        const float margin = kEdgeShare * std::min(w, h);
        g.shiftX = into(g.bounds.x, g.bounds.w, w, margin);
        const float in = g.bounds.h <= h ? into(g.bounds.y, g.bounds.h, h, margin) : 0.0f;
        g.bounds.x += g.shiftX;
        // One step aside at most: farther, a sign reads as the next pad's, so it goes instead. The
        // way to the goal rises over its target's signs, still pointing down at it.
        const float step = g.bounds.h + kGap;
        const float aside[] = {in, in + step, in - step}, above[] = {in, in + step, in + 2.0f * step, in + 3.0f * step};
        const std::span<const float> tries = g.guide ? std::span<const float>(above) : std::span<const float>(aside);
        bool placedIt = false;
        const auto moved = [&](std::size_t i, float dy) {
            const Rect& q = placed[i].rect;
            return Rect{q.x + g.shiftX, q.y + dy, q.w, q.h};
        };
        // Each sign of the group, moved by `dy`, clear of the nearer signs placed so far.
        const auto signsClear = [&](float dy) {
            for (std::size_t i = 0; i < placed.size(); ++i)
                if (groupOf_[i] == static_cast<int>(best) && coversAny(moved(i, dy), figureCount, taken_.size()))
                    return false;
            return true;
        };
        for (const float dy : tries) {
            const Rect r{g.bounds.x, g.bounds.y + dy, g.bounds.w, g.bounds.h};
            if (r.y < 0.0f || r.y + r.h > h || coversAny(r, 0, figureCount) || !signsClear(dy)) continue;
            for (std::size_t i = 0; i < placed.size(); ++i)
                if (groupOf_[i] == static_cast<int>(best)) taken_.push_back(core(moved(i, dy)));
            g.shift = dy;
            placedIt = true;
            break;
        }
        // Crowded by other signs alone it stays where it is if all of it is clear of the nearer
        // ones; one part on a nearer sign takes the whole sign out (never a price without its
        // coin or what it sells, never two texts on one another); over a person with nowhere
        // to go, it is left out.
        if (!placedIt) g.shift = in;
        if (!placedIt && g.guide) {
            // The way to the goal is never left out: it stays over its target, and the signs
            // it would lie on go (no text under an arrow).
            const Rect arrow{g.bounds.x, g.bounds.y + in, g.bounds.w, g.bounds.h};
            for (Group& other : groups_)
                if (&other != &g && !other.dropped && !other.guide && other.depth < 0.0f &&
                    overlaps(arrow, core({other.bounds.x, other.bounds.y + other.shift, other.bounds.w, other.bounds.h})))
                    other.dropped = true;
            for (std::size_t i = 0; i < placed.size(); ++i)
                if (groupOf_[i] == static_cast<int>(best)) taken_.push_back(core(moved(i, in)));
            placedIt = true;
        }
        const Rect here{g.bounds.x, g.bounds.y + in, g.bounds.w, g.bounds.h};
        if (!placedIt && !coversAny(here, 0, figureCount)) {
            const std::size_t before = taken_.size();
            bool partCovered = false;
            for (std::size_t i = placed.size(); i-- > 0;) {
                if (groupOf_[i] != static_cast<int>(best)) continue;
                if (coversAny(moved(i, in), figureCount, before)) {
                    widgetDropped_[i] = true;
                    partCovered = true;
                } else {
                    taken_.push_back(core(moved(i, in)));
                }
            }
            if (partCovered) taken_.resize(before);
            placedIt = !partCovered;
        }
        if (!placedIt) g.dropped = true;
    }
    // A button or a picture on the screen itself is drawn see-through over a sign in the
    // world, so it never hides the entrance or a pad; the screen's own texts (the hint line,
    // the money) stay solid and a sign under them is left out instead; a dialog, big and meant
    // to cover, is neither.
    clearOfTheScreensOwn(placed, w, h);
    for (PlacedWidget& p : placed) {
        if (p.depth >= 0.0f) continue;
        if (headsADialog(placed, p.group, w, h)) continue;
        const Rect hud = groupBounds(placed, p.group);
        const bool text = p.kind == WidgetKind::Label;
        const Rect mine = text ? p.rect : hud;
        for (Group& g : groups_) {
            if (g.dropped) continue;
            const Rect sign{g.bounds.x, g.bounds.y + g.shift, g.bounds.w, g.bounds.h};  // moved in x already
            if (!overlaps(mine, sign) && (text || !overlaps(mine, g.bounds))) continue;
            if (text) {
                g.dropped = g.dropped || !g.guide;
                continue;
            }
            p.opacity = kSeeThrough;
            break;
        }
    }
    // Move the signs, and leave out those with no clear place, keeping the drawing order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const int g = groupOf_[i];
        if (g >= 0) {
            const Group& group = groups_[static_cast<std::size_t>(g)];
            if (group.dropped || widgetDropped_[i]) continue;
            placed[i].rect.x += group.shiftX;
            placed[i].rect.y += group.shift;
            if (group.turned && !placed[i].pinned && placed[i].kind == WidgetKind::Image) {
                // Moved off its target, the arrow turns to it.
                const ScreenPoint at = worldToScreen(viewProj, placed[i].widget->object().position(), w, h);
                const Rect& r = placed[i].rect;
                if (at.inFront) placed[i].pointing = std::atan2(at.y - (r.y + r.h * 0.5f), at.x - (r.x + r.w * 0.5f));
            }
        }
        placed[kept++] = placed[i];
    }
    placed.resize(kept);
}

}  // namespace wr::gfx
