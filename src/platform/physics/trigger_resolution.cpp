// Pairs are kept between steps and only changed colliders look again: a still level costs little.
#include <algorithm>
#include <array>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {

namespace {
// From this share of the colliders changed on (and at least kSpatialOrderFrom), the whole
// world is searched in one pass instead of collider by collider.
constexpr std::size_t kBatchShareDivisor = 2;

// What the one-pass search needs of a pair besides hearing: a trigger, and a change since the
// last resolution.
constexpr std::uint32_t kTriggerMark = 1;
constexpr std::uint32_t kChangedMark = 2;
// Above the marks, the collider's shape kind: pairs are tested kind by kind.
constexpr int kKindShift = 2;
constexpr std::uint32_t kKinds = 3;

constexpr std::size_t kShapesAhead = 8;
void prefetchShape(const WorldShape& s) {
    const char* at = reinterpret_cast<const char*>(&s);
    __builtin_prefetch(at);
    __builtin_prefetch(at + sizeof(WorldShape) - 1);
}
}  // namespace

PairMarks PhysicsWorld::marksOf(std::uint32_t index) const {
    // A pair is worth looking for when one side is a trigger and one side's listeners hear the
    // other's layer: nobody would hear of any other.
    const PairCore& c = pairCores_[index];
    return {c.hears, c.layerBit, c.isTrigger ? kTriggerMark : 0u};
}

void PhysicsWorld::addPair(std::uint32_t i, std::uint32_t j) {
    const PairCore& x = pairCores_[i];
    const PairCore& y = pairCores_[j];
    addPair(i, j, x.serial, y.serial, x.generation, y.generation);
}

void PhysicsWorld::addPair(std::uint32_t i, std::uint32_t j, std::uint64_t serialI, std::uint64_t serialJ,
                           std::uint32_t generationI, std::uint32_t generationJ) {
    const bool iFirst = serialI < serialJ;
    TriggerPair p;
    p.a = {iFirst ? i : j, iFirst ? generationI : generationJ};
    p.b = {iFirst ? j : i, iFirst ? generationJ : generationI};
    p.serialA = iFirst ? serialI : serialJ;
    p.serialB = iFirst ? serialJ : serialI;
    foundPairs_.push_back(p);
}

void PhysicsWorld::findPairsOf(std::uint32_t index) {
    const PairCore& self = pairCores_[index];
    const PairMarks selfMarks = marksOf(index);
    // An unheard collider only pairs with heard ones, so a crowd of patients looks through few.
    const BroadGrid& candidates = self.hears != 0 ? grid_ : listenedGrid_;
    candidates.query(bounds_[index], bounds_, [&](std::uint32_t other) {
        if (other == index) return;
        const PairCore& c = pairCores_[other];
        if (c.layerBit == 0) return;  // switched off
        if (!qualifies(selfMarks, marksOf(other), kTriggerMark)) return;
        // Two changed colliders meet once: from the side created first.
        if (changed(other) && c.serial < self.serial) return;
        ++stats_.shapeTests;
        if (!wr::physics::shapesOverlap(slots_[index].shape, slots_[other].shape)) return;
        addPair(index, other);
    });
}

void PhysicsWorld::findAllPairs() {
    scratch_.clear();
    for (std::uint32_t i = 0; i < pairCores_.size(); ++i) {
        if (pairCores_[i].layerBit != 0) scratch_.push_back(i);
    }
    // Copied out in order of place: the pass below then reads neighbours from neighbouring
    // memory. The copy reads the slots in their own order and scatters, so that the large
    // arrays stream and only the small copies are written out of order.
    spatialOrder_.order(scratch_, blockSize_, [this](std::uint32_t i) -> const Aabb& { return boundsAt(i); },
                        allSlots_);
    const std::vector<std::uint32_t>& places = spatialOrder_.places();
    const std::size_t n = allSlots_.size();
    allBounds_.resize(n);
    allMarks_.resize(n);
    allIds_.resize(n);
    for (std::size_t m = 0; m < n; ++m) {
        const std::uint32_t i = scratch_[m];
        const std::uint32_t k = places[m];
        const PairCore& c = pairCores_[i];
        allBounds_[k] = bounds_[i];
        allIds_[k] = {c.serial, c.generation};
        allMarks_[k] = marksOf(i);
        allMarks_[k].marks |= (changed(i) ? kChangedMark : 0u) | std::uint32_t{c.shapeKind} << kKindShift;
    }
    // A pair of two unchanged colliders, if any, stands from before; one of a pair must be a trigger.
    const std::span<const CellPairs::Pair> found = cellPairs_.find(allBounds_, allMarks_, kTriggerMark | kChangedMark);
    stats_.shapeTests += found.size();
    // Grouped by the kinds of their shapes, so that the tests below take the same way through
    // the shape test for long runs instead of a different one at random.
    const std::span<const CellPairs::Pair> near = groupByKinds(found);
    for (std::size_t k = 0; k < near.size(); ++k) {
        if (k + kShapesAhead < near.size()) {
            // The shapes of tens of thousands of pairs outgrow the cache: asked for ahead.
            prefetchShape(slots_[allSlots_[near[k + kShapesAhead].first]].shape);
            prefetchShape(slots_[allSlots_[near[k + kShapesAhead].second]].shape);
        }
        const auto [i, j] = near[k];
        const std::uint32_t a = allSlots_[i];
        const std::uint32_t b = allSlots_[j];
        if (!wr::physics::shapesOverlap(slots_[a].shape, slots_[b].shape)) continue;
        addPair(a, b, allIds_[i].serial, allIds_[j].serial, allIds_[i].generation, allIds_[j].generation);
    }
}

