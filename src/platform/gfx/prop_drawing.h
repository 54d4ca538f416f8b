#pragma once
// Props that move in the drawing only: a door that swings on its clips, a carried column that
// sways with its carrier's stride.
#include "platform/gfx/draw_list.h"

namespace wr {
class ClipPlayer;
}

namespace wr::gfx {

/// Seconds a door takes to swing open or shut.
inline constexpr float kDoorSwingSeconds = 0.5f;
/// Degrees each leaf turns when fully open.
inline constexpr float kDoorOpenDegrees = 80.0f;

/// How far open (0 shut .. 1 open) a door is at `gameSeconds`: its last clip's name says
/// "open" or "close", and it swings from when that clip was played. Never played: shut.
float doorOpening(const ClipPlayer& clips, double gameSeconds);

/// A double door in the box `size` at `centre` of `model`: a frame round the opening and two
/// leaves on hinges at its sides, turned in towards +z by `open`.
void addSwingDoor(const Mat4& model, Vec3 size, Vec3 centre, Color color, float open, DrawList3D& list);

/// The turn of a carried column about its carry point, degrees about the carrier's forward
/// axis: a little from side to side with each stride, less standing.
float carrySwayDegrees(float stridePhase, float swing, float gameSeconds);

}  // namespace wr::gfx
