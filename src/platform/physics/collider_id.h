#pragma once
// Generational handles to colliders: a stale handle is recognised, never followed.
#include <cstdint>

namespace wr::physics {

struct ColliderId {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;

    /// The handle that never names a collider.
    static constexpr ColliderId invalid() { return {}; }
    /// True when this handle was ever issued (it may still be stale).
    constexpr bool valid() const { return generation != 0; }

    friend constexpr bool operator==(ColliderId a, ColliderId b) {
        return a.index == b.index && a.generation == b.generation;
    }
    friend constexpr bool operator!=(ColliderId a, ColliderId b) { return !(a == b); }
};

/// One bit per layer number 0..31.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

/// Mask holding just `layer` (0 for a number outside 0..31).
constexpr LayerMask layerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (LayerMask{1} << layer) : LayerMask{0};
}

}  // namespace wr::physics
