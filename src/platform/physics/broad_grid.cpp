/*
 * Hashes the ground cells an item's box covers into buckets, every bucket being a chain of pool
 * entries joined by index. place links an item into its cells and relinks it only when its cell
 * range changes; remove takes it out. cells_ remembers the range used for linking, because
 * unlinking must visit the same cells. Freed entries go on a free list, and the pool is laid out
 * afresh after many links or when buckets grow.
 */
#include "platform/physics/broad_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace wr::physics {

namespace {
// Colliders over more cells than this are kept in one list checked by every query.
constexpr std::int64_t kBigCellCount = 64;
// Must be a power of two: the hash shift comes from its trailing zeros, so 256 gives 64 - 8 = 56
// and bucket numbers 0 to 255.
constexpr std::uint32_t kMinBuckets = 256;
}  // namespace

// A zero, negative or non-finite cell size falls back to an inverse of 0.5, meaning cells 2 units
// wide.
BroadGrid::BroadGrid(float cellSize)
    : inverseCell_(cellSize > 0.0f && std::isfinite(cellSize) ? 1.0f / cellSize : 0.5f),
      bucketShift_(64 - std::countr_zero(kMinBuckets)),
      heads_(kMinBuckets, -1) {}

BroadGrid::Cells BroadGrid::cellsOf(const Aabb& box) const {
    Cells c;
    static_cast<CellRange&>(c) = cellRangeOf(box, inverseCell_);
    c.big = c.count() > kBigCellCount;
    return c;
}

std::uint32_t BroadGrid::bucketOf(std::int32_t x, std::int32_t z) const {
    // Fibonacci hashing of both coordinates; the high bits of the product mix well.
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) |
                              static_cast<std::uint32_t>(z);
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> bucketShift_);
}

void BroadGrid::link(std::uint32_t item, const Cells& c) {
    if (c.big) {
        big_.push_back(item);
        return;
    }
    for (std::int32_t z = c.z0; z <= c.z1; ++z) {
        for (std::int32_t x = c.x0; x <= c.x1; ++x) {
            std::int32_t e = freeEntry_;
            if (e >= 0) {
                freeEntry_ = entries_[e].next;
            } else {
                e = static_cast<std::int32_t>(entries_.size());
                entries_.push_back({});
            }
            const std::uint32_t bucket = bucketOf(x, z);
            entries_[e] = {item, heads_[bucket]};
            heads_[bucket] = e;
            ++linksSinceCompact_;
        }
    }
}

void BroadGrid::unlink(std::uint32_t item, const Cells& c) {
    if (c.big) {
        big_.erase(std::find(big_.begin(), big_.end(), item));
        return;
    }
    for (std::int32_t z = c.z0; z <= c.z1; ++z) {
        for (std::int32_t x = c.x0; x <= c.x1; ++x) {
            // Pointing at the link itself lets the head and later entries be removed alike. If two
            // of the item's cells share a bucket, each pass takes one entry, so none is left over.
            std::int32_t* link = &heads_[bucketOf(x, z)];
            while (*link >= 0 && entries_[*link].item != item) link = &entries_[*link].next;
            if (*link < 0) continue;
            const std::int32_t e = *link;
            *link = entries_[e].next;
            entries_[e].next = freeEntry_;
            freeEntry_ = e;
        }
    }
}

void BroadGrid::growBuckets() {
    // 129 placed items need 258 buckets, so 256 doubles to 512.
    std::uint32_t wanted = static_cast<std::uint32_t>(heads_.size());
    while (wanted < placedCount_ * 2u) wanted *= 2u;
    if (wanted == heads_.size()) return;
    // Items are unlinked while the old shift still holds, since bucketOf gives other buckets after
    // it changes.
    for (std::uint32_t item = 0; item < cells_.size(); ++item) {
        if (cells_[item].placed) unlink(item, cells_[item]);
    }
    heads_.assign(wanted, -1);
    bucketShift_ = 64 - std::countr_zero(wanted);
    for (std::uint32_t item = 0; item < cells_.size(); ++item) {
        if (cells_[item].placed) link(item, cells_[item]);
    }
    compact();
}

void BroadGrid::compact() {
    // Each chain keeps its order, so queries visit items as before.
    spareEntries_.clear();
    for (std::int32_t& head : heads_) {
        std::int32_t e = head;
        if (e < 0) continue;
        head = static_cast<std::int32_t>(spareEntries_.size());
        for (; e >= 0; e = entries_[e].next) {
            const bool last = entries_[e].next < 0;
            // The entry being added takes index size(), so its successor lands at size() + 1.
            spareEntries_.push_back({entries_[e].item, last ? -1 : static_cast<std::int32_t>(spareEntries_.size()) + 1});
        }
    }
    entries_.swap(spareEntries_);
    freeEntry_ = -1;
    linksSinceCompact_ = 0;
}

void BroadGrid::place(std::uint32_t item, const Aabb& box) {
    if (item >= cells_.size()) {
        cells_.resize(item + 1);
        stamps_.resize(item + 1);
    }
    Cells next = cellsOf(box);
    next.placed = true;
    Cells& cur = cells_[item];
    if (cur.placed) {
        if (cur.x0 == next.x0 && cur.z0 == next.z0 && cur.x1 == next.x1 && cur.z1 == next.z1) return;
        unlink(item, cur);
    } else {
        ++placedCount_;
    }
    cur = next;
    link(item, cur);
    // Growing already compacts. Otherwise a pool of 1000 entries is compacted once more than 500 +
    // 256 = 756 links were made.
    if (placedCount_ * 2u > heads_.size()) {
        growBuckets();
    } else if (linksSinceCompact_ > entries_.size() / 2 + kMinBuckets) {
        // Moves scatter chains over the pool; laying it out again costs about what those
        // moves did, and keeps a query's walk in neighbouring memory.
        compact();
    }
}

void BroadGrid::remove(std::uint32_t item) {
    if (item >= cells_.size() || !cells_[item].placed) return;
    unlink(item, cells_[item]);
    cells_[item] = Cells{};
    --placedCount_;
}

std::uint32_t BroadGrid::nextStamp() const {
    // New stamps_ entries hold 0, so that value is skipped. On wraparound the old stamps are
    // wiped, or one left from the previous round could equal a new one.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace wr::physics
