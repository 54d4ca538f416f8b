#include "platform/physics/spatial_order.h"

#include <cmath>

namespace wr::physics {

std::uint32_t SpatialOrder::blockOf(const Aabb& box, float inverseBlock) {
    constexpr std::uint32_t mask = (1u << kBlockBits) - 1u;
    // Only the low bits are kept, so any finite or infinite value gives some block.
    const auto coord = [&](float v) {
        const float c = std::floor(v * inverseBlock);
        return c > -1.0e9f && c < 1.0e9f ? static_cast<std::uint32_t>(static_cast<std::int64_t>(c)) & mask : 0u;
    };
    return coord(box.min.z) << kBlockBits | coord(box.min.x);
}

}  // namespace wr::physics
