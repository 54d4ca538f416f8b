#pragma once
#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// A decoration that spins about its local z axis by a fixed step each frame.
class Rotate_OBJ_Z : public Component {
public:
    bool Left = true;    ///< spin forward (wins when both are set)
    bool right = false;  ///< spin backward
    float Value = 4.0f;  ///< degrees per frame

    Rotate_OBJ_Z() : Component(kFrameStep) {}

    void onStart() override;
    void onFrame() override;

private:
    Vec3 angle{};
};

}  // namespace wr::game
