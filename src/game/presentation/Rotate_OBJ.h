#pragma once
// The spinning decorations: one template, one name per axis. They differ only in where their
// step comes from, which is the template's `Step` parameter.
#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// The x and y spinners' step: fixed, a level cannot change it.
class FixedSpinStep {
public:
    float value() const { return Value; }

private:
    float Value = 5.0f;  // degrees per frame
};

/// The z spinner's step: the level sets it.
struct SceneSpinStep {
    float Value = 4.0f;  ///< degrees per frame
    float value() const { return Value; }
};

/// A decoration that spins about its local `Axis` by its step each frame, forward when `Left`,
/// backward when only `right`; still while the game is paused or slowed.
template <float Vec3::*Axis, class Step>
class Rotate_OBJ : public Component, public Step {
public:
    bool Left = true;    ///< spin forward (wins when both are set)
    bool right = false;  ///< spin backward

    Rotate_OBJ() : Component(kFrameStep) {}

    void onStart() override;
    void onFrame() override;

private:
    Vec3 angle{};
};

using Rotate_OBJ_X = Rotate_OBJ<&Vec3::x, FixedSpinStep>;
using Rotate_OBJ_Y = Rotate_OBJ<&Vec3::y, FixedSpinStep>;
using Rotate_OBJ_Z = Rotate_OBJ<&Vec3::z, SceneSpinStep>;

}  // namespace wr::game
