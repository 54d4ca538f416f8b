#pragma once
// The neighbourhood the hospital stands in, laid out from plain numbers: how far the camera can
// see from anywhere in the building, and the pieces that fill that ground (a street and its
// pavements before the entrance, a car park, lawns with trees, benches and flower beds, and
// neighbouring houses further out). Drawing only: nothing here walks, collides or is saved.
#include <cstdint>
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/level/enum_names.h"
#include "platform/math/quat.h"
#include "platform/math/view_fit.h"

namespace wr::game {

/// The screen shapes the ground is sized for: any phone either way up, the square's view, the
/// narrowest that keeps the framing's sides (kNarrowestFitted: the tallest view; narrower ones
/// see less across), the tallest phone (its view drawn low, it sees furthest ahead) and the
/// widest landscape phone.
inline constexpr float kSquareAspect = 1.0f;
inline constexpr float kTallestAspect = 9.0f / 21.0f;
inline constexpr float kWidestAspect = 2.4f;

/// The ground the camera can show, turned by `rotation` with `fovY` framed at kFramedAspect,
/// from each of `cameraPositions`, on any screen shape up to kWidestAspect; false when one of the
/// views reaches the horizon (no ground can be big enough).
bool viewReach(const std::vector<Vec3>& cameraPositions, Quat rotation, float fovY, GroundRect* reach);

/// What stands round the building: houses and lawns, a city's blocks and squares, or a
/// promenade with the beach and the sea across the street.
enum class SurroundingsTheme : std::int32_t { Neighbourhood = 0, CityBlock = 1, Seaside = 2 };

struct SurroundingsPlan {
    GroundRect building;  ///< the hospital with every room bought, walls included
    GroundRect ground;    ///< what the pieces must cover without a gap
    Vec3 entrance;        ///< the street runs along the building's side nearest to it
    float groundY = -0.2f;
    SurroundingsTheme theme = SurroundingsTheme::Neighbourhood;
};

/// The street before the entrance, both pavements included, across the whole of `plan.ground`.
GroundRect streetOf(const SurroundingsPlan& plan);

/// Pieces for `plan`: every point of `plan.ground` is covered by one ground piece.
std::vector<gfx::Instance3D> layOutSurroundings(const SurroundingsPlan& plan);

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::SurroundingsTheme> {
    static constexpr const char* names[] = {"Neighbourhood", "CityBlock", "Seaside"};
};
}  // namespace wr
