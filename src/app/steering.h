#pragma once
// How a finger steers the player: press at the screen centre, then hold the pointer a fixed
// distance from there in the direction to walk (screen right = world +x, screen up = world +z).
#include "platform/input/input_state.h"
#include "platform/math/vec3.h"

namespace wr::app {

/// Pixels between the press point and the pointer while a drag steers.
inline constexpr float kDragPixels = 100.0f;

float horizontalDistance(Vec3 a, Vec3 b);
/// Where a drag starts: the middle of the screen.
Vec3 dragAnchor(const InputState& input);
/// The pointer position that walks the player from `from` toward `to` (the anchor when they meet).
Vec3 dragPointToward(const InputState& input, Vec3 from, Vec3 to);

}  // namespace wr::app
