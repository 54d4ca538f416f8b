#pragma once
// The one step the spinning decorations share.
#include <cmath>

#include "platform/core/component.h"
#include "platform/engine/engine.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// Turns `angle` (local Euler degrees) about one axis by `value` per frame, forward when `left`,
/// backward when only `right`; nothing while the game is paused or slowed.
inline void SpinStep(Component& c, Vec3& angle, float Vec3::*axis, bool left, bool right, float value) {
    if (c.engine().time.timeScale != 1.0) return;
    if (left) angle.*axis += value;
    else if (right) angle.*axis -= value;
    else return;
    angle.*axis = std::fmod(angle.*axis, 360.0f);  // keeps the angle precise over a long run
    c.object().setLocalEulerAngles(angle);
}

}  // namespace wr::game
