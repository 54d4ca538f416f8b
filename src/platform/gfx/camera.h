#pragma once
#include "platform/core/component.h"

namespace wr {

/// Marks the camera the presenter looks through.
class Camera : public Component {
public:
    float fieldOfView = 50.0f;  ///< vertical, degrees
    /// Upright screens draw the target only as low as keeps this much street before the level's
    /// near edge (world units along the camera's facing on the ground; see nearEdgeDrop). Unset:
    /// always the full centreDrop.
    float nearEdge = kNoNearEdge;
    static constexpr float kNoNearEdge = -1e30f;
};

}  // namespace wr
