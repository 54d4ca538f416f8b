#pragma once
// Which floor cell a coordinate falls in, for the grid and the one-pass pair search alike.
#include <cmath>
#include <algorithm>
#include <cstdint>

#include "platform/physics/world_shape.h"

namespace wr::physics {

/// Cell coordinates are clamped so far-away or huge boxes cannot overflow or loop for long.
inline constexpr float kCellLimit = 1.0e6f;

/// floor(v / cell) with `inverseCell` = 1 / cell, clamped to +-kCellLimit (NaN: the low end).
inline std::int32_t cellCoord(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    if (!(c > -kCellLimit)) return static_cast<std::int32_t>(-kCellLimit);
    if (!(c < kCellLimit)) return static_cast<std::int32_t>(kCellLimit);
    return static_cast<std::int32_t>(c);
}

/// The floor cells a box covers, x0..x1 by z0..z1 inclusive.
struct CellRange {
    std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    std::int64_t count() const { return (std::int64_t{x1} - x0 + 1) * (std::int64_t{z1} - z0 + 1); }
};

inline CellRange cellRangeOf(const Aabb& box, float inverseCell) {
    CellRange r;
    r.x0 = cellCoord(box.min.x, inverseCell);
    r.z0 = cellCoord(box.min.z, inverseCell);
    r.x1 = std::max(r.x0, cellCoord(box.max.x, inverseCell));
    r.z1 = std::max(r.z0, cellCoord(box.max.z, inverseCell));
    return r;
}

}  // namespace wr::physics
