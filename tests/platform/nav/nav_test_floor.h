#pragma once
// Small floors for navigation tests: a 20 x 20 room with its top at y = 0.
#include <cmath>

#include "platform/math/quat.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_surface.h"

namespace wr::nav::test {

inline NavBox floorPiece(float cx, float cz, float halfX, float halfZ) {
    return NavBox{{cx, -0.1f, cz}, {halfX, 0.1f, halfZ}, 0.0f};
}

/// A room with a 6 x 2 desk in the middle, long side across the x axis.
inline NavBuildInput roomWithDesk() {
    NavBuildInput in;
    in.floors.push_back(floorPiece(0, 0, 10, 10));
    in.obstacles.push_back(NavBox{{0, 0.5f, 0}, {3, 0.5f, 1}, 0.0f});
    return in;
}

inline bool insideFootprint(Vec3 p, const NavBox& b) {
    const Quat undo = angleAxis(-b.yawDegrees, Vec3::up());
    const Vec3 local = undo.rotate(p - b.center);
    return std::fabs(local.x) < b.halfExtents.x && std::fabs(local.z) < b.halfExtents.z;
}

inline float flatDistance(Vec3 a, Vec3 b) { return length(Vec3{a.x - b.x, 0, a.z - b.z}); }

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace wr::nav::test
