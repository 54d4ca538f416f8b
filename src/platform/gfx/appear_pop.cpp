#include "platform/gfx/appear_pop.h"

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
    const bool fresh = t.seenFrame + 1 < frame_;
    t.seenFrame = frame_;
    return fresh;
}

void AppearPops::start(ObjectHandle o) { track(o).since = now_; }

float AppearPops::scale(ObjectHandle o) const {
    if (o.index >= tracks_.size() || tracks_[o.index].handle != o) return 1.0f;
    const float t = static_cast<float>((now_ - tracks_[o.index].since) / kSeconds);
    return t >= 1.0f ? 1.0f : tween::pop(t);
}

}  // namespace wr::gfx
