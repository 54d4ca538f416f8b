#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {

namespace {
// Sub-steps of at most half a radius cannot carry the core past a wall's middle.
constexpr float kStepPerRadius = 0.5f;
constexpr int kMaxSubsteps = 64;
// Push-out passes per sub-step; corners need more than one.
constexpr int kPushIterations = 4;
// Extra separation after a push so the next pass sees no contact.
constexpr float kSkin = 1e-4f;
constexpr float kMinRadius = 1e-3f;
// A contact this close to straight up or down (floor, ceiling) cannot push sideways.
constexpr float kMinSidewaysNormal = 0.1f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The same contact resolved in the floor plane only; false when it cannot push sideways.
bool flatten(Contact& c) {
    const Vec3 flat{c.normal.x, 0.0f, c.normal.z};
    const float len = length(flat);
    if (len < kMinSidewaysNormal) return false;
    c.normal = flat / len;
    c.depth /= len;  // exact for a flat face: moving along the slanted normal's shadow
    return true;
}

WorldShape shifted(WorldShape s, Vec3 by) {
    s.a += by;
    s.b += by;
    s.center += by;
    return s;
}

Aabb grown(const Aabb& box, float by) {
    const Vec3 g{by, by, by};
    return {box.min - g, box.max + g};
}
}  // namespace

MoveResult PhysicsWorld::moveCharacter(const CharacterMover& mover, Vec3 displacement) {
    MoveResult result;
    Slot* self = find(mover.collider);
    if (!self || self->shape.isBox) return result;
    result.position = self->desc.pose.position;
    if (!mover.collisionEnabled || !finite(displacement)) return result;
    if (mover.keepHeight) displacement.y = 0.0f;

    const std::uint32_t selfIndex = mover.collider.index;
    const WorldShape start = self->shape;
    const float stepLength = std::max(start.radius, kMinRadius) * kStepPerRadius;
    const float total = length(displacement);
    const int substeps = std::clamp(static_cast<int>(std::ceil(total / stepLength)), 1, kMaxSubsteps);
    const Vec3 step = displacement / static_cast<float>(substeps);

    Vec3 offset{};  // from the start pose
    for (int k = 0; k < substeps; ++k) {
        offset += step;
        for (int pass = 0; pass < kPushIterations; ++pass) {
            const WorldShape here = shifted(start, offset);
            const Aabb bounds = grown(boundsOf(here), kSkin);
            scratch_.clear();
            grid_.query(bounds, bounds_, [&](std::uint32_t i) { scratch_.push_back(i); });
            // Fixed order keeps the outcome independent of the grid's bucket layout.
            std::sort(scratch_.begin(), scratch_.end(), [this](std::uint32_t x, std::uint32_t y) {
                return slots_[x].serial < slots_[y].serial;
            });
            bool pushed = false;
            for (std::uint32_t i : scratch_) {
                const Slot& s = slots_[i];
                if (i == selfIndex || !s.desc.enabled || s.desc.isTrigger) continue;
                if ((layerBit(s.desc.layer) & mover.blockingLayers) == 0) continue;
                if (!overlaps(bounds, boundsAt(i))) continue;
                Contact c;
                if (!roundContact(shifted(start, offset), s.shape, c)) continue;
                if (mover.keepHeight && !flatten(c)) continue;
                offset += c.normal * (c.depth + kSkin);
                pushed = true;
            }
            if (!pushed) break;
            result.touched = true;
        }
    }

    result.moved = true;
    result.position = self->desc.pose.position + offset;
    setPosition(mover.collider, result.position);
    return result;
}

}  // namespace wr::physics
