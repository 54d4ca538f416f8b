#pragma once
// Every pair of boxes that overlap, found in one pass when most of the world moved at once: the
// boxes' floor cells are counting-sorted into one flat array and each cell's run is read in
// order, so memory is streamed instead of chased down the grid's chains. Cells are numbered
// tile by tile (4 x 4 cells, wrapping), so boxes given in order of place fill the array nearly
// in order too.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/grid_cell.h"
#include "platform/physics/world_shape.h"

namespace wr::physics {

class CellPairs {
public:
    /// `cellSize` in units, on the floor plane (x, z).
    explicit CellPairs(float cellSize = 4.0f);

    /// Calls visit(i, j) once for each pair of `boxes` (indices into it, i != j, either order)
    /// whose boxes overlap. Linear in the boxes for a world of evenly sized ones; fastest with
    /// the boxes in order of place (SpatialOrder).
    template <class Visit>
    void find(std::span<const Aabb> boxes, Visit&& visit);

private:
    // One box in one cell, in 8 bytes so the sorted array stays small. A pair is reported only
    // in the cell holding the low corner of where the two overlap: there both have an entry, and
    // it is one cell whatever the pair.
    struct Entry {
        std::uint32_t indexAndFlags = 0;  // box index below, kFirstColumn / kFirstRow on top
        // The cell's x and z, 16 low bits each: tells apart the cells sharing a bucket. Two cells
        // alike there lie 65,536 cells apart, farther than any two overlapping boxes.
        std::uint32_t cell = 0;
    };
    using CellRect = CellRange;
    static constexpr int kFlagShift = 30;
    static constexpr std::uint32_t kIndexMask = (1u << kFlagShift) - 1u;
    static constexpr std::uint32_t kFirstColumn = 1u << kFlagShift;       // this cell is the box's low x edge
    static constexpr std::uint32_t kFirstRow = 2u << kFlagShift;          // ... its low z edge
    static std::uint32_t cellKey(std::int32_t x, std::int32_t z) {
        return (static_cast<std::uint32_t>(x) & 0xFFFFu) | static_cast<std::uint32_t>(z) << 16;
    }

    CellRect cellsOf(const Aabb& box) const;
    static bool isWide(const CellRect& r) { return r.x1 < r.x0; }
    std::uint32_t bucketOf(std::int32_t x, std::int32_t z) const {
        const auto tx = static_cast<std::uint32_t>(x >> 2) & tileMaskX_;
        const auto tz = static_cast<std::uint32_t>(z >> 2) & tileMaskZ_;
        return ((tz << tileBitsX_ | tx) << 4) | (static_cast<std::uint32_t>(z) & 3u) << 2 |
               (static_cast<std::uint32_t>(x) & 3u);
    }
    // Counts, sorts and fills entries_; boxes too wide for cells go to wide_.
    void sortIntoCells(std::span<const Aabb> boxes);

    float inverseCell_ = 0.25f;
    int tileBitsX_ = 0;
    std::uint32_t tileMaskX_ = 0;
    std::uint32_t tileMaskZ_ = 0;
    std::vector<CellRect> rects_;         // per box
    std::vector<std::uint32_t> starts_;   // per bucket (a cell number), first entry; the end at the back
    std::vector<Entry> entries_;          // grouped by bucket
    std::vector<std::uint32_t> wide_;     // boxes over too many cells, tested against every box
};

template <class Visit>
void CellPairs::find(std::span<const Aabb> boxes, Visit&& visit) {
    sortIntoCells(boxes);
    const std::uint32_t buckets = static_cast<std::uint32_t>(starts_.size()) - 1u;
    for (std::uint32_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = starts_[b + 1];
        for (std::uint32_t i = starts_[b]; i + 1 < end; ++i) {
            const Entry& p = entries_[i];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& q = entries_[j];
                // A bucket may hold a few cells; each pair counts in one cell only.
                if (p.cell != q.cell) continue;
                // The overlap's low corner is here when one of them starts in this column and
                // one in this row.
                if (((p.indexAndFlags | q.indexAndFlags) & ~kIndexMask) != (kFirstColumn | kFirstRow)) continue;
                const std::uint32_t pi = p.indexAndFlags & kIndexMask;
                const std::uint32_t qi = q.indexAndFlags & kIndexMask;
                if (!overlaps(boxes[pi], boxes[qi])) continue;
                visit(pi, qi);
            }
        }
    }
    // Wide boxes meet everything by a plain look; two wide ones once, from the lower index.
    for (std::uint32_t w : wide_) {
        const Aabb& wb = boxes[w];
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (i == w || !overlaps(wb, boxes[i])) continue;
            if (i < w && isWide(rects_[i])) continue;
            visit(w, i);
        }
    }
}

}  // namespace wr::physics
