/*
 * Checks collider descriptions and turns a local shape and a pose into world-space geometry.
 * placeShape() yields either a segment with a radius or an oriented box, and boundsOf() derives
 * the axis-aligned box from that form. Neither checks its input, so the isValid() tests have to
 * come first.
 */
#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace wr::physics {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Tests only the sizes its kind uses: a sphere with a negative height passes. Zero sizes are
// allowed, and an unknown kind is refused.
bool isValid(const Shape& s) {
    if (!finite(s.center)) return false;
    switch (s.kind) {
        case ShapeKind::Sphere: return std::isfinite(s.radius) && s.radius >= 0.0f;
        case ShapeKind::Capsule:
            return std::isfinite(s.radius) && s.radius >= 0.0f && std::isfinite(s.height) &&
                   s.height >= 0.0f;
        case ShapeKind::Box:
            return finite(s.halfExtents) && s.halfExtents.x >= 0.0f && s.halfExtents.y >= 0.0f &&
                   s.halfExtents.z >= 0.0f;
    }
    return false;
}

bool isValid(const Pose& p) {
    const Quat& q = p.rotation;
    // The rotation need not be unit length, as placeShape() normalises it, but a zero one has no
    // direction to normalise.
    return finite(p.position) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w) && dot(q, q) > 0.0f;
}

bool isValid(const ColliderDesc& d) {
    return isValid(d.shape) && isValid(d.pose) && d.layer >= 0 && d.layer < kLayerCount;
}

WorldShape placeShape(const Shape& shape, const Pose& pose) {
    const Quat rot = normalised(pose.rotation);
    WorldShape w;
    // The offset turns with the pose: offset (1,0,0) on a pose at (5,0,0) turned half round the up
    // axis lands at (4,0,0).
    w.center = pose.position + rot.rotate(shape.center);
    switch (shape.kind) {
        case ShapeKind::Sphere:
            w.a = w.b = w.center;
            w.radius = shape.radius;
            break;
        case ShapeKind::Capsule: {
            // Height includes both caps. Height 2 and radius 0.5 give 0.5, so each tip is 1 from
            // the centre. Height 0.6 would give -0.2, which becomes 0 and leaves a sphere.
            const float halfSegment = std::max(0.0f, shape.height * 0.5f - shape.radius);
            const Vec3 up = rot.rotate(Vec3::up()) * halfSegment;
            w.a = w.center - up;
            w.b = w.center + up;
            w.radius = shape.radius;
            break;
        }
        case ShapeKind::Box:
            w.isBox = true;
            w.axis[0] = rot.rotate(Vec3::right());
            w.axis[1] = rot.rotate(Vec3::up());
            w.axis[2] = rot.rotate(Vec3::forward());
            w.half = shape.halfExtents;
            break;
    }
    return w;
}

WorldShape sphereShape(Vec3 center, float radius) {
    WorldShape w;
    w.a = w.b = w.center = center;
    w.radius = radius;
    return w;
}

Aabb boundsOf(const WorldShape& s) {
    if (s.isBox) {
        Vec3 e{};
        for (int i = 0; i < 3; ++i) {
            const Vec3 ax = s.axis[i];
            const float h = i == 0 ? s.half.x : (i == 1 ? s.half.y : s.half.z);
            // Half extents (2,1,1) turned 45 degrees about up reach 0.707 * 2 + 0.707 * 1, about
            // 2.12, along x. Absolute values keep opposite signs from cancelling.
            e.x += std::fabs(ax.x) * h;
            e.y += std::fabs(ax.y) * h;
            e.z += std::fabs(ax.z) * h;
        }
        return {s.center - e, s.center + e};
    }
    const Vec3 r{s.radius, s.radius, s.radius};
    const Vec3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
    const Vec3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
    return {lo - r, hi + r};
}

}  // namespace wr::physics
