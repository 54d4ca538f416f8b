// Pairs are kept between steps and only changed colliders look again: a still level costs little.
#include <algorithm>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {

namespace {
// A pair is worth looking for when one side is a trigger and one side's listeners hear the
// other's layer: nobody would hear of any other.
bool wanted(bool triggerA, LayerMask hearsA, LayerMask layerA, bool triggerB, LayerMask hearsB, LayerMask layerB) {
    return (triggerA || triggerB) && ((hearsA & layerB) != 0 || (hearsB & layerA) != 0);
}

// From this share of the colliders changed on (and at least kSpatialOrderFrom), the whole
// world is searched in one pass instead of collider by collider.
constexpr std::size_t kBatchShareDivisor = 2;
}  // namespace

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
    // An unheard collider only pairs with heard ones, so a crowd of patients looks through few.
    const BroadGrid& candidates = self.hears != 0 ? grid_ : listenedGrid_;
    candidates.query(bounds_[index], bounds_, [&](std::uint32_t other) {
        if (other == index) return;
        const PairCore& c = pairCores_[other];
        if (c.layerBit == 0) return;  // switched off
        if (!wanted(self.isTrigger, self.hears, self.layerBit, c.isTrigger, c.hears, c.layerBit)) return;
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
    // Copied out in order of place: the pass below then reads neighbours from neighbouring memory.
    spatialOrder_.order(scratch_, blockSize_, [this](std::uint32_t i) -> const Aabb& { return boundsAt(i); },
                        allSlots_);
    const std::size_t n = allSlots_.size();
    allBounds_.resize(n);
    allLooked_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = allSlots_[k];
        const PairCore& c = pairCores_[i];
        allBounds_[k] = bounds_[i];
        allLooked_[k] = {c.serial, c.hears, c.layerBit, c.generation, changed(i), c.isTrigger};
    }
    cellPairs_.find(allBounds_, [&](std::uint32_t i, std::uint32_t j) {
        const Looked& x = allLooked_[i];
        const Looked& y = allLooked_[j];
        if (!x.changed && !y.changed) return;  // their pair, if any, stands from before
        if (!wanted(x.isTrigger, x.hears, x.layerBit, y.isTrigger, y.hears, y.layerBit)) return;
        ++stats_.shapeTests;
        const std::uint32_t a = allSlots_[i];
        const std::uint32_t b = allSlots_[j];
        if (!wr::physics::shapesOverlap(slots_[a].shape, slots_[b].shape)) return;
        addPair(a, b, x.serial, y.serial, x.generation, y.generation);
    });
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
