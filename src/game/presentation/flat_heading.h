#pragma once
// Turning helpers shared by the pointers: look at a point, optionally keeping only the heading.
#include "platform/core/game_object.h"

namespace wr::game {

/// Turns `o` so its forward points at `point` (world up as up); with `onlyHeading`, it then
/// keeps only the turn about the vertical, so it stays level.
inline void TurnToward(GameObject& o, Vec3 point, bool onlyHeading) {
    o.lookAt(point);
    if (onlyHeading) o.setEulerAngles({0.0f, o.eulerAngles().y, 0.0f});
}

}  // namespace wr::game
