#pragma once
// The physics component types (Collider, CharacterMover, Body). Each describes its fields at
// the end of its own .cpp; registerPhysicsTypes lists them in order.
#include "platform/level/component_registry.h"
#include "platform/physics/collider.h"

namespace wr {

template <> struct EnumNames<ColliderShape> {
    static constexpr const char* names[] = {"Sphere", "Box", "Capsule"};
};

class CharacterMover;
class Body;

void describe(TypeBuilder<Collider>& type);
void describe(TypeBuilder<CharacterMover>& type);
void describe(TypeBuilder<Body>& type);

void registerPhysicsTypes(ComponentRegistry& registry);

}  // namespace wr
