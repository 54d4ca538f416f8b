#pragma once
// Turning a walker to face where its agent is going; the crowd itself never turns anything.
#include "platform/math/quat.h"

namespace wr::nav {

/// Slower than this (units per second) an agent keeps its heading.
inline constexpr float kTurnMinSpeed = 0.01f;

/// `heading` turned toward the horizontal direction of `velocity` by at most `angularSpeed` (degrees per second) × `dt` (seconds).
inline Quat turnTowardVelocity(Quat heading, Vec3 velocity, float angularSpeed, float dt) {
    const Vec3 flat{velocity.x, 0.0f, velocity.z};
    if (lengthSq(flat) <= kTurnMinSpeed * kTurnMinSpeed) return heading;
    return rotateTowards(heading, lookRotation(flat, Vec3::up()), angularSpeed * dt);
}

}  // namespace wr::nav
