#include "platform/engine/step_poses.h"

#include "platform/core/game_object.h"

namespace wr {

StepPoses::Entry* StepPoses::slot(const GameObject& o) {
    const ObjectHandle h = o.handle();
    if (h.index >= entries_.size()) entries_.resize(h.index + 1);
    Entry& e = entries_[h.index];
    if (e.handle != h) e = Entry{h, 0, {}, {}};  // a reused index starts afresh
    return &e;
}

void StepPoses::before(const GameObject& o, std::uint64_t step) {
    Entry* e = slot(o);
    if (e->step == step) return;  // a second component of the same object
    e->step = step;
    e->from = {o.position(), o.rotation()};
    e->to = e->from;
}

void StepPoses::after(const GameObject& o, std::uint64_t step) {
    Entry* e = slot(o);
    if (e->step != step) return;
    e->to = {o.position(), o.rotation()};
}

bool StepPoses::between(const GameObject& o, float alpha, StepPose* before, StepPose* after,
                        StepPose* drawn) const {
    const ObjectHandle h = o.handle();
    if (lastStep_ == 0 || h.index >= entries_.size()) return false;
    const Entry& e = entries_[h.index];
    // An object that sat out the last step (switched off, or new) has nothing to slide across.
    if (e.handle != h || e.step != lastStep_) return false;
    if (length(e.to.position - e.from.position) > kTeleportDistance) return false;
    if (approxEqual(e.to.position, e.from.position) && angleBetween(e.from.rotation, e.to.rotation) < 1e-3f)
        return false;
    const float a = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    if (before) *before = e.from;
    if (after) *after = e.to;
    if (drawn) *drawn = {lerp(e.from.position, e.to.position, a), slerp(e.from.rotation, e.to.rotation, a)};
    return true;
}

}  // namespace wr
