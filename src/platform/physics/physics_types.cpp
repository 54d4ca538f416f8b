/*
 * Adds the three physics component types to a registry, including the full headers of the two that
 * physics_types.h only forward-declares.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/body.h"
#include "platform/physics/character_mover_component.h"

namespace wr {

void registerPhysicsTypes(ComponentRegistry& r) {
    addType<Collider>(r, "Collider");
    addType<CharacterMover>(r, "CharacterMover");
    addType<Body>(r, "Body");
}

}  // namespace wr
