#pragma once
// Hashed uniform grid over the floor plane (x, z): finding neighbours costs the same at any size.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/grid_cell.h"
#include "platform/physics/world_shape.h"

namespace wr::physics {

class BroadGrid {
public:
    /// `cellSize` in units; pick about the size of a typical collider.
    explicit BroadGrid(float cellSize = 2.0f);

    /// Places `item` over `box`, moving it only when its cells changed. The grid keeps only the
    /// cells: the owner keeps the boxes, densely by item, and hands them to query().
    void place(std::uint32_t item, const Aabb& box);
    /// Takes `item` out; unknown items are ignored.
    void remove(std::uint32_t item);

    /// Calls visit(item) once for each placed item whose bounds (`bounds[item]`, as last placed)
    /// overlap `box`.
    template <class Visit>
    void query(const Aabb& box, std::span<const Aabb> bounds, Visit&& visit) const;

private:
    struct Cells : CellRange {
        bool placed = false;
        bool big = false;
    };
    struct Entry {
        std::uint32_t item = 0;
        std::int32_t next = -1;
    };

    Cells cellsOf(const Aabb& box) const;
    std::uint32_t bucketOf(std::int32_t x, std::int32_t z) const;
    void link(std::uint32_t item, const Cells& c);
    void unlink(std::uint32_t item, const Cells& c);
    void growBuckets();
    // Rewrites the pool chain by chain, so that a query walks each bucket's entries in a row.
    void compact();
    std::uint32_t nextStamp() const;

    float inverseCell_ = 0.5f;
    int bucketShift_ = 56;  // keeps the top bits of the hash: log2(bucket count) of them
    std::uint32_t placedCount_ = 0;
    std::vector<std::int32_t> heads_;  // per bucket, first entry or -1
    std::vector<Entry> entries_;       // pool; free ones chained from freeEntry_
    std::int32_t freeEntry_ = -1;
    std::size_t linksSinceCompact_ = 0;  // entries linked since the pool was last laid out
    std::vector<Entry> spareEntries_;    // the pool being laid out
    std::vector<Cells> cells_;         // per item
    mutable std::vector<std::uint32_t> stamps_;  // per item, the last query that visited it
    std::vector<std::uint32_t> big_;   // items spanning too many cells to list in each
    mutable std::uint32_t stamp_ = 0;
};

template <class Visit>
void BroadGrid::query(const Aabb& box, std::span<const Aabb> bounds, Visit&& visit) const {
    const std::uint32_t stamp = nextStamp();
    for (std::uint32_t item : big_) {
        stamps_[item] = stamp;
        if (overlaps(bounds[item], box)) visit(item);
    }
    const Cells q = cellsOf(box);
    const std::int64_t span = (std::int64_t{q.x1} - q.x0 + 1) * (std::int64_t{q.z1} - q.z0 + 1);
    if (span > static_cast<std::int64_t>(heads_.size())) {
        // A query wider than the table: every placed item is a candidate.
        for (std::uint32_t item = 0; item < cells_.size(); ++item) {
            if (cells_[item].placed && stamps_[item] != stamp) {
                stamps_[item] = stamp;
                if (overlaps(bounds[item], box)) visit(item);
            }
        }
        return;
    }
    for (std::int32_t z = q.z0; z <= q.z1; ++z) {
        for (std::int32_t x = q.x0; x <= q.x1; ++x) {
            for (std::int32_t e = heads_[bucketOf(x, z)]; e >= 0; e = entries_[e].next) {
                const std::uint32_t item = entries_[e].item;
                if (stamps_[item] == stamp) continue;
                stamps_[item] = stamp;
                if (overlaps(bounds[item], box)) visit(item);
            }
        }
    }
}

}  // namespace wr::physics
