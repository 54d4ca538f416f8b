#pragma once
// World poses of the objects that move in physics steps, as they were before and after the
// last step: the presenter draws between them so motion stays smooth at any frame rate.
// Recorded only; the game never reads it, so state and dumps are the same with or without it.
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace wr {

class GameObject;

/// An object's world position and rotation.
struct StepPose {
    Vec3 position;
    Quat rotation;
};

class StepPoses {
public:
    /// A move longer than this in one step is a teleport: drawn at once, never slid across.
    static constexpr float kTeleportDistance = 1.0f;

    /// Before a physics step: remembers where `o` stands (once per step per object).
    void before(const GameObject& o, std::uint64_t step);
    /// After the same step: remembers where it ended up.
    void after(const GameObject& o, std::uint64_t step);
    /// Marks the end of step number `step` (1, 2, ...).
    void stepDone(std::uint64_t step) { lastStep_ = step; }

    /// The pose to draw `o` at, `alpha` (0..1) of the way from the last step's start to its
    /// end; false when `o` did not move in the last step (draw it where it is).
    bool between(const GameObject& o, float alpha, StepPose* before, StepPose* after,
                 StepPose* drawn) const;

private:
    struct Entry {
        ObjectHandle handle;
        std::uint64_t step = 0;
        StepPose from, to;
    };
    Entry* slot(const GameObject& o);

    std::vector<Entry> entries_;  // by object index; grows only when a new index appears
    std::uint64_t lastStep_ = 0;
};

}  // namespace wr
