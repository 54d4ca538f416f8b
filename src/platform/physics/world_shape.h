#pragma once
// Colliders placed in the world, in the two forms the narrow phase works with.
#include "platform/physics/collider_desc.h"

namespace wr::physics {

struct Aabb {
    Vec3 min{};
    Vec3 max{};
};

/// All six comparisons, without a branch per axis: the pair searches run it tens of thousands of
/// times a step, with outcomes too mixed for the branch predictor.
constexpr bool overlaps(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
           (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

/// A sphere or capsule is a segment swept by a radius; a box is an oriented box.
struct WorldShape {
    bool isBox = false;
    Vec3 a{};         ///< round: segment start (equal to b for a sphere)
    Vec3 b{};         ///< round: segment end
    float radius = 0.0f;
    Vec3 center{};    ///< box centre (round: segment midpoint)
    Vec3 axis[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};  ///< box axes, unit length
    Vec3 half{};      ///< box half extents along its axes
};

/// The shape of `desc` placed at its pose.
WorldShape placeShape(const Shape& shape, const Pose& pose);
/// A sphere as a degenerate round shape.
WorldShape sphereShape(Vec3 center, float radius);
/// Smallest axis-aligned box around the shape.
Aabb boundsOf(const WorldShape& s);

}  // namespace wr::physics
