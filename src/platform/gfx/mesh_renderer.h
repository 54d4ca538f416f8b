#pragma once
// What an object looks like: a primitive of a named material, sized in its local space.
#include <string>

#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace wr {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    std::string material;
    Vec3 size{1.0f, 1.0f, 1.0f};  ///< local dimensions before the object's scale
    Vec3 center{};                ///< local offset
    bool castShadow = false;      ///< draws a soft blob under the object
};

}  // namespace wr
