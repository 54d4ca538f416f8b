#pragma once
// Closest points between segments and boxes: the distance tests every shape pair reduces to.
#include "platform/physics/world_shape.h"

namespace wr::physics {

struct ClosestPair {
    Vec3 onFirst{};
    Vec3 onSecond{};
    float distanceSq = 0.0f;  ///< squared units
};

/// Closest points between segment p1-q1 and segment p2-q2 (either may be a point).
ClosestPair closestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

/// Closest points between segment p-q and the solid box `box` (distance 0 when they meet).
ClosestPair closestSegmentBox(Vec3 p, Vec3 q, const WorldShape& box);

/// Squared distance from point p to the solid box `box`: closestSegmentBox(p, p, box).distanceSq, bit for bit.
float pointBoxDistanceSq(Vec3 p, const WorldShape& box);
/// True when two oriented boxes share any point (separating-axis test).
bool boxesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace wr::physics
