#pragma once
// How a camera's view fits a screen shape, and the patch of ground it shows: plain maths,
// shared by the renderer (what it draws) and by whatever must know how far a view reaches.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace wr {

/// The screen shape levels frame their camera for (width / height).
inline constexpr float kFramedAspect = 16.0f / 9.0f;
/// The widest vertical view a narrow screen is given, degrees; past it the projection breaks down.
inline constexpr float kWidestFovY = 150.0f;
/// Screens narrower than this (an upright phone) get its vertical view, not the framing's sides:
/// kept whole, they leave the world small between empty sky and the void below the floor.
inline constexpr float kNarrowestFitted = 0.75f;

/// An upright phone draws the view's centre (the followed target) this far below the screen's
/// middle, in half-heights: the player stands in the lower part and sees more of what is ahead.
inline constexpr float kUprightCentreDrop = 0.4f;
/// Screens this narrow and narrower get all of kUprightCentreDrop; from here to square it fades out.
inline constexpr float kFullDropAspect = 9.0f / 16.0f;

/// How far below the screen's middle (half-heights) a screen of `aspect` draws the view's centre:
/// none on a square or wider screen, so turning a phone moves the picture smoothly.
inline float centreDrop(float aspect) {
    constexpr float kSquare = 1.0f;
    if (!(aspect > 0.0f) || aspect >= kSquare) return 0.0f;
    return kUprightCentreDrop * std::clamp((kSquare - aspect) / (kSquare - kFullDropAspect), 0.0f, 1.0f);
}

/// However little street an upright phone's view comes near, it draws its target at least this
/// low (half-heights; less only where centreDrop gives less).
inline constexpr float kUprightLeastDrop = 0.1f;
/// The share of an upright screen, from its bottom, that may show the ground before a level's near edge.
inline constexpr float kNearEdgeShare = 0.18f;

/// The drop an upright view of a camera at `position` turned by `rotation` (vertical view `fovY`
/// degrees) needs so that at most kNearEdgeShare of the screen shows ground before `nearEdge`
/// (world units along the camera's facing, on the ground at `groundY`): no more than `drop`,
/// no less than kUprightLeastDrop. Away from the near edge the target rises toward the middle
/// and the view reaches less far past the level's far side.
inline float nearEdgeDrop(Vec3 position, Quat rotation, float fovY, float drop, float nearEdge, float groundY) {
    const float least = std::min(drop, kUprightLeastDrop);
    const Vec3 f = rotation.rotate(Vec3{0.0f, 0.0f, 1.0f});
    const float flat = std::sqrt(f.x * f.x + f.z * f.z), height = position.y - groundY;
    if (!(flat > 1e-4f) || !(height > 0.0f) || !(f.y < 0.0f)) return drop;
    const float pitch = std::atan2(-f.y, flat);
    const float ahead = nearEdge - (position.x * f.x + position.z * f.z) / flat;  // from under the camera
    const float below = std::atan2(height, ahead);  // down from level to the near edge
    const float fromAxis = pitch - below;
    constexpr float kSteepest = 1.55f;  // radians: the near edge all but under the camera or behind it
    if (fromAxis <= -kSteepest) return least;
    const float up = std::tan(fovY * 0.5f * kDegToRad);
    const float needed = std::tan(fromAxis) / up + 1.0f - 2.0f * kNearEdgeShare;
    return std::clamp(needed, least, drop);
}

/// The vertical view (degrees) a camera framed with `fovY` at kFramedAspect gets on a screen of
/// `aspect`: on screens narrower than the framing down to kNarrowestFitted it widens so the
/// horizontal view stays the framing's; narrower still it stays that shape's; wider screens keep
/// `fovY`.
inline float fittedFovY(float fovY, float aspect) {
    if (!(aspect > 0.0f) || aspect >= kFramedAspect) return fovY;
    const float wanted = std::tan(fovY * 0.5f * kDegToRad) * kFramedAspect;
    const float widest = std::max(fovY, kWidestFovY);
    const float fitted = std::max(aspect, kNarrowestFitted);
    return std::min(2.0f * std::atan(wanted / fitted) / kDegToRad, widest);
}

/// A rectangle on the ground (x across, z along), world units.
struct GroundRect {
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;

    static GroundRect around(Vec3 p) { return {p.x, p.x, p.z, p.z}; }
    void add(Vec3 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    void add(const GroundRect& r) {
        add(Vec3{r.minX, 0.0f, r.minZ});
        add(Vec3{r.maxX, 0.0f, r.maxZ});
    }
    GroundRect grown(float by) const { return {minX - by, maxX + by, minZ - by, maxZ + by}; }
    bool contains(Vec3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
    float width() const { return maxX - minX; }
    float depth() const { return maxZ - minZ; }
};

/// Where the four corner rays of a view (a camera at `position` turned by `rotation`, looking
/// along its +z, vertical view `fovY` degrees, screen `aspect`, its centre drawn `drop`
/// half-heights below the middle) meet the ground plane at height `groundY`: bottom left, bottom
/// right, top right, top left. False when a corner ray never meets it (it runs level or
/// upwards): that view reaches the horizon.
inline bool groundFootprint(Vec3 position, Quat rotation, float fovY, float aspect, float groundY,
                            std::array<Vec3, 4>* corners, float drop = 0.0f) {
    const float up = std::tan(fovY * 0.5f * kDegToRad), across = up * aspect;
    const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const Vec3 ray = rotation.rotate(Vec3{sx[i] * across, (sy[i] + drop) * up, 1.0f});
        const float drop = position.y - groundY;
        if (!(ray.y < -1e-4f) || drop <= 0.0f) return false;
        (*corners)[static_cast<std::size_t>(i)] = position + ray * (drop / -ray.y);
    }
    return true;
}

}  // namespace wr
