#pragma once
// Every pair of boxes that overlap, found in one pass when most of the world moved at once: the
// boxes' floor cells are counting-sorted into one flat array and each cell's run is read in
// order, so memory is streamed instead of chased down the grid's chains. Cells are numbered
// tile by tile (4 x 4 cells) from the boxes' low corner, so boxes given in order of place fill
// the array nearly in order too; a world too wide for the numbering wraps around it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/collider_id.h"
#include "platform/physics/grid_cell.h"
#include "platform/physics/world_shape.h"

namespace wr::physics {

/// What decides, besides their boxes, whether two boxes make a pair worth reporting: one side
/// hears what the other is, and the two carry every required mark between them.
struct PairMarks {
    LayerMask hears = 0;
    LayerMask is = 0;
    std::uint32_t marks = 0;
};

/// Whether `a` and `b` qualify as a pair, without a branch.
inline bool qualifies(const PairMarks& a, const PairMarks& b, std::uint32_t required) {
    return (((a.hears & b.is) | (b.hears & a.is)) != 0) & (((a.marks | b.marks) & required) == required);
}

class CellPairs {
public:
    /// `cellSize` in units, on the floor plane (x, z).
    explicit CellPairs(float cellSize = 4.0f);

    /// One pair {i, j} (indices into `boxes`, i != j, either order) for each two boxes that
    /// overlap and whose `marks` (one per box) qualify them, carrying `required` between them.
    /// Linear in the boxes for a world of evenly sized ones; fastest with the boxes in order of
    /// place (SpatialOrder). The span lives until the next find().
    struct Pair {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };
    std::span<const Pair> find(std::span<const Aabb> boxes, std::span<const PairMarks> marks, std::uint32_t required);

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
        const std::uint32_t rx = static_cast<std::uint32_t>(x) - originX_;
        const std::uint32_t rz = static_cast<std::uint32_t>(z) - originZ_;
        const std::uint32_t tx = (rx >> 2) & tileMaskX_;
        const std::uint32_t tz = (rz >> 2) & tileMaskZ_;
        return ((tz << tileBitsX_ | tx) << 4) | (rz & 3u) << 2 | (rx & 3u);
    }
    // Cell (x0 + dx, z0 + dz) of a box over at most 2 x 2 cells, or the spare bucket when the
    // box does not reach it: every such box then counts and writes four times without a
    // branch, and what goes to the spare bucket is neither counted nor kept.
    struct Reach {
        std::uint32_t bucket = 0;
        std::uint32_t reaches = 0;  // 1 when the box covers the cell
    };
    Reach reachOf(const CellRect& r, std::int32_t dx, std::int32_t dz) const {
        const bool reaches = (r.x0 + dx <= r.x1) & (r.z0 + dz <= r.z1);
        return {reaches ? bucketOf(r.x0 + dx, r.z0 + dz) : spare_, static_cast<std::uint32_t>(reaches)};
    }
    static bool isSmall(const CellRect& r) { return (r.x1 - r.x0 <= 1) & (r.z1 - r.z0 <= 1); }
    // Numbers the cells from the boxes' corner, in as many buckets as about twice the entries.
    void layOut(std::size_t entries, const CellRect& extent);
    // Counts, sorts and fills entries_; boxes too wide for cells go to wide_.
    void sortIntoCells(std::span<const Aabb> boxes);
    // Fills found_ with the qualifying pairs found in the cells.
    void collectInCells(std::span<const Aabb> boxes, std::span<const PairMarks> marks, std::uint32_t required);
    // Grows found_ to hold `more` pairs after the first count_.
    void makeRoom(std::size_t more);
    // Adds the pairs of the boxes too wide for cells, found by a plain look at every box.
    void collectWide(std::span<const Aabb> boxes, std::span<const PairMarks> marks, std::uint32_t required);

    float inverseCell_ = 0.25f;
    std::uint32_t originX_ = 0;
    std::uint32_t originZ_ = 0;
    std::uint32_t spare_ = 0;  // the bucket after the last: one entry, written over and never read
    int tileBitsX_ = 0;
    std::uint32_t tileMaskX_ = 0;
    std::uint32_t tileMaskZ_ = 0;
    std::vector<CellRect> rects_;         // per box
    std::vector<std::uint32_t> starts_;   // per bucket (a cell number), first entry; the spare's, its end
    std::vector<Entry> entries_;          // grouped by bucket
    std::vector<std::uint32_t> wide_;     // boxes over too many cells, tested against every box
    std::vector<Pair> found_;             // the first count_ are this search's; kept at its largest
    std::size_t count_ = 0;
};

}  // namespace wr::physics
