#pragma once
// Keeps one figure in sight: solid boxes standing between the eye and it (a wall, a gate, a
// counter) are drawn faded for the frame. Drawing only; the world keeps its walls.
#include "platform/gfx/draw_list.h"

namespace wr::gfx {

/// How much of a box that hides the figure still shows.
inline constexpr float kSeeThroughAlpha = 0.3f;

/// Fades every opaque box of `list` that crosses a line from `eye` to the figure standing
/// upright between `foot` and `foot` + `height` (its feet, middle and head).
void fadeWhatHides(DrawList3D& list, Vec3 eye, Vec3 foot, float height);

}  // namespace wr::gfx
