/*
 * Keeps a scene object's collider registered with the scene's physics while it is enabled.
 * onEnable attaches it if the engine has a ScenePhysics, and disabling, destroying and destruction
 * all end in leaveWorld, which may therefore run more than once.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/scene_physics.h"

namespace wr {

Collider::~Collider() { leaveWorld(); }

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    if (inWorld()) system_->syncTrigger(*this);
}

physics::Shape Collider::worldShape() const {
    const Vec3 s = object().lossyScale();
    // Sizes use the scale's magnitude, but the centre keeps its sign: at scale (2, -1, 3) a sphere
    // of radius 0.5 gets 1.5 and a centre y of 1 becomes -1.
    const Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const Vec3 c{center.x * s.x, center.y * s.y, center.z * s.z};
    switch (shape) {
    case ColliderShape::Sphere: return physics::Shape::sphere(radius * std::max({a.x, a.y, a.z}), c);
    case ColliderShape::Box:
        return physics::Shape::box({0.5f * size.x * a.x, 0.5f * size.y * a.y, 0.5f * size.z * a.z}, c);
    case ColliderShape::Capsule: break;
    }
    return physics::Shape::capsule(radius * std::max(a.x, a.z), height * a.y, c);
}

void Collider::onEnable() {
    if (ScenePhysics* physics = scenePhysics(engine())) physics->attach(*this);
}

void Collider::onDisable() { leaveWorld(); }

void Collider::onDestroy() { leaveWorld(); }

void Collider::leaveWorld() {
    if (system_) system_->detach(*this);
    // Cleared so that a repeated call skips the detach.
    system_ = nullptr;
    id_ = {};
}

void describe(TypeBuilder<Collider>& type) {
    type.field("shape", &Collider::shape)
        .enabledField()
        .property<bool>(
            "isTrigger", [](const Collider& c) { return c.isTrigger; },
            [](Collider& c, bool v) { c.setTrigger(v); })
        .field("center", &Collider::center)
        .field("radius", &Collider::radius, kFieldNotNegative)
        .field("height", &Collider::height, kFieldNotNegative)
        .field("size", &Collider::size, kFieldNotNegative);
}

}  // namespace wr
