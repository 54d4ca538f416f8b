#pragma once
#include "platform/core/ref.h"

namespace wr::game {

/// Keeps a label or icon turned toward the main camera.
class LookAtTarget : public Component {
public:
    ObjectRef _target;    ///< the camera; whatever the scene sets is replaced at the first frame
    bool Only_Y = false;  ///< turn about the vertical only

    LookAtTarget() : Component(kFrameStep) {}

    void onStart() override;
    void onFrame() override;
};

}  // namespace wr::game
