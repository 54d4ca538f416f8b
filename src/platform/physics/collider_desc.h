#pragma once
// What a collider is: its shape in local space, its world pose and its switches.
#include <cstdint>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/physics/collider_id.h"

namespace wr::physics {

enum class ShapeKind : std::uint8_t { Sphere, Box, Capsule };

/// A shape in the collider's local space; rotation comes from the pose.
struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{};                       ///< local offset from the pose position, units
    float radius = 0.5f;                 ///< sphere and capsule, units
    float height = 2.0f;                 ///< capsule: full height along local Y including both caps, units
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< box, units

    static Shape sphere(float radius, Vec3 center = {}) {
        Shape s;
        s.kind = ShapeKind::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    static Shape box(Vec3 halfExtents, Vec3 center = {}) {
        Shape s;
        s.kind = ShapeKind::Box;
        s.halfExtents = halfExtents;
        s.center = center;
        return s;
    }
    /// A capsule shorter than 2 * radius is a sphere.
    static Shape capsule(float radius, float height, Vec3 center = {}) {
        Shape s;
        s.kind = ShapeKind::Capsule;
        s.radius = radius;
        s.height = height;
        s.center = center;
        return s;
    }
};

/// World placement of a collider; scale is not supported.
struct Pose {
    Vec3 position{};
    Quat rotation{};
};

struct ColliderDesc {
    Shape shape{};
    Pose pose{};
    int layer = 0;               ///< 0..31
    bool enabled = true;         ///< switched-off colliders take part in nothing
    bool isTrigger = false;      ///< triggers report overlaps and never block a mover
    /// Layers of the colliders whose trigger events someone here listens to (0: nobody hears this
    /// collider). A pair is looked for only while one side hears the other's layer.
    LayerMask hears = kAllLayers;
    std::uint64_t userData = 0;  ///< owner's tag, handed back in events
};

/// True when every number is finite, sizes are non-negative and the layer is 0..31.
bool isValid(const ColliderDesc& desc);
bool isValid(const Shape& shape);
bool isValid(const Pose& pose);

}  // namespace wr::physics
