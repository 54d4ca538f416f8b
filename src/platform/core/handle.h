#pragma once
// Generational handles to scene objects: a handle to a destroyed object resolves to null
// instead of dangling.
#include <cstdint>

namespace wr {

class GameObject;
class Scene;

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool isNull() const { return generation == 0; }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace wr
