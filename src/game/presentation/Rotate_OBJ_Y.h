#pragma once
#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// A decoration that spins about its local y axis by a fixed step each frame.
class Rotate_OBJ_Y : public Component {
public:
    bool Left = true;    ///< spin forward (wins when both are set)
    bool right = false;  ///< spin backward

    Rotate_OBJ_Y() : Component(kFrameStep) {}

    void onStart() override;
    void onFrame() override;

    float value() const { return Value; }

private:
    float Value = 5.0f;  // degrees per frame
    Vec3 angle{};
};

}  // namespace wr::game
