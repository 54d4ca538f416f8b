#pragma once
#include "platform/core/ref.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// Keeps its object at a target's position plus an offset (the tutorial arrow at the player's feet).
class Misc_Follow : public Component {
public:
    ObjectRef target;
    Vec3 offset{};  ///< world units added to the target's position

    Misc_Follow() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;
};

}  // namespace wr::game
