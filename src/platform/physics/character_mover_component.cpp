/*
 * Walks an object by a displacement, through the physics world when its collider is registered
 * there, otherwise by adding the displacement straight to its position. Either way the caller gets
 * a MoveResult, whose moved flag stays false when the component is off.
 */
#include "platform/physics/character_mover_component.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/scene_physics.h"

namespace wr {

physics::MoveResult CharacterMover::Move(Vec3 displacement) {
    physics::MoveResult result;
    if (!isActiveAndEnabled()) return result;
    physics::CharacterMover settings;
    settings.keepHeight = keepHeight;
    Collider* collider = getComponent<Collider>();
    ScenePhysics* physics = scenePhysics(engine());
    if (collider && physics && collider->inWorld()) return physics->moveCharacter(*collider, settings, displacement);
    // Nothing to collide with: walk straight.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        return result;
    // Reached only with finite components; NaN or infinity has already returned with the object
    // left where it was.
    if (keepHeight) displacement.y = 0.0f;
    object().setPosition(object().position() + displacement);
    result.moved = true;
    result.position = object().position();
    return result;
}

void describe(TypeBuilder<CharacterMover>& type) {
    type.enabledField().field("keepHeight", &CharacterMover::keepHeight);
}

}  // namespace wr
