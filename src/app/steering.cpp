/*
 * Turns world positions into pointer positions for a drag; height (y) is ignored throughout.
 */
#include "app/steering.h"

#include <cmath>

#include "platform/math/det_math.h"

namespace wr::app {

float horizontalDistance(Vec3 a, Vec3 b) { return det::hypotf(a.x - b.x, a.z - b.z); }

Vec3 dragAnchor(const InputState& input) { return {input.screenWidth * 0.5f, input.screenHeight * 0.5f, 0.0f}; }

Vec3 dragPointToward(const InputState& input, Vec3 from, Vec3 to) {
    const Vec3 c = dragAnchor(input);
    const float left = horizontalDistance(from, to);
    // Avoids dividing by zero below.
    if (left <= 0.0f) return c;
    // A target 3 along x and 4 along z is 5 away, giving an offset of (60, 80) pixels.
    return {c.x + (to.x - from.x) / left * kDragPixels, c.y + (to.z - from.z) / left * kDragPixels, 0.0f};
}

}  // namespace wr::app
