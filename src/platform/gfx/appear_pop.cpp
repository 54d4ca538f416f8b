/*
 * Turns the age of per-object timestamps into a draw size; beginFrame() must come first in each
 * frame, and seen() only reports, leaving start() to the caller.
 */
#include "platform/gfx/appear_pop.h"

#include <algorithm>

#include "platform/gfx/tween.h"

namespace wr::gfx {

AppearPops::Track& AppearPops::track(ObjectHandle o) {
    if (o.index >= tracks_.size()) tracks_.resize(o.index + 1);
    Track& t = tracks_[o.index];
    if (t.handle != o) t = Track{o};
    return t;
}

void AppearPops::beginFrame(double seconds) {
    ++frame_;
    now_ = seconds;
}

bool AppearPops::seen(ObjectHandle o) {
    Track& t = track(o);
    // Last seen in frame 5, an object is fresh in frame 7 (6 < 7) but not in frame 6.
    const bool fresh = t.seenFrame + 1 < frame_;
    t.seenFrame = frame_;
    return fresh;
}

float AppearPops::vanishing(ObjectHandle o) {
    Track& t = track(o);
    // Zeroing seenFrame makes the stamp happen once, so later hidden frames keep counting from it.
    if (t.seenFrame > 0 && t.seenFrame + 1 == frame_) {  // drawn last frame, hidden now
        t.goneSince = now_;
        t.seenFrame = 0;
    }
    const float k = static_cast<float>((now_ - t.goneSince) / kSeconds);
    if (k < 0.0f || k >= 1.0f) return 0.0f;
    // Both branches give 1.18 at k = 0.3, so the size does not jump.
    return k < 0.3f ? 1.0f + 0.6f * k : std::max(0.0f, 1.18f * (1.0f - (k - 0.3f) / 0.7f));
}

void AppearPops::start(ObjectHandle o) { track(o).since = now_; }

float AppearPops::scale(ObjectHandle o) const {
    if (o.index >= tracks_.size() || tracks_[o.index].handle != o) return 1.0f;
    const float t = static_cast<float>((now_ - tracks_[o.index].since) / kSeconds);
    return t >= 1.0f ? 1.0f : tween::pop(t);
}

}  // namespace wr::gfx
