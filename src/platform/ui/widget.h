#pragma once
// What every on-screen widget shares: where it sits. Screen-space widgets hang from an anchor
// of the screen; world-space ones follow their object and face the camera.
#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace wr {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

class Widget : public Component {
public:
    Anchor anchor = Anchor::Center;
    /// Pixels from the anchor (x right, y up); world-space: pixels from the projected object.
    Vec3 offset{};
    /// Width and height in pixels (z unused).
    Vec3 size{160.0f, 48.0f, 0.0f};
    /// Follows the object in the world instead of hanging from the screen.
    bool worldSpace = false;
    Color color{};
};

}  // namespace wr
