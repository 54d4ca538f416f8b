#pragma once
// Settings of a character that walks by displacements and slides along solid colliders.
#include "platform/math/vec3.h"
#include "platform/physics/collider_id.h"

namespace wr::physics {

struct CharacterMover {
    ColliderId collider{};                  ///< its sphere or capsule; never blocks itself
    bool collisionEnabled = true;           ///< off: every move does nothing
    LayerMask blockingLayers = kAllLayers;  ///< layers whose solid colliders stop it
    bool keepHeight = false;                ///< true: ignores vertical motion and pushes only sideways
};

struct MoveResult {
    bool moved = false;     ///< false for a stale id, a box collider or switched-off collision
    bool touched = false;   ///< a solid collider pushed back during the move
    Vec3 position{};        ///< collider pose position after the move, world units
};

}  // namespace wr::physics
