#pragma once
// Exact overlap tests between placed shapes, and push-out contacts for a moving round shape.
#include "platform/physics/world_shape.h"

namespace wr::physics {

/// Squared distance from point p to the segment a-b (either end may equal the other); units squared.
inline float pointSegmentDistanceSq(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len = lengthSq(ab);
    float t = len > 0.0f ? dot(p - a, ab) / len : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);  // plain compares: no libm call in crowded queries
    return lengthSq(p - (a + ab * t));
}

/// True when the two shapes share any point (touching counts).
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

struct Contact {
    Vec3 normal{};       ///< unit direction that pushes the mover out of the other shape
    float depth = 0.0f;  ///< units to move along `normal` to just touch
};

/// Push-out for the round shape `mover` against `other`; false when they do not interpenetrate.
bool roundContact(const WorldShape& mover, const WorldShape& other, Contact& out);

}  // namespace wr::physics