std::span<const CellPairs::Pair> PhysicsWorld::groupByKinds(std::span<const CellPairs::Pair> pairs) {
    auto group = [this](const CellPairs::Pair& p) {
        const std::uint32_t a = std::min(allMarks_[p.first].marks >> kKindShift, kKinds - 1);
        const std::uint32_t b = std::min(allMarks_[p.second].marks >> kKindShift, kKinds - 1);
        return a * kKinds + b;
    };
    std::array<std::uint32_t, kKinds * kKinds + 1> starts{};
    for (const CellPairs::Pair& p : pairs) ++starts[group(p) + 1];
    for (std::size_t g = 1; g < starts.size(); ++g) starts[g] += starts[g - 1];
    byKinds_.resize(pairs.size());
    for (const CellPairs::Pair& p : pairs) byKinds_[starts[group(p)]++] = p;
    return byKinds_;
}

std::span<const TriggerEvent> PhysicsWorld::resolveTriggers() {
    foundPairs_.clear();
    stats_ = {};
    stats_.looked = changed_.size();
    if (changed_.size() >= kSpatialOrderFrom && changed_.size() * kBatchShareDivisor >= aliveCount_) {
        // Most of the world moved (a crowd walking): one pass over everything streams memory.
        stats_.batched = true;
        findAllPairs();
        listenedStale_ = true;
    } else {
        // Many changed at once: looked at neighbourhood by neighbourhood, so the grid's buckets
        // and bounds are still in the cache from the neighbour before. Which pairs are found does
        // not depend on the order; they are sorted below either way.
        syncListened();
        const std::vector<std::uint32_t>* looked = &changed_;
        if (changed_.size() >= kSpatialOrderFrom) {
            spatialOrder_.order(changed_, blockSize_, [this](std::uint32_t i) -> const Aabb& { return boundsAt(i); },
                                ordered_);
            looked = &ordered_;
        }
        for (std::uint32_t index : *looked) {
            if (pairCores_[index].layerBit != 0) findPairsOf(index);
        }
    }
    pairSorter_.sort(foundPairs_);
    mergeKeptAndFound();
    for (std::uint32_t index : changed_) changedFlags_[index] = 0;
    changed_.clear();
    emitEvents();
    pairs_.swap(nextPairs_);
    return events_;
}

void PhysicsWorld::mergeKeptAndFound() {
    // Pairs of two unchanged colliders still stand; the rest were looked for again.
    nextPairs_.clear();
    std::size_t f = 0;
    for (const TriggerPair& p : pairs_) {
        if (changed(p.a.index) || changed(p.b.index)) continue;
        ++stats_.kept;
        while (f < foundPairs_.size() && pairBefore(foundPairs_[f], p)) nextPairs_.push_back(foundPairs_[f++]);
        nextPairs_.push_back(p);
    }
    if (nextPairs_.empty()) {
        nextPairs_.swap(foundPairs_);  // nothing kept (a whole crowd moved): no copy
        return;
    }
    nextPairs_.insert(nextPairs_.end(), foundPairs_.begin() + static_cast<std::ptrdiff_t>(f),
                      foundPairs_.end());
}

void PhysicsWorld::emitEvents() {
    events_.clear();
    auto emit = [this](TriggerPhase phase, const TriggerPair& p) {
        events_.push_back({phase, p.a, p.b, userData_[p.a.index], userData_[p.b.index]});
    };
    // Merge of two sorted lists: in both -> stay, only now -> enter, only before -> exit.
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < pairs_.size() || now < nextPairs_.size()) {
        if (now == nextPairs_.size() ||
            (before < pairs_.size() && pairBefore(pairs_[before], nextPairs_[now]))) {
            emit(TriggerPhase::Exit, pairs_[before++]);
        } else if (before == pairs_.size() || pairBefore(nextPairs_[now], pairs_[before])) {
            emit(TriggerPhase::Enter, nextPairs_[now++]);
        } else {
            emit(TriggerPhase::Stay, nextPairs_[now++]);
            ++before;
        }
    }
}

void PhysicsWorld::forgetPairsOf(ColliderId id) {
    if (!isAlive(id)) return;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [id](const TriggerPair& p) { return p.a == id || p.b == id; }),
                 pairs_.end());
    markChanged(id.index);
}

}  // namespace wr::physics
