/*
 * Turns changes between frames into short animations on widgets that are already placed, writing
 * only their rectangles, scales and text sizes. apply goes through the list once, comparing groups
 * and label texts with what the Track of each object recorded earlier; shakeButtons then makes a
 * second pass for sideways shifts. Timestamps start a billion seconds in the past, so an effect
 * that was never triggered counts as finished. drawRises and counter only read what the latest
 * apply left behind, so apply comes first in a frame.
 */
#include "platform/gfx/ui_motion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/gfx/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace wr::gfx {

namespace {

// The pivot is the one point that stays put: with k = 0.6 and pivot x 100, a left edge at 200
// moves to 160.
Rect scaledAbout(const Rect& r, Vec2 pivot, float k) {
    return {pivot.x + (r.x - pivot.x) * k, pivot.y + (r.y - pivot.y) * k, r.w * k, r.h * k};
}

}  // namespace

// The reference lasts only until the next call, since growing tracks_ can move its elements. A
// different handle at the same index gets a fresh Track, so it inherits no history.
UiMotion::Track& UiMotion::track(ObjectHandle h) {
    if (h.index >= tracks_.size()) tracks_.resize(h.index + 1);
    Track& t = tracks_[h.index];
    if (t.handle != h) {
        t = Track();
        t.handle = h;
    }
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
            // Several widgets can share a group, so only the first one in a frame runs this test
            // and the rest reuse shownAt.
            if (g.seenFrame != frame) {
                // Absent last frame: it has just come on screen.
                if (g.seenFrame + 1 != frame && !learning) g.shownAt = now;
                g.seenFrame = frame;
            }
            const float t = static_cast<float>((now - g.shownAt) / kPopSeconds);
            if (t < 1.0f) k = kPopFrom + (1.0f - kPopFrom) * tween::pop(t);
        }
        if (p.kind == WidgetKind::Label) {
            const auto* label = static_cast<const Label*>(w);
            Track& l = track(w->object().handle());
            const std::size_t hash = std::hash<std::string_view>{}(label->text);
            l.counter = label->style == LabelStyle::Counter;
            if (hash != l.textHash) {
                if (l.seenFrame != 0 && !learning) l.changedAt = now;
                l.textHash = hash;
                long long value = 0;
                const bool number = readWhole(label->text, &value);
                // A screen counter that went up sends its gain floating up from it.
                if (number && l.hasNumber && value > l.number && p.depth < 0.0f && !learning) {
                    // p.rect is taken before any bump or pop is applied. The cap keeps the text at
                    // "+999999" or shorter, and a fifth rise overwrites the oldest slot.
                    rises_[nextRise_] = {p.rect, static_cast<int>(std::min<long long>(value - l.number, 999999)), now,
                                         p.scale > 0.0f ? p.scale : 1.0f, l.counter};
                    nextRise_ = (nextRise_ + 1) % kMaxRises;
                }
                // Text that isn't a whole number clears hasNumber, so the next number that appears
                // sends up no gain.
                l.number = value;
                l.hasNumber = number;
            }
            if (l.counter && l.hasNumber) {
                l.roll.follow(l.number, now);
                l.frame = l.roll.at(now);
            }
            if (l.seenFrame == 0) l.seenFrame = frame;
            const float t = static_cast<float>((now - l.changedAt) / kBumpSeconds);
            if (t < 1.0f) {
                const float bump = 1.0f + kBumpGrowth * tween::bump(t);
                // A label bumps about its own centre, inside whatever its group does.
                const Rect grown = scaledAbout(p.rect, p.rect.centre(), bump);
                p.rect = grown;
                p.scale = (p.scale > 0.0f ? p.scale : 1.0f) * bump;
                p.textPx *= bump;
            }
        }
        // Applied after the bump and about the shared pivot, so the widgets of a group grow as one
        // piece.
        if (k != 1.0f) {
            p.rect = scaledAbout(p.rect, pivot, k);
            if (p.scale > 0.0f) p.scale *= k;
            p.textPx *= k;
        }
    }
    shakeButtons(placed, now, learning);
}

