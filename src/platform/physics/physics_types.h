#pragma once
// Registers the physics component types (Collider, CharacterMover, Body) with the level's fields.
#include "platform/level/component_registry.h"
#include "platform/physics/collider.h"

namespace wr {

template <> struct EnumNames<ColliderShape> {
    static constexpr const char* names[] = {"Sphere", "Box", "Capsule"};
};

void registerPhysicsTypes(ComponentRegistry& registry);

}  // namespace wr
