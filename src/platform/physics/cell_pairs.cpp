#include "platform/physics/cell_pairs.h"

#include <algorithm>
#include <cmath>

namespace wr::physics {

namespace {
// Boxes over more cells than this are looked at against every box instead (as the grid does).
constexpr std::int64_t kWideCellCount = 64;
}  // namespace

CellPairs::CellPairs(float cellSize)
    : inverseCell_(cellSize > 0.0f && std::isfinite(cellSize) ? 1.0f / cellSize : 0.25f) {}

CellPairs::CellRect CellPairs::cellsOf(const Aabb& box) const {
    return cellRangeOf(box, inverseCell_);
}

void CellPairs::sortIntoCells(std::span<const Aabb> boxes) {
    rects_.resize(boxes.size());
    wide_.clear();
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        CellRect r = cellsOf(boxes[i]);
        const std::int64_t span = r.count();
        if (span > kWideCellCount) {
            wide_.push_back(i);
            r.x1 = r.x0 - 1;  // marks it wide
        } else {
            total += static_cast<std::size_t>(span);
        }
        rects_[i] = r;
    }
    // About one cell number per entry: few cells share one, and the counts stay in cache.
    int bits = 4;
    while ((std::size_t{1} << bits) < total && bits < 24) ++bits;
    const std::uint32_t buckets = 1u << bits;
    const int tileBits = bits - 4;
    tileBitsX_ = (tileBits + 1) / 2;
    tileMaskX_ = (1u << tileBitsX_) - 1u;
    tileMaskZ_ = (1u << (tileBits - tileBitsX_)) - 1u;
    starts_.assign(buckets + 1u, 0u);
    for (const CellRect& r : rects_) {
        if (isWide(r)) continue;
        for (std::int32_t z = r.z0; z <= r.z1; ++z)
            for (std::int32_t x = r.x0; x <= r.x1; ++x) ++starts_[bucketOf(x, z) + 1u];
    }
    for (std::uint32_t b = 1; b <= buckets; ++b) starts_[b] += starts_[b - 1];
    entries_.resize(total);
    // starts_[b] walks to the end of bucket b while filling, then is wound back below.
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const CellRect& r = rects_[i];
        if (isWide(r)) continue;
        for (std::int32_t z = r.z0; z <= r.z1; ++z) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                const std::uint32_t flags = (x == r.x0 ? kFirstColumn : 0u) | (z == r.z0 ? kFirstRow : 0u);
                entries_[starts_[bucketOf(x, z)]++] = Entry{i | flags, cellKey(x, z)};
            }
        }
    }
    for (std::uint32_t b = buckets; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

}  // namespace wr::physics
