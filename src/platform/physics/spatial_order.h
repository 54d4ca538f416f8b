#pragma once
// Orders colliders by where they stand, so that looking for the pairs of many in a row walks
// the grid's memory in neighbourhoods instead of at random.
#include <cstdint>
#include <vector>

#include "platform/physics/world_shape.h"

namespace wr::physics {

class SpatialOrder {
public:
    /// Fills `out` with `items` grouped by blocks of `blockSize` units (a counting sort: linear
    /// in the items), in their given order within a block. `boundsOf(item)` gives each one's box.
    template <class BoundsOf>
    void order(const std::vector<std::uint32_t>& items, float blockSize, BoundsOf&& boundsOf,
               std::vector<std::uint32_t>& out);
    /// Where the last order() put each of its items: out[places()[i]] == items[i].
    const std::vector<std::uint32_t>& places() const { return places_; }

private:
    static constexpr int kBlockBits = 6;  // 64 x 64 blocks, wrapping: neighbours stay together
    static constexpr std::uint32_t kBlocks = 1u << (2 * kBlockBits);
    static std::uint32_t blockOf(const Aabb& box, float inverseBlock);

    std::vector<std::uint32_t> counts_;
    std::vector<std::uint16_t> keys_;
    std::vector<std::uint32_t> places_;
};

template <class BoundsOf>
void SpatialOrder::order(const std::vector<std::uint32_t>& items, float blockSize, BoundsOf&& boundsOf,
                         std::vector<std::uint32_t>& out) {
    const float inverseBlock = 1.0f / blockSize;
    counts_.assign(kBlocks + 1, 0);
    keys_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys_[i] = static_cast<std::uint16_t>(blockOf(boundsOf(items[i]), inverseBlock));
        ++counts_[keys_[i] + 1u];
    }
    for (std::uint32_t b = 1; b <= kBlocks; ++b) counts_[b] += counts_[b - 1];
    out.resize(items.size());
    places_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::uint32_t place = counts_[keys_[i]]++;
        out[place] = items[i];
        places_[i] = place;
    }
}

}  // namespace wr::physics
