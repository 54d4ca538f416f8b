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
    const Slot& x = slots_[i];
    const Slot& y = slots_[j];
    const bool xFirst = x.serial < y.serial;
    TriggerPair p;
    p.a = idOf(xFirst ? i : j);
    p.b = idOf(xFirst ? j : i);
    p.serialA = xFirst ? x.serial : y.serial;
    p.serialB = xFirst ? y.serial : x.serial;
    foundPairs_.push_back(p);
}

void PhysicsWorld::findPairsOf(std::uint32_t index) {
    const Slot& self = slots_[index];
    // An unheard collider only pairs with heard ones, so a crowd of patients looks through few.
    const BroadGrid& candidates = self.desc.hears != 0 ? grid_ : listenedGrid_;
    const LayerMask selfLayer = layerBit(self.desc.layer);
    candidates.query(self.bounds, [&](std::uint32_t other) {
        if (other == index) return;
        const Slot& s = slots_[other];
        if (!s.desc.enabled) return;
        if (!wanted(self.desc.isTrigger, self.desc.hears, selfLayer, s.desc.isTrigger, s.desc.hears,
                    layerBit(s.desc.layer))) {
            return;
        }
        // Two changed colliders meet once: from the side created first.
        if (changed(other) && s.serial < self.serial) return;
        ++stats_.shapeTests;
        if (!wr::physics::shapesOverlap(self.shape, s.shape)) return;
        addPair(index, other);
    });
}

void PhysicsWorld::findAllPairs() {
    scratch_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].alive && slots_[i].desc.enabled) scratch_.push_back(i);
    }
    // Copied out in order of place: the pass below then reads neighbours from neighbouring memory.
    spatialOrder_.order(scratch_, blockSize_, [this](std::uint32_t i) -> const Aabb& { return slots_[i].bounds; },
                        allSlots_);
    const std::size_t n = allSlots_.size();
    allBounds_.resize(n);
    allLooked_.resize(n);
    allShapes_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Slot& s = slots_[allSlots_[k]];
        allBounds_[k] = s.bounds;
        allLooked_[k] = {s.serial, s.desc.hears, layerBit(s.desc.layer), changed(allSlots_[k]), s.desc.isTrigger};
        allShapes_[k] = s.shape;
    }
    cellPairs_.find(allBounds_, [&](std::uint32_t i, std::uint32_t j) {
        const Looked& x = allLooked_[i];
        const Looked& y = allLooked_[j];
        if (!x.changed && !y.changed) return;  // their pair, if any, stands from before
        if (!wanted(x.isTrigger, x.hears, x.layerBit, y.isTrigger, y.hears, y.layerBit)) return;
        ++stats_.shapeTests;
        if (!wr::physics::shapesOverlap(allShapes_[i], allShapes_[j])) return;
        addPair(allSlots_[i], allSlots_[j]);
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
    } else {
        // Many changed at once: looked at neighbourhood by neighbourhood, so the grid's buckets
        // and bounds are still in the cache from the neighbour before. Which pairs are found does
        // not depend on the order; they are sorted below either way.
        const std::vector<std::uint32_t>* looked = &changed_;
        if (changed_.size() >= kSpatialOrderFrom) {
            spatialOrder_.order(changed_, blockSize_,
                                [this](std::uint32_t i) -> const Aabb& { return slots_[i].bounds; }, ordered_);
            looked = &ordered_;
        }
        for (std::uint32_t index : *looked) {
            const Slot& s = slots_[index];
            if (s.alive && s.desc.enabled) findPairsOf(index);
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
