#pragma once
#include "platform/core/component.h"

namespace wr {

/// Marks the camera the presenter looks through.
class Camera : public Component {
public:
    float fieldOfView = 50.0f;  ///< vertical, degrees
};

}  // namespace wr
