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

void CellPairs::layOut(std::size_t entries, const CellRect& extent) {
    int budget = 4;  // bucket bits
    while ((std::size_t{1} << budget) < 2 * entries && budget < 24) ++budget;
    budget -= 4;     // tile bits
    // Tiles needed to cover the extent without wrapping, in bits per axis.
    auto bitsFor = [](std::int64_t cells) {
        int bits = 0;
        while ((std::int64_t{4} << bits) < cells) ++bits;
        return bits;
    };
    int bitsX = bitsFor(std::int64_t{extent.x1} - extent.x0 + 1);
    int bitsZ = bitsFor(std::int64_t{extent.z1} - extent.z0 + 1);
    while (bitsX + bitsZ > budget) (bitsX >= bitsZ ? bitsX : bitsZ) -= 1;
    originX_ = static_cast<std::uint32_t>(extent.x0);
    originZ_ = static_cast<std::uint32_t>(extent.z0);
    tileBitsX_ = bitsX;
    tileMaskX_ = (1u << bitsX) - 1u;
    tileMaskZ_ = (1u << bitsZ) - 1u;
    spare_ = 1u << (bitsX + bitsZ + 4);
}

void CellPairs::sortIntoCells(std::span<const Aabb> boxes) {
    rects_.resize(boxes.size());
    wide_.clear();
    std::size_t total = 0;
    CellRect extent{0, 0, 0, 0};
    bool any = false;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        CellRect r = cellsOf(boxes[i]);
        const std::int64_t span = r.count();
        if (span > kWideCellCount) {
            wide_.push_back(i);
            r.x1 = r.x0 - 1;  // marks it wide
        } else {
            total += static_cast<std::size_t>(span);
            extent = any ? CellRect{std::min(extent.x0, r.x0), std::min(extent.z0, r.z0), std::max(extent.x1, r.x1),
                                    std::max(extent.z1, r.z1)}
                         : r;
            any = true;
        }
        rects_[i] = r;
    }
    layOut(total, extent);
    // Counted one bucket up, so that the running sum below leaves each bucket's first entry.
    starts_.assign(spare_ + 2u, 0u);
    for (const CellRect& r : rects_) {
        if (isWide(r)) continue;
        if (isSmall(r)) {
            for (std::int32_t d = 0; d < 4; ++d) {
                const Reach at = reachOf(r, d & 1, d >> 1);
                starts_[at.bucket + 1u] += at.reaches;
            }
            continue;
        }
        for (std::int32_t z = r.z0; z <= r.z1; ++z)
            for (std::int32_t x = r.x0; x <= r.x1; ++x) ++starts_[bucketOf(x, z) + 1u];
    }
    for (std::uint32_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    entries_.resize(starts_.back() + 1u);  // and the spare one
    // starts_[b] walks to the end of bucket b while filling, then is wound back below.
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const CellRect& r = rects_[i];
        if (isWide(r)) continue;
        if (isSmall(r)) {
            for (std::int32_t d = 0; d < 4; ++d) {
                const std::int32_t dx = d & 1;
                const std::int32_t dz = d >> 1;
                const std::uint32_t flags = (dx == 0 ? kFirstColumn : 0u) | (dz == 0 ? kFirstRow : 0u);
                const Reach at = reachOf(r, dx, dz);
                entries_[starts_[at.bucket]] = Entry{i | flags, cellKey(r.x0 + dx, r.z0 + dz)};
                starts_[at.bucket] += at.reaches;
            }
            continue;
        }
        for (std::int32_t z = r.z0; z <= r.z1; ++z) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                const std::uint32_t flags = (x == r.x0 ? kFirstColumn : 0u) | (z == r.z0 ? kFirstRow : 0u);
                entries_[starts_[bucketOf(x, z)]++] = Entry{i | flags, cellKey(x, z)};
            }
        }
    }
    for (std::size_t b = starts_.size() - 1; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

std::span<const CellPairs::Pair> CellPairs::find(std::span<const Aabb> boxes, std::span<const PairMarks> marks,
                                                 std::uint32_t required) {
    sortIntoCells(boxes);
    count_ = 0;
    collectInCells(boxes, marks, required);
    collectWide(boxes, marks, required);
    return {found_.data(), count_};
}

void CellPairs::makeRoom(std::size_t more) {
    if (found_.size() < count_ + more) found_.resize(2 * (count_ + more));
}

void CellPairs::collectInCells(std::span<const Aabb> boxes, std::span<const PairMarks> marks,
                               std::uint32_t required) {
    // Every pair in a cell is tested and written, and the write kept only when it qualifies:
    // one store per test instead of a guess the processor gets wrong a third of the time.
    std::size_t count = count_;
    for (std::uint32_t b = 0; b < spare_; ++b) {
        const std::uint32_t end = starts_[b + 1];
        for (std::uint32_t i = starts_[b]; i + 1 < end; ++i) {
            // Room for one row, so a heap of boxes in one cell grows the list only by its pairs.
            count_ = count;
            makeRoom(end - i - 1);
            Pair* out = found_.data();
            const Entry p = entries_[i];
            const std::uint32_t pi = p.indexAndFlags & kIndexMask;
            const Aabb& pb = boxes[pi];
            const PairMarks pm = marks[pi];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry q = entries_[j];
                const std::uint32_t qi = q.indexAndFlags & kIndexMask;
                // A bucket may hold a few cells; each pair counts in one cell only: where one
                // of them starts in this column and one in this row (the overlap's low corner).
                // Summed as integers, not short-circuited: no branch to mispredict in this loop.
                const unsigned here = static_cast<unsigned>(p.cell == q.cell) &
                                      static_cast<unsigned>(((p.indexAndFlags | q.indexAndFlags) & ~kIndexMask) ==
                                                            (kFirstColumn | kFirstRow));
                out[count] = {pi, qi};
                count += here & static_cast<unsigned>(overlaps(pb, boxes[qi])) &
                         static_cast<unsigned>(qualifies(pm, marks[qi], required));
            }
        }
    }
    count_ = count;
}

void CellPairs::collectWide(std::span<const Aabb> boxes, std::span<const PairMarks> marks, std::uint32_t required) {
    // Two wide ones meet once, from the lower index.
    for (std::uint32_t w : wide_) {
        const Aabb& wb = boxes[w];
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (i == w || !overlaps(wb, boxes[i]) || !qualifies(marks[w], marks[i], required)) continue;
            if (i < w && isWide(rects_[i])) continue;
            makeRoom(1);
            found_[count_++] = {w, i};
        }
    }
}

}  // namespace wr::physics
