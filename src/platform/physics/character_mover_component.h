#pragma once
// Walks its object by displacements, sliding along solid colliders, using the object's Collider.
#include "platform/core/component.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_mover.h"

namespace wr {

class CharacterMover : public Component {
public:
    bool keepHeight = true;  ///< ignores vertical motion: characters walk on a flat floor

    /// Moves the object by `displacement` (world units), sliding along switched-on solid
    /// colliders; does nothing while this component (its collision) is switched off. Without a
    /// collider in the world the object moves freely.
    physics::MoveResult Move(Vec3 displacement);
};

}  // namespace wr