float UiMotion::shakeOffset(float t) {
    if (t < 0.0f || t >= kShakeSeconds) return 0.0f;
    const float left = 1.0f - t / kShakeSeconds;
    // Four full swings under a squared decay: the first peak, around 1/16 of the time, is about
    // 10.5 px (12 x 0.9375 squared) at scale 1.
    return kShakePixels * left * left * std::sin(t / kShakeSeconds * 4.0f * 6.2831853f);
}

void UiMotion::shakeButtons(std::vector<PlacedWidget>& placed, double now, bool learning) {
    // Buttons come before what stands on them (tree order): a shaking one takes its labels along.
    struct Shaking {
        const GameObject* object;
        float dx;
    };
    Shaking shaking[4];
    int count = 0;
    for (PlacedWidget& p : placed) {
        Widget* w = p.widget.get();
        if (!w) continue;
        float dx = 0.0f;
        if (p.kind == WidgetKind::Button) {
            Track& b = track(w->object().handle());
            const unsigned shakes = static_cast<const Button*>(w)->shakeCount();
            if (shakes != b.shakes) {
                if (!learning) b.shakenAt = now;
                b.shakes = shakes;
            }
            const float scale = p.scale > 0.0f ? p.scale : 1.0f;
            dx = shakeOffset(static_cast<float>(now - b.shakenAt)) * scale;
            // Four buttons can carry their contents at once; one beyond that still shifts itself.
            if (dx != 0.0f && count < 4) shaking[count++] = {&w->object(), dx};
        }
        // Climbs from the widget's own object, so the nearest shaking ancestor decides.
        if (dx == 0.0f && count > 0)
            for (const GameObject* o = &w->object(); o && dx == 0.0f; o = o->parent())
                for (int i = 0; i < count; ++i)
                    if (shaking[i].object == o) dx = shaking[i].dx;
        p.rect.x += dx;
    }
}

const CounterFrame* UiMotion::counter(ObjectHandle object) const {
    // The pointer leads into tracks_, so don't keep it past the next apply, which may resize the
    // vector.
    if (object.index >= tracks_.size()) return nullptr;
    const Track& t = tracks_[object.index];
    return t.handle == object && t.counter && t.hasNumber ? &t.frame : nullptr;
}

Vec2 UiMotion::coinFlight(Vec2 from, Vec2 to, float t) {
    const float k = tween::easeInOut(std::clamp(t, 0.0f, 1.0f));
    // Peaks halfway at a quarter of the horizontal distance: from (640, 360) to (1240, 360) the
    // middle is (940, 510).
    const float hop = 4.0f * k * (1.0f - k) * 0.25f * std::abs(to.x - from.x);  // 0 at both ends
    return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k + hop};
}

void UiMotion::drawRises(UiBatch& batch, double now, float widthPx, float heightPx) const {
    for (const Rise& r : rises_) {
        const float t = static_cast<float>((now - r.since) / kRiseSeconds);
        if (t < 0.0f || t >= 1.0f) continue;
        const float flight = static_cast<float>((now - r.since) / kCoinSeconds);
        if (widthPx > 0.0f && flight < 1.0f) {
            const Vec2 c = coinFlight({widthPx * 0.5f, heightPx * 0.5f}, r.from.centre(), flight);
            const float size = (44.0f - 12.0f * flight) * r.scale;
            batch.drawImage({c.x - size * 0.5f, c.y - size * 0.5f, size, size}, Sprite::Coin);
        }
        if (r.coinOnly) continue;
        char text[16];
        std::snprintf(text, sizeof text, "+%d", r.amount);
        // Starts under the counter and floats up into it, fading as it arrives.
        const float up = kRisePixels * r.scale * tween::easeOut(t);
        // Opaque for the first 60 percent, then linear to 0: at t = 0.8 it is 0.5.
        const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        const Rect at{r.from.x, r.from.y - kRisePixels * r.scale + up, r.from.w, r.from.h};
        batch.drawTextInRect(at, text, 32.0f * r.scale, {0.55f, 1.0f, 0.45f, fade}, FontStyle::Bold);
    }
}

}  // namespace wr::gfx
